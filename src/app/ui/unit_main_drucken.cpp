// Printing the show table.
#include "app/ui/unit_main.h"

#include "radio/ui/unit_log.h"

void Tfrm_main::file_printshow_click() {
    if (frm_log)
        frm_log->LogMsg(QStringLiteral("Drucken: noch nicht gebaut"));
}
