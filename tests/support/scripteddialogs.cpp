/*
 * Answers the program's dialogs from queues instead of showing them. A test fills the queues, the
 * backend records each request and takes the front entry of the matching queue, and the test then
 * reads the records back. Queues and records share one static Script, so script() has to run first
 * to install the backend and start empty.
 */
#include "support/scripteddialogs.h"

#include <deque>

namespace Dialogs {
namespace {
struct Script {
    std::deque<Answer> answers;
    std::deque<QString> fileNames;
    std::deque<std::pair<QString, bool>> texts;
    std::vector<Shown> shown;
    std::vector<FileRequest> fileRequests;
    std::vector<TextRequest> textRequests;
};
Script& script_() {
    static Script s;
    return s;
}

class ScriptedBackend : public Backend {
public:
    Answer message(const Shown& box) override {
        Script& s = script_();
        s.shown.push_back(box);
        // The box is recorded before this check, so unscripted questions are seen by the test as
        // well.
        if (s.answers.empty())
            return defaultAnswer(box.buttons);
        const Answer a = s.answers.front();
        s.answers.pop_front();
        return a;
    }
    QString fileName(const FileRequest& request) override {
        Script& s = script_();
        s.fileRequests.push_back(request);
        if (s.fileNames.empty())
            return {};
        const QString name = s.fileNames.front();
        s.fileNames.pop_front();
        return name;
    }
    QString text(const TextRequest& request, bool* ok) override {
        Script& s = script_();
        s.textRequests.push_back(request);
        if (s.texts.empty()) {
            *ok = false;
            return {};
        }
        // The pair is copied here, so both parts outlive the pop_front() below.
        auto [text, accepted] = s.texts.front();
        s.texts.pop_front();
        *ok = accepted;
        return text;
    }
};
} // namespace

void script() {
    // Assigning a fresh Script drops leftovers of an earlier test; the backend itself holds no
    // state.
    script_() = Script{};
    setBackend(std::make_unique<ScriptedBackend>());
}
void queueAnswer(Answer answer) {
    script_().answers.push_back(answer);
}
void queueFileName(const QString& name) {
    script_().fileNames.push_back(name);
}
void queueText(const QString& text, bool ok) {
    script_().texts.emplace_back(text, ok);
}
const std::vector<Shown>& shown() {
    return script_().shown;
}
const std::vector<FileRequest>& fileRequests() {
    return script_().fileRequests;
}
const std::vector<TextRequest>& textRequests() {
    return script_().textRequests;
}
QStringList shownTexts() {
    QStringList out;
    for (const Shown& s : script_().shown)
        out.append(s.text);
    return out;
}
void clearShown() {
    script_().shown.clear();
    script_().fileRequests.clear();
    script_().textRequests.clear();
}
// Counts queued entries of all three kinds that no dialog has used yet; 0 means the whole script
// was consumed.
int pendingAnswers() {
    const Script& s = script_();
    return int(s.answers.size() + s.fileNames.size() + s.texts.size());
}

} // namespace Dialogs
