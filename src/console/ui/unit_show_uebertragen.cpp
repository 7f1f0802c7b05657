/*
 * Lets the operator choose boxes of the show and follows their radio programming, while the run
 * itself is done by the member programmierung. The constructor hands that member callbacks for
 * sending, log text, progress and the end of a run. Starting a run locks the windows, sets the
 * wait cursor, shows the bar and starts the title's dots; laufBeendet undoes all four, so the two
 * must stay matched. While a run lasts, closing only offers to abort it.
 */
#include "console/ui/unit_show_uebertragen.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/servicewidgets.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/boxlisten.h"
#include "platform/dialogs.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_show_uebertragen* frm_show_uebertragen = nullptr;

namespace {
// The title goes through 0 to 10 dots, eleven steps of 200 ms, so it repeats every 2.2 seconds.
constexpr int kMaxPunkte = 10;
constexpr int kPunktMs = 200;
} // namespace

Tfrm_show_uebertragen::Tfrm_show_uebertragen(QWidget* parent) : QDialog(parent), programmierung(this) {
    setObjectName("frm_show_uebertragen");
    setWindowFlag(Qt::WindowStaysOnTopHint);

    rbAlleBoxen = new QRadioButton(this);
    rbAlleBoxen->setObjectName("rbAlleBoxen");
    rbAusgewaehlteBoxen = new QRadioButton(this);
    rbAusgewaehlteBoxen->setObjectName("rbAusgewaehlteBoxen");
    lbAlle = new QListWidget(this);
    lbAlle->setObjectName("lbAlle");
    lbAlle->setSortingEnabled(true);
    lbAlle->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bUebertragen = makeBitBtn("bUebertragen", "Transmit", this);
    bAbbrechen = makeBitBtn("bAbbrechen", "Close", this);
    for (BitBtn* b : {bUebertragen, bAbbrechen})
        b->setAutoDefault(false);
    cbPause = new QCheckBox(this);
    cbPause->setObjectName("cbPause");
    // Set before the signal is connected, so building the window writes no setting. The box starts
    // hidden, but its state still goes into einstellungen.
    cbPause->setChecked(true);
    cbPause->hide();
    pbSendenFortschritt = new QProgressBar(this);
    pbSendenFortschritt->setObjectName("pbSendenFortschritt");
    pbSendenFortschritt->hide();
    mText = new QPlainTextEdit(this);
    mText->setObjectName("mText");
    mText->setReadOnly(true);
    lbl_Info = new QLabel(this);
    lbl_Info->setObjectName("lbl_Info");
    lbl_Info->setWordWrap(true);
    aLogFile = new QAction(this);
    aLogFile->setObjectName("aLogFile");
    aLogFile->setShortcut(QKeySequence("Ctrl+Alt+2"));
    aLogFile->setShortcutContext(Qt::WindowShortcut);
    // The action sits in no menu; adding it to the window is what makes its shortcut work.
    addAction(aLogFile);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbAlleBoxen);
    layout->addWidget(rbAusgewaehlteBoxen);
    layout->addWidget(lbAlle, 1);
    layout->addWidget(lbl_Info);
    layout->addWidget(cbPause);
    layout->addWidget(mText, 1);
    layout->addWidget(pbSendenFortschritt);
    layout->addLayout(buttonRow({bUebertragen, bAbbrechen}));
    resize(420, 560);

    connect(bUebertragen, &QPushButton::clicked, this, &Tfrm_show_uebertragen::bUebertragenClick);
    connect(bAbbrechen, &QPushButton::clicked, this, &Tfrm_show_uebertragen::close);
    connect(rbAlleBoxen, &QRadioButton::clicked, this, &Tfrm_show_uebertragen::rbAlleBoxenClick);
    connect(rbAusgewaehlteBoxen, &QRadioButton::clicked, this,
            &Tfrm_show_uebertragen::rbAusgewaehlteBoxenClick);
    connect(cbPause, &QCheckBox::toggled, this, &Tfrm_show_uebertragen::cbPauseClick);
    connect(aLogFile, &QAction::triggered, this, &Tfrm_show_uebertragen::aLogFileExecute);
    m_punktTimer.setInterval(kPunktMs);
    connect(&m_punktTimer, &QTimer::timeout, this, &Tfrm_show_uebertragen::punktSchritt);

    Funkprogrammierung::Anschluss a;
    a.senden = [](const TBefehl& b, int warten) {
        return frm_empfang && frm_empfang->Befehl_senden(TBefehl(b), warten);
    };
    a.text = [this](const QString& t) { mText->appendPlainText(t); };
    // The maximum goes first and the position is capped to it, because a progress bar ignores a
    // value outside its range and would stay at the old one.
    a.fortschritt = [this](int position, int maximum) {
        pbSendenFortschritt->setMaximum(maximum);
        pbSendenFortschritt->setValue(qMin(position, maximum));
    };
    a.fertig = [this] { laufBeendet(); };
    // Handed over only when all callbacks are filled in and the widgets they write to exist.
    programmierung.setAnschluss(a);
    FormCreate();
}

// Runs at construction and again on each show. The plain title is kept in m_titel because
// punktSchritt adds dots to it and laufBeendet puts it back.
void Tfrm_show_uebertragen::FormCreate() {
    m_titel = SprachtextHolen(QStringLiteral("frm_show_uebertragen")) +
              QStringLiteral(" (RX send show) Alpha Testversion");
    setWindowTitle(m_titel);
    // The list type is spelled out because the buttons are of different classes and share only
    // this base.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbAlleBoxen, rbAusgewaehlteBoxen,
                                                                      bAbbrechen, bUebertragen, cbPause})
        b->setText(SprachtextHolen(b->objectName()));
    lbl_Info->setText(SprachtextHolen(QStringLiteral("cbPauseInfo")));
    // Each show starts with all boxes chosen. setChecked does not emit clicked, so
    // rbAlleBoxenClick and its closing of a pending programming do not run here.
    rbAlleBoxen->setChecked(true);
}

void Tfrm_show_uebertragen::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Numbers are kept as plain decimal text to match the show's entries once their blanks are
// removed. Several devices with the same box number count once, and without a receiver window the
// set is empty.
QSet<QString> Tfrm_show_uebertragen::BoxenMitGeraet() const {
    QSet<QString> boxen;
    if (!frm_empfang)
        return boxen;
    for (const auto& spalte : frm_empfang->geraeteliste.devices)
        for (const auto& geraet : spalte)
            if (geraet && geraet->Exists())
                boxen.insert(QString::number(geraet->getBoxReal()));
    return boxen;
}

void Tfrm_show_uebertragen::FormShow() {
    FormCreate(); // the language may have changed since the start
    lbAlle->clear();
    // A programming left pending before this show is forgotten, so senden_schliessen will not act
    // on it.
    programmierung.programmierungOffen = false;
    // If the box was unchecked, this emits toggled and so runs cbPauseClick, which writes the
    // setting and updates the main window.
    cbPause->setChecked(true);
    lbAlle->setEnabled(rbAusgewaehlteBoxen->isChecked());
    if (!frm_main)
        return;
    const QStringList boxen = BoxListen::boxenDerShow(frm_main->showTable);
    lbAlle->addItems(boxen);
    QStringList ohneGeraet;
    const QSet<QString> mitGeraet = BoxenMitGeraet();
    // Works on a copy, as remove changes the string; the entries already in lbAlle keep their
    // blanks.
    for (QString b : boxen)
        if (!mitGeraet.contains(b.remove(' ')))
            ohneGeraet.append(b);
    // Sorted as text, so 10 stands before 2 in the warning.
    ohneGeraet.sort();
    if (!ohneGeraet.isEmpty())
        Dialogs::warning(SprachtextHolen(QStringLiteral("geraete_nicht_in_liste_aber_in_show")) + ":\n\r" +
                         ohneGeraet.join(", "));
}

// Without a main window the lead is 0 and the show name empty.
ProgrammierEinstellungen Tfrm_show_uebertragen::einstellungen() const {
    ProgrammierEinstellungen e;
    e.stundenform = !MinutenformAktiv();
    e.time_transmit = frm_main ? frm_main->time_transmit : 0;
    e.showname = frm_main && frm_main->edit_showname ? frm_main->edit_showname->text() : QString();
    e.pause = cbPause->isChecked();
    return e;
}

// bAbbrechen is left out on purpose of the lock, as it is the way to ask for an abort during a
// run. On unlocking, the list comes back only if selected boxes are the current choice.
void Tfrm_show_uebertragen::fensterSperren(bool gesperrt) {
    if (frm_main)
        frm_main->setEnabled(!gesperrt);
    if (frm_empfang)
        frm_empfang->setEnabled(!gesperrt);
    rbAlleBoxen->setEnabled(!gesperrt);
    rbAusgewaehlteBoxen->setEnabled(!gesperrt);
    lbAlle->setEnabled(!gesperrt && rbAusgewaehlteBoxen->isChecked());
    cbPause->setEnabled(!gesperrt);
    bUebertragen->setEnabled(!gesperrt);
}

void Tfrm_show_uebertragen::bUebertragenClick() {
    if (!frm_main || programmierung.laeuft())
        return;
    const bool alle = rbAlleBoxen->isChecked();
    QStringList boxen;
    ListeneintraegeKopieren(lbAlle, boxen, !alle, false);
    // Leaves before anything is locked, so there is nothing to undo.
    if (boxen.isEmpty()) {
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_keine_boxen_gewaehlt")));
        return;
    }
    // Override cursors stack, so this one needs exactly one restore, which laufBeendet does.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fensterSperren(true);
    mText->appendPlainText(QStringLiteral("-### INFO ###-"));
    mText->appendPlainText(Funkprogrammierung::Schaetzung(frm_main->showTable.rowCount()));
    mText->appendPlainText(QString());
    // The question comes up only when all boxes are programmed, and any answer but Yes means no
    // deletion. The windows are already locked, so the show cannot be edited through them
    // meanwhile.
    const bool loeschen =
        alle && Dialogs::question(SprachtextHolen(QStringLiteral("mdShowVonSendernLoeschen"))) ==
                    Dialogs::Answer::Yes;
    pbSendenFortschritt->show();
    m_punkte = 0;
    m_punktTimer.start();
    // Started last, so that laufBeendet finds everything set up even if the run ends at once.
    programmierung.starten(frm_main->showTable, boxen, loeschen, alle, einstellungen());
}

void Tfrm_show_uebertragen::punktSchritt() {
    m_punkte = m_punkte >= kMaxPunkte ? 0 : m_punkte + 1;
    setWindowTitle(m_titel + QString(m_punkte, '.'));
}

// Reached through the fertig callback. The timer stops before the title is restored, so no further
// step puts dots back.
void Tfrm_show_uebertragen::laufBeendet() {
    m_punktTimer.stop();
    m_punkte = 0;
    setWindowTitle(m_titel);
    fensterSperren(false);
    pbSendenFortschritt->hide();
    QApplication::restoreOverrideCursor();
}

// Going back to all boxes also ends a programming still pending from selected ones.
void Tfrm_show_uebertragen::rbAlleBoxenClick() {
    lbAlle->setEnabled(false);
    senden_schliessen();
}

void Tfrm_show_uebertragen::rbAusgewaehlteBoxenClick() {
    lbAlle->setEnabled(true);
}

// Does nothing unless a programming is pending. It passes the whole list rather than the
// selection, and the bar is visible only during the call.
void Tfrm_show_uebertragen::senden_schliessen() {
    if (!frm_main || !programmierung.programmierungOffen)
        return;
    QStringList boxen;
    ListeneintraegeKopieren(lbAlle, boxen, false, false);
    pbSendenFortschritt->show();
    programmierung.senden_schliessen(frm_main->showTable, boxen, einstellungen());
    pbSendenFortschritt->hide();
}

// The caller supplies the boxes, so the choice in this window does not matter. Unlike
// bUebertragenClick, it neither locks the windows nor starts the dots, and it is refused while a
// run is active.
void Tfrm_show_uebertragen::ShowUebertragen(const QStringList& boxen) {
    if (!frm_main || programmierung.laeuft())
        return;
    if (frm_main->tbl_main)
        frm_main->tbl_main->clearSelection();
    programmierung.ShowUebertragen(frm_main->showTable, boxen, einstellungen());
}

// Connected to toggled, so it also follows changes made by code, and keeps the stored setting and
// the main window's flag in step.
void Tfrm_show_uebertragen::cbPauseClick() {
    IniWertSchreiben(QStringLiteral("export"), QStringLiteral("pause"), cbPause->isChecked());
    if (frm_main)
        frm_main->timecodeVerwendet = cbPause->isChecked();
}

void Tfrm_show_uebertragen::aLogFileExecute() {
    if (frm_empfang)
        frm_empfang->ShortcutLogseite();
}

// Returns true during a run even if the operator agrees to abort: that only requests the end, and
// the window has to be closed again afterwards.
bool Tfrm_show_uebertragen::schliessenVerweigert() {
    if (!programmierung.laeuft())
        return false;
    if (Dialogs::question(QStringLiteral("Abort Transmission?"), Dialogs::Buttons::YesCancel) ==
        Dialogs::Answer::Yes)
        programmierung.abbrechen();
    return true;
}

// Escape arrives here directly, and the close button by way of closeEvent.
void Tfrm_show_uebertragen::reject() {
    if (schliessenVerweigert())
        return;
    programmierung.schliessen();
    QDialog::reject();
}

// The run is checked here first so that the question appears once and the event is refused.
// Otherwise QDialog::closeEvent calls reject on a visible dialog, which also reaches
// programmierung.schliessen.
void Tfrm_show_uebertragen::closeEvent(QCloseEvent* event) {
    if (programmierung.laeuft()) {
        schliessenVerweigert();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
