/*
 * Keeps the whole file in memory as a list of lines and edits only the lines a write touches.
 * Lookups go through findSection() and findKey(), which take line numbers from an index built on
 * first use; the line found is then split again for its value. An edit must keep those numbers
 * right or mark the index invalid. Edits end in changed(), which sets the dirty flag and, unless
 * auto flush is off, writes all lines through flush().
 */
#include "platform/inifile.h"

#include "platform/ansitext.h"

#include <QFileInfo>

#include <cmath>

// A missing file is no error: the object starts empty. After a failed read m_lines is empty too,
// so m_unlesbar has to tell the two cases apart for flush().
IniFile::IniFile(const QString& path) : m_path(path) {
    if (QFileInfo::exists(path)) {
        const auto read = AnsiText::readLines(path);
        m_existed = read.ok;
        m_unlesbar = !read.ok;
        if (read.ok)
            m_lines = read.lines;
        else
            m_error = read.error;
    }
}

namespace {
bool isSectionLine(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith('[') || !t.endsWith(']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The same tests without copying the line: lookups run once per key read or written, and a
// box file has some 1600 keys.
bool sectionLineView(const QString& line, QStringView* name) {
    const QStringView t = QStringView(line).trimmed();
    // The size test comes first because front() and back() need a non-empty view and sliced() a
    // length of at least zero. The name is a view into the line, usable only while that line stays
    // unchanged.
    if (t.size() < 2 || t.front() != u'[' || t.back() != u']')
        return false;
    if (name)
        *name = t.sliced(1, t.size() - 2).trimmed();
    return true;
}

bool keyLineView(const QString& line, QStringView* key) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const QStringView k = QStringView(line).left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(u';'))
        return false;
    *key = k;
    return true;
}
} // namespace

// Splits at the first "=", so "a = b=c" gives key "a" and value "b=c". Its key test must agree
// with keyLineView(), or a line found through the index would not split.
bool IniFile::splitKeyLine(const QString& line, QString* key, QString* value) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    const QString k = line.left(eq).trimmed();
    if (k.isEmpty() || k.startsWith(';'))
        return false;
    *key = k;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

void IniFile::ensureIndex() const {
    if (m_index.valid)
        return;
    m_index.sections.clear();
    m_index.keys.clear();
    m_index.sectionEnds.clear();
    QString current;      // lower-case name of the section being read, when it counts
    bool counting = false;
    QStringView name;
    QStringView key;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        if (sectionLineView(line, &name)) {
            // Any header closes the section before it, even a duplicate that opens no section
            // itself.
            if (counting)
                m_index.sectionEnds.insert(current, i);
            current = name.toString().toLower();
            counting = !m_index.sections.contains(current);
            if (counting)
                m_index.sections.insert(current, i);
        } else if (counting && keyLineView(line, &key)) {
            const QString k = current + '\n' + key.toString().toLower();
            if (!m_index.keys.contains(k))
                m_index.keys.insert(k, i);
        }
    }
    if (counting)
        m_index.sectionEnds.insert(current, int(m_lines.size()));
    m_index.valid = true;
}

int IniFile::findSection(const QString& section) const {
    ensureIndex();
    return m_index.sections.value(section.trimmed().toLower(), -1);
}

// headerLine must come from findSection(): the name is read back from that line, which has to be a
// header.
int IniFile::sectionEnd(int headerLine) const {
    ensureIndex();
    QStringView name;
    sectionLineView(m_lines.at(headerLine), &name);
    return m_index.sectionEnds.value(name.toString().toLower(), int(m_lines.size()));
}

int IniFile::findKey(int headerLine, const QString& key) const {
    ensureIndex();
    QStringView name;
    sectionLineView(m_lines.at(headerLine), &name);
    return m_index.keys.value(name.toString().toLower() + '\n' + key.trimmed().toLower(), -1);
}

// Appending at the end of the file moves no line, so the index stays and only learns the
// new line; that is how a new file is written, one key after the other.
void IniFile::insertLine(int pos, const QString& line) {
    // Compared before the insert, which changes the size.
    const bool append = pos == m_lines.size();
    m_lines.insert(pos, line);
    if (!append || !m_index.valid) {
        m_index.valid = false;
        return;
    }
    QStringView name;
    QStringView key;
    if (sectionLineView(line, &name)) {
        const QString lower = name.toString().toLower();
        if (!m_index.sections.contains(lower)) {
            m_index.sections.insert(lower, pos);
            m_index.sectionEnds.insert(lower, pos + 1);
        } else {
            m_index.valid = false; // a duplicate section after the counted one
        }
        return;
    }
    // The last line belongs to the section whose end is the old file end.
    for (auto it = m_index.sectionEnds.begin(); it != m_index.sectionEnds.end(); ++it) {
        // At most one section ends at the old file end. None does when the file has no header or
        // ends in a duplicate section; the new line then belongs to no indexed section.
        if (it.value() == pos) {
            it.value() = pos + 1;
            if (keyLineView(line, &key)) {
                const QString k = it.key() + '\n' + key.toString().toLower();
                if (!m_index.keys.contains(k))
                    m_index.keys.insert(k, pos);
            }
            return;
        }
    }
}

// The line at `to` stays, so a single line is removed with line and line + 1.
void IniFile::removeLines(int from, int to) {
    m_lines.erase(m_lines.begin() + from, m_lines.begin() + to);
    m_index.valid = false;
}

// The default is for a missing section or key; a key with nothing after "=" returns an empty text.
QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const int h = findSection(section);
    if (h < 0)
        return def;
    const int line = findKey(h, key);
    if (line < 0)
        return def;
    QString k, v;
    splitKeyLine(m_lines.at(line), &k, &v);
    return v;
}

// Takes decimal or hexadecimal after an optional sign: "$1F" and "0x1F" give 31, "-$10" gives -16.
// Empty text, trailing letters as in "12a" and numbers too large for int are refused.
bool IniFile::textToInt(const QString& text, int* value) {
    QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t = t.mid(1);
    }
    if (t.startsWith('$'))
        v = t.mid(1).toInt(&ok, 16);
    else if (t.startsWith("0x", Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else if (!t.isEmpty() && t.at(0).isDigit())
        v = t.toInt(&ok, 10);
    if (!ok)
        return false;
    *value = negative ? -v : v;
    return true;
}

bool IniFile::textToFloat(const QString& text, double* value) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.contains('.'))
        return false;
    QString c = t;
    c.replace(',', '.');
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// Keeps up to 15 significant digits: 0.1 becomes "0,1", 1e20 becomes "1E20" and 1e-7 becomes
// "1E-07". textToFloat() reads these forms back.
QString IniFile::floatToText(double value) {
    QString t = QString::number(value, 'g', 15);
    t.replace('.', ',');
    t.replace("e+", "E");
    t.replace("e-", "E-");
    return t;
}

// A missing key yields an empty text, which textToInt() refuses, so absent and unreadable values
// both give def.
int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    int v = def;
    return textToInt(readString(section, key, QString()), &v) ? v : def;
}

// Any non-zero integer is true, "-1" included; a word such as "true" is no integer and gives def.
bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const {
    double v = def;
    return textToFloat(readString(section, key, QString()), &v) ? v : def;
}

// With auto flush off this returns true before anything is written. The caller must then call
// flush() and test its result, as destroying the object writes nothing.
bool IniFile::changed() {
    m_dirty = true;
    return m_autoFlush ? flush() : true;
}

// The dirty flag is cleared only after a successful write, so a later flush() tries the complete
// list again.
bool IniFile::flush() {
    if (!m_dirty)
        return true;
    // A file that exists but could not be read is never replaced by the few keys written now.
    if (m_unlesbar)
        return false;
    QString error;
    if (!AnsiText::writeLines(m_path, m_lines, &error)) {
        m_error = error;
        return false;
    }
    m_dirty = false;
    m_error.clear();
    return true;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // A value never spans lines in this format.
    QString v = value;
    v.replace('\r', ' ').replace('\n', ' ');
    const QString line = key + "=" + v;
    int h = findSection(section);
    if (h < 0) {
        // Both lines go to the end, which lets insertLine() extend the index instead of dropping
        // it.
        insertLine(int(m_lines.size()), "[" + section + "]");
        insertLine(int(m_lines.size()), line);
        return changed();
    }
    const int existing = findKey(h, key);
    if (existing >= 0) {
        if (m_lines.at(existing) == line)
            return true;
        // No line moves and the key still matches its entry, so the index stays valid.
        m_lines[existing] = line;
        return changed();
    }
    // New key: after the section's last non-empty line.
    int pos = sectionEnd(h);
    while (pos - 1 > h && m_lines.at(pos - 1).trimmed().isEmpty())
        --pos;
    insertLine(pos, line);
    return changed();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return writeString(section, key, value ? "1" : "0");
}

bool IniFile::writeFloat(const QString& section, const QString& key, double value) {
    return writeString(section, key, floatToText(value));
}

bool IniFile::sectionExists(const QString& section) const { return findSection(section) >= 0; }

bool IniFile::valueExists(const QString& section, const QString& key) const {
    const int h = findSection(section);
    return h >= 0 && findKey(h, key) >= 0;
}

// Works on the lines, not the index, so a name that occurs twice is listed twice, in file order
// and with its own spelling.
QStringList IniFile::readSections() const {
    QStringList out;
    QString name;
    for (const QString& line : m_lines)
        if (isSectionLine(line, &name))
            out.append(name);
    return out;
}

QStringList IniFile::readSection(const QString& section) const {
    QStringList out;
    const int h = findSection(section);
    if (h < 0)
        return out;
    const int end = sectionEnd(h);
    QString k;
    for (int i = h + 1; i < end; ++i)
        if (splitKeyLine(m_lines.at(i), &k, nullptr))
            out.append(k);
    return out;
}

QStringList IniFile::readSectionValues(const QString& section) const {
    QStringList out;
    const int h = findSection(section);
    if (h < 0)
        return out;
    const int end = sectionEnd(h);
    QString k, v;
    for (int i = h + 1; i < end; ++i)
        if (splitKeyLine(m_lines.at(i), &k, &v))
            out.append(k + "=" + v);
    return out;
}

// Comments and blank lines up to the next header go as well. A missing section counts as success.
// If a later section has the same name, lookups find that one from then on.
bool IniFile::eraseSection(const QString& section) {
    const int h = findSection(section);
    if (h < 0)
        return true;
    const int end = sectionEnd(h);
    removeLines(h, end);
    return changed();
}

// A missing section or key counts as success. When the key occurs twice in the section, the second
// one is read afterwards.
bool IniFile::deleteKey(const QString& section, const QString& key) {
    const int h = findSection(section);
    if (h < 0)
        return true;
    const int line = findKey(h, key);
    if (line < 0)
        return true;
    removeLines(line, line + 1);
    return changed();
}
