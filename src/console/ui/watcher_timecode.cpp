// The console's side of the timecode following: what it reads of the timecode port and the
// send options, and where it shows the timecode.
#include "app/ui/unit_main.h"
#include "console/ui/unit_watcher.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_senden_optionen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

// Each call takes a fresh snapshot. A window that does not exist leaves its fields at the defaults
// of TimecodeEingang, so the result can be built without the receive or the options window.
RunEngine::TimecodeEingang Tfrm_watcher::timecodeEingang() const {
    TimecodeEingang ein;
    if (frm_empfang) {
        ein.rahmen = frm_empfang->fnGetLastTimecode();
        ein.empfangen = frm_empfang->TimeCodeEmpfangen;
        ein.letzterTimecode = frm_empfang->letzterTimecode;
    }
    if (const Tfrm_senden_optionen* o = frm_senden_optionen) {
        ein.versatz = o->versatz();
        ein.cbSekunden = o->cbSekunden->isChecked();
        ein.timeoutSekunden =
            ::Sendeoptionen::PausezeitSekunden(o->eTimecodeTimeoutZeit->text(), frm_main ? frm_main->pauseZeit : QString());
    }
    return ein;
}

void Tfrm_watcher::TimecodeAnzeigen() {
    // One flag switches both labels, so neither can stand on the screen without the other.
    lTCM->setVisible(anzeige.lTCM);
    lTCM_Zeit->setVisible(anzeige.lTCM);
    lTCM_Zeit->setText(anzeige.lTCM_Zeit);
    if (Tfrm_senden_optionen* o = frm_senden_optionen) {
        // An empty text leaves the label as it is, so the last time stays readable instead of
        // going blank. Each of the two labels is decided on its own.
        if (!sendeoptionen.lTarvoZeit.isEmpty())
            o->lTarvoZeit->setText(sendeoptionen.lTarvoZeit);
        if (!sendeoptionen.lShowzeit.isEmpty())
            o->lShowzeit->setText(sendeoptionen.lShowzeit);
    }
}
