#pragma once
#include "app/mainsettings.h"

#include <QRect>
#include <QString>
#include <optional>

class TReservekanal;

// The settings file "velmora.ini" beside the program.
QString settingsFilePath();

// What reading and writing the settings need of the main window. Tfrm_main implements it;
// every effect has a do-nothing default, so the core runs and is tested without windows.
class SettingsHooks {
public:
    virtual ~SettingsHooks() = default;
    // The style of that name for the whole user interface.
    virtual void applyStyle(const QString& name) { (void)name; }
    // Check marks of menu_setup_brenner, menu_setup_reservekanaele_doppelklick and
    // menu_setup_auflösung_warnung.
    virtual void setBrennerChecked(bool on) { (void)on; }
    virtual void setDoppelklickChecked(bool on) { (void)on; }
    virtual void setAufloesungWarnungChecked(bool on) { (void)on; }
    // "Zeitformate"/"mmm" from the file: true runs menu_setup_format_MMClick, false
    // menu_setup_format_HHClick.
    virtual void switchTimeForm(bool minutes) { (void)minutes; }
    // Without a settings file: the check marks show the minutes form; nothing is converted.
    virtual void showTimeFormChecked(bool minutes) { (void)minutes; }
    // Without a settings file the main window takes this size.
    virtual void setMainWindowSize(int width, int height) {
        (void)width;
        (void)height;
    }
    // The main window's current frame: top, left, width, height, for writing.
    virtual std::optional<QRect> mainWindowGeometry() const { return std::nullopt; }
};

namespace SettingsFile {

// Reads the whole settings file into the fields, with the defaults of the table for every
// key that is missing or does not convert; without a file, the defaults and the no-file
// message. Also loads the language and applies the stored style through the hooks.
void load_settings(MainSettings& settings, TReservekanal& standardReservekanal, SettingsHooks& hooks);

// Writes the main window's keys: geometry (taken from the hooks when they know it), the
// standard reserve channel, the large-memory switch, and the PIN in protected form when the
// file holds it in clear digits. Other lines of the file stay. False when the file could
// not be written; `error` then says why.
bool iniFile_schreiben(MainSettings& settings, const TReservekanal& standardReservekanal,
                       const SettingsHooks& hooks, QString* error = nullptr);

// "languagefiles"/"active".
bool writeActiveLanguage(const QString& name);

// "Zeitformate": "hh" and "mmm" for the active time form.
bool writeTimeForm(bool minutes);

// The receiver PIN in protected form; the main window's PIN change stores it so.
bool writeReceiverPasswort(const QString& pin, QString* error = nullptr);

// The stored value of "ReceiverPasswort"/"receiverpasswort" as a PIN: a protected value
// turned back, 1 to 4 clear digits as they are, anything else (or nothing) the default PIN.
// A protected value that cannot be turned back here gives the empty text, never the default.
QString receiverPasswortAusWert(const QString& stored);
QString defaultReceiverPasswort();

} // namespace SettingsFile
