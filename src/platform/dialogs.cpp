#include "platform/dialogs.h"

#include <deque>

namespace Dialogs {
namespace {
struct State {
    std::unique_ptr<Backend> backend;
    bool scripted = false;
    std::deque<Answer> answers;
    std::deque<QString> fileNames;
    std::deque<std::pair<QString, bool>> texts;
    std::vector<Shown> shown;
    std::vector<FileRequest> fileRequests;
};
State& state() {
    static State s;
    return s;
}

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
} // namespace

void setBackend(std::unique_ptr<Backend> backend) { state().backend = std::move(backend); }

Answer message(Kind kind, const QString& text, Buttons buttons, const QString& title) {
    State& s = state();
    const Shown box{kind, buttons, text, title};
    s.shown.push_back(box);
    if (s.scripted || !s.backend) {
        if (s.answers.empty())
            return defaultAnswer(buttons);
        const Answer a = s.answers.front();
        s.answers.pop_front();
        return a;
    }
    return s.backend->message(box);
}

static QString askFile(const FileRequest& request) {
    State& s = state();
    s.fileRequests.push_back(request);
    if (s.scripted || !s.backend) {
        if (s.fileNames.empty())
            return {};
        const QString name = s.fileNames.front();
        s.fileNames.pop_front();
        return name;
    }
    return s.backend->fileName(request);
}

QString openFileName(const QString& title, const QString& folder, const QString& filter) {
    return askFile({false, title, folder, filter, {}});
}

QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                     const QString& proposedName) {
    return askFile({true, title, folder, filter, proposedName});
}

QString inputText(const QString& title, const QString& label, bool hidden, bool* ok) {
    State& s = state();
    if (s.scripted || !s.backend) {
        if (s.texts.empty()) {
            if (ok)
                *ok = false;
            return {};
        }
        auto [text, accepted] = s.texts.front();
        s.texts.pop_front();
        if (ok)
            *ok = accepted;
        return accepted ? text : QString();
    }
    bool accepted = false;
    const QString text = s.backend->text(title, label, hidden, &accepted);
    if (ok)
        *ok = accepted;
    return text;
}

void script() {
    State& s = state();
    s.scripted = true;
    s.answers.clear();
    s.fileNames.clear();
    s.texts.clear();
    s.shown.clear();
    s.fileRequests.clear();
}
void queueAnswer(Answer answer) { state().answers.push_back(answer); }
void queueFileName(const QString& name) { state().fileNames.push_back(name); }
void queueText(const QString& text, bool ok) { state().texts.emplace_back(text, ok); }
const std::vector<Shown>& shown() { return state().shown; }
QStringList shownTexts() {
    QStringList out;
    for (const Shown& s : state().shown)
        out.append(s.text);
    return out;
}
void clearShown() {
    state().shown.clear();
    state().fileRequests.clear();
}
const std::vector<FileRequest>& fileRequests() { return state().fileRequests; }
int pendingAnswers() {
    return int(state().answers.size() + state().fileNames.size() + state().texts.size());
}

} // namespace Dialogs
