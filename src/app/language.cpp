/*
 * Keeps the texts of one language in a single table shared by the whole program.
 * SpracheBeimStartLaden chooses a name whose file exists and passes it to SprachdateiLaden, which
 * builds a new index, swaps it in, records the name in the settings and last calls the help hook.
 * Lookups read whatever table is current, so texts fetched earlier do not change with the
 * language.
 */
#include "app/language.h"

#include "app/settingsfile.h"
#include "platform/ansitext.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/safepath.h"

#include <QFileInfo>
#include <QHash>

namespace {
// Lookups only ever find the entries before the first empty key, the first of equal keys
// winning; the table keeps just those, indexed, so a window's translation stays cheap.
struct Sprachtabelle {
    QHash<QString, QString> texts;
    QString active;
    std::function<void(bool)> helpHook;
};

// Created on first use, so it is ready no matter which caller comes first.
Sprachtabelle& tabelle() {
    static Sprachtabelle t;
    return t;
}

const QString kLineBreak = QStringLiteral("\n\r");
const QString kDefaultLanguage = QStringLiteral("english");

QString sprachdateiPfad(const QString& name) {
    return programFolderPath(QStringLiteral("language/") + name + QStringLiteral(".lng"));
}

bool sprachdateiVorhanden(const QString& name) {
    // The name is checked before a path is built from it, so one with a folder part never reaches
    // the disk.
    return isPlainFileName(name) && QFileInfo(sprachdateiPfad(name)).isFile();
}
} // namespace

Spracheintrag SprachzeileZerlegen(const QString& line) {
    const qsizetype first = line.indexOf('=');
    if (first < 0)
        return {line, QString()};
    const qsizetype second = line.indexOf('=', first + 1);
    // For "a=b=c" the signs are at 1 and 3, giving key "a" and text "b"; "c" is dropped. Without a
    // second sign the text runs to the end of the line.
    const qsizetype end = second < 0 ? line.size() : second;
    return {line.left(first), line.mid(first + 1, end - first - 1)};
}

QString SprachtextHolen(const QString& key) {
    if (key.isEmpty())
        return {};
    return tabelle().texts.value(key);
}

QString AktiveSpracheHolen() { return tabelle().active; }

QString HilfedateiPfad() {
    const QString name = SprachtextHolen("help_file");
    if (!isPlainFileName(name))
        return {};
    return programFolderPath(QStringLiteral("help/") + name);
}

bool SprachdateiLaden(const QString& name) {
    Sprachtabelle& t = tabelle();
    t.active = name;

    // A name from the settings file or the choice window names a file in the language
    // folder and nothing else.
    AnsiText::ReadResult read;
    if (isPlainFileName(name))
        read = AnsiText::readLines(sprachdateiPfad(name));
    if (!read.ok) {
        Dialogs::error(QStringLiteral("Language-File not found.") + kLineBreak);
        return false;
    }

    // Filled aside, so the current texts stay usable until the new ones are complete.
    QHash<QString, QString> fresh;
    const int count = int(qMin<qsizetype>(read.lines.size(), kSprachZeilenMax));
    for (int i = 0; i < count; ++i) {
        Spracheintrag e = SprachzeileZerlegen(read.lines.at(i));
        // A line starting with "=" has an empty key too and ends the table just like an empty
        // line.
        if (e.key.isEmpty())
            break;
        // QHash::insert would overwrite, so this test is what lets the first of equal keys win.
        if (!fresh.contains(e.key))
            fresh.insert(e.key, e.text);
    }
    t.texts = std::move(fresh);

    if (!SettingsFile::writeActiveLanguage(name)) {
        Dialogs::error(QStringLiteral("Language-File not found.") + kLineBreak);
        return false;
    }
    if (t.helpHook) {
        // The help file's name is itself a language text, so it can be looked up only after the
        // swap above.
        const QString help = HilfedateiPfad();
        t.helpHook(!help.isEmpty() && QFileInfo(help).isFile());
    }
    return true;
}

void SpracheBeimStartLaden(const QString& name) {
    if (sprachdateiVorhanden(name)) {
        SprachdateiLaden(name);
    } else if (sprachdateiVorhanden(kDefaultLanguage)) {
        Dialogs::error(QStringLiteral("Languagefile not found at given location:") + kLineBreak + name +
                       kLineBreak + QStringLiteral("Using default. (") + kDefaultLanguage +
                       QStringLiteral(")"));
        SprachdateiLaden(kDefaultLanguage);
    } else {
        Dialogs::error(QStringLiteral("Languagefile not found at given location or default-location.") +
                       kLineBreak + QStringLiteral("Loading of language-file aborted."));
    }
}

// Only stores the hook, replacing an earlier one; it first runs at the next successful load, so
// register it before loading.
void setHelpItemVisibilityHook(std::function<void(bool visible)> hook) {
    tabelle().helpHook = std::move(hook);
}

// The hook stays registered.
void SprachtabelleLeeren() {
    tabelle().texts.clear();
    tabelle().active.clear();
}
