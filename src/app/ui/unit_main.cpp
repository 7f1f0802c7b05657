/*
 * Runs the program's main window from start to close. The constructor builds the widgets, then
 * FormCreate loads settings, box file and burner XML and starts the timers for battery display and
 * log. The first FormShow, marked by programmStart, moves the collected start messages to frm_log
 * and opens a show from the command line or, after a question, the last one. Closing goes through
 * closeEvent, which asks about unsaved changes and writes settings and log. The rest are small
 * adapters through which the settings and the show table reach this window.
 */
#include "app/ui/unit_main.h"

#include "app/ui/batteriebilder.h"

#include "app/language.h"
#include "app/showtabletexts.h"
#include "app/zeittexte.h"
#include "app/ui/showtablemodel.h"
#include "app/ui/translate.h"
#include "app/ui/unit_lade_form.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/exceptionhandler.h"
#include "platform/inifile.h"
#include "platform/powerstatus.h"
#include "platform/programfolder.h"
#include "platform/screen.h"
#include "platform/ui/styles.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

Tfrm_main* frm_main = nullptr;

namespace {
// Times in milliseconds. The first battery reading comes after one second, and timerBatterieTimer
// then stretches the interval to five minutes; the log is saved every ten.
constexpr int kBatterieErsterTick = 1000;
constexpr int kBatterieIntervall = 300000;
constexpr int kLogfileIntervall = 600000;
// Also a marker: GetPowerStatus appends this text while charging, and BatteriestufeAusProzent
// searches for it. Both must keep using the same constant.
const QString kBatterieLaedt = QStringLiteral("Batterie wird geladen");

// A line break in the system's message texts: line feed, then carriage return.
const QString kZeilenumbruch = QStringLiteral("\n\r");

QString ohneOrdner(const QString& path) { return QFileInfo(path).fileName(); }
} // namespace

Tfrm_main::Tfrm_main(QWidget* parent) : QMainWindow(parent) {
    // Set before FormCreate, which can already end the program through ProgrammAbbrechen.
    // buildWindow also has to come first, because FormCreate uses the table, menus and timers.
    programmBeenden = [](int code) { std::exit(code); };
    buildWindow();
    FormCreate();
}

Tfrm_main::~Tfrm_main() {
    // The list owns its entries. qDeleteAll frees them but leaves the pointers in place, so the
    // list is cleared right after it.
    qDeleteAll(sequenzNr);
    sequenzNr.clear();
}

// Creates widgets, layouts and connections only. The caption buttons stay without text until
// KnopfBeschriftungenSetzen fills them, and the timers stand still until FormCreate starts them.
void Tfrm_main::buildWindow() {
    setObjectName("frm_main");
    setWindowTitle("QuarnelComposer");
    // The title bar offers the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(1135, 513);

    auto* central = new QWidget(this);
    setCentralWidget(central);

    tbl_main = tbl_mainErzeugen(central);
    tbl_main->setObjectName("tbl_main");
    tbl_main->setModel(new ShowTableModel(showTable, tbl_main));
    tbl_main->verticalHeader()->hide();

    auto button = [central](const char* name) {
        auto* b = new QPushButton(central);
        b->setObjectName(name);
        return b;
    };
    auto picture = [central](const char* name) {
        auto* l = new QLabel(central);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    btnClose = button("btnClose");
    QFont closeFont = btnClose->font();
    closeFont.setBold(true);
    closeFont.setPixelSize(19);
    btnClose->setFont(closeFont);
    btnClose->setMinimumSize(153, 72);
    bVerwendeteBoxen = button("bVerwendeteBoxen");
    button_file_caption = button("button_file_caption");
    button_setup_caption = button("button_setup_caption");
    button_help_caption = button("button_help_caption");
    button_transmit_caption = button("button_transmit_caption");
    img_tarvo_logo = picture("img_tarvo_logo");
    img_klick_tarvo_logo = picture("img_klick_tarvo_logo");
    img_tarvo_logo_receiver = picture("img_tarvo_logo_receiver");
    img_klick_tarvo_receiver = picture("img_klick_tarvo_receiver");
    img_tarvo_logo_reserve = picture("img_tarvo_logo_reserve");
    img_klick_tarvo_reserve = picture("img_klick_tarvo_reserve");
    img_tarvo_logo->setPixmap(QPixmap(programFolderPath("img/logo.png")));
    img_klick_tarvo_logo->setPixmap(QPixmap(programFolderPath("img/logo_klick.png")));
    img_tarvo_logo_receiver->setPixmap(QPixmap(programFolderPath("img/logo_receiver.png")));
    img_klick_tarvo_receiver->setPixmap(QPixmap(programFolderPath("img/logo_receiver_klick.png")));
    img_tarvo_logo_reserve->setPixmap(QPixmap(programFolderPath("img/logo_reserve.png")));
    img_klick_tarvo_reserve->setPixmap(QPixmap(programFolderPath("img/logo_reserve_klick.png")));
    // The pressed looks lie over their pictures while a button is held; the picture under
    // them keeps the mouse, so its release arrives.
    for (QLabel* pressed : {img_klick_tarvo_logo, img_klick_tarvo_receiver, img_klick_tarvo_reserve}) {
        pressed->setAttribute(Qt::WA_TransparentForMouseEvents);
        pressed->hide();
    }
    lbl_showname = new QLabel(central);
    lbl_showname->setObjectName("lbl_showname");
    edit_showname = new QLineEdit(central);
    edit_showname->setObjectName("edit_showname");
    edit_showname->setMaxLength(8);
    pbLadebalken = new QProgressBar(central);
    pbLadebalken->setObjectName("pbLadebalken");
    pbLadebalken->hide();
    lbVerwendeteBoxen = new QLabel(central);
    lbVerwendeteBoxen->setObjectName("lbVerwendeteBoxen");
    lGroessteEffektzeit = new QLabel(central);
    lGroessteEffektzeit->setObjectName("lGroessteEffektzeit");
    eVon = new QLineEdit(central);
    eVon->setObjectName("eVon");
    eVon->setMaximumWidth(50);
    lBis = new QLabel("/", central);
    lBis->setObjectName("lBis");

    // All seven pictures lie on top of each other; at most one is visible.
    const Batteriebilder batterie = Batteriebilder::erzeugen(central);
    // Kept because timerBatterieTimer later hands these pictures to Batteriebilder::zeigen; the
    // layout needs just the stack that holds them.
    iBatterie = batterie.bilder;
    QWidget* batteryStack = batterie.stapel;

    auto* right = new QVBoxLayout;
    right->addWidget(img_tarvo_logo);
    right->addWidget(img_tarvo_logo_receiver);
    right->addWidget(img_tarvo_logo_reserve);
    right->addWidget(lbl_showname);
    right->addWidget(edit_showname);
    right->addStretch();
    right->addWidget(batteryStack, 0, Qt::AlignHCenter);
    right->addWidget(btnClose);

    auto* captions = new QHBoxLayout;
    captions->addWidget(button_file_caption);
    captions->addWidget(button_setup_caption);
    captions->addWidget(button_transmit_caption);
    captions->addWidget(button_help_caption);
    captions->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(eVon);
    bottom->addWidget(lBis);
    bottom->addWidget(lbVerwendeteBoxen);
    bottom->addWidget(bVerwendeteBoxen);
    bottom->addWidget(lGroessteEffektzeit);
    bottom->addStretch();
    bottom->addWidget(pbLadebalken);

    auto* left = new QVBoxLayout;
    left->addLayout(captions);
    left->addWidget(tbl_main);
    left->addLayout(bottom);

    auto* layout = new QHBoxLayout(central);
    // The stretch gives extra width to the table side, while the right column keeps the width it
    // needs.
    layout->addLayout(left, 1);
    layout->addLayout(right);

    buildMenus();
    connect(btnClose, &QPushButton::clicked, this, &Tfrm_main::button_close_click);
    for (QLabel* picture : {img_tarvo_logo, img_tarvo_logo_receiver, img_tarvo_logo_reserve, img_klick_tarvo_logo,
                            img_klick_tarvo_receiver, img_klick_tarvo_reserve})
        picture->installEventFilter(this);

    // Both timers are children of the window and stop with it.
    timerBatterie = new QTimer(this);
    timerBatterie->setObjectName("timerBatterie");
    connect(timerBatterie, &QTimer::timeout, this, &Tfrm_main::timerBatterieTimer);
    timerLogfile = new QTimer(this);
    timerLogfile->setObjectName("timerLogfile");
    connect(timerLogfile, &QTimer::timeout, this, &Tfrm_main::timerLogfileTimer);
    tbl_mainEinrichten();
}

void Tfrm_main::FormCreate() {
    // The message needs the language table, so it is shown once the settings are loaded.
    const QSize screen = Screen::primarySize();
    // Only exactly 800 by 600 counts here; other sizes are judged later by AufloesungUnterstuetzt
    // in FormShow.
    m_zuKleineAufloesung = screen.width() == 800 && screen.height() == 600;

    // Number texts use "," for decimals everywhere; the program's own conversions write it.
    isImportiert = false;
    mp3File.clear();

    applyShowTableColumnWidths(tbl_main);

    geladenerPfad.clear();
    menu_transmit_standard->setText(QString());
    menu_transmit_geteilt->setText(QString());
    // Stays true until the first FormShow has opened its show. The box code reads it live through
    // boxHooks.programmStart.
    programmStart = true;
    show_laden = false;

    // Must come before the lines below that use last_device_filename and last_show_filename. It
    // also needs the menus from buildWindow, since the setters further down tick their entries.
    load_settings();
    // The device list in use is the stored one until the receiver window loads another; the
    // close writes it back, so it is never lost to an empty name.
    device_filename = last_device_filename;
    if (m_zuKleineAufloesung)
        Dialogs::error(SprachtextHolen("zu_kleine_aufloesung"));
    // The hooks are in place before the first file is loaded. Messages collect in m_startProtokoll
    // for now; FormShow later points boxHooks.log at the log of frm_log.
    boxHooks.SprachtextHolen = SprachtextHolen;
    boxHooks.programmStart = [this] { return programmStart; };
    boxHooks.ProgrammAbbrechen = [this](const QString& text) { ProgrammAbbrechen(text); };
    boxHooks.log = &m_startProtokoll;
    brennerTeileEinrichten();
    BoxDateiLaden(last_show_filename);
    // A burner file that cannot be loaded ends the program: std::exit, the default in
    // programmBeenden, does not return.
    if (const BrennerXmlErgebnis brenner = BrennerXmlLaden(); !brenner.ok)
        ProgrammAbbrechen(brenner.meldung);
    defaultTitel = windowTitle();
    qDeleteAll(sequenzNr);
    sequenzNr.clear();
    Box_Kanal_anlegen();
    ReservekanaeleNeuAnlegen();
    for (auto& box : channels)
        box.fill(0);
    // An empty name means a show that was never saved, which FormCloseQuery and AutosaveDateiname
    // both test for. A row of -1 means no selection.
    show_filename.clear();
    tbl_selected_row = -1;

    logfilesPfad = programFolderPath("LogFiles/");
    // The name is fixed once per run, so every later save goes to the same file. Underscores stand
    // in the time, 14_07_09 for 14:07:09, because Windows forbids colons in file names.
    logfileName = logfilesPfad + Clock::localTime().toString("dd.MM.yyyy hh_mm_ss") + ".log";
    logOrdnerAnlegen();

    UnhandledException::install(&Tfrm_main::MyExceptionHandler);

    // The stored size and place are kept in the settings only; the window opens centred.
    const QSize area = Screen::primarySize();
    // The lower limit of 0 keeps the top left corner on the screen. A window 1135 wide on a screen
    // 1024 wide would otherwise start at -55.
    move(qMax(0, (area.width() - width()) / 2), qMax(0, (area.height() - height()) / 2));

    timerBatterie->start(kBatterieErsterTick);
    timerLogfile->start(kLogfileIntervall);
}

// mkdir creates just the last folder of the path. A failure is noted and the start goes on; the
// line waits in m_startProtokoll until FormShow passes it to frm_log.
void Tfrm_main::logOrdnerAnlegen() {
    QDir dir(logfilesPfad);
    if (!dir.exists() && !QDir().mkdir(logfilesPfad))
        m_startProtokoll.LogMsg("Log-Ordner kann nicht angelegt werden: " + logfilesPfad, true);
}

void Tfrm_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window restored from the task bar is not shown anew; the show handler runs only when
    // the program shows the window.
    if (!event->spontaneous())
        FormShow();
}

// Narrows the window to the screen and never widens it: 1135 becomes 1024 on a screen 1024 wide. A
// width of 0, when no screen is known, changes nothing.
void Tfrm_main::RechteLeisteAnordnen() {
    const int screenWidth = Screen::primarySize().width();
    if (screenWidth > 0 && screenWidth < width())
        resize(screenWidth, height());
}

// Has two parts. Texts, table headings and key states are set whenever the program shows the
// window; what follows the programmStart test runs on the first showing only. frm_log must exist
// by then, because it is used without a test.
void Tfrm_main::FormShow() {
    RechteLeisteAnordnen();
    FormularUebersetzen(this);
    dateinameGeladen.clear();

    KnopfBeschriftungenSetzen();
    lGroessteEffektzeit->setText(SprachtextHolen("lGroessteEffektzeit") + ": -");

    TabellenUeberschriftenSetzen(showTable);

    verwendeteBoxenAusgeben();
    shiftPressed = false;
    strgPressed = false;
    if (!programmStart)
        return;

    // The order keeps every line: copy the early messages, empty the buffer, then send new ones
    // straight to frm_log.
    for (const QString& line : m_startProtokoll.lines())
        frm_log->LogMsg(line, true);
    m_startProtokoll.leeren();
    boxHooks.log = &frm_log->protokoll();

    EreignisProtokoll("Programmstart");

    const QSize screen = Screen::primarySize();
    const QString size = QString::number(screen.width()) + "x" + QString::number(screen.height());
    // The resolution is logged either way. The warning window depends on aufloesungsWarnung as
    // well, which the operator switches in the menu.
    if (!AufloesungUnterstuetzt()) {
        EreignisProtokoll("Programm wird mit einer nicht unterstützten Auflösung gestartet: " + size);
        if (aufloesungsWarnung) {
            QString text = SprachtextHolen("warnung_aufloesung_1") + kZeilenumbruch + kZeilenumbruch +
                           SprachtextHolen("warnung_aufloesung_2");
            // These sizes are only shown as text. The decision is made in AufloesungUnterstuetzt,
            // so a change there needs one here.
            for (const char* s : {"1280x720", "1280x768", "1280x800", "1360x768", "1366x768", "1440x900",
                                     "1600x900", "1680x1050", "1920x1080"})
                text += kZeilenumbruch + "  -> " + QString::fromLatin1(s);
            text += kZeilenumbruch + kZeilenumbruch + SprachtextHolen("warnung_aufloesung_3");
            Dialogs::warning(text);
        }
    } else {
        EreignisProtokoll("Bildschirmauflösung: " + size);
    }

    // Arguments take precedence: once there are any, the last show is not offered, even if the
    // named file does not exist.
    if (!m_arguments.isEmpty()) {
        const QString name = KommandozeilenDateiname(m_arguments);
        if (QFileInfo::exists(name)) {
            ShowOeffnenNachEndung(name);
            BoxeinstellungenDerShowLaden(name);
            fnPruefenObFehleranzeigeNoetig();
            EreignisProtokoll("Show laden (Programmstart; Parameter): " + ohneOrdner(name));
            EreignisProtokoll("Boxeinstellungen laden: " + ohneOrdner(box_filename));
        }
    } else if (!last_show_filename.isEmpty() && QFileInfo::exists(last_show_filename)) {
        const Dialogs::Answer answer =
            Dialogs::question(SprachtextHolen("msg_openlast") + kZeilenumbruch + kZeilenumbruch + last_show_filename);
        if (answer == Dialogs::Answer::Yes) {
            frmLadeForm->show();
            ShowOeffnenNachEndung(last_show_filename);
            frmLadeForm->close();
            // Cleared already here, so boxHooks.programmStart answers false while the box settings
            // of the last show load. On the command line path it is still true at that step.
            programmStart = false;
            BoxeinstellungenDerShowLaden(last_show_filename);
            // cell() takes the column first. Row 0 and the last row are left out: with 10 rows,
            // rows 1 to 8 are tested, and with two or fewer none. A channel that is not allowed is
            // listed as an import error and the loop goes on.
            for (int row = 1; row <= showTable.rowCount() - 2; ++row) {
                const QString boxKanal = showTable.cell(1, row);
                if (!kanalErlaubt(boxKanal))
                    ImportfehlerInTabelle(showTable.cell(0, row),
                                          boxKanal + " - " + SprachtextHolen("kanal_erlaubt_fehler"),
                                          SprachtextHolen("kanal_erlaubt_loesung"));
            }
            fnPruefenObFehleranzeigeNoetig();
            EreignisProtokoll("Show laden (Programmstart; letzte verwendete Show): " + ohneOrdner(last_show_filename));
            EreignisProtokoll("Boxeinstellungen laden: " + ohneOrdner(box_filename));
        } else {
            BoxeinstellungenLaden(QString());
            EreignisProtokoll("Show laden (Programmstart; leere Show): " + ohneOrdner(last_show_filename));
            EreignisProtokoll("Boxeinstellungen laden: " + ohneOrdner(box_filename));
        }
    }

    // Opening a show at start does not count as a change, so closing right afterwards asks
    // nothing.
    show_changed = false;
    // Needed again although it ran above, since the boxes in use may differ now that a show is
    // open.
    verwendeteBoxenAusgeben();
    programmStart = false;
    gleichzeitigerNullereffektOK();
    EndeSetzen();
}

// The captions that the translation by component name leaves alone: the plain buttons and the
// clone entry.
void Tfrm_main::KnopfBeschriftungenSetzen() {
    btnClose->setText(SprachtextHolen("btnClose"));
    bVerwendeteBoxen->setText(SprachtextHolen("bVerwendeteBoxen"));
    button_file_caption->setText(SprachtextHolen("button_file_caption"));
    button_setup_caption->setText(SprachtextHolen("button_setup_caption"));
    button_help_caption->setText(SprachtextHolen("button_help_caption"));
    button_transmit_caption->setText(SprachtextHolen("button_transmit_caption"));
    m_TransmitterClone->setText(SprachtextHolen("m_TransmitterClone"));
}

// Puts a path with spaces back together when it arrives in pieces: "My" and "Show.vlm3" give "My
// Show.vlm3".
QString Tfrm_main::KommandozeilenDateiname(const QStringList& arguments) { return arguments.join(' '); }

// Only the part after the last dot counts, in any letter case: "a.b.vlm2" is opened as VLM2. Any
// other ending opens nothing and reports nothing.
void Tfrm_main::ShowOeffnenNachEndung(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == "VLM")
        open_show_vlm(fileName);
    else if (ext == "VLM2")
        open_show_vlm2(fileName);
    else if (ext == "VLM3")
        open_show_vlm3(fileName);
}

// Gives the name to offer at the next start. For shw and shw2 it is empty, so no question appears
// then. A box file stands for its show: "test.box" loses its last three characters and becomes
// "test.vlm3".
QString Tfrm_main::LetzteShowFuerEinstellungen(const QString& showFilename) {
    const QString ext = QFileInfo(showFilename).suffix();
    if (ext.compare("shw", Qt::CaseInsensitive) == 0 || ext.compare("shw2", Qt::CaseInsensitive) == 0)
        return QString();
    if (ext == "box")
        return showFilename.left(showFilename.size() - 3) + "vlm3";
    return showFilename;
}

// Returns whether the window may close. Without changes it asks nothing; cancelling the question,
// or any answer but Yes and No, keeps the window open.
bool Tfrm_main::FormCloseQuery() {
    bool canClose = true;
    if (show_changed) {
        switch (Dialogs::message(Dialogs::Kind::Warning, SprachtextHolen("msg_saveshow"),
                                 Dialogs::Buttons::YesNoCancel)) {
        case Dialogs::Answer::Yes: {
            // A show without a name, or one from a shw file, is saved under a name the operator
            // chooses instead of being written back.
            const bool saveAs = QFileInfo(show_filename).suffix() == "shw" || show_filename.isEmpty();
            // A save that is cancelled or fails keeps the window open, so the show is not lost.
            canClose = saveAs ? menu_file_saveasClick() : menu_file_saveClick();
            break;
        }
        case Dialogs::Answer::No:
            break;
        default:
            canClose = false;
            break;
        }
    }

    // Runs even when the close was refused; then just the line about the program's end is left
    // out.
    letzteDateienUndProtokollSchreiben(canClose);
    return canClose;
}

void Tfrm_main::letzteDateienUndProtokollSchreiben(bool beendet) {
    IniFile ini(programFolderPath("velmora.ini"));
    // With automatic writing off, both values reach the file in one flush, and a single test
    // covers them.
    ini.setAutoFlush(false);
    ini.writeString("last_show", "filename", LetzteShowFuerEinstellungen(show_filename));
    ini.writeString("last_devices", "devicename", device_filename);
    if (!ini.flush())
        frm_log->LogMsg("velmora.ini: " + ini.errorString(), true);

    if (beendet)
        EreignisProtokoll("Programm wird beendet");
    // Last, so that the line about the program's end is in the saved file.
    EreignisProtokollSpeichern();
}

void Tfrm_main::FormClose() { iniFile_schreiben(); }

// The ending is appended, not replaced: "test.vlm3" gives "test.vlm3.autosave". A show without a
// file name goes to the program folder, under dateinameGeladen or, if that is empty too, as
// "show.autosave".
QString Tfrm_main::AutosaveDateiname() const {
    if (!show_filename.isEmpty())
        return show_filename + ".autosave";
    return programFolderPath((dateinameGeladen.isEmpty() ? QStringLiteral("show") : dateinameGeladen) +
                             ".autosave");
}

// Closes without a dialog. It does the work of FormCloseQuery and FormClose itself and then sets
// m_schliessenBestaetigt, so closeEvent neither asks nor writes a second time. The flag must be
// set before close().
void Tfrm_main::closeWithoutQuestions() {
    if (show_changed) {
        // Never over the show itself: the operator decides later whether the changes count.
        const QString file = AutosaveDateiname();
        // A name that tells no version, such as an empty one, is saved in the VLM3 form.
        const ShowVersion version = ShowVersionAusDateiname(show_filename).value_or(ShowVersion::Vlm3);
        QString error;
        const std::optional<QByteArray> inhalt = ShowTextMinutenform(version, &error);
        // The file is written only if the text could be made. Both steps report into the same
        // error text, so one message serves either failure, and the close goes on.
        if (inhalt && DateiSicherSchreiben(file, *inhalt, &error))
            EreignisProtokoll("Geänderte Show gesichert: " + file);
        else
            EreignisProtokoll("Geänderte Show konnte nicht gesichert werden: " + file + ": " + error);
    }
    FormClose();
    letzteDateienUndProtokollSchreiben(true);
    m_schliessenBestaetigt = true;
    close();
}

void Tfrm_main::closeEvent(QCloseEvent* event) {
    if (!m_schliessenBestaetigt) {
        // An ignored event leaves the window open, and hauptfensterGeschlossen is not sent.
        if (!FormCloseQuery()) {
            event->ignore();
            return;
        }
        FormClose();
    }
    event->accept();
    emit hauptfensterGeschlossen();
}

// Goes through closeEvent, so the menu entry asks the same questions as the close box.
void Tfrm_main::menu_file_exitprogClick() { close(); }

// Entries made before frm_log_file exists are dropped without a message.
void Tfrm_main::EreignisProtokoll(const QString& text) {
    if (frm_log_file)
        frm_log_file->fnLogEintrag_Text(text, true);
}

void Tfrm_main::EreignisProtokollSpeichern() {
    if (!frm_log_file)
        return;
    QString error;
    // The save has to stand first in the condition. With the flag in front, the log would no
    // longer be saved after the first reported failure.
    if (!frm_log_file->fnLogSpeichern(logfileName, &error) && !m_logSpeicherFehlerGemeldet) {
        // Reported once: the log is saved every ten minutes and would repeat the line.
        m_logSpeicherFehlerGemeldet = true;
        frm_log->LogMsg("Log-Datei kann nicht gespeichert werden: " + logfileName + ": " + error, true);
    }
}

void Tfrm_main::timerBatterieTimer() {
    // Repeated on every tick, though only the first changes anything: from one second to five
    // minutes.
    timerBatterie->setInterval(kBatterieIntervall);
    Batteriebilder::zeigen(iBatterie, BatterieAnzeige());
}

void Tfrm_main::timerLogfileTimer() {
    EreignisProtokoll("Automatisches Speichern");
    EreignisProtokollSpeichern();
}

// Returns 0 on success and 1 when the system cannot be asked; percent is then -1 and onBattery
// false. The status text stays empty unless a battery is charging.
int Tfrm_main::GetPowerStatus(bool& onBattery, QString& statusText, int& percent) {
    const PowerReading r = PowerStatus::read();
    statusText.clear();
    if (!r.queryOk) {
        onBattery = false;
        percent = -1;
        return 1;
    }
    onBattery = !r.acOnline;
    percent = r.percent;
    if (r.hasBattery && r.charging) {
        QString state;
        // 255 is tested before bit 128, because it contains that bit. The mask 7 keeps the three
        // lowest bits, so a flag of 9 gives 1; a mixture such as 3 falls to the default.
        if (r.batteryFlag == 255)
            state = "Unbekannter Status";
        else if (r.batteryFlag & 128)
            state = "Es existiert keine Batterie";
        else
            switch (r.batteryFlag & 7) {
            case 1:
                state = "Hoher Ladezustand";
                break;
            case 2:
                state = "Niedriger Ladezustand";
                break;
            case 4:
                state = "Kritischer Ladezustand";
                break;
            default:
                state = "Unbekannter Ladezustand";
                break;
            }
        statusText = state + kBatterieLaedt;
    }
    return 0;
}

// Charging wins over the percentage and gives 6. Otherwise the steps 1 to 5 fall by twenty percent
// each, so 57 gives 3. What lies outside 1 to 100, the -1 of a failed query included, gives 0.
int Tfrm_main::BatteriestufeAusProzent(int percent, const QString& statusText) {
    if (statusText.contains(kBatterieLaedt))
        return 6;
    if (percent >= 81 && percent <= 100)
        return 1;
    if (percent >= 61 && percent <= 80)
        return 2;
    if (percent >= 41 && percent <= 60)
        return 3;
    if (percent >= 21 && percent <= 40)
        return 4;
    if (percent >= 1 && percent <= 20)
        return 5;
    return 0;
}

int Tfrm_main::BatterieAnzeige() {
    bool onBattery = false;
    QString status;
    int percent = -1;
    // The return value is not needed: a failed query leaves percent at -1 and the text empty,
    // which leads to 0.
    GetPowerStatus(onBattery, status, percent);
    return BatteriestufeAusProzent(percent, status);
}

void Tfrm_main::MyExceptionHandler(const QString& message) { logUnhandledException(message); }

void Tfrm_main::menu_setup_auflösung_warnungClick() {
    // Flag, tick and stored value all follow from this one switch. It is stored at once and does
    // not wait for the close.
    aufloesungsWarnung = !aufloesungsWarnung;
    menu_setup_auflösung_warnung->setChecked(aufloesungsWarnung);
    IniWertSchreiben("seitenverhaeltnis", "aufloesung", aufloesungsWarnung);
}

// --- settings ----------------------------------------------------------------------------------

void Tfrm_main::load_settings() {
    // Set before loading, so that the help entry can already be shown or hidden while the settings
    // are read.
    setHelpItemVisibilityHook([this](bool visible) { menu_help_intro->setVisible(visible); });
    SettingsFile::load_settings(*this, standardReservekanal, *this);
}

bool Tfrm_main::iniFile_schreiben() {
    // A failure is logged here and returned as false, so FormClose can ignore the result. frm_log
    // is tested because it may not exist yet.
    QString error;
    if (SettingsFile::iniFile_schreiben(*this, standardReservekanal, *this, &error))
        return true;
    if (frm_log)
        frm_log->LogMsg("velmora.ini: " + error, true);
    return false;
}

void Tfrm_main::applyStyle(const QString& name) {
    // The leading colons call the free function; without them the method would call itself. The
    // name is kept only if the style could be applied.
    if (::applyStyle(name))
        anwendungsStyle = name;
}

void Tfrm_main::setBrennerChecked(bool on) { menu_setup_brenner->setChecked(on); }
void Tfrm_main::setDoppelklickChecked(bool on) { menu_setup_reservekanaele_doppelklick->setChecked(on); }
void Tfrm_main::setAufloesungWarnungChecked(bool on) { menu_setup_auflösung_warnung->setChecked(on); }

// Runs the menu handlers, as if the operator had chosen the format. showTimeFormChecked below only
// moves the tick.
void Tfrm_main::switchTimeForm(bool minutes) {
    if (minutes)
        menu_setup_format_MMClick();
    else
        menu_setup_format_HHClick();
}

void Tfrm_main::showTimeFormChecked(bool minutes) {
    menu_setup_format_MM->setChecked(minutes);
    menu_setup_format_HH->setChecked(!minutes);
}

void Tfrm_main::setMainWindowSize(int width, int height) { resize(width, height); }

std::optional<QRect> Tfrm_main::mainWindowGeometry() const {
    // Place and size are measured differently on purpose: move() counts from the outer frame,
    // resize() without it. Stored like this, the values can be given back to both without the
    // window growing by its frame.
    const QRect frame = frameGeometry();
    return QRect(frame.left(), frame.top(), width(), height());
}

// The log is saved before the end because std::exit does not pass through closeEvent.
void Tfrm_main::ProgrammAbbrechen(const QString& message) {
    Dialogs::error(message);
    EreignisProtokollSpeichern();
    programmBeenden(1);
}

// --- what the show table document needs of the window -------------------------------------------

int Tfrm_main::timeTextToMs(const QString& text) const { return ZeitInMs(text); }
QString Tfrm_main::msToTimeText(int ms) const { return MsInZeit(ms); }
QString Tfrm_main::msToDistanceText(int ms) const { return MsInAbstand(ms); }
// A text that is not a number of seconds counts as 0 ms.
int Tfrm_main::secondsTextToMs(const QString& text) const { return SekundentextInMs(text).value_or(0); }
bool Tfrm_main::minutesFormActive() const { return MinutenformAktiv(); }
QString Tfrm_main::languageText(const QString& key) const { return SprachtextHolen(key); }
int Tfrm_main::configuredBoxCount() const { return boxes_count; }

void Tfrm_main::reportImportError(int row, const QString& text, const QString& remedyKey) {
    ImportfehlerInTabelle(row, text, remedyKey);
}

// Each label name leads to one widget of this window, so the show table document needs no access
// to the widgets.
void Tfrm_main::setShowLabel(ShowLabel label, const QString& text) {
    switch (label) {
    case ShowLabel::WindowCaption:
        setWindowTitle(text);
        break;
    case ShowLabel::lbVerwendeteBoxen:
        lbVerwendeteBoxen->setText(text);
        break;
    case ShowLabel::lBis:
        lBis->setText(text);
        break;
    }
}

void Tfrm_main::enableSaveMenu() { menu_file_save->setEnabled(true); }
// The cells are painted on the viewport, so the update has to go there. It is only queued, and
// several calls in a row can end in one repaint.
void Tfrm_main::repaintShowTable() { tbl_main->viewport()->update(); }

// The receiver window's identity overview colours a device by whether the show books its box.
void Tfrm_main::refreshReceiverOverview() {
    // Nothing is done unless the receiver window exists, is visible and shows this overview. The
    // view is recognised by its translated text, so the entry in the box must come from the same
    // language key.
    if (!frm_empfang || !frm_empfang->isVisible() ||
        frm_empfang->cbUebersichtAnzeige->currentText() != SprachtextHolen(QStringLiteral("rb_empfang_uebersicht")))
        return;
    frm_empfang->grid_devices->viewport()->update();
    frm_empfang->grid_boxen->viewport()->update();
}
