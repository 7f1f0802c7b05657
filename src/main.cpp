// The shipped program: real dialogs, then the run.
#include "app/ui/programstart.h"
#include "platform/dialogs.h"
#include "platform/ui/quarnelapplication.h"
#include "platform/ui/widgetdialogs.h"

int main(int argc, char** argv) {
    QuarnelApplication app(argc, argv);
    Dialogs::setBackend(std::make_unique<WidgetDialogs>());
    return runProgram(app);
}
