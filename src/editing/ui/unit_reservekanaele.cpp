/*
 * Edits the reserve entries held by the main window, in place and without an OK step. The selected
 * line of the current page is turned into an index, eintrag() fetches the entry behind it, and the
 * handlers write the user's input straight into that entry. ReservekanalGeaendert then marks the
 * show as changed and brings up the save button. On the group pages two entries form a pair, so a
 * change of group kind or letter is carried over to the partner. The popup menu copies, pastes and
 * clears entries through m_kopie, which lasts for one showing of the window.
 */
#include "editing/ui/unit_reservekanaele.h"

#include "app/language.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "console/ui/unit_watcher.h"
#include "editing/reservekanalverwaltung.h"
#include "editing/ui/bildfeld.h"
#include "editing/ui/unit_eingabe.h"
#include "editing/ui/unit_standardreservekanal.h"
#include "platform/dialogs.h"
#include "radio/ui/unit_log_file.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

Tfrm_reservekanaele* frm_reservekanaele = nullptr;

namespace RV = Reserveverwaltung;

namespace {

// The position in this table is the page number passed to RV::seitenBasis, so the order of the
// rows decides which entries a page shows. It needs a row for each of the RV::kSeiten pages. The
// first name also serves as the key of the translated tab title.
const char* const kSeiten[][2] = {{"tsReservekanaele01_20", "lbReservekanalListe01_20"},
                                  {"tsReservekanaele21_40", "lbReservekanalListe21_40"},
                                  {"tsReservekanaele41_60", "lbReservekanalListe41_60"},
                                  {"tsReservekanaele61_80", "lbReservekanalListe61_80"},
                                  {"tsGruppe01_10", "lbGruppenListe01_10"},
                                  {"tsGruppe11_20", "lbGruppenListe11_20"}};

QPushButton* knopf(QWidget* parent, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(name), parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

// Null as long as there is no main window, which is why eintrag() and ListenFuellen test it before
// use.
RV::Eintraege* eintraege() {
    return frm_main ? &frm_main->reservekanaele : nullptr;
}

// Number of channels to offer for a box. Box 0 offers 70, a box outside the table 0, and the rest
// the value in column 2 of the box table, held within 0 to 70: a stored 100 gives 70, a stored -1
// gives 0.
int anzahlKanaele(int box) {
    if (box == 0 || !frm_main)
        return 70;
    const int n = box > 0 && box < BoxConfig::kBoxTableSize ? int(frm_main->boxes[size_t(box)][2]) : 0;
    return std::clamp(n, 0, 70);
}

} // namespace

Tfrm_reservekanaele::Tfrm_reservekanaele(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_reservekanaele");
    setWindowTitle("frm_reservekanaele");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

    pcReservekanaele = new QTabWidget(this);
    pcReservekanaele->setObjectName("pcReservekanaele");
    QFont listenschrift(QStringLiteral("Arial"));
    listenschrift.setPixelSize(27);
    for (const auto& s : kSeiten) {
        auto* seite = new QWidget;
        seite->setObjectName(QString::fromLatin1(s[0]));
        auto* liste = new QListWidget(seite);
        liste->setObjectName(QString::fromLatin1(s[1]));
        liste->setFont(listenschrift);
        liste->setUniformItemSizes(true);
        // Mouse events of an item view arrive at its viewport, so a filter on the list itself
        // would miss the right click.
        liste->viewport()->installEventFilter(this);
        auto* l = new QVBoxLayout(seite);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(liste);
        pcReservekanaele->addTab(seite, QString::fromLatin1(s[0]));
        listen << liste;
        // itemClicked comes from the mouse only. Code that selects a line with setCurrentRow has
        // to call ReservekanalListeClick itself to show the entry.
        connect(liste, &QListWidget::itemClicked, this, [this] { ReservekanalListeClick(); });
    }

    QWidget* felder = felderAufbauen(this);
    bReservekanaeleStandard = knopf(this, "bReservekanaeleStandard");
    bLaden = knopf(this, "bLaden");
    bSpeichern = knopf(this, "bSpeichern");
    // Stays hidden until there is something to save; ReservekanalGeaendert, loading and restoring
    // the defaults show it.
    bSpeichern->hide();
    bReservekanaeleSchließen = knopf(this, "bReservekanaeleSchließen");

    pmListeMenue = new QMenu(this);
    pmListeMenue->setObjectName("pmListeMenue");
    const auto eintrag = [this](const char* name, void (Tfrm_reservekanaele::*slot)()) {
        auto* a = pmListeMenue->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        // The popup entries start disabled: copy and delete wait for a clicked line, paste waits
        // for a copy.
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    pmKopieren = eintrag("pmKopieren", &Tfrm_reservekanaele::pmKopierenClick);
    pmEinfuegen = eintrag("pmEinfuegen", &Tfrm_reservekanaele::pmEinfuegenClick);
    pmLoeschen = eintrag("pmLoeschen", &Tfrm_reservekanaele::pmLoeschenClick);

    auto* layout = new QHBoxLayout(this);
    pcReservekanaele->setFixedWidth(470);
    // All six page tabs in one row.
    QFont tabschrift = pcReservekanaele->tabBar()->font();
    tabschrift.setPixelSize(11);
    pcReservekanaele->tabBar()->setFont(tabschrift);
    pcReservekanaele->setUsesScrollButtons(false);
    pcReservekanaele->setElideMode(Qt::ElideRight);
    layout->addWidget(pcReservekanaele);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(felder, 1);
    for (QPushButton* b : {bReservekanaeleStandard, bLaden, bSpeichern, bReservekanaeleSchließen})
        rechts->addWidget(b);
    layout->addLayout(rechts, 1);
    setFixedSize(770, 629);

    // The shortcut is set through the on-screen keyboard and the list, never by typing.
    eShortcut->setReadOnly(true);
    // textEdited fires for typing but not for setText, so showing an entry does not write its name
    // and description back.
    for (QLineEdit* e : {eName, eBeschreibung})
        connect(e, &QLineEdit::textEdited, this, &Tfrm_reservekanaele::NameBeschreibungUebernehmen);
    beiKlick(eName, [this] { eNameClick(); });
    beiKlick(eBeschreibung, [this] { eBeschreibungClick(); });
    beiKlick(eShortcut, [this] { eShortcutClick(); });
    // activated reports the user's choice only, so these combos can be filled and set from code
    // without changing the entry.
    connect(cbShortcut, &QComboBox::activated, this, &Tfrm_reservekanaele::cbShortcutChange);
    connect(cbFunktion, &QComboBox::activated, this, &Tfrm_reservekanaele::cbFunktionChange);
    connect(cbBox, &QComboBox::activated, this, &Tfrm_reservekanaele::cbBoxChange);
    connect(cbKanal, &QComboBox::activated, this, &Tfrm_reservekanaele::cbKanalChange);
    // Unlike activated, currentTextChanged also fires when code sets the text; eintragZeigen
    // therefore blocks the signals of both line combos while it fills them.
    connect(eStartzeile, &QComboBox::currentTextChanged, this, &Tfrm_reservekanaele::StartzeileUebernehmen);
    connect(eEndzeile, &QComboBox::currentTextChanged, this, &Tfrm_reservekanaele::EndzeileUebernehmen);
    // pressed comes from the user alone, whereas setChecked leaves it silent, so showing an entry
    // does not run gruppenArt.
    connect(rbGruppeDevice, &QRadioButton::pressed, this, &Tfrm_reservekanaele::rbGruppeDeviceMouseDown);
    connect(rbGruppeIgnition, &QRadioButton::pressed, this, &Tfrm_reservekanaele::rbGruppeIgnitionMouseDown);
    connect(cbGruppeBez, &QComboBox::activated, this, &Tfrm_reservekanaele::cbGruppeBezChange);
    connect(pcReservekanaele, &QTabWidget::currentChanged, this, &Tfrm_reservekanaele::pcReservekanaeleChange);
    connect(bReservekanaeleStandard, &QPushButton::clicked, this,
            &Tfrm_reservekanaele::bReservekanaeleStandardClick);
    connect(bLaden, &QPushButton::clicked, this, &Tfrm_reservekanaele::bLadenClick);
    connect(bSpeichern, &QPushButton::clicked, this, &Tfrm_reservekanaele::bSpeichernClick);
    connect(bReservekanaeleSchließen, &QPushButton::clicked, this,
            &Tfrm_reservekanaele::bReservekanaeleSchließenClick);
    for (BildFeld* b : {imageOn, imageOff, iIcon})
        b->onMouseDown = [this, b] { bildNehmen(b); };
}

void Tfrm_reservekanaele::RK_Bild_setzen(int index) {
    if (frm_main)
        frm_main->RK_Bild_setzen(index);
}

// --- showing ---------------------------------------------------------------------------------

void Tfrm_reservekanaele::showEvent(QShowEvent* event) {
    raise();
    setWindowTitle(SprachtextHolen("frm_reservekanaele"));
    bLaden->setToolTip(SprachtextHolen("hintRerserveLaden"));
    FormularUebersetzen(this);
    for (QPushButton* b : {bSpeichern, bLaden, bReservekanaeleSchließen, bReservekanaeleStandard})
        b->setText(SprachtextHolen(b->objectName()));
    for (int s = 0; s < RV::kSeiten; ++s)
        pcReservekanaele->setTabText(s, SprachtextHolen(QString::fromLatin1(kSeiten[s][0])));
    // Each showing starts with an empty copy, so paste stays disabled until something is copied in
    // this window.
    m_kopie = TReservekanal();
    m_kopieIndex = -1;
    m_kopiert = false;
    pmEinfuegen->setEnabled(false);
    KanaeleAnzeigen();
    eStartzeile->clear();
    eEndzeile->clear();
    QDialog::showEvent(event);
    // At the screen's top left, also where the window manager would place it elsewhere.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
}

int Tfrm_reservekanaele::seite() const {
    return std::max(pcReservekanaele->currentIndex(), 0);
}

bool Tfrm_reservekanaele::aufGruppenseite() const {
    return RV::istGruppenseite(seite());
}

// Index of the selected entry, or -1 when no line is selected. A list can keep a current row after
// its selection is gone, so the row alone is not enough and isSelected is tested as well.
int Tfrm_reservekanaele::getReservekanalIndex() const {
    const int zeile = listen[seite()]->currentRow();
    if (zeile < 0 || !listen[seite()]->currentItem() || !listen[seite()]->currentItem()->isSelected())
        return -1;
    const int index = RV::seitenBasis(seite()) + zeile;
    return index < ShowDocument::kReserveCount ? index : -1;
}

// The returned pointer refers to an object owned by the main window's list. Deleting an entry
// replaces that object, so fetch the pointer anew in each handler and do not keep it.
TReservekanal* Tfrm_reservekanaele::eintrag() const {
    const int index = getReservekanalIndex();
    return index >= 0 && eintraege() && index < int(eintraege()->size()) ? (*eintraege())[size_t(index)].get()
                                                                        : nullptr;
}

// Last step of an edit. It flags only the entry at this index; code that also changes the partner
// has to set the partner's EGeaendert itself. An index outside the list is ignored.
void Tfrm_reservekanaele::ReservekanalGeaendert(int index) {
    if (!frm_main || index < 0 || index >= int(frm_main->reservekanaele.size()))
        return;
    frm_main->show_changed = true;
    bSpeichern->show();
    frm_main->reservekanaele[size_t(index)]->EGeaendert = true;
}

void Tfrm_reservekanaele::ListenLeeren() {
    for (QListWidget* l : std::as_const(listen))
        l->clear();
}

// Rebuilds the lines of the pages from the entries. Clearing a list drops its selection, so a
// selected row is remembered beforehand and selected again, which lets handlers go on using
// getReservekanalIndex afterwards.
void Tfrm_reservekanaele::ListenFuellen() {
    if (!eintraege())
        return;
    for (int s = 0; s < RV::kSeiten; ++s) {
        QListWidget* l = listen[s];
        const int zeile = l->currentItem() && l->currentItem()->isSelected() ? l->currentRow() : -1;
        l->clear();
        for (int z = 0; z < RV::kZeilenProSeite; ++z) {
            const int index = RV::seitenBasis(s) + z;
            // A list of entries shorter than the pages leaves the remaining rows out instead of
            // reading past its end.
            if (index < int(eintraege()->size())) {
                // Passing the list as parent appends the item and gives the list ownership; the
                // next clear() deletes it.
                auto* item = new QListWidgetItem(RV::Listenzeile(index, *(*eintraege())[size_t(index)]), l);
                item->setSizeHint({0, 32});
            }
        }
        if (zeile >= 0)
            l->setCurrentRow(zeile);
    }
}

// Switching to another page runs pcReservekanaeleChange at once, which refills the function combo
// and disables copy and delete. The entry therefore has to be shown after this call, not before.
void Tfrm_reservekanaele::zeileWaehlen(int s, int zeile) {
    pcReservekanaele->setCurrentIndex(s);
    listen[s]->setCurrentRow(zeile);
}

void Tfrm_reservekanaele::KanaeleAnzeigen() {
    ListenLeeren();
    ListenFuellen();
    // Opens on the line the watcher window points to, or on the first one without a watcher.
    // Division gives the page and the remainder the row: with 20 rows a page, index 45 would be
    // page 2, row 5, both counted from 0.
    const int index = frm_watcher ? std::clamp(frm_watcher->watcherReserveIndex, 0, ShowDocument::kReserveCount - 1) : 0;
    zeileWaehlen(index / RV::kZeilenProSeite, index % RV::kZeilenProSeite);
    ReservekanalListeClick();
}

void Tfrm_reservekanaele::AnzeigeLeeren() {
    eName->setText("-");
    eBeschreibung->setText("-");
    for (QLineEdit* e : {eShortcut, eStartzeit, eEndzeit, eDauer})
        e->clear();
    for (BildFeld* b : {imageOn, imageOff, iIcon})
        b->clear();
    eStartzeile->setEditText(QString());
    eEndzeile->setEditText(QString());
    panelsVerbergen();
}

// Channel k sits at position k - 1, which is why eintragZeigen selects EKanal - 1. A box without
// channels leaves the combo empty.
void Tfrm_reservekanaele::kanaeleFuellen(int box) {
    cbKanal->clear();
    for (int k = 1; k <= anzahlKanaele(box); ++k)
        cbKanal->addItem(QString::number(k));
}

// Shows the selected entry; on a group page the line decides the entry's function.
void Tfrm_reservekanaele::ReservekanalListeClick() {
    TReservekanal* e = eintrag();
    if (!e)
        return;
    pmKopieren->setEnabled(true);
    pmLoeschen->setEnabled(true);
    panelsVerbergen();
    // The choices are computed from the current entries, so they are rebuilt on each click to
    // follow shortcuts changed since the last one.
    cbShortcut->clear();
    cbShortcut->addItems(RV::ShortcutListe(*eintraege()));
    const bool gruppe = aufGruppenseite();
    if (gruppe) {
        // On the group pages an odd index activates (function 3) and an even one deactivates
        // (function 4). The value is stored before eintragZeigen runs, because that picks the
        // panel by EFunktion.
        const bool aktivieren = getReservekanalIndex() % 2 == 1;
        cbFunktion->clear();
        cbFunktion->addItem(SprachtextHolen(aktivieren ? "funktion_act_gruppe" : "funktion_deact_gruppe"));
        e->EFunktion = aktivieren ? 3 : 4;
    } else {
        funktionenFuellen();
    }
    eintragZeigen(*e, gruppe);
}

// Fills the fields from the entry without writing to it. The box combo starts at 0, so a box
// number is also its position there; on normal pages the same holds for the function number. On a
// group page position 0 is selected whatever the function.
void Tfrm_reservekanaele::eintragZeigen(const TReservekanal& e, bool gruppe) {
    cbBox->clear();
    const int boxen = frm_main ? frm_main->max_boxes_count : 0;
    for (int b = 0; b <= boxen; ++b)
        cbBox->addItem(QString::number(b));
    eName->setText(e.EName);
    eBeschreibung->setText(e.EBeschreibung);
    imageOn->bildLaden(e.EImageOn);
    imageOff->bildLaden(e.EImageOff);
    iIcon->bildLaden(e.EIcon);
    cbShortcut->setCurrentIndex(cbShortcut->findText(e.EShortcut));
    // A shortcut missing from the choices gives index -1; its text is then put into the combo
    // directly so that it remains visible.
    if (cbShortcut->currentIndex() < 0)
        cbShortcut->setEditText(e.EShortcut);
    eShortcut->setText(e.EShortcut);
    cbFunktion->setCurrentIndex(gruppe ? 0 : e.EFunktion);
    cbFunktion->setEnabled(!gruppe);
    funktionspanelZeigen(e.EFunktion);
    switch (e.EFunktion) {
    case 1:
        cbBox->setCurrentIndex(e.EBox);
        kanaeleFuellen(e.EBox);
        cbKanal->setCurrentIndex(e.EKanal - 1);
        break;
    case 2: {
        // Setting the texts would otherwise run zeileNehmen, which stores values in the selected
        // entry and marks the show as changed although the user only looked at it. It would also
        // run with the new start line beside the old end line.
        const QSignalBlocker s(eStartzeile), en(eEndzeile);
        eStartzeile->setEditText(QString::number(e.ESeqStartzeile));
        eEndzeile->setEditText(QString::number(e.ESeqEndzeile));
        eStartzeit->setText(e.ESeqStartzeit);
        eEndzeit->setText(e.ESeqEndzeit);
        eDauer->setText(e.ESeqDauer);
        break;
    }
    case 3:
    case 4: {
        // An entry without a group kind yet ("-") is displayed as a device group.
        const bool dev = e.EArtGruppe == u"Dev" || e.EArtGruppe == u"-";
        gruppeBezeichnungFuellen(dev ? "Dev" : "Ign");
        // A checked button of an auto-exclusive group ignores setChecked(false), so Device could
        // not be switched off for an "Ign" entry. Exclusivity is lifted for the assignment and
        // restored right after.
        rbGruppeDevice->setAutoExclusive(false);
        rbGruppeDevice->setChecked(dev);
        rbGruppeIgnition->setChecked(e.EArtGruppe == u"Ign");
        rbGruppeDevice->setAutoExclusive(true);
        // A letter that is not in the list shows the first choice instead of an empty combo.
        cbGruppeBez->setCurrentIndex(std::max(cbGruppeBez->findText(e.EDeactGruppe), 0));
        break;
    }
    default:
        break;
    }
}

// --- name, description and shortcut -------------------------------------------------------

void Tfrm_reservekanaele::NameBeschreibungUebernehmen() {
    TReservekanal* e = eintrag();
    if (!e)
        return;
    const int index = getReservekanalIndex();
    // The line is rewritten in place instead of refilling the list, which would happen on every
    // keystroke. Only the part before the first colon is kept as the number, so a name such as
    // "A:B" cannot spill into it.
    QListWidgetItem* zeile = listen[seite()]->currentItem();
    const QString nummer = aufGruppenseite() ? zeile->text().section(':', 0, 0)
                                             : RV::Listenzeile(index, *e).section(':', 0, 0);
    zeile->setText(nummer + ": " + eName->text() + ": " + eBeschreibung->text());
    e->EName = eName->text();
    e->EBeschreibung = eBeschreibung->text();
    ReservekanalGeaendert(index);
}

void Tfrm_reservekanaele::textfeldPerTastatur(QLineEdit* feld) {
    if (!eintrag())
        return;
    // Text set by the on-screen keyboard through setText would not fire textEdited, so old and new
    // text are compared and a change is taken over by hand. An unchanged text does not mark the
    // show as changed.
    const QString vorher = feld->text();
    frm_eingabe->showZahlenUndBuchstaben(feld, 99);
    if (feld->text() != vorher)
        NameBeschreibungUebernehmen();
}

void Tfrm_reservekanaele::eNameClick() { textfeldPerTastatur(eName); }
void Tfrm_reservekanaele::eBeschreibungClick() { textfeldPerTastatur(eBeschreibung); }

void Tfrm_reservekanaele::eShortcutClick() {
    TReservekanal* e = eintrag();
    if (!e)
        return;
    const QString vorher = eShortcut->text();
    frm_eingabe->fnSchreibeKleinbuchstaben();
    frm_eingabe->showZahlenUndBuchstaben(eShortcut, 1);
    if (eShortcut->text() == vorher)
        return;
    if (eShortcut->text().isEmpty())
        eShortcut->setText("-"); // an emptied field means no shortcut
    // "-" may occur in many entries, so it skips the search for duplicates. Otherwise a result of
    // 0 or more is the index of the entry holding the shortcut: its name is reported, the old text
    // returns and this entry stays untouched.
    const int vergeben = eShortcut->text() == u"-" ? -1 : RV::ShortcutVergeben(*eintraege(), eShortcut->text());
    if (vergeben >= 0) {
        Dialogs::error(SprachtextHolen("shortcut_doppelt") + " " + (*eintraege())[size_t(vergeben)]->EName);
        eShortcut->setText(vorher);
        return;
    }
    e->EShortcut = eShortcut->text();
    ReservekanalGeaendert(getReservekanalIndex());
}

void Tfrm_reservekanaele::cbShortcutChange(int line) {
    TReservekanal* e = eintrag();
    if (!e || line < 0)
        return;
    e->EShortcut = cbShortcut->itemText(line);
    eShortcut->setText(e->EShortcut);
    ReservekanalGeaendert(getReservekanalIndex());
}

// --- function and its data ------------------------------------------------------------------

void Tfrm_reservekanaele::cbFunktionChange(int line) {
    TReservekanal* e = eintrag();
    // On a group page the line itself fixes the function, so a choice here is not accepted.
    if (!e || line < 0 || aufGruppenseite())
        return;
    panelsVerbergen();
    // The line number in the combo is the function number that is stored.
    e->EFunktion = line;
    ReservekanalGeaendert(getReservekanalIndex());
    funktionspanelZeigen(line);
    if (line == 1) {
        // A channel function starts with box 1, channel 1. Setting the combos from code does not
        // fire activated, so both values are also written into the entry.
        cbBox->setCurrentIndex(1);
        kanaeleFuellen(1);
        cbKanal->setCurrentIndex(0);
        e->EBox = 1;
        e->EKanal = 1;
    } else if (line == 2) {
        e->ESeqStartzeile = e->ESeqEndzeile = sequenzVorbelegen();
        e->ESeqStartzeit = e->ESeqEndzeit = eStartzeit->text();
        if (e->ESeqStartzeile == 0)
            eDauer->setText("###,##");
    } else if (line == 3 || line == 4) {
        rbGruppeDevice->setChecked(true);
        e->EArtGruppe = QStringLiteral("Dev");
        gruppeBezeichnungFuellen("Dev");
        cbGruppeBez->setCurrentIndex(0);
    }
}

void Tfrm_reservekanaele::cbBoxChange(int line) {
    TReservekanal* e = eintrag();
    if (!e || line < 0)
        return;
    const int box = cbBox->itemText(line).toInt();
    // Each box has its own number of channels, so the choices are rebuilt for the new box; box 0,
    // for example, lists 1 to 70.
    kanaeleFuellen(box);
    e->EBox = box;
    ReservekanalGeaendert(getReservekanalIndex());
}

void Tfrm_reservekanaele::cbKanalChange(int line) {
    TReservekanal* e = eintrag();
    if (!e || line < 0)
        return;
    e->EKanal = cbKanal->itemText(line).toInt();
    ReservekanalGeaendert(getReservekanalIndex());
}

void Tfrm_reservekanaele::StartzeileUebernehmen() { zeileNehmen(true); }
void Tfrm_reservekanaele::EndzeileUebernehmen() { zeileNehmen(false); }

// Runs on each change of either line field, so half-typed input comes through here too. A rejected
// line only puts "###" in the duration and leaves the entry as it was; an accepted one stores row,
// time and duration together.
void Tfrm_reservekanaele::zeileNehmen(bool start) {
    int row = 0;
    if (!zeileUebernehmen(start, RV::kManagerLaengsteDauerMs, &row)) {
        eDauer->setText("###");
        return;
    }
    TReservekanal* e = eintrag();
    if (!e)
        return;
    // On a group page the sequence data of the entry is left alone.
    if (!aufGruppenseite()) {
        (start ? e->ESeqStartzeile : e->ESeqEndzeile) = row;
        (start ? e->ESeqStartzeit : e->ESeqEndzeit) = (start ? eStartzeit : eEndzeit)->text();
        e->ESeqDauer = eDauer->text();
    }
    ReservekanalGeaendert(getReservekanalIndex());
}

void Tfrm_reservekanaele::DauerBerechnen() {
    // Uses the same longest duration as zeileNehmen, so both judge a sequence by one limit.
    DauerZeigen(RV::kManagerLaengsteDauerMs);
}

// --- groups -----------------------------------------------------------------------------------

void Tfrm_reservekanaele::gruppenArt(const QString& art) {
    TReservekanal* e = eintrag();
    if (!e)
        return;
    const bool dev = art == u"Dev";
    // Device groups use capital letters and ignition groups small ones: switching "b" to "Dev"
    // gives "B". "-" stands for no group and stays. The letter is converted before findText,
    // because the refilled list is searched for the new spelling.
    const auto fall = [dev](const QString& s) { return s == u"-" ? s : dev ? s.toUpper() : s.toLower(); };
    e->EArtGruppe = art;
    gruppeBezeichnungFuellen(art);
    e->EDeactGruppe = fall(e->EDeactGruppe);
    cbGruppeBez->setCurrentIndex(std::max(cbGruppeBez->findText(e->EDeactGruppe), 0));
    const int index = getReservekanalIndex();
    // Both entries of a pair keep the same group kind and letter, so the partner changes along
    // with the selected one and gets its own change flag.
    if (aufGruppenseite()) {
        TReservekanal& p = *(*eintraege())[size_t(RV::partner(index))];
        p.EArtGruppe = art;
        p.EDeactGruppe = fall(p.EDeactGruppe);
        p.EGeaendert = true;
    }
    // The check looks for a capital "Z", which the small letters of ignition groups cannot match.
    // It reads the combo, so it has to follow the selection above.
    if (dev)
        GruppeZPruefen();
    ReservekanalGeaendert(index);
}

void Tfrm_reservekanaele::rbGruppeDeviceMouseDown() { gruppenArt("Dev"); }
void Tfrm_reservekanaele::rbGruppeIgnitionMouseDown() { gruppenArt("Ign"); }

void Tfrm_reservekanaele::cbGruppeBezChange(int line) {
    TReservekanal* e = eintrag();
    if (!e || line < 0)
        return;
    // Comes before the letter is read: a No moves the combo to its first choice, and that text
    // then goes to both the entry and its partner.
    GruppeZPruefen();
    e->EDeactGruppe = cbGruppeBez->currentText();
    const int index = getReservekanalIndex();
    if (aufGruppenseite()) {
        TReservekanal& p = *(*eintraege())[size_t(RV::partner(index))];
        // The partner gets the opposite function: 3 here gives 4 there, anything else gives 3. One
        // line of the pair thus activates the group that the other deactivates.
        p.EFunktion = e->EFunktion != 3 ? 3 : 4;
        p.EDeactGruppe = e->EDeactGruppe;
        p.EGeaendert = true;
    }
    ReservekanalGeaendert(index);
}

// "Z" as a safety group: on Yes the description names the radio signal, on No the letter goes.
void Tfrm_reservekanaele::GruppeZPruefen() {
    TReservekanal* e = eintrag();
    if (!e || cbGruppeBez->currentText() != u"Z")
        return;
    if (Dialogs::message(Dialogs::Kind::Warning, SprachtextHolen("Z_als_Sicherheitsgruppe"), Dialogs::Buttons::YesNo) ==
        Dialogs::Answer::Yes) {
        // A Yes leaves the description alone unless Device is checked and the function is 3 or 4.
        // setText does not fire textEdited, so the entry is written directly.
        if (rbGruppeDevice->isChecked() && (e->EFunktion == 3 || e->EFunktion == 4)) {
            eBeschreibung->setText(SprachtextHolen(e->EFunktion == 3 ? "Funksignal_aktivieren" : "Funksignal_deaktivieren"));
            e->EBeschreibung = eBeschreibung->text();
        }
    } else {
        cbGruppeBez->setCurrentIndex(0);
        e->EDeactGruppe = QStringLiteral("-");
    }
}

// --- pictures ---------------------------------------------------------------------------------

void Tfrm_reservekanaele::bildNehmen(BildFeld* feld) {
    TReservekanal* e = eintrag();
    if (!e)
        return;
    const QString pfad = bildWaehlen(feld);
    // Without a chosen path the entry keeps its picture and is not marked as changed.
    if (pfad.isEmpty())
        return;
    (feld == imageOn ? e->EImageOn : feld == imageOff ? e->EImageOff : e->EIcon) = pfad;
    ReservekanalGeaendert(getReservekanalIndex());
}

// --- the lists' popup -------------------------------------------------------------------------

bool Tfrm_reservekanaele::eventFilter(QObject* watched, QEvent* event) {
    // A right click opens the popup without changing the selected line.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton) {
            // Only the first press opens the popup; the second press of a double click is
            // swallowed without opening it again. The menu acts on the selected line, which need
            // not be the one under the mouse.
            if (event->type() == QEvent::MouseButtonPress)
                pmListeMenue->popup(static_cast<QWidget*>(watched)->mapToGlobal(m->position().toPoint()));
            return true;
        }
    }
    // The list never got the press, so it is not given the matching release either.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        return true;
    return QDialog::eventFilter(watched, event);
}

void Tfrm_reservekanaele::pmKopierenClick() {
    TReservekanal* e = eintrag();
    if (!e)
        return;
    // Starting from a fresh object keeps values of an earlier copy from remaining in fields that
    // ReservekanalKopieren might not set.
    m_kopie = TReservekanal();
    m_kopie.ReservekanalKopieren(*e);
    m_kopieIndex = getReservekanalIndex();
    m_kopiert = true;
    pmEinfuegen->setEnabled(true);
}

void Tfrm_reservekanaele::pmEinfuegenClick() {
    const int index = getReservekanalIndex();
    if (index < 0 || !m_kopiert)
        return;
    RV::Einfuegen(*eintraege(), index, m_kopie);
    // The entry is fetched again after pasting, so the display shows the stored result and not the
    // copy. The refill keeps the line selected, but copy and delete wait for the next click on a
    // line; paste stays available for further lines.
    eintragZeigen(*(*eintraege())[size_t(index)], aufGruppenseite());
    ListenFuellen();
    pmKopieren->setEnabled(false);
    pmLoeschen->setEnabled(false);
    ReservekanalGeaendert(index);
}

void Tfrm_reservekanaele::pmLoeschenClick() {
    const int index = getReservekanalIndex();
    // Deleting puts a blank entry in the same place, so the indices of the other entries, and with
    // them the group pairs, do not shift.
    if (index < 0)
        return;
    (*eintraege())[size_t(index)] = std::make_unique<TReservekanal>();
    frm_main->show_changed = true;
    ListenFuellen();
    pmKopieren->setEnabled(false);
    // The copy itself is kept: changing the page enables paste again through m_kopiert.
    pmEinfuegen->setEnabled(false);
    pmLoeschen->setEnabled(false);
    AnzeigeLeeren();
    // Has to follow the replacement, because the change flag belongs to the new object.
    ReservekanalGeaendert(index);
}

// Runs for a click on a tab and for page changes made by zeileWaehlen. A group page offers both
// functions until a line is clicked, which narrows the combo to that line's own.
void Tfrm_reservekanaele::pcReservekanaeleChange() {
    cbFunktion->clear();
    if (aufGruppenseite()) {
        cbFunktion->addItem(SprachtextHolen("funktion_act_gruppe"));
        cbFunktion->addItem(SprachtextHolen("funktion_deact_gruppe"));
    } else {
        funktionenFuellen();
    }
    cbFunktion->setEnabled(!aufGruppenseite());
    pmEinfuegen->setEnabled(m_kopiert);
    pmKopieren->setEnabled(false);
    pmLoeschen->setEnabled(false);
}

// --- buttons ----------------------------------------------------------------------------------

void Tfrm_reservekanaele::bReservekanaeleStandardClick() {
    if (!frm_main || Dialogs::question(SprachtextHolen("rk_standard_herstellen")) != Dialogs::Answer::Yes)
        return;
    // The flag applies to this one call and is taken back afterwards, so the next opening of that
    // dialog does not start in restore mode. Nothing is reset here unless the dialog leaves
    // standardUebernehmen set.
    frm_standardreservekanal->standardHerstellen = true;
    frm_standardreservekanal->exec();
    frm_standardreservekanal->standardHerstellen = false;
    if (!frm_standardreservekanal->standardUebernehmen)
        return;
    ListenLeeren();
    if (frm_watcher)
        frm_watcher->seiteNeu = true;
    frm_main->ReservekanaeleZuruecksetzen();
    frm_main->show_changed = true;
    bSpeichern->show();
    ListenFuellen();
    if (!aufGruppenseite()) {
        // setCurrentRow does not fire itemClicked, so the entry is shown by an explicit call.
        listen[seite()]->setCurrentRow(0);
        ReservekanalListeClick();
    }
    if (frm_log_file)
        frm_log_file->fnLogEintrag_Text(QStringLiteral("Standard bei Reservekanälen hergestellt."), true);
}

void Tfrm_reservekanaele::bLadenClick() {
    if (!frm_main)
        return;
    frm_main->open_reserveFile();
    // The loaded entries replace what the lists showed, so they are built anew and the selection
    // returns to the watcher's line.
    KanaeleAnzeigen();
    bSpeichern->show();
}

void Tfrm_reservekanaele::bSpeichernClick() {
    // The button goes only after a successful save; after a failure it stays for another try.
    if (frm_main && frm_main->save_infoFile())
        bSpeichern->hide();
}

void Tfrm_reservekanaele::bReservekanaeleSchließenClick() {
    // clear() does not fire textEdited, so emptying the description here does not reach the entry.
    for (QLineEdit* e : {eBeschreibung, eStartzeit, eEndzeit, eShortcut, eDauer})
        e->clear();
    eStartzeile->setEditText(QString());
    eEndzeile->setEditText(QString());
    cbShortcut->setCurrentIndex(-1);
    if (frm_watcher)
        frm_watcher->draw_grid();
    close();
}
