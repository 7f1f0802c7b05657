#pragma once
#include "app/boxconfig.h"
#include "app/cuetableediting.h"
#include "app/showdateifelder.h"
#include "app/lumaticshow.h"
#include "app/showfile.h"
#include "app/mainsettings.h"
#include "app/settingsfile.h"
#include "app/showtabledocument.h"
#include "radio/diagnosticlog.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <array>
#include <functional>

class CueTableView;
struct CueCellLook;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

// The main window: it holds the show document, the settings and the show table, and every
// other window reaches them through frm_main.
class Tfrm_main : public QMainWindow,
                  public ShowTableDocument,
                  public BoxConfig,
                  public MainSettings,
                  public SettingsHooks,
                  public ShowDateiFelder,
                  public CueTableEditing {
    Q_OBJECT
public:
    explicit Tfrm_main(QWidget* parent = nullptr);
    ~Tfrm_main() override;

    // --- start-up and shutdown --------------------------------------------------------------
    void FormShow();
    bool FormCloseQuery(); // true when the window may close
    void FormClose();
    // A termination signal: the changed show goes to AutosaveDateiname(), the settings and the
    // event log are written and the window closes, all without a question.
    void closeWithoutQuestions();
    QString AutosaveDateiname() const;
    void menu_file_exitprogClick();
    void RechteLeisteAnordnen();
    // The command line, all arguments joined by single blanks.
    void setKommandozeile(const QStringList& arguments) { m_arguments = arguments; }
    static QString KommandozeilenDateiname(const QStringList& arguments);
    // The name the settings keep as the last show: ".shw"/".shw2" give the empty text, ".box"
    // becomes ".vlm3"; the show's own name stays as it is.
    static QString LetzteShowFuerEinstellungen(const QString& showFilename);

    // --- settings ------------------------------------------------------------------------------
    void load_settings();
    bool iniFile_schreiben();
    void applyStyle(const QString& name) override;
    void setBrennerChecked(bool on) override;
    void setDoppelklickChecked(bool on) override;
    void setAufloesungWarnungChecked(bool on) override;
    void switchTimeForm(bool minutes) override;
    void showTimeFormChecked(bool minutes) override;
    void setMainWindowSize(int width, int height) override;
    std::optional<QRect> mainWindowGeometry() const override;

    // --- battery display and the event-log save -----------------------------------------------
    void timerBatterieTimer();
    void timerLogfileTimer();
    int BatterieAnzeige();
    int GetPowerStatus(bool& onBattery, QString& statusText, int& percent);
    static int BatteriestufeAusProzent(int percent, const QString& statusText);

    static void MyExceptionHandler(const QString& message);
    void menu_setup_auflösung_warnungClick();

    // Shows the message and ends the program with exit code 1, the event log saved as far as
    // it can be. Tests replace the ending.
    void ProgrammAbbrechen(const QString& message);
    std::function<void(int)> programmBeenden;

    // --- menus, picture buttons and actions ------------------------------------------------
    void menu_setup_languageClick();
    void KnopfBeschriftungenSetzen();
    void menu_setup_format_HHClick();
    void menu_setup_format_MMClick();
    void menu_transmit_captionClick();
    void button_transmit_captionClick();
    void menu_transmit_geteiltClick();
    // Shows the receiver window, as its picture button does.
    void menu_empfang_startClick();
    // The line limit of the transmitter generation for a grid of `rows` rows; false after the
    // refusal was shown.
    bool zeilenlimitOk(int rows);
    void setup_reservekanaele_doppelklick_click();
    void aOrsino14kExecute();
    void button_close_click();
    void menu_help_introClick();
    void menu_help_SoftwareAndDriversClick();
    void menu_empfang_senderoptionenClick();
    // The firmware download. No address is known for it: it tells the operator where the
    // firmware comes from instead (a download reports its bytes through TBindStatusCallback).
    void Button2Click();
    void menu_help_infoClick();
    void menu_import_showClick();
    void menu_export_showClick();
    void menu_file_printshowClick();
    void empfang_comport_wahlen();
    void menu_empfang_passwortAendern();
    // Whether the receiver PIN can be asked for; when the stored one cannot be read, says so
    // (how to set a new one) and records it in the event log. Arming asks this first.
    bool ReceiverPasswortVerwendbar();
    // Whether a box/channel fits the box configuration (the channel selector's check).
    bool kanalErlaubt(const QString& boxKanal);

    // --- show files ------------------------------------------------------------------------
    void menu_file_newClick();
    void menu_file_openClick();
    void file_open_click();
    // The readers: true when the file was read; otherwise the error was shown and the open
    // show is as it was.
    bool open_show_vlm(const QString& fileName);
    bool open_show_vlm2(const QString& fileName);
    bool open_show_vlm3(const QString& fileName);
    // Saving: true only when the show was written.
    bool menu_file_saveClick();
    bool menu_file_saveasClick();
    bool save_show(const QString& fileName);
    bool save_show_vlm3(const QString& fileName);
    bool save_show_vlm2(const QString& fileName);
    bool save_show_vlm(const QString& fileName);
    // The companion file of the current show (a show without a name is saved first).
    bool save_infoFile();
    void open_infoFile();
    void open_reserveFile();
    // A show's box settings, then the flame-box options of its companion file and the
    // bookkeeping for its box count.
    void BoxeinstellungenDerShowLaden(const QString& S);
    void ladenVorbereiten(const QString& fileName);
    void ladenVorbereiten(int zeilen);
    void ladenFortschritt(int position);
    void ladenBeenden();
    void open_show_check_col_boxch(const QString& text, int row);
    void ShownameAnzeigen(const QString& name);
    void clear_tbl_main();
    // `zeile` is the show table row; "-1" (or -1) for an entry without a row.
    void ImportfehlerInTabelle(const QString& zeile, const QString& fehler, const QString& loesung);
    void ImportfehlerInTabelle(int zeile, const QString& fehler, const QString& loesung);
    void fnFehleranzeigeLeeren();
    void fnPruefenObFehleranzeigeNoetig();

    // --- the older product's show text, the spreadsheet import and printing -------------------
    void export_show_click();
    // False when nothing was written or the operator stopped it.
    bool save_show_shw(const QString& fileName, bool playlist);
    void import_show_click();
    // False when the file was refused (after its message); the open show is then unchanged.
    bool open_show_shw(const QString& fileName);
    void menu_import_xlsClick();
    void import_xls_click();
    void file_printshow_click();
    QString xlsName;

private:
    bool open_show(const QString& fileName, ShowVersion version);
    bool ShowDateiEinlesen(const QString& fileName, ShowVersion version, ShowDateiInhalt& inhalt);
    void ShowDateiUebernehmen(const QString& fileName, ShowVersion version, ShowDateiInhalt& inhalt);
    bool save_show_version(const QString& fileName, ShowVersion version);
    bool InfoDateiAblegen(const QString& showFile, QString* error);
    QString DateidialogOrdner() const;
    bool LumaticDateiEinlesen(const QString& fileName, LumaticInhalt& inhalt);
    void LumaticShowUebernehmen(const QString& fileName, LumaticInhalt& inhalt);
    void KanaeleErlaubtPruefen();

public:

    // --- cue table editing and drawing ------------------------------------------------------
    // The view of the show table (its caption row fixed above the cue rows) and the in-place
    // editors over it; tbl_mainEinrichten connects them and the row-jump field once the
    // window's components exist. The program owns the selected cue (tbl_selected_row): the
    // view never moves a current cell of its own.
    QTableView* tbl_mainErzeugen(QWidget* parent);
    void tbl_mainEinrichten();
    CueTableView* cueTableView() const;

    void tbl_mainMouseDown(int col, int row, Qt::MouseButton button, const QPoint& pos);
    bool tbl_mainKeyDown(int key); // Up and Down; false for every other key
    void tbl_mainMouseWheelDown();
    void tbl_mainMouseWheelUp();
    void tbl_mainTopLeftChanged();
    void scroll_down();
    void scroll_up();
    void AnzeigeDeaktiviertAendern() override;
    // Column widths and editor widths after the window or the table changed size.
    void FormResize();

    void edit_effecttimeEnter();
    void edit_effecttimeExit();
    void edit_effecttimeChange();
    QChar edit_effecttimeKeyPress(QChar key);
    void edit_effecttimeKeyUp(int key);
    void edit_descriptionExit();
    void edit_descriptionKeyUp(int key);
    bool edit_groupDropDown(); // false keeps the list closed
    void edit_groupClick(int index);
    void edit_groupCloseUp();
    void edit_igntimeKeyUp(int key);
    void edit_igndistKeyUp(int key);
    void eVonKeyUp();
    void eVonClick();

    // Drawing: whether the active style has a light background, and the colour for it.
    bool isHellerHintergrund() const;
    QColor farbeBestimmen(const QColor& hell, const QColor& dunkel) const;
    // What cell (col, row) shows over the background the grid has there.
    CueCellLook tbl_mainDrawCell(int col, int row, const QColor& gridBackground);
    // The background of the selected row and of the in-place editors: settings "Farben",
    // "auswahl" ("r,g,b"), read once.
    QColor auswahlFarbe() const;
    // Whether the import error list names this table row.
    bool istImportfehlerZeile(int row) const;

    // Windows the editing opens. The channel selector for a row's box and channel (-1 for none);
    // the new-cue dialog's offset text and count (0: nothing to append); the on-screen keyboard
    // for digits into a field.
    struct NeueZuendungen {
        QString offset;
        int anzahl = 0;
        bool isAnlegen = false; // the dialog was left with OK
    };
    // The offset of the dialog read as a distance of the active time form, in ms.
    static int NeueZuendungenOffset(const NeueZuendungen& neu);
    void KanalauswahlZeigen(int boxNow, int chNow);
    NeueZuendungen NeueZuendungenErfragen();
    void eingabeNurZahlen(QLineEdit* ziel, int laenge, int hoechsterWert);

    // The ignition-time and distance editors (their rules: CueTableEditing).
    void edit_igntimeEnter();
    void edit_igntimeExit();
    QChar edit_igntimeKeyPress(QChar key);
    void edit_igndistEnter();
    void edit_igndistExit();
    void edit_igndistChange();
    QChar edit_igndistKeyPress(QChar key);

    // The row commands of the popups. Deleting a cue or a sequence, the pause rows and
    // clearing the sequence flags are the show table document's own commands.
    void popPopup(); // before `pop` opens: the sequence entries and the offset caption
    void pop_new_ignClick();
    void pop_new_ign_offset_angebenClick();
    void pop_new_ign_offset2Click();
    void pop_sequenz_anlegenClick();
    void pop_BoxFilterClick();
    void pop_new_ign_stdClick();
    void pop_new_ign_offsetClick();
    void m_genereateSeqSbSClick();

    // The flame-effect cues and the largest effect time (unit_main_brenner.cpp).
    void Brenner_eintragen(int row, int mode) override;
    void add_brennerBox(const QString& boxKanal);
    void remove_brennerBox(const QString& boxNr) override;
    void Brenner_Eingetragen() override;
    void BrennerEintraegeEntfernen();
    void GroessteEffektzeitAnzeigen() override;
    QString fnGroessteEffektzeit();
    void lGroessteEffektzeitClick();
    // The spacing check of row R: the earlier row too close to it, or R; the distance that
    // conflict needed in `letzterMindestabstand` (ms, 0 without one).
    int CheckValidity(int R);
    double letzterMindestabstand = 0;
    void setup_boxes_click();
    void setup_brenner_click();
    void setup_brenner_option_click();
    void bVerwendeteBoxenClick();
    QString last_box_kanal; // the box/channel the channel selector entered last

    QLineEdit* edit_igntime = nullptr;
    QLineEdit* edit_igndist = nullptr;
    QLineEdit* edit_effecttime = nullptr;
    QLineEdit* edit_description = nullptr;
    QComboBox* edit_group = nullptr;
    QMenu* pop = nullptr;        // right click on a cue row's number
    QMenu* pop_newign = nullptr; // right click on the spare row's number
    QMenu* pm_Seq = nullptr;     // right click on the sequence column's caption
    QAction* pop_new_ign = nullptr;
    QAction* pop_new_ign_offset_angeben = nullptr;
    QAction* pop_new_ign_offset2 = nullptr;
    QAction* pop_del_ign = nullptr;
    QAction* pop_pause_davor = nullptr;
    QAction* pop_pause_danach = nullptr;
    QAction* pop_sequenz_anlegen = nullptr;
    QAction* pop_sequenz_loeschen = nullptr;
    QAction* pop_BoxFilter = nullptr;
    QAction* pop_new_ign_std = nullptr;
    QAction* pop_new_ign_offset = nullptr;
    QAction* m_genereateSeqSbS = nullptr;
    QAction* m_deleteAllSeq = nullptr;

protected:
    ShowTableDocument& editedDocument() override { return *this; }
    const ShowTableDocument& editedDocument() const override { return *this; }
    BoxConfig& editedBoxes() override { return *this; }
    const BoxConfig& editedBoxes() const override { return *this; }
    const MainSettings& editedSettings() const override { return *this; }
    void brennerartDialogZeigen() override;
    void repaintCueTable() override;

private:
    bool spalteAusfuehren(CellAction action, int col, int row, const QPoint& pos);
    void editorOeffnen(QWidget* editor, int col, int row);
    void gruppeOeffnen(int row);
    void editorVerlassen(QWidget* editor);
    void editorTasteLos(QWidget* editor, int key);
    void popupsErzeugen();
    void tbl_mainAbmelden();
    // Scrolls the selected row into view once the handler that sorted the table is done.
    void auswahlSichtbarMachen();
    CueTableMarks m_cueMarks;
    int m_gedrueckteZeile = -1; // the pressed row while a press commits an editor
    bool m_auswahlZeigen = false;
    QObject* m_eVonEreignisse = nullptr; // the row-jump field's events, owned by the field
    mutable QColor m_auswahlFarbe;
    // The view and its editors outlive the window's own parts (the widgets go last), so
    // their handlers are taken off first.
    struct HandlerAbmeldung {
        Tfrm_main* window = nullptr;
        ~HandlerAbmeldung();
    } m_handlerAbmeldung;

public:

    // --- settings dialogs --------------------------------------------------------------------

    // --- fields --------------------------------------------------------------------------------
    QList<QLabel*> sequenzNr; // row labels of sequences, owned
    QString logfilesPfad;
    QString logfileName;
    bool shiftPressed = false;
    bool strgPressed = false;
    QString device_filename;

    // --- components ------------------------------------------------------------------------------
    QTableView* tbl_main = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* bVerwendeteBoxen = nullptr;
    QPushButton* button_file_caption = nullptr;
    QPushButton* button_setup_caption = nullptr;
    QPushButton* button_help_caption = nullptr;
    QPushButton* button_transmit_caption = nullptr;
    QLabel* img_tarvo_logo = nullptr;
    QLabel* img_klick_tarvo_logo = nullptr;
    QLabel* img_tarvo_logo_receiver = nullptr;
    QLabel* img_klick_tarvo_receiver = nullptr;
    QLabel* img_tarvo_logo_reserve = nullptr;
    QLabel* img_klick_tarvo_reserve = nullptr;
    QLabel* lbl_showname = nullptr;
    QLineEdit* edit_showname = nullptr;
    QProgressBar* pbLadebalken = nullptr;
    QLabel* lbVerwendeteBoxen = nullptr;
    QLabel* lGroessteEffektzeit = nullptr;
    QLineEdit* eVon = nullptr;
    QLabel* lBis = nullptr;
    // Battery pictures, index = band - 1: 81-100, 61-80, 41-60, 21-40, 1-20, charging, critical.
    std::array<QLabel*, 7> iBatterie{};

    QAction* menu_file_caption = nullptr;
    QAction* menu_file_new = nullptr;
    QAction* menu_file_open = nullptr;
    QAction* menu_file_save = nullptr;
    QAction* menu_file_saveas = nullptr;
    QAction* menu_import_show = nullptr;
    QAction* menu_export_show = nullptr;
    QAction* menu_import_xls = nullptr;
    QAction* menu_file_printshow = nullptr;
    QAction* menu_file_exitprog = nullptr;
    QAction* menu_setup_caption = nullptr;
    QAction* menu_setup_language = nullptr;
    QAction* menu_setup_times = nullptr;
    QAction* menu_setup_boxes = nullptr;
    QAction* menu_setup_system = nullptr;
    QAction* menu_setup_brenner = nullptr;
    QAction* menu_setup_brenner_option = nullptr;
    QAction* menu_setup_reservekanaele_verwalten = nullptr;
    QAction* menu_setup_reservekanaele_standard = nullptr;
    QAction* menu_setup_reservekanaele_doppelklick = nullptr;
    QAction* menu_setup_styles_aendern = nullptr;
    QAction* menu_setup_seitenverhaeltnis = nullptr;
    QAction* menu_setup_auflösung_warnung = nullptr;
    QAction* menu_setup_format_aendern = nullptr;
    QAction* menu_setup_format_HH = nullptr;
    QAction* menu_setup_format_MM = nullptr;
    QAction* menu_firmware_uebertragen = nullptr;
    QAction* menu_help_caption = nullptr;
    QAction* menu_help_info = nullptr;
    QAction* menu_help_intro = nullptr;
    QAction* menu_help_fehleranzeige = nullptr;
    QAction* menu_help_SoftwareAndDrivers = nullptr;
    QAction* m_TransmitterClone = nullptr;
    QAction* menu_empfang_senderoptionen = nullptr; // the transmitter settings window, modal
    QAction* menu_transmit_caption = nullptr;
    QAction* menu_transmit_standard = nullptr;
    QAction* menu_transmit_geteilt = nullptr;
    QAction* aTastenkombination = nullptr;
    QAction* aFehleranzeige_Oeffnen = nullptr;
    QAction* aOrsino14k = nullptr;
    QAction* TCP_Network = nullptr;
    QTimer* timerBatterie = nullptr;
    QTimer* timerLogfile = nullptr;

signals:
    // The window has closed for good; the program ends with it, whatever else is open.
    void hauptfensterGeschlossen();

protected:
    // What the show table document needs of the window.
    int timeTextToMs(const QString& text) const override;
    QString msToTimeText(int ms) const override;
    QString msToDistanceText(int ms) const override;
    int secondsTextToMs(const QString& text) const override;
    bool minutesFormActive() const override;
    QString languageText(const QString& key) const override;
    int configuredBoxCount() const override;
    void reportImportError(int row, const QString& text, const QString& remedyKey) override;
    void setShowLabel(ShowLabel label, const QString& text) override;
    void enableSaveMenu() override;
    void repaintShowTable() override;
    void refreshReceiverOverview() override;
    void zeilenUmsortiert(const std::vector<int>& neueZeile) override;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void brennerTeileEinrichten();
    void FormCreate();
    void logOrdnerAnlegen();
    void ShowOeffnenNachEndung(const QString& fileName);
    void EreignisProtokoll(const QString& text);
    void EreignisProtokollSpeichern();
    void letzteDateienUndProtokollSchreiben(bool beendet);
    // The show's file text in minutes-form times; nothing when a time does not convert.
    std::optional<QByteArray> ShowTextMinutenform(ShowVersion version, QString* error) const;
    void zeitformMarkenSetzen();
    bool zeilenlimitOk();
    void uebertragungOeffnen(bool zeitformPruefen);
    bool zeitformUebertragbar();
    bool uebertragungVorbereiten();

    QStringList m_arguments;
    bool m_zuKleineAufloesung = false;
    // Forced diagnostic lines written before the diagnostic log window exists; handed to it
    // at the first showing.
    DiagnosticLog m_startProtokoll;
    bool m_logSpeicherFehlerGemeldet = false;
    // The close button has asked and written everything; the close goes ahead without more.
    bool m_schliessenBestaetigt = false;
};

extern Tfrm_main* frm_main;
