#pragma once
#include "console/runengine.h"
#include "radio/ui/shortcutaktionen.h"

#include <QDialog>
#include <QMargins>
#include <QTimer>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class BitBtn;
class QTableView;
class QTabWidget;
class QTableWidget;
class QLayout;
class QVBoxLayout;

// The show-run console. The run itself (clock, modes, sender, console table) is the
// inherited RunEngine; this window shows it and turns clicks into its calls.
class Tfrm_watcher : public QDialog, public RunEngine, public ShortcutAktionen {
    Q_OBJECT
public:
    explicit Tfrm_watcher(QWidget* parent = nullptr);
    ~Tfrm_watcher() override;

    // In force once all windows exist: the exception is logged, nothing is shown, the
    // program goes on.
    static void AllgemeinerExceptionHandler(const QString& message);

    // Redraws the reserve buttons of the console's page. Built with the console's reserve page.
    void draw_grid();

    // The active, awake receivers of a safety group ("ALL": of every group) activated or
    // deactivated in the receiver window's device list, and their cells redrawn.
    void GeraeteAktivieren(const QString& gruppe, bool aktivieren);

    // The safe look after the switch to test: iSaveOn and iFireOff, isAktiv and kanaele_scharf
    // cleared. Built with the console's reserve page.
    void KonsoleSicherSchalten();

    // Timecode following switched on at show time t: the first console row not before t is
    // selected, within the table.
    void TimecodeZeileWaehlen(int t);

    int watcherReserveIndex = 0;
    bool seiteNeu = false;

    // A typed shortcut presses reserve entry `eintrag` (0..119) as a left click on its button
    // would, whatever page is shown. Built with the console's reserve page.
    void ShortcutDruecken(int eintrag);
    // The reserve page shown is drawn and its buttons placed. Built with the reserve page.
    void ReservetabAktivieren();

    // --- showing and preparing ------------------------------------------------------------
    // Showing: the missing-track warning, then the preparation.
    void FormShow();
    // Prepares the console for a run; the receiver window calls it too. An error keeps the
    // operator's send timings, is logged, and the surface is built again.
    void iniGUI();
    // The surface: the table copied, the reserve page drawn, the run flags reset.
    void oberflaeche_aufbauen();
    // The console table copied again; it then ends with its last cue.
    void bShowAktualisierenClick();
    bool schliessen_ohne_abfrage = false; // the next close asks nothing
    QLabel* lUhr = nullptr;
    QLabel* iStatus = nullptr;

    // Closing: bSchließen asks (or not, after an error stop or at the receiver window's
    // request) and stops the run; nothing else closes the console.
    void bSchliessenClick();
    void Schliessen();

    // The run displays (100 ms), the table follow and no-signal warning (200 ms), the blink
    // of the switch picture (500 ms).
    void show_timer_zeit_zeigenTimer() override;
    void show_timer_tabelleTimer() override;
    void show_timer_timeoutTimer() override;
    void timerBatterieTimer();
    void FeuertasteReparieren();

    // --- navigation column -----------------------------------------------------------------
    // Each picture brings a window to the front on release; its twin is the pressed look.
    QWidget* pNavigation = nullptr;
    QLabel* img_tarvo_logo = nullptr;
    QLabel* img_klick_tarvo_logo = nullptr;
    QLabel* img_tarvo_logo_receiver = nullptr;
    QLabel* img_klick_tarvo_logo_receiver = nullptr;
    QLabel* img_tarvo_logo_reserve = nullptr;
    QLabel* img_klick_tarvo_logo_reserve = nullptr;
    QLabel* img_tarvo_modus_gruppen = nullptr;
    QLabel* img_klick_tarvo_modus_gruppen = nullptr;
    QLabel* img_tarvo_sendeoptionen = nullptr;
    QLabel* img_klick_tarvo_sendeoptionen = nullptr;

    // --- the audio-receiver page ----------------------------------------------------------
    // One volume step up or down (-127..0); the change waits for the save button.
    void iLauterClick();
    void iLeiserClick();
    // Sends the volume value (0..254) to the audio receiver chosen in cbSonarels.
    void LautstaerkeSenden(int wert);
    // A receiver chosen: its panels hidden, a receiver test sent so that its record is fresh.
    void cbSonarelsChange();
    // The chosen receiver's record shown: volume, tracks, distance; the panels shown.
    void bAktualisierenClick();
    void bTrackStartClick();
    // The distance (then 2 s), then the volume, each only when changed.
    void bAenderungenSpeichernClick();
    void eLautstaerkeUebernehmen(bool enter);
    void eMeterEnter();
    // The device-use checks: the page's list filled with the devices of its type row (13
    // audio receiver, 14 burner, 19 liquid projector); whether any was found.
    bool isSonarelUsed();
    bool isBrennerUsed();
    bool isLiquidUsed();
    QPushButton* bAktualisieren = nullptr;
    QWidget* pButtons = nullptr;
    QWidget* pLautstaerke = nullptr;
    QWidget* pTrack = nullptr;
    QWidget* pDelay = nullptr;
    QComboBox* cbTrack = nullptr;
    QPushButton* bTrackStart = nullptr;
    QSlider* tbDelay = nullptr;
    QLineEdit* eMeter = nullptr;
    QLabel* lMeter = nullptr;
    QLabel* lDelay = nullptr;
    QComboBox* cbBrenner = nullptr;
    QComboBox* cbLiquid = nullptr;

    // --- the mode pages: by box, by identity, by safety and ignition group -------------------
    enum class ModusZiel { Box, Id, Sicherheit, Zuend };
    static constexpr int kAktivieren = 0;   // a button's "mode" that activates its group
    static constexpr int kDeaktivieren = -1;
    // One button of the family: asks (not for ignition groups), then sends the choice's frame.
    void modusKnopfKlick(QPushButton* knopf, ModusZiel ziel, int modus);
    void sicherheitsgruppeGewaehlt(const QString& wahl);
    QComboBox* cbBox = nullptr;
    QComboBox* cbId = nullptr;
    QComboBox* cbSicherheitGroup = nullptr;
    QComboBox* cbZuendGroup = nullptr;
    QTableWidget* sgBox = nullptr;
    QTableWidget* sgId = nullptr;
    QTableWidget* sgSicherheitGroup = nullptr;
    QTableWidget* sgZuendGroup = nullptr;
    QLabel* lAnzahlSicherheitsgruppen = nullptr;
    QLabel* lAnzahlZuendungen = nullptr;
    struct Geraeteeintrag {
        int box = 0;
        QString id;
        QString name;
    };
    QVector<Geraeteeintrag> sonarels;
    QVector<Geraeteeintrag> brenners;
    QVector<Geraeteeintrag> liquids;
    QComboBox* cbSonarels = nullptr;
    QSlider* tbLautstaerke = nullptr;
    QLineEdit* eLautstaerke = nullptr;
    QLabel* iLauter = nullptr;
    QLabel* iLauter_klick = nullptr;
    QLabel* iLeiser = nullptr;
    QLabel* iLeiser_klick = nullptr;
    QPushButton* bAenderungenSpeichern = nullptr;
    bool lautstaerke_changed = false;
    bool meter_changed = false;


    // Paints cell (spalte, zeile) of the console table over the grid's own drawing (zeile 1 is
    // the first cue).
    void grid_ShowDrawCell(QPainter* p, const QRect& zelle, int spalte, int zeile);

    // --- keyboard ---------------------------------------------------------------------------
    // A plain character typed anywhere in the console but a text field presses the first
    // reserve entry with that shortcut (case counts); true when one was pressed.
    bool FormKeyPress(QKeyEvent* event);
    QAction* a_NetworkSocket = nullptr;

    // --- pictures ---------------------------------------------------------------------------
    // A release on a send-type switch picture; the indicator's click also ends the warning.
    void iSendeartWechseln1MouseUp();
    void iSendeArtWechselnAnzClick();
    void iStatusMouseUp();
    void lTracknameMouseEnter();
    void lTracknameMouseLeave();

    QLabel* lbl_sendeart = nullptr;
    QLabel* lbl_time = nullptr;
    QLabel* iSendeArtWechselnAnz = nullptr;
    QPushButton* bShowAktualisieren = nullptr;
    QLabel* lTCM = nullptr;
    QLabel* lTCM_Zeit = nullptr;
    QLabel* lTrackname = nullptr;
    QWidget* pShowSteuerung = nullptr; // start, pause, resume and stop
    QLabel* lInfoName = nullptr;
    QTabWidget* pcManuelerAbschuss = nullptr;
    // The eleven pages in their order: the four reserve pages, the two group pages, then
    // tsSonarel, tsBrenner, tsLiquid, tsModusBoxId and tsModusGruppen (kept hidden).
    QList<QWidget*> seiten;
    QWidget* tsSonarel = nullptr;
    QWidget* tsBrenner = nullptr;
    QWidget* tsLiquid = nullptr;
    QWidget* tsModusBoxId = nullptr;
    QWidget* tsModusGruppen = nullptr;
    bool gridDblKlick = false;
    bool musikWiederholtStarten = true;
    int letzterReservekanal = -1;
    int seqWarten = 0;
    bool isAktiv = false;
    bool kanaele_scharf = false;
    bool gruppen_scharf = false;
    int buttonHoehe = 0;
    int buttonBreite = 0;

    // Scales fonts and fixed sizes to the screen once, at creation; the percentage applied.
    void MaximizeAndScale();
    int skalierung = 100;

    QLabel* lbl_time_selbst = nullptr;
    QLabel* lbl_naechste_Zuendung = nullptr;
    QLabel* lbl_next_ignition = nullptr;
    QLabel* lbl_letztes_signal = nullptr;
    QLabel* lbl_letztesSignalAnzeige = nullptr;
    QLabel* lInfoFunktion = nullptr;
    QCheckBox* cbScrollen = nullptr;
    QFrame* pWarnung = nullptr;
    QPlainTextEdit* warnung_text = nullptr;
    QLabel* iSendeartWechseln1 = nullptr;
    QLabel* iSendeartWechseln2 = nullptr;
    QTableView* grid_ShowAnsicht = nullptr; // objectName "grid_Show"
    QPushButton* bSchliessen = nullptr;     // objectName "bSchließen"
    // The battery pictures, in the order of the values 1..7 of BatterieAnzeige.
    QList<QLabel*> iBatterie;
    QTimer timerBatterie;
    // The timecode caption and value and the send options' timecode labels.
    void TimecodeAnzeigen() override;

    // --- reserve and group pages --------------------------------------------------------------
    // A press on button `position` (0..19) of the page shown, or a shortcut's press.
    void ReservekanalAbschuss(int position, Qt::MouseButton taste);
    // The first entry of the page shown (0, 20, ... 100); -1 on the other pages.
    int getReservekanalStartindex() const;
    // Where the information popup of entry `index` opens, within the window: getButtonX is
    // the vertical, getButtonY the horizontal coordinate.
    int getButtonX(int index) const;
    int getButtonY(int index) const;
    void iFireOffMouseUp();
    void iSaveOnMouseUp();
    // A press on the console table: fires a row, starts the show at a row, toggles "D".
    void grid_ShowMouseDown(QMouseEvent* event);
    // The receiver test signal (code 7) from the console.
    void sbTestsignalClick();
    static constexpr int kReserveKnoepfe = 20;
    QList<QLabel*> iButton, iIcon, lbName, lbBeschreibung, lbFunktion, lbAnzahl, lbShortcut;
    QLabel* iFireOn = nullptr;
    QLabel* iFireOff = nullptr;
    QLabel* iSaveOn = nullptr;
    QLabel* iSaveOff = nullptr;
    QLabel* lbAnzahlSequenzen = nullptr;
    QLabel* lbAnzahlShortcuts = nullptr;
    QMenu* popInfo = nullptr;
    QAction* popInfoZeile = nullptr;
    QPushButton* bSeqAbbruch = nullptr;
    QPushButton* sbTestsignal = nullptr;
    int seqAnfangszeit = 0;
    int seqEndzeit = 0;
    int tbl_selected_row = -1;
    QString klicked_row, klicked_col;
    qint64 dk_zeit = 0;

    // The show's track (lTrackname, hint: the full path): load, removal and volume 0..10.
    BitBtn* bTrackLaden = nullptr;
    BitBtn* bTrackLoeschen = nullptr;
    QSlider* tbShowtrackLautstaerkeRegler = nullptr; // objectName "tbShowtrackLautstaerke"
    void bTrackLadenClick();
    void bTrackLoeschenClick();
    void tbShowtrackLautstaerkeChange(int position);
    // No sound device plays the track: the track label's hint says so from now on.
    void MusikUnhoerbarMelden();

protected:
    TimecodeEingang timecodeEingang() const override;
    DiagnosticLog* diagnoseLog() const override;
    AudioPlayer* musik() const override;
    void FremdeShowSchuetzen() override;
    void AnzeigeAktualisieren() override;
    void grid_ShowNeuZeichnen() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reserveSeitenAnlegen(QBoxLayout* infoSpalte);
    void reserveFlaecheLegen();
    void reserveDruecken(int index, Qt::MouseButton taste);
    void reserveDrueckenSchritte(int index, Qt::MouseButton taste);
    void infoPopup(int index, const QString& schluessel);
    void feuerAnsicht(bool feuer);
    bool gruppenSeite() const;
    void tabellenZeileZuenden(int zeile);
    bool tabellenStartBeiZeile(int zeile); // false when the operator said No
    QWidget* m_reserveFlaeche = nullptr;
    void musikAnzeigeAnlegen(QBoxLayout* spalte);
    void MusikAnzeigen();
    void trackNameZeigen(const QString& text, const QString& hinweis);
    bool trackUebernehmen(const QString& gewaehlt);
    bool m_musikUnhoerbar = false;
    void seitenAnlegen();
    void sonarelSeiteAnlegen();
    void modusSeitenAnlegen();
    void seitenSpaltenSetzen();
    QPushButton* modusKnopf(QWidget* panel, QLayout* reihe, const char* name, ModusZiel ziel, int modus);
    QString gewaehlterSonarel() const;
    bool geraeteSuchen(int typ, QVector<Geraeteeintrag>& eintraege, QComboBox* liste);
    bool audioTasteEreignis(QObject* watched, QEvent* event);
    bool seitenfeldEreignis(QObject* watched, QEvent* event);
    struct AudioTaste {
        QLabel* bild;
        QLabel* zwilling;
        int taste; // 1 start/pause, 2 stop, 3 next, 4 previous
    };
    QList<AudioTaste> m_audioTasten;
    QList<QPushButton*> m_seitenKnoepfe; // captions from their keys
    // The run controls: enabled picture, disabled picture (none for resume), pressed picture.
    struct Steuerbild {
        QLabel* aktiv = nullptr;
        QLabel* aus = nullptr;
        QLabel* gedrueckt = nullptr;
        void (RunEngine::*klick)() = nullptr;
    };
    QList<Steuerbild> m_steuerung; // start, pause, resume, stop
    void steuerungAnlegen();
    void steuerungZeigen();
    bool steuerungEreignis(QObject* watched, QEvent* event);
    QVBoxLayout* navigationAnlegen(); // pNavigation and its layout
    void navigationAusloesen(QLabel* bild);
    QList<QPair<QLabel*, QLabel*>> m_navigation; // picture and its pressed twin
    void zellenZeichnerSetzen();
    QString m_trackHinweis; // the track's full path, the track name's hint
    int m_zellZeit = 0;   // the last row and effect time the drawing could read
    int m_zellEffekt = 0;
    void aktionenAnlegen();
    void bilderAnlegen();
    void trackAnzeigen();
    void musikVorbereiten();
    bool bildEreignis(QObject* watched, QEvent* event);
    int sichtbareZeilen() const;
    void spaltenbreitenSetzen();
    void arbeitsflaecheFuellen();
    QMargins rahmen() const;
    QMargins m_rahmen; // the frame the console last fitted itself with
    int m_zeilenhoehe = 30;
    void obersteZeileSetzen(int zeile);
    bool m_schliessenAngefordert = false;
};

extern Tfrm_watcher* frm_watcher;
