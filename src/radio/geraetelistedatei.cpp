/*
 * Converts a device list to XML and back. Writing walks the grid from the highest row index down
 * and hands over one entry per slot, empty ones included. Reading gathers the children of every
 * slot element by name first, then builds the records in slot order and gives up at the first
 * mandatory value that does not convert. The result therefore holds either a full set of records
 * or an error with none. A sample list can stand in where no file was read.
 */
#include "radio/geraetelistedatei.h"

#include "radio/geraeteliste.h"
#include "radio/rglxml.h"

#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>

namespace GeraetelisteDatei {

namespace {

const QString kWurzel = QStringLiteral("Geräte");
const QString kPlatz = QStringLiteral("Gerät-");

// True becomes "-1", which wahrheitLesen reads back as true because it accepts any non-zero
// integer.
QString wahrheit(bool wert) { return wert ? QStringLiteral("-1") : QStringLiteral("0"); }

// An integer (non-zero is true) or the words "True" and "False" in any case.
bool wahrheitLesen(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        *ok = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        *ok = true;
        return false;
    }
    // An empty or non-numeric text leaves *ok false and yields false, so each caller decides
    // whether a missing flag is an error or gets a default.
    return t.toLongLong(ok) != 0;
}

struct Kind {
    QString text;
    bool nurText = true; // false when the element held further elements
};

// The children of one slot element by name; the reader stands on the slot's start.
QHash<QString, Kind> kinderLesen(QXmlStreamReader& xml) {
    QHash<QString, Kind> kinder;
    // The loop ends on the slot's own end tag, which leaves the reader where the caller can go on
    // to the next slot.
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        Kind kind;
        // The depth starts at 1 for the child itself and falls to 0 at its end tag. Only text at
        // depth 1 is collected: <Name>a<b>c</b>d</Name> gives "ad" with nurText false. The atEnd
        // test stops the loop when the document breaks off inside the child.
        int tiefe = 1;
        while (tiefe > 0 && !xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                kind.nurText = false;
                ++tiefe;
                break;
            case QXmlStreamReader::EndElement:
                --tiefe;
                break;
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference:
                if (tiefe == 1)
                    kind.text += xml.text();
                break;
            default:
                break;
            }
        }
        // The first child of a name counts, as a lookup by name finds it.
        if (!kinder.contains(name))
            kinder.insert(name, kind);
    }
    return kinder;
}

TGeraet leererPlatz() {
    TGeraet g(QStringLiteral("0"));
    g.setStatus(1, 0, 0);
    return g;
}

} // namespace

bool schreiben(QIODevice& device, const Geraeteliste& liste) {
    QList<RglXml::Slot> plaetze;
    plaetze.reserve(Geraeteliste::kPlaetze);
    // This nesting is the slot order: slot 1 is column 0 of the highest row index, and the columns
    // run through before the row index drops by one.
    for (int b = Geraeteliste::kZeilen - 1; b >= 0; --b)
        for (int a = 0; a < Geraeteliste::kSpalten; ++a) {
            const TGeraet& g = liste.geraet(a, b);
            // An empty slot still gets an entry, so that list position n - 1 stays slot n.
            if (g.FId == QLatin1String("0")) {
                plaetze.append(RglXml::Slot{{QStringLiteral("ID"), QStringLiteral("0")}});
                continue;
            }
            plaetze.append(RglXml::Slot{{QStringLiteral("ID"), g.FId},
                                        {QStringLiteral("GeraeteNr"), QString::number(g.FGeraete_Nummer)},
                                        {QStringLiteral("Typ"), QString::number(g.FTyp)},
                                        {QStringLiteral("Aktiv"), wahrheit(g.FAktiv)},
                                        {QStringLiteral("Sleep"), wahrheit(g.FSleep)},
                                        {QStringLiteral("AktivTat"), wahrheit(g.FAktivTat)},
                                        {QStringLiteral("Box"), QString::number(g.FBox)},
                                        {QStringLiteral("Name"), g.FName},
                                        {QStringLiteral("Sicherheitsgruppe"), QString::number(g.FSicherheitsgruppe)}});
        }
    return RglXml::write(device, plaetze);
}

Gelesen lesen(QIODevice& device) {
    Gelesen ergebnis;
    QXmlStreamReader xml(&device);
    if (!xml.readNextStartElement()) {
        ergebnis.fehler = Gelesen::Fehler::KeinXml;
        ergebnis.meldung = xml.errorString();
        return ergebnis;
    }
    if (xml.name() != kWurzel) {
        ergebnis.fehler = Gelesen::Fehler::KeineGeraeteliste;
        ergebnis.meldung = xml.name().toString();
        return ergebnis;
    }
    // Slots are found by name, so the whole document is read before any is built.
    QHash<QString, QHash<QString, Kind>> plaetze;
    int anzahl = 0;
    while (xml.readNextStartElement()) {
        ++anzahl;
        const QString name = xml.name().toString();
        // The children must be read even when the name is a duplicate, because this call moves the
        // reader past the slot. Of two slots with the same name the first one is kept.
        auto kinder = kinderLesen(xml);
        if (!plaetze.contains(name))
            plaetze.insert(name, std::move(kinder));
    }
    // Malformed XML ends the loop above just like a regular end. Without this check a document
    // that breaks off would pass as a shorter list.
    if (xml.hasError()) {
        ergebnis.fehler = Gelesen::Fehler::KeinXml;
        ergebnis.meldung = xml.errorString();
        return ergebnis;
    }

    std::vector<TGeraet> geraete;
    geraete.reserve(Geraeteliste::kPlaetze);
    for (int n = 1; n <= Geraeteliste::kPlaetze; ++n) {
        // Slots past the number of elements count as empty, so 50 elements leave slots 51 to 200
        // empty. Within that number a slot missing by name has an empty ID and fails as Wert.
        if (anzahl < n) {
            geraete.push_back(leererPlatz());
            continue;
        }
        const QString platz = kPlatz + QString::number(n);
        const QHash<QString, Kind> kinder = plaetze.value(platz);
        const auto text = [&](const char* name) { return kinder.value(QLatin1String(name)).text; };
        // Returns a copy of the result while its list is still empty: the records built so far
        // stay in the local vector, which is moved into the result only after the last slot.
        const auto abbruch = [&](const char* name) {
            ergebnis.fehler = Gelesen::Fehler::Wert;
            ergebnis.meldung = platz + u'/' + QLatin1String(name);
            return ergebnis;
        };

        bool ok = false;
        // Blanks inside the number are dropped, so "150 001" becomes the id "150001". A value of 0
        // marks an empty slot, and its other elements are not looked at.
        const QString id = text("ID").remove(u' ');
        const qlonglong zahl = id.toLongLong(&ok);
        if (!ok)
            return abbruch("ID");
        if (zahl == 0) {
            geraete.push_back(leererPlatz());
            continue;
        }
        // The device number is taken from the slot; the stored GeraeteNr is not read.
        TGeraet g(id);
        g.FGeraete_Nummer = n;
        g.setTyp(text("Typ").trimmed().toInt(&ok));
        if (!ok)
            return abbruch("Typ");
        g.setAktiv(wahrheitLesen(text("Aktiv"), &ok));
        if (!ok)
            return abbruch("Aktiv");
        g.FBox = text("Box").trimmed().toInt(&ok);
        if (!ok)
            return abbruch("Box");
        // From here on a value that does not convert no longer rejects the file: the group falls
        // back to 0, Sleep to false and AktivTat to true.
        g.FSicherheitsgruppe = text("Sicherheitsgruppe").trimmed().toInt(&ok);
        if (!ok)
            g.FSicherheitsgruppe = 0;
        g.setSleep(wahrheitLesen(text("Sleep"), &ok) && ok);
        const Kind name = kinder.value(QStringLiteral("Name"));
        // A name that contained further elements is replaced by the slot name, for example
        // "Gerät-7". A missing Name element gives an empty name, since a default Kind counts as
        // plain text.
        g.FName = name.nurText ? name.text : kPlatz + QString::number(n);
        const bool aktivTat = wahrheitLesen(text("AktivTat"), &ok);
        g.setAktivTat(!ok || aktivTat);

        // Measured values are not part of the file, so the ohm values are marked as not current
        // and all ten ranges as not measured (999).
        g.FOhmAktuell = false;
        g.setStatus(3, 0, 0);
        for (int i = 0; i < 10; ++i)
            g.setReichweite(i, 999);
        // Must follow the general setStatus above, because a device stored as deactivated gets its
        // own state and colours in place of those.
        if (!g.FAktivTat) {
            g.FZustand = 6;
            g.setStatus(9, 0, 2);
        }
        geraete.push_back(std::move(g));
    }
    ergebnis.geraete = std::move(geraete);
    return ergebnis;
}

// Reading advances the device, so it has to be set back to its start before lesen can use it.
bool istGeraeteliste(QIODevice& device) {
    QXmlStreamReader xml(&device);
    return xml.readNextStartElement() && xml.name() == kWurzel;
}

std::vector<TGeraet> beispielliste() {
    std::vector<TGeraet> geraete;
    geraete.reserve(Geraeteliste::kPlaetze);
    for (int n = 1; n <= Geraeteliste::kPlaetze; ++n) {
        if (n > 10) {
            geraete.push_back(leererPlatz());
            continue;
        }
        // Slot 1 gets id 150001 and box 101, slot 10 gets id 150010 and box 110.
        TGeraet g(QString::number(150000 + n));
        g.FGeraete_Nummer = n;
        g.setTyp(1);
        g.setAktiv(true);
        g.setSleep(false);
        g.setAktivTat(true);
        g.FBox = n + 100;
        g.FOhmAktuell = false;
        g.setStatus(3, 0, 0);
        geraete.push_back(std::move(g));
    }
    return geraete;
}

} // namespace GeraetelisteDatei
