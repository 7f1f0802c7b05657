#pragma once
#include <QString>

// The live settings of the program: read once from the settings file while the main window
// is created, changed by the windows in memory, written back in parts (settingsfile.h). The
// main window inherits this struct, so every window reads them as frm_main->receiver_port.
// The initial values are those of a field that nothing has set yet; the defaults of the
// settings file are in the one table of settingsfile.cpp.
struct MainSettings {
    QString anwendungsStyle;
    QString last_show_filename;
    QString last_device_filename;

    double time_transmit = 0;      // seconds
    double time_ignitiondelay = 0; // seconds
    double time_liquid = 0;        // seconds
    double time_brenner = 0;       // seconds
    int system_generation = 0;
    int new_cue_offset = 0;        // ms
    int neueZuendung_Abstand = 0;  // ms, a copy of new_cue_offset
    int cue_count = 0;
    int comport_nr = 0;
    int show_exportmode = 0;
    bool isBrennerEin = false;
    bool isDoppelklickEin = false;
    int receiver_port = 0;
    QString receiverPasswort; // the PIN itself while the program runs
    // The stored PIN is sealed but cannot be opened here (a lost key file, a settings file of
    // another user): receiverPasswort is empty, arming is refused, and the sealed value stays
    // in the file until a new PIN is set.
    bool receiverPasswortUnlesbar = false;
    QString import_filter;

    // Window geometry: X holds the top edge, Y the left edge.
    int windowWidth_main = 0;
    int windowHeight_main = 0;
    int windowX_main = 0;
    int windowY_main = 0;
    int windowWidth_empfang = 0;
    int windowHeight_empfang = 0;
    int windowX_empfang = 0;
    int windowY_empfang = 0;
    int windowX_aktualisieren = 0;
    int windowY_aktualisieren = 0;
    int windowX_boxes = 0;
    int windowY_boxes = 0;
    int windowX_boxes_sysadr = 0;
    int windowY_boxes_sysadr = 0;
    int windowX_exportselect = 0;
    int windowY_exportselect = 0;
    int windowX_ignselect = 0;
    int windowY_ignselect = 0;
    int windowX_newign = 0;
    int windowY_newign = 0;
    int windowX_systemsetup = 0;
    int windowY_systemsetup = 0;
    int windowX_times = 0;
    int windowY_times = 0;
    int windowX_transmit = 0;
    int windowY_transmit = 0;
    int windowWidth_watcher = 0;
    int windowHeight_watcher = 0;
    int windowX_watcher = 0;
    int windowY_watcher = 0;
    int windowX_ohm_uebersicht = 0;
    int windowY_ohm_uebersicht = 0;
    int windowX_brennerart_dialog = 0;
    int windowY_brennerart_dialog = 0;
    int windowX_senderoptionen = 0;
    int windowY_senderoptionen = 0;
    int windowX_verwendete_boxen = 0;
    int windowY_verwendete_boxen = 0;
    int windowX_brenner_optionen = 0; // written, never read: starts at 0 in every run
    int windowY_brenner_optionen = 0;

    bool trackWarnung = false;
    bool kindersicherung = false;
    bool senden_extern = false;
    int gas_verbrauch = 0;
    double gas_wert = 0;
    bool bigBoxes = false;
    bool timecodeVerwendet = false;
    bool isPauseTCM = false;
    QString pauseZeit;
    QString bildschirmSeitenverhaeltnis;
    bool aufloesungsWarnung = false;

    int senden_vorlaufzeit_merken = 0; // ms
    int sendeZeit = 0;                 // ms
    int abstandZeit = 0;               // ms
    int timeoutE = 0;                  // s
    int timeoutS = 0;                  // s
    bool isInfinity = false;
    bool isAutoSync = false;
    int autosyncTime = 0; // s

    int max_boxes_count = 0;

    // Not stored: the last text of a numeric edit before its latest key press, written by
    // ZahltasteFiltern and read by StellenBegrenzen (zeittexte.h).
    QString lastValue;
};
