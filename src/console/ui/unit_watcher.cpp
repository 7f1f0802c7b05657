#include "console/ui/unit_watcher.h"

#include "platform/exceptionhandler.h"
#include "radio/ui/unit_log.h"

#include <QLabel>

Tfrm_watcher* frm_watcher = nullptr;

Tfrm_watcher::Tfrm_watcher(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_watcher");
    setWindowTitle("frm_watcher");
    lUhr = new QLabel(this);
    lUhr->setObjectName("lUhr");
    iStatus = new QLabel(this);
    iStatus->setObjectName("iStatus");
    UnhandledException::install(&Tfrm_watcher::AllgemeinerExceptionHandler);
}

void Tfrm_watcher::nochNichtGebaut(const QString& name) const {
    if (frm_log)
        frm_log->LogMsg("Noch nicht gebaut: " + name);
}

void Tfrm_watcher::iniGUI() { nochNichtGebaut(QStringLiteral("Tfrm_watcher.iniGUI")); }
void Tfrm_watcher::fnTimerStoppen() { nochNichtGebaut(QStringLiteral("Tfrm_watcher.fnTimerStoppen")); }
void Tfrm_watcher::fnMusikStoppen() { nochNichtGebaut(QStringLiteral("Tfrm_watcher.fnMusikStoppen")); }

void Tfrm_watcher::AllgemeinerExceptionHandler(const QString& message) { logUnhandledException(message); }
