#pragma once
#include "app/boxconfig.h"
#include "app/showdocument.h"
#include "app/showtable.h"
#include "radio/diagnosticlog.h"

#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

// The main window: it holds the show document, the settings and the show table, and every
// other window reaches them through frm_main.
class Tfrm_main : public QMainWindow, public ShowDocument, public BoxConfig {
    Q_OBJECT
public:
    explicit Tfrm_main(QWidget* parent = nullptr);
    ~Tfrm_main() override;

    // --- start-up and shutdown --------------------------------------------------------------
    void FormShow();
    bool FormCloseQuery(); // true when the window may close
    void FormClose();
    void menu_file_exitprogClick();
    void RechteLeisteAnordnen();
    // The command line, all arguments joined by single blanks.
    void setKommandozeile(const QStringList& arguments) { m_arguments = arguments; }
    static QString KommandozeilenDateiname(const QStringList& arguments);
    // The name the settings keep as the last show: ".shw"/".shw2" give the empty text, ".box"
    // becomes ".vlm3"; the show's own name stays as it is.
    static QString LetzteShowFuerEinstellungen(const QString& showFilename);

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

    // --- steps that later work fills -------------------------------------------------------
    void load_settings();
    void iniFile_schreiben();
    void Box_Kanal_anlegen();
    void verwendeteBoxenAusgeben();
    void gleichzeitigerNullereffektOK();
    void EndeSetzen();
    bool open_show_vlm(const QString& fileName);
    bool open_show_vlm2(const QString& fileName);
    bool open_show_vlm3(const QString& fileName);
    bool menu_file_saveClick();
    bool menu_file_saveasClick();
    void ImportfehlerInTabelle(const QString& zeile, const QString& fehler, const QString& loesung);
    void fnPruefenObFehleranzeigeNoetig();
    bool kanalErlaubt(const QString& boxKanal);

    // --- fields --------------------------------------------------------------------------------
    ShowTable tabelle;
    QList<QLabel*> sequenzNr; // row labels of sequences, owned
    QString logfilesPfad;
    QString logfileName;
    bool shiftPressed = false;
    bool strgPressed = false;
    bool aufloesungsWarnung = true;
    QString last_show_filename;
    QString device_filename;
    QString anwendungsStyle = "Cobalt XEMedia";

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
    QLabel* lGroessteEffektzeit = nullptr;
    // Battery pictures, index = band - 1: 81-100, 61-80, 41-60, 21-40, 1-20, charging, critical.
    std::array<QLabel*, 7> iBatterie{};
    QAction* menu_file_exitprog = nullptr;
    QAction* menu_setup_auflösung_warnung = nullptr;
    QAction* menu_transmit_standard = nullptr;
    QAction* menu_transmit_geteilt = nullptr;
    QAction* m_TransmitterClone = nullptr;
    QTimer* timerBatterie = nullptr;
    QTimer* timerLogfile = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void FormCreate();
    void logOrdnerAnlegen();
    void ShowOeffnenNachEndung(const QString& fileName);
    void EreignisProtokoll(const QString& text);
    void EreignisProtokollSpeichern();

    QStringList m_arguments;
    bool m_zuKleineAufloesung = false;
    // Forced diagnostic lines written before the diagnostic log window exists; handed to it
    // at the first showing.
    DiagnosticLog m_startProtokoll;
    bool m_logSpeicherFehlerGemeldet = false;
};

extern Tfrm_main* frm_main;
