// Start-up: a single instance, the start style and title, the windows in their order, the
// event loop.
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/singleinstance.h"
#include "platform/ui/portchooser.h"
#include "platform/ui/quarnelapplication.h"
#include "platform/ui/styles.h"
#include "platform/ui/widgetdialogs.h"

#include <QScreen>

#include <cstdio>

namespace {
// QUARNEL_SCRIPTED_DIALOGS=1 answers every dialog with its default and prints its text, so
// the program can be driven from a test without a screen.
void installDialogs() {
    if (qEnvironmentVariableIntValue("QUARNEL_SCRIPTED_DIALOGS") == 1)
        Dialogs::script();
    else
        Dialogs::setBackend(std::make_unique<WidgetDialogs>());
}

void printScriptedDialogs() {
    if (qEnvironmentVariableIntValue("QUARNEL_SCRIPTED_DIALOGS") != 1)
        return;
    for (const Dialogs::Shown& s : Dialogs::shown())
        std::printf("DIALOG: %s\n", s.text.toUtf8().constData());
    std::fflush(stdout);
    Dialogs::clearShown();
}
} // namespace

int main(int argc, char** argv) {
    QuarnelApplication app(argc, argv);
    installDialogs();

    SingleInstance guard(QStringLiteral("QuarnelComposer.exe"));
    if (!guard.acquire()) {
        Dialogs::warning(QStringLiteral("Anwendung läuft bereits! / Application is already running!"));
        printScriptedDialogs();
        return 0;
    }

    applyStyle(QStringLiteral("Iceberg Classico"));
    QApplication::setApplicationName(QStringLiteral("QuarnelComposer"));
    QApplication::setApplicationDisplayName(QStringLiteral("QuarnelComposer"));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        Screen::setPrimarySize(screen->size());

    installPortChooser();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();

    app.closeOnTerminationSignal([] { return static_cast<QWidget*>(frm_main); });
    WindowSet windows;
    frm_main->setKommandozeile(arguments);
    QObject::connect(frm_main, &Tfrm_main::hauptfensterGeschlossen, &app, &QCoreApplication::quit);
    QObject::connect(&app, &QApplication::aboutToQuit, [] { printScriptedDialogs(); });
    frm_main->show();
    printScriptedDialogs();
    return app.exec();
}
