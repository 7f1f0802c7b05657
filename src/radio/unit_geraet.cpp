/*
 * Keeps the raw numbers of one device and turns them into display texts, sort values and
 * blank-separated byte texts. Conversions work from the fields at the time of the call, so nothing
 * needs refreshing after a field changes, except the two counters: these are rewritten whenever
 * the error or short-code texts are built. Language texts come in through a lookup function, which
 * keeps the class free of any language table.
 */
#include "radio/unit_geraet.h"

#include "platform/ansitext.h"

// A single blank still counts as an existing device, since Exists() rejects nothing but "0".
TGeraet::TGeraet() : FId(QStringLiteral(" ")) {}

// Takes the text unchanged; setId, by contrast, strips blanks.
TGeraet::TGeraet(const QString& id) : FId(id) {}

// Copies field by field, so a new field stays behind unless it is added here.
void TGeraet::Copy(const TGeraet& source) {
    FId = source.FId;
    FGeraete_Nummer = source.FGeraete_Nummer;
    FTyp = source.FTyp;
    FKurzcodes = source.FKurzcodes;
    FBox = source.FBox;
    FBatterie = source.FBatterie;
    FPruefsumme_High = source.FPruefsumme_High;
    FPruefsumme_Low = source.FPruefsumme_Low;
    FTiefentladung = source.FTiefentladung;
    FErrorCodes = source.FErrorCodes;
    FZeilenanzahl = source.FZeilenanzahl;
    FAnzahlSequenzen = source.FAnzahlSequenzen;
    FSicherheitsgruppe = source.FSicherheitsgruppe;
    FOI_CH = source.FOI_CH;
    FBrenner_Anzahl = source.FBrenner_Anzahl;
    FBelegte_CH = source.FBelegte_CH;
    FVelmora_CH = source.FVelmora_CH;
    FVelmora_gesamt_CH = source.FVelmora_gesamt_CH;
    FVolume = source.FVolume;
    FAnzahlTracks = source.FAnzahlTracks;
    FDelay_Low = source.FDelay_Low;
    FDelay_High = source.FDelay_High;
    FOhmAktuell = source.FOhmAktuell;
    FStatus = source.FStatus;
    FFarbe_erwartet = source.FFarbe_erwartet;
    FAktuell = source.FAktuell;
    FAktiv = source.FAktiv;
    FSleep = source.FSleep;
    FAktivTat = source.FAktivTat;
    FAnzahl_Errorcodes = source.FAnzahl_Errorcodes;
    FAnzahl_Kurzcodes = source.FAnzahl_Kurzcodes;
    FReichweiteProzent = source.FReichweiteProzent;
    FName = source.FName;
    FZustand = source.FZustand;
    FBoxen = source.FBoxen;
    FReichweite = source.FReichweite;
}

void TGeraet::setId(const QString& text) {
    // remove() changes the string it is called on, hence the temporary copy of the const argument.
    FId = QString(text).remove(QLatin1Char(' '));
}

int TGeraet::getBoxen(int i) const {
    return i >= 0 && i < int(FBoxen.size()) ? FBoxen[i] : 0;
}

void TGeraet::setBoxen(int i, int v) {
    if (i >= 0 && i < int(FBoxen.size()))
        FBoxen[i] = v;
}

int TGeraet::getReichweite(int i) const {
    return i >= 0 && i < int(FReichweite.size()) ? FReichweite[i] : 0;
}

void TGeraet::setReichweite(int i, int v) {
    if (i >= 0 && i < int(FReichweite.size()))
        FReichweite[i] = v;
}

// An explicit colour wins: status 3 with colour 5 expects 5, and with colour 0 it expects 3.
// Status 8 with colour 0 leaves the expected colour as it was.
void TGeraet::setStatus(int Status, int Farbe, int Aktuell) {
    FStatus = Status;
    if (Farbe != 0)
        FFarbe_erwartet = Farbe;
    else if ((Status >= 1 && Status <= 7) || Status == 9)
        FFarbe_erwartet = Status;
    if (Aktuell != 2)
        FAktuell = Aktuell;
}

int TGeraet::getBatterie() const {
    return FBatterie == 0 ? 999 : FBatterie;
}

// The raw byte is box + 100 taken mod 256: 101..255 are boxes 1..155, 0..99 are 156..255.
int TGeraet::getBoxReal() const {
    // Raw 101 gives 1, 255 gives 155, 0 gives 156 and 99 gives 255; raw 100 falls into the second
    // branch and gives 256.
    return FBox > 100 ? FBox - 100 : FBox + 156;
}

// Like getBoxReal, but the raw 0 (box 156 as well) is the record's "no box known", and the
// raw 100 shows box 0.
QString TGeraet::ausgabe_Box() const {
    if (FBox == 0)
        return QStringLiteral(" -");
    return QString::number(FBox >= 100 ? FBox - 100 : FBox + 156);
}

QString TGeraet::ausgabe_Typ() const {
    if (FTyp < 0 || FTyp >= int(GeraeteTypen.size()))
        return QStringLiteral("???");
    return QString::fromLatin1(GeraeteTypen[FTyp]);
}

// The group byte as the radio carries it; 0 means no group reported.
QString TGeraet::ausgabe_Sicherheitsgruppe() const {
    if (FSicherheitsgruppe < 1 || FSicherheitsgruppe > 255)
        return QString();
    return AnsiText::decode(QByteArray(1, char(FSicherheitsgruppe)));
}

QString TGeraet::ausgabe_Aktiv() const {
    return FAktiv ? QStringLiteral("aktiv") : QStringLiteral("inaktiv");
}

QString TGeraet::ausgabe_Pruefsumme() const {
    return QString::number(FPruefsumme_High * 256 + FPruefsumme_Low);
}

// Not const, because it recounts FAnzahl_Errorcodes on the way. With FErrorCodes 5, bits 2 and 0
// are set: bit 2's text comes first and the count is 2. A bit whose text is empty still counts and
// still adds its separator.
QString TGeraet::ausgabe_Errorcodes(const Sprachtext& sprachtext) {
    FAnzahl_Errorcodes = 0;
    QString texte;
    for (int bit = 7; bit >= 0; --bit) {
        if (FErrorCodes & (1 << bit)) {
            texte += sprachtext(QStringLiteral("errcode_") + QString::number(bit)) + QStringLiteral(" || ");
            ++FAnzahl_Errorcodes;
        }
    }
    return texte;
}

QString TGeraet::ausgabe_Kurzcodes(const Sprachtext& sprachtext) {
    FAnzahl_Kurzcodes = 0;
    QString texte;
    for (int bit = 7; bit >= 0; --bit) {
        // The key holds the bit and its state, so a cleared bit can have a text as well: with
        // FKurzcodes 1, bit 0 asks for kurzcode_0_1 and bit 7 for kurzcode_7_0.
        const QString key = QStringLiteral("kurzcode_%1_%2").arg(bit).arg((FKurzcodes >> bit) & 1);
        const QString text = sprachtext(key);
        if (!text.isEmpty()) {
            texte += text + QStringLiteral(" || ");
            ++FAnzahl_Kurzcodes;
        }
    }
    return texte;
}

// The error count does not depend on the texts, so no language table is needed for it.
QString TGeraet::ausgabe_Anzahl_Errorcodes() {
    ausgabe_Errorcodes([](const QString&) { return QString(); });
    return QString::number(FAnzahl_Errorcodes);
}

QString TGeraet::ausgabe_Anzahl_Kurzcodes(const Sprachtext& sprachtext) {
    // Called for its side effect; here the count does depend on the texts, because states without
    // one are skipped.
    ausgabe_Kurzcodes(sprachtext);
    return QString::number(FAnzahl_Kurzcodes);
}

int TGeraet::Delay_berechnen() const {
    // High byte 1 and low byte 2 give 258; Delay_zerlegen splits this again.
    return FDelay_High * 256 + FDelay_Low;
}

bool TGeraet::Exists() const {
    return FId != QStringLiteral("0");
}

QStringList TGeraet::GetSortValues() {
    // The position of each entry is its meaning to the caller, so keep the order. Box uses
    // getBoxReal, so an unknown box (raw 0) yields 156 here, not the dash that ausgabe_Box shows.
    return {QString::number(FGeraete_Nummer),
            QString::number(getBoxReal()),
            QString::number(getBatterie()),
            QString::number(FBelegte_CH),
            FName,
            QString::number(FTyp),
            ausgabe_Anzahl_Errorcodes(),
            QString::number(FSicherheitsgruppe)};
}

// 66051 gives high 1 and rest 515, which splits into 2 and 3: "1 2 3". Id_berechnen turns these
// three back into 66051.
QString TGeraet::Id_zerlegen(int identity) {
    const int high = identity / 65536;
    const int rest = identity - high * 65536;
    return QStringLiteral("%1 %2 %3").arg(high).arg(rest / 256).arg(rest % 256);
}

QString TGeraet::Id_berechnen(int a, int b, int c) {
    return QString::number((a * 256 + b) * 256 + c);
}

// Low byte first, unlike Id_zerlegen: 258 becomes "2 1". The blank-separated form is one that
// TBefehl::setDaten can read.
QString TGeraet::Delay_zerlegen(int value) {
    return QStringLiteral("%1 %2").arg(value % 256).arg(value / 256);
}
