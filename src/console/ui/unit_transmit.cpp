/*
 * Sends a show, or one transmitter's share of it, over a serial port. An upload starts in
 * transmitUebertragen, which turns a grid into packets, opens com_port and hands both to the
 * ShowUpload object along with callbacks for log lines, progress and retries. It then runs on by
 * itself and ends in uploadBeendet, which unlocks the buttons and emits uploadZustand. The
 * two-transmitter window shares com_port, the upload and the main window's comport_nr, so one
 * upload can run at a time, and both windows refuse to close while it does.
 */
#include "console/ui/unit_transmit.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/ui/unit_transmit_zwei_sender.h"
#include "console/uploadpakete.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "platform/ui/bitbtn.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

// Null until a window is assigned. The progress callback below and the two-transmitter window
// reach the port and the upload through this pointer.
Tfrm_transmit* frm_transmit = nullptr;

namespace {
// The object name doubles as the first text, so a label shows its own name until a real text is
// set.
QLabel* label(QWidget* parent, const char* name) {
    auto* l = new QLabel(QString::fromLatin1(name), parent);
    l->setObjectName(name);
    return l;
}

// A number below 1 means that no port is chosen: 0 gives the prompt to select one, 3 gives "COM3".
QString portText(int nummer) {
    return nummer < 1 ? SprachtextHolen(QStringLiteral("msg_selectcomport"))
                      : "COM" + QString::number(nummer);
}
} // namespace

Tfrm_transmit::Tfrm_transmit(QWidget* parent)
    : QDialog(parent), com_port(std::make_unique<SerialComPort>()), upload(this) {
    setObjectName("frm_transmit");
    setWindowTitle("frm_transmit");

    listbox = new QListWidget(this);
    listbox->setObjectName("listbox");
    pb_Status = new QProgressBar(this);
    pb_Status->setObjectName("pb_Status");
    lbl_retry = label(this, "lbl_retry");
    lbl_retry_count = label(this, "lbl_retry_count");
    lbl_comport_nr = label(this, "lbl_comport_nr");
    lbl_Info = label(this, "lbl_Info");
    lbl_Info->setWordWrap(true);
    lbl_24HInfo = label(this, "lbl_24HInfo");
    cbPause = new QCheckBox(this);
    cbPause->setObjectName("cbPause");
    // Set before the toggled signal is connected, so building the window does not run cbPauseClick
    // and write the setting.
    cbPause->setChecked(true);
    cbPause->hide();
    btn_transmit = makeBitBtn("btn_transmit", "Transmit", this);
    btn_close = makeBitBtn("btn_close", "Close", this);
    btn_selectcomport = makeBitBtn("btn_selectcomport", "Port", this);
    // In a dialog, Enter would otherwise press an auto-default button and could start an upload.
    for (BitBtn* b : {btn_transmit, btn_close, btn_selectcomport})
        b->setAutoDefault(false);

    auto* port = new QHBoxLayout;
    port->addWidget(lbl_comport_nr, 1);
    port->addWidget(btn_selectcomport);
    auto* wiederholung = new QHBoxLayout;
    wiederholung->addWidget(lbl_retry);
    wiederholung->addWidget(lbl_retry_count);
    wiederholung->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(port);
    layout->addWidget(listbox, 1);
    layout->addWidget(pb_Status);
    layout->addLayout(wiederholung);
    layout->addWidget(lbl_Info);
    layout->addWidget(lbl_24HInfo);
    layout->addWidget(cbPause);
    layout->addLayout(buttonRow({btn_transmit, btn_close}));
    resize(460, 520);

    connect(btn_transmit, &QPushButton::clicked, this, &Tfrm_transmit::btn_transmitClick);
    connect(btn_close, &QPushButton::clicked, this, &Tfrm_transmit::btn_closeClick);
    connect(btn_selectcomport, &QPushButton::clicked, this, &Tfrm_transmit::btn_selectcomportClick);
    connect(cbPause, &QCheckBox::toggled, this, &Tfrm_transmit::cbPauseClick);
    // The upload reports its end through this signal; it is the normal way into uploadBeendet.
    connect(&upload, &ShowUpload::beendet, this, &Tfrm_transmit::uploadBeendet);
}

Tfrm_transmit::~Tfrm_transmit() = default;

// The limit in the text follows the main window's bigBoxes: 14000 with it, 8000 without it or
// without a main window. Two transmitters with big boxes read "2x 14000".
QString Tfrm_transmit::infoText(bool zweiSender) {
    const bool gross = frm_main && frm_main->bigBoxes;
    return SprachtextHolen(QStringLiteral("lbl_TransmitterInfo1")) + "\n" +
           SprachtextHolen(QStringLiteral("lbl_TransmitterInfo2")) + (zweiSender ? "2x " : "") +
           (gross ? QStringLiteral("14000") : QStringLiteral("8000"));
}

void Tfrm_transmit::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Resets the window for each showing: texts, list, port and buttons start afresh, because the
// language, the port number and the time form may have changed since the last one.
void Tfrm_transmit::FormShow() {
    if (frm_main)
        move(frm_main->geometry().center() - QPoint(width() / 2, height() / 2));
    FormularUebersetzen(this);
    listbox->clear();
    // The port is closed before it is set up again below, since the other upload window works on
    // the same object.
    com_port->close();
    knoepfeFreigeben(true);
    lbl_retry->hide();
    lbl_retry_count->hide();
    const int nummer = frm_main ? frm_main->comport_nr : 0;
    lbl_comport_nr->setText(portText(nummer));
    if (nummer < 1) {
        btn_transmit->setEnabled(false);
        com_port->setComNumber(0);
    } else {
        // The result is not looked at here. transmitUebertragen opens the port again before
        // sending and reports a failure there.
        ShowUpload::portOeffnen(*com_port, nummer, false);
    }
    cbPause->setText(SprachtextHolen(QStringLiteral("cbPause")));
    cbPause->setToolTip(SprachtextHolen(QStringLiteral("cbPause_Hint")));
    // If the box was off, this fires toggled, and cbPauseClick stores the pause setting as on.
    cbPause->setChecked(true);
    lbl_Info->setText(infoText(false));
    // The firmware note concerns the hour form, so it stays hidden while the minute form is
    // active.
    const bool stunden = !MinutenformAktiv();
    lbl_24HInfo->setVisible(stunden);
    if (stunden)
        lbl_24HInfo->setText(ShowUpload::firmwareHinweis(true));
}

// Releasing the buttons is not enough for btn_transmit, which also needs a port number above 0.
// The number comes from the main window, or from com_port when there is none.
void Tfrm_transmit::knoepfeFreigeben(bool frei) {
    btn_transmit->setEnabled(frei && (frm_main ? frm_main->comport_nr > 0 : com_port->comNumber() > 0));
    btn_close->setEnabled(frei);
    btn_selectcomport->setEnabled(frei);
}

void Tfrm_transmit::InfoZeileAnfuegen(const QString& text, QListWidget* list) {
    if (!list)
        return;
    list->addItem(text);
    list->setCurrentRow(list->count() - 1);
}

void Tfrm_transmit::btn_transmitClick() {
    if (frm_main)
        transmitUebertragen(frm_main->showTable, listbox, cbPause->isChecked());
}

// Locks the buttons first, then builds the packets and opens the port. Both failure paths call
// uploadBeendet themselves, because the upload has not been started and will not signal its end.
void Tfrm_transmit::transmitUebertragen(const ShowTable& grid, QListWidget* list, bool pause) {
    if (upload.laeuft() || !frm_main)
        return;
    // Kept because the line callback still writes after this method has returned. The list has to
    // live until the upload ends.
    m_liste = list;
    knoepfeFreigeben(false);
    emit uploadZustand(true);
    lbl_retry->hide();
    lbl_retry_count->hide();
    // This clears the window's own list; a list handed in by the two-transmitter window keeps its
    // earlier lines.
    listbox->clear();

    InfoZeileAnfuegen(SprachtextHolen(QStringLiteral("msg_transmit_calc_pakets")), list);
    // The whole show, even when `grid` is just a share of it. The last time below is taken from
    // here, so both transmitters get the same one.
    const ShowTable& show = frm_main->showTable;
    UploadPakete::Quelle q;
    // Generation 1 stays 1; every other value is treated as 2.
    q.generation = frm_main->system_generation == 1 ? 1 : 2;
    q.stundenform = !MinutenformAktiv();
    q.showname = frm_main->edit_showname ? frm_main->edit_showname->text() : QString();
    q.time_transmit = frm_main->time_transmit;
    q.boxes = &frm_main->boxes;
    // The last row is empty, so the last cue lies one above it: with captions in row 0 and cues in
    // rows 1 to 5, rowCount() is 7 and row 5 is read.
    q.letzteZeit = show.cell(ShowTableDocument::colZeit, show.rowCount() - 2);
    q.pause = pause;
    const UploadPakete::Ergebnis pakete = UploadPakete::bauen(grid, q);
    if (pakete.zuViele) {
        const QString text = SprachtextHolen(QStringLiteral("msg_zu_viele_datensaetze"))
                                 .arg(pakete.records)
                                 .arg(UploadPakete::kMaxRecords);
        Dialogs::error(text);
        InfoZeileAnfuegen(text, list);
        uploadBeendet();
        return;
    }
    // The language text carries a % as the place for the number of skipped entries.
    if (pakete.skipped > 0)
        InfoZeileAnfuegen(
            SprachtextHolen(QStringLiteral("msg_ign_unused")).replace('%', QString::number(pakete.skipped)),
            list);

    const int nummer = frm_main->comport_nr;
    InfoZeileAnfuegen(
        SprachtextHolen(QStringLiteral("msg_transmit_opening_com")).replace('%', QString::number(nummer)),
        list);
    if (!ShowUpload::portOeffnen(*com_port, nummer)) {
        // The operator learns why, and the window can be used again.
        const QString text =
            SprachtextHolen(QStringLiteral("msg_comport_error")) + " " + QString::number(nummer);
        Dialogs::error(text);
        InfoZeileAnfuegen(text + " (" + com_port->errorString() + ")", list);
        uploadBeendet();
        return;
    }

    ShowUpload::Anzeige anzeige;
    // The callbacks run while the upload is under way, so they use members and not this method's
    // parameters.
    anzeige.zeile = [this](const QString& text) { InfoZeileAnfuegen(text, m_liste); };
    // The two-transmitter window has a bar of its own, which follows along while that window is
    // visible.
    anzeige.fortschritt = [](int position, int maximum) {
        QList<QProgressBar*> balken{frm_transmit->pb_Status};
        if (frmTransmit_zwei_Sender && frmTransmit_zwei_Sender->isVisible())
            balken.append(frmTransmit_zwei_Sender->pb_Status);
        for (QProgressBar* b : balken) {
            // The maximum goes first, because QProgressBar ignores a value outside its current
            // range.
            b->setMaximum(maximum);
            b->setValue(position);
        }
    };
    anzeige.wiederholung = [this](bool sichtbar, int anzahl) {
        lbl_retry->setVisible(sichtbar);
        lbl_retry_count->setVisible(sichtbar);
        lbl_retry_count->setText(QString::number(anzahl));
    };
    // The upload gets a plain pointer; com_port stays the owner and must not be replaced while an
    // upload runs.
    upload.starten(com_port.get(), pakete.pakets, q.stundenform, anzeige);
}

// Common end for a finished, failed or never started upload. The signal lets the two-transmitter
// window release its buttons too.
void Tfrm_transmit::uploadBeendet() {
    knoepfeFreigeben(true);
    lbl_retry->hide();
    lbl_retry_count->hide();
    emit uploadZustand(false);
}

void Tfrm_transmit::uploadPortEntfernt() {
    // Cancelling has to come first, since both windows refuse to close while laeuft() is true.
    upload.abbrechen();
    if (frmTransmit_zwei_Sender && frmTransmit_zwei_Sender->isVisible())
        frmTransmit_zwei_Sender->close();
    if (isVisible())
        close();
}

// Opening with number 0 leaves the choice of port to open(), and the number is read back
// afterwards. A cancelled choice counts as 0 and replaces the earlier port in the main window and
// in the ini file.
bool Tfrm_transmit::portWaehlen() {
    com_port->setDtr(false);
    com_port->close();
    com_port->setComNumber(0);
    com_port->open();
    const int gewaehlt = com_port->openCancelled() ? 0 : com_port->comNumber();
    com_port->close();
    if (frm_main)
        frm_main->comport_nr = gewaehlt;
    // The chosen port is set up again right away, without looking at the result.
    if (gewaehlt > 0)
        ShowUpload::portOeffnen(*com_port, gewaehlt, false);
    else
        com_port->setComNumber(0);
    IniFile(programFolderPath(QStringLiteral("velmora.ini"))).writeInteger("com", "port", gewaehlt);
    return gewaehlt > 0;
}

void Tfrm_transmit::btn_selectcomportClick() {
    const bool gewaehlt = portWaehlen();
    lbl_comport_nr->setText(portText(frm_main ? frm_main->comport_nr : 0));
    btn_transmit->setEnabled(gewaehlt);
    listbox->clear();
}

void Tfrm_transmit::btn_closeClick() {
    close();
}

// Both upload windows write the same setting and the same main window flag, so the last change in
// either one counts.
void Tfrm_transmit::cbPauseClick() {
    IniWertSchreiben(QStringLiteral("export"), QStringLiteral("pause"), cbPause->isChecked());
    if (frm_main)
        frm_main->timecodeVerwendet = cbPause->isChecked();
}

// Escape, the close button and the window's close all come here; an upload keeps the window open.
void Tfrm_transmit::reject() {
    if (upload.laeuft())
        return;
    // The position is stored while the window is still on screen; QDialog::reject() hides it.
    if (frm_main)
        storeWindowPlace(this, frm_main->windowX_transmit, frm_main->windowY_transmit);
    com_port->close();
    QDialog::reject();
}

// QDialog passes a close on to reject(). Testing here as well refuses the event before it gets
// that far.
void Tfrm_transmit::closeEvent(QCloseEvent* event) {
    if (upload.laeuft()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
