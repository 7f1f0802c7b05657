/*
 * Lets the user pick one of two generations in a modal dialog. setup_system_click checks a button
 * and runs the dialog, btn_okClick writes the pick to the settings file and to frm_main, and
 * setup_system_click then repaints the table. Accepting and rejecting both pass through done,
 * which stores the window's place for the next showEvent.
 */
#include "app/ui/unit_systemsetup.h"

#include "app/settingsfile.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_systemsetup* frm_systemsetup = nullptr;

Tfrm_systemsetup::Tfrm_systemsetup(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_systemsetup");
    setWindowTitle("frm_systemsetup");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    box_selectgen = new QGroupBox("box_selectgen", this);
    box_selectgen->setObjectName("box_selectgen");
    // Both buttons have the group box as parent, which makes them exclude each other.
    radio_tx = new QRadioButton("radio_tx", box_selectgen);
    radio_tx->setObjectName("radio_tx");
    radio_pq7 = new QRadioButton("radio_pq7", box_selectgen);
    radio_pq7->setObjectName("radio_pq7");
    auto* group = new QVBoxLayout(box_selectgen);
    group->addWidget(radio_tx);
    group->addWidget(radio_pq7);

    btn_ok = makeBitBtn("btn_ok", "OK", this);
    btn_cancel = makeBitBtn("btn_cancel", "Cancel", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_selectgen);
    layout->addStretch();
    layout->addLayout(buttonRow({btn_ok, btn_cancel}));
    resize(347, 205);

    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_systemsetup::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_systemsetup::btn_cancelClick);
}

// Needs frm_systemsetup and frm_main to exist. A generation other than 1 or 2 checks no button
// here, so the buttons keep their last state.
void Tfrm_systemsetup::setup_system_click() {
    Tfrm_systemsetup* d = frm_systemsetup;
    if (frm_main->system_generation == 1)
        d->radio_tx->setChecked(true);
    else if (frm_main->system_generation == 2)
        d->radio_pq7->setChecked(true);
    if (d->exec() != QDialog::Accepted)
        return;
    // btn_okClick has already set this same value; the buttons do not change between the two
    // reads.
    frm_main->system_generation = d->gewaehlteGeneration();
    frm_main->tbl_main->viewport()->update();
}

// With neither button checked, the result is 1.
int Tfrm_systemsetup::gewaehlteGeneration() const {
    return !radio_tx->isChecked() && radio_pq7->isChecked() ? 2 : 1;
}

void Tfrm_systemsetup::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    if (frm_main)
        restoreWindowPlace(this, frm_main->windowX_systemsetup, frm_main->windowY_systemsetup);
    QDialog::showEvent(event);
}

void Tfrm_systemsetup::btn_okClick() {
    const int generation = gewaehlteGeneration();
    IniFile(settingsFilePath()).writeInteger("system", "generation", generation);
    if (frm_main)
        frm_main->system_generation = generation;
    accept();
}

void Tfrm_systemsetup::btn_cancelClick() {
    reject();
}

// QDialog's accept and reject both end here, so one override covers OK, Cancel and the title bar's
// close button. The place is stored before QDialog::done hides the window.
void Tfrm_systemsetup::done(int result) {
    if (frm_main)
        storeWindowPlace(this, frm_main->windowX_systemsetup, frm_main->windowY_systemsetup);
    QDialog::done(result);
}
