#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Every message box, question and file dialog of the program goes through this service. The
// application installs a backend that shows real dialogs; tests queue the next answers and
// read back exactly what was shown, so nothing ever blocks on a modal box.
namespace Dialogs {

enum class Kind { Error, Warning, Information, Confirmation };
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel, YesCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct Shown {
    Kind kind;
    Buttons buttons;
    QString text;
    QString title;
};

struct FileRequest {
    bool save = false;
    QString title;
    QString folder;
    QString filter;
    QString proposedName;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual Answer message(const Shown& box) = 0;
    // Empty text when cancelled.
    virtual QString fileName(const FileRequest& request) = 0;
    // A line of text typed by the operator; `ok` false when cancelled.
    virtual QString text(const QString& title, const QString& label, bool hidden, bool* ok) = 0;
};

void setBackend(std::unique_ptr<Backend> backend);

Answer message(Kind kind, const QString& text, Buttons buttons = Buttons::Ok, const QString& title = {});
inline void error(const QString& text) { message(Kind::Error, text); }
inline void warning(const QString& text) { message(Kind::Warning, text); }
inline void information(const QString& text) { message(Kind::Information, text); }
inline Answer question(const QString& text, Buttons buttons = Buttons::YesNo) {
    return message(Kind::Confirmation, text, buttons);
}

QString openFileName(const QString& title, const QString& folder, const QString& filter);
QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                     const QString& proposedName = {});
QString inputText(const QString& title, const QString& label, bool hidden, bool* ok);

// --- for tests ----------------------------------------------------------------------------
// Switches to scripted answers: no real dialog is shown from here on. An unanswered question
// gets No (or Cancel when offered), an unanswered file dialog is cancelled.
void script();
void queueAnswer(Answer answer);
void queueFileName(const QString& name); // empty text = cancelled
void queueText(const QString& text, bool ok = true);
const std::vector<Shown>& shown();          // message boxes, in order
const std::vector<FileRequest>& fileRequests();
QStringList shownTexts();
void clearShown();
int pendingAnswers();

} // namespace Dialogs
