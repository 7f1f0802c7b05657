#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Every message box, question and file dialog of the program goes through this service. The
// application installs a backend that shows real dialogs; tests install one of their own.
// Without a backend, and once the session ends, nothing is shown: a message gets its safe
// default (Ok, else No or Cancel where offered), a file or text dialog is cancelled. Every
// message is noted in the developer log (category quarnel.dialogs).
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

struct TextRequest {
    QString title;
    QString label;
    bool hidden = false; // typed characters are not shown
    QString prefilled;   // the text the box opens with
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual Answer message(const Shown& box) = 0;
    // Empty text when cancelled.
    virtual QString fileName(const FileRequest& request) = 0;
    // A line of text typed by the operator; `ok` false when cancelled.
    virtual QString text(const TextRequest& request, bool* ok) = 0;
};

void setBackend(std::unique_ptr<Backend> backend);

// The safe answer of a box that nobody answers: Ok, else No, or Cancel where offered.
Answer defaultAnswer(Buttons buttons);

Answer message(Kind kind, const QString& text, Buttons buttons = Buttons::Ok, const QString& title = {});
inline void error(const QString& text) {
    message(Kind::Error, text);
}
inline void warning(const QString& text) {
    message(Kind::Warning, text);
}
inline void information(const QString& text) {
    message(Kind::Information, text);
}
inline Answer question(const QString& text, Buttons buttons = Buttons::YesNo) {
    return message(Kind::Confirmation, text, buttons);
}

QString openFileName(const QString& title, const QString& folder, const QString& filter);
QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                     const QString& proposedName = {});
QString inputText(const QString& title, const QString& label, bool hidden, bool* ok,
                  const QString& prefilled = {});

// The program is ending (a termination signal): from here on no dialog is shown, each one
// answers as when there is no backend.
void endSession();
bool sessionEnded();

} // namespace Dialogs
