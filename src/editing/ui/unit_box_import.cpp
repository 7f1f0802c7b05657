/*
 * Lets the user pick one entry from a list of box settings and returns its text together with the
 * state of the check box. waehlen fills the list and blocks in exec; showing the dialog runs
 * FormShow, which preselects the first entry and clears the previous choice. The accept button or
 * a double click stores the current entry, while any other way out leaves the choice empty.
 */
#include "editing/ui/unit_box_import.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "platform/ui/bitbtn.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

Tfrm_box_import* frm_box_import = nullptr;

Tfrm_box_import::Tfrm_box_import(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_box_import");
    setWindowTitle("frm_box_import");
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(16);
    setFont(f);
    lDefaultBoxWaehlen = new QLabel("lDefaultBoxWaehlen", this);
    lDefaultBoxWaehlen->setObjectName("lDefaultBoxWaehlen");
    lDefaultBoxWaehlen->setWordWrap(true);
    boxListe = new QListWidget(this);
    boxListe->setObjectName("boxListe");
    cbAuswahlUebernehmen = new QCheckBox("cbAuswahlUebernehmen", this);
    cbAuswahlUebernehmen->setObjectName("cbAuswahlUebernehmen");
    bUebernehmen = makeBitBtn("bUebernehmen", "Übernehmen", this);
    bAbbrechen = makeBitBtn("bAbbrechen", "Abbrechen", this);
    for (BitBtn* b : {bUebernehmen, bAbbrechen}) {
        b->setFixedSize(120, 50);
        // Without this, Enter anywhere in the dialog could press one of the buttons.
        b->setAutoDefault(false);
    }
    auto* unten = new QHBoxLayout;
    unten->addWidget(cbAuswahlUebernehmen, 1);
    unten->addWidget(bUebernehmen);
    unten->addWidget(bAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lDefaultBoxWaehlen);
    layout->addWidget(boxListe, 1);
    layout->addLayout(unten);
    resize(612, 337);

    connect(bUebernehmen, &QPushButton::clicked, this, &Tfrm_box_import::bUebernehmenClick);
    connect(bAbbrechen, &QPushButton::clicked, this, &Tfrm_box_import::bAbbrechenClick);
    connect(boxListe, &QListWidget::itemDoubleClicked, this, &Tfrm_box_import::bUebernehmenClick);
}

BoxDateiWahl Tfrm_box_import::waehlen(const QStringList& entries) {
    // The list must be filled before exec, because FormShow selects its first row while the dialog
    // opens.
    boxListe->clear();
    boxListe->addItems(entries);
    exec();
    // The result of exec is not needed: an empty file text stands for cancelling. The check box
    // state is returned in that case too, and it carries over to the next call.
    return {gewaehlteDatei, cbAuswahlUebernehmen->isChecked()};
}

void Tfrm_box_import::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_box_import::FormShow() {
    FormularUebersetzen(this);
    cbAuswahlUebernehmen->setText(SprachtextHolen("cbAuswahlUebernehmen"));
    if (boxListe->count() > 0)
        boxListe->setCurrentRow(0);
    gewaehlteDatei.clear();
}

void Tfrm_box_import::bUebernehmenClick() {
    // With nothing selected the dialog is still accepted, but the choice stays empty.
    if (const QListWidgetItem* item = boxListe->currentItem())
        gewaehlteDatei = item->text();
    accept();
}

void Tfrm_box_import::bAbbrechenClick() {
    reject();
}
