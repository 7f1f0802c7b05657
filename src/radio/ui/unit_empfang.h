#pragma once
#include "radio/befehlssatz.h"
#include "radio/empfangsverbindung.h"
#include "radio/geraeteuebersicht.h"
#include "radio/timecode.h"
#include "radio/modusschaltung.h"
#include "radio/renumbering.h"
#include "radio/ui/shortcutaktionen.h"

#include <QDialog>
#include <array>
#include <memory>

class AudioPlayer;
class GeraeteGitterModell;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class KanalGitterModell;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTableView;
class QTimer;

// The window's scale in per cent for a screen of width W and height H at `dpi` pixels per
// inch; by height when the setting `bildschirmSeitenverhaeltnis` is "Höhe".
int EmpfangSkalierung(int W, int H, int dpi, bool nachHoehe);

// The receiver window: the radio link, the device list and its poll, and their controls. The
// link itself (send path, receive path, transmitter commands) is the inherited
// Funkverbindung, the device list and the poll come with Empfangsverbindung; this window
// shows what they do, locks its controls while frames go out, and is the poll's display.
class Tfrm_empfang : public QDialog, public Befehlssatz, public AbfrageAnzeige, public Empfangsverbindung,
                     public ShortcutAktionen {
    Q_OBJECT
    // The device dialogs work on the list, its grid and its counts, as the window's own.
    friend class Tfrm_device;
    friend class TfrmRenumberDevices;

public:
    explicit Tfrm_empfang(QWidget* parent = nullptr);
    ~Tfrm_empfang() override;

    // Busy wait between radio frames, without processing window messages.
    static void customWait(int ms);
    static void MyExceptionHandler(const QString& message);
    static void AllgemeinerExceptionHandler(const QString& message);
    void appEventException(const QString& message);
    // Shows the run console, not modally, with its status reset.
    void WatcherOeffnen();

    // --- regions and controls ------------------------------------------------------------
    QWidget* panel_ueberblick = nullptr;
    QTableView* grid_devices = nullptr;
    QComboBox* cbUebersichtAnzeige = nullptr;
    QComboBox* cbSortierKriterium = nullptr;
    QComboBox* cbAktualisierungsDauer = nullptr;
    QLabel* lbAktualisierungsDauer = nullptr;
    QLabel* lTimerZustand = nullptr;
    QPushButton* bDeviceList = nullptr;
    QLabel* lDeviceListe = nullptr;
    QPushButton* sbTest_Box_all = nullptr;
    QPushButton* sbAbbruch = nullptr;
    QCheckBox* cbMitOhm = nullptr;
    QCheckBox* cbMitInaktiven = nullptr;
    QLabel* iStatus = nullptr;
    QProgressBar* pbFortschritt = nullptr;
    QLabel* iUebersichtgroesseAendern = nullptr;
    QLabel* iUebersichtgroesseAendern_klick = nullptr;
    QWidget* pTestmodus_Aktiv = nullptr;

    QWidget* panel_details = nullptr;
    QWidget* p_SpecialDetails = nullptr;
    QWidget* p_ReceiverDetails = nullptr;
    QTableView* grid_boxen = nullptr;
    QPushButton* sbAktiv = nullptr;
    QPushButton* btn_InfoToggle = nullptr;
    QCheckBox* cbInvertiert = nullptr;
    QLabel* lbl_Cue = nullptr;
    QComboBox* cbWinkelVon = nullptr;
    QComboBox* cbWinkelBis = nullptr;
    QComboBox* cbUsedFlames = nullptr;
    QComboBox* cbChannel = nullptr;
    QPushButton* bTrackStart = nullptr;
    QWidget* p_DetailsInfo = nullptr;
    QLineEdit* details_id = nullptr;
    QComboBox* cb_details_box = nullptr;
    QComboBox* cb_details_sicherheitsgruppe = nullptr;
    QLineEdit* eReichweite = nullptr;
    QLabel* lbl_details_reichweite_prozent = nullptr;
    // The details' own fields, the special devices' panels and the stored-show lock.
    QLabel* lbl_details_titel = nullptr;
    QLabel* details_typ = nullptr;
    QLabel* details_box = nullptr;
    QLineEdit* eDetailsBox = nullptr;
    QLabel* details_sicherheits_gruppe = nullptr;
    QLineEdit* eDetailsSicherheitsgruppe = nullptr;
    QLabel* details_batterie = nullptr;
    QLabel* details_tiefentladungen = nullptr;
    QLabel* details_pruefsumme = nullptr;
    QLabel* details_velmora = nullptr;
    QPlainTextEdit* details_errorcodes = nullptr;
    QPlainTextEdit* details_kurzcodes = nullptr;
    QLineEdit* details_name = nullptr;
    QLabel* lbl_details_aktiv = nullptr;
    QLabel* lbl_Show = nullptr;
    QLabel* lbl_OL = nullptr;
    QLabel* lLetztesAktualisierenZeit = nullptr;
    QWidget* panel_special_device_sonarel = nullptr;
    QWidget* panel_special_liquidignaro = nullptr;
    QWidget* panel_special_ignaro = nullptr;
    QWidget* panel_special_device_other = nullptr;
    QWidget* pLautstaerke = nullptr;
    QLabel* iLeiser = nullptr;
    QLabel* iLeiser_klick = nullptr;
    QSlider* tbLautstaerke = nullptr;
    QLineEdit* eLautstaerke = nullptr;
    QLabel* iLauter = nullptr;
    QLabel* iLauter_klick = nullptr;
    QWidget* pButtons = nullptr;
    QLabel* iStartPause = nullptr;
    QLabel* iStartPause_klick = nullptr;
    QLabel* iStop = nullptr;
    QLabel* iStop_klick = nullptr;
    QLabel* iVorheriges = nullptr;
    QLabel* iVorheriges_klick = nullptr;
    QLabel* iNachstes = nullptr;
    QLabel* iNachstes_klick = nullptr;
    QWidget* pTrack = nullptr;
    QComboBox* cbTrack = nullptr;
    QComboBox* cbPressure = nullptr;
    QTimer* tShowLoeschen = nullptr;
    // The selected device's real box, for the channel colours.
    int akt_device = 0;

    // The details of the grid's current cell, of one slot, and emptied.
    void Geraet_Detailinformationen_anzeigen(int a, int b);
    void Geraet_Detailinformationen_loeschen();
    void Belegungs_Uebersicht_anzeigen(const TGeraet& g);
    // The details' refresh step for the box bookings: nothing to check for a single device.
    void check_Boxbelegung(const TGeraet&) {}
    bool ShowPruefsummePruefen(int box, const QString& gemeldet) const;
    // Copies the channel grid into the ohm overview's grid.
    void Ohm_Werte_uebernehmen();
    void LautstaerkeSenden(int wert);
    // Deletes the stored shows of all receivers and locks the window while they erase.
    bool fnShowLoeschen_durchfuehren();
    void tShowLoeschenTimer();
    void sbAktivClick();
    void eDetailsBoxClick();
    void eDetailsSicherheitsgruppeClick();
    void cb_details_boxClick();
    void cb_details_sicherheitsgruppeClick();
    void details_nameEnter();
    void details_nameExit();
    void tbLautstaerkeChange();
    void iLauterClick();
    void iLeiserClick();
    void bTrackStartClick();
    void iShowUebertragenClick();
    // A press on the channel grid opens the ohm overview of a device with current values.
    void grid_boxenMouseDown();

    QWidget* p_TestDevice = nullptr;
    QPushButton* sbGeraetAktualisieren = nullptr;
    QCheckBox* cbMitMessen = nullptr;
    QProgressBar* pbFortschrittGeraet = nullptr;

    QWidget* pNavigation = nullptr;
    QLabel* img_tarvo_logo = nullptr;
    QLabel* img_klick_tarvo_logo = nullptr;
    QLabel* img_tarvo_logo_receiver = nullptr;
    QLabel* img_klick_tarvo_receiver = nullptr;
    QLabel* img_tarvo_logo_reserve = nullptr;
    QLabel* img_klick_tarvo_logo_reserve = nullptr;
    QLabel* img_tarvo_einstellungen = nullptr;
    QLabel* img_klick_tarvo_einstellungen = nullptr;
    QLabel* img_tarvo_modus_gruppen = nullptr;
    QLabel* img_klick_tarvo_modus_gruppen = nullptr;
    std::array<QLabel*, 7> iBatterie{};
    QPushButton* bSender = nullptr;
    QPushButton* sbTestsignal = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lUhr = nullptr;

    QWidget* p_BottomControll = nullptr;
    QWidget* pShowSender = nullptr;
    QLabel* iShowUebertragen = nullptr;
    QLabel* iShowLoeschen = nullptr;
    QLabel* lShowSender = nullptr;
    QProgressBar* pbShowSender = nullptr;
    QWidget* pGeraeteZahlen = nullptr;
    QLabel* tGZ_Aktive = nullptr;
    QLabel* tGZ_Ueberschrift = nullptr;
    QLabel* tGZ_Armed = nullptr;
    QLabel* tGZ_Batterie = nullptr;
    QLabel* tGZ_Error = nullptr;
    QPushButton* bGeraeteAufschluesellung = nullptr;
    QPushButton* btn_Debug = nullptr;
    QPushButton* btn_Log = nullptr;

    // Shown while frames go out and while bytes arrive.
    QLabel* iDatenSenden = nullptr;
    QLabel* iDatenEmpfangen = nullptr;
    QLabel* lStatusLog = nullptr;

    // The popups of the device list and of a device (their entries do their work elsewhere).
    QMenu* pop_devicelist = nullptr;
    QMenu* pop_devices = nullptr;
    QAction* popDeviceListNeu = nullptr;
    QAction* popDeviceListSpeichern = nullptr;
    QAction* popDeviceListLaden = nullptr;
    QAction* popDeviceListLeer = nullptr;
    QAction* popDeviceNeu = nullptr;
    QAction* popDeviceProgrammieren = nullptr;
    QAction* popDeviceAendern = nullptr;
    QAction* popDeviceLoeschen = nullptr;

    // --- the device list's popups and dialogs ------------------------------------------------
    // Opens pop_devicelist at the pointer, 5 px right and 10 px up.
    void bDeviceListClick();
    void popDeviceListNeuClick();
    void popDeviceListSpeichernClick();
    // Save under a chosen name, as asked after a renumbering (no extension added).
    void bDeviceSpeichernClick();
    void popDeviceListLadenClick();
    void popDeviceListLeerClick();
    void popDeviceNeuClick();
    void popDeviceAendernClick();
    void popDeviceLoeschenClick();
    void popDeviceProgrammierenClick();
    // Every slot empty.
    void GeraetelisteLeeren();
    bool newDevice = false;               // the device dialog creates (true) or changes
    bool geraeteliste_uebernommen = false; // the preview was taken over

    // --- renumbering by a transmitter ----------------------------------------------------------
    // The receivers heard renumbered, waiting for the preview.
    RenumberListe helpDevices;
    void Renumbering_All(const TBefehl& befehl) override;
    // 3 s after the last renumber frame: the preview, then the save question.
    void renumberingEvent();

    // The actions and their shortcuts (alAction).
    QAction* a_NetworkSocket = nullptr;

    // Timers of the window's whole life.
    QTimer* timerGUI = nullptr;      // releases the lock 600 ms after a frame went out
    QTimer* empfang_timer = nullptr; // hides iDatenEmpfangen about a second after bytes arrived
    QTimer* uhr_timer = nullptr;
    QTimer* timerBatterie = nullptr;
    // Timers made at every opening; each field holds the one instance in use.
    std::unique_ptr<QTimer> sendenTimer;
    std::unique_ptr<QTimer> repaintTimer;
    std::unique_ptr<QTimer> aktualisierungsTimer;
    std::unique_ptr<QTimer> renumbering_Timer;

    // --- state ---------------------------------------------------------------------------
    bool timeToRepaint = false;
    bool fehler_abbruch = false;
    bool isUebersichtGross = false;
    int device_count = 0;
    int grid_hoehe = 0;
    int panel_hoehe = 0;
    int untersteZeile = 0;
    int aktualisierungsInterval = 0;
    int tbl_x = 0;
    int tbl_y = 0;
    int box_now = 0;
    TPosition akt_pos;
    int skalierung = 100; // per cent, set by MaximizeAndScale
    // The show's music track, open while the window shows; none when it could not be opened.
    AudioPlayer* fMainStream = nullptr;
    // Opens the track the show records (releasing the last one); fMainStream stays empty
    // when there is none or it cannot be opened.
    void musikOeffnen();

    // --- the timecode module on a port of its own (9600 8N1, RTS off) --------------------
    std::unique_ptr<ComPort> ComTimecode;
    TimecodeEmpfang timecode;
    bool TimeCodeEmpfangen = false; // reception has started the console's timecode timer
    qint64 letzterTimecode = 0;     // monotonic ms of the last live batch
    // Opens the timecode port (number 0: the operator picks it); the number in use, 0 after
    // a failure, which is shown, closes the console and sets fehler_abbruch.
    int TimecodeOeffnen();
    // Bytes have arrived on the timecode port (the number announced).
    void ComTimecodeTriggerAvail(qint64 anzahl);
    TBefehl fnGetLastTimecode() const { return timecode.fnGetLastTimecode(); }
    const QStringList& TimeCodeInfo() const { return timecode.TimeCodeInfo(); }

    // --- the window's events and routines --------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    void EmpfangOeffnenUndAufbauen();
    void FormularInitialisieren();
    void Schliessen();
    void MaximizeAndScale();
    void UntereLeisteAnordnen();
    // The main window calls it after showing this window; the opening itself does all the work.
    void empfang_uebersicht() {}
    void btnCloseClick();
    void btn_LogClick();
    void btn_DebugClick() {}
    void bGeraeteAufschluesellungClick();
    void btn_InfoToggleClick();
    void uhr_timerTimer();
    void timerBatterieTimer();
    void timerGUITimer();
    void empfang_timerTimer();
    void repaintEvent() { timeToRepaint = true; }
    void iUebersichtgroesseAendernMouseDown(Qt::MouseButton button);
    void iUebersichtgroesseAendernMouseUp(Qt::MouseButton button);
    // A press on the grid at a point of its viewport.
    void grid_devicesMouseDown(Qt::MouseButton button, const QPoint& punkt);
    void cbAktualisierungsDauerSelect();
    // False (the list stays shut) while the child lock is on.
    bool cbAktualisierungsDauerDropDown();

    // The nine actions.
    void ShortcutArmed();
    void ShortcutTest();
    void ShortcutSleep();
    void ShortcutWakeup();
    void ShortcutDeaktivieren();
    void ShortcutAktivieren();
    void ShortcutLogseite();
    void ShortcutLogFile();
    void NetworkSocketZeigen();

    // Routines that the device grid, the details and the device-list file fill in.
    void AktuelleUebersichtAnzeigen();
    void Sortierung(int kriterium);
    // Reads a device-list file into zwischenDevices and, unless for a preview, takes it over.
    // A file that is no XML gives the example list; one that is not a usable device list is
    // refused with a message, nothing read, and false.
    bool LadeGeraeteAusXML(const QString& datei, bool vorschau = false);
    // Writes the list through a temporary file; the old file stays when that fails.
    bool XML_SaveToFile(const QString& datei);
    // The list read last becomes the list in use, its file the file in use.
    void ZwischenDevicesToDevices();
    std::vector<TGeraet> zwischenDevices;
    void Geraetenummer_aktualisieren();
    void Status_Aendern();
    // The state pictures of this window and the console.
    void StatusBilderSetzen(bool test);
    // Polling off, its interval "-".
    void AbfrageAnhalten();
    // A mode change whose frames did not all leave is named to the operator.
    void ModusFehlerZeigen(const Sendeergebnis& ergebnis);
    // The number cells of these slots (i = a, j = b) show their records' state again.
    void GeraeteNeuZeichnen(const QList<TPosition>& plaetze);

protected:
    // The port numbers live in the main window's settings.
    int receiverPort() const override;
    void setReceiverPort(int nummer) override;
    int uploadPort() const override;
    bool KonsoleFolgtFremdsender() const override;
    void KonsoleModusAnpassen(int modus, int zeit) override;
    void FremdeShowzeitFolgen(int code, const FremdeShowzeit& zeit) override;
    DiagnosticLog* diagnoseLog() const override;
    EventLog* ereignisLog() const override;
    void StatusLogAnzeigen(const QString& text) override;
    void FensterTitelSetzen(const QString& titel) override;
    void SteuerelementeSperren(bool gesperrt, int ms) override;
    void FormularUebersetzen() override;
    void DatenEmpfangenAnzeigen() override;
    void DatenSendenVerbergen() override;
    bool FensterSichtbar() const override;
    bool FensterSchliessen(const QString& titel) override;
    void KonsoleSchliessen() override;
    void ShowUebertragenSchliessen() override;
    void AnzeigeNachBefehl(const TBefehl& befehl, bool ohmInArbeit) override;
    void ZusammenfassungErmitteln() override;
    // The network status feed.
    bool TCPAktive() const override;
    void GeraetStatusMelden(const QString& id) override;
    void TestModeAnzeigen() override;
    void SenderoptionenAnzeigen(const Steuerresponse& info) override;
    void ArmedModeAnzeigen() override;

    // The poll's display.
    bool mitOhm() const override;
    bool mitInaktiven() const override;
    bool mitMessen() const override;
    void fortschrittSetzen(int position) override;
    void fortschrittSchritt(int schritt) override;
    void fortschrittZeigen(bool sichtbar) override;
    void geraetFortschrittSetzen(int position) override;
    void geraetFortschrittSchritt(int schritt) override;
    void geraetFortschrittZeigen(bool sichtbar) override;
    void datenSendenZeigen(bool sichtbar) override;
    void gitterNeuZeichnen() override;
    void zeileZeigen(int zeile) override;
    void kanalGitterNeuZeichnen() override;
    void sendenTimerStarten(int ms) override;
    void sendenTimerStoppen() override;
    bool aktualisierungsTimerLaeuft() const override;
    void aktualisierungsTimerNeuStarten() override;
    void geraetAktualisierenFreigeben(bool frei) override;
    void mitMessenZeigen(bool sichtbar) override;
    bool detailsSichtbar() const override;
    void Geraet_Detailinformationen() override;
    QString detailsId() const override;
    void aktivSchalterZuruecksetzen() override;
    void reichweiteAnzeigen(const QString& symbole, int prozent) override;
    TGeraet* ausgewaehltesGeraet() override;
    void fensterNachVorn() override;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aufbauen();
    void geraeteZahlenAufbauen();
    void detailsAufbauen();
    // Sends a frame of the details to the selected device; a frame the builder refused is
    // named to the operator instead.
    bool detailBefehlSenden(const std::optional<TBefehl>& befehl, int wartezeit);
    // Box or group frame, then the receiver-test request that brings the new value back.
    void boxOderGruppeSenden(const std::optional<TBefehl>& befehl);
    bool gruppeVerweigert(const QString& gruppe);
    void gitterFarbenSetzen();
    UebersichtUmfeld uebersichtUmfeld() const;
    // The overview chosen in cbUebersichtAnzeige, -1 when its text matches none.
    int gewaehlteUebersicht() const;
    void timecodeAnlegen();
    // A live batch keeps the console's timecode timers going.
    void timecodeTimerFuehren();
    void navigationAufbauen();
    void aktionenAnlegen();
    QList<QWidget*> gesperrteSteuerelemente() const;
    void laufzeitTimerAnlegen();
    bool navigationsbildEreignis(QLabel* bild, QEvent* event);

    GeraeteGitterModell* m_gitter = nullptr;
    KanalGitterModell* m_kanaele = nullptr;
    qint64 m_showLoeschenStart = 0; // monotonic ms when the stored shows' erasing began
    // The file zwischenDevices came from ("-" for the example list), and whether closing may
    // write the list in use: only one read as a device list, saved, or the example list.
    QString m_zwischenDatei;
    bool m_listeSpeicherbar = false;
    // The save question of a renumbering is open; a timer firing meanwhile asks nothing more.
    bool m_renumberingFrage = false;
    void geraetelisteMenuesVerbinden();
    void renumberingSpeichernFragen();
    // The save dialog; ".rgl" goes after a name that lacks it when endungAnfuegen.
    void speichernUnter(bool endungAnfuegen);
    // Closing: the example list may go to "Geräte.rgl" only when the operator agrees to
    // replace the file that is there.
    bool beispiellisteSpeichernErlaubt();
    std::unique_ptr<AudioPlayer> m_musik; // made once; each opening releases the last track
    // The details' event filter reaches into this window: it goes before the widgets do.
    QObject* m_detailsEreignisse = nullptr;
    QList<QPair<QLabel*, QLabel*>> m_navigation; // image and its pressed twin
};


extern Tfrm_empfang* frm_empfang;
