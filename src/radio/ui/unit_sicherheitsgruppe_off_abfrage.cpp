/*
 * Asks for consent in a modal dialog and leaves the answer in durchfuehren, which the caller reads
 * after the dialog has closed. The constructor builds the widgets once; each showing fills in the
 * texts and returns the choice to "not agreed", so one object can be used again. A click on either
 * radio button runs zustimmungGeaendert, which alone can enable the off button.
 */
#include "radio/ui/unit_sicherheitsgruppe_off_abfrage.h"

#include "app/language.h"
#include "app/ui/translate.h"
#include "platform/ui/bitbtn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSicherheitsgruppeOffAbfrage* frmSicherheitsgruppeOffAbfrage = nullptr;

TfrmSicherheitsgruppeOffAbfrage::TfrmSicherheitsgruppeOffAbfrage(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSicherheitsgruppeOffAbfrage");
    setWindowTitle("frmSicherheitsgruppeOffAbfrage");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // The loop works on the addresses of the label members, so creating a label also fills the
    // member that showEvent later writes to.
    for (auto [feld, name] : {std::pair{&lText1, "lText1"}, {&lText2, "lText2"}, {&lText3, "lText3"}}) {
        *feld = new QLabel(this);
        (*feld)->setObjectName(name);
        (*feld)->setWordWrap(true);
        layout->addWidget(*feld);
    }
    rbZustimmung1 = new QRadioButton(this);
    rbZustimmung1->setObjectName("rbZustimmung1");
    rbZustimmung2 = new QRadioButton(this);
    rbZustimmung2->setObjectName("rbZustimmung2");
    layout->addWidget(rbZustimmung1);
    layout->addWidget(rbZustimmung2);
    // clicked comes from the user's action and not from setChecked, which is why showEvent has to
    // disable the off button itself.
    connect(rbZustimmung1, &QRadioButton::clicked, this, &TfrmSicherheitsgruppeOffAbfrage::zustimmungGeaendert);
    connect(rbZustimmung2, &QRadioButton::clicked, this, &TfrmSicherheitsgruppeOffAbfrage::zustimmungGeaendert);
    bGeraeteAusschalten = new BitBtn(this);
    bGeraeteAusschalten->setObjectName("bGeraeteAusschalten");
    bAusschaltenAbbrechen = new BitBtn(this);
    bAusschaltenAbbrechen->setObjectName("bAusschaltenAbbrechen");
    // Push buttons in a dialog are auto-default otherwise, and Enter could then trigger one of
    // them without a deliberate click.
    for (BitBtn* b : {bGeraeteAusschalten, bAusschaltenAbbrechen})
        b->setAutoDefault(false);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bGeraeteAusschalten);
    knoepfe->addWidget(bAusschaltenAbbrechen);
    layout->addLayout(knoepfe);
    connect(bGeraeteAusschalten, &QPushButton::clicked, this, [this] {
        // Set before accept(), because accept() ends the dialog and whoever waits for it may read
        // the flag at once.
        durchfuehren = true;
        accept();
    });
    connect(bAusschaltenAbbrechen, &QPushButton::clicked, this, [this] {
        durchfuehren = false;
        reject();
    });
}

void TfrmSicherheitsgruppeOffAbfrage::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    setWindowTitle(SprachtextHolen(QStringLiteral("bSicherheitGroupOff_frage_teil1")));
    lText1->setText(SprachtextHolen(QStringLiteral("bSicherheitGroupOff_frage_teil2")));
    lText2->setText(SprachtextHolen(QStringLiteral("bSicherheitGroupOff_frage_teil3")));
    lText3->setText(SprachtextHolen(QStringLiteral("bSicherheitGroupOff_frage_teil4")));
    // Closing with Escape goes to reject() without passing the cancel button's handler; this reset
    // makes that count as a refusal too, even after an earlier showing was confirmed.
    durchfuehren = false;
    bGeraeteAusschalten->setEnabled(false);
    // The order matters: both buttons share a parent and are auto-exclusive, so checking this one
    // releases the other, whereas the checked button of such a group cannot be unchecked directly.
    rbZustimmung2->setChecked(true);
    rbZustimmung1->setChecked(false);
    QDialog::showEvent(event);
}

void TfrmSicherheitsgruppeOffAbfrage::zustimmungGeaendert() {
    bGeraeteAusschalten->setEnabled(rbZustimmung1->isChecked() && !rbZustimmung2->isChecked());
}
