/*
 * Lets the user pick one of three special devices and leaves the answer in
 * frm_main->brennerart_dialog_return. Each showing starts with no choice and OK disabled, and
 * opens the list by itself. OK stores the answer before accepting; any other way out ends in done
 * with an empty answer, so callers need only look at that text.
 */
#include "editing/ui/unit_brennerart_dialog.h"

#include "app/boxconfig.h"
#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/ui/bitbtn.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Tfrm_brennerart_dialog* frm_brennerart_dialog = nullptr;

Tfrm_brennerart_dialog::Tfrm_brennerart_dialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_brennerart_dialog");
    setWindowTitle("frmBrennerOptionen");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lbBrennerartWaehlen = new QLabel("lbBrennerartWaehlen", this);
    lbBrennerartWaehlen->setObjectName("lbBrennerartWaehlen");
    cbBrennerart = new QComboBox(this);
    cbBrennerart->setObjectName("cbBrennerart");
    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bOK->setAutoDefault(false);
    bAbbruch = makeBitBtn("bAbbruch", "Abbruch", this);
    bAbbruch->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbBrennerartWaehlen);
    layout->addWidget(cbBrennerart);
    layout->addLayout(buttonRow({bOK, bAbbruch}));
    resize(320, 120);

    // The signal activated comes only from a choice by the user, so the reset to index -1 in
    // FormShow does not enable OK.
    connect(cbBrennerart, &QComboBox::activated, this, [this] { bOK->setEnabled(true); });
    connect(bOK, &QPushButton::clicked, this, &Tfrm_brennerart_dialog::bOKClick);
    connect(bAbbruch, &QPushButton::clicked, this, &Tfrm_brennerart_dialog::bAbbruchClick);
}

void Tfrm_brennerart_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_brennerart_dialog::FormShow() {
    restoreWindowPlace(this, frm_main->windowX_brennerart_dialog, frm_main->windowY_brennerart_dialog);
    // The window's caption shares the options window's key.
    const QString titel = SprachtextHolen("frmBrennerOptionen");
    FormularUebersetzen(this);
    // Set after FormularUebersetzen so that the shared title is the one that remains; without a
    // translation the title is left alone.
    if (!titel.isEmpty())
        setWindowTitle(titel);
    cbBrennerart->clear();
    cbBrennerart->addItems({"Q7 Ignaro (Liquid)", "Zezezororire WQ7 (Brenner)", "CO2 Gustar"});
    // Filling an empty combo box selects its first entry; this takes the selection back so that no
    // device is offered as already chosen.
    cbBrennerart->setCurrentIndex(-1);
    bOK->setEnabled(false);
    cbBrennerart->setFocus();
    // The list opens as the dialog becomes active.
    QTimer::singleShot(0, this, [this] {
        // By the time the timer fires, the dialog may have been closed or the list opened by the
        // user.
        if (isVisible() && !cbBrennerart->view()->isVisible())
            cbBrennerart->showPopup();
    });
}

void Tfrm_brennerart_dialog::lageMerken() {
    storeWindowPlace(this, frm_main->windowX_brennerart_dialog, frm_main->windowY_brennerart_dialog);
}

void Tfrm_brennerart_dialog::bOKClick() {
    const QString text = cbBrennerart->currentText();
    // The word in brackets decides: "Q7 Ignaro (Liquid)" becomes BoxKind::liquidText(), the entry
    // with "Brenner" becomes BoxKind::gasText(), and "CO2 Gustar" is returned as it stands.
    if (text.contains("Liquid"))
        frm_main->brennerart_dialog_return = BoxKind::liquidText();
    else if (text.contains("Brenner"))
        frm_main->brennerart_dialog_return = BoxKind::gasText();
    else
        frm_main->brennerart_dialog_return = text;
    accept();
}

void Tfrm_brennerart_dialog::bAbbruchClick() {
    frm_main->brennerart_dialog_return.clear();
    reject();
}

// Closing by the frame is a cancel too: no kind was chosen.
void Tfrm_brennerart_dialog::done(int result) {
    lageMerken();
    // Only an accepted dialog keeps the answer set in bOKClick.
    if (result != QDialog::Accepted)
        frm_main->brennerart_dialog_return.clear();
    QDialog::done(result);
}
