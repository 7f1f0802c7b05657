#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// An INI file as the firing system's tools have always read and written it: sections and keys are
// case-insensitive, a value is the raw text after the first "=" up to the end of the line
// (blanks around it trimmed), floats use "," as decimal separator, booleans are integers.
// Every write reaches the file at once, written atomically; all other lines, their order and
// comments are kept. The file is Windows-1252 with CR LF line ends.
class IniFile {
public:
    explicit IniFile(const QString& path);

    const QString& fileName() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    double readFloat(const QString& section, const QString& key, double def) const;

    // Each returns false when the file could not be written (see errorString()).
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool writeFloat(const QString& section, const QString& key, double value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSections() const;
    QStringList readSection(const QString& section) const;       // the keys
    QStringList readSectionValues(const QString& section) const; // "key=value" lines
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    // A writer of many keys may hold the file back and write it once with flush(); by
    // default every write goes to the file at once.
    void setAutoFlush(bool on) { m_autoFlush = on; }
    bool flush();

    // True when the file existed and was read when this object was made.
    bool existed() const { return m_existed; }
    QString errorString() const { return m_error; }

    // Number texts as the settings file holds them.
    static QString floatToText(double value);
    static bool textToFloat(const QString& text, double* value);
    static bool textToInt(const QString& text, int* value);

private:
    int findSection(const QString& section) const;          // line of "[section]" or -1
    int sectionEnd(int headerLine) const;                     // first line after the section
    int findKey(int headerLine, const QString& key) const;   // line of the key or -1
    static bool splitKeyLine(const QString& line, QString* key, QString* value);
    bool changed();
    void insertLine(int pos, const QString& line);
    void removeLines(int from, int to);
    void ensureIndex() const;

    QString m_path;
    QStringList m_lines;
    // Where each section and key stands: settings and box files have hundreds of keys, and
    // every read and write looks one up. Only the first section of a name counts, and the
    // first key of a name in it. Rebuilt when lines move.
    struct Index {
        bool valid = false;
        QHash<QString, int> sections;      // lower-case name -> header line
        QHash<QString, int> keys;          // lower-case section + '\n' + lower-case key -> line
        QHash<QString, int> sectionEnds;   // lower-case name -> first line after the section
    };
    mutable Index m_index;
    QString m_error;
    bool m_existed = false;
    bool m_autoFlush = true;
    bool m_dirty = false;
    bool m_unlesbar = false; // the file exists but could not be read
};
