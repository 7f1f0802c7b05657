/*
 * Builds the dialog that turns a choice of boxes into a run of cues in the main window's show.
 * Work goes in two steps: bBoxenAnlegen reads the box choice and SequenzArbeitsflaecheAnlegen lays
 * out one group of fields per box, then bSequenzEinfuegen gathers those fields, has
 * SequenzErzeugen check and compute them, and passes a good result to SequenzEinfuegen. The lists
 * of box fields are the state both steps share; arbeitsflaecheVerwerfen empties them together with
 * the panel that owns the widgets. Show data is read from and written to frm_main, and the dialog
 * copes with a null frm_main.
 */
#include "editing/ui/unit_sequenz.h"

#include "app/language.h"
#include "app/ui/celleditors.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

Tfrm_sequenz* frm_sequenz = nullptr;

namespace {

using Doc = ShowTableDocument;

// Returns the same pointer in its concrete type, so a widget can be created, named and assigned in
// one expression. The name is read as UTF-8 because some names, such as pSequenzAußen, hold a
// letter outside ASCII.
template <class W>
W* benannt(W* w, const char* name) {
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// Key filters of the fields: a key outside the set is swallowed.
std::function<QChar(QChar)> tastenFilter(const QString& erlaubt) {
    // The null character tells the field to drop the key. Backspace arrives as character 8 and has
    // to be let through by hand, or typing could not be corrected. With "," allowed, "0,75" can be
    // typed while "." is swallowed; with an empty set only digits and backspace pass. The set is
    // captured by value because the filter outlives the argument.
    return [erlaubt](QChar key) {
        return key == QChar(8) || key.isDigit() || erlaubt.contains(key) ? key : QChar();
    };
}

// The start text is set directly and does not pass through the key filter, which sees keys only.
CellLineEdit* feld(QWidget* parent, const char* name, const QString& text, const QString& erlaubt) {
    auto* e = benannt(new CellLineEdit(parent), name);
    e->setText(text);
    e->onKeyPress = tastenFilter(erlaubt);
    return e;
}

// Gives the generator its view of the box configuration. The functions look at frm_main at the
// moment they are called, so they follow later changes of the configuration. A box number outside
// the table, or no main window, counts as a box with 0 channels; without a main window every
// channel is allowed.
SequenzBoxen boxenDesHauptfensters() {
    SequenzBoxen b;
    b.kanalAnzahl = [](int box) {
        return frm_main && box >= 0 && box < BoxConfig::kBoxTableSize ? int(frm_main->boxes[size_t(box)][2]) : 0;
    };
    b.kanalErlaubt = [](const QString& boxKanal) { return !frm_main || frm_main->kanalErlaubt(boxKanal); };
    return b;
}

} // namespace

Tfrm_sequenz::Tfrm_sequenz(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_sequenz");
    setWindowTitle("frm_sequenz");

    // Row 0 holds the captions, row 1 the cue before the selected one and row 2 the selected cue.
    // The grid is for reading only, so editing and selection are off.
    sgLetzteZuendung = benannt(new QTableWidget(3, ShowTable::kColumns, this), "sgLetzteZuendung");
    sgLetzteZuendung->horizontalHeader()->hide();
    sgLetzteZuendung->verticalHeader()->hide();
    sgLetzteZuendung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgLetzteZuendung->setSelectionMode(QAbstractItemView::NoSelection);
    sgLetzteZuendung->setFixedHeight(3 * sgLetzteZuendung->verticalHeader()->defaultSectionSize() + 4);
    for (int c = 0; c < ShowTable::kColumns; ++c)
        sgLetzteZuendung->setItem(0, c, new QTableWidgetItem(SprachtextHolen("tblcaption_col" + QString::number(c))));
    // The empty items are created once here because AktuelleShowzeileAnzeigen writes into them
    // without testing for null.
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < ShowTable::kColumns; ++c)
            sgLetzteZuendung->setItem(r, c, new QTableWidgetItem);

    rbBoxenVonBis = benannt(new QRadioButton("rbBoxenVonBis", this), "rbBoxenVonBis");
    // Setting the state in code emits no clicked signal, so rbBoxenVonBisClick does not run here.
    // The matching start state, with eBoxenKonkret disabled, is therefore set by hand below.
    rbBoxenVonBis->setChecked(true);
    eBoxenVon = feld(this, "eBoxenVon", QString(), QString());
    eBoxenBis = feld(this, "eBoxenBis", QString(), QString());
    cbBoxenGerade = benannt(new QCheckBox("cbBoxenGerade", this), "cbBoxenGerade");
    cbBoxenUngerade = benannt(new QCheckBox("cbBoxenUngerade", this), "cbBoxenUngerade");
    rbBoxenKonkret = benannt(new QRadioButton("rbBoxenKonkret", this), "rbBoxenKonkret");
    eBoxenKonkret = feld(this, "eBoxenKonkret", QString(), QStringLiteral(" ;"));
    eBoxenKonkret->setEnabled(false);
    lTrennzeichen = benannt(new QLabel("lTrennzeichen", this), "lTrennzeichen");
    lTrennzeichen_Beispiel = benannt(new QLabel("lTrennzeichen_Beispiel", this), "lTrennzeichen_Beispiel");
    bBoxenAnlegen = benannt(new QPushButton("bBoxenAnlegen", this), "bBoxenAnlegen");

    // The outer widget stays hidden, and takes no room in the layout, until boxes are laid out.
    // The inner panel sits 5 pixels inside it on every side: 1000 x 80 within 1010 x 90.
    // pSequenzHeight is the height of one row of boxes, and further rows are added on top of it.
    pSequenzAußen = benannt(new QWidget(this), "pSequenzAußen");
    pSequenzAußen->hide();
    pSequenzLeft = 5;
    pSequenzTop = 5;
    pSequenzWidth = 1000;
    pSequenzHeight = 80;
    sequenzPanelHeight = pSequenzHeight;
    m_aussenHoehe = pSequenzHeight + 10;
    pSequenzAußen->setFixedSize(pSequenzWidth + 10, m_aussenHoehe);
    pSequenz = benannt(new QWidget(pSequenzAußen), "pSequenz");
    pSequenz->setGeometry(pSequenzLeft, pSequenzTop, pSequenzWidth, pSequenzHeight);

    lSequenzAnzahlZuendungen = benannt(new QLabel("lSequenzAnzahlZuendungen", this), "lSequenzAnzahlZuendungen");
    eSequenzAnzahlZuendungen = feld(this, "eSequenzAnzahlZuendungen", "0", QString());
    lSequenzAbstandZuendungen = benannt(new QLabel("lSequenzAbstandZuendungen", this), "lSequenzAbstandZuendungen");
    eSequenzAbstandZuendungen = feld(this, "eSequenzAbstandZuendungen", "0,00", QStringLiteral(","));
    lAbstand = benannt(new QLabel("lAbstand", this), "lAbstand");
    eAbstand = feld(this, "eAbstand", "0,00", QStringLiteral(","));
    bSequenzEinfuegen = benannt(new QPushButton("bSequenzEinfuegen", this), "bSequenzEinfuegen");
    bRuecksetzen = benannt(new QPushButton("bRuecksetzen", this), "bRuecksetzen");
    bSequenzSchließen = benannt(new QPushButton("bSequenzSchließen", this), "bSequenzSchließen");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgLetzteZuendung);
    auto* wahl = new QGridLayout;
    wahl->addWidget(rbBoxenVonBis, 0, 0);
    wahl->addWidget(eBoxenVon, 0, 1);
    wahl->addWidget(eBoxenBis, 0, 2);
    wahl->addWidget(cbBoxenGerade, 0, 3);
    wahl->addWidget(cbBoxenUngerade, 0, 4);
    wahl->addWidget(rbBoxenKonkret, 1, 0);
    wahl->addWidget(eBoxenKonkret, 1, 1, 1, 2);
    wahl->addWidget(lTrennzeichen, 1, 3);
    wahl->addWidget(lTrennzeichen_Beispiel, 1, 4);
    wahl->addWidget(bBoxenAnlegen, 0, 5, 2, 1);
    wahl->setColumnStretch(6, 1);
    layout->addLayout(wahl);
    layout->addWidget(pSequenzAußen);
    auto* werte = new QGridLayout;
    werte->addWidget(lSequenzAnzahlZuendungen, 0, 0);
    werte->addWidget(eSequenzAnzahlZuendungen, 0, 1);
    werte->addWidget(lSequenzAbstandZuendungen, 1, 0);
    werte->addWidget(eSequenzAbstandZuendungen, 1, 1);
    werte->addWidget(lAbstand, 2, 0);
    werte->addWidget(eAbstand, 2, 1);
    werte->setColumnStretch(2, 1);
    layout->addLayout(werte);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bSequenzEinfuegen);
    knoepfe->addWidget(bRuecksetzen);
    knoepfe->addStretch();
    knoepfe->addWidget(bSequenzSchließen);
    layout->addLayout(knoepfe);
    layout->addStretch();
    resize(pSequenzWidth + 40, 420);
    // Taken after the resize, so it is the window height with a single row of boxes.
    // arbeitsflaecheVerwerfen returns to it and SequenzArbeitsflaecheAnlegen adds to it.
    m_fensterHoehe = height();

    // The context grid's description column takes what the other eight leave.
    const int standard = sgLetzteZuendung->horizontalHeader()->defaultSectionSize();
    // With a default width of 100 and the window at 1040, this gives 1040 - 40 - 800 - 20 = 180.
    // The lower bound keeps the column at the default width where a style has wide sections.
    sgLetzteZuendung->setColumnWidth(8, std::max(width() - 40 - 8 * standard - 20, standard));

    connect(rbBoxenVonBis, &QRadioButton::clicked, this, &Tfrm_sequenz::rbBoxenVonBisClick);
    connect(rbBoxenKonkret, &QRadioButton::clicked, this, &Tfrm_sequenz::rbBoxenKonkretClick);
    // The two boxes exclude each other, yet both may be off, which a radio pair would not allow.
    // Clearing the other one in code emits no clicked signal, so the two handlers do not call each
    // other.
    connect(cbBoxenGerade, &QCheckBox::clicked, this, [this] { cbBoxenUngerade->setChecked(false); });
    connect(cbBoxenUngerade, &QCheckBox::clicked, this, [this] { cbBoxenGerade->setChecked(false); });
    connect(bBoxenAnlegen, &QPushButton::clicked, this, &Tfrm_sequenz::bBoxenAnlegenClick);
    connect(bSequenzEinfuegen, &QPushButton::clicked, this, &Tfrm_sequenz::bSequenzEinfuegenClick);
    connect(bRuecksetzen, &QPushButton::clicked, this, &Tfrm_sequenz::bRuecksetzenClick);
    connect(bSequenzSchließen, &QPushButton::clicked, this, &Tfrm_sequenz::bSequenzSchließenClick);
    eSequenzAnzahlZuendungen->onKeyUp = [this](int) { eSequenzAnzahlZuendungenKeyUp(); };
}

// The single texts are set after FormularUebersetzen, so they are the ones that stay. The cue rows
// and the sequence length are read afresh on each showing, because the selection may have moved
// while the window was hidden.
void Tfrm_sequenz::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    setWindowTitle(SprachtextHolen("frm_sequenz"));
    cbBoxenGerade->setText(SprachtextHolen("cbBoxenGerade"));
    cbBoxenUngerade->setText(SprachtextHolen("cbBoxenUngerade"));
    bBoxenAnlegen->setText(SprachtextHolen("bBoxenAnlegen"));
    bSequenzEinfuegen->setText(SprachtextHolen("bSequenzEinfuegen"));
    bSequenzSchließen->setText(SprachtextHolen("bSequenzSchließen"));
    bRuecksetzen->setText(SprachtextHolen("bRuecksetzen"));
    lTrennzeichen->setText(SprachtextHolen("lTrennzeichen"));
    lTrennzeichen_Beispiel->setText(SprachtextHolen("lTrennzeichen_Beispiel"));
    AktuelleShowzeileAnzeigen();
    // A negative result of ZeitInMs is raised to 0, so the length never starts below zero.
    if (frm_main)
        aktuelleSequenzlaenge = std::max(ZeitInMs(frm_main->showTable.cell(Doc::colZeit, frm_main->tbl_selected_row)), 0);
    QDialog::showEvent(event);
}

void Tfrm_sequenz::AktuelleShowzeileAnzeigen() {
    if (!frm_main)
        return;
    const int s = frm_main->tbl_selected_row;
    for (int c = 0; c < ShowTable::kColumns; ++c) {
        // Row 1 is the first cue, so there is no cue before it and dashes stand in; the caption
        // row must not show up as a cue.
        sgLetzteZuendung->item(1, c)->setText(s == 1 ? QStringLiteral(" - ") : frm_main->showTable.cell(c, s - 1));
        sgLetzteZuendung->item(2, c)->setText(frm_main->showTable.cell(c, s));
    }
}

void Tfrm_sequenz::rbBoxenVonBisClick() {
    for (QWidget* w : std::initializer_list<QWidget*>{eBoxenVon, eBoxenBis, cbBoxenGerade, cbBoxenUngerade})
        w->setEnabled(true);
    eBoxenKonkret->setEnabled(false);
}

// The ticks for even and odd are cleared as well as disabled. rbBoxenVonBisClick only enables them
// again, so after switching there and back both are off.
void Tfrm_sequenz::rbBoxenKonkretClick() {
    eBoxenVon->setEnabled(false);
    eBoxenBis->setEnabled(false);
    for (QCheckBox* c : {cbBoxenGerade, cbBoxenUngerade}) {
        c->setEnabled(false);
        c->setChecked(false);
    }
    eBoxenKonkret->setEnabled(true);
}

void Tfrm_sequenz::bBoxenAnlegenClick() {
    if (rbBoxenVonBis->isChecked())
        BoxenVonBisErmitteln();
    else
        BoxenKonkretErmitteln();
}

// The message is the translated text for the key followed by the untranslated addition. Either
// flag, schlicht or information, selects the milder dialog; everything else is shown as an error.
void Tfrm_sequenz::fehlerZeigen(const SequenzFehler& fehler) {
    const QString text = SprachtextHolen(fehler.schluessel) + fehler.zusatz;
    if (fehler.schlicht || fehler.information)
        Dialogs::information(text);
    else
        Dialogs::error(text);
}

void Tfrm_sequenz::BoxenVonBisErmitteln() {
    // The leading :: is needed: without it the name would be looked up in the class first and find
    // this method. A non-empty key means the input was refused, and then the existing box area
    // stays as it is.
    const BoxenAuswahl a = ::BoxenVonBisErmitteln(eBoxenVon->text(), eBoxenBis->text(), cbBoxenGerade->isChecked(),
                                                  cbBoxenUngerade->isChecked());
    if (!a.fehler.schluessel.isEmpty())
        fehlerZeigen(a.fehler);
    else
        SequenzArbeitsflaecheAnlegen(a.boxen);
}

void Tfrm_sequenz::BoxenKonkretErmitteln() {
    const BoxenAuswahl a = ::BoxenKonkretErmitteln(eBoxenKonkret->text());
    if (!a.fehler.schluessel.isEmpty())
        fehlerZeigen(a.fehler);
    else
        SequenzArbeitsflaecheAnlegen(a.boxen);
}

// Deleting the panel deletes its child widgets too, so the lists must be cleared in the same step
// or they would hold dangling pointers. The new panel is shown explicitly because a child added to
// an already visible parent stays hidden. Both heights go back to one row of boxes.
void Tfrm_sequenz::arbeitsflaecheVerwerfen() {
    delete pSequenz;
    pSequenz = benannt(new QWidget(pSequenzAußen), "pSequenz");
    pSequenz->setGeometry(pSequenzLeft, pSequenzTop, pSequenzWidth, pSequenzHeight);
    pSequenz->show();
    boxenNummern.clear();
    boxenTexte.clear();
    boxenStartkanal.clear();
    boxenAusgewaehlt.clear();
    boxenAbstaende.clear();
    pSequenzAußen->setFixedHeight(m_aussenHoehe);
    resize(width(), m_fensterHoehe);
}

// Replaces the whole area, so start channels and pauses typed earlier are lost. The argument must
// not be boxenNummern itself, since discarding the old area empties that list before it is read
// here. With no boxes an empty panel remains.
void Tfrm_sequenz::SequenzArbeitsflaecheAnlegen(const std::vector<int>& boxen) {
    pSequenzAußen->show();
    arbeitsflaecheVerwerfen();
    const int n = int(boxen.size());
    if (n == 0)
        return;
    const int H = sequenzPanelHeight;
    // Up to ten boxes share the width, and more wrap into rows of ten. Three boxes get 333 pixels
    // each on one row; twelve get 100 each on (12 + 9) / 10 = 2 rows, which makes the panel 160,
    // the outer widget 170 and the window 500 high. The return above keeps n from being 0 in the
    // division.
    const int w = pSequenzWidth / std::min(n, 10);
    const int zeilen = (n + 9) / 10;
    pSequenz->resize(pSequenzWidth, pSequenzHeight + (zeilen - 1) * H);
    pSequenzAußen->setFixedHeight(m_aussenHoehe + (zeilen - 1) * H);
    resize(width(), m_fensterHoehe + (zeilen - 1) * H);

    const SequenzBoxen boxKonfiguration = boxenDesHauptfensters();
    for (int i = 0; i < n; ++i) {
        const int b = boxen[size_t(i)];
        // Row and column of the box: i = 11 gives row 1, column 1.
        const int k = i / 10;
        const int p = i - 10 * k;
        auto* text = new QLabel("Box " + QString::number(b) + "/", pSequenz);
        QFont schrift = text->font();
        schrift.setPointSize(10);
        text->setFont(schrift);
        // No layout manages these widgets, so the label has to take its real size now; the fields
        // beside and below it are placed by its width and height.
        text->adjustSize();
        text->move(p * w + 10, k * H + 5);
        auto* start = new QLineEdit(pSequenz);
        start->setObjectName("boxenStartkanal" + QString::number(i));
        // Proposes a channel for the box, searched from channel 1 on; -1 is shown when there is no
        // main window. The operator may overwrite it, and the text is read back on inserting.
        const int frei = frm_main ? FreierKanalErmitteln(*frm_main, boxKonfiguration, b, 1) : -1;
        start->setText(QString::number(frei));
        start->setGeometry(p * w + text->width() + 10, k * H, 30, start->sizeHint().height());
        auto* tick = new QCheckBox(pSequenz);
        tick->setObjectName("boxenAusgewaehlt" + QString::number(i));
        tick->setChecked(true);
        tick->move(p * w + 10, text->height() + 10 + k * H);
        boxenNummern.push_back(b);
        boxenTexte << text;
        boxenStartkanal << start;
        boxenAusgewaehlt << tick;
        // A pause lies between two boxes, so the last box has none and boxenAbstaende is one
        // shorter than the other lists. Entry i is the pause after box i.
        if (i < n - 1) {
            auto* pause = new QLineEdit("0,00", pSequenz);
            pause->setObjectName("boxenAbstaende" + QString::number(i));
            pause->setGeometry(p * w + text->width() + 10, start->height() + k * H, 40, start->height());
            boxenAbstaende << pause;
        }
    }
    // The panel is already visible, so children created since then have to be shown one by one.
    for (QWidget* c : pSequenz->findChildren<QWidget*>())
        c->show();
}

void Tfrm_sequenz::bSequenzEinfuegenClick() {
    if (!frm_main)
        return;
    SequenzEingabe e;
    e.anzahl = eSequenzAnzahlZuendungen->text();
    e.intervall = eSequenzAbstandZuendungen->text();
    e.abstand = eAbstand->text();
    // The lists run in parallel by index. The last box has no pause field and passes an empty
    // text.
    for (int i = 0; i < int(boxenNummern.size()); ++i)
        e.boxen.push_back({boxenNummern[size_t(i)], boxenStartkanal[i]->text(), boxenAusgewaehlt[i]->isChecked(),
                           i < boxenAbstaende.size() ? boxenAbstaende[i]->text() : QString()});
    // Works out the whole sequence before anything is inserted, so a refused input leaves the show
    // unchanged.
    const SequenzErgebnis r = SequenzErzeugen(*frm_main, e, boxenDesHauptfensters());
    // The decimal fields show the form they were read in, as far as the checks got.
    if (!r.intervall.isEmpty())
        eSequenzAbstandZuendungen->setText(r.intervall);
    if (!r.abstand.isEmpty())
        eAbstand->setText(r.abstand);
    // r.pausen is indexed like the pause fields and must have an entry for each of them, even when
    // the checks stopped early; an empty entry leaves the field as typed.
    for (int i = 0; i < boxenAbstaende.size(); ++i)
        if (!r.pausen[size_t(i)].isEmpty())
            boxenAbstaende[i]->setText(r.pausen[size_t(i)]);
    if (!r.ok()) {
        fehlerZeigen(r.fehler);
        return;
    }
    SequenzEinfuegen(*frm_main, r);
    // The insertion changed the table, so the context rows are read again.
    AktuelleShowzeileAnzeigen();
    if (r.sequenzen.empty())
        aktuelleSequenzlaenge = r.t0;
}

// Hiding comes first, then the discard brings the window back to its base height. The box choice
// and eAbstand keep their values.
void Tfrm_sequenz::bRuecksetzenClick() {
    pSequenzAußen->hide();
    arbeitsflaecheVerwerfen();
    eSequenzAnzahlZuendungen->setText("0");
    eSequenzAbstandZuendungen->setText("0,00");
}

void Tfrm_sequenz::bSequenzSchließenClick() {
    close();
}

// A single firing has no interval, so the field is locked for a count of 1. An empty count reads
// as 0 and leaves it open.
void Tfrm_sequenz::eSequenzAnzahlZuendungenKeyUp() {
    eSequenzAbstandZuendungen->setEnabled(eSequenzAnzahlZuendungen->text().toInt() != 1);
}
