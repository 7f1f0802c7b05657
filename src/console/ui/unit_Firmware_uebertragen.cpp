/*
 * Dialog that picks a serial port and a firmware file and hands both to an external loader
 * program. Each showing loads the captions, the help and the saved port; the two choice buttons
 * set comportNr and dateiPfad, and bUebertragenClick does nothing until both are set. It then
 * checks, hashes, asks, logs and loads, in that order. The port, the loader path, the key and a
 * one-time download folder live in the Firmware section of the ini file, while the chosen file is
 * not saved there.
 */
#include "console/ui/unit_Firmware_uebertragen.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "console/firmwareloader.h"
#include "console/firmwaresortierung.h"
#include "console/frxtea.h"
#include "console/ui/unit_transmit.h"
#include "platform/ansitext.h"
#include "platform/comport.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_log_file.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardPaths>

Tfrm_firmware_uebertragen* frm_firmware_uebertragen = nullptr;

namespace {

const QString kSektion = QStringLiteral("Firmware");
const QString kFilter = QStringLiteral("Firmware (*.bin *.bin2)");

IniFile einstellungen() {
    return IniFile(programFolderPath(QStringLiteral("velmora.ini")));
}

QString portText(int nummer) {
    return QStringLiteral("Com ") + QString::number(nummer);
}

// Logging is optional: without a log window the event is dropped and the transfer goes on.
void ereignis(const QString& text) {
    if (frm_log_file)
        frm_log_file->fnLogEintrag_Text(text, true);
}

} // namespace

Tfrm_firmware_uebertragen::Tfrm_firmware_uebertragen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_firmware_uebertragen");
    setWindowTitle("frm_firmware_uebertragen");

    bPortWaehlen = makeBitBtn("bPortWaehlen", "Port", this);
    bDateiWaehlen = makeBitBtn("bDateiWaehlen", "File", this);
    bUebertragen = makeBitBtn("bUebertragen", "Transmit", this);
    bAbbrechen = makeBitBtn("bAbbrechen", "Close", this);
    for (BitBtn* b : {bPortWaehlen, bDateiWaehlen, bUebertragen, bAbbrechen}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them, even
        // Transmit; switching this off prevents that.
        b->setAutoDefault(false);
        b->setMinimumHeight(65);
    }
    mHilfe = new QPlainTextEdit(this);
    mHilfe->setObjectName("mHilfe");
    mHilfe->setReadOnly(true);
    mHilfe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    pm_menu = new QMenu(this);
    pm_menu->setObjectName("pm_menu");
    m_DLFolder = pm_menu->addAction(QStringLiteral("m_DLFolder"));
    m_DLFolder->setObjectName("m_DLFolder");
    // Right-clicking the file button opens the menu with the folder action. The signal gives
    // widget coordinates, while popup needs global ones.
    bDateiWaehlen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bDateiWaehlen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_menu->popup(bDateiWaehlen->mapToGlobal(at)); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(bPortWaehlen, 0, 0, 1, 2);
    layout->addWidget(bDateiWaehlen, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    layout->addWidget(bUebertragen, 3, 0);
    layout->addWidget(bAbbrechen, 3, 1);
    layout->addWidget(mHilfe, 0, 2, 4, 1);
    layout->setColumnStretch(2, 1);
    resize(784, 303);

    connect(bPortWaehlen, &QPushButton::clicked, this, &Tfrm_firmware_uebertragen::bPortWaehlenClick);
    connect(bDateiWaehlen, &QPushButton::clicked, this, &Tfrm_firmware_uebertragen::bDateiWaehlenClick);
    connect(bUebertragen, &QPushButton::clicked, this, &Tfrm_firmware_uebertragen::bUebertragenClick);
    connect(bAbbrechen, &QPushButton::clicked, this, &Tfrm_firmware_uebertragen::bAbbrechenClick);
    connect(m_DLFolder, &QAction::triggered, this, &Tfrm_firmware_uebertragen::m_DLFolderClick);
}

// Both the target of the download sorting and the start folder of the file dialog.
QString Tfrm_firmware_uebertragen::firmwareOrdner() {
    return programFolderPath(QStringLiteral("firmware"));
}

QString Tfrm_firmware_uebertragen::downloadOrdner() {
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

void Tfrm_firmware_uebertragen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show event, so a changed language or saved port is picked up without building
    // a new window.
    FormShow();
}

void Tfrm_firmware_uebertragen::FormShow() {
    const QString titel = SprachtextHolen(QStringLiteral("frm_firmware_uebertragen"));
    if (!titel.isEmpty())
        setWindowTitle(titel);
    for (BitBtn* b : {bPortWaehlen, bDateiWaehlen, bUebertragen, bAbbrechen})
        b->setText(SprachtextHolen(b->objectName()));
    m_DLFolder->setText(SprachtextHolen(QStringLiteral("m_DLFolder")));
    // The loop above has just put the plain caption back, so an earlier file choice must be
    // written over it again; the port below likewise.
    if (!dateiPfad.isEmpty())
        bDateiWaehlen->setText(QFileInfo(dateiPfad).fileName());

    // A missing help text leaves the help empty; the rest of the window still works.
    mHilfe->clear();
    // The language is named by its file, "deutsch.lng" here; the letter case does not matter.
    const bool deutsch = AktiveSpracheHolen().compare(QStringLiteral("Deutsch"), Qt::CaseInsensitive) == 0;
    const QString hilfe = deutsch ? QStringLiteral("help/Bootloader_deutsch.txt")
                                  : QStringLiteral("help/Bootloader_englisch.txt");
    const AnsiText::ReadResult text = AnsiText::readLines(programFolderPath(hilfe));
    if (text.ok)
        mHilfe->setPlainText(text.lines.join('\n'));

    // 0 stands for no port chosen, the value bUebertragenClick tests for.
    comportNr = einstellungen().readInteger(kSektion, QStringLiteral("Port"), 0);
    if (comportNr != 0)
        bPortWaehlen->setText(portText(comportNr));
}

// The port is chosen with the upload window's port, which offers the operator's choice.
void Tfrm_firmware_uebertragen::bPortWaehlenClick() {
    ComPort& port = *frm_transmit->com_port;
    // frm_transmit must exist by now, and a connection its port still holds is closed here.
    // Setting number 0 clears the previous port before open offers the choice.
    port.setDtr(false);
    port.close();
    port.setComNumber(0);
    if (!port.open()) {
        // A cancelled choice is no error: it ends without a message and leaves comportNr and the
        // saved port as they were.
        if (!port.openCancelled())
            Dialogs::error(SprachtextHolen(QStringLiteral("msg_comport_error")));
        return;
    }
    port.setDtr(true);
    // The port was opened only to choose and try it; it is closed again and just its number is
    // kept, from which the transfer later derives the device path.
    port.close();
    comportNr = port.comNumber();
    bPortWaehlen->setText(portText(comportNr));
    einstellungen().writeInteger(kSektion, QStringLiteral("Port"), comportNr);
}

void Tfrm_firmware_uebertragen::bDateiWaehlenClick() {
    IniFile ini = einstellungen();
    const QString dlFolder = ini.readString(kSektion, QStringLiteral("DL_Folder"), QString());
    // Sorting runs before the dialog opens, so newly downloaded files can already be offered in
    // the firmware folder.
    FirmwareSortierung::DownloadsEinsortieren(firmwareOrdner(), {downloadOrdner(), dlFolder});
    // The extra folder is used once: clearing it keeps it out of later sorting until
    // m_DLFolderClick stores another.
    if (!dlFolder.isEmpty())
        ini.writeString(kSektion, QStringLiteral("DL_Folder"), QString());

    const QString datei =
        Dialogs::openFileName(SprachtextHolen(QStringLiteral("bDateiWaehlen")), firmwareOrdner(), kFilter);
    if (datei.isEmpty())
        return;
    dateiPfad = QFileInfo(datei).absoluteFilePath();
    bDateiWaehlen->setToolTip(dateiPfad);
    bDateiWaehlen->setText(QFileInfo(dateiPfad).fileName());
}

// Downloaded firmware that lies elsewhere: its folder is sorted at the next file choice.
void Tfrm_firmware_uebertragen::m_DLFolderClick() {
    // The picked file only points to its folder; it is not selected for the transfer.
    const QString datei =
        Dialogs::openFileName(SprachtextHolen(QStringLiteral("m_DLFolder")), programFolder(), kFilter);
    if (datei.isEmpty())
        return;
    einstellungen().writeString(kSektion, QStringLiteral("DL_Folder"), QFileInfo(datei).absolutePath() + '/');
}

void Tfrm_firmware_uebertragen::bUebertragenClick() {
    if (comportNr == 0 || dateiPfad.isEmpty())
        return;
    IniFile ini = einstellungen();
    const QString loader = ini.readString(kSektion, QStringLiteral("Loader"), QString());
    const QString schluessel = ini.readString(kSektion, QStringLiteral("XTEAKey"), QString());
    const QFileInfo datei(dateiPfad);

    // What cannot be loaded is said before the operator is asked to confirm.
    const FirmwareLoader::Art art = FirmwareLoader::art(dateiPfad);
    QString abgelehnt;
    // The first reason found wins. The key is checked for enciphered files alone, so a plain one
    // passes without it.
    if (art == FirmwareLoader::Art::Unknown)
        abgelehnt = SprachtextHolen(QStringLiteral("msg_firmware_endung"));
    else if (loader.trimmed().isEmpty() || !QFileInfo(loader).isExecutable())
        abgelehnt = SprachtextHolen(QStringLiteral("msg_firmware_kein_loader"));
    else if (art == FirmwareLoader::Art::Enciphered && !TfrXTEA::keyFromHex(schluessel))
        abgelehnt = SprachtextHolen(QStringLiteral("msg_firmware_kein_schluessel"));
    // Hashing waits until the checks above have passed; an empty result is taken as a file that
    // could not be read.
    const QString sha = abgelehnt.isEmpty() ? FirmwareLoader::sha256(dateiPfad) : QString();
    if (abgelehnt.isEmpty() && sha.isEmpty())
        abgelehnt = SprachtextHolen(QStringLiteral("msg_firmware_datei_fehler")) + " " + dateiPfad;
    if (!abgelehnt.isEmpty()) {
        Dialogs::error(abgelehnt);
        return;
    }

    const QString geraet = PortNumbers::path(comportNr);
    // Reads for example: fw.bin, 4096 bytes, the SHA-256, then Com 3 with its device path in
    // brackets if there is one.
    const QString beschreibung = datei.fileName() + "\n" + QString::number(datei.size()) + " " +
                                 SprachtextHolen(QStringLiteral("msg_firmware_bytes")) + "\nSHA-256: " + sha +
                                 "\n" + portText(comportNr) +
                                 (geraet.isEmpty() ? QString() : " (" + geraet + ")");
    if (Dialogs::question(SprachtextHolen(QStringLiteral("msg_firmware_bestaetigen")) + "\n\n" +
                          beschreibung) != Dialogs::Answer::Yes)
        return;

    // Logged before the start, so an attempt leaves a trace even if the loader does not return.
    ereignis(QStringLiteral("Firmware laden: ") + datei.fileName() + ", " + QString::number(datei.size()) +
             " Bytes, SHA-256 " + sha + ", " + portText(comportNr));
    // The window stays locked until the loader has ended.
    setEnabled(false);
    const FirmwareLoader::Ergebnis e = FirmwareLoader::load(loader, geraet, dateiPfad, schluessel);
    // Enabled again before the result is handled, so both the success and the error path leave a
    // usable window.
    setEnabled(true);

    using F = FirmwareLoader::Fehler;
    if (e.fehler == F::Keiner) {
        ereignis(QStringLiteral("Firmware geladen: ") + datei.fileName());
        Dialogs::information(SprachtextHolen(QStringLiteral("msg_firmware_ok")));
        return;
    }
    QString text;
    // There is no default, so a compiler can warn when a new Fehler value lacks a text. Keiner has
    // already returned above and is listed only for completeness.
    switch (e.fehler) {
    case F::LoaderFehler:
        text = SprachtextHolen(QStringLiteral("msg_firmware_fehler")) + " " + QString::number(e.exitCode);
        break;
    case F::StartFehler:
        text = SprachtextHolen(QStringLiteral("msg_firmware_loader_start")) + " " + e.detail;
        break;
    // The causes from here on were looked at before the question too, but files can change while
    // it is open; they get the same texts.
    case F::KeinLoader:
        text = SprachtextHolen(QStringLiteral("msg_firmware_kein_loader"));
        break;
    case F::KeinSchluessel:
        text = SprachtextHolen(QStringLiteral("msg_firmware_kein_schluessel"));
        break;
    case F::FalscheEndung:
        text = SprachtextHolen(QStringLiteral("msg_firmware_endung"));
        break;
    case F::DateiFehler:
    case F::Keiner:
        text = SprachtextHolen(QStringLiteral("msg_firmware_datei_fehler")) + " " + e.detail;
        break;
    }
    // Log and message share one text, so they cannot disagree.
    ereignis(QStringLiteral("Firmware nicht geladen: ") + datei.fileName() + ", " + text);
    Dialogs::error(text);
}

void Tfrm_firmware_uebertragen::bAbbrechenClick() {
    close();
}
