/*
 * Passes each dialog request to the installed backend, or answers it without a window when there
 * is no backend or the session has ended. In that case messages get a default answer, file
 * requests an empty name and text input counts as not accepted, so callers need no check of their
 * own.
 */
#include "platform/dialogs.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDialogs, "quarnel.dialogs")

namespace Dialogs {
namespace {
struct State {
    std::unique_ptr<Backend> backend;
    bool ended = false;
};
State& state() {
    static State s;
    return s;
}

// The backend that may show a dialog now; null when none may.
Backend* showing() {
    State& s = state();
    // Ending the session keeps the backend alive but out of reach, even one installed later.
    return s.ended ? nullptr : s.backend.get();
}

QString askFile(const FileRequest& request) {
    Backend* backend = showing();
    return backend ? backend->fileName(request) : QString();
}
} // namespace

void setBackend(std::unique_ptr<Backend> backend) {
    state().backend = std::move(backend);
}

// Picks the answer that declines: Cancel where offered, else No; Ok only when it is the sole
// button.
Answer defaultAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::YesNoCancel:
    case Buttons::OkCancel:
    case Buttons::YesCancel:
        return Answer::Cancel;
    }
    return Answer::Ok;
}

Answer message(Kind kind, const QString& text, Buttons buttons, const QString& title) {
    // Logged before the backend is looked up, so a message that is never shown still leaves a
    // trace.
    qCInfo(lcDialogs).noquote() << "message:" << text;
    Backend* backend = showing();
    return backend ? backend->message({kind, buttons, text, title}) : defaultAnswer(buttons);
}

QString openFileName(const QString& title, const QString& folder, const QString& filter) {
    return askFile({false, title, folder, filter, {}});
}

QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                     const QString& proposedName) {
    return askFile({true, title, folder, filter, proposedName});
}

QString inputText(const QString& title, const QString& label, bool hidden, bool* ok, const QString& prefilled) {
    bool accepted = false;
    QString text;
    if (Backend* backend = showing())
        text = backend->text({title, label, hidden, prefilled}, &accepted);
    if (ok)
        *ok = accepted;
    // Text typed before a cancel is dropped; `ok` tells an accepted empty input from a cancelled
    // one.
    return accepted ? text : QString();
}

void endSession() {
    state().ended = true;
}
bool sessionEnded() {
    return state().ended;
}

} // namespace Dialogs
