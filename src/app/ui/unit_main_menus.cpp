// The main window's menu tree, its keyboard actions and picture buttons, and what each entry
// does directly.
#include "app/ui/unit_main.h"

#include "app/language.h"
#include "app/showtabletexts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_exportselect.h"
#include "app/ui/unit_info.h"
#include "app/ui/unit_language.h"
#include "app/ui/unit_seitenverhaeltnis.h"
#include "app/ui/unit_style_aendern.h"
#include "app/ui/unit_systemsetup.h"
#include "app/ui/unit_times.h"
#include "app/zeittexte.h"
#include "console/ui/unit_Firmware_uebertragen.h"
#include "console/ui/unit_TransmitterClone.h"
#include "console/ui/unit_senderoptionen.h"
#include "console/ui/unit_transmit.h"
#include "console/ui/unit_transmit_zwei_sender.h"
#include "editing/ui/unit_boxes.h"
#include "editing/ui/unit_brenner_optionen.h"
#include "editing/ui/unit_importfehler_log.h"
#include "editing/ui/unit_reservekanaele.h"
#include "editing/ui/unit_standardreservekanal.h"
#include "editing/ui/unit_xls_import.h"
#include "platform/comport.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "radio/ui/unit_NetworkSocket.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_passworteingabe.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QUrl>

namespace {
// The large-memory mode's access code and the two download pages are settings; these are
// their defaults.
const QString kZugangscodeSchluessel = QStringLiteral("zugangscode");
const QString kZugangscodeStandard = QStringLiteral("ZadivIvuVov");
const QString kDownloadDeutsch = QStringLiteral("https://www.example.com/de/software");
const QString kDownloadEnglisch = QStringLiteral("https://www.example.com/en/software");
} // namespace

// Creates the actions first, then makes some of them checkable, adds the keyboard actions and
// finally connects everything. The connections use the member pointers filled in above, so a new
// entry has to be created before its handler is attached. No captions are set here, only object
// names.
void Tfrm_main::buildMenus() {
    // The window is the parent of each action and deletes it. Without a menu the action stays
    // loose, which serves the entry placed directly on the menu bar and the keyboard actions.
    auto action = [this](QMenu* menu, const char* name) {
        auto* a = new QAction(this);
        // Some object names contain umlauts, as in "menu_setup_auflösung_warnung", so the literal
        // is read as UTF-8.
        a->setObjectName(QString::fromUtf8(name));
        if (menu)
            menu->addAction(a);
        return a;
    };
    // Creates a submenu, or a menu on the menu bar when there is no parent. The member behind item
    // receives the action that stands for the menu as a whole; its caption belongs to that action,
    // and the caption buttons get back to the menu through it.
    auto menu = [this](QMenu* parent, const char* name, QAction*& item) {
        QMenu* m = parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
        item = m->menuAction();
        item->setObjectName(QString::fromUtf8(name));
        return m;
    };

    QMenu* file = menu(nullptr, "menu_file_caption", menu_file_caption);
    menu_file_new = action(file, "menu_file_new");
    menu_file_open = action(file, "menu_file_open");
    menu_file_save = action(file, "menu_file_save");
    menu_file_saveas = action(file, "menu_file_saveas");
    menu_import_show = action(file, "menu_import_show");
    menu_export_show = action(file, "menu_export_show");
    menu_import_xls = action(file, "menu_import_xls");
    file->addSeparator();
    menu_file_printshow = action(file, "menu_file_printshow");
    file->addSeparator();
    menu_file_exitprog = action(file, "menu_file_exitprog");

    QMenu* setup = menu(nullptr, "menu_setup_caption", menu_setup_caption);
    menu_setup_language = action(setup, "menu_setup_language");
    menu_setup_times = action(setup, "menu_setup_times");
    menu_setup_boxes = action(setup, "menu_setup_boxes");
    menu_setup_system = action(setup, "menu_setup_system");
    setup->addSeparator();
    menu_setup_brenner = action(setup, "menu_setup_brenner");
    menu_setup_brenner_option = action(setup, "menu_setup_brenner_option");
    setup->addSeparator();
    menu_setup_reservekanaele_verwalten = action(setup, "menu_setup_reservekanaele_verwalten");
    menu_setup_reservekanaele_standard = action(setup, "menu_setup_reservekanaele_standard");
    menu_setup_reservekanaele_doppelklick = action(setup, "menu_setup_reservekanaele_doppelklick");
    setup->addSeparator();
    menu_setup_styles_aendern = action(setup, "menu_setup_styles_aendern");
    menu_setup_seitenverhaeltnis = action(setup, "menu_setup_seitenverhaeltnis");
    menu_setup_auflösung_warnung = action(setup, "menu_setup_auflösung_warnung");
    setup->addSeparator();
    QMenu* format = menu(setup, "menu_setup_format_aendern", menu_setup_format_aendern);
    menu_setup_format_HH = action(format, "menu_setup_format_HH");
    menu_setup_format_MM = action(format, "menu_setup_format_MM");

    // This entry has no menu below it and triggers directly. Its place between the setup and help
    // menus follows from the order of these calls.
    menu_firmware_uebertragen = action(nullptr, "menu_firmware_uebertragen");
    menuBar()->addAction(menu_firmware_uebertragen);

    QMenu* help = menu(nullptr, "menu_help_caption", menu_help_caption);
    menu_help_info = action(help, "menu_help_info");
    menu_help_intro = action(help, "menu_help_intro");
    menu_help_fehleranzeige = action(help, "menu_help_fehleranzeige");
    menu_help_SoftwareAndDrivers = action(help, "menu_help_SoftwareAndDrivers");
    m_TransmitterClone = action(help, "m_TransmitterClone");
    menu_empfang_senderoptionen = action(help, "menu_empfang_senderoptionen");

    QMenu* transmit = menu(nullptr, "menu_transmit_caption", menu_transmit_caption);
    menu_transmit_standard = action(transmit, "menu_transmit_standard");
    menu_transmit_geteilt = action(transmit, "menu_transmit_geteilt");

    // Check marks are set by the program, never toggled by the click itself.
    for (QAction* a : {menu_setup_brenner, menu_setup_reservekanaele_doppelklick, menu_setup_auflösung_warnung,
                       menu_setup_format_HH, menu_setup_format_MM})
        a->setCheckable(true);

    // No menu holds these actions, so they are added to the window itself; without that their keys
    // would not react. They work while this window is the active one.
    auto shortcut = [this, &action](const char* name, const QKeySequence& keys) {
        QAction* a = action(nullptr, name);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    aTastenkombination = shortcut("aTastenkombination", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_2));
    aFehleranzeige_Oeffnen = shortcut("aFehleranzeige_Oeffnen", QKeySequence(Qt::Key_F11));
    aOrsino14k = shortcut("aOrsino14k", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_0));
    TCP_Network = shortcut("TCP_Network", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));

    // The window is the receiver of each connection, so the handlers are dropped together with it.
    // The handler may be a method or a lambda. The lambdas look up the form pointers when they
    // run, so those forms may be created after the menus.
    auto on = [this](QAction* a, auto handler) { connect(a, &QAction::triggered, this, handler); };
    on(menu_file_new, &Tfrm_main::menu_file_newClick);
    on(menu_file_open, &Tfrm_main::menu_file_openClick);
    on(menu_file_save, [this] { menu_file_saveClick(); });
    on(menu_file_saveas, [this] { menu_file_saveasClick(); });
    on(menu_import_show, &Tfrm_main::menu_import_showClick);
    on(menu_export_show, &Tfrm_main::menu_export_showClick);
    on(menu_import_xls, &Tfrm_main::menu_import_xlsClick);
    on(menu_file_printshow, &Tfrm_main::menu_file_printshowClick);
    on(menu_file_exitprog, &Tfrm_main::menu_file_exitprogClick);
    on(menu_setup_language, &Tfrm_main::menu_setup_languageClick);
    on(menu_setup_times, [] { Tfrm_times::setup_times_click(); });
    on(menu_setup_boxes, &Tfrm_main::setup_boxes_click);
    on(menu_setup_brenner, &Tfrm_main::setup_brenner_click);
    on(menu_setup_system, [] { Tfrm_systemsetup::setup_system_click(); });
    on(menu_setup_brenner_option, &Tfrm_main::setup_brenner_option_click);
    // Forms opened with show() leave the main window usable beside them, while those opened with
    // exec() hold it until they are closed.
    on(menu_setup_reservekanaele_verwalten, [] { frm_reservekanaele->show(); });
    on(menu_setup_reservekanaele_standard, [] { frm_standardreservekanal->exec(); });
    on(menu_setup_reservekanaele_doppelklick, &Tfrm_main::setup_reservekanaele_doppelklick_click);
    on(menu_setup_styles_aendern, [] { frm_style_aendern->exec(); });
    on(menu_setup_seitenverhaeltnis, [] { frm_seitenverhaeltnis->exec(); });
    on(menu_setup_auflösung_warnung, &Tfrm_main::menu_setup_auflösung_warnungClick);
    on(menu_setup_format_HH, &Tfrm_main::menu_setup_format_HHClick);
    on(menu_setup_format_MM, &Tfrm_main::menu_setup_format_MMClick);
    on(menu_firmware_uebertragen, [] { frm_firmware_uebertragen->exec(); });
    on(menu_help_info, &Tfrm_main::menu_help_infoClick);
    on(menu_help_intro, &Tfrm_main::menu_help_introClick);
    on(menu_help_fehleranzeige, [] { frmImportfehlerLog->exec(); });
    on(menu_help_SoftwareAndDrivers, &Tfrm_main::menu_help_SoftwareAndDriversClick);
    on(m_TransmitterClone, [] { frm_TransmitterClone->show(); });
    on(menu_empfang_senderoptionen, &Tfrm_main::menu_empfang_senderoptionenClick);
    on(menu_transmit_standard, &Tfrm_main::menu_transmit_captionClick);
    on(menu_transmit_geteilt, &Tfrm_main::menu_transmit_geteiltClick);
    on(aTastenkombination, [] { frm_log->show(); });
    // The key opens the same error log as the entry in the help menu.
    on(aFehleranzeige_Oeffnen, [] { frmImportfehlerLog->exec(); });
    on(aOrsino14k, &Tfrm_main::aOrsino14kExecute);
    on(TCP_Network, [] { NetworkSocket->show(); });
    // The transmit button has no menu to drop down. It goes straight to the transmission and has
    // its own method because its checks differ from those of the menu entry.
    connect(button_transmit_caption, &QPushButton::clicked, this, &Tfrm_main::button_transmit_captionClick);
    // The other caption buttons drop their menu down below them, as the menu bar does.
    for (auto [knopf, titel] : {std::pair{button_file_caption, menu_file_caption},
                                std::pair{button_setup_caption, menu_setup_caption},
                                std::pair{button_help_caption, menu_help_caption}})
        connect(knopf, &QPushButton::clicked, this, [knopf = knopf, menu = titel->menu()] {
            menu->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
        });
}

// Makes labels act as buttons: each picture is paired with a second label that shows the pressed
// look. Presses and releases are used up here by returning true; other events of a picture go on
// to the label itself. Events of objects that are not in the table are left to the base class.
bool Tfrm_main::eventFilter(QObject* watched, QEvent* event) {
    struct Picture {
        QLabel* button;
        QLabel* pressed;
    };
    const Picture pictures[] = {{img_tarvo_logo, img_klick_tarvo_logo},
                                {img_tarvo_logo_receiver, img_klick_tarvo_receiver},
                                {img_tarvo_logo_reserve, img_klick_tarvo_reserve}};
    for (const Picture& p : pictures) {
        // The press hides the picture, so the release reaches the pressed twin shown in its place.
        if (watched != p.button && !(watched == p.pressed && event->type() == QEvent::MouseButtonRelease))
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The pressed look, except for a right-button press. It lies over the picture,
            // which stays shown and so receives the release.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
                // The position is copied at every press, so the pressed look still covers the
                // picture after the window has been resized or laid out again.
                p.pressed->setGeometry(p.button->geometry());
                p.pressed->raise();
                p.pressed->show();
            }
            return true;
        case QEvent::MouseButtonRelease:
            // The pressed look goes away on every release, even when nothing is triggered. As both
            // labels share one geometry, the event position can be compared with the picture's
            // rectangle whichever of them received the release.
            p.pressed->hide();
            // As on any button, a release away from the picture changes the operator's mind.
            if (!p.button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                return true;
            // Only the receiver and reserve pictures trigger something; the remaining logo just
            // shows the pressed look. The reserve picture opens the reception window first and the
            // watcher from there.
            if (p.button == img_tarvo_logo_receiver) {
                menu_empfang_startClick();
            } else if (p.button == img_tarvo_logo_reserve) {
                menu_empfang_startClick();
                frm_empfang->WatcherOeffnen();
            }
            return true;
        default:
            return false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tfrm_main::menu_setup_languageClick() {
    // The translation puts the bare captions back over what the program filled in while the
    // show was worked on; those are built again from the show in the new language.
    const QString text = lGroessteEffektzeit->text();
    // Only what follows the last ": " is kept, so a colon within the caption does no harm. In
    // "Text: 4.2" the separator is at 4, and from position 6 on "4.2" remains. A label without the
    // separator gives "-".
    const qsizetype trenner = text.lastIndexOf(QStringLiteral(": "));
    const QString effektzeit = trenner < 0 ? QStringLiteral("-") : text.mid(trenner + 2);
    // The value has to be saved before this call and the translation below it. The answer of the
    // dialog is not looked at: the captions are built again in any case, which changes nothing if
    // the language stayed the same.
    frm_language->exec();
    FormularUebersetzen(this);
    KnopfBeschriftungenSetzen();
    TabellenUeberschriftenSetzen(showTable);
    // The path display depends on whether the show has a file, so it is either emptied or filled
    // again with the current name.
    if (show_filename.isEmpty())
        removePfad_anzeigen();
    else
        showPfad_anzeigen(show_filename);
    verwendeteBoxenAusgeben();
    lGroessteEffektzeit->setText(SprachtextHolen("lGroessteEffektzeit") + ": " + effektzeit);
    tbl_main->viewport()->update();
}

// Both marks are derived from the active form. Qt flips a checkable entry when it is clicked, so
// choosing the form that is already active would remove its mark if it were not set again here.
void Tfrm_main::zeitformMarkenSetzen() {
    menu_setup_format_MM->setChecked(MinutenformAktiv());
    menu_setup_format_HH->setChecked(!MinutenformAktiv());
}

// The function of the same name outside the class converts the table and is told whether the
// program is starting or a show is loading. The marks are set after it because they are read from
// the form it leaves active.
void Tfrm_main::menu_setup_format_HHClick() {
    ::menu_setup_format_HHClick(showTable, programmStart || show_laden);
    zeitformMarkenSetzen();
    tbl_main->viewport()->update();
}

void Tfrm_main::menu_setup_format_MMClick() {
    ::menu_setup_format_MMClick(showTable);
    zeitformMarkenSetzen();
    tbl_main->viewport()->update();
}

// Checks the current table. The overload with a number can judge a row count before the table has
// it.
bool Tfrm_main::zeilenlimitOk() { return zeilenlimitOk(showTable.rowCount()); }

// The line limits of the transmitter generations; false after the refusal was shown.
bool Tfrm_main::zeilenlimitOk(int rows) {
    // The limit itself is still allowed: 4000 rows pass and 4001 are refused. The count is that of
    // the whole table, including rows that hold no cue.
    if (system_generation == 1 && rows > 4000) {
        Dialogs::error(SprachtextHolen("msg_pq6_to_much_lines") + " 4000");
        return false;
    }
    if (system_generation == 2) {
        // The large-memory mode raises the limit of the second generation from 8000 to 14000 rows.
        // It is switched in aOrsino14kExecute.
        const int limit = bigBoxes ? 14000 : 8000;
        if (rows > limit) {
            Dialogs::error(SprachtextHolen("msg_pq7_to_much_lines") + " " + QString::number(limit));
            return false;
        }
    }
    return true;
}

namespace {
// A cue counts when column 1 of its row is filled. The first and the last row of the table are not
// looked at, so a table of two rows or fewer has no cues.
bool hatZuendungen(const ShowTable& table) {
    for (int row = 1; row <= table.rowCount() - 2; ++row)
        if (!table.cell(1, row).isEmpty())
            return true;
    return false;
}
} // namespace

void Tfrm_main::menu_transmit_captionClick() { uebertragungOeffnen(true); }

// The picture button makes the same checks without the time-form refusal.
void Tfrm_main::button_transmit_captionClick() { uebertragungOeffnen(false); }

// The first generation cannot take the hours form; false after the refusal was shown.
bool Tfrm_main::zeitformUebertragbar() {
    // The form is read from the check mark in the menu, not from the form setting itself. Code
    // that changes the form must therefore call zeitformMarkenSetzen, or this check judges by the
    // old one.
    if (menu_setup_format_HH->isChecked() && system_generation == 1) {
        Dialogs::error(SprachtextHolen("keine_24h_uebertragung_bei_v1"));
        return false;
    }
    return true;
}

// The end checks of both entries; false when the show has no cue to transmit.
bool Tfrm_main::uebertragungVorbereiten() {
    // These two steps come before the search for cues, so they have run over the table even when
    // the transmission is then refused.
    gleichzeitigerNullereffektOK();
    EndeSetzen();
    if (hatZuendungen(showTable))
        return true;
    Dialogs::error(SprachtextHolen("msg_noign"));
    return false;
}

// The conditions are tested in order and the first refusal ends the call, so the operator sees one
// message at most. With zeitformPruefen false the time form is not looked at.
void Tfrm_main::uebertragungOeffnen(bool zeitformPruefen) {
    if ((zeitformPruefen && !zeitformUebertragbar()) || !zeilenlimitOk())
        return;
    // The result of this check is not used, so it does not keep the transmission from going on.
    Showlaenger_pruefen(showTable);
    if (uebertragungVorbereiten())
        frm_transmit->exec();
}

// Two transmitters share the show, so the same refusals hold as for one: no hours form with
// the first generation and no empty show.
void Tfrm_main::menu_transmit_geteiltClick() {
    // The preparation, which works on the table, runs only once the time form has been accepted.
    if (zeitformUebertragbar() && uebertragungVorbereiten())
        frmTransmit_zwei_Sender->exec();
}

void Tfrm_main::setup_reservekanaele_doppelklick_click() {
    // The question fits the present state: it offers to switch off what is on and to switch on
    // what is off.
    const QString key = isDoppelklickEin ? "menu_setup_doppelklick_ausschalten" : "menu_setup_doppelklick_einschalten";
    if (Dialogs::question(SprachtextHolen(key)) == Dialogs::Answer::Yes)
        isDoppelklickEin = !isDoppelklickEin;
    // The mark is set after a No as well, because the click has already flipped the checkable
    // entry.
    menu_setup_reservekanaele_doppelklick->setChecked(isDoppelklickEin);
    // On is stored as "-1" and off as "0". Code that reads this setting has to know both values.
    IniFile(settingsFilePath()).writeString("Reservekanal", "doppelklick", isDoppelklickEin ? "-1" : "0");
}

// Switches the large-memory mode on or off after the access code has been entered, and names the
// state before and after. The mode is kept in bigBoxes and not written to the settings here;
// zeilenlimitOk uses it to choose its limit.
void Tfrm_main::aOrsino14kExecute() {
    const QString state = bigBoxes ? ": Enabled" : ": Disabled";
    bool ok = false;
    const QString answer = Dialogs::inputText(SprachtextHolen("big_Box") + state, "Passwort:", true, &ok, "xxxxxxxx");
    const QString code =
        IniFile(settingsFilePath()).readString("BigBox", kZugangscodeSchluessel, kZugangscodeStandard);
    // A cancelled entry and a wrong code both leave the mode unchanged, and neither gives a
    // message.
    if (!ok || answer != code)
        return;
    bigBoxes = !bigBoxes;
    Dialogs::information(SprachtextHolen("big_Box") + (bigBoxes ? ": Enabled" : ": Disabled"));
}

// Each question can still stop the closing, and then nothing has been written. The settings are
// saved only after both have been passed.
void Tfrm_main::button_close_click() {
    if (frm_empfang->isVisible() &&
        Dialogs::question(SprachtextHolen("modem_aktiv_schließen")) != Dialogs::Answer::Yes)
        return;
    if (!FormCloseQuery())
        return;
    iniFile_schreiben();
    // The flag must be set before close(), which sends the close event at once, so that the
    // handling of that event finds the confirmation already given.
    m_schliessenBestaetigt = true;
    close();
}

void Tfrm_main::menu_help_introClick() {
    // Only a document inside the help folder is handed to the desktop.
    const QString file = HilfedateiPfad();
    // The extension is compared in lower case, so "Intro.PDF" counts as a document too. A missing
    // file or one of another kind is passed over without a message.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (file.isEmpty() || !QFileInfo(file).isFile() || !QStringList{"pdf", "html", "htm", "txt"}.contains(suffix))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void Tfrm_main::menu_help_SoftwareAndDriversClick() {
    // The language is recognised by the caption of the entry. If the German translation of this
    // caption changes, this text has to change with it; otherwise the English page is opened.
    const bool deutsch = menu_help_SoftwareAndDrivers->text() == "VelMora und Treiber Update";
    const IniFile ini(settingsFilePath());
    const QString address = deutsch ? ini.readString("Download", "deutsch", kDownloadDeutsch)
                                    : ini.readString("Download", "englisch", kDownloadEnglisch);
    // An address from the settings is opened only if it parses strictly and belongs to the web. A
    // "file:" address is valid as a URL but is not opened.
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == "https" || url.scheme() == "http"))
        QDesktopServices::openUrl(url);
}

void Tfrm_main::Button2Click() {
    // The log line is left out when there is no log form; the operator gets the notice either way.
    if (frm_log)
        frm_log->LogMsg(QStringLiteral("Firmware-Download: keine Adresse"), true);
    Dialogs::information(SprachtextHolen("firmware_download_keine_adresse"));
}

// Also called from eventFilter for the receiver and reserve pictures, so a change here affects
// them as well as the menu. The window is shown before the overview is requested.
void Tfrm_main::menu_empfang_startClick() {
    frm_empfang->show();
    frm_empfang->empfang_uebersicht();
}

void Tfrm_main::menu_help_infoClick() { frm_info->exec(); }

void Tfrm_main::menu_file_openClick() {
    // The layout is worked out again however the opening ended, also after a cancelled dialog.
    // Both import entries do the same.
    file_open_click();
    FormResize();
}

void Tfrm_main::menu_import_showClick() {
    import_show_click();
    FormResize();
}

void Tfrm_main::menu_export_showClick() { export_show_click(); }

void Tfrm_main::menu_import_xlsClick() {
    import_xls_click();
    FormResize();
}

void Tfrm_main::menu_file_printshowClick() { file_printshow_click(); }

// The operator picks the radio port. A cancelled or failed choice keeps the port in use, so
// a working link is never lost to a slip of the hand.
void Tfrm_main::empfang_comport_wahlen() {
    // The port object of the reception window is used for the choice itself, so an open link is
    // closed first. Its number is set to 0 to leave the port open to choice, and comNumber() gives
    // the port picked.
    ComPort* port = frm_empfang->ApdComPort;
    port->setDtr(false);
    port->close();
    port->setComNumber(0);
    const bool opened = port->open();
    // A cancelled choice stays without a message; only a port that was picked and could not be
    // opened is reported.
    if (!opened && !port->openCancelled())
        Dialogs::error(SprachtextHolen("msg_comport_error") + " " + QString::number(port->comNumber()));
    // Opening was only the test of the port. It is closed again whatever the result, and DTR,
    // switched off above, is set again for the next opening.
    port->close();
    port->setDtr(true);
    // With port 3 in use, a choice of 5 that opens is stored and used from now on. If 5 fails to
    // open or the choice is cancelled, receiver_port remains 3 and the settings are not touched.
    if (opened && port->comNumber() != 0) {
        receiver_port = port->comNumber();
        IniFile(settingsFilePath()).writeInteger("ReceiverPort", "receiverport", receiver_port);
    }
    // The number was overwritten with 0 above, so it is set again in every case, to the new or the
    // former port. The port is closed when the method ends, and whoever needs it has to open it.
    port->setComNumber(receiver_port);
    port->close();
}

bool Tfrm_main::ReceiverPasswortVerwendbar() {
    if (!receiverPasswortUnlesbar)
        return true;
    // The refusal is logged as well as shown. It holds until menu_empfang_passwortAendern has
    // stored a new PIN and taken back the flag.
    EreignisProtokoll("Gespeicherte PIN nicht lesbar: Scharfschalten abgelehnt");
    Dialogs::error(SprachtextHolen("pin_unlesbar"));
    return false;
}

// Uses the same entry form twice, first for the old PIN and then for the new one. Its label, title
// and isTest are set before each call, and isOK and passwort are read after it. Cancelling either
// entry leaves the PIN as it was.
void Tfrm_main::menu_empfang_passwortAendern() {
    Tfrm_passworteingabe* pad = frm_passworteingabe;
    pad->isPasswortAendern = true;
    // A stored PIN that cannot be read cannot be asked for: a new one is set straight away,
    // which is the way back to arming.
    if (!receiverPasswortUnlesbar) {
        pad->lbPasswort->setText(SprachtextHolen("menu_empfang_passwort_alt"));
        pad->setWindowTitle(SprachtextHolen("menu_empfang_passwort_alt"));
        pad->isTest = false;
        pad->exec();
        if (!pad->isOK)
            return;
        // A wrong old PIN ends the change here, before a new one can be entered. To try again the
        // operator has to start over.
        if (pad->passwort != receiverPasswort) {
            Dialogs::error(SprachtextHolen("falsches_passwort"));
            return;
        }
    }
    pad->lbPasswort->setText(SprachtextHolen("menu_empfang_passwort_neu"));
    pad->setWindowTitle(SprachtextHolen("menu_empfang_passwort_neu"));
    pad->isTest = true;
    // The form still holds the old PIN from the first entry, so the field is emptied before the
    // new one is asked for.
    pad->passwort.clear();
    pad->exec();
    if (!pad->isOK)
        return;
    pad->setWindowTitle(QString());
    // The new PIN counts only once it is stored; otherwise the next start would bring the old
    // one back without a word.
    QString error;
    if (SettingsFile::writeReceiverPasswort(pad->passwort, &error)) {
        receiverPasswort = pad->passwort;
        // From here on ReceiverPasswortVerwendbar accepts the PIN again. If storing failed, the
        // flag and the old PIN both stay as they were.
        receiverPasswortUnlesbar = false;
    } else
        Dialogs::error(SprachtextHolen("msg_errorsave") + "\n\r" + settingsFilePath() + ": " + error);
    // The form outlives this call, so the new PIN is removed from it whether or not it could be
    // stored.
    pad->passwort.clear();
}

void Tfrm_main::menu_empfang_senderoptionenClick() {
    frm_senderoptionen->exec();
}
