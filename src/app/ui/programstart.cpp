#include "app/ui/programstart.h"

#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "console/ui/unit_watcher.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/ui/mediaaudioplayer.h"
#include "platform/singleinstance.h"
#include "platform/ui/portchooser.h"
#include "platform/ui/quarnelapplication.h"
#include "platform/ui/styles.h"
#include "radio/ui/unit_log_file.h"

#include <QScreen>
#include <QTimer>

namespace {
// The show's music over the machine's media stack. A machine without a sound device still
// runs its shows on the clock; the operator hears of it once per run.
void installAudioPlayer() {
    AudioPlayers::setFactory([] {
        return std::make_unique<MediaAudioPlayer>([] {
            if (frm_watcher)
                frm_watcher->MusikUnhoerbarMelden();
            static bool gesagt = false;
            if (gesagt || !frm_log_file)
                return;
            gesagt = true;
            frm_log_file->protokoll().fnLogEintrag_Text(
                QStringLiteral("Kein Audiogerät: die Musik der Show ist nicht zu hören."), true);
        });
    });
}
} // namespace

void endSessionWithoutQuestions() {
    if (frm_main)
        frm_main->closeWithoutQuestions();
    else
        QTimer::singleShot(0, qApp, endSessionWithoutQuestions);
}

int runProgram(QuarnelApplication& app) {
    // Taken before anything can ask a question, so a signal ends even a start-up warning.
    app.closeOnTerminationSignal(endSessionWithoutQuestions);

    SingleInstance guard(QStringLiteral("QuarnelComposer.exe"));
    if (!guard.acquire()) {
        Dialogs::warning(QStringLiteral("Anwendung läuft bereits! / Application is already running!"));
        return 0;
    }

    applyStyle(QStringLiteral("Iceberg Classico"));
    QApplication::setApplicationName(QStringLiteral("QuarnelComposer"));
    QApplication::setApplicationDisplayName(QStringLiteral("QuarnelComposer"));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        Screen::setPrimarySize(screen->size());
        Screen::setLogicalDpi(qRound(screen->logicalDotsPerInch()));
        Screen::setWorkArea(screen->availableGeometry());
    }

    installPortChooser();
    installAudioPlayer();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();

    WindowSet windows;
    frm_main->setKommandozeile(arguments);
    QObject::connect(frm_main, &Tfrm_main::hauptfensterGeschlossen, &app, &QCoreApplication::quit);
    frm_main->show();
    return app.exec();
}
