#include "console/ui/unit_watcher.h"

#include "platform/exceptionhandler.h"
#include "radio/ui/unit_log.h"

Tfrm_watcher* frm_watcher = nullptr;

Tfrm_watcher::Tfrm_watcher(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_watcher");
    setWindowTitle("frm_watcher");
    UnhandledException::install(&Tfrm_watcher::AllgemeinerExceptionHandler);
}

void Tfrm_watcher::AllgemeinerExceptionHandler(const QString& message) { logUnhandledException(message); }

void Tfrm_watcher::draw_grid() {
    if (frm_log)
        frm_log->LogMsg("Noch nicht gebaut: Tfrm_watcher.draw_grid");
}
