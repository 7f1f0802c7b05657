// The receiver window as the link's and the poll's display: the lock of its controls, the
// progress bars and timers of the poll, the press on a device, the poll interval.
#include "app/language.h"
#include "app/ui/servicewidgets.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "console/ui/unit_transmit.h"
#include "console/ui/unit_watcher.h"
#include "platform/dialogs.h"
#include "radio/ui/geraetegittermodell.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QMenu>
#include <QTableView>
#include <QTimer>

// Turns the state of the radio link and the progress of the poll into changes of widgets and
// timers, and the operator's press on a device or choice of interval into work for the poll. Two
// timers shape the lock of the controls: SteuerelementeSperren arms timerGUI when it is given a
// time, and a running tShowLoeschen keeps part of the controls disabled even through an unlock. A
// press on the grid stores its cell in tbl_x and tbl_y before the details are shown, since the
// details panel reads the selection from there. The main window, console, upload and log pointers
// may be null, and the calls that use them check first.
void Tfrm_empfang::timerGUITimer() { GUI_sperren(false, -1); }

// Stopping the timer here lets it act once: it stays quiet until DatenEmpfangenAnzeigen starts it
// for a later frame.
void Tfrm_empfang::empfang_timerTimer() {
    iDatenEmpfangen->hide();
    empfang_timer->stop();
}

// Null while there is no log window, so a caller has to check. The caller does not own the log.
DiagnosticLog* Tfrm_empfang::diagnoseLog() const { return frm_log ? &frm_log->protokoll() : nullptr; }

EventLog* Tfrm_empfang::ereignisLog() const { return frm_log_file ? &frm_log_file->protokoll() : nullptr; }

void Tfrm_empfang::StatusLogAnzeigen(const QString& text) { lStatusLog->setText(text); }

void Tfrm_empfang::FensterTitelSetzen(const QString& titel) { setWindowTitle(titel); }

// An unlock enables each of these again without regard to its earlier state.
QList<QWidget*> Tfrm_empfang::gesperrteSteuerelemente() const {
    return {grid_devices, sbGeraetAktualisieren, cbUebersichtAnzeige, cbSortierKriterium, cbMitOhm,
            cbMitInaktiven, iStatus, bDeviceList, sbTestsignal, panel_details, pNavigation, bGeraeteAufschluesellung};
}

// With ms above 0 the lock also arms timerGUI; with 0 or less it holds until somebody unlocks.
void Tfrm_empfang::SteuerelementeSperren(bool gesperrt, int ms) {
    // While the receivers erase their stored shows, their lock holds beyond a frame's.
    const bool showLoeschen = tShowLoeschen && tShowLoeschen->isActive();
    // A control is enabled only when neither lock claims it. An unlock during the erasing frees
    // grid_devices but leaves panel_details, pNavigation and bGeraeteAufschluesellung disabled.
    for (QWidget* w : gesperrteSteuerelemente())
        w->setEnabled(!gesperrt && !(showLoeschen && (w == panel_details || w == pNavigation ||
                                                     w == bGeraeteAufschluesellung)));
    if (gesperrt) {
        // Only the test of all boxes swaps its start button for the abort button and the bar; a
        // single frame leaves them as they are.
        if (testBoxAll) {
            sbTest_Box_all->setEnabled(false);
            sbTest_Box_all->hide();
            sbAbbruch->show();
            pbFortschritt->show();
            cbMitMessen->hide();
        }
        if (iDatenSenden->isHidden())
            iDatenSenden->show();
        // Starting a running timer begins its time anew, so with several locks in a row the time
        // counts from the last one.
        if (ms > 0) {
            timerGUI->setInterval(ms);
            timerGUI->start();
        }
    } else {
        // The test controls return without a look at testBoxAll, so the unlock works for either
        // value of the flag.
        sbTest_Box_all->setEnabled(true);
        sbTest_Box_all->show();
        sbAbbruch->hide();
        cbMitMessen->show();
        pbFortschritt->setValue(100);
        pbFortschritt->hide();
        iDatenSenden->hide();
        // A timeout left running could release a later lock that was set without a time.
        timerGUI->stop();
    }
}

// Every received frame translates the window again; the caption keeps the transmitter's
// information once it was read, else it would show only at its first frame.
void Tfrm_empfang::FormularUebersetzen() {
    ::FormularUebersetzen(this);
    if (modeminformationenGelesen)
        FensterTitelSetzen(ModemInfoTitel(modemInfo));
}

void Tfrm_empfang::DatenEmpfangenAnzeigen() {
    iDatenEmpfangen->show();
    // A running timer is left alone, so the picture goes out one interval after the first frame
    // and the next frame lights it again. Restarting it for each frame would keep it lit through a
    // dense run of frames.
    if (!empfang_timer->isActive())
        empfang_timer->start();
}

void Tfrm_empfang::DatenSendenVerbergen() { iDatenSenden->hide(); }

bool Tfrm_empfang::FensterSichtbar() const { return isVisible() || (frm_watcher && frm_watcher->isVisible()); }

// Without the log window nothing is closed and the answer is false, as the platform's call needs a
// log.
bool Tfrm_empfang::FensterSchliessen(const QString& titel) {
    EventLog* log = ereignisLog();
    return log && ::FensterSchliessen(titel, *log);
}

// The transmitter is lost: the console closes without asking, which stops a running show.
void Tfrm_empfang::KonsoleSchliessen() {
    if (!frm_watcher || !frm_watcher->isVisible())
        return;
    // Set before close(), because the close event is handled inside that call.
    frm_watcher->schliessen_ohne_abfrage = true;
    frm_watcher->close();
}

// The upload port is gone: a running upload ends as failed and its windows close.
void Tfrm_empfang::ShowUebertragenSchliessen() {
    if (frm_transmit)
        frm_transmit->uploadPortEntfernt();
}


// 0 stands for a missing main window, here and in uploadPort.
int Tfrm_empfang::receiverPort() const { return frm_main ? frm_main->receiver_port : 0; }

void Tfrm_empfang::setReceiverPort(int nummer) {
    if (frm_main)
        frm_main->receiver_port = nummer;
}

int Tfrm_empfang::uploadPort() const { return frm_main ? frm_main->comport_nr : 0; }

// Heard frames of another sender go to the console, which decides what they change.
bool Tfrm_empfang::KonsoleFolgtFremdsender() const { return frm_watcher && frm_watcher->KonsoleFolgtFremdsender(); }

void Tfrm_empfang::KonsoleModusAnpassen(int modus, int) {
    if (frm_watcher)
        frm_watcher->KonsoleModusAnpassen(modus);
}

void Tfrm_empfang::FremdeShowzeitFolgen(int code, const FremdeShowzeit& zeit) {
    if (frm_watcher)
        frm_watcher->FremdeShowzeitFolgen(code, zeit);
}

// After a frame: the overview at most every 300 ms, the details of the awaited device.
void Tfrm_empfang::AnzeigeNachBefehl(const TBefehl& befehl, bool ohmInArbeit) {
    // A position's j is one less than the grid row, so a device with j = 0 is shown from row 1.
    const TPosition p = geraeteliste.Geraet_Position(akt_id);
    if (Geraeteliste::PositionGefunden(p) && RepaintGewollt(befehl.FCommandCode) && timeToRepaint) {
        timeToRepaint = false;
        AktuelleUebersichtAnzeigen();
    }
    if (!akt_id.isEmpty() && Geraeteliste::PositionGefunden(p)) {
        if (!isUebersichtGross)
            panel_details->show();
        // While an ohm measurement runs, the fields are not refilled; the panel itself still
        // appears.
        if (!ohmInArbeit)
            Geraet_Detailinformationen_anzeigen(p.i, p.j + 1);
    }
    m_gitter->neuZeichnen();
}

// --- the poll's display -----------------------------------------------------------------------

bool Tfrm_empfang::mitOhm() const { return cbMitOhm->isChecked(); }
bool Tfrm_empfang::mitInaktiven() const { return cbMitInaktiven->isChecked(); }
bool Tfrm_empfang::mitMessen() const { return cbMitMessen->isChecked(); }
void Tfrm_empfang::fortschrittSetzen(int position) { pbFortschritt->setValue(qBound(0, position, 100)); }
// The sum is clamped by fortschrittSetzen: 95 plus a step of 10 ends at 100.
void Tfrm_empfang::fortschrittSchritt(int schritt) { fortschrittSetzen(pbFortschritt->value() + schritt); }
void Tfrm_empfang::fortschrittZeigen(bool sichtbar) { pbFortschritt->setVisible(sichtbar); }
void Tfrm_empfang::geraetFortschrittSetzen(int position) { pbFortschrittGeraet->setValue(qBound(0, position, 100)); }
void Tfrm_empfang::geraetFortschrittSchritt(int schritt) {
    geraetFortschrittSetzen(pbFortschrittGeraet->value() + schritt);
}
void Tfrm_empfang::geraetFortschrittZeigen(bool sichtbar) { pbFortschrittGeraet->setVisible(sichtbar); }
void Tfrm_empfang::datenSendenZeigen(bool sichtbar) { iDatenSenden->setVisible(sichtbar); }
void Tfrm_empfang::gitterNeuZeichnen() { m_gitter->neuZeichnen(); }

void Tfrm_empfang::zeileZeigen(int zeile) {
    // At least 1, because the height divides below and is 0 for a hidden or missing row.
    const int zeilenHoehe = qMax(1, grid_devices->rowHeight(0));
    // rowAt gives -1 when no row lies at the top edge, which counts as row 0. With rows of 20
    // pixels a viewport of 300 shows 15 rows.
    const int oben = qMax(0, grid_devices->rowAt(0));
    const int sichtbar = grid_devices->viewport()->height() / zeilenHoehe;
    const int neu = Geraeteliste::uebersicht_scrollen(zeile, oben, sichtbar, m_gitter->rowCount());
    if (neu != oben)
        grid_devices->scrollTo(m_gitter->index(neu, 0), QAbstractItemView::PositionAtTop);
}

void Tfrm_empfang::kanalGitterNeuZeichnen() { grid_boxen->viewport()->update(); }

void Tfrm_empfang::sendenTimerStarten(int ms) {
    sendenTimer->start(ms);
}

void Tfrm_empfang::sendenTimerStoppen() { sendenTimer->stop(); }

bool Tfrm_empfang::aktualisierungsTimerLaeuft() const {
    return aktualisierungsTimer && aktualisierungsTimer->isActive();
}

// Stopping and starting gives the next poll a full interval from now. The label has to be set
// wherever the timer is switched, since nothing else links the two.
void Tfrm_empfang::aktualisierungsTimerNeuStarten() {
    aktualisierungsTimer->stop();
    lTimerZustand->setText(QStringLiteral("Aus"));
    aktualisierungsTimer->start();
    lTimerZustand->setText(QStringLiteral("Ein"));
}

void Tfrm_empfang::geraetAktualisierenFreigeben(bool frei) { sbGeraetAktualisieren->setEnabled(frei); }
void Tfrm_empfang::mitMessenZeigen(bool sichtbar) { cbMitMessen->setVisible(sichtbar); }
bool Tfrm_empfang::detailsSichtbar() const { return panel_details->isVisible(); }

// The commands of the details panel address this identity, not the grid's selection.
QString Tfrm_empfang::detailsId() const { return details_id->text(); }

void Tfrm_empfang::aktivSchalterZuruecksetzen() {
    sbAktiv->setText(SprachtextHolen(QStringLiteral("device_deaktivieren")));
    sbAktiv->setChecked(false);
}

void Tfrm_empfang::reichweiteAnzeigen(const QString& symbole, int prozent) {
    eReichweite->setText(symbole);
    lbl_details_reichweite_prozent->setText(QString::number(prozent) + "%");
    // Up to 50 is red, 51 to 70 yellow, from 71 on green.
    const char* farbe = prozent <= 50 ? "#FF3232" : prozent <= 70 ? "#FFFF00" : "#32FF32";
    lbl_details_reichweite_prozent->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(farbe)));
}

// Two grid columns belong to one device, so columns 6 and 7 both lead to device column 3. The
// result points into the list and may be an empty place, so a caller still asks Exists().
TGeraet* Tfrm_empfang::ausgewaehltesGeraet() {
    const QModelIndex i = grid_devices->currentIndex();
    return i.isValid() ? &geraeteliste.geraet(i.column() / 2, i.row()) : nullptr;
}

void Tfrm_empfang::fensterNachVorn() {
    raise();
    activateWindow();
}

// --- a press on the grid --------------------------------------------------------------------

void Tfrm_empfang::grid_devicesMouseDown(Qt::MouseButton button, const QPoint& punkt) {
    const QModelIndex zelle = grid_devices->indexAt(punkt);
    // Outside the cells, and in row 0 from column 18 on, a press selects nothing: tbl_x and tbl_y
    // keep the last device.
    if (!zelle.isValid() || (zelle.row() == 0 && zelle.column() >= 18)) {
        gitterNeuZeichnen();
        return;
    }
    tbl_x = zelle.column();
    tbl_y = zelle.row();
    // The text is in the left column of the pair, so column 7 reads column 6. Only the part before
    // the colon counts: "12:A" gives 12, and a text without a number gives 0.
    box_now = geraeteliste.zelle(tbl_x - tbl_x % 2, tbl_y).section(u':', 0, 0).trimmed().toInt();
    TGeraet& g = geraeteliste.geraet(tbl_x / 2, tbl_y);
    if (button == Qt::LeftButton && g.Exists()) {
        GUI_sperren(true, kSperrzeitMs);
        Geraet_Detailinformationen();
        // The reset comes before FunktionAnzeigen, which follows at once. A sleeping or inactive
        // device keeps its state.
        if (!g.FSleep && g.FAktivTat)
            g.FZustand = 0;
        geraeteliste.FunktionAnzeigen(tbl_x / 2, tbl_y);
        abfrage.Geraet_Aktualisieren(false);
        cbMitMessen->setVisible(statusTest);
        sbGeraetAktualisieren->setEnabled(statusTest);
        GUI_sperren(false, -1);
    } else if (button == Qt::RightButton) {
        // A question mark in the cell bars programming; changing and deleting need an existing
        // device.
        popDeviceProgrammieren->setEnabled(!geraeteliste.zelle(tbl_x - tbl_x % 2, tbl_y).contains(u'?'));
        popDeviceAendern->setEnabled(g.Exists());
        popDeviceLoeschen->setEnabled(g.Exists());
        // popup() does not wait for a choice, so the grid is repainted while the menu is open.
        pop_devices->popup(grid_devices->viewport()->mapToGlobal(punkt) + QPoint(5, -10));
    }
    gitterNeuZeichnen();
}

// --- the poll interval ----------------------------------------------------------------------

bool Tfrm_empfang::cbAktualisierungsDauerDropDown() {
    // True allows the change. Without a main window there is no child lock to ask.
    if (!frm_main || !frm_main->kindersicherung)
        return true;
    Dialogs::information(SprachtextHolen(QStringLiteral("kindersicherung_ein")));
    panel_ueberblick->setFocus();
    return false;
}

void Tfrm_empfang::cbAktualisierungsDauerSelect() {
    cbAktualisierungsDauer->clearFocus();
    // The unit words come from the language table because the chosen text is in the same language.
    // A text that is no interval gives no value and switches the poll off.
    const std::optional<int> ms = Geraeteabfrage::IntervallAusText(
        cbAktualisierungsDauer->currentText(), SprachtextHolen(QStringLiteral("aktualisierungSekunde")),
        SprachtextHolen(QStringLiteral("aktualisierungMinute")));
    if (!ms) {
        aktualisierungsTimer->stop();
        lTimerZustand->setText(QStringLiteral("Aus"));
        return;
    }
    // Kept beside the timer; switching the poll off leaves the last value here.
    aktualisierungsInterval = *ms;
    aktualisierungsTimer->setInterval(*ms);
    aktualisierungsTimer->start();
    lTimerZustand->setText(QStringLiteral("Ein"));
}
