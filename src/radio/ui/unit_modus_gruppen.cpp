/*
 * Lets the operator switch whole groups of devices: safety groups to armed, test, sleep or off,
 * and safety or ignition groups active or inactive. The two combo boxes choose a group and rebuild
 * the list below them. A button asks for confirmation where needed, builds the command and passes
 * it to senden, which transmits through the receiver window and shows errors there; depending on
 * the result, the device list, the console or a new test of all boxes follows. The wake-up runs on
 * a timer, one command per tick, with the progress bar as its step counter.
 */
#include "radio/ui/unit_modus_gruppen.h"

#include "app/language.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/dialogs.h"
#include "platform/ui/bitbtn.h"
#include "radio/befehlssatz.h"
#include "radio/geraeteuebersicht.h"
#include "radio/ui/geraetezellen.h"
#include "console/ui/unit_watcher.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_passworteingabe.h"
#include "radio/ui/unit_sicherheitsgruppe_off_abfrage.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

Tfrm_modus_gruppen* frm_modus_gruppen = nullptr;

namespace {

// The time between two wake-up steps; a run of kWakeupSchritte steps takes about half a second for
// each, or longer if sending holds it up.
constexpr int kWakeupTaktMs = 500;

// Paints a device's cells of the safety-group list in the colour of its state, read from
// the device list at every repaint.
class StatusFarbe : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The first column is left uncoloured. For the others the device is looked up by the id in
        // the same row, which can be read from the model although that column is hidden.
        const TGeraet* g = index.column() > 0 && frm_empfang
                               ? frm_empfang->geraeteliste.GeraetZuId(
                                     index.sibling(index.row(), Gruppenmodi::kIdSpalte).data().toString())
                               : nullptr;
        QColor fill;
        QColor text;
        // States outside 2 to 7 keep the normal look, as do rows whose device is no longer in the
        // list.
        if (g && g->FStatus >= 2 && g->FStatus <= 7) {
            // As the device grid colours the states; white follows the program's colour scheme.
            fill = g->FStatus == 3 ? (frm_main ? frm_main->farbeBestimmen(Qt::white, Qt::black) : QColor(Qt::white))
                                   : ZellfarbeRgb(StatusGitterfarbe(g->FStatus, true), option.palette);
            // States 4 and 6 get black text whatever the palette says; the rest use the palette's
            // text colour.
            if (g->FStatus == 4 || g->FStatus == 6)
                text = Qt::black;
        }
        // This also catches a state whose grid colour turned out invalid, not just a missing
        // device.
        if (!fill.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Coloured cells are painted entirely here, without the base class, so a selection
        // highlight does not cover the state colour. The painter is shared with the other cells
        // and its pen has to be restored.
        painter->save();
        painter->fillRect(option.rect, fill);
        painter->setPen(text.isValid() ? text : option.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        painter->restore();
    }
};

QTableWidget* gitter(QWidget* parent, const char* name, int spalten) {
    auto* g = new QTableWidget(0, spalten, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// Replaces the whole content; the table deletes the old items and owns the new ones. A row with
// fewer texts than columns leaves its last cells empty.
void zeilenSetzen(QTableWidget* g, const QList<QStringList>& zeilen) {
    g->clearContents();
    g->setRowCount(int(zeilen.size()));
    for (int r = 0; r < zeilen.size(); ++r)
        for (int c = 0; c < zeilen.at(r).size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(zeilen.at(r).at(c)));
}

// A null key gives an empty heading. Widths are fractions of the visible width: at 700 pixels,
// 0.25 gives 175. A fraction of exactly 0 hides the column, which keeps its data readable for the
// code.
void kopfSetzen(QTableWidget* g, const QList<const char*>& keys, const QList<double>& breiten) {
    QStringList koepfe;
    for (const char* k : keys)
        koepfe.append(k ? SprachtextHolen(QString::fromLatin1(k)) : QString());
    g->setHorizontalHeaderLabels(koepfe);
    // The viewport may have no width before it is laid out; the table's own width then serves as
    // the base.
    const int breite = g->viewport()->width() > 0 ? g->viewport()->width() : g->width();
    for (int c = 0; c < breiten.size(); ++c) {
        g->setColumnWidth(c, qRound(breite * breiten.at(c)));
        g->setColumnHidden(c, breiten.at(c) == 0);
    }
}

} // namespace

// Creates the widgets and connections but no content: groups, rows and translated texts are filled
// in at each showing, because devices, show and language can change in between.
Tfrm_modus_gruppen::Tfrm_modus_gruppen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_modus_gruppen");
    setWindowTitle("frm_modus_gruppen");
    move(0, 0);
    const auto knopf = [this](QWidget* parent, BitBtn*& feld, const char* name, void (Tfrm_modus_gruppen::*klick)()) {
        feld = new BitBtn(parent);
        feld->setObjectName(QString::fromLatin1(name));
        feld->setText(QString::fromLatin1(name));
        // Without this, Enter in the dialog could press one of the buttons and start a command.
        feld->setAutoDefault(false);
        connect(feld, &QPushButton::clicked, this, klick);
    };
    const auto label = [](QWidget* parent, QLabel*& feld, const char* name) {
        feld = new QLabel(parent);
        feld->setObjectName(QString::fromLatin1(name));
    };

    pSicherheitGroup = new QWidget(this);
    pSicherheitGroup->setObjectName("pSicherheitGroup");
    label(pSicherheitGroup, lSicherheitGroupTitel, "lSicherheitGroupTitel");
    cbSicherheitGroup = new QComboBox(pSicherheitGroup);
    cbSicherheitGroup->setObjectName("cbSicherheitGroup");
    label(pSicherheitGroup, lAnzahlSicherheitsgruppen, "lAnzahlSicherheitsgruppen");
    sgSicherheitGroup = gitter(pSicherheitGroup, "sgSicherheitGroup", kSicherheitSpalten);
    // Just the safety-group list is coloured by state; its rows stand for devices, those of the
    // other list for ignitions.
    sgSicherheitGroup->setItemDelegate(new StatusFarbe(sgSicherheitGroup));
    knopf(pSicherheitGroup, bSicherheitGroupArmed, "bSicherheitGroupArmed", &Tfrm_modus_gruppen::bSicherheitGroupArmedClick);
    knopf(pSicherheitGroup, bSicherheitGroupTest, "bSicherheitGroupTest", &Tfrm_modus_gruppen::bSicherheitGroupTestClick);
    knopf(pSicherheitGroup, bSicherheitGroupSleep, "bSicherheitGroupSleep", &Tfrm_modus_gruppen::bSicherheitGroupSleepClick);
    knopf(pSicherheitGroup, bSicherheitGroupAktivieren, "bSicherheitGroupAktivieren",
          &Tfrm_modus_gruppen::bSicherheitGroupAktivierenClick);
    knopf(pSicherheitGroup, bSicherheitGroupDeaktivieren, "bSicherheitGroupDeaktivieren",
          &Tfrm_modus_gruppen::bSicherheitGroupDeaktivierenClick);
    knopf(pSicherheitGroup, bSicherheitGroupOff, "bSicherheitGroupOff", &Tfrm_modus_gruppen::bSicherheitGroupOffClick);
    auto* oben = new QGridLayout(pSicherheitGroup);
    oben->addWidget(lSicherheitGroupTitel, 0, 0);
    oben->addWidget(cbSicherheitGroup, 0, 1);
    oben->addWidget(lAnzahlSicherheitsgruppen, 0, 2);
    oben->addWidget(sgSicherheitGroup, 1, 0, 1, 3);
    auto* obenKnoepfe = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{bSicherheitGroupArmed, bSicherheitGroupTest, bSicherheitGroupSleep,
                                                      bSicherheitGroupAktivieren, bSicherheitGroupDeaktivieren,
                                                      bSicherheitGroupOff})
        obenKnoepfe->addWidget(w);
    oben->addLayout(obenKnoepfe, 2, 0, 1, 3);

    pZuendGroup = new QWidget(this);
    pZuendGroup->setObjectName("pZuendGroup");
    label(pZuendGroup, lZuendGroupTitel, "lZuendGroupTitel");
    cbZuendGroup = new QComboBox(pZuendGroup);
    cbZuendGroup->setObjectName("cbZuendGroup");
    label(pZuendGroup, lAnzahlZuendungen, "lAnzahlZuendungen");
    sgZuendGroup = gitter(pZuendGroup, "sgZuendGroup", kZuendSpalten);
    knopf(pZuendGroup, bZuendGroupAktivieren, "bZuendGroupAktivieren", &Tfrm_modus_gruppen::bZuendGroupAktivierenClick);
    knopf(pZuendGroup, bZuendGroupDeaktivieren, "bZuendGroupDeaktivieren",
          &Tfrm_modus_gruppen::bZuendGroupDeaktivierenClick);
    auto* unten = new QGridLayout(pZuendGroup);
    unten->addWidget(lZuendGroupTitel, 0, 0);
    unten->addWidget(cbZuendGroup, 0, 1);
    unten->addWidget(lAnzahlZuendungen, 0, 2);
    unten->addWidget(sgZuendGroup, 1, 0, 1, 3);
    auto* untenKnoepfe = new QHBoxLayout;
    untenKnoepfe->addWidget(bZuendGroupAktivieren);
    untenKnoepfe->addWidget(bZuendGroupDeaktivieren);
    unten->addLayout(untenKnoepfe, 2, 0, 1, 3);

    sbWakeup = new QPushButton(this);
    sbWakeup->setObjectName("sbWakeup");
    sbWakeup->setAutoDefault(false);
    connect(sbWakeup, &QPushButton::clicked, this, &Tfrm_modus_gruppen::Wakeup);
    pbWakeup = new QProgressBar(this);
    pbWakeup->setObjectName("pbWakeup");
    // The bar's value is also the number of the next wake-up step, so its range must end at
    // kWakeupSchritte.
    pbWakeup->setRange(0, kWakeupSchritte);
    pbWakeup->setValue(0);
    tWakeup = new QTimer(this);
    tWakeup->setObjectName("tWakeup");
    tWakeup->setInterval(kWakeupTaktMs);
    connect(tWakeup, &QTimer::timeout, this, &Tfrm_modus_gruppen::tWakeupTimer);
    btn_StarReset = new QPushButton(QStringLiteral("**RESET"), this);
    btn_StarReset->setObjectName("btn_StarReset");
    btn_StarReset->setAutoDefault(false);
    connect(btn_StarReset, &QPushButton::clicked, this, &Tfrm_modus_gruppen::btn_StarResetClick);
    knopf(this, bClose, "bClose", &Tfrm_modus_gruppen::bCloseClick);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(sbWakeup);
    leiste->addWidget(pbWakeup, 1);
    leiste->addWidget(btn_StarReset);
    leiste->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pSicherheitGroup, 3);
    layout->addWidget(pZuendGroup, 2);
    layout->addLayout(leiste);
    resize(760, 640);

    // A change of selection by the user or by code rebuilds the list; the fill methods block these
    // signals while they replace the entries.
    connect(cbSicherheitGroup, &QComboBox::currentIndexChanged, this, [this] { SicherheitsListeAufbauen(); });
    connect(cbZuendGroup, &QComboBox::currentIndexChanged, this, [this] { ZuendListeAufbauen(); });
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not
    // on the table.
    sgSicherheitGroup->viewport()->installEventFilter(this);
    sgZuendGroup->viewport()->installEventFilter(this);

    // Assigns just the ShortcutAktionen base part of this dialog, which makes the created actions
    // available as its members.
    static_cast<ShortcutAktionen&>(*this) = ShortcutAktionenAnlegen(this);
}

// --- showing and the lists ------------------------------------------------------------------

void Tfrm_modus_gruppen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Translated first, so the texts set one by one below replace what the general translation
    // wrote.
    FormularUebersetzen(this);
    sgSicherheitGroup->setRowCount(0);
    sgZuendGroup->setRowCount(0);
    lAnzahlSicherheitsgruppen->clear();
    lAnzahlZuendungen->clear();
    setWindowTitle(SprachtextHolen(QStringLiteral("tsModusGruppen")));
    // The wake-up timer does not depend on the window being visible, so a run may still be active
    // when the dialog is shown again; the button must then offer to cancel.
    sbWakeup->setText(SprachtextHolen(tWakeup->isActive() ? QStringLiteral("btn_cancel") : QStringLiteral("wake")));
    lZuendGroupTitel->setText(SprachtextHolen(QStringLiteral("lZuendGroupTitel")));
    btn_StarReset->setText(QStringLiteral("**RESET"));
    // Done at the first showing, when the tables have a real width to divide. Later showings leave
    // the columns alone, so widths the user has dragged are kept.
    if (erstes_Oeffnen) {
        kopfSetzen(sgSicherheitGroup,
                   {nullptr, "modus_device_nr", "modus_device_box", "modus_device_typ", "modus_device_name", nullptr,
                    "modus_device_status"},
                   {0.08, 0.08, 0.08, 0.25, 0.3, 0, 0.16});
        kopfSetzen(sgZuendGroup,
                   {nullptr, "modus_zuendung_lfnr", "modus_zuendung_boxkanal", "modus_zuendung_zeit",
                    "modus_zuendung_kommentar"},
                   {0.1, 0.1, 0.15, 0.2, 0.4});
        erstes_Oeffnen = false;
    }
    // Both boxes come back without a selection. The safety box is then set to its first entry,
    // while the ignition box stays unselected, so its list remains empty until the operator picks
    // a group.
    ZuendgruppeFuellen();
    SicherheitsgruppeFuellen();
    sgSicherheitGroup->clearSelection();
    sgZuendGroup->clearSelection();
    cbSicherheitGroup->setCurrentIndex(0);
    // Called explicitly because an empty combo box stays at index -1 and sends no signal; the
    // count would then remain blank.
    SicherheitsListeAufbauen();
    btn_StarReset->setToolTip(SprachtextHolen(QStringLiteral("starReset_Hint")));
    const QString kurz = SprachtextHolen(QStringLiteral("mgroupShort")) + QStringLiteral(": ");
    for (auto [w, key] : {std::pair<QWidget*, const char*>{bSicherheitGroupArmed, "mgroupShortArmed"},
                          {bSicherheitGroupTest, "mgroupShortTest"},
                          {bSicherheitGroupSleep, "mgroupShortSleep"},
                          {sbWakeup, "mgroupShortWakeup"},
                          {bSicherheitGroupDeaktivieren, "mgroupShortDeakt"},
                          {bSicherheitGroupAktivieren, "mgroupShortAkt"}})
        w->setToolTip(kurz + SprachtextHolen(QString::fromLatin1(key)));
}

bool Tfrm_modus_gruppen::eventFilter(QObject* watched, QEvent* event) {
    // No cell stays highlighted once the mouse is released.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == sgSicherheitGroup->viewport())
            sgSicherheitGroup->clearSelection();
        else if (watched == sgZuendGroup->viewport())
            sgZuendGroup->clearSelection();
    }
    // The release is passed on, so the tables still handle it themselves.
    return QDialog::eventFilter(watched, event);
}

void Tfrm_modus_gruppen::SicherheitsgruppeFuellen() {
    // Clearing and adding entries would otherwise rebuild the list several times for groups that
    // are only passing through.
    const QSignalBlocker stumm(cbSicherheitGroup);
    cbSicherheitGroup->clear();
    if (frm_empfang)
        cbSicherheitGroup->addItems(Gruppenmodi::SicherheitsgruppeFuellen(frm_empfang->geraeteliste));
    else
        cbSicherheitGroup->addItem(QStringLiteral("ALL"));
    // Adding entries to an empty combo box selects the first by itself. Resetting to -1 makes a
    // later choice of index 0 a real change that sends the signal.
    cbSicherheitGroup->setCurrentIndex(-1);
}

void Tfrm_modus_gruppen::ZuendgruppeFuellen() {
    const QSignalBlocker stumm(cbZuendGroup);
    cbZuendGroup->clear();
    if (frm_main)
        cbZuendGroup->addItems(Gruppenmodi::ZuendgruppeFuellen(frm_main->showTable));
    // No ignition group is preselected, and the ignition buttons do nothing while the text is
    // empty.
    cbZuendGroup->setCurrentIndex(-1);
}

// Without a selected group or without the receiver window the list is emptied and the count reads
// 0, so no rows of an earlier group remain.
void Tfrm_modus_gruppen::SicherheitsListeAufbauen() {
    const QString gruppe = cbSicherheitGroup->currentText();
    const QList<QStringList> zeilen = frm_empfang && !gruppe.isEmpty()
                                          ? SicherheitsgruppenListe(frm_empfang->geraeteliste, gruppe)
                                          : QList<QStringList>();
    zeilenSetzen(sgSicherheitGroup, zeilen);
    lAnzahlSicherheitsgruppen->setText(QString::number(zeilen.size()) + QLatin1Char(' ') +
                                       SprachtextHolen(QStringLiteral("AnzahlGeraete")));
}

void Tfrm_modus_gruppen::ZuendListeAufbauen() {
    const QString gruppe = cbZuendGroup->currentText();
    // The rows come from the main window's show table, not from the device list as in the safety
    // list above.
    const QList<QStringList> zeilen =
        frm_main && !gruppe.isEmpty() ? ZuendgruppenListe(frm_main->showTable, gruppe) : QList<QStringList>();
    zeilenSetzen(sgZuendGroup, zeilen);
    lAnzahlZuendungen->setText(QString::number(zeilen.size()) + QLatin1Char(' ') +
                               SprachtextHolen(QStringLiteral("AnzahlZuendungen")));
}

// --- sending --------------------------------------------------------------------------------

bool Tfrm_modus_gruppen::fragen(const QString& key) const {
    // Any answer other than Yes counts as a refusal.
    return Dialogs::question(SprachtextHolen(key)) == Dialogs::Answer::Yes;
}

// The common way out for this dialog's commands. An empty command, as a builder may return for a
// group, and a missing receiver window both send nothing and return the result as constructed.
// Otherwise errors are displayed here, so callers just decide what follows from the result.
Sendeergebnis Tfrm_modus_gruppen::senden(const std::optional<TBefehl>& befehl, int wartezeit) {
    Sendeergebnis ergebnis;
    if (!befehl || !frm_empfang)
        return ergebnis;
    ergebnis = ModusSenden(*frm_empfang, *befehl, wartezeit);
    frm_empfang->ModusFehlerZeigen(ergebnis);
    return ergebnis;
}

bool Tfrm_modus_gruppen::alleGruppenSenden(bool aktivieren) {
    // Entry 0 is "ALL" and not a group of its own. With the entries ALL, A and B, the commands go
    // to A and then B.
    for (int i = 1; i < cbSicherheitGroup->count(); ++i) {
        const QString g = cbSicherheitGroup->itemText(i);
        if (!senden(aktivieren ? GruppeAktivieren(g) : GruppeDeaktivieren(g), kWarteGruppeMs).vollstaendig())
            return false;
    }
    return true;
}

// Arming takes two confirmations, the question and then the PIN; without the PIN window nothing is
// armed. The parameter testall decides whether a test of all boxes is offered afterwards.
void Tfrm_modus_gruppen::SicherheitGroupArmedAll(bool testall, const QString& fragetext) {
    if (Dialogs::question(fragetext) != Dialogs::Answer::Yes)
        return;
    if (!frm_passworteingabe || !frm_passworteingabe->PinAbfragen())
        return;
    const Sendeergebnis e = senden(Befehlssatz::GeraeteArmedSchalten(), kWarteBroadcastMs);
    // The test is offered even after a partly successful send, since some devices may then have
    // changed their mode.
    if (testall && !e.keiner())
        ModusGeaendert();
}

// Works like arming all devices, but without the PIN.
void Tfrm_modus_gruppen::SicherheitGroupTestAll(bool testall, const QString& fragetext) {
    if (Dialogs::question(fragetext) != Dialogs::Answer::Yes)
        return;
    const Sendeergebnis e = senden(Befehlssatz::GeraeteTestSchalten(), kWarteBroadcastMs);
    if (testall && !e.keiner())
        ModusGeaendert();
}

// The question is extended by a warning and shown as one. Unlike arming and test mode, sleep
// offers no test afterwards, so the testall argument has no effect.
void Tfrm_modus_gruppen::SicherheitGroupSleepAll(bool /*testall*/, const QString& fragetext) {
    const QString text = fragetext + QStringLiteral("\n\r") + SprachtextHolen(QStringLiteral("bSicherheitsGroupSleep_warnung"));
    if (Dialogs::message(Dialogs::Kind::Warning, text, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    // The sleep state is entered in the device list without waiting for a report from the devices,
    // so the command must have gone out completely first.
    if (!senden(Befehlssatz::GeraeteSleepSchalten(), kWarteBroadcastMs).vollstaendig() || !frm_empfang)
        return;
    // The bookkeeping changes the device list and returns what the receiver window has to redraw;
    // this dialog's list is rebuilt after that, from the changed data.
    frm_empfang->GeraeteNeuZeichnen(SleepBuchfuehrung(frm_empfang->geraeteliste, QStringLiteral("ALL")));
    SicherheitsListeAufbauen();
}

void Tfrm_modus_gruppen::SicherheitGroupAktivierenAll(bool testall) {
    // The order matters: the commands are sent first, and testall merely decides about the
    // question afterwards.
    if (alleGruppenSenden(true) && testall)
        ModusGeaendert();
}

void Tfrm_modus_gruppen::SicherheitGroupDeaktivierenAll(bool /*testall*/) {
    // The console marks the devices inactive only once all groups were sent their command; after a
    // failure its marks stay as they were.
    if (alleGruppenSenden(false) && frm_watcher)
        frm_watcher->GeraeteAktivieren(QStringLiteral("ALL"), false);
}

// --- the buttons ----------------------------------------------------------------------------

void Tfrm_modus_gruppen::bSicherheitGroupArmedClick() {
    const QString g = cbSicherheitGroup->currentText();
    if (g.isEmpty())
        return;
    // "ALL" is handled by a single broadcast instead of a group command and brings its own
    // question and PIN check, so this branch has to return before those below.
    if (g == QLatin1String("ALL")) {
        SicherheitGroupArmedAll(true, SprachtextHolen(QStringLiteral("bSicherheitGroupArmed_frage")));
        return;
    }
    // Evaluated from left to right: question, PIN window, PIN. A No ends it before the PIN is
    // asked for.
    if (!fragen(QStringLiteral("bSicherheitGroupArmed_frage")) || !frm_passworteingabe ||
        !frm_passworteingabe->PinAbfragen())
        return;
    // The second argument selects the mode; the buttons here pass 1 for test, 2 for armed, 3 for
    // sleep and 4 for off.
    if (!senden(ModeAendernMittelsGroup(g, 2), kWarteGruppeMs).keiner())
        ModusGeaendert();
}

void Tfrm_modus_gruppen::bSicherheitGroupTestClick() {
    const QString g = cbSicherheitGroup->currentText();
    if (g.isEmpty())
        return;
    if (g == QLatin1String("ALL")) {
        SicherheitGroupTestAll(true, SprachtextHolen(QStringLiteral("bSicherheitGroupTest_frage")));
        return;
    }
    // The command is sent only after a Yes, because && does not evaluate its right side otherwise.
    if (fragen(QStringLiteral("bSicherheitGroupTest_frage")) && !senden(ModeAendernMittelsGroup(g, 1), kWarteGruppeMs).keiner())
        ModusGeaendert();
}

void Tfrm_modus_gruppen::bSicherheitGroupSleepClick() {
    const QString g = cbSicherheitGroup->currentText();
    if (g.isEmpty())
        return;
    if (g == QLatin1String("ALL")) {
        SicherheitGroupSleepAll(true, SprachtextHolen(QStringLiteral("bSicherheitGroupSleep_frage")));
        return;
    }
    const QString text = SprachtextHolen(QStringLiteral("bSicherheitGroupSleep_frage")) + QStringLiteral("\n\r") +
                         SprachtextHolen(QStringLiteral("bSicherheitsGroupSleep_warnung"));
    if (Dialogs::message(Dialogs::Kind::Warning, text, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    // As with all devices, the device list is touched only after a complete send, here for the
    // chosen group alone.
    if (!senden(ModeAendernMittelsGroup(g, 3), kWarteGruppeMs).vollstaendig() || !frm_empfang)
        return;
    frm_empfang->GeraeteNeuZeichnen(SleepBuchfuehrung(frm_empfang->geraeteliste, g));
    SicherheitsListeAufbauen();
}

void Tfrm_modus_gruppen::bSicherheitGroupOffClick() {
    const QString g = cbSicherheitGroup->currentText();
    if (g.isEmpty() || !frmSicherheitsgruppeOffAbfrage)
        return;
    // The query runs modally and leaves its outcome in durchfuehren, which can be read only after
    // exec has returned.
    frmSicherheitsgruppeOffAbfrage->exec();
    if (frmSicherheitsgruppeOffAbfrage->durchfuehren)
        senden(g == QLatin1String("ALL") ? std::optional<TBefehl>(Befehlssatz::GeraeteAusschalten())
                                         : ModeAendernMittelsGroup(g, 4),
               g == QLatin1String("ALL") ? kWarteBroadcastMs : kWarteGruppeMs);
    ModusGeaendert();
}

void Tfrm_modus_gruppen::bSicherheitGroupAktivierenClick() {
    const QString g = cbSicherheitGroup->currentText();
    if (g.isEmpty() || !fragen(QStringLiteral("bSicherheitGroupAktivieren_frage")))
        return;
    // There is one question for all groups, but one command per group. If one of them fails,
    // neither the test nor the console's update follows.
    if (g == QLatin1String("ALL")) {
        if (!alleGruppenSenden(true))
            return;
        ModusGeaendert();
        if (frm_watcher)
            frm_watcher->GeraeteAktivieren(QStringLiteral("ALL"), true);
        return;
    }
    if (!senden(GruppeAktivieren(g), kWarteGruppeMs).vollstaendig())
        return;
    // The question about the test comes before the console is updated; the group's devices are
    // marked active there whatever the answer is.
    ModusGeaendert();
    if (frm_watcher)
        frm_watcher->GeraeteAktivieren(g, true);
}

void Tfrm_modus_gruppen::bSicherheitGroupDeaktivierenClick() {
    const QString g = cbSicherheitGroup->currentText();
    if (g.isEmpty() || !fragen(QStringLiteral("bSicherheitGroupDeaktivieren_frage")))
        return;
    if (g == QLatin1String("ALL")) {
        SicherheitGroupDeaktivierenAll(true);
        return;
    }
    // Deactivating offers no test; after a complete send just the console is told.
    if (senden(GruppeDeaktivieren(g), kWarteGruppeMs).vollstaendig() && frm_watcher)
        frm_watcher->GeraeteAktivieren(g, false);
}

// For ignition groups the result is not evaluated further; errors are already shown by senden, and
// neither the console nor the device list is changed here.
void Tfrm_modus_gruppen::bZuendGroupAktivierenClick() {
    const QString g = cbZuendGroup->currentText();
    if (!g.isEmpty() && fragen(QStringLiteral("bZuendGroupAktivieren_frage")))
        senden(GruppeAktivieren(g), kWarteGruppeMs);
}

void Tfrm_modus_gruppen::bZuendGroupDeaktivierenClick() {
    const QString g = cbZuendGroup->currentText();
    if (!g.isEmpty() && fragen(QStringLiteral("bZuendGroupDeaktivieren_frage")))
        senden(GruppeDeaktivieren(g), kWarteGruppeMs);
}

void Tfrm_modus_gruppen::bCloseClick() { close(); }

// Sent as a broadcast at once, without a question.
void Tfrm_modus_gruppen::btn_StarResetClick() { senden(Befehlssatz::StarReset(), kWarteBroadcastMs); }

// --- wake-up --------------------------------------------------------------------------------

void Tfrm_modus_gruppen::Wakeup() {
    // The same button starts and cancels; whether the timer is running decides which.
    if (tWakeup->isActive()) {
        WakeupBeenden();
        return;
    }
    pbWakeup->setValue(0);
    // Locks the other group controls so that no mode command is mixed into the wake-up sequence.
    buttonsEnable(false);
    sbWakeup->setText(SprachtextHolen(QStringLiteral("btn_cancel")));
    // The first step goes out after one interval, not immediately, which leaves a moment to
    // cancel.
    tWakeup->start();
}

// The common end for cancel, failure and completion. It sets the bar back to 0 and with it the
// step counter, so the value must be evaluated before this call.
void Tfrm_modus_gruppen::WakeupBeenden() {
    sbWakeup->setText(SprachtextHolen(QStringLiteral("wake")));
    tWakeup->stop();
    buttonsEnable(true);
    pbWakeup->setValue(0);
}

void Tfrm_modus_gruppen::tWakeupTimer() {
    // Without the receiver window nothing is sent and the bar stands still; the timer keeps
    // running until it is cancelled.
    if (!frm_empfang)
        return;
    // A step that did not leave ends the wake-up as a cancel would: the sleep flags stay.
    if (!senden(WakeupSchritt(pbWakeup->value(), frm_empfang->statusTest), kWarteWakeupMs).vollstaendig()) {
        WakeupBeenden();
        return;
    }
    // Advanced only after a complete send, so the steps sent are 0 to kWakeupSchritte - 1 in
    // order, and reaching kWakeupSchritte means that all of them went out.
    pbWakeup->setValue(pbWakeup->value() + 1);
    if (pbWakeup->value() < kWakeupSchritte)
        return;
    // The timer has to be stopped before the question below: while that is open, further ticks
    // could otherwise start the sequence again.
    WakeupBeenden();
    // The sleep flags are cleared only here, after the last step.
    Gruppenmodi::SleepFlagsLoeschen(frm_empfang->geraeteliste);
    ModusGeaendert();
}

// Asks whether to test all boxes, because their mode may have changed. On Yes this dialog makes
// way for the receiver window, which is shown before the test starts; any other answer leaves
// everything as it is.
void Tfrm_modus_gruppen::ModusGeaendert() {
    const QString text = SprachtextHolen(QStringLiteral("modus_geandert_test_all_noetig_1")) + QStringLiteral("\n\r") +
                         SprachtextHolen(QStringLiteral("modus_geandert_test_all_noetig_2"));
    if (Dialogs::question(text) != Dialogs::Answer::Yes)
        return;
    close();
    if (!frm_empfang)
        return;
    frm_empfang->show();
    frm_empfang->abfrage.Test_Box_all();
}

void Tfrm_modus_gruppen::buttonsEnable(bool zustand) {
    // The wake-up button is left out of the list on purpose of its second role: it must stay
    // usable to cancel the run.
    for (QWidget* w : std::initializer_list<QWidget*>{
             bClose, bSicherheitGroupArmed, bSicherheitGroupTest, bSicherheitGroupSleep, bSicherheitGroupAktivieren,
             bSicherheitGroupDeaktivieren, bSicherheitGroupOff, bZuendGroupAktivieren, bZuendGroupDeaktivieren,
             cbSicherheitGroup, cbZuendGroup})
        w->setEnabled(zustand);
}
