/*
 * Loads, shows and saves the settings of the receiver boxes, and reads the channel data of the
 * flame devices from an XML file. A show name is turned into a box file name, with fallbacks when
 * that file is missing; the values read fill the array boxes, and from it the table tbl_box is
 * filled. Saving takes the device kinds from tbl_box and not from boxes, so the table has to be
 * filled after a load before kinds are queried or saved. Choice windows, texts and the log are
 * reached through boxHooks.
 */
#include "app/boxconfig.h"

#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "radio/diagnosticlog.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcBoxConfig, "quarnel.boxconfig")

namespace BoxKind {
QString liquidText() {
    return QStringLiteral("Q7 Ignaro");
}
QString gasText() {
    return QStringLiteral("Zezezororire WQ7");
}
QString co2Text() {
    return QStringLiteral("CO2 Gustar");
}

// Kinds with a name show it, others show their number, so 70 becomes "70". fromText turns both
// forms back, which lets the table cell serve as the stored kind.
QString text(int kind) {
    switch (kind) {
    case Liquid:
        return liquidText();
    case Gas:
        return gasText();
    case Co2:
        return co2Text();
    default:
        return QString::number(kind);
    }
}

// The names must match exactly, including case. Other text has to be a decimal number, and -1
// stands for text that is neither; whether the number is a known kind is left to isValid.
int fromText(const QString& text) {
    if (text == gasText())
        return Gas;
    if (text == liquidText())
        return Liquid;
    if (text == co2Text())
        return Co2;
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : -1;
}

bool isValid(int kind) {
    switch (kind) {
    case 5:
    case 20:
    case 30:
    case 70:
    case Liquid:
    case Gas:
    case Co2:
        return true;
    default:
        return false;
    }
}
} // namespace BoxKind

// The remainder is padded to two digits: 1205 gives "12,05" and 40 gives "0,40".
QString HundertstelText(int hundredths) {
    return QStringLiteral("%1,%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

namespace {
const QString kBoxList = QStringLiteral("Box_List");
const QString kBoxCount = QStringLiteral("Box_Count");
const QString kDefaultBox = QStringLiteral("default.box");
// Box 0 takes a slot of the table too, so the highest box number is one below its size.
constexpr int kMaxBox = BoxConfig::kBoxTableSize - 1;
constexpr int kDefaultKanalanzahl = 70;

// Line breaks in the system's messages are a line feed followed by a carriage return.
const QString kBoxIniFehlt = QStringLiteral("Box-Ini-File not found.\n\rAbort program.");
const QString kBrennerXmlFehlt = QStringLiteral("Brenner-Standard-File not found.\n\rAbort program.");

QString boxKey(int i, const char* name) {
    return QStringLiteral("box_%1_%2").arg(i).arg(QLatin1String(name));
}

// The eight keys of one box, in the order a new file gets them.
void boxSchreiben(IniFile& ini, int i, int kanalanz) {
    ini.writeInteger(kBoxList, boxKey(i, "box"), i);
    ini.writeFloat(kBoxList, boxKey(i, "steigzeit"), 0.0);
    ini.writeInteger(kBoxList, boxKey(i, "winkel_von"), 1);
    ini.writeInteger(kBoxList, boxKey(i, "winkel_bis"), 15);
    ini.writeBool(kBoxList, boxKey(i, "isinvert"), false);
    ini.writeString(kBoxList, boxKey(i, "info"), QString());
    ini.writeInteger(kBoxList, boxKey(i, "anzahl"), 1);
    ini.writeInteger(kBoxList, boxKey(i, "kanalanz"), kanalanz);
}

// Compares cleaned absolute paths and not canonical ones, because BoxDateiLaden asks this about a
// file that may not exist yet, and Qt gives an empty canonical path for such a file.
bool sameFile(const QString& a, const QString& b) {
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Reads the values of "Brenner.xml" and remembers the first thing that is wrong with it.
struct BrennerLeser {
    QString fehler;

    // Only the first message is kept. Reading goes on after an error with 0 in place of the bad
    // value, and the caller looks at fehler once at the end.
    void melden(const QString& text) {
        if (fehler.isEmpty())
            fehler = text;
    }
    static QString text(const QDomElement& parent, const QString& child) {
        return parent.firstChildElement(child).text();
    }
    // A missing element yields empty text, which is no number, so it is reported just like a wrong
    // value.
    int zahl(const QDomElement& parent, const QString& element, const QString& child) {
        const QString t = text(parent, child).trimmed();
        bool ok = false;
        const int v = t.toInt(&ok, 10);
        if (!ok)
            melden(QStringLiteral("%1/%2: \"%3\" ist keine ganze Zahl").arg(element, child, t));
        return ok ? v : 0;
    }
    // A "," decimal of seconds with at most two decimals, in hundredths.
    int oeffnungszeit(const QString& element, const QString& t) {
        // Seven digits before the comma keep the result inside an int: 9999999,99 becomes
        // 999999999.
        static const QRegularExpression re(QStringLiteral("^(\\d{1,7})(?:,(\\d{1,2}))?$"));
        const auto m = re.match(t.trimmed());
        if (!m.hasMatch()) {
            melden(QStringLiteral("%1/Effektzeit: \"%2\" ist keine Zeit wie 0,40").arg(element, t));
            return 0;
        }
        // Filled up on the right, as the digits are decimals: "0,4" becomes 40 hundredths, not 4,
        // and "2" becomes 200.
        QString decimals = m.captured(2);
        while (decimals.size() < 2)
            decimals.append(QLatin1Char('0'));
        return m.captured(1).toInt() * 100 + decimals.toInt();
    }
    // The 23 groups "a".."w", each exactly once.
    QMap<QString, int> gruppen(const QDomElement& root, const QString& prefix) {
        QMap<QString, int> out;
        // There are as many numbers as letters from a to w, so 23 valid groups without a duplicate
        // cover each letter once.
        for (int n = 1; n <= 23; ++n) {
            const QString name = prefix + QString::number(n);
            const QDomElement e = root.firstChildElement(name);
            const QString gruppe = text(e, QStringLiteral("Gruppe"));
            if (gruppe.size() != 1 || gruppe.at(0) < QLatin1Char('a') || gruppe.at(0) > QLatin1Char('w'))
                melden(QStringLiteral("%1/Gruppe: \"%2\" ist keine Gruppe a bis w").arg(name, gruppe));
            else if (out.contains(gruppe))
                melden(QStringLiteral("%1/Gruppe: \"%2\" ist doppelt").arg(name, gruppe));
            // Runs for a refused group as well, so its time is still checked; the map is discarded
            // later because fehler is set.
            out.insert(gruppe, oeffnungszeit(name, text(e, QStringLiteral("Effektzeit"))));
        }
        return out;
    }
};

bool isGustarLuecke(int n) {
    return n == 14 || n == 15 || n == 29 || n == 30;
}
} // namespace

BoxConfig::BoxConfig() = default;
BoxConfig::~BoxConfig() = default;

QString BoxConfig::boxDateiName(const QString& S) {
    if (S.isEmpty())
        return programFolderPath(kDefaultBox);
    // The extension is what follows the last "." of the file name itself.
    const qsizetype slash = qMax(S.lastIndexOf(QLatin1Char('/')), S.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = S.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? S.left(dot) : S;
    return base + QStringLiteral(".box");
}

namespace {
void logMsg(const BoxConfig& c, const QString& text) {
    qCWarning(lcBoxConfig).noquote() << text;
    // Forced: these lines matter most at start, before anyone opens the log window.
    if (c.boxHooks.log)
        c.boxHooks.log->LogMsg(text, true);
}

// Without a hook the text is shown as an error and control goes back to the caller, which has to
// leave on its own.
void programmAbbrechen(const BoxConfig& c, const QString& text) {
    if (c.boxHooks.ProgrammAbbrechen)
        c.boxHooks.ProgrammAbbrechen(text);
    else
        Dialogs::error(text);
}

BoxDateiWahl boxDateiWaehlen(const BoxConfig& c, const QStringList& entries, const QString& folder) {
    if (c.boxHooks.boxDateiAuswahl)
        return c.boxHooks.boxDateiAuswahl(entries, folder);
    // Without the choice window: a file dialog in the show's folder, cancelling it means the
    // default box settings.
    BoxDateiWahl wahl;
    const QString file = Dialogs::openFileName(c.boxHooks.SprachtextHolen("frm_box_import"), folder,
                                               QStringLiteral("Box (*.box)"));
    // The empty choice returned here is what ersatzBoxDatei takes as the wish for the default box
    // file.
    if (file.isEmpty())
        return wahl;
    wahl.gewaehlteDatei = file;
    wahl.auswahlUebernehmen = Dialogs::question(c.boxHooks.SprachtextHolen("frage_box_auswahl_uebernehmen"),
                                                Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
    return wahl;
}

// The file to read when the show's own box file F is missing.
QString ersatzBoxDatei(const BoxConfig& c, const QString& S, const QString& F) {
    const QString defaultBox = programFolderPath(kDefaultBox);
    // During program start the operator is not asked; the default file is taken at once.
    if (c.boxHooks.programmStart())
        return defaultBox;
    const QString folder = QFileInfo(S).absolutePath();
    // Sorted by name, as the system lists a folder. Only plain files: a pipe named ".box"
    // would block the read.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.box")}, QDir::Files | QDir::Hidden, QDir::Name);
    // With nothing to offer, the show keeps its own file name although no such file exists.
    // BoxDateiLaden then falls back to default values under that name.
    if (names.isEmpty())
        return F;
    // The first entry is a text for the default settings and not a file name, hence the comparison
    // with entries.first() below.
    QStringList entries{c.boxHooks.SprachtextHolen("default_box_einstellungen")};
    entries.append(names);
    const BoxDateiWahl wahl = boxDateiWaehlen(c, entries, folder);
    if (wahl.gewaehlteDatei.isEmpty() || wahl.gewaehlteDatei == entries.first())
        return defaultBox;
    // filePath joins a bare name from the list to the folder and leaves an absolute path from the
    // file dialog as it is, so both ways of choosing work.
    const QString chosen = QDir(folder).filePath(wahl.gewaehlteDatei);
    if (!wahl.auswahlUebernehmen)
        return chosen;
    // QFile::copy never overwrites. F was missing when this function was called, so the copy
    // normally succeeds and the show has its own box file from then on.
    if (QFile::copy(chosen, F))
        return F;
    // The show keeps no copy, but it still gets the boxes the operator chose.
    logMsg(c, QStringLiteral("Boxdatei %1 konnte nicht nach %2 kopiert werden").arg(chosen, F));
    return chosen;
}

bool frischeDefaultBoxSchreiben(const BoxConfig& c, const QString& path) {
    IniFile ini(path);
    // Without automatic flushing the keys are collected, and the one flush below decides whether
    // the file counts as written.
    ini.setAutoFlush(false);
    ini.writeInteger(kBoxCount, QStringLiteral("count"), BoxConfig::kDefaultBoxCount);
    ini.writeInteger(kBoxCount, QStringLiteral("brenner"), 0);
    ini.writeInteger(kBoxCount, QStringLiteral("liquid"), 0);
    for (int i = 0; i <= BoxConfig::kDefaultBoxCount; ++i)
        boxSchreiben(ini, i, kDefaultKanalanzahl);
    if (ini.flush())
        return true;
    logMsg(c, QStringLiteral("Boxdatei %1 konnte nicht geschrieben werden: %2").arg(path, ini.errorString()));
    return false;
}
} // namespace

// Picks the file, creates the default one if needed, then fills boxes, whose index is the box
// number. The fourth value of each box does not come from the file and is carried over in each
// branch.
void BoxConfig::BoxDateiLaden(const QString& S) {
    const QString defaultBox = programFolderPath(kDefaultBox);
    QString F = boxDateiName(S);
    if (!S.isEmpty() && !QFileInfo(F).isFile())
        F = ersatzBoxDatei(*this, S, F);
    // Set before reading, so it names the chosen file even when that file turns out to be
    // unreadable.
    box_filename = F;

    // A fresh install has no default box file yet; the operator's own is never overwritten.
    if (sameFile(F, defaultBox) && !QFileInfo::exists(F))
        frischeDefaultBoxSchreiben(*this, F);

    // Opened after a fresh default file may have been written, so a first start reads those
    // values.
    const IniFile ini(F);
    // A file that is merely absent, with no error reported, passes this test and is read as
    // defaults. Only a reported error leads to the standard boxes below.
    if (!ini.existed() && !ini.errorString().isEmpty()) {
        logMsg(*this, QStringLiteral("Boxdatei %1 nicht lesbar: %2").arg(F, ini.errorString()));
        Dialogs::error(boxHooks.SprachtextHolen("load_boxes_file_fehler"));
        for (int i = 0; i <= kDefaultBoxCount; ++i)
            boxes[i] = {kSystemAddress, kRadioNumberBase + i, kDefaultKanalanzahl, boxes[i][3]};
        boxes_count = kDefaultBoxCount + 1;
        // Tests for existence first, so a default file that is there but cannot be read is left
        // untouched. The abort is for the case that none exists and none can be written.
        if (!QFileInfo::exists(defaultBox) && !frischeDefaultBoxSchreiben(*this, defaultBox))
            programmAbbrechen(*this, kBoxIniFehlt);
        return;
    }

    int count = ini.readInteger(kBoxCount, QStringLiteral("count"), kDefaultBoxCount);
    if (count < 0 || count > kMaxBox) {
        // Keeps the index in the loop below inside boxes. A count of -3 becomes 0, which leaves
        // box 0 alone.
        const int clamped = qBound(0, count, kMaxBox);
        logMsg(*this,
               QStringLiteral("Boxdatei %1: Boxanzahl %2 außerhalb 0..%3, %4 verwendet")
                   .arg(F, QString::number(count), QString::number(kMaxBox), QString::number(clamped)));
        count = clamped;
    }

    // Box 0 always exists with the standard kind; its keys in the file are not read.
    boxes[0] = {kSystemAddress, kRadioNumberBase, kDefaultKanalanzahl, boxes[0][3]};
    for (int i = 1; i <= count; ++i) {
        const QString key = boxKey(i, "kanalanz");
        int kind = kDefaultKanalanzahl;
        // A missing key silently gives the standard kind, while a value that is no number or no
        // valid kind gives the same result with a log line.
        if (ini.valueExists(kBoxList, key)) {
            const QString raw = ini.readString(kBoxList, key, QString());
            int v = 0;
            if (IniFile::textToInt(raw, &v) && BoxKind::isValid(v))
                kind = v;
            else
                logMsg(*this, QStringLiteral("Boxdatei %1: Box %2 Kanalanzahl \"%3\" ungültig, %4 verwendet")
                                  .arg(F, QString::number(i), raw, QString::number(kDefaultKanalanzahl)));
        }
        // The radio number follows from the index, so box 5 gets kRadioNumberBase + 5 whatever the
        // file's own "box" key says.
        boxes[i] = {kSystemAddress, kRadioNumberBase + i, kind, boxes[i][3]};
    }
    // Box 0 is counted here but not in the file: a count of 20 gives 21.
    boxes_count = count + 1;
}

bool BoxConfig::BoxDateiSpeichern(const QString& S) {
    const QString path = boxDateiName(S);
    IniFile ini(path);
    if (!ini.existed() && !ini.errorString().isEmpty()) {
        // Writing now would drop what the file holds besides the boxes.
        logMsg(*this, QStringLiteral("Boxdatei %1 nicht lesbar: %2").arg(path, ini.errorString()));
        Dialogs::error(boxHooks.SprachtextHolen("save_boxes_file_fehler") + QStringLiteral("\n\r") + path);
        return false;
    }
    ini.setAutoFlush(false);
    // The table has a header row and a row for box 0, neither of them counted. With 22 rows N is
    // 20, matching the 20 that BoxDateiLaden reads back; a shorter table gives 0 instead of a
    // negative number.
    const int N = qMax(0, tbl_box.rowCount() - 2);
    int gas = 0;
    int liquid = 0;
    for (int i = 1; i <= N; ++i) {
        // Taken from the table, so a kind that boxeinstellungen_anzeigen put there from
        // brenner_kanal is saved in place of the one in boxes.
        const int kind = GeraetetypErmitteln(i);
        boxSchreiben(ini, i, kind);
        if (kind == BoxKind::Gas)
            ++gas;
        else if (kind == BoxKind::Liquid)
            ++liquid;
    }
    ini.writeInteger(kBoxCount, QStringLiteral("count"), N);
    ini.writeInteger(kBoxCount, QStringLiteral("brenner"), gas);
    ini.writeInteger(kBoxCount, QStringLiteral("liquid"), liquid);
    if (ini.flush())
        return true;
    logMsg(*this,
           QStringLiteral("Boxdatei %1 konnte nicht geschrieben werden: %2").arg(path, ini.errorString()));
    Dialogs::error(boxHooks.SprachtextHolen("save_boxes_file_fehler") + QStringLiteral("\n\r") + path);
    return false;
}

// The order matters: the table is filled from the boxes just loaded, and the hook runs once both
// agree with the file.
void BoxConfig::BoxeinstellungenLaden(const QString& S) {
    BoxDateiLaden(S);
    boxeinstellungen_anzeigen();
    boxHooks.Brenner_Eingetragen();
}

void BoxConfig::boxeinstellungen_anzeigen() {
    if (boxes_count < 1) {
        // Leaves the header and one more row, from which BoxDateiSpeichern works out zero boxes.
        tbl_box.setRowCount(2);
        return;
    }
    tbl_box.setRowCount(boxes_count + 1);
    // Limits the rows read from boxes to the size of that array, even if boxes_count is larger.
    const int rows = qMin(boxes_count, kBoxTableSize);
    for (int r = 1; r <= rows; ++r) {
        const int b = r - 1;
        const QString nr = QString::number(b);
        tbl_box.setCell(0, r, nr);
        tbl_box.setCell(1, r, QString::number(boxes[b][0]));
        tbl_box.setCell(2, r, QString::number(boxes[b][1]));
        QString kind = BoxKind::text(boxes[b][2]);
        // An entry in brenner_kanal overrides the loaded kind. Its BoxNr is text and is compared
        // with the number as text; the first match wins.
        for (const TBrennerBox& e : brenner_kanal) {
            if (e.BoxNr == nr) {
                kind = e.BrennerArt;
                break;
            }
        }
        tbl_box.setCell(3, r, kind);
    }
}

// Row 0 is the header, so box b stands in row b + 1. The result follows the shown table, and -1
// means the cell holds no kind.
int BoxConfig::GeraetetypErmitteln(int b) const {
    return BoxKind::fromText(tbl_box.cell(3, b + 1));
}

// Reads everything into local variables and hands it over at the end, so a refused file leaves the
// data loaded earlier as it was.
BrennerXmlErgebnis BoxConfig::BrennerXmlLaden() {
    const QString path = programFolderPath(QStringLiteral("Brenner.xml"));
    if (!QFileInfo(path).isFile()) {
        logMsg(*this, QStringLiteral("Brenner.xml fehlt: %1").arg(path));
        return {false, kBrennerXmlFehlt};
    }
    // The detail goes to the log, while the caller gets one general text for all these failures.
    const auto refused = [&](const QString& detail) {
        logMsg(*this, QStringLiteral("Brenner.xml unbrauchbar: %1").arg(detail));
        return BrennerXmlErgebnis{false, boxHooks.SprachtextHolen("abbruch_brenner_xml")};
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString());
    QDomDocument doc;
    QString parseError;
    int line = 0;
    int column = 0;
    if (!doc.setContent(&file, &parseError, &line, &column))
        return refused(QStringLiteral("Zeile %1, Spalte %2: %3").arg(line).arg(column).arg(parseError));
    const QDomElement root = doc.firstChildElement(QStringLiteral("brenner_infos"));
    if (root.isNull())
        return refused(QStringLiteral("kein Element brenner_infos"));

    BrennerLeser r;
    // 71 entries let the channel number be the index. Entry 0 and those above 66 keep their
    // initial values.
    std::array<TBrenner, 71> liquid{};
    for (int n = 1; n <= 66; ++n) {
        const QString name = QStringLiteral("Kanal-%1").arg(n);
        // A missing channel gives a null element with empty texts, and the first number read from
        // it reports the error, so all 66 channels must be present.
        const QDomElement e = root.firstChildElement(name);
        TBrenner& d = liquid[n];
        d.ignitions = r.zahl(e, name, QStringLiteral("Ignitions"));
        d.ignitionTime = r.zahl(e, name, QStringLiteral("IgnitionTime"));
        d.description = BrennerLeser::text(e, QStringLiteral("Description"));
        d.direction = BrennerLeser::text(e, QStringLiteral("Direction"));
        d.time = r.zahl(e, name, QStringLiteral("Time"));
        d.winkel = BrennerLeser::text(e, QStringLiteral("Angle"));
        d.usedChannel = BrennerLeser::text(e, QStringLiteral("UsedChannel"));
        d.anfangskanal = r.zahl(e, name, QStringLiteral("StartChannel"));
        d.endkanal = r.zahl(e, name, QStringLiteral("EndChannel"));
    }
    const QMap<QString, int> single = r.gruppen(root, QStringLiteral("si-"));
    std::array<TGustar, 71> gustar{};
    for (int n = 1; n <= 64; ++n) {
        if (isGustarLuecke(n))
            continue; // these channels of the jet do not exist and stay zero
        const QString name = QStringLiteral("GustarKanal-%1").arg(n);
        const QDomElement e = root.firstChildElement(name);
        TGustar& d = gustar[n];
        d.ignitions = r.zahl(e, name, QStringLiteral("Ignitions"));
        d.direction = BrennerLeser::text(e, QStringLiteral("Direction"));
        d.time = r.zahl(e, name, QStringLiteral("Time"));
        d.winkel = BrennerLeser::text(e, QStringLiteral("Angle"));
        d.usedChannel = BrennerLeser::text(e, QStringLiteral("UsedChannel"));
    }
    // Uses the same reader as the parts before, so one check of fehler covers the whole file.
    const QMap<QString, int> gustarGruppen = r.gruppen(root, QStringLiteral("gustar-"));
    if (!r.fehler.isEmpty())
        return refused(r.fehler);

    // Reached only without an error; from here on nothing can refuse the file, so the four members
    // change together.
    brennerIgnitions = liquid;
    gustarIgnitions = gustar;
    oeffnungszeiten_singleIgnition = single;
    oeffnungszeiten_gustar = gustarGruppen;
    return {true, QString()};
}
