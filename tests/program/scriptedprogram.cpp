// The program as a test build: every dialog is printed ("DIALOG: " and its text) and answered
// with its safe default instead of shown, so tools can drive the program without a person.
// Never shipped.
#include "app/ui/programstart.h"
#include "platform/dialogs.h"
#include "platform/ui/quarnelapplication.h"

#include <cstdio>

namespace {
class PrintedDialogs : public Dialogs::Backend {
public:
    Dialogs::Answer message(const Dialogs::Shown& box) override {
        std::printf("DIALOG: %s\n", box.text.toUtf8().constData());
        std::fflush(stdout);
        return Dialogs::defaultAnswer(box.buttons);
    }
    QString fileName(const Dialogs::FileRequest&) override { return {}; }
    QString text(const Dialogs::TextRequest&, bool* ok) override {
        *ok = false;
        return {};
    }
};
} // namespace

int main(int argc, char** argv) {
    QuarnelApplication app(argc, argv);
    Dialogs::setBackend(std::make_unique<PrintedDialogs>());
    return runProgram(app);
}
