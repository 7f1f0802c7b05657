#pragma once
#include "platform/dialogs.h"

#include <QStringList>
#include <vector>

// Scripted answers for the dialog service: no real dialog is shown. `script` installs them
// (and forgets earlier answers and records); an unanswered question gets No (or Cancel when
// offered), an unanswered file or text dialog is cancelled. What was asked is recorded.
namespace Dialogs {

void script();
void queueAnswer(Answer answer);
void queueFileName(const QString& name); // empty text = cancelled
void queueText(const QString& text, bool ok = true);
const std::vector<Shown>& shown(); // message boxes, in order
const std::vector<FileRequest>& fileRequests();
const std::vector<TextRequest>& textRequests();
QStringList shownTexts();
void clearShown();
int pendingAnswers();

} // namespace Dialogs
