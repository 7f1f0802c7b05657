#include "radio/ui/unit_empfang.h"

#include "platform/exceptionhandler.h"
#include "console/ui/unit_watcher.h"
#include "radio/busywait.h"
#include "radio/ui/unit_log.h"

Tfrm_empfang* frm_empfang = nullptr;

Tfrm_empfang::Tfrm_empfang(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_empfang");
    setWindowTitle("frm_empfang");
    UnhandledException::install(&Tfrm_empfang::MyExceptionHandler);
}

void Tfrm_empfang::customWait(int ms) { ::customWait(ms); }

void Tfrm_empfang::MyExceptionHandler(const QString& message) { logUnhandledException(message); }

void Tfrm_empfang::WatcherOeffnen() { frm_watcher->show(); }
