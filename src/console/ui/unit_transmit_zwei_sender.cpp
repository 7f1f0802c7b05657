/*
 * Divides the boxes of a show between two transmitters and uploads one share at a time. FormShow
 * fills the middle list with the show's boxes; the operator selects some by type or number range
 * and moves them into the list of transmitter 1 or 2. hochladen then cuts the matching rows out of
 * the show and passes them to the transmit window, whose port and upload do the sending. That
 * window's uploadZustand signal locks and releases the buttons here, so it has to exist before
 * this one is built.
 */
#include "console/ui/unit_transmit_zwei_sender.h"

#include "app/language.h"
#include "app/ui/servicewidgets.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/boxlisten.h"
#include "console/ui/unit_transmit.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Null until a window is assigned. The transmit window uses it to mirror the progress and to close
// this window when the port is unplugged.
TfrmTransmit_zwei_Sender* frmTransmit_zwei_Sender = nullptr;

namespace {
// Creates a widget that belongs to its parent and carries an object name; the parent deletes it.
template <typename W> W* named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Sorting puts a moved box in its place by text, not by numeric value. Extended selection lets
// several boxes move at once.
QListWidget* boxListe(QWidget* parent, const char* name) {
    auto* l = named<QListWidget>(parent, name);
    l->setSortingEnabled(true);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

QPushButton* knopf(QWidget* parent, const char* name, const QString& text) {
    auto* b = named<QPushButton>(parent, name);
    b->setText(text);
    // Keeps Enter in one of the range fields from pressing a button of the dialog.
    b->setAutoDefault(false);
    return b;
}

QString portText(int nummer) {
    return nummer < 1 ? SprachtextHolen(QStringLiteral("msg_selectcomport"))
                      : "COM" + QString::number(nummer);
}
} // namespace

TfrmTransmit_zwei_Sender::TfrmTransmit_zwei_Sender(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTransmit_zwei_Sender");
    setWindowTitle("frmTransmit_zwei_Sender");

    lbBoxen = boxListe(this, "lbBoxen");
    lbUploadBoxen_1 = boxListe(this, "lbUploadBoxen_1");
    lbUploadBoxen_2 = boxListe(this, "lbUploadBoxen_2");
    lUpload_1 = named<QLabel>(this, "lUpload_1");
    lUpload_2 = named<QLabel>(this, "lUpload_2");
    lBoxenAnz = named<QLabel>(this, "lBoxenAnz");
    lSender_1 = named<QLabel>(this, "lSender_1");
    lSender_2 = named<QLabel>(this, "lSender_2");
    gbTyp = named<QGroupBox>(this, "gbTyp");
    cbTyp = named<QComboBox>(gbTyp, "cbTyp");
    gbBoxBereich = named<QGroupBox>(this, "gbBoxBereich");
    eBoxVon = named<QLineEdit>(gbBoxBereich, "eBoxVon");
    eBoxBis = named<QLineEdit>(gbBoxBereich, "eBoxBis");
    // Only digits reach the range fields.
    for (QLineEdit* e : {eBoxVon, eBoxBis})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), e));
    bSelectBox = knopf(gbBoxBereich, "bSelectBox", "OK");
    bBoxAdd_1 = knopf(this, "bBoxAdd_1", "<");
    bBoxRemove_1 = knopf(this, "bBoxRemove_1", ">");
    bBoxAdd_2 = knopf(this, "bBoxAdd_2", ">");
    bBoxRemove_2 = knopf(this, "bBoxRemove_2", "<");
    bUpload_1 = knopf(this, "bUpload_1", "Upload 1");
    bUpload_2 = knopf(this, "bUpload_2", "Upload 2");
    lbAusgabe = named<QListWidget>(this, "lbAusgabe");
    pb_Status = named<QProgressBar>(this, "pb_Status");
    cbPause = named<QCheckBox>(this, "cbPause");
    // Set before the signal is connected, so building the window does not write the pause setting.
    cbPause->setChecked(true);
    cbPause->hide();
    lbl_Info = named<QLabel>(this, "lbl_Info");
    lbl_Info->setWordWrap(true);
    lbl_selected_comport = named<QLabel>(this, "lbl_selected_comport");
    lbl_comport_nr = named<QLabel>(this, "lbl_comport_nr");
    btn_selectcomport = knopf(this, "btn_selectcomport", "Port");

    auto* typ = new QVBoxLayout(gbTyp);
    typ->addWidget(cbTyp);
    auto* bereich = new QHBoxLayout(gbBoxBereich);
    bereich->addWidget(eBoxVon);
    bereich->addWidget(eBoxBis);
    bereich->addWidget(bSelectBox);

    auto* listen = new QGridLayout;
    listen->addWidget(lSender_1, 0, 0);
    listen->addWidget(lBoxenAnz, 0, 2);
    listen->addWidget(lSender_2, 0, 4);
    listen->addWidget(lbUploadBoxen_1, 1, 0);
    auto* pfeile1 = new QVBoxLayout;
    pfeile1->addStretch();
    pfeile1->addWidget(bBoxAdd_1);
    pfeile1->addWidget(bBoxRemove_1);
    pfeile1->addStretch();
    listen->addLayout(pfeile1, 1, 1);
    listen->addWidget(lbBoxen, 1, 2);
    auto* pfeile2 = new QVBoxLayout;
    pfeile2->addStretch();
    pfeile2->addWidget(bBoxAdd_2);
    pfeile2->addWidget(bBoxRemove_2);
    pfeile2->addStretch();
    listen->addLayout(pfeile2, 1, 3);
    listen->addWidget(lbUploadBoxen_2, 1, 4);
    listen->addWidget(lUpload_1, 2, 0);
    listen->addWidget(lUpload_2, 2, 4);
    listen->addWidget(bUpload_1, 3, 0);
    listen->addWidget(bUpload_2, 3, 4);

    auto* auswahl = new QHBoxLayout;
    auswahl->addWidget(gbTyp);
    auswahl->addWidget(gbBoxBereich);
    auto* port = new QHBoxLayout;
    port->addWidget(lbl_selected_comport);
    port->addWidget(lbl_comport_nr, 1);
    port->addWidget(btn_selectcomport);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(auswahl);
    layout->addLayout(listen, 1);
    layout->addLayout(port);
    layout->addWidget(lbAusgabe);
    layout->addWidget(pb_Status);
    layout->addWidget(lbl_Info);
    layout->addWidget(cbPause);
    resize(640, 640);

    connect(bBoxAdd_1, &QPushButton::clicked, this, &TfrmTransmit_zwei_Sender::bBoxAdd_1Click);
    connect(bBoxRemove_1, &QPushButton::clicked, this, &TfrmTransmit_zwei_Sender::bBoxRemove_1Click);
    connect(bBoxAdd_2, &QPushButton::clicked, this, &TfrmTransmit_zwei_Sender::bBoxAdd_2Click);
    connect(bBoxRemove_2, &QPushButton::clicked, this, &TfrmTransmit_zwei_Sender::bBoxRemove_2Click);
    // The index also changes to -1 when the type box is emptied or reset; that is no choice and
    // must not touch the selection.
    connect(cbTyp, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cbTypChange();
    });
    connect(bSelectBox, &QPushButton::clicked, this, &TfrmTransmit_zwei_Sender::bSelectBoxClick);
    connect(bUpload_1, &QPushButton::clicked, this, &TfrmTransmit_zwei_Sender::bUpload_1Click);
    connect(bUpload_2, &QPushButton::clicked, this, &TfrmTransmit_zwei_Sender::bUpload_2Click);
    connect(btn_selectcomport, &QPushButton::clicked, this,
            &TfrmTransmit_zwei_Sender::btn_selectcomportClick);
    connect(cbPause, &QCheckBox::toggled, this, &TfrmTransmit_zwei_Sender::cbPauseClick);
    // Keeps the selected/total counter right when the operator clicks in the list directly.
    connect(lbBoxen, &QListWidget::itemSelectionChanged, this, &TfrmTransmit_zwei_Sender::AuswahlAnzeigen);
    // The connection is made once, here. Without a transmit window at this point the buttons would
    // not follow the state of an upload.
    if (frm_transmit)
        connect(frm_transmit, &Tfrm_transmit::uploadZustand, this,
                [this](bool laeuft) { knoepfeFreigeben(!laeuft); });
    FormCreate();
}

// Sets nothing but texts, so it can run again at each showing without disturbing the lists.
void TfrmTransmit_zwei_Sender::FormCreate() {
    setWindowTitle(SprachtextHolen(QStringLiteral("transmit_zwei_sender")));
    gbTyp->setTitle(SprachtextHolen(QStringLiteral("typ_auswaehlen")));
    gbBoxBereich->setTitle(SprachtextHolen(QStringLiteral("box_bereich_auswaehlen")));
    bSelectBox->setText(SprachtextHolen(QStringLiteral("auswaehlen")));
    lSender_1->setText(SprachtextHolen(QStringLiteral("sender")) + " 1");
    lSender_2->setText(SprachtextHolen(QStringLiteral("sender")) + " 2");
    lbl_selected_comport->setText(SprachtextHolen(QStringLiteral("lbl_selected_comport")));
    btn_selectcomport->setText(SprachtextHolen(QStringLiteral("btn_selectcomport")));
}

void TfrmTransmit_zwei_Sender::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Starts the division anew: the boxes return to the middle list and both transmitter lists are
// emptied, so an earlier division does not survive closing the window.
void TfrmTransmit_zwei_Sender::FormShow() {
    FormCreate(); // the language may have changed since the start
    // Holds until the method ends. Filling an empty combo box makes its first entry current, which
    // would run cbTypChange and select boxes nobody asked for.
    const QSignalBlocker stumm(cbTyp);
    cbTyp->clear();
    lbBoxen->clear();
    lbUploadBoxen_1->clear();
    lbUploadBoxen_2->clear();
    lbAusgabe->clear();
    cbPause->setText(SprachtextHolen(QStringLiteral("cbPause")));
    cbPause->setToolTip(SprachtextHolen(QStringLiteral("cbPause_Hint")));
    // The blocker covers cbTyp alone, so switching this box back on does run cbPauseClick and
    // stores the setting.
    cbPause->setChecked(true);
    lbl_Info->setText(Tfrm_transmit::infoText(true));
    if (!frm_main)
        return;
    lbBoxen->addItems(BoxListen::boxenDerShow(frm_main->showTable));
    QStringList typen;
    // Row 0 is left out, as box numbers start at row 1. Each type in column 3 is taken once,
    // however many boxes have it.
    for (int row = 1; row < frm_main->tbl_box.rowCount(); ++row)
        if (!typen.contains(frm_main->tbl_box.cell(3, row)))
            typen.append(frm_main->tbl_box.cell(3, row));
    typen.sort();
    cbTyp->addItems(typen);
    // Leaves the type box without a choice, so picking the first type counts as a change as well.
    cbTyp->setCurrentIndex(-1);
    zaehlerAnzeigen();

    const int nummer = frm_main->comport_nr;
    lbl_comport_nr->setText(portText(nummer));
    knoepfeFreigeben(true);
    // The port belongs to the transmit window and may still be open from there; it is closed
    // before it is set up for this window.
    frm_transmit->com_port->close();
    if (nummer < 1)
        frm_transmit->com_port->setComNumber(0);
    else
        ShowUpload::portOeffnen(*frm_transmit->com_port, nummer, false);
}

// The upload buttons need a chosen port, the port button just needs the upload to be over. The
// arrow buttons stay usable meanwhile, because the packets are built from the lists before sending
// starts.
void TfrmTransmit_zwei_Sender::knoepfeFreigeben(bool frei) {
    const bool port = frm_main && frm_main->comport_nr > 0;
    bUpload_1->setEnabled(frei && port);
    bUpload_2->setEnabled(frei && port);
    btn_selectcomport->setEnabled(frei);
}

// Shows the count against the limit: 99 boxes give "99/99" in the normal colour, 100 give "100/99"
// in bold red. It warns and blocks nothing; hochladen does the refusing.
void TfrmTransmit_zwei_Sender::BoxenAnzahlFaerben(QListWidget* liste, QLabel* label) {
    label->setText(QString::number(liste->count()) + "/" + QString::number(kMaxBoxen));
    label->setStyleSheet(liste->count() < kMaxBoxen + 1 ? QString()
                                                        : QStringLiteral("color: red; font-weight: bold;"));
}

void TfrmTransmit_zwei_Sender::AuswahlAnzeigen() {
    lBoxenAnz->setText(QString::number(lbBoxen->selectedItems().size()) + "/" +
                       QString::number(lbBoxen->count()));
}

// Has to run after every change of the lists, since the labels do not follow the number of entries
// by themselves.
void TfrmTransmit_zwei_Sender::zaehlerAnzeigen() {
    BoxenAnzahlFaerben(lbUploadBoxen_1, lUpload_1);
    BoxenAnzahlFaerben(lbUploadBoxen_2, lUpload_2);
    AuswahlAnzeigen();
}

void TfrmTransmit_zwei_Sender::verschieben(QListWidget* quelle, QListWidget* ziel) {
    ListeneintraegeVerschieben(quelle, ziel, true);
    zaehlerAnzeigen();
}

// The four arrows go through the middle list. A box changes from one transmitter to the other by
// being taken back first, so it sits in one list at a time.
void TfrmTransmit_zwei_Sender::bBoxAdd_1Click() {
    verschieben(lbBoxen, lbUploadBoxen_1);
}
void TfrmTransmit_zwei_Sender::bBoxRemove_1Click() {
    verschieben(lbUploadBoxen_1, lbBoxen);
}
void TfrmTransmit_zwei_Sender::bBoxAdd_2Click() {
    verschieben(lbBoxen, lbUploadBoxen_2);
}
void TfrmTransmit_zwei_Sender::bBoxRemove_2Click() {
    verschieben(lbUploadBoxen_2, lbBoxen);
}

void TfrmTransmit_zwei_Sender::cbTypChange() {
    // Drops the former selection, so choosing a second type replaces the first and does not add to
    // it.
    lbBoxen->clearSelection();
    const QString typ = cbTyp->currentText();
    for (int i = 0; i < lbBoxen->count(); ++i) {
        const int box = BoxListen::nummer(lbBoxen->item(i)->text());
        // Box n stands in row n + 1 of the box table, so box 5 is read from row 6. A negative
        // number is skipped, as it would point at row 0 or above the table.
        if (box >= 0 && frm_main && frm_main->tbl_box.cell(3, box + 1) == typ)
            lbBoxen->item(i)->setSelected(true);
    }
    AuswahlAnzeigen();
}

void TfrmTransmit_zwei_Sender::bSelectBoxClick() {
    // The validator lets an empty field through, and toInt() would turn it into 0, so emptiness is
    // checked first.
    if (eBoxVon->text().isEmpty() || eBoxBis->text().isEmpty()) {
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_bereich_leer")));
        return;
    }
    const int von = eBoxVon->text().toInt();
    const int bis = eBoxBis->text().toInt();
    // Equal bounds are allowed: 7 to 7 selects box 7.
    if (bis < von) {
        Dialogs::error(SprachtextHolen(QStringLiteral("von_bis_verdreht")));
        return;
    }
    for (int i = 0; i < lbBoxen->count(); ++i) {
        const int box = BoxListen::nummer(lbBoxen->item(i)->text());
        // Both bounds belong to the range, and boxes outside it are deselected. With 10 and 20,
        // boxes 10 and 20 are selected and an earlier selected 25 is not.
        lbBoxen->item(i)->setSelected(box >= von && box <= bis);
    }
    AuswahlAnzeigen();
}

void TfrmTransmit_zwei_Sender::BoxenVerschieben(int unten, int oben, QListWidget* ziel) {
    // Runs from the end, because taking out an entry moves the later ones up; a forward loop would
    // skip the entry after each hit.
    for (int i = lbBoxen->count() - 1; i >= 0; --i) {
        const int box = BoxListen::nummer(lbBoxen->item(i)->text());
        // takeItem() gives up ownership and addItem() passes it to the target list, so the entry
        // is moved and not copied.
        if (box > unten && box < oben)
            ziel->addItem(lbBoxen->takeItem(i));
    }
    zaehlerAnzeigen();
}

// The bounds are exclusive: 0 and 100 stand for boxes 1 to 99, and 99 and 199 in the second upload
// for boxes 100 to 198. Each range has 99 numbers, which is exactly kMaxBoxen.
void TfrmTransmit_zwei_Sender::bUpload_1Click() {
    hochladen(lbUploadBoxen_1, 0, 100);
}
void TfrmTransmit_zwei_Sender::bUpload_2Click() {
    hochladen(lbUploadBoxen_2, 99, 199);
}

// Uploads one transmitter's share. Checks come first, so a refused upload leaves the port and the
// transmit window untouched.
void TfrmTransmit_zwei_Sender::hochladen(QListWidget* liste, int unten, int oben) {
    if (!frm_main || frm_transmit->uploadLaeuft())
        return;
    // The default division applies to an empty list only. Once the operator has put a box in, the
    // list is taken as it is.
    if (liste->count() == 0)
        BoxenVerschieben(unten, oben, liste);
    if (liste->count() > kMaxBoxen) {
        Dialogs::error(SprachtextHolen(QStringLiteral("zu_viele_boxen_eingetragen")));
        return;
    }
    // The share is picked by the text of the entries, so the list texts must stay as boxenDerShow
    // delivered them.
    QSet<QString> boxen;
    for (int i = 0; i < liste->count(); ++i)
        boxen.insert(liste->item(i)->text());
    const ShowTable teil = BoxListen::teilTabelle(frm_main->showTable, boxen);
    // Each transmitter holds only so many lines; its share is checked as a whole show is.
    if (!frm_main->zeilenlimitOk(teil.rowCount()))
        return;
    // Returns while the upload is still running. lbAusgabe goes on receiving lines until it ends.
    frm_transmit->transmitUebertragen(teil, lbAusgabe, cbPause->isChecked());
}

// The result is read from comport_nr and not from the return value: after a cancelled choice it is
// 0, and knoepfeFreigeben then disables both upload buttons.
void TfrmTransmit_zwei_Sender::btn_selectcomportClick() {
    frm_transmit->portWaehlen();
    lbl_comport_nr->setText(portText(frm_main ? frm_main->comport_nr : 0));
    knoepfeFreigeben(true);
    lbAusgabe->clear();
}

void TfrmTransmit_zwei_Sender::cbPauseClick() {
    IniWertSchreiben(QStringLiteral("export"), QStringLiteral("pause"), cbPause->isChecked());
    if (frm_main)
        frm_main->timecodeVerwendet = cbPause->isChecked();
}

// The upload runs in the transmit window but reports into lbAusgabe, so this window stays open
// until it has ended. After that the shared port is released.
void TfrmTransmit_zwei_Sender::reject() {
    if (frm_transmit && frm_transmit->uploadLaeuft())
        return;
    if (frm_transmit)
        frm_transmit->com_port->close();
    QDialog::reject();
}

// Refuses the close before QDialog hands it on to reject(), which makes the same test.
void TfrmTransmit_zwei_Sender::closeEvent(QCloseEvent* event) {
    if (frm_transmit && frm_transmit->uploadLaeuft()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
