/*
 * Builds the input fields of a reserve channel and keeps them in step with each other.
 * felderAufbauen has to run first, since the methods that fill or show fields use the widgets it
 * creates. The chosen function decides which of three panels is visible. For a sequence, a row
 * number leads through zeitDerZeile to a time from the main window's show table, and the two times
 * lead to the duration.
 */
#include "editing/ui/reservefelder.h"

#include "app/language.h"
#include "app/ui/unit_main.h"
#include "editing/reservekanal.h"
#include "editing/reservekanalverwaltung.h"
#include "editing/ui/bildfeld.h"
#include "editing/ui/unit_button_auswahl.h"
#include "editing/ui/unit_icon_auswahl.h"
#include "platform/dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Returns the pointer in its own type, so creating, naming and assigning a widget fit into one
// expression.
template <class W>
W* benannt(W* w, const char* name) {
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// The name also serves as the first caption.
QLabel* label(QWidget* parent, const char* name) {
    return benannt(new QLabel(QString::fromUtf8(name), parent), name);
}

QLineEdit* nurLesen(QWidget* parent, const char* name, const QString& text) {
    auto* e = benannt(new QLineEdit(text, parent), name);
    e->setReadOnly(true);
    return e;
}

// Calls a handler when the left button is released over a line edit. The field is its parent, so
// Qt deletes the filter together with the field.
class Klick : public QObject {
public:
    Klick(QLineEdit* feld, std::function<void()> handler) : QObject(feld), m_handler(std::move(handler)) {
        feld->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // The type is tested first because the cast is valid for mouse events only.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_handler();
        // Returning false lets the field handle the event itself as well.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

// An editable list of cue rows. NoInsert keeps a typed number from becoming a list entry.
ZeilenListe::ZeilenListe(const char* name, QWidget* parent) : QComboBox(parent) {
    setObjectName(QString::fromLatin1(name));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Typing takes the digits and Backspace only.
    lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
}

// The list is rebuilt at each opening, so it follows the table as it grows or shrinks. Clearing
// and refilling change the edit text, which is why it is saved before and restored after.
void ZeilenListe::showPopup() {
    const QString text = currentText();
    clear();
    // Row 0 and the last row are left out: a table of 12 rows offers 1 to 10.
    const int cues = frm_main ? frm_main->showTable.rowCount() - 2 : 0;
    for (int r = 1; r <= cues; ++r)
        addItem(QString::number(r));
    setEditText(text);
    QComboBox::showPopup();
}

// The members are plain pointers to widgets that Qt's parent chain owns. The returned widget
// belongs to fenster but stands in no layout yet.
QWidget* ReserveFelder::felderAufbauen(QWidget* fenster) {
    auto* alles = new QWidget(fenster);
    auto* layout = new QVBoxLayout(alles);
    layout->setContentsMargins(0, 0, 0, 0);

    pAllgemein = benannt(new QWidget(alles), "pAllgemein");
    auto* g = new QGridLayout(pAllgemein);
    lName = label(pAllgemein, "lName");
    eName = benannt(new QLineEdit(pAllgemein), "eName");
    lBeschreibung = label(pAllgemein, "lBeschreibung");
    eBeschreibung = benannt(new QLineEdit(pAllgemein), "eBeschreibung");
    lBilder = label(pAllgemein, "lBilder");
    imageOn = new BildFeld("imageOn", {70, 70}, pAllgemein);
    imageOff = new BildFeld("imageOff", {70, 70}, pAllgemein);
    iIcon = new BildFeld("iIcon", {36, 36}, pAllgemein);
    lShortcut = label(pAllgemein, "lShortcut");
    eShortcut = benannt(new QLineEdit(pAllgemein), "eShortcut");
    eShortcut->setMaxLength(1);
    eShortcut->setFixedWidth(40);
    cbShortcut = benannt(new QComboBox(pAllgemein), "cbShortcut");
    cbShortcut->setMaxVisibleItems(20);
    lFunktion = label(pAllgemein, "lFunktion");
    cbFunktion = benannt(new QComboBox(pAllgemein), "cbFunktion");
    g->addWidget(lName, 0, 0);
    g->addWidget(eName, 0, 1, 1, 3);
    g->addWidget(lBeschreibung, 1, 0);
    g->addWidget(eBeschreibung, 1, 1, 1, 3);
    g->addWidget(lBilder, 2, 0);
    auto* bilder = new QHBoxLayout;
    bilder->addWidget(imageOn);
    bilder->addWidget(imageOff);
    bilder->addWidget(iIcon);
    bilder->addStretch();
    g->addLayout(bilder, 2, 1, 1, 3);
    g->addWidget(lShortcut, 3, 0);
    g->addWidget(eShortcut, 3, 1);
    g->addWidget(cbShortcut, 3, 2);
    g->addWidget(lFunktion, 4, 0);
    g->addWidget(cbFunktion, 4, 1, 1, 3);
    g->setColumnStretch(3, 1);
    layout->addWidget(pAllgemein);

    pBoxKanal = benannt(new QWidget(alles), "pBoxKanal");
    auto* b = new QGridLayout(pBoxKanal);
    lBox = label(pBoxKanal, "lBox");
    cbBox = benannt(new QComboBox(pBoxKanal), "cbBox");
    lKanal = label(pBoxKanal, "lKanal");
    cbKanal = benannt(new QComboBox(pBoxKanal), "cbKanal");
    for (QComboBox* c : {cbBox, cbKanal})
        c->setMaxVisibleItems(20);
    b->addWidget(lBox, 0, 0);
    b->addWidget(cbBox, 0, 1);
    b->addWidget(lKanal, 1, 0);
    b->addWidget(cbKanal, 1, 1);
    b->setColumnStretch(2, 1);

    pSequenz = benannt(new QWidget(alles), "pSequenz");
    auto* s = new QGridLayout(pSequenz);
    lStartzeile = label(pSequenz, "lStartzeile");
    eStartzeile = new ZeilenListe("eStartzeile", pSequenz);
    // The times and the duration are read only because they follow from the chosen rows.
    eStartzeit = nurLesen(pSequenz, "eStartzeit", "000:00,00");
    lEndzeile = label(pSequenz, "lEndzeile");
    eEndzeile = new ZeilenListe("eEndzeile", pSequenz);
    eEndzeit = nurLesen(pSequenz, "eEndzeit", "000:00,00");
    lDauer = label(pSequenz, "lDauer");
    eDauer = nurLesen(pSequenz, "eDauer", "000,00");
    s->addWidget(lStartzeile, 0, 0);
    s->addWidget(eStartzeile, 0, 1);
    s->addWidget(eStartzeit, 0, 2);
    s->addWidget(lEndzeile, 1, 0);
    s->addWidget(eEndzeile, 1, 1);
    s->addWidget(eEndzeit, 1, 2);
    s->addWidget(lDauer, 2, 0);
    s->addWidget(eDauer, 2, 2);
    s->setColumnStretch(3, 1);

    pGruppeAktivierenDeaktivieren = benannt(new QWidget(alles), "pGruppeAktivierenDeaktivieren");
    auto* gr = new QGridLayout(pGruppeAktivierenDeaktivieren);
    // Both radio buttons have the same parent, so Qt lets only one of them be checked.
    rbGruppeDevice = benannt(new QRadioButton("rbGruppeDevice", pGruppeAktivierenDeaktivieren), "rbGruppeDevice");
    rbGruppeIgnition =
        benannt(new QRadioButton("rbGruppeIgnition", pGruppeAktivierenDeaktivieren), "rbGruppeIgnition");
    cbGruppeBez = benannt(new QComboBox(pGruppeAktivierenDeaktivieren), "cbGruppeBez");
    cbGruppeBez->setMaxVisibleItems(28);
    gr->addWidget(rbGruppeDevice, 0, 0);
    gr->addWidget(rbGruppeIgnition, 1, 0);
    gr->addWidget(cbGruppeBez, 0, 1);
    gr->setColumnStretch(2, 1);

    // The three function panels lie at the same place.
    auto* stelle = new QGridLayout;
    for (QWidget* p : {pBoxKanal, pSequenz, pGruppeAktivierenDeaktivieren})
        stelle->addWidget(p, 0, 0, Qt::AlignTop);
    layout->addLayout(stelle);
    layout->addStretch();
    panelsVerbergen();
    return alles;
}

void ReserveFelder::panelsVerbergen() {
    for (QWidget* p : {pBoxKanal, pSequenz, pGruppeAktivierenDeaktivieren})
        p->hide();
}

// funktion is the index in cbFunktion. 1 shows box and channel, 2 the sequence, 3 and 4 share the
// group panel, and any other value leaves all three hidden.
void ReserveFelder::funktionspanelZeigen(int funktion) {
    // The panels share one grid cell, so the old one has to go before another is shown.
    panelsVerbergen();
    if (funktion == 1)
        pBoxKanal->show();
    else if (funktion == 2)
        pSequenz->show();
    else if (funktion == 3 || funktion == 4)
        pGruppeAktivierenDeaktivieren->show();
}

// The entries are added in the order of the function numbers, so an entry's index is its function.
// Clearing and refilling change the current index, so connected handlers run unless the caller
// blocks the signals.
void ReserveFelder::funktionenFuellen() {
    cbFunktion->clear();
    for (int f = 0; f <= 4; ++f) {
        const QString text = SprachtextHolen(FunktionsSchluessel(f));
        // A function without a text in the language shows its key instead of an empty entry.
        cbFunktion->addItem(text.isEmpty() ? FunktionsSchluessel(f) : text);
    }
}

void ReserveFelder::gruppeBezeichnungFuellen(const QString& art) {
    cbGruppeBez->clear();
    cbGruppeBez->addItems(Reserveverwaltung::GruppeBezeichnungen(art));
}

// Gives empty text without a main window or for a row outside the cues; row 0, as set by
// sequenzVorbelegen for an empty table, is such a row.
QString ReserveFelder::zeitDerZeile(int row) {
    if (!frm_main || row < 1 || row > frm_main->showTable.rowCount() - 2)
        return QString();
    return frm_main->showTable.cell(ShowTableDocument::colZeit, row);
}

// The filter is owned by the field, so the pointer need not be kept. A second call for the same
// field adds a handler and does not replace the first.
void ReserveFelder::beiKlick(QLineEdit* feld, std::function<void()> handler) {
    new Klick(feld, std::move(handler));
}

// Sets start and end to the first cue, or to row 0 with empty times when the table has fewer than
// three rows. The duration field is left as it is.
int ReserveFelder::sequenzVorbelegen() {
    const bool keineZuendung = !frm_main || frm_main->showTable.rowCount() < 3;
    const int row = keineZuendung ? 0 : 1;
    const QString zeit = keineZuendung ? QString() : zeitDerZeile(1);
    {
        // Blocked so that no handler runs while one field has the new row and the other still the
        // old one. The block ends before the times are set.
        const QSignalBlocker s(eStartzeile), e(eEndzeile);
        eStartzeile->setEditText(QString::number(row));
        eEndzeile->setEditText(QString::number(row));
    }
    eStartzeit->setText(zeit);
    eEndzeit->setText(zeit);
    return row;
}

// Takes over the typed start or end row. Text that is no number sets *row to 0 and returns false
// with times and duration unchanged. A number outside the cues still returns true, and its time
// field becomes empty.
bool ReserveFelder::zeileUebernehmen(bool start, int laengsteDauerMs, int* row) {
    bool ok = false;
    *row = (start ? eStartzeile : eEndzeile)->currentText().toInt(&ok);
    if (!ok)
        return false;
    (start ? eStartzeit : eEndzeit)->setText(zeitDerZeile(*row));
    // With "-" in the other time field there is no pair of times to compute from.
    if ((start ? eEndzeit : eStartzeit)->text() == u"-")
        eDauer->setText(QStringLiteral("0,00"));
    else
        DauerZeigen(laengsteDauerMs);
    return true;
}

void ReserveFelder::DauerZeigen(int laengsteDauerMs) {
    const Reserveverwaltung::Dauer d =
        Reserveverwaltung::DauerBerechnen(eStartzeit->text(), eEndzeit->text(), laengsteDauerMs);
    // The message does not stop the update: the text from DauerBerechnen is shown in either case.
    if (d.zuLang)
        Dialogs::error(SprachtextHolen("reservekanal_zu_lange"));
    eDauer->setText(d.text);
}

// Runs the icon picker for iIcon and the button picker for the other fields. exec returns when the
// picker closes, so the pick is read after it.
QString ReserveFelder::bildWaehlen(BildFeld* feld) {
    const bool icon = feld == iIcon;
    if (icon)
        frm_icon_auswahl->exec();
    else
        frm_button_auswahl->exec();
    const QString pfad = icon ? gewaehltesIcon : gewaehlteFarbe;
    // An empty path means a cancel: the field keeps its picture, and the caller gets the empty
    // path.
    if (!pfad.isEmpty())
        feld->bildLaden(pfad);
    return pfad;
}
