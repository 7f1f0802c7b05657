/*
 * Builds and drives the full-screen console for a running show. The constructor creates the
 * widgets, connects the main window's settings and show table and the receiver's radio link, and
 * finally scales everything to the screen. While a show runs, the timer methods work out times,
 * scrolling and timeout warnings and put most results into `anzeige`, which AnzeigeAktualisieren
 * copies into the widgets. The grid reads grid_Show through a small model that has to be told to
 * reload. Closing goes through closeEvent, which asks the operator if needed and then calls
 * Schliessen.
 */
#include "console/ui/unit_watcher.h"

#include "app/language.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/konsolenregeln.h"
#include "editing/reservekanal.h"
#include "platform/comport.h"
#include "platform/dialogs.h"
#include "platform/exceptionhandler.h"
#include "platform/screen.h"
#include "radio/gruppenmodi.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_watcher* frm_watcher = nullptr;

namespace {

// Row height before scaling; MaximizeAndScale multiplies it by the screen factor.
constexpr int kZeilenhoehe = 30;
// Column shares of the console table's width.
constexpr double kSpaltenanteile[ConsoleTable::kColumns] = {0.10, 0.12, 0.18, 0.10, 0.38, 0.05};

// The console table as the grid shows it: row 0 of the table is the header.
class KonsolenTabellenModell : public QAbstractTableModel {
public:
    KonsolenTabellenModell(const ConsoleTable& tabelle, QObject* parent) : QAbstractTableModel(parent), m_t(tabelle) {}
    // The header row is not counted, so 6 table rows give 5 grid rows, and an empty table gives 0
    // instead of -1. A valid parent has no children, as the table is flat.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : qMax(m_t.rowCount() - 1, 0); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : ConsoleTable::kColumns; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole || !i.isValid())
            return {};
        // Grid row 0 is table row 1, because the header occupies table row 0.
        return m_t.cell(i.column(), i.row() + 1);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole || o != Qt::Horizontal)
            return {};
        return m_t.cell(s, 0);
    }
    // The table changes without the model noticing, so a full reset makes the view read it again.
    void neu() {
        beginResetModel();
        endResetModel();
    }

private:
    // A reference and not a copy: the view shows the live table, which must outlive this model.
    const ConsoleTable& m_t;
};

QLabel* label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

} // namespace

Tfrm_watcher::Tfrm_watcher(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_watcher");
    setWindowTitle("frm_watcher");
    // No minimise, maximise or close button: the console closes through bSchließen only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* spalte = new QVBoxLayout;
    lbl_time_selbst = label(this, "lbl_time_selbst");
    // Gives the label a font of its own, so MaximizeAndScale scales it separately: 9 points become
    // 18 here and 27 at a factor of 150 percent.
    QFont gross = lbl_time_selbst->font();
    gross.setBold(true);
    gross.setPointSize(gross.pointSize() * 2);
    lbl_time_selbst->setFont(gross);
    lbl_letztes_signal = label(this, "lbl_letztes_signal");
    lbl_letztesSignalAnzeige = label(this, "lbl_letztesSignalAnzeige");
    lbl_naechste_Zuendung = label(this, "lbl_naechste_Zuendung");
    lbl_next_ignition = label(this, "lbl_next_ignition");
    iStatus = label(this, "iStatus");
    grid_ShowAnsicht = new QTableView(this);
    grid_ShowAnsicht->setObjectName("grid_Show");
    // The view is the model's parent, so deleting the view deletes the model too.
    grid_ShowAnsicht->setModel(new KonsolenTabellenModell(grid_Show, grid_ShowAnsicht));
    grid_ShowAnsicht->verticalHeader()->hide();
    grid_ShowAnsicht->verticalHeader()->setDefaultSectionSize(kZeilenhoehe);
    grid_ShowAnsicht->setSelectionMode(QAbstractItemView::NoSelection);
    grid_ShowAnsicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zellenZeichnerSetzen();
    cbScrollen = new QCheckBox(this);
    cbScrollen->setObjectName("cbScrollen");
    cbScrollen->setChecked(true);
    pWarnung = new QFrame(this);
    pWarnung->setObjectName("pWarnung");
    warnung_text = new QPlainTextEdit(pWarnung);
    warnung_text->setObjectName("warnung_text");
    warnung_text->setReadOnly(true);
    (new QVBoxLayout(pWarnung))->addWidget(warnung_text);
    pWarnung->hide();
    iSendeartWechseln1 = label(this, "iSendeartWechseln1");
    iSendeartWechseln2 = label(this, "iSendeartWechseln2");
    iSendeartWechseln1->hide();
    iSendeartWechseln2->hide();
    bilderAnlegen();
    for (QWidget* w : std::initializer_list<QWidget*>{
             lbl_time_selbst, lbl_sendeart, lbl_time, lTCM, lTCM_Zeit, lbl_letztes_signal, lbl_letztesSignalAnzeige,
             lbl_naechste_Zuendung, lbl_next_ignition, iStatus, grid_ShowAnsicht, bShowAktualisieren, cbScrollen,
             pWarnung, iSendeartWechseln1, iSendeartWechseln2, iSendeArtWechselnAnz})
        spalte->addWidget(w);
    steuerungAnlegen();
    spalte->addWidget(pShowSteuerung);

    auto* mitte = new QVBoxLayout;
    seitenAnlegen();
    lInfoName = label(this, "lInfoName");
    lInfoFunktion = label(this, "lInfoFunktion");
    lTrackname = label(this, "lTrackname");
    bSchliessen = new QPushButton(this);
    // The object name is written with ß, unlike the member, because it is also the key for the
    // button's language text further down.
    bSchliessen->setObjectName(QStringLiteral("bSchließen"));
    connect(bSchliessen, &QPushButton::clicked, this, &Tfrm_watcher::bSchliessenClick);
    mitte->addWidget(pcManuelerAbschuss, 1);
    mitte->addWidget(lInfoName);
    mitte->addWidget(lInfoFunktion);
    mitte->addWidget(lTrackname);
    musikAnzeigeAnlegen(mitte);
    reserveSeitenAnlegen(mitte);
    mitte->addWidget(bSchliessen);

    QVBoxLayout* navigation = navigationAnlegen();
    lUhr = label(this, "lUhr");
    navigation->addWidget(lUhr);
    // The order matters: timerBatterieTimer shows entry value - 1, so 1 is the picture for 81 to
    // 100 and 6 the one for charging.
    for (const char* name : {"iBatterie_81_100", "iBatterie_61_80", "iBatterie_41_60", "iBatterie_21_40",
                             "iBatterie_01_20", "iBatterie_laden", "iBatterie_kritisch"}) {
        QLabel* b = label(this, name);
        b->hide();
        navigation->addWidget(b);
        iBatterie.append(b);
    }
    navigation->addStretch();

    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(spalte, 3);
    haupt->addLayout(mitte, 2);
    haupt->addWidget(pNavigation, 1);

    // Without a main window the console is still built, but gets neither settings nor a show table
    // from here.
    if (frm_main) {
        setEinstellungen(frm_main);
        setShowTabelle(&frm_main->showTable);
    }
    if (frm_empfang) {
        setFunkverbindung(frm_empfang);
        if (frm_empfang->ApdComPort && frm_empfang->ApdComPort->isOpen())
            frm_empfang->ApdComPort->setRts(false);
    }
    UnhandledException::install(&Tfrm_watcher::AllgemeinerExceptionHandler);

    lbl_letztesSignalAnzeige->clear();
    aktionenAnlegen();
    FormularUebersetzen(this);
    // The list holds plain widgets, which have no setText(). Buttons and check boxes both offer a
    // "text" property, so one loop serves both.
    for (QWidget* w : std::initializer_list<QWidget*>{bSchliessen, bShowAktualisieren, cbScrollen})
        w->setProperty("text", SprachtextHolen(w->objectName()));
    for (QPushButton* b : m_seitenKnoepfe)
        b->setText(SprachtextHolen(b->objectName()));
    for (int i = 0; i < seiten.size(); ++i)
        pcManuelerAbschuss->setTabText(i, SprachtextHolen(seiten.at(i)->objectName()));
    // Has to follow the loop, which would otherwise replace this text by the one for the page's
    // own object name.
    pcManuelerAbschuss->setTabText(seiten.indexOf(tsModusBoxId), SprachtextHolen(QStringLiteral("tsDeaktivieren")));
    lbl_naechste_Zuendung->setText(SprachtextHolen(QStringLiteral("lbl_next_ignition")));
    warnung_text->setPlainText(SprachtextHolen(QStringLiteral("timeout_warnung")));

    // Comes after the widgets are built, because it looks for existing children; one created later
    // would miss the scaling of its own font.
    MaximizeAndScale();

    // Timers and a menu that are part of the console by name only: they stay off, the menu is
    // attached to nothing, and none of them does anything.
    for (const char* name : {"seq_timer", "box_kanal_senden", "show_timer_pause_merken", "timer_stoppen",
                             "showzeit_senden", "armed_wechsel_timer"})
        (new QTimer(this))->setObjectName(QString::fromLatin1(name));
    auto* watcherMenu = new QMenu(this);
    watcherMenu->setObjectName(QStringLiteral("WatcherMenu"));
    watcherMenu->addAction(QString());
    watcherMenu->addAction(QString());

    // The first battery reading comes after one second; the handler then stretches the interval.
    timerBatterie.setInterval(1000);
    QObject::connect(&timerBatterie, &QTimer::timeout, this, [this] { timerBatterieTimer(); });
    timerBatterie.start();
}

// The grid reads the engine's table, which goes before the window's widgets do.
Tfrm_watcher::~Tfrm_watcher() {
    // The console previews every key of the program's event loop: no longer while it goes.
    qApp->removeEventFilter(this);
    delete grid_ShowAnsicht;
}

void Tfrm_watcher::AllgemeinerExceptionHandler(const QString& message) { logUnhandledException(message); }

// Gruppenmodi switches the devices of the group in the receiver's list, and the receiver window
// redraws from what it returns. Without a receiver window there is no list and nothing happens.
void Tfrm_watcher::GeraeteAktivieren(const QString& gruppe, bool aktivieren) {
    if (!frm_empfang)
        return;
    frm_empfang->GeraeteNeuZeichnen(Gruppenmodi::GeraeteAktivieren(frm_empfang->geraeteliste, gruppe, aktivieren));
}


// Null without a log window, so callers have to test the result.
DiagnosticLog* Tfrm_watcher::diagnoseLog() const { return frm_log ? &frm_log->protokoll() : nullptr; }

// The receiver window opens the show's track when it shows and drops it when it closes.
AudioPlayer* Tfrm_watcher::musik() const { return frm_empfang ? frm_empfang->fMainStream : nullptr; }

void Tfrm_watcher::FremdeShowSchuetzen() {
    if (!frm_empfang)
        return;
    frm_empfang->sbGeraetAktualisieren->setEnabled(false);
    frm_empfang->cbMitMessen->hide();
    frm_empfang->cbMitOhm->setEnabled(false);
    // Locking the box would leave a set tick in force, so the tick is removed as well.
    frm_empfang->cbMitOhm->setChecked(false);
}

// The one-way step from `anzeige` to the widgets. Timer methods change the state first and call
// this afterwards; a value set directly on one of these widgets is overwritten at the next call.
void Tfrm_watcher::AnzeigeAktualisieren() {
    lbl_time_selbst->setText(anzeige.lbl_time_selbst);
    lbl_next_ignition->setText(anzeige.lbl_next_ignition);
    lbl_letztesSignalAnzeige->setVisible(anzeige.letztesSignalVisible);
    // A frame the run could not send outweighs every other warning until one leaves again.
    const bool sendefehler = !anzeige.sendefehler.isEmpty();
    const QString warnung = sendefehler ? anzeige.sendefehler : anzeige.warnung_text;
    // The text is replaced only when it differs, because setPlainText() would reset cursor and
    // scroll position at each tick. An empty warning leaves the old text in place, and visibility
    // is decided below.
    if (!warnung.isEmpty() && warnung_text->toPlainText() != warnung)
        warnung_text->setPlainText(warnung);
    pWarnung->setVisible(anzeige.pWarnung || sendefehler);
    iSendeartWechseln1->setVisible(anzeige.iSendeartWechseln1);
    iSendeartWechseln2->setVisible(anzeige.iSendeartWechseln2);
    iSendeArtWechselnAnz->setVisible(anzeige.iSendeArtWechselnAnz);
    lbl_time->setText(anzeige.lbl_time);
    bShowAktualisieren->setEnabled(anzeige.bShowAktualisieren);
    TimecodeAnzeigen();
    MusikAnzeigen();
    steuerungZeigen();
    bSeqAbbruch->setVisible(anzeige.bSeqAbbruch);
}

// Reloads the grid and then puts the remembered top row back in place.
void Tfrm_watcher::grid_ShowNeuZeichnen() {
    static_cast<KonsolenTabellenModell*>(grid_ShowAnsicht->model())->neu();
    obersteZeileSetzen(grid_Show.topRow);
}

// Counts whole rows: a viewport of 460 pixels with rows of 30 gives 15. At least 1 is returned,
// even while the grid has no height yet.
int Tfrm_watcher::sichtbareZeilen() const { return qMax(grid_ShowAnsicht->viewport()->height() / m_zeilenhoehe, 1); }

void Tfrm_watcher::MaximizeAndScale() {
    const QSize s = Screen::primarySize();
    const bool nachHoehe = frm_main && frm_main->bildschirmSeitenverhaeltnis == QStringLiteral("Höhe");
    skalierung = KonsolenSkalierung(s.width(), s.height(), Screen::logicalDpi(), nachHoehe);
    // Qt scales nothing by itself: every font and fixed size of the window goes by the factor.
    const double f = skalierung / 100.0;
    // The window's font once, and each control with a font of its own once: a control that
    // inherits its font gets the scaled one from its parent, never the factor twice.
    QList<QWidget*> eigene{this};
    for (QWidget* w : findChildren<QWidget*>())
        if (w->testAttribute(Qt::WA_SetFont))
            eigene.append(w);
    for (QWidget* w : eigene) {
        QFont font = w->font();
        // A font sized in pixels reports -1 points and is left as it is; a scaled font does not
        // drop below 1 point.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(qMax(font.pointSizeF() * f, 1.0));
        w->setFont(font);
    }
    m_zeilenhoehe = qMax(qRound(kZeilenhoehe * f), 1);
    grid_ShowAnsicht->verticalHeader()->setDefaultSectionSize(m_zeilenhoehe);
    // The window gets its size first, because the column widths are derived from the grid's width.
    arbeitsflaecheFuellen();
    spaltenbreitenSetzen();
}

// Spreads the columns over the visible width. At 1000 pixels they get 100, 120, 180, 100, 380 and
// 50, together 930, which leaves 70 pixels free.
void Tfrm_watcher::spaltenbreitenSetzen() {
    const int breite = grid_ShowAnsicht->viewport()->width();
    for (int c = 0; c < ConsoleTable::kColumns; ++c)
        grid_ShowAnsicht->setColumnWidth(c, qRound(breite * kSpaltenanteile[c]));
    seitenSpaltenSetzen();
}

// Maximised, the console becomes a normal window over the work area.
void Tfrm_watcher::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        // Clearing the flag raises a further state change, but the flag is off by then, so the
        // handler does not loop.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        arbeitsflaecheFuellen();
    }
}

// The window with its frame covers the work area.
void Tfrm_watcher::arbeitsflaecheFuellen() {
    // The frame is remembered before the geometry is set. moveEvent compares against it, so the
    // move caused here does not start another fit.
    m_rahmen = rahmen();
    // setGeometry() counts without the frame, hence the subtraction. A work area of 1920 x 1040
    // with margins of 8 at the sides and bottom and 30 on top leaves 1904 x 1002, starting at 8,
    // 30.
    setGeometry(Screen::workArea() - m_rahmen);
}

// Each margin is the distance from the outer to the inner edge; right and bottom are subtracted
// the other way round so that they come out positive too.
QMargins Tfrm_watcher::rahmen() const {
    const QRect innen = geometry();
    const QRect aussen = frameGeometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
            aussen.bottom() - innen.bottom()};
}

// The window manager tells the frame only after the window is shown: the console then fits
// itself to the work area once more.
void Tfrm_watcher::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Reacts to a changed frame and not to each move, otherwise the fit would trigger itself.
    if (isVisible() && rahmen() != m_rahmen)
        arbeitsflaecheFuellen();
}

void Tfrm_watcher::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    spaltenbreitenSetzen();
}

// topRow counts table rows and starts at 1 below the header, while the model starts at 0: top row
// 12 scrolls to model row 11. A row past the end is limited to the last one, and an empty grid
// just stores the value.
void Tfrm_watcher::obersteZeileSetzen(int zeile) {
    grid_Show.topRow = qMax(zeile, 1);
    if (auto* m = grid_ShowAnsicht->model(); m->rowCount() > 0)
        grid_ShowAnsicht->scrollTo(m->index(qMin(grid_Show.topRow - 1, m->rowCount() - 1), 0),
                                   QAbstractItemView::PositionAtTop);
}

void Tfrm_watcher::show_timer_zeit_zeigenTimer() {
    anzeige.lbl_time_selbst = ShowzeitText(zeit);
    // A countdown is shown while rows remain after the current one or an ignition time is still
    // set. With the next ignition at 65000 and the clock at 60000, 5000 ms are left. Otherwise the
    // field shows dashes and the old ignition time is cleared.
    if (grid_Show.rowCount() - 2 > akt_row || naechste_ignition > 0) {
        anzeige.lbl_next_ignition = NaechsteZuendungText(naechste_ignition - zeit);
    } else {
        anzeige.lbl_next_ignition = QStringLiteral("--:--.--");
        naechste_ignition = 0;
    }
    lbl_letztesSignalAnzeige->setText(NaechsteZuendungText(timeout));
    if (sequenz) {
        // The end row is the sequence's own field; the display text holds a language text.
        const int ende = zeitVon(seqEndzeile);
        // The sequence ends once its end time has passed, not when it is reached: with both at
        // 90000 the text still shows zero time left, and the mode changes at the first later tick.
        if (ende < zeit) {
            ModusAnpassen(8, -1);
            lInfoFunktion->setText(seqInfo + MsInZeit(0));
        } else {
            lInfoFunktion->setText(seqInfo + MsInZeit(ende - zeit));
        }
    }
    // Comes last, so that the times set above and the results of a mode change appear in the same
    // tick.
    AnzeigeAktualisieren();
}

// Scrolls the table along with the show if the operator wants it, redraws it and then checks how
// long the last signal has been missing.
void Tfrm_watcher::show_timer_tabelleTimer() {
    if (cbScrollen->isChecked()) {
        const int zeilen = grid_Show.rowCount();
        const int sichtbar = sichtbareZeilen();
        int oben = grid_Show.topRow;
        // Brings a current row outside the visible part to the top: with 15 rows visible from row
        // 1, row 20 lies beyond 16 and becomes the top row.
        if (akt_row < zeilen && (akt_row < oben || akt_row > oben + sichtbar))
            oben = akt_row;
        // An empty next row reads -1: the show time is then never within its window.
        const int naechste = frm_main ? ZeitInMs(frm_main->showTable.cell(2, akt_row + 1)) : -1;
        const int abstand = zeit - naechste;
        // Scrolls ahead from 2.2 seconds before the next cue until 1 second after it, once the
        // current row has reached the middle of the visible part.
        if (naechste >= 0 && abstand >= -2200 && abstand <= 1000 && oben + sichtbar / 2 <= akt_row) {
            // Moves on by a fifth while a full page remains. With 15 visible rows, top row 10 and
            // current row 18, a table of 40 rows goes to top row 13; one of 30 rows goes to 15,
            // its last full page.
            if (akt_row + sichtbar <= zeilen)
                oben += sichtbar / 5;
            else
                oben = zeilen - sichtbar;
        }
        // A table shorter than the visible part gives a negative top row above; row 1 is the
        // lowest one allowed.
        grid_Show.topRow = qMax(oben, 1);
    }
    grid_ShowNeuZeichnen();
    const bool extern_ = einstellungen().senden_extern;
    // The limit is set in seconds, while `timeout` counts milliseconds: 30 means 30000. With
    // external sending, the warning and the release of pause and stop are left out.
    if (timeout >= einstellungen().timeoutS * 1000 && !keinTimeout) {
        if (!extern_) {
            anzeige.iSendeartWechseln1 = true;
            anzeige.pWarnung = true;
            fnPauseEnabled(true);
            fnStopEnabled(true);
        }
        // Starting a running timer would begin its interval again, and repeated calls could then
        // keep it from ever firing.
        if (!show_timer_timeout.isActive())
            show_timer_timeout.start();
        AnzeigeAktualisieren();
    }
}

// Makes the second picture blink by toggling it at each tick, while the first one stays on
// steadily.
void Tfrm_watcher::show_timer_timeoutTimer() {
    if (einstellungen().senden_extern)
        return;
    anzeige.iSendeartWechseln2 = !anzeige.iSendeartWechseln2;
    AnzeigeAktualisieren();
}

void Tfrm_watcher::timerBatterieTimer() {
    // After the early first reading, the next ones follow every five minutes.
    timerBatterie.setInterval(300000);
    for (QLabel* b : iBatterie)
        b->hide();
    // 0 without a main window, which leaves the pictures hidden.
    const int wert = frm_main ? frm_main->BatterieAnzeige() : 0;
    // 1..6 name a picture; the critical picture (7) is never shown.
    if (wert >= 1 && wert <= 6)
        iBatterie[wert - 1]->show();
    FeuertasteReparieren();
}

// Both halves of the fire key showing "off", or both "on", is no state of the key: it goes
// back to the safe look.
void Tfrm_watcher::FeuertasteReparieren() {
    // The pictures are found by object name. If one of the four is missing, the key is left alone.
    const auto bild = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    QWidget* fireOff = bild("iFireOff");
    QWidget* fireOn = bild("iFireOn");
    QWidget* saveOff = bild("iSaveOff");
    QWidget* saveOn = bild("iSaveOn");
    if (!fireOff || !fireOn || !saveOff || !saveOn)
        return;
    // isVisible() would be false for each picture while the page around it is hidden. This test
    // looks at the picture's own state below its parent.
    const auto sichtbar = [](const QWidget* w) { return w->isVisibleTo(w->parentWidget()); };
    if ((sichtbar(fireOff) && sichtbar(saveOff)) || (sichtbar(fireOn) && sichtbar(saveOn))) {
        fireOff->show();
        saveOn->show();
        fireOn->hide();
        saveOff->hide();
    }
}

void Tfrm_watcher::bSchliessenClick() { close(); }

void Tfrm_watcher::closeEvent(QCloseEvent* event) {
    // The window manager's close (Alt+F4) is not the operator's way out of a running show.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    if (frm_main) {
        frm_main->windowX_watcher = y();
        frm_main->windowY_watcher = x();
    }
    // Refers to the receiver's error flag, or to the window's own flag when there is no receiver,
    // so that the reset below reaches the original.
    bool& fehler = frm_empfang ? frm_empfang->fehler_abbruch : schliessen_ohne_abfrage;
    if (fehler || schliessen_ohne_abfrage) {
        // Both flags count for one closing and are taken back, so the next close asks again.
        fehler = false;
        schliessen_ohne_abfrage = false;
        Schliessen();
        event->accept();
        return;
    }
    // A running show gets the sharper warning instead of the plain question. Everything but a Yes
    // keeps the console open.
    const auto antwort =
        show_laeuft ? Dialogs::message(Dialogs::Kind::Warning, SprachtextHolen(QStringLiteral("Watcher_beenden_während_Show")),
                                       Dialogs::Buttons::YesNo)
                    : Dialogs::question(SprachtextHolen(QStringLiteral("Watcher_beenden")));
    if (antwort != Dialogs::Answer::Yes) {
        event->ignore();
        return;
    }
    Schliessen();
    event->accept();
}

// Escape closes a dialog without a close event; the console closes only through bSchließen.
void Tfrm_watcher::reject() {}

// Gives the reserve channels back for the next show by clearing their fired mark; empty places in
// the list are skipped.
void Tfrm_watcher::Schliessen() {
    if (frm_main)
        for (auto& kanal : frm_main->reservekanaele)
            if (kanal)
                kanal->EAbgeschossen = false;
    // Set before the mode change, so that whatever runs during it already finds the window marked
    // as closing.
    formularSchliessen = true;
    ModusAnpassen(4, 0);
}
