#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The device-type codes, indexed by a device's type row. The device-list file stores the
// row number, the views show the code.
inline constexpr std::array<const char*, 26> GeraeteTypen = {
    "ERROR", "DEV01", "DEV02", "DEV03", "DEV04", "DEV05", "DEV06", "DEV07", "DEV08",
    "DEV09", "DEV10", "DEV11", "TARVO", "DEV13", "DEV14", "DEV15", "DEV16", "DEV17",
    "DEV18", "DEV19", "DEV20", "DEV21", "DEV22", "DEV23", "DEV24", "DEV25"};

// The transmitter's information: system address high and low byte, security key,
// frequency channel (0..25) and power level - 1 (0..10).
struct Steuerresponse {
    int high = 0;
    int low = 0;
    int cs = 0;
    int freq = 0;
    int power = 0;
};

// Where the bit texts come from: the language table's lookup (a key without text gives "").
using Sprachtext = std::function<QString(const QString& key)>;

// One radio device as the receiver window's device list knows it: the raw values of its
// last answers and the conversions to what the operator sees. Every field is read and
// written directly by the windows that use it.
class TGeraet {
public:
    TGeraet();
    explicit TGeraet(const QString& id);

    QString FId;
    int FGeraete_Nummer = 0;
    int FTyp = 0;
    int FKurzcodes = 0;
    int FBox = 0; // the raw radio byte: box + 100, wrapped
    int FBatterie = 0;
    int FPruefsumme_High = 0;
    int FPruefsumme_Low = 0;
    int FTiefentladung = 0;
    int FErrorCodes = 0;
    int FZeilenanzahl = 0;
    int FAnzahlSequenzen = 0;
    int FSicherheitsgruppe = 0; // character code of the group letter
    int FOI_CH = 0;
    int FBrenner_Anzahl = 0;
    int FBelegte_CH = 0;
    int FVelmora_CH = 0;
    int FVelmora_gesamt_CH = 0;
    int FVolume = 0;
    int FAnzahlTracks = 0;
    int FDelay_Low = 0;
    int FDelay_High = 0;
    bool FOhmAktuell = false;
    int FStatus = 0;
    int FFarbe_erwartet = 0;
    int FAktuell = 0;
    bool FAktiv = false;
    bool FSleep = false;
    bool FAktivTat = false;
    int FAnzahl_Errorcodes = 0;
    int FAnzahl_Kurzcodes = 0;
    std::array<int, 70> FBoxen{}; // ohm value per channel - 1; 214 = deactivated
    std::array<int, 10> FReichweite{};
    int FReichweiteProzent = 0;
    QString FName;
    bool FZuZeichnen = true;
    QString FLetzteAktualisierung = QStringLiteral("-");
    int FZustand = 0;
    int FPositionMin = 0;
    int FPositionMax = 0;
    bool FIsInvert = false;
    int FPressure = 0;
    int FUsedFlames = 0;
    int FChannel = 0;
    int FDruckInBar = 0;
    int FDruckMaximal = 0;
    int FAbbruchStatus = 0;

    // Takes over the radio values, list fields and state of another record; keeps this
    // record's paint flag, refresh time and special-device settings.
    void Copy(const TGeraet& source);

    void setId(const QString& text);
    void setTyp(int value) { FTyp = value; }
    void setAktiv(bool value) { FAktiv = value; }
    void setSleep(bool value) { FSleep = value; }
    void setAktivTat(bool value) { FAktivTat = value; }

    // Channel index 0..69 and range index 0..9; an index outside reads 0 and writes nothing,
    // since it comes from a receiver's answer.
    int getBoxen(int i) const;
    void setBoxen(int i, int v);
    int getReichweite(int i) const;
    void setReichweite(int i, int v);

    // Farbe 0 takes the colour of the status (for 1..7 and 9); Aktuell 2 keeps `FAktuell`.
    void setStatus(int Status, int Farbe, int Aktuell);

    // 999 until a battery value is reported, so such records sort last.
    int getBatterie() const;
    int getBoxReal() const;
    QString ausgabe_Box() const;
    QString ausgabe_Typ() const;
    QString ausgabe_Sicherheitsgruppe() const;
    QString ausgabe_Aktiv() const;
    QString ausgabe_Pruefsumme() const;
    // The texts of the set error bits, bit 7 first, each followed by " || ".
    QString ausgabe_Errorcodes(const Sprachtext& sprachtext);
    // One text per bit and state, bit 7 first; states without text are left out.
    QString ausgabe_Kurzcodes(const Sprachtext& sprachtext);
    QString ausgabe_Anzahl_Errorcodes();
    QString ausgabe_Anzahl_Kurzcodes(const Sprachtext& sprachtext);
    int Delay_berechnen() const;
    bool Exists() const;
    // Number, box, battery, occupied channels, name, type, error count, group.
    QStringList GetSortValues();

    // "high middle low" of a 24-bit identity.
    static QString Id_zerlegen(int identity);
    static QString Id_berechnen(int a, int b, int c);
    // "low high" of a 16-bit value.
    static QString Delay_zerlegen(int value);
};
