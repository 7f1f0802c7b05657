// The receiver window's side of the external timecode module: its port, the bytes it sends
// and the console's timecode timers they keep alive.
#include "app/language.h"
#include "console/ui/unit_watcher.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_senden_optionen.h"

#include <QCheckBox>
#include <QLabel>

void Tfrm_empfang::timecodeAnlegen() {
    ComTimecode = std::make_unique<SerialComPort>();
    PortSettings einstellung;
    einstellung.baudRate = 9600;
    ComTimecode->setSettings(einstellung);
    connect(ComTimecode.get(), &ComPort::readyRead, this,
            [this] { ComTimecodeTriggerAvail(ComTimecode->bytesWaiting()); });
    connect(ComTimecode.get(), &ComPort::closedByError, this,
            [this](const QString& fehler) { diagnose("Timecode-Port geschlossen: " + fehler, true); });
}

int Tfrm_empfang::TimecodeOeffnen() {
    ComTimecode->close();
    if (ComTimecode->open()) {
        ComTimecode->setRts(false);
        StatusLogAnzeigen(QStringLiteral("Offen"));
        timecode.neu();
        return ComTimecode->comNumber();
    }
    const QString fehler = SprachtextHolen(QStringLiteral("timecode_error"));
    diagnose("Timecode-Port: " + ComTimecode->errorString(), true);
    Dialogs::error(fehler);
    ComTimecode->close();
    ComTimecode->setComNumber(0);
    fehler_abbruch = true;
    if (frm_watcher && frm_watcher->isVisible())
        frm_watcher->close();
    // Last, so the reason stays in view over what closing the console reported.
    StatusLogAnzeigen(fehler);
    return 0;
}

void Tfrm_empfang::ComTimecodeTriggerAvail(qint64 anzahl) {
    if (frm_log && frm_log->cbTCMStatus && frm_log->cbTCMStatus->isChecked())
        frm_log->LogMsg(QStringLiteral("TCM empfängt"));
    const QByteArray bytes = ComTimecode->readAll();
    // One line for a short read, not one per missing byte.
    if (bytes.size() < anzahl)
        diagnose(QStringLiteral("Timecode: Fehler %1").arg(bytes.size() + 1));
    if (timecode.Stapel(bytes))
        timecodeTimerFuehren();
}

void Tfrm_empfang::timecodeTimerFuehren() {
    letzterTimecode = Clock::nowMs();
    if (!frm_watcher)
        return;
    if (!frm_watcher->timerTimecode_ZeitZeigen.isActive())
        frm_watcher->timerTimecode_ZeitZeigen.start();
    if (!frm_watcher->timerTimecode.isActive() && !frm_watcher->isStoppKlicked) {
        TimeCodeEmpfangen = true;
        frm_watcher->wird_TCM_empfangen = true;
        frm_watcher->timerTimecode.start();
    }
    // The pause time-out counts from the last live batch.
    if (frm_senden_optionen && frm_senden_optionen->cbSekunden && frm_senden_optionen->cbSekunden->isChecked()) {
        frm_watcher->timerTimecode_Pause.stop();
        frm_watcher->timerTimecode_Pause.start();
    }
}
