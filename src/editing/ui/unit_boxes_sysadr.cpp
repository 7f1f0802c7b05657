/*
 * Changes the system address of one box in the main window's table once an access code has been
 * checked. The caller fills the one-row table through zeileZeigen before showing the dialog,
 * because FormShow takes the present address from it. OK hands the address, the code and the
 * selected row of frm_boxes to SystemadressePruefen, and only its result Uebernehmen writes to the
 * table. Both frm_main and frm_boxes must therefore exist while the dialog is in use.
 */
#include "editing/ui/unit_boxes_sysadr.h"

#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "editing/boxfenster.h"
#include "editing/ui/unit_boxes.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

Tfrm_boxes_sysadr* frm_boxes_sysadr = nullptr;

namespace {
// The access code's constants are settings, so an installation can have its own.
Zugangscode zugangscode() {
    // Read again for each check, with the built-in constants standing in for keys the settings do
    // not hold.
    const IniFile ini(settingsFilePath());
    Zugangscode z;
    z.faktor = ini.readInteger("Systemadresse", "faktor", int(Zugangscode::kFaktor));
    z.versatz = ini.readInteger("Systemadresse", "versatz", int(Zugangscode::kVersatz));
    return z;
}
} // namespace

Tfrm_boxes_sysadr::Tfrm_boxes_sysadr(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_boxes_sysadr");
    setWindowTitle("frm_boxes_sysadr");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    tbl_oldbox = new QTableWidget(1, 4, this);
    tbl_oldbox->setObjectName("tbl_oldbox");
    // Display only: the row shows which box is being changed and cannot be edited or selected.
    tbl_oldbox->setEnabled(false);
    tbl_oldbox->verticalHeader()->hide();
    tbl_oldbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tbl_oldbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tbl_oldbox->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Exactly the header, one row and the frame at top and bottom, since both scroll bars are off:
    // a header of 24, a row of 30 and a frame of 1 give 56 pixels.
    tbl_oldbox->setFixedHeight(tbl_oldbox->horizontalHeader()->sizeHint().height() +
                               tbl_oldbox->verticalHeader()->defaultSectionSize() + 2 * tbl_oldbox->frameWidth());
    edit_sysadr = new QLineEdit(this);
    edit_sysadr->setObjectName("edit_sysadr");
    // Room for three digits with a space as the blank character; whether the number is acceptable
    // is decided in btn_okClick.
    edit_sysadr->setInputMask("999; ");
    lbl_sysadr_password = new QLabel("lbl_sysadr_password", this);
    lbl_sysadr_password->setObjectName("lbl_sysadr_password");
    edit_sysadr_password = new QLineEdit(this);
    edit_sysadr_password->setObjectName("edit_sysadr_password");
    edit_sysadr_password->setEchoMode(QLineEdit::Password);
    btn_ok = makeBitBtn("btn_ok", "OK", this);
    // Without auto-default, Enter is left to the event filter and not to QDialog's default button.
    btn_ok->setAutoDefault(false);
    btn_cancel = makeBitBtn("btn_cancel", "Cancel", this);
    btn_cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbl_oldbox);
    layout->addWidget(edit_sysadr);
    layout->addWidget(lbl_sysadr_password);
    layout->addWidget(edit_sysadr_password);
    layout->addLayout(buttonRow({btn_ok, btn_cancel}));
    resize(520, 220);

    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_boxes_sysadr::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_boxes_sysadr::btn_cancelClick);
    // The filter sits on each child so that Enter and Escape work wherever the focus is. It
    // reaches only widgets that exist at this point, so new ones must be created above.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void Tfrm_boxes_sysadr::zeileZeigen(const QStringList& cells) {
    // A list shorter than four gives empty cells, and setItem deletes the item it replaces.
    for (int c = 0; c < 4; ++c)
        tbl_oldbox->setItem(0, c, new QTableWidgetItem(cells.value(c)));
}

void Tfrm_boxes_sysadr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_boxes_sysadr::FormShow() {
    restoreWindowPlace(this, frm_main->windowX_boxes_sysadr, frm_main->windowY_boxes_sysadr);
    FormularUebersetzen(this);
    QStringList captions;
    for (int c = 0; c < 4; ++c)
        captions << SprachtextHolen("tblcaption_boxes" + QString::number(c));
    tbl_oldbox->setHorizontalHeaderLabels(captions);
    tbl_oldbox->clearSelection();
    // Without a row from zeileZeigen there is no item, and the edit starts empty.
    const QTableWidgetItem* adresse = tbl_oldbox->item(0, 1);
    edit_sysadr->setText(adresse ? adresse->text() : QString());
    edit_sysadr_password->clear();
    edit_sysadr->setFocus();
}

bool Tfrm_boxes_sysadr::eventFilter(QObject* watched, QEvent* event) {
    // A handled key is swallowed here, so QDialog does not act on the same Enter or Escape again.
    if (event->type() == QEvent::KeyPress &&
        EnterEscapeBehandeln(static_cast<QKeyEvent*>(event)->key(), [this] { btn_okClick(); },
                             [this] { btn_cancelClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void Tfrm_boxes_sysadr::btn_okClick() {
    const QTableWidgetItem* radio = tbl_oldbox->item(0, 2);
    const QString adresse = edit_sysadr->text().trimmed();
    const SysadrErgebnis e =
        SystemadressePruefen(frm_main->tbl_box, frm_boxes->tbl_selected_row, adresse, edit_sysadr_password->text(),
                             radio ? radio->text().toInt() : -1, frm_main->max_boxes_count, zugangscode());
    switch (e) {
    // The only result that keeps the dialog open, so that the address can be corrected; the others
    // leave the switch and close it.
    case SysadrErgebnis::AdresseUngueltig:
        Dialogs::error(SprachtextHolen("msg_box_adresse_ungueltig"));
        edit_sysadr->setFocus();
        return;
    case SysadrErgebnis::FalscherCode:
        Dialogs::error(SprachtextHolen("msg_box_wrongpass"));
        break;
    case SysadrErgebnis::KeineNummerFrei:
        Dialogs::error(SprachtextHolen("msg_maxbox"));
        break;
    case SysadrErgebnis::NummerBelegt:
        Dialogs::error(SprachtextHolen("msg_sysbox_auto"));
        break;
    case SysadrErgebnis::Uebernehmen:
        // Going through a number drops leading zeros: "007" is stored as "7".
        frm_main->tbl_box.setCell(1, frm_boxes->tbl_selected_row, QString::number(adresse.toInt()));
        break;
    }
    close();
}

void Tfrm_boxes_sysadr::btn_cancelClick() {
    close();
}

void Tfrm_boxes_sysadr::done(int result) {
    // OK, Cancel and the frame's close button all end here through close(), so the place is stored
    // and the code cleared each time.
    FormClose();
    QDialog::done(result);
}

void Tfrm_boxes_sysadr::FormClose() {
    storeWindowPlace(this, frm_main->windowX_boxes_sysadr, frm_main->windowY_boxes_sysadr);
    // The code typed stays nowhere.
    edit_sysadr_password->clear();
}
