#include "radio/ui/unit_passworteingabe.h"

#include <QLabel>
#include <QVBoxLayout>

Tfrm_passworteingabe* frm_passworteingabe = nullptr;

Tfrm_passworteingabe::Tfrm_passworteingabe(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_passworteingabe");
    setWindowTitle("frm_passworteingabe");
    lbPasswort = new QLabel(this);
    lbPasswort->setObjectName("lbPasswort");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbPasswort);
}

void Tfrm_passworteingabe::showEvent(QShowEvent* event) {
    isOK = false;
    QDialog::showEvent(event);
}
