#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The language table: nearly every text the operator sees is looked up here by its key. A
// language file "language/<name>.lng" beside the program holds lines of key "=" text in the
// ANSI code page; the text ends at a further "=", an empty line ends the table, and at most
// kSprachZeilenMax lines are read.

inline constexpr int kSprachZeilenMax = 1500;

// Loads the language file of that name, records it as the active language (also when
// loading fails) and in the settings file, and updates the help menu item. The table is
// replaced only when the whole file was read; on any failure the old texts stay and
// "Language-File not found." is shown. True when the language was loaded and recorded.
bool SprachdateiLaden(const QString& name);

// The text of the key; empty when the key is not in the table (or is empty itself).
QString SprachtextHolen(const QString& key);

// The name most recently asked for, such as "english"; empty before the first load.
QString AktiveSpracheHolen();

// The language choice at start when a settings file exists: `name` if its file is there,
// else "english" with a message, else a message and an empty table.
void SpracheBeimStartLaden(const QString& name);

// The help file named by the language text of "help_file" in the folder "help"; empty when
// that text is not a plain file name. Whether it exists is the caller's question.
QString HilfedateiPfad();

// --- the parts of a file, for tests and for the reader -------------------------------------
struct Spracheintrag {
    QString key;
    QString text;
};
// One line of a language file: key before the first "=", text up to the next "=".
Spracheintrag SprachzeileZerlegen(const QString& line);

// The main window shows its help item only while the help file exists; it registers here
// what to do each time a language file is loaded.
void setHelpItemVisibilityHook(std::function<void(bool visible)> hook);

// The whole table is released (program end, tests).
void SprachtabelleLeeren();
