// The receiver window's switch between test and armed, the display of heard mode frames,
// and its shortcuts on all receivers.
#include "radio/ui/unit_empfang.h"

#include "app/language.h"
#include "console/ui/unit_watcher.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "radio/modusschaltung.h"
#include "radio/ui/geraetegittermodell.h"
#include "radio/ui/unit_modus_gruppen.h"
#include "radio/ui/unit_passworteingabe.h"
#include "radio/ui/unit_senden_optionen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// A null label is skipped. The picture is read from the program folder on every call, so a missing
// file leaves the label without a picture.
void statusbild(QLabel* ziel, bool test) {
    if (ziel)
        ziel->setPixmap(QPixmap(programFolderPath(test ? QStringLiteral("img/Test.png") : QStringLiteral("img/Armed.png"))));
}

} // namespace

// Updates the letters of all given places first and repaints the grid once at the end. In
// TPosition, i is the device column and j the row, the order FunktionAnzeigen() expects. An empty
// list causes no repaint.
void Tfrm_empfang::GeraeteNeuZeichnen(const QList<TPosition>& plaetze) {
    for (const TPosition& p : plaetze)
        geraeteliste.FunktionAnzeigen(p.i, p.j);
    if (!plaetze.isEmpty())
        gitterNeuZeichnen();
}

// Stays silent when everything was sent, so callers can pass on each result unchecked.
void Tfrm_empfang::ModusFehlerZeigen(const Sendeergebnis& ergebnis) {
    if (ergebnis.vollstaendig())
        return;
    Dialogs::error(SprachtextHolen(QStringLiteral("modus_nicht_gesendet")) + QStringLiteral("\n\r") + ergebnis.fehler);
}

void Tfrm_empfang::StatusBilderSetzen(bool test) {
    statusbild(iStatus, test);
    if (frm_watcher)
        statusbild(frm_watcher->iStatus, test);
}

void Tfrm_empfang::AbfrageAnhalten() {
    cbAktualisierungsDauer->setCurrentIndex(0);
    // Stopped after the index change, so the timer is at rest even if something reacts to the new
    // index by starting it.
    if (aktualisierungsTimer)
        aktualisierungsTimer->stop();
    lTimerZustand->setText(QStringLiteral("Aus"));
}

// Adjusts the display only; the mode itself is switched by TestSchalten() beforehand. The ohm box
// is cleared here and in ArmedModeAnzeigen(), so the operator has to tick it again after each
// change of mode.
void Tfrm_empfang::TestModeAnzeigen() {
    StatusBilderSetzen(true);
    if (frm_watcher)
        frm_watcher->KonsoleSicherSchalten();
    sbGeraetAktualisieren->setEnabled(true);
    cbMitMessen->show();
    cbMitOhm->setEnabled(true);
    cbMitOhm->setChecked(false);
    cbAktualisierungsDauer->setEnabled(true);
}

void Tfrm_empfang::ArmedModeAnzeigen() {
    // Polling ends before its controls are disabled, otherwise it would go on with no way to stop
    // it from this window.
    if (aktualisierungsTimerLaeuft())
        AbfrageAnhalten();
    StatusBilderSetzen(false);
    sbGeraetAktualisieren->setEnabled(false);
    cbMitMessen->hide();
    cbMitOhm->setEnabled(false);
    cbMitOhm->setChecked(false);
    cbAktualisierungsDauer->setEnabled(false);
}

// Values that arrive while the options window is closed are not kept here.
void Tfrm_empfang::SenderoptionenAnzeigen(const Steuerresponse& info) {
    // The transmitter's answer may come after the window's short wait.
    if (frm_senden_optionen && frm_senden_optionen->isVisible())
        frm_senden_optionen->SenderwerteZeigen(info);
}

// Asks for the password and then switches the mode. isTest is looked at before isOK, so it wins if
// both are set; with neither set, nothing is switched. Every path after exec() reaches the
// clearing at the end.
void Tfrm_empfang::Status_Aendern() {
    Tfrm_passworteingabe* pad = frm_passworteingabe;
    if (!pad)
        return;
    pad->isPasswortAendern = false;
    pad->lbPasswort->setText(SprachtextHolen(QStringLiteral("frm_passworteingabe")));
    pad->exec();
    if (pad->isTest) {
        // The result has two independent parts: the display follows only if the mode did change,
        // while a sending error is reported in either case.
        const Statuswechsel w = TestSchalten(*this);
        if (w.gewechselt) {
            TestModeAnzeigen();
            if (cbAktualisierungsDauer->currentText() != QLatin1String("-") && aktualisierungsTimer)
                cbAktualisierungsDauerSelect();
            lStatusLog->setText(SprachtextHolen(QStringLiteral("Test_Mode")));
        }
        ModusFehlerZeigen(w.senden);
    } else if (pad->isOK) {
        const Statuswechsel w = ArmedSchalten(*this, pad->cbNurPC->isChecked());
        if (w.gewechselt) {
            // Called without a condition, because it also resets the interval box and the timer
            // label when no timer is running. ArmedModeAnzeigen() would do this only for a running
            // timer.
            AbfrageAnhalten();
            ArmedModeAnzeigen();
            lStatusLog->setText(SprachtextHolen(QStringLiteral("Armed_Mode")));
        }
        ModusFehlerZeigen(w.senden);
    }
    // The pad outlives this call, so the entered password is removed before it can be shown again.
    pad->lbPasswort->clear();
    pad->passwort.clear();
}

// --- the actions ----------------------------------------------------------------------------

void Tfrm_empfang::ShortcutArmed() {
    // The question text is handed on to the group window instead of being asked here, unlike in
    // ShortcutWakeup().
    if (frm_modus_gruppen)
        frm_modus_gruppen->SicherheitGroupArmedAll(false, SprachtextHolen(QStringLiteral("bSicherheitGroupArmedAll_frage")));
}

void Tfrm_empfang::ShortcutTest() {
    if (frm_modus_gruppen)
        frm_modus_gruppen->SicherheitGroupTestAll(false, SprachtextHolen(QStringLiteral("bSicherheitGroupTestAll_frage")));
}

void Tfrm_empfang::ShortcutSleep() {
    if (frm_modus_gruppen)
        frm_modus_gruppen->SicherheitGroupSleepAll(false,
                                                   SprachtextHolen(QStringLiteral("bSicherheitGroupSleepAll_frage")));
}

// Checks for the group window first, so the operator is not asked about something that could not
// be carried out.
void Tfrm_empfang::ShortcutWakeup() {
    if (frm_modus_gruppen &&
        Dialogs::question(SprachtextHolen(QStringLiteral("wakeup_devices"))) == Dialogs::Answer::Yes)
        frm_modus_gruppen->Wakeup();
}

void Tfrm_empfang::ShortcutAktivieren() {
    if (!frm_modus_gruppen ||
        Dialogs::question(SprachtextHolen(QStringLiteral("bSicherheitGroupAktivierenAll_frage"))) != Dialogs::Answer::Yes)
        return;
    // Filled only after the Yes and before the call that acts on the group, so a No changes
    // nothing.
    frm_modus_gruppen->SicherheitsgruppeFuellen();
    frm_modus_gruppen->SicherheitGroupAktivierenAll(false);
}

void Tfrm_empfang::ShortcutDeaktivieren() {
    if (!frm_modus_gruppen ||
        Dialogs::question(SprachtextHolen(QStringLiteral("bSicherheitGroupDeaktivierenAll_frage"))) !=
            Dialogs::Answer::Yes)
        return;
    // Same order as for activating: answer, fill, act.
    frm_modus_gruppen->SicherheitsgruppeFuellen();
    frm_modus_gruppen->SicherheitGroupDeaktivierenAll(false);
}

// Gives any window its own set of shortcuts, all of which end in methods of the receiver window.
// For a different kind of window the cast yields null, and the global frm_empfang is used instead.
ShortcutAktionen ShortcutAktionenAnlegen(QWidget* fenster) {
    auto* empfang = qobject_cast<Tfrm_empfang*>(fenster);
    const auto aktion = [fenster, empfang](const char* name, const QKeySequence& taste,
                                           void (Tfrm_empfang::*routine)()) {
        // The window is the parent and deletes the action with itself, so the returned pointers
        // are valid only as long as the window lives.
        auto* a = new QAction(fenster);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(taste);
        // The keys work only while this window is active, which is why each window needs its own
        // set and equal keys in two windows do not clash.
        a->setShortcutContext(Qt::WindowShortcut);
        // frm_empfang is read when the key is pressed, not when the action is made, so the
        // receiver window may be created later. While it is null the key does nothing.
        QObject::connect(a, &QAction::triggered, fenster, [empfang, routine] {
            if (Tfrm_empfang* e = empfang ? empfang : frm_empfang)
                (e->*routine)();
        });
        // An action that sits in no menu reacts to its shortcut only once it has been added to a
        // widget.
        fenster->addAction(a);
        return a;
    };
    ShortcutAktionen s;
    s.aArmed = aktion("aArmed", QKeySequence(Qt::CTRL | Qt::Key_A), &Tfrm_empfang::ShortcutArmed);
    s.aTest = aktion("aTest", QKeySequence(Qt::CTRL | Qt::Key_T), &Tfrm_empfang::ShortcutTest);
    s.aSleep = aktion("aSleep", QKeySequence(Qt::CTRL | Qt::Key_S), &Tfrm_empfang::ShortcutSleep);
    s.aWakeup = aktion("aWakeup", QKeySequence(Qt::CTRL | Qt::Key_W), &Tfrm_empfang::ShortcutWakeup);
    s.aDeaktivieren = aktion("aDeaktivieren", QKeySequence(Qt::CTRL | Qt::Key_D), &Tfrm_empfang::ShortcutDeaktivieren);
    s.aAktivieren = aktion("aAktivieren", QKeySequence(Qt::CTRL | Qt::Key_K), &Tfrm_empfang::ShortcutAktivieren);
    s.aLogseite = aktion("aLogseite", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2), &Tfrm_empfang::ShortcutLogseite);
    s.aLogFile = aktion("aLogFile", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3), &Tfrm_empfang::ShortcutLogFile);
    return s;
}
