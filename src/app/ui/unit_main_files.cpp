// The show files and the file menu of the main window.
#include "app/ui/unit_main.h"

// New show: an empty table, default reserve channels and box settings.
void Tfrm_main::menu_file_newClick() {}

// Open: a show file chosen by the operator, read by its extension.
void Tfrm_main::menu_file_openClick() {}

// The three readers of the show formats.
bool Tfrm_main::open_show_vlm(const QString&) { return false; }
bool Tfrm_main::open_show_vlm2(const QString&) { return false; }
bool Tfrm_main::open_show_vlm3(const QString&) { return false; }

// Saving; false when the show was not saved.
bool Tfrm_main::menu_file_saveClick() { return false; }
bool Tfrm_main::menu_file_saveasClick() { return false; }

// The import error list.
void Tfrm_main::ImportfehlerInTabelle(const QString&, const QString&, const QString&) {}
void Tfrm_main::fnPruefenObFehleranzeigeNoetig() {}

