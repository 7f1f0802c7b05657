/*
 * Saves a show's extras as an XML tree and brings them back. Saving collects the values, builds
 * the tree element by element and hands the finished bytes to DateiSicherSchreiben. Loading goes
 * from path to bytes to an InfoDateiGelesen, and the show takes its values from that struct, so a
 * document that does not parse hands over nothing. Flame-box options need two steps: loading parks
 * them in the ShowDateiFelder, and BrennerOptionenUebernehmen later copies them onto the box list.
 * Apart from the root, writer and reader share element names only as repeated literals, so a
 * rename must be made on both sides.
 */
#include "app/infofile.h"

#include "app/showdocument.h"
#include "app/showfile.h"
#include "platform/safepath.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kRoot = QStringLiteral("Showinformationen");
// The reader produces exactly this many channels whatever the file holds; the writer follows the
// length of the list it is given.
constexpr int kReserve = ShowDocument::kReserveCount;
// More flame boxes than boxes cannot be; the count bounds a damaged file.
constexpr int kMaxBrennerBoxen = 256;

QString zahlText(int v) {
    return QString::number(v);
}

// The general float form with "," as the decimal separator: 0.4 -> "0,4".
QString kommazahl(double v) {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is stored as "0,3", not
    // "0,30000000000000004".
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

// Takes comma or point, independent of the system locale. Thousands separators fail: "1.234,5"
// turns into "1.234.5", which is no number. Empty text gives no value either, so callers supply
// their own default.
std::optional<double> kommazahlLesen(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

class Schreiber {
public:
    Schreiber() {
        // The XML declaration has to be the first node of the document, so it is appended before
        // the root.
        m_doc.appendChild(m_doc.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
        m_root = m_doc.createElement(kRoot);
        m_doc.appendChild(m_root);
    }
    QDomElement& root() { return m_root; }
    // The returned QDomElement is a handle to the node already in the tree, so children added
    // through it later still end up in the output.
    QDomElement element(QDomElement& parent, const QString& name) {
        QDomElement e = m_doc.createElement(name);
        parent.appendChild(e);
        return e;
    }
    void wert(QDomElement& parent, const QString& name, const QString& text) {
        QDomElement e = element(parent, name);
        // Filtering comes before the empty test, so a text of nothing but forbidden characters
        // leaves an empty element, which reads back as empty text.
        const QString t = XmlZeichenFiltern(text);
        if (!t.isEmpty())
            e.appendChild(m_doc.createTextNode(t));
    }
    QByteArray bytes() const { return m_doc.toByteArray(2); }

private:
    QDomDocument m_doc;
    QDomElement m_root;
};

// A value element: missing reads as an empty text, one with child elements holds "more than
// a text".
struct Wert {
    // True by default, so a missing element counts as empty text and not as a malformed one.
    bool nurText = true;
    QString text;
};

// Also works on a null parent, whose children are null too; this lets the reader pass on elements
// that were not found without checking them first.
Wert wert(const QDomElement& parent, const QString& name) {
    const QDomElement e = parent.firstChildElement(name);
    if (e.isNull())
        return {};
    if (!e.firstChildElement().isNull())
        return {false, QString()};
    return {true, e.text()};
}

std::optional<int> zahl(const QDomElement& parent, const QString& name) {
    const Wert w = wert(parent, name);
    return w.nurText ? GanzzahlAusText(w.text) : std::nullopt;
}

// The substitute is used only when the element has child elements. A missing element still gives
// empty text, not `ersatz`.
QString textOder(const QDomElement& parent, const QString& name, const QString& ersatz) {
    const Wert w = wert(parent, name);
    return w.nurText ? w.text : ersatz;
}

// EFunktion decides which of the other stored fields are taken; those of other functions keep the
// defaults of TReservekanal although the writer stores them for each channel. A null element is
// allowed and yields an entry for that position.
std::unique_ptr<TReservekanal> reservekanalLesen(const QDomElement& e, int index) {
    auto k = std::make_unique<TReservekanal>();
    // `index` counts from 0 and ids from 1: without a readable Id, index 4 becomes id 5.
    k->EId = zahl(e, QStringLiteral("Id")).value_or(index + 1);
    k->EFunktion = zahl(e, QStringLiteral("Funktion")).value_or(0);
    switch (k->EFunktion) {
    case 1:
        // The channel counts only together with a readable box; without one both keep their
        // defaults.
        if (const auto box = zahl(e, QStringLiteral("Box"))) {
            k->EBox = *box;
            if (const auto kanal = zahl(e, QStringLiteral("Kanal")))
                k->EKanal = *kanal;
        }
        break;
    case 2: {
        const auto start = zahl(e, QStringLiteral("SeqStartzeile"));
        if (!start)
            break;
        // Kept even if the end row turns out unreadable; in that case the end row and the three
        // times stay at their defaults.
        k->ESeqStartzeile = *start;
        const auto ende = zahl(e, QStringLiteral("SeqEndzeile"));
        if (!ende)
            break;
        k->ESeqEndzeile = *ende;
        k->ESeqStartzeit = wert(e, QStringLiteral("SeqStartzeit")).text;
        k->ESeqEndzeit = wert(e, QStringLiteral("SeqEndzeit")).text;
        k->ESeqDauer = wert(e, QStringLiteral("SeqDauer")).text;
        break;
    }
    case 3:
    case 4:
        k->EArtGruppe = wert(e, QStringLiteral("ArtGruppe")).text;
        k->EDeactGruppe = wert(e, QStringLiteral("DeactGruppe")).text;
        break;
    default:
        break;
    }
    k->EBeschreibung = textOder(e, QStringLiteral("Beschreibung"), QStringLiteral("-"));
    k->EName = textOder(e, QStringLiteral("Name"), QStringLiteral("-"));
    const Wert on = wert(e, QStringLiteral("ImageOn"));
    const Wert off = wert(e, QStringLiteral("ImageOff"));
    const Wert icon = wert(e, QStringLiteral("Icon"));
    // The three images stand or fall together: one malformed element replaces all of them by the
    // standard set, so stored and standard images never mix within a channel.
    if (on.nurText && off.nurText && icon.nurText) {
        k->EImageOn = bmpZuPng(on.text);
        k->EImageOff = bmpZuPng(off.text);
        k->EIcon = bmpZuPng(icon.text);
    } else {
        k->EImageOn = QStringLiteral("img\\Button1.png");
        k->EImageOff = QStringLiteral("img\\Button2.png");
        k->EIcon = QStringLiteral("img\\icon1.png");
    }
    k->EShortcut = textOder(e, QStringLiteral("Shortcut"), QStringLiteral("-"));
    return k;
}

// The stored track name may carry a folder of another machine; only its last part counts,
// and only when it is a plain file name.
QString trackDateiname(const QString& stored) {
    qsizetype cut = -1;
    // The rightmost separator of any kind wins: in "C:\Musik\lied.mp3" it is at 8, leaving
    // "lied.mp3". With none found, cut stays -1 and the whole text is taken.
    for (QChar sep : {u'\\', u':', u'/'})
        cut = std::max(cut, stored.lastIndexOf(sep));
    const QString name = stored.mid(cut + 1);
    return isPlainFileName(name) ? name : QString();
}

} // namespace

QString InfoDateiName(const QString& showFile) {
    const qsizetype slash = std::max(showFile.lastIndexOf(u'/'), showFile.lastIndexOf(u'\\'));
    const qsizetype dot = showFile.lastIndexOf(u'.');
    // A dot counts only behind the last separator, so a dot in a folder name is left alone:
    // "/shows.2019/gala" has its slash at 11 and its dot at 6 and becomes "/shows.2019/gala.info".
    return (dot > slash ? showFile.left(dot) : showFile) + QStringLiteral(".info");
}

QString XmlZeichenFiltern(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A complete pair, such as D83D DD25 for U+1F525, is copied whole, and the extra ++i steps
        // over its second half. A lone half falls through to the range test below, whose gap from
        // D800 to DFFF drops it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD))
            out += c;
    }
    return out;
}

// Each pointer in `inhalt` may be null, and its section then has no entries; both count elements
// are written regardless, with 0 if need be. Entries of the reserve list itself must not be null.
QByteArray InfoDateiText(const InfoDateiInhalt& inhalt) {
    Schreiber s;
    QDomElement& root = s.root();
    if (!inhalt.mp3File.isEmpty()) {
        QDomElement track = s.element(root, QStringLiteral("Tracklied"));
        // Backslashes are turned first because QFileInfo splits at them only on Windows:
        // "D:\Musik\a.mp3" has to give "a.mp3" on other systems too.
        s.wert(track, QStringLiteral("Filename"),
               QFileInfo(QString(inhalt.mp3File).replace(u'\\', u'/')).fileName());
    }
    int n = 0;
    if (inhalt.brenner) {
        for (const TBrennerBox& b : *inhalt.brenner) {
            // Numbers start at 1 and must have no gaps, since the reader stops at the first
            // missing box.
            QDomElement e = s.element(root, QStringLiteral("BrennerBox-") + zahlText(++n));
            s.wert(e, QStringLiteral("BoxNr"), b.BoxNr);
            s.wert(e, QStringLiteral("KleineFlamme"), kommazahl(b.KleineFlamme));
            s.wert(e, QStringLiteral("GrosseFlamme"), kommazahl(b.GrosseFlamme));
            s.wert(e, QStringLiteral("Anfangswinkel"), zahlText(b.Anfangswinkel));
            s.wert(e, QStringLiteral("Endwinkel"), zahlText(b.Endwinkel));
            s.wert(e, QStringLiteral("BrennerArt"), b.BrennerArt);
        }
    }
    QDomElement anzahl = s.element(root, QStringLiteral("BoxAnzahl"));
    s.wert(anzahl, QStringLiteral("Anzahl"), zahlText(n));

    // Stays empty: the channels follow it as its siblings, directly under the root, which is where
    // the reader looks for them.
    s.element(root, QStringLiteral("Reservekanäle"));
    if (inhalt.reservekanaele) {
        int k = 0;
        for (const auto& r : *inhalt.reservekanaele) {
            QDomElement e = s.element(root, QStringLiteral("Reservekanal-") + zahlText(++k));
            s.wert(e, QStringLiteral("Id"), zahlText(r->EId));
            s.wert(e, QStringLiteral("Funktion"), zahlText(r->EFunktion));
            s.wert(e, QStringLiteral("Box"), zahlText(r->EBox));
            s.wert(e, QStringLiteral("Kanal"), zahlText(r->EKanal));
            s.wert(e, QStringLiteral("VelmoraZeit"), r->EVelmoraZeit);
            s.wert(e, QStringLiteral("VelmoraZeile"), zahlText(r->EVelmoraZeile));
            s.wert(e, QStringLiteral("ArtGruppe"), r->EArtGruppe);
            s.wert(e, QStringLiteral("DeactGruppe"), r->EDeactGruppe);
            s.wert(e, QStringLiteral("SeqStartzeile"), zahlText(r->ESeqStartzeile));
            s.wert(e, QStringLiteral("SeqEndzeile"), zahlText(r->ESeqEndzeile));
            s.wert(e, QStringLiteral("SeqStartzeit"), r->ESeqStartzeit);
            s.wert(e, QStringLiteral("SeqEndzeit"), r->ESeqEndzeit);
            s.wert(e, QStringLiteral("SeqDauer"), r->ESeqDauer);
            s.wert(e, QStringLiteral("Beschreibung"), r->EBeschreibung);
            s.wert(e, QStringLiteral("Name"), r->EName);
            s.wert(e, QStringLiteral("ImageOn"), r->EImageOn);
            s.wert(e, QStringLiteral("ImageOff"), r->EImageOff);
            s.wert(e, QStringLiteral("Icon"), r->EIcon);
            s.wert(e, QStringLiteral("Shortcut"), r->EShortcut);
        }
    }

    s.element(root, QStringLiteral("Abschuss_Favoriten"));
    // All places are written, zeros included, because the reader gives up at the first favourite
    // without a number.
    for (int k = 0; k < ShowDateiFelder::kFavoriten; ++k) {
        QDomElement e = s.element(root, QStringLiteral("Favorit-") + zahlText(k + 1));
        s.wert(e, QStringLiteral("Box"), zahlText(inhalt.favoriten[size_t(k)]));
    }

    int m = 0;
    // The heading element appears only with at least one shortcut, the count below in either case.
    if (inhalt.shortcuts && !inhalt.shortcuts->empty()) {
        s.element(root, QStringLiteral("Abschuss_Shortcuts"));
        for (const TAbschussShortcut& sc : *inhalt.shortcuts) {
            QDomElement e = s.element(root, QStringLiteral("Shortcut-") + zahlText(++m));
            s.wert(e, QStringLiteral("Box"), zahlText(sc.box));
            s.wert(e, QStringLiteral("Kanal"), zahlText(sc.kanal));
            s.wert(e, QStringLiteral("Shortcut"), sc.shortcut);
        }
    }
    QDomElement shortcutAnzahl = s.element(root, QStringLiteral("Abschuss_Shortcuts_Anzahl"));
    s.wert(shortcutAnzahl, QStringLiteral("Anzahl"), zahlText(m));
    return s.bytes();
}

bool InfoDateiSchreiben(const QString& showFile, const ShowDocument& doc, const ShowDateiFelder& felder,
                        const std::vector<TBrennerBox>& brenner, QString* error) {
    // Borrows the lists instead of copying them; `inhalt` must not outlive this call.
    InfoDateiInhalt inhalt;
    inhalt.mp3File = doc.mp3File;
    inhalt.brenner = &brenner;
    inhalt.reservekanaele = &doc.reservekanaele;
    inhalt.favoriten = felder.abschuss_favoriten;
    inhalt.shortcuts = &felder.abschuss_shortcuts;
    return DateiSicherSchreiben(InfoDateiName(showFile), InfoDateiText(inhalt), error);
}

std::optional<InfoDateiGelesen> InfoDateiLesen(const QByteArray& bytes, QString* error) {
    QDomDocument doc;
    QString parseError;
    int line = 0;
    int column = 0;
    if (!doc.setContent(bytes, &parseError, &line, &column)) {
        if (error)
            *error = QStringLiteral("Zeile %1, Spalte %2: %3").arg(line).arg(column).arg(parseError);
        return std::nullopt;
    }
    // Picks the root by name, past the declaration; well-formed XML with another root is refused
    // here.
    const QDomElement root = doc.firstChildElement(kRoot);
    if (root.isNull()) {
        if (error)
            *error = QStringLiteral("kein Element ") + kRoot;
        return std::nullopt;
    }

    InfoDateiGelesen g;
    const QDomElement track = root.firstChildElement(QStringLiteral("Tracklied"));
    g.trackName = trackDateiname(wert(track, QStringLiteral("Filename")).text);

    g.reservekanaele.reserve(kReserve);
    // Runs through all positions even if elements are missing, so the result has full length and
    // entry i always belongs to "Reservekanal-(i+1)".
    for (int i = 0; i < kReserve; ++i)
        g.reservekanaele.push_back(
            reservekanalLesen(root.firstChildElement(QStringLiteral("Reservekanal-") + zahlText(i + 1)), i));

    for (int k = 0; k < ShowDateiFelder::kFavoriten; ++k) {
        const auto box =
            zahl(root.firstChildElement(QStringLiteral("Favorit-") + zahlText(k + 1)), QStringLiteral("Box"));
        // If Favorit-3 has no number, places 0 and 1 are filled and the rest stay without a value,
        // even if later ones are readable.
        if (!box)
            break;
        g.favoriten[size_t(k)] = box;
    }

    for (int k = 1; k <= kMaxBrennerBoxen; ++k) {
        const QDomElement e = root.firstChildElement(QStringLiteral("BrennerBox-") + zahlText(k));
        if (e.isNull())
            break;
        TBrennerBox b;
        b.BoxNr = wert(e, QStringLiteral("BoxNr")).text;
        // An unreadable value leaves what a new TBrennerBox starts with; the same holds for the
        // other numbers of the box.
        b.KleineFlamme =
            kommazahlLesen(wert(e, QStringLiteral("KleineFlamme")).text).value_or(b.KleineFlamme);
        b.GrosseFlamme =
            kommazahlLesen(wert(e, QStringLiteral("GrosseFlamme")).text).value_or(b.GrosseFlamme);
        b.Anfangswinkel = zahl(e, QStringLiteral("Anfangswinkel")).value_or(b.Anfangswinkel);
        b.Endwinkel = zahl(e, QStringLiteral("Endwinkel")).value_or(b.Endwinkel);
        b.BrennerArt = wert(e, QStringLiteral("BrennerArt")).text;
        g.brenner.push_back(b);
    }
    return g;
}

std::optional<InfoDateiGelesen> InfoDateiLesen(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return InfoDateiLesen(file.readAll(), error);
}

namespace {
// The list must be in the document before ReservekanaeleNachLaden runs, and the marking comes last
// so that it reaches the entries that are there after that call.
void reserveUebernehmen(ShowDocument& doc, std::vector<std::unique_ptr<TReservekanal>>&& gelesen) {
    doc.reservekanaele = std::move(gelesen);
    doc.ReservekanaeleNachLaden();
    for (auto& e : doc.reservekanaele)
        e->EGeaendert = true;
}
} // namespace

InfoLadeErgebnis InfoDateiLaden(const QString& showFile, ShowDocument& doc, ShowDateiFelder& felder,
                                QString* error) {
    // Cleared before the first return, so options of a show loaded earlier cannot be applied to
    // this one when its companion file is missing or unreadable.
    felder.brennerOptionenGeladen.clear();
    const QString path = InfoDateiName(showFile);
    // Tested separately because a failed open would otherwise look like a damaged file; `error` is
    // not set in this case.
    if (!QFileInfo::exists(path)) {
        doc.ReservekanaeleOhneBegleitdatei();
        return InfoLadeErgebnis::KeineDatei;
    }
    std::optional<InfoDateiGelesen> g = InfoDateiLesen(path, error);
    if (!g) {
        doc.ReservekanaeleOhneBegleitdatei();
        return InfoLadeErgebnis::Unlesbar;
    }
    // Without a usable name the track is emptied, not kept. Otherwise "lied.mp3" for
    // "/shows/Gala.vlm3" becomes "/shows/lied.mp3".
    doc.mp3File =
        g->trackName.isEmpty() ? QString() : QFileInfo(showFile).absoluteDir().filePath(g->trackName);
    reserveUebernehmen(doc, std::move(g->reservekanaele));
    for (int k = 0; k < ShowDateiFelder::kFavoriten; ++k)
        if (g->favoriten[size_t(k)])
            felder.abschuss_favoriten[size_t(k)] = *g->favoriten[size_t(k)];
    felder.brennerOptionenGeladen = std::move(g->brenner);
    return InfoLadeErgebnis::Geladen;
}

bool ReservekanaeleImportieren(const QString& infoFile, ShowDocument& doc, QString* error) {
    std::optional<InfoDateiGelesen> g = InfoDateiLesen(infoFile, error);
    if (!g)
        return false;
    reserveUebernehmen(doc, std::move(g->reservekanaele));
    return true;
}

// Boxes without a stored counterpart keep their values, and BrennerArt is not copied.
void BrennerOptionenUebernehmen(std::vector<TBrennerBox>& brenner_kanal,
                                const std::vector<TBrennerBox>& gespeichert) {
    for (TBrennerBox& b : brenner_kanal) {
        for (const TBrennerBox& g : gespeichert) {
            // Box numbers are compared as text, so "1" and "01" are different boxes. With
            // duplicates among the stored ones the first wins.
            if (g.BoxNr == b.BoxNr) {
                b.KleineFlamme = g.KleineFlamme;
                b.GrosseFlamme = g.GrosseFlamme;
                b.Anfangswinkel = g.Anfangswinkel;
                b.Endwinkel = g.Endwinkel;
                break;
            }
        }
    }
}
