// The receiver window hears a transmitter renumber the receivers and offers them as a list.
#include "app/language.h"
#include "console/ui/unit_watcher.h"
#include "platform/dialogs.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_empfang_info.h"
#include "radio/ui/unit_renumber_devices.h"

#include <QScopedValueRollback>
#include <QTimer>

void Tfrm_empfang::Renumbering_All(const TBefehl& befehl) {
    const std::optional<QString> id = IdAusDaten(befehl);
    if (!id || befehl.FLaenge < 4) {
        diagnose("Renumber ohne Identität und Nummer: " + befehl.toString());
        return;
    }
    akt_id = *id;
    // A running show is not interrupted by a preview: another sender's renumbering is only noted.
    if (frm_watcher && frm_watcher->show_laeuft) {
        diagnose("Renumber während der Show nicht übernommen: " + akt_id);
        return;
    }
    if (befehl.getDaten(3) == 1 && frmEmpfangInfo && frmEmpfangInfo->isVisible())
        frmEmpfangInfo->reject();
    if (helpDevices.aufnehmen(akt_id) && frmRenumberDevices)
        frmRenumberDevices->gitterFuellen();
    renumbering_Timer->stop();
    renumbering_Timer->start();
}

void Tfrm_empfang::renumberingEvent() {
    renumbering_Timer->stop();
    // The timer can fire again inside the preview's or the question's own event loop.
    if (m_renumberingFrage || !frmRenumberDevices)
        return;
    if (frmRenumberDevices->isVisible()) {
        renumberingSpeichernFragen();
        return;
    }
    // A preview closed while a later frame had restarted the timer ended that run.
    if (helpDevices.helpDevices().empty())
        return;
    frmRenumberDevices->exec();
    if (!frmRenumberDevices->device_abbruch)
        renumberingSpeichernFragen();
}

void Tfrm_empfang::renumberingSpeichernFragen() {
    const QScopedValueRollback offen(m_renumberingFrage, true);
    if (Dialogs::question(SprachtextHolen(QStringLiteral("msg_deviceliste_renumbering_anlegen"))) ==
        Dialogs::Answer::Yes)
        bDeviceSpeichernClick();
}
