/*
 * Edits the main window's template entry in place: each handler writes its field straight into the
 * reference that vorlage() returns, so there is no separate apply step. showEvent fills the
 * controls from the template and takes a copy of it first; in reset mode done() puts that copy
 * back unless bUebernehmenClick has set its flag. Filling the controls must not count as editing,
 * which is why most handlers hang on signals that only the user triggers.
 */
#include "editing/ui/unit_standardreservekanal.h"

#include "app/language.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "editing/reservekanalverwaltung.h"
#include "editing/ui/bildfeld.h"
#include "platform/dialogs.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_standardreservekanal* frm_standardreservekanal = nullptr;

namespace {
// A stand-by entry that lets vorlage() return a reference even without a main window. It is shared
// and lives until the program ends; what is written to it reaches no show.
TReservekanal& keineVorlage() {
    static TReservekanal leer;
    return leer;
}
} // namespace

Tfrm_standardreservekanal::Tfrm_standardreservekanal(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_standardreservekanal");
    setWindowTitle("frm_standardreservekanal");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(felderAufbauen(this));
    // The template has no shortcut, and default entries take their channel from their number.
    for (QWidget* w : std::initializer_list<QWidget*>{lShortcut, eShortcut, cbShortcut, lKanal, cbKanal})
        w->hide();
    bUebernehmen = new QPushButton("bUebernehmen", this);
    bUebernehmen->setObjectName("bUebernehmen");
    QFont fett = bUebernehmen->font();
    fett.setBold(true);
    bUebernehmen->setFont(fett);
    layout->addWidget(bUebernehmen, 0, Qt::AlignRight);
    setFixedSize(343, 558);

    // textEdited, activated and pressed come from the user alone, so setting these controls in
    // code does not write to the template. currentTextChanged also fires for changes made in code,
    // so the two row fields need their signals blocked while they are filled.
    connect(eName, &QLineEdit::textEdited, this, [this] { vorlage().EName = eName->text(); });
    connect(eBeschreibung, &QLineEdit::textEdited, this, [this] { vorlage().EBeschreibung = eBeschreibung->text(); });
    connect(cbFunktion, &QComboBox::activated, this, &Tfrm_standardreservekanal::cbFunktionChange);
    connect(cbBox, &QComboBox::activated, this, &Tfrm_standardreservekanal::cbBoxChange);
    connect(eStartzeile, &QComboBox::currentTextChanged, this, &Tfrm_standardreservekanal::StartzeileUebernehmen);
    connect(eEndzeile, &QComboBox::currentTextChanged, this, &Tfrm_standardreservekanal::EndzeileUebernehmen);
    connect(rbGruppeDevice, &QRadioButton::pressed, this, &Tfrm_standardreservekanal::rbGruppeDeviceMouseDown);
    connect(rbGruppeIgnition, &QRadioButton::pressed, this, &Tfrm_standardreservekanal::rbGruppeIgnitionMouseDown);
    connect(cbGruppeBez, &QComboBox::activated, this, &Tfrm_standardreservekanal::cbGruppeBezChange);
    connect(bUebernehmen, &QPushButton::clicked, this, &Tfrm_standardreservekanal::bUebernehmenClick);
    for (BildFeld* b : {imageOn, imageOff, iIcon})
        b->onMouseDown = [this, b] { bildNehmen(b); };
}

TReservekanal& Tfrm_standardreservekanal::vorlage() const {
    return frm_main ? frm_main->standardReservekanal : keineVorlage();
}

void Tfrm_standardreservekanal::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    setWindowTitle(SprachtextHolen("frm_standardreservekanal"));
    bUebernehmen->setText(SprachtextHolen("bUebernehmen"));
    rbGruppeDevice->setText(SprachtextHolen("rbGruppeDevice"));
    rbGruppeIgnition->setText(SprachtextHolen("rbGruppeIgnition"));
    standardUebernehmen = false;
    TReservekanal& t = vorlage();
    // The copy has to be taken before reset mode forces its values below, or done() would restore
    // the forced ones.
    m_vorlageVorher = t;
    funktionenFuellen();
    imageOn->bildLaden(t.EImageOn);
    imageOff->bildLaden(t.EImageOff);
    eName->setText(t.EName);
    eBeschreibung->setText(t.EBeschreibung);
    iIcon->bildLaden(t.EIcon);
    cbFunktion->setCurrentIndex(t.EFunktion);
    // Setting the index in code emits no activated signal, so cbFunktionChange does not run and
    // the template is written by hand. This comes before the switch, so reset mode always fills
    // the box list.
    if (standardHerstellen) {
        cbFunktion->setCurrentIndex(1);
        t.EFunktion = 1;
    }
    funktionspanelZeigen(t.EFunktion);
    const int boxen = frm_main ? frm_main->max_boxes_count : 0;
    switch (t.EFunktion) {
    case 1:
        cbBox->clear();
        // The list starts at box 1, so box b is at index b - 1. With a max_boxes_count of 5 it
        // offers 1 to 4, and a template with box 3 selects index 2.
        for (int b = 1; b <= boxen - 1; ++b)
            cbBox->addItem(QString::number(b));
        cbBox->setCurrentIndex(t.EBox - 1);
        if (standardHerstellen) {
            cbBox->setCurrentIndex(0);
            t.EBox = 1;
        }
        break;
    case 2: {
        // Without the blockers, setting the first row would run zeileNehmen while the other fields
        // still hold old values, and could overwrite the template being shown.
        const QSignalBlocker s(eStartzeile), e(eEndzeile);
        eStartzeile->setEditText(QString::number(t.ESeqStartzeile));
        eEndzeile->setEditText(QString::number(t.ESeqEndzeile));
        eStartzeit->setText(t.ESeqStartzeit);
        eEndzeit->setText(t.ESeqEndzeit);
        break;
    }
    case 3:
    case 4:
        // The names depend on the kind of group, so the list is filled before the search. A name
        // that is not found gives -1, which is raised to the first line.
        if (t.EArtGruppe == u"Dev" || t.EArtGruppe == u"Ign") {
            (t.EArtGruppe == u"Dev" ? rbGruppeDevice : rbGruppeIgnition)->setChecked(true);
            gruppeBezeichnungFuellen(t.EArtGruppe);
            cbGruppeBez->setCurrentIndex(std::max(cbGruppeBez->findText(t.EDeactGruppe), 0));
        }
        break;
    default:
        break;
    }
    QDialog::showEvent(event);
}

// Accepting, rejecting and closing the visible window all end here, so this one place covers every
// way out.
void Tfrm_standardreservekanal::done(int result) {
    // Reset mode left without taking over: the template stays as it was.
    if (standardHerstellen && !standardUebernehmen && frm_main)
        frm_main->standardReservekanal = m_vorlageVorher;
    QDialog::done(result);
}

// The line in the list is the function number itself. The template also gets start values for the
// chosen function, because the controls set here in code do not report back.
void Tfrm_standardreservekanal::cbFunktionChange(int line) {
    TReservekanal& t = vorlage();
    t.EFunktion = line;
    funktionspanelZeigen(line);
    if (line == 1) {
        cbBox->clear();
        const int boxen = frm_main ? frm_main->max_boxes_count : 0;
        for (int b = 0; b <= boxen - 1; ++b)
            cbBox->addItem(QString::number(b));
        cbBox->setCurrentIndex(1);
        t.EBox = 1;
    } else if (line == 2) {
        // Start and end begin on the same row, so both times are taken from the one start field.
        t.ESeqStartzeile = t.ESeqEndzeile = sequenzVorbelegen();
        t.ESeqStartzeit = t.ESeqEndzeit = eStartzeit->text();
    } else if (line == 3 || line == 4) {
        rbGruppeDevice->setChecked(true);
        t.EArtGruppe = QStringLiteral("Dev");
        gruppeBezeichnungFuellen("Dev");
        cbGruppeBez->setCurrentIndex(0);
        t.EDeactGruppe = QStringLiteral("-");
    }
}

void Tfrm_standardreservekanal::cbBoxChange(int line) {
    if (line < 0)
        return;
    vorlage().EBox = cbBox->itemText(line).toInt();
    vorlage().EKanal = 1;
}

void Tfrm_standardreservekanal::StartzeileUebernehmen() { zeileNehmen(true); }
void Tfrm_standardreservekanal::EndzeileUebernehmen() { zeileNehmen(false); }

// Shared by both row fields; start tells which one. The row, its time and the duration are stored
// together, and only after zeileUebernehmen has accepted the row within the template's longest
// duration.
void Tfrm_standardreservekanal::zeileNehmen(bool start) {
    int row = 0;
    if (!zeileUebernehmen(start, Reserveverwaltung::kVorlageLaengsteDauerMs, &row))
        return; // the template keeps its row
    TReservekanal& t = vorlage();
    (start ? t.ESeqStartzeile : t.ESeqEndzeile) = row;
    (start ? t.ESeqStartzeit : t.ESeqEndzeit) = (start ? eStartzeit : eEndzeit)->text();
    t.ESeqDauer = eDauer->text();
}

void Tfrm_standardreservekanal::DauerBerechnen() {
    DauerZeigen(Reserveverwaltung::kVorlageLaengsteDauerMs);
}

// Group names are upper case for "Dev" and lower case for "Ign", so a chosen name is carried over
// by changing its case: "B" becomes "b" on switching to "Ign". A "-" has no case and stays. The
// list is refilled first because the search needs the names of the new kind.
void Tfrm_standardreservekanal::gruppenArt(const QString& art) {
    TReservekanal& t = vorlage();
    t.EArtGruppe = art;
    gruppeBezeichnungFuellen(art);
    if (t.EDeactGruppe != u"-") {
        t.EDeactGruppe = art == u"Dev" ? t.EDeactGruppe.toUpper() : t.EDeactGruppe.toLower();
        cbGruppeBez->setCurrentIndex(std::max(cbGruppeBez->findText(t.EDeactGruppe), 0));
    } else {
        cbGruppeBez->setCurrentIndex(0);
    }
}

void Tfrm_standardreservekanal::rbGruppeDeviceMouseDown() { gruppenArt("Dev"); }
void Tfrm_standardreservekanal::rbGruppeIgnitionMouseDown() { gruppenArt("Ign"); }

void Tfrm_standardreservekanal::cbGruppeBezChange(int line) {
    if (line >= 0)
        vorlage().EDeactGruppe = cbGruppeBez->itemText(line);
}

// An empty path leaves the template's picture alone. Any field other than imageOn and imageOff is
// taken as the icon.
void Tfrm_standardreservekanal::bildNehmen(BildFeld* feld) {
    const QString pfad = bildWaehlen(feld);
    if (pfad.isEmpty())
        return;
    TReservekanal& t = vorlage();
    (feld == imageOn ? t.EImageOn : feld == imageOff ? t.EImageOff : t.EIcon) = pfad;
}

void Tfrm_standardreservekanal::bUebernehmenClick() {
    // The flag must be set before accept(), which calls done() at once and reads it there.
    standardUebernehmen = true;
    accept();
}
