#pragma once
#include "app/brenner.h"

#include <QString>
#include <array>
#include <vector>

// One firing shortcut of the manual firing dialog: a key that fires a box and channel.
struct TAbschussShortcut {
    int box = 0;
    int kanal = 0;
    QString shortcut;
};

// The fields of the main window that the show files and the companion file keep besides the
// show document itself. The main window inherits it, so every window reads them through
// frm_main.
struct ShowDateiFelder {
    static constexpr int kFavoriten = 6;

    // Box numbers of the manual firing dialog's favourites. A show's companion file restores
    // them; New and a show without them keep the values they have.
    std::array<int, kFavoriten> abschuss_favoriten{};
    // Written to the companion file; nothing reads them back.
    std::vector<TAbschussShortcut> abschuss_shortcuts;

    // The cue line being read, as read; shown with each import error.
    QString zeileMerken;
    // Errors found since the last Open or exchange-format import.
    int fehlerCount = 0;

    // The flame-box options of the opened show's companion file, until the show's box file
    // has registered its flame boxes and they take them over.
    std::vector<TBrennerBox> brennerOptionenGeladen;
};
