/*
 * Loads and saves the XML list of column filters and resolves a chosen filter against the headers
 * of a sheet. The reader and the writer walk kDateiFolge and FilterFeldnamen() with the same
 * index, so what one writes the other puts back into the same combo; both tables must change
 * together. A load that fails still yields one filter, with the reason in `fehler` and `gelesen`
 * left false.
 */
#include "editing/importfilter.h"

#include "app/showfile.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>

namespace {
// The file's field order, as the combos' fields.
constexpr std::array<XlsFeld, kXlsFelder> kDateiFolge{
    xfBoxCh1, xfBoxCh2, xfIgnitionTime1, xfSteigzeit1, xfEffect1, xfDesc1, xfDesc2, xfDesc3, xfStueck,
    xfBereich, xfWinkel, xfPosition, xfEffektbez1, xfEffektbez2, xfEffektbez3, xfGruppe, xfOption, xfSequenz};

// Element names shared by the reader and the writer; changing one makes existing files unreadable.
const QString kWurzel = QStringLiteral("Filterliste");
const QString kAnzahlGruppe = QStringLiteral("Filteranzahl");
const QString kAnzahl = QStringLiteral("Anzahl");
const QString kFilterPrefix = QStringLiteral("Filter-");

Filterliste platzhalter(const QString& name, const QString& fehler) {
    Filterliste l;
    l.filter.push_back(TFilter::leer(name));
    l.fehler = fehler;
    return l;
}
} // namespace

TFilter TFilter::leer(const QString& name) {
    TFilter f;
    f.name = name;
    // "-" is looked up like any other text by FilterAnwenden, so it selects the "-" entry of a
    // combo's list if there is one.
    f.spalten.fill(QStringLiteral("-"));
    return f;
}

const QStringList& FilterFeldnamen() {
    // Entry k + 1 belongs to kDateiFolge[k], entry 0 being the filter's name. The names do not
    // always match the fields: "effektgruppe" holds xfGruppe, "stop" holds xfOption and "gruppe"
    // holds xfSequenz.
    static const QStringList namen{"name",       "boxCh1",    "boxCh2",     "ignitionTime1", "steigzeit1",
                                   "effect1",    "desc1",     "desc2",      "desc3",         "stueck1",
                                   "bereich1",   "winkel1",   "position1",  "effektbez1",    "effektbez2",
                                   "effektbez3", "effektgruppe", "stop",    "gruppe"};
    return namen;
}

Filterliste FilterlisteLaden(const QString& path, const QString& name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platzhalter(name, file.errorString());
    QDomDocument doc;
    QString fehler;
    int zeile = 0;
    if (!doc.setContent(&file, &fehler, &zeile))
        return platzhalter(name, QStringLiteral("line %1: %2").arg(zeile).arg(fehler));
    const QDomElement wurzel = doc.documentElement();
    // A missing child gives a null element whose text is empty, so the chain needs no checks. A
    // foreign root element is treated like a missing count.
    const QString anzahlText =
        wurzel.tagName() == kWurzel ? wurzel.firstChildElement(kAnzahlGruppe).firstChildElement(kAnzahl).text() : QString();
    const std::optional<int> anzahl = GanzzahlAusText(anzahlText.trimmed());
    // A count of 0 is valid and gives an empty list with `gelesen` set.
    if (!anzahl || *anzahl < 0)
        return platzhalter(name, QStringLiteral("no filter count"));

    Filterliste l;
    l.gelesen = true;
    const QStringList& felder = FilterFeldnamen();
    for (int i = 1; i <= *anzahl; ++i) {
        // Filters are found by their number, not by position, and the first gap ends the reading:
        // a count of 5 with Filter-1, Filter-2 and Filter-4 present loads two.
        const QDomElement e = wurzel.firstChildElement(kFilterPrefix + QString::number(i));
        if (e.isNull())
            break;
        TFilter f;
        f.name = e.firstChildElement(felder.at(0)).text();
        // A field whose element is missing becomes an empty text here, not "-".
        for (int k = 0; k < kXlsFelder; ++k)
            f.spalten[size_t(kDateiFolge[size_t(k)])] = e.firstChildElement(felder.at(k + 1)).text();
        l.filter.push_back(f);
    }
    return l;
}

QByteArray FilterlisteText(const std::vector<TFilter>& filter) {
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement wurzel = doc.createElement(kWurzel);
    doc.appendChild(wurzel);
    // The text goes in as a text node, so characters such as "&" and "<" in a header are escaped
    // on output.
    const auto element = [&doc](QDomElement& parent, const QString& name, const QString& text) {
        QDomElement e = doc.createElement(name);
        e.appendChild(doc.createTextNode(text));
        parent.appendChild(e);
    };
    QDomElement anzahl = doc.createElement(kAnzahlGruppe);
    element(anzahl, kAnzahl, QString::number(filter.size()));
    wurzel.appendChild(anzahl);
    const QStringList& felder = FilterFeldnamen();
    for (size_t i = 0; i < filter.size(); ++i) {
        // Numbering starts at 1 without gaps, as the loader expects.
        QDomElement f = doc.createElement(kFilterPrefix + QString::number(i + 1));
        element(f, felder.at(0), filter[i].name);
        for (int k = 0; k < kXlsFelder; ++k)
            element(f, felder.at(k + 1), filter[i].spalten[size_t(kDateiFolge[size_t(k)])]);
        wurzel.appendChild(f);
    }
    return doc.toByteArray(2);
}

bool FilterlisteSpeichern(const QString& path, const std::vector<TFilter>& filter, QString* error) {
    return DateiSicherSchreiben(path, FilterlisteText(filter), error);
}

int FilterSuchen(const std::vector<TFilter>& filter, const QString& name) {
    for (size_t i = 0; i < filter.size(); ++i)
        if (filter[i].name == name)
            return int(i);
    return -1;
}

std::array<int, kXlsFelder> FilterAnwenden(const TFilter& filter, const QStringList& eintraege) {
    std::array<int, kXlsFelder> out{};
    // The match is exact and case-sensitive, and the first of equal headers wins: "Zeit" in {"-",
    // "Zeit", "Zeit"} gives 1.
    for (int k = 0; k < kXlsFelder; ++k)
        out[size_t(k)] = int(eintraege.indexOf(filter.spalten[size_t(k)]));
    return out;
}
