#pragma once
#include "editing/reservekanal.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

// The show document that the main window holds: everything a show is made of besides its
// table cells, and the flags of the file operations. Widget-free, so its rules run in tests;
// the main window inherits it, so every window reads the fields through frm_main.
class ShowDocument {
public:
    ShowDocument();
    virtual ~ShowDocument();
    ShowDocument(const ShowDocument&) = delete;
    ShowDocument& operator=(const ShowDocument&) = delete;

    static constexpr int kReserveCount = 120;
    static constexpr int kReserveButtons = 80; // 0..79 fire; 80..119 are the group entries

    // --- reserve channels ---------------------------------------------------------------
    // Makes entry `index` a default entry from the template (the object stays the same).
    void StandardReservekanalAnlegen(int index);
    static bool isReservekanal(const TReservekanal& entry);
    // Pictures of entry `index`: the group pictures from 80 on, the template's below.
    void RK_Bild_setzen(int index);
    // 120 new entries as at program start and for a new show.
    void ReservekanaeleNeuAnlegen();
    // 120 new entries when an opened show has no companion file: all default entries.
    void ReservekanaeleOhneBegleitdatei();
    // After entries were loaded from a companion file: unused entries 0..69 become default.
    void ReservekanaeleNachLaden();
    // The manager's reset: every entry a default entry with no shortcut.
    void ReservekanaeleZuruecksetzen();

    std::vector<std::unique_ptr<TReservekanal>> reservekanaele;
    TReservekanal standardReservekanal;

    // --- show state ---------------------------------------------------------------------
    bool programmStart = true;
    bool show_laden = false;
    bool isImportiert = false;
    bool show_changed = false;
    QString mp3File;
    QString geladenerPfad;
    QString show_filename;
    QString dateinameGeladen;
    QString defaultTitel;
    int tbl_selected_row = -1;

    // Channel use counters, box 0..255 and channel 1..70 (index 0 unused).
    std::array<std::array<int, 71>, 256> channels{};

private:
    static QString gruppenName(int index);
};
