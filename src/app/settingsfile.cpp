/*
 * Carries the program's settings between the ini file and the structs in memory, driven by one
 * table that ties each key to its default, its target field and the moments it is read or written.
 * At start load_settings fills both structs from that table and then passes the results to the
 * window through the hooks. On close iniFile_schreiben opens the file again, writes the keys
 * flagged for it and flushes once. The receiver PIN takes its own path, because it is stored
 * sealed and has to be checked after opening. Language, time form and PIN also have writers that
 * store them at once, apart from the structs.
 */
#include "app/settingsfile.h"

#include "app/language.h"
#include "editing/reservekanal.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "platform/protecteddata.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <variant>

Q_LOGGING_CATEGORY(lcSettings, "quarnel.settings")

QString settingsFilePath() { return programFolderPath(QStringLiteral("velmora.ini")); }

namespace {

using MainField = std::variant<int MainSettings::*, bool MainSettings::*, double MainSettings::*,
                               QString MainSettings::*>;
using ReserveField = std::variant<int TReservekanal::*, QString TReservekanal::*>;

// What a key of the table is read into.
using Field = std::variant<std::monostate, MainField, ReserveField>;

// Bits, so one entry can carry both. An entry with 0 is passed over by both table loops and is
// reached only by name through entry().
enum Flag : unsigned {
    ReadAtStart = 1u << 0,  // read by load_settings
    WrittenOnClose = 1u << 1, // written by iniFile_schreiben
};

// A key of the standard reserve channel that belongs to one function only.
enum class Funktion { Alle, BoxKanal, Sequenz, Gruppe };

// One key of the file. With std::monostate as its field, readEntry and writeEntry do nothing, so
// the code that looks the entry up has to handle its value.
struct Entry {
    const char* section;
    const char* key;
    const char* def; // the default in the file's own form ("," floats, "1"/"0" Booleans)
    Field field;
    unsigned flags;
    // Left out in most rows, which makes them apply whatever the reserve channel does.
    Funktion funktion = Funktion::Alle;
};

// A key with R alone is not saved by iniFile_schreiben: a change to its field in memory is lost at
// the end of the run unless other code writes it.
constexpr unsigned R = ReadAtStart;
constexpr unsigned RW = ReadAtStart | WrittenOnClose;
constexpr unsigned W = WrittenOnClose;

// The overload follows the type of the field, and the alternative it yields later decides whether
// the key is read and written as integer, Boolean, float or text. A field of a new type needs an
// overload, a variant alternative and a branch in readEntry and writeEntry.
MainField m(int MainSettings::*f) { return f; }
MainField m(bool MainSettings::*f) { return f; }
MainField m(double MainSettings::*f) { return f; }
MainField m(QString MainSettings::*f) { return f; }
ReserveField r(int TReservekanal::*f) { return f; }
ReserveField r(QString TReservekanal::*f) { return f; }

// The top (X) and left (Y) edge of a tool window.
#define WINDOW_POSITION(name, flags)                                                           \
    Entry{"window_position", "windowX_" #name, "0", m(&MainSettings::windowX_##name), flags},  \
        Entry{"window_position", "windowY_" #name, "0", m(&MainSettings::windowY_##name), flags}

// Every key of the settings file that the main window reads at start or writes on close, with
// its default. Reading, the no-file path and writing all go by this table; the written keys
// stand in the order a new file lays them out.
const std::vector<Entry>& table() {
    // Order matters for reading too: the "funktion" key must stand before the keys that belong to
    // one function, because readEntry tests the EFunktion just read. If "funktion" came after
    // "SeqDauer", a stored 2 would arrive too late and the sequence keys would be judged by the
    // initial value.
    static const std::vector<Entry> t = {
        {"AnwendungsStyle", "anwendungsstyle", "Cobalt XEMedia", m(&MainSettings::anwendungsStyle), R},
        {"last_show", "filename", "", m(&MainSettings::last_show_filename), R},
        {"last_devices", "devicename", "", m(&MainSettings::last_device_filename), R},
        {"times", "transmit", "0,2", m(&MainSettings::time_transmit), R},
        {"times", "ignitiondelay", "0,3", m(&MainSettings::time_ignitiondelay), R},
        {"system", "generation", "1", m(&MainSettings::system_generation), R},
        {"times", "offset", "5000", m(&MainSettings::new_cue_offset), R},
        {"times", "count", "1", m(&MainSettings::cue_count), R},
        {"com", "port", "0", m(&MainSettings::comport_nr), R},
        {"export", "mode", "0", m(&MainSettings::show_exportmode), R},
        {"brenner", "active", "0", m(&MainSettings::isBrennerEin), R},
        {"Reservekanal", "doppelklick", "0", m(&MainSettings::isDoppelklickEin), R},
        {"ReceiverPort", "receiverport", "1", m(&MainSettings::receiver_port), R},
        // The PIN is read and written through receiverPasswortAusWert, never as it stands.
        {"ReceiverPasswort", "receiverpasswort", "1", std::monostate{}, 0},
        {"ImportFilter", "FilterName", "Tarvo", m(&MainSettings::import_filter), R},
        {"window_size", "windowWidth_main", "1135", m(&MainSettings::windowWidth_main), RW},
        {"window_size", "windowHeight_main", "513", m(&MainSettings::windowHeight_main), RW},
        WINDOW_POSITION(main, RW),
        {"window_size", "windowWidth_empfang", "1305", m(&MainSettings::windowWidth_empfang), RW},
        {"window_size", "windowHeight_empfang", "735", m(&MainSettings::windowHeight_empfang), RW},
        WINDOW_POSITION(empfang, RW),
        WINDOW_POSITION(brenner_optionen, W),
        WINDOW_POSITION(senderoptionen, RW),
        WINDOW_POSITION(aktualisieren, RW),
        WINDOW_POSITION(boxes, RW),
        WINDOW_POSITION(boxes_sysadr, RW),
        WINDOW_POSITION(exportselect, RW),
        WINDOW_POSITION(ignselect, RW),
        WINDOW_POSITION(newign, RW),
        WINDOW_POSITION(systemsetup, RW),
        WINDOW_POSITION(times, RW),
        WINDOW_POSITION(transmit, RW),
        {"window_size", "windowWidth_watcher", "581", m(&MainSettings::windowWidth_watcher), RW},
        {"window_size", "windowHeight_watcher", "578", m(&MainSettings::windowHeight_watcher), RW},
        WINDOW_POSITION(watcher, RW),
        WINDOW_POSITION(ohm_uebersicht, RW),
        WINDOW_POSITION(brennerart_dialog, RW),
        WINDOW_POSITION(verwendete_boxen, RW),
        {"StandardReservekanal", "id", "1", r(&TReservekanal::EId), RW},
        {"StandardReservekanal", "name", "R", r(&TReservekanal::EName), RW},
        {"StandardReservekanal", "beschreibung", "Reserve", r(&TReservekanal::EBeschreibung), RW},
        {"StandardReservekanal", "imageOn", "img\\Button1.png", r(&TReservekanal::EImageOn), RW},
        {"StandardReservekanal", "imageOff", "img\\Button2.png", r(&TReservekanal::EImageOff), RW},
        {"StandardReservekanal", "icon", "img\\icon1.png", r(&TReservekanal::EIcon), RW},
        {"StandardReservekanal", "funktion", "1", r(&TReservekanal::EFunktion), RW},
        {"Track_Warnung", "Warnung", "1", m(&MainSettings::trackWarnung), R},
        {"Kindersicherung", "Sicherung", "0", m(&MainSettings::kindersicherung), R},
        {"sent_type", "extern", "0", m(&MainSettings::senden_extern), R},
        {"GasVerbrauch", "Auswahl", "2", m(&MainSettings::gas_verbrauch), R},
        {"GasVerbrauch", "Wert", "9,5", m(&MainSettings::gas_wert), R},
        {"BigBox", "state", "0", m(&MainSettings::bigBoxes), RW},
        {"export", "pause", "0", m(&MainSettings::timecodeVerwendet), R},
        {"TCM_Pause", "Timeoutpause", "0", m(&MainSettings::isPauseTCM), R},
        {"TCM_Pause", "Pausezeit", "1", m(&MainSettings::pauseZeit), R},
        {"times", "liquid", "0,1", m(&MainSettings::time_liquid), R},
        {"times", "brenner", "0,1", m(&MainSettings::time_brenner), R},
        {"seitenverhaeltnis", "skalierung", "H\u00f6he", m(&MainSettings::bildschirmSeitenverhaeltnis), R},
        {"seitenverhaeltnis", "aufloesung", "1", m(&MainSettings::aufloesungsWarnung), R},
        {"StandardReservekanal", "reserve_Box", "1", r(&TReservekanal::EBox), RW, Funktion::BoxKanal},
        {"StandardReservekanal", "reserve_Kanal", "1", r(&TReservekanal::EKanal), RW, Funktion::BoxKanal},
        {"StandardReservekanal", "SeqStartzeile", "1", r(&TReservekanal::ESeqStartzeile), RW, Funktion::Sequenz},
        {"StandardReservekanal", "SeqEndzeile", "1", r(&TReservekanal::ESeqEndzeile), RW, Funktion::Sequenz},
        {"StandardReservekanal", "SeqStartzeit", "", r(&TReservekanal::ESeqStartzeit), RW, Funktion::Sequenz},
        {"StandardReservekanal", "SeqEndzeit", "", r(&TReservekanal::ESeqEndzeit), RW, Funktion::Sequenz},
        {"StandardReservekanal", "SeqDauer", "###,##", r(&TReservekanal::ESeqDauer), RW, Funktion::Sequenz},
        {"StandardReservekanal", "ArtGruppe", "Dev", r(&TReservekanal::EArtGruppe), RW, Funktion::Gruppe},
        {"StandardReservekanal", "DeactGruppe", "A", r(&TReservekanal::EDeactGruppe), RW, Funktion::Gruppe},
        {"sent_times", "vorlaufzeit", "0", m(&MainSettings::senden_vorlaufzeit_merken), R},
        {"sent_times", "sendezeit", "130", m(&MainSettings::sendeZeit), R},
        {"sent_times", "abstandzeit", "180", m(&MainSettings::abstandZeit), R},
        {"timeout_times", "timeoutE", "30", m(&MainSettings::timeoutE), R},
        {"timeout_times", "timeoutS", "15", m(&MainSettings::timeoutS), R},
        {"timeout_times", "isInfinity", "0", m(&MainSettings::isInfinity), R},
        {"timeout_times", "autosync", "0", m(&MainSettings::isAutoSync), R},
        {"timeout_times", "autosyncTime", "20", m(&MainSettings::autosyncTime), R},
        // Not read into a field: they switch the time form and choose the language.
        {"Zeitformate", "mmm", "1", std::monostate{}, 0},
        {"Zeitformate", "hh", "0", std::monostate{}, 0},
        {"languagefiles", "active", "english", std::monostate{}, 0},
        {"boxen", "maximaleBoxenAnzahl", "99", m(&MainSettings::max_boxes_count), R},
    };
    return t;
}

#undef WINDOW_POSITION

// A linear search with exact, case-sensitive comparison. A pair that is not in the table is a
// mistake in the program, not in the settings file, so it ends the program. The reference points
// into the static table and stays valid for the whole run.
const Entry& entry(const char* section, const char* key) {
    for (const Entry& e : table())
        if (qstrcmp(e.section, section) == 0 && qstrcmp(e.key, key) == 0)
            return e;
    qFatal("settings key %s/%s is not in the table", section, key);
}

// The table's texts are decoded as UTF-8, which matters for a default such as "Höhe".
QString text(const char* s) { return QString::fromUtf8(s); }

// Takes the default through the same text conversion that IniFile offers, so the table can hold it
// as it would stand in the file. Boolean defaults come this way too: "1" becomes 1 and then true
// in readBool.
int intDefault(const Entry& e) {
    int v = 0;
    IniFile::textToInt(text(e.def), &v);
    return v;
}

// The defaults use a decimal comma, as in "0,2", so they have to go through IniFile's conversion.
double floatDefault(const Entry& e) {
    double v = 0;
    IniFile::textToFloat(text(e.def), &v);
    return v;
}

QString readString(const IniFile& ini, const Entry& e) { return ini.readString(e.section, e.key, text(e.def)); }
int readInteger(const IniFile& ini, const Entry& e) { return ini.readInteger(e.section, e.key, intDefault(e)); }
bool readBool(const IniFile& ini, const Entry& e) { return ini.readBool(e.section, e.key, intDefault(e) != 0); }

// Function 1 uses the box and channel keys, 2 the sequence keys, while 3 and 4 share the group
// keys. With any other number just the common keys apply.
bool appliesTo(Funktion f, int eFunktion) {
    switch (f) {
    case Funktion::Alle:
        return true;
    case Funktion::BoxKanal:
        return eFunktion == 1;
    case Funktion::Sequenz:
        return eFunktion == 2;
    case Funktion::Gruppe:
        return eFunktion == 3 || eFunktion == 4;
    }
    return false;
}

// The outer variant chooses the struct, the inner one the member. Since the member's type selects
// the read call, a new key needs no more than a table row.
void readEntry(const IniFile& ini, const Entry& e, MainSettings& s, TReservekanal& rk) {
    if (const auto* mf = std::get_if<MainField>(&e.field)) {
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(s.*member)>;
                // T has lost its reference, since s.*member has the type int& and would match none
                // of these tests. The branches must be `if constexpr`: a plain `if` would also
                // compile the assignment of a text to an int.
                if constexpr (std::is_same_v<T, int>)
                    s.*member = readInteger(ini, e);
                else if constexpr (std::is_same_v<T, bool>)
                    s.*member = readBool(ini, e);
                else if constexpr (std::is_same_v<T, double>)
                    s.*member = ini.readFloat(e.section, e.key, floatDefault(e));
                else
                    s.*member = readString(ini, e);
            },
            *mf);
    } else if (const auto* rf = std::get_if<ReserveField>(&e.field)) {
        // A key of another function is not read, so its field keeps what load_settings put there
        // by resetting rk.
        if (!appliesTo(e.funktion, rk.EFunktion))
            return;
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(rk.*member)>;
                if constexpr (std::is_same_v<T, int>)
                    rk.*member = readInteger(ini, e);
                else
                    rk.*member = readString(ini, e);
            },
            *rf);
    }
}

// The counterpart of readEntry. True means that nothing failed, which includes an entry that has
// nothing to write.
bool writeEntry(IniFile& ini, const Entry& e, const MainSettings& s, const TReservekanal& rk) {
    if (const auto* mf = std::get_if<MainField>(&e.field)) {
        return std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(s.*member)>;
                if constexpr (std::is_same_v<T, int>)
                    return ini.writeInteger(e.section, e.key, s.*member);
                else if constexpr (std::is_same_v<T, bool>)
                    return ini.writeBool(e.section, e.key, s.*member);
                else if constexpr (std::is_same_v<T, double>)
                    return ini.writeFloat(e.section, e.key, s.*member);
                else
                    return ini.writeString(e.section, e.key, s.*member);
            },
            *mf);
    }
    if (const auto* rf = std::get_if<ReserveField>(&e.field)) {
        // Keys of the other functions are left alone rather than cleared. With function 1, for
        // example, box and channel are written and the sequence keys are not.
        if (!appliesTo(e.funktion, rk.EFunktion))
            return true;
        return std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(rk.*member)>;
                if constexpr (std::is_same_v<T, int>)
                    return ini.writeInteger(e.section, e.key, rk.*member);
                else
                    return ini.writeString(e.section, e.key, rk.*member);
            },
            *rf);
    }
    return true;
}

const Entry& pinEntry() { return entry("ReceiverPasswort", "receiverpasswort"); }

// One to four ASCII digits: "7" and "0042" pass, an empty text and "12345" do not. Leading zeros
// count, so a PIN is handled as text throughout.
bool isClearPin(const QString& value) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    return digits.match(value).hasMatch();
}

// load_settings lowers a larger stored number to this. The table's default must stay within it,
// because the path without a file does not check.
constexpr int kMaxBoxes = 198;

// The reads and their effects, with or without a file: a missing file reads like an empty
// one, so every key takes its default.
void readAll(const IniFile& ini, MainSettings& s, TReservekanal& rk) {
    for (const Entry& e : table())
        if (e.flags & ReadAtStart)
            readEntry(ini, e, s, rk);
    // The empty fallback makes a missing key look like an empty one, and receiverPasswortAusWert
    // turns both into the default.
    s.receiverPasswort = SettingsFile::receiverPasswortAusWert(ini.readString(pinEntry().section, pinEntry().key, {}));
    // An empty result comes from one case alone, a sealed value that does not open to a PIN; the
    // other cases return digits. If another path returned an empty text, it would be reported as
    // unreadable as well.
    s.receiverPasswortUnlesbar = s.receiverPasswort.isEmpty();
    // Has to follow the loop, which is what sets new_cue_offset.
    s.neueZuendung_Abstand = s.new_cue_offset;
}

} // namespace

namespace SettingsFile {

QString defaultReceiverPasswort() { return text(pinEntry().def); }

// Tests the forms in turn: an empty value gives the default, clear digits are returned as they
// stand, a sealed value is opened, and other text gives the default with a warning. Saving uses it
// too, to compare the stored PIN with the one in memory.
QString receiverPasswortAusWert(const QString& stored) {
    if (stored.isEmpty())
        return defaultReceiverPasswort();
    if (isClearPin(stored))
        return stored;
    if (ProtectedData::isProtected(stored)) {
        QString error;
        // Opening is not enough: the content must be a PIN as well, otherwise it counts as
        // unreadable.
        if (const auto pin = ProtectedData::unprotect(stored, &error); pin && isClearPin(*pin))
            return *pin;
        // Never the default: anyone could arm with it.
        qCWarning(lcSettings) << "the stored receiver PIN cannot be read:" << error;
        return QString();
    } else {
        qCWarning(lcSettings) << "the stored receiver PIN is not a PIN";
    }
    return defaultReceiverPasswort();
}

void load_settings(MainSettings& s, TReservekanal& rk, SettingsHooks& hooks) {
    // Starts from fresh values, because readAll skips the keys of functions that are not chosen
    // and older values would otherwise remain in those fields.
    rk = TReservekanal();
    const IniFile ini(settingsFilePath());

    // Without a file the table's defaults take the same way through readAll. This branch returns
    // early, so a step added for the normal path below has to be added here too if it is to apply
    // to both.
    if (!ini.existed()) {
        Dialogs::error(QStringLiteral("Ini-File not found.\n\rUsing default-settings."));
        readAll(ini, s, rk);
        SprachdateiLaden(text(entry("languagefiles", "active").def));
        hooks.setMainWindowSize(s.windowWidth_main, s.windowHeight_main);
        hooks.setBrennerChecked(s.isBrennerEin);
        hooks.setDoppelklickChecked(s.isDoppelklickEin);
        // Fixed to true to match the default "1" of the "mmm" key; changing that default means
        // changing this line.
        hooks.showTimeFormChecked(true);
        hooks.setAufloesungWarnungChecked(s.aufloesungsWarnung);
        hooks.applyStyle(s.anwendungsStyle);
        return;
    }

    readAll(ini, s, rk);
    // The plain platform look is no longer offered as a stored style.
    if (s.anwendungsStyle == QLatin1String("Windows"))
        s.anwendungsStyle = text(entry("AnwendungsStyle", "anwendungsstyle").def);
    hooks.applyStyle(s.anwendungsStyle);
    hooks.setBrennerChecked(s.isBrennerEin);
    hooks.setDoppelklickChecked(s.isDoppelklickEin);
    hooks.setAufloesungWarnungChecked(s.aufloesungsWarnung);
    // "mmm" alone decides the form at start; "hh" is not read here.
    hooks.switchTimeForm(readBool(ini, entry("Zeitformate", "mmm")));
    SpracheBeimStartLaden(readString(ini, entry("languagefiles", "active")));
    // Follows the language load, as the message is fetched through SprachtextHolen. A stored 250
    // becomes 198 with a message, a 0 or a negative number becomes 1 without one. The file keeps
    // its value, because this key is not written on close.
    if (s.max_boxes_count > kMaxBoxes) {
        Dialogs::error(SprachtextHolen("msg_maxbox_supported_error"));
        s.max_boxes_count = kMaxBoxes;
    } else if (s.max_boxes_count < 1) {
        s.max_boxes_count = 1;
    }
}

// Writes what it can and reports failure at the end: one key that cannot be written does not keep
// the others from the file. Besides the file it updates the main window's geometry in `s`.
bool iniFile_schreiben(MainSettings& s, const TReservekanal& rk, const SettingsHooks& hooks, QString* error) {
    // If the window reports no geometry, the values already in `s` are written instead.
    if (const auto g = hooks.mainWindowGeometry()) {
        s.windowX_main = g->top();
        s.windowY_main = g->left();
        s.windowWidth_main = g->width();
        s.windowHeight_main = g->height();
    }
    // Read anew: other windows have written their own keys since the start.
    IniFile ini(settingsFilePath());
    // Collects the changes, so that they go out together in the one flush() below.
    ini.setAutoFlush(false);
    bool ok = true;
    // writeEntry stands before `&& ok` on purpose: the other way round, the first failure would
    // skip all later keys.
    for (const Entry& e : table())
        if (e.flags & WrittenOnClose)
            ok = writeEntry(ini, e, s, rk) && ok;

    // An older file holds the PIN in clear digits: from now on it is stored protected.
    const QString stored = ini.readString(pinEntry().section, pinEntry().key, {});
    // Sealing is needed in two cases: the file holds clear digits, or its value reads as a
    // different PIN from the one in memory. An empty value stays empty, so the default is not
    // stored, and an equal sealed PIN is not sealed again. An unreadable PIN is left out first, as
    // memory then holds an empty text that would replace the sealed value.
    if (!s.receiverPasswortUnlesbar &&
        (isClearPin(stored) || (!stored.isEmpty() && receiverPasswortAusWert(stored) != s.receiverPasswort))) {
        if (const auto sealed = ProtectedData::protect(s.receiverPasswort, error))
            ok = ini.writeString(pinEntry().section, pinEntry().key, *sealed) && ok;
        else
            ok = false;
    }
    // flush() is tested first so that it runs even when `ok` is already false. A text that
    // protect() left in *error is kept, and the file's own error fills in only where there is
    // none. The caller should therefore pass an empty string.
    if (!ini.flush() || !ok) {
        if (error && error->isEmpty())
            *error = ini.errorString();
        return false;
    }
    return true;
}

// Writes past the structs. iniFile_schreiben does not undo it, since it opens the file anew and
// this key is not among those it writes.
bool writeActiveLanguage(const QString& name) {
    const Entry& e = entry("languagefiles", "active");
    return IniFile(settingsFilePath()).writeString(e.section, e.key, name);
}

// The two keys are kept opposite: true stores hh = 0 and mmm = 1. Both go out in one flush, so the
// result is that of the flush alone.
bool writeTimeForm(bool minutes) {
    IniFile ini(settingsFilePath());
    ini.setAutoFlush(false);
    const Entry& hh = entry("Zeitformate", "hh");
    const Entry& mmm = entry("Zeitformate", "mmm");
    ini.writeBool(hh.section, hh.key, !minutes);
    ini.writeBool(mmm.section, mmm.key, minutes);
    return ini.flush();
}

// `pin` must have one to four digits, since reading refuses a sealed value of any other form. The
// PIN in memory is not changed here: if the caller leaves the old one in MainSettings,
// iniFile_schreiben sees the difference on close and seals the old PIN again.
bool writeReceiverPasswort(const QString& pin, QString* error) {
    // Sealed before the file is opened, so a failure here leaves the stored PIN as it was.
    const auto sealed = ProtectedData::protect(pin, error);
    if (!sealed)
        return false;
    IniFile ini(settingsFilePath());
    if (!ini.writeString(pinEntry().section, pinEntry().key, *sealed)) {
        if (error)
            *error = ini.errorString();
        return false;
    }
    return true;
}

} // namespace SettingsFile
