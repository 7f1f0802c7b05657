/*
 * Shows and edits the options of the flame boxes that have cues, and estimates their gas
 * consumption. FormShow fills the list from frm_main->brenner_kanal, and a click on a box loads
 * its values into the edits. Edits write straight into that box's entry in the main window when
 * they lose the focus, so there is no cancel that takes them back. The total effect time of the
 * chosen box stays in summe, from which stufeClick works out the consumption for another level.
 * Closing takes over a pending edit first and then has the main window save the companion file.
 */
#include "editing/ui/unit_brenner_optionen.h"

#include "app/brenner.h"
#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "editing/brennerverbrauch.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_brenner_optionen* frm_brenner_optionen = nullptr;

namespace {
// Put before the number when the list is filled and cut off again in gewaehlteBox; both must use
// the same prefix.
const QString kBoxPrefix = QStringLiteral("Box-");

QString zahlText(double v) {
    return IniFile::floatToText(v);
}

// Accepts a comma or a point as decimal sign: " 2,5 " gives 2.5. Empty text gives no value, and
// neither does a number with a thousands separator, as "1.234,5" becomes "1.234.5".
std::optional<double> kommazahl(const QString& text) {
    bool ok = false;
    const double v = QString(text).trimmed().replace(',', '.').toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Whole numbers only: " 45 " gives 45, while "4,5" and empty text give no value.
std::optional<int> ganzeZahl(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
} // namespace

Tfrm_brenner_optionen::Tfrm_brenner_optionen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_brenner_optionen");
    setWindowTitle("frmBrennerOptionen");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const auto label = [this](QLabel*& l, const char* name, const char* text) {
        l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(name);
    };
    const auto edit = [this](QLineEdit*& e, const char* name, bool nurLesen) {
        e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(nurLesen);
    };
    lbBrennerKanaele = new QListWidget(this);
    lbBrennerKanaele->setObjectName("lbBrennerKanaele");
    lbBrennerKanaele->setFixedWidth(110);
    edit(eVonWinkel, "eVonWinkel", false);
    edit(eBis, "eBis", false);
    edit(eKleineFlamme, "eKleineFlamme", false);
    edit(eGrosseFlamme, "eGrosseFlamme", false);
    edit(eBrennerArt, "eBrennerArt", true);
    edit(eAnzZuendungen, "eAnzZuendungen", true);
    edit(eEffektzeitGes, "eEffektzeitGes", true);
    label(lBis, "lBis", "-");
    label(lbEndwinkel, "lbEndwinkel", "lbEndwinkel");
    label(lbKleineFlamme, "lbKleineFlamme", "lbKleineFlamme");
    label(lbGrosseFlamme, "lbGrosseFlamme", "lbGrosseFlamme");
    label(lbBrennerArt, "lbBrennerArt", "lbBrennerArt");
    label(lblAnzZuendungen, "lblAnzZuendungen", "lblAnzZuendungen");
    label(lblEffektzeitGes, "lblEffektzeitGes", "lblEffektzeitGes");
    label(lblVerbrauch, "lblVerbrauch", "lblVerbrauch");
    pVerbrauch = new QWidget(this);
    pVerbrauch->setObjectName("pVerbrauch");
    edit(eVerbrauch, "eVerbrauch", true);
    eVerbrauch->setParent(pVerbrauch);
    // The three buttons share pVerbrauch as parent, which makes them exclude one another without a
    // button group.
    const auto radio = [this](QRadioButton*& rb, const char* name) {
        rb = new QRadioButton(QString::fromLatin1(name), pVerbrauch);
        rb->setObjectName(name);
    };
    radio(rbLOW, "rbLOW");
    radio(rbMID, "rbMID");
    radio(rbHIGH, "rbHIGH");
    bClose = makeBitBtn("bClose", "Close", this);
    bClose->setAutoDefault(false);

    auto* winkel = new QHBoxLayout;
    winkel->addWidget(eVonWinkel);
    winkel->addWidget(lBis);
    winkel->addWidget(eBis);
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(lbEndwinkel, row, 0);
    grid->addLayout(winkel, row++, 1);
    for (auto [l, e] : {std::pair{lbKleineFlamme, eKleineFlamme}, {lbGrosseFlamme, eGrosseFlamme},
                        {lbBrennerArt, eBrennerArt}, {lblAnzZuendungen, eAnzZuendungen},
                        {lblEffektzeitGes, eEffektzeitGes}}) {
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row++, 1);
    }
    auto* verbrauch = new QHBoxLayout(pVerbrauch);
    verbrauch->setContentsMargins(0, 0, 0, 0);
    verbrauch->addWidget(eVerbrauch);
    verbrauch->addWidget(rbLOW);
    verbrauch->addWidget(rbMID);
    verbrauch->addWidget(rbHIGH);
    grid->addWidget(lblVerbrauch, row, 0);
    grid->addWidget(pVerbrauch, row++, 1);
    auto* oben = new QHBoxLayout;
    oben->addWidget(lbBrennerKanaele);
    oben->addLayout(grid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(buttonRow({bClose}));
    resize(560, 300);

    connect(lbBrennerKanaele, &QListWidget::itemClicked, this, [this] { lbBrennerKanaeleClick(); });
    // The signal clicked comes from the user and not from setChecked, which is why FormShow calls
    // stufeClick itself after checking a button.
    connect(rbLOW, &QRadioButton::clicked, this, [this] { stufeClick(1); });
    connect(rbMID, &QRadioButton::clicked, this, [this] { stufeClick(2); });
    connect(rbHIGH, &QRadioButton::clicked, this, [this] { stufeClick(3); });
    connect(bClose, &QPushButton::clicked, this, &Tfrm_brenner_optionen::bCloseClick);
    // Only line edits may get this filter, because eventFilter casts the watched object to
    // QLineEdit unchecked.
    for (QLineEdit* e : {eVonWinkel, eBis, eKleineFlamme, eGrosseFlamme})
        e->installEventFilter(this);
}

void Tfrm_brenner_optionen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_brenner_optionen::FormShow() {
    move(frm_main->windowY_brenner_optionen, frm_main->windowX_brenner_optionen);
    FormularUebersetzen(this);
    if (const QString titel = SprachtextHolen("frmBrennerOptionen"); !titel.isEmpty())
        setWindowTitle(titel);
    // Clearing the list also drops the current item, so gewaehlteBox returns null until the user
    // picks a box.
    lbBrennerKanaele->clear();
    for (const TBrennerBox& b : frm_main->brenner_kanal) {
        // A box is listed only if its number reads as an integer and its count in box_kanal is not
        // zero. The toInt in lbBrennerKanaeleClick relies on this.
        bool ok = false;
        const int box = b.BoxNr.toInt(&ok);
        if (ok && frm_main->box_kanal.at(box, 0).value(0) != 0)
            lbBrennerKanaele->addItem(kBoxPrefix + b.BoxNr);
    }
    // The fields stay empty and disabled until a box is clicked; optionVerlassen ignores disabled
    // edits.
    for (QLineEdit* e : {eVonWinkel, eBis, eKleineFlamme, eGrosseFlamme, eBrennerArt, eAnzZuendungen,
                         eEffektzeitGes, eVerbrauch}) {
        e->clear();
        e->setEnabled(false);
    }
    summe = 0;
    // Levels other than 1 and 3 count as the middle one: a stored 0 or 7 checks rbMID, and the
    // call below writes 2 back to the main window and the settings.
    QRadioButton* stufe = frm_main->gas_verbrauch == 1 ? rbLOW : frm_main->gas_verbrauch == 3 ? rbHIGH : rbMID;
    stufe->setChecked(true);
    stufeClick(frm_main->gas_verbrauch == 1 || frm_main->gas_verbrauch == 3 ? frm_main->gas_verbrauch : 2);
}

// Finds the entry in the main window's own list through the text of the current item. The pointer
// leads into frm_main->brenner_kanal, so changes reach the show's data directly, and it must not
// be kept once that list changes. With duplicate numbers the first entry is taken; no selection or
// no match gives null.
TBrennerBox* Tfrm_brenner_optionen::gewaehlteBox() const {
    const QListWidgetItem* item = lbBrennerKanaele->currentItem();
    if (!item)
        return nullptr;
    // "Box-12" gives "12", which is compared as text with BoxNr.
    const QString nr = item->text().mid(kBoxPrefix.size());
    for (TBrennerBox& b : frm_main->brenner_kanal)
        if (b.BoxNr == nr)
            return &b;
    return nullptr;
}

void Tfrm_brenner_optionen::lbBrennerKanaeleClick() {
    const TBrennerBox* b = gewaehlteBox();
    if (!b)
        return;
    const int box = b->BoxNr.toInt();
    eKleineFlamme->setText(zahlText(b->KleineFlamme));
    eGrosseFlamme->setText(zahlText(b->GrosseFlamme));
    eVonWinkel->setText(QString::number(b->Anfangswinkel));
    eBis->setText(QString::number(b->Endwinkel));
    eBrennerArt->setText(b->BrennerArt);
    eAnzZuendungen->setText(QString::number(frm_main->box_kanal.at(box, 0).value(0)));
    // Kept as a member so that a change of level need not go through the show table again.
    summe = EffektzeitSumme(frm_main->showTable, box);
    eEffektzeitGes->setText(zahlText(summe));
    eVerbrauch->setText(VerbrauchText(Verbrauch(summe, frm_main->gas_verbrauch)));
    for (QLineEdit* e : {eVonWinkel, eBis, eKleineFlamme, eGrosseFlamme, eBrennerArt, eAnzZuendungen,
                         eEffektzeitGes, eVerbrauch})
        e->setEnabled(true);
}

bool Tfrm_brenner_optionen::eventFilter(QObject* watched, QEvent* event) {
    // Clicking another box takes the focus from the edit before the list changes its current item,
    // so the value still goes to the box it was typed for.
    if (event->type() == QEvent::FocusOut)
        optionVerlassen(static_cast<QLineEdit*>(watched));
    return QDialog::eventFilter(watched, event);
}

// A value that does not read keeps the option as it was, and the edit shows it again.
void Tfrm_brenner_optionen::optionVerlassen(QLineEdit* edit) {
    TBrennerBox* b = gewaehlteBox();
    // Disabling an edit that has the focus also sends a FocusOut; nothing is taken over then, nor
    // while no box is selected.
    if (!b || !edit->isEnabled())
        return;
    if (edit == eVonWinkel || edit == eBis) {
        // The reference points into the box's entry, so the assignment below changes the option
        // itself. With an Endwinkel of 90, the text "abc" leaves 90 in place and the edit shows 90
        // again, while "45" stores 45.
        int& wert = edit == eVonWinkel ? b->Anfangswinkel : b->Endwinkel;
        wert = ganzeZahl(edit->text()).value_or(wert);
        edit->setText(QString::number(wert));
    } else {
        double& wert = edit == eKleineFlamme ? b->KleineFlamme : b->GrosseFlamme;
        wert = kommazahl(edit->text()).value_or(wert);
        edit->setText(zahlText(wert));
    }
}

void Tfrm_brenner_optionen::stufeClick(int gas_verbrauch) {
    // Without a chosen box there is no effect time to work with, but the level is still remembered
    // for the next one.
    if (lbBrennerKanaele->currentItem())
        eVerbrauch->setText(VerbrauchText(Verbrauch(summe, gas_verbrauch)));
    frm_main->gas_verbrauch = gas_verbrauch;
    IniFile(settingsFilePath()).writeInteger("GasVerbrauch", "Auswahl", gas_verbrauch);
}

void Tfrm_brenner_optionen::bCloseClick() {
    close();
}

void Tfrm_brenner_optionen::done(int result) {
    // Runs before the dialog hides, while the focus and the window's position can still be read.
    FormClose();
    QDialog::done(result);
}

void Tfrm_brenner_optionen::FormClose() {
    // An edit that still has the focus gives its value first.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
        optionVerlassen(edit);
    storeWindowPlace(this, frm_main->windowX_brenner_optionen, frm_main->windowY_brenner_optionen);
    // Must come last, so that the file holds the value just taken from the focused edit.
    frm_main->save_infoFile();
}
