#include "console/ui/unit_watcher.h"

#include "app/ui/unit_main.h"
#include "platform/exceptionhandler.h"
#include "radio/gruppenmodi.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

Tfrm_watcher* frm_watcher = nullptr;

Tfrm_watcher::Tfrm_watcher(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_watcher");
    setWindowTitle("frm_watcher");
    lUhr = new QLabel(this);
    lUhr->setObjectName("lUhr");
    iStatus = new QLabel(this);
    iStatus->setObjectName("iStatus");
    if (frm_main) {
        setEinstellungen(frm_main);
        setShowTabelle(&frm_main->showTable);
    }
    if (frm_empfang)
        setFunkverbindung(frm_empfang);
    UnhandledException::install(&Tfrm_watcher::AllgemeinerExceptionHandler);
}

void Tfrm_watcher::iniGUI() { nochNichtGebaut(QStringLiteral("Tfrm_watcher.iniGUI")); }

void Tfrm_watcher::AllgemeinerExceptionHandler(const QString& message) { logUnhandledException(message); }

void Tfrm_watcher::draw_grid() { nochNichtGebaut(QStringLiteral("Tfrm_watcher.draw_grid")); }

void Tfrm_watcher::KonsoleSicherSchalten() { nochNichtGebaut(QStringLiteral("Tfrm_watcher.KonsoleSicherSchalten")); }

void Tfrm_watcher::GeraeteAktivieren(const QString& gruppe, bool aktivieren) {
    if (!frm_empfang)
        return;
    frm_empfang->GeraeteNeuZeichnen(Gruppenmodi::GeraeteAktivieren(frm_empfang->geraeteliste, gruppe, aktivieren));
}

DiagnosticLog* Tfrm_watcher::diagnoseLog() const { return frm_log ? &frm_log->protokoll() : nullptr; }

// The receiver window opens the show's track when it shows and drops it when it closes.
AudioPlayer* Tfrm_watcher::musik() const { return frm_empfang ? frm_empfang->fMainStream : nullptr; }

void Tfrm_watcher::FremdeShowSchuetzen() {
    if (!frm_empfang)
        return;
    frm_empfang->sbGeraetAktualisieren->setEnabled(false);
    frm_empfang->cbMitMessen->hide();
    frm_empfang->cbMitOhm->setEnabled(false);
    frm_empfang->cbMitOhm->setChecked(false);
}
