#pragma once
#include <QString>
#include <functional>
#include <vector>

class ShowTableDocument;

// One generated cue.
struct TZuendzeile {
    QString laufnummer;
    QString box_kanal;
    QString zuendzeit;
    QString abstand;
    int sequenz = 0;
    int option = 0;
    QString gruppe;
    QString effektzeit;
    QString effektbezeichnung;
};

// A refusal: the language key, the text shown right after its text, and whether it is the
// plain message box (no free channel) rather than an error box.
struct SequenzFehler {
    QString schluessel;
    QString zusatz;
    bool schlicht = false;
    bool information = false; // the 99-minute limit, as the other inserts show it
};

// The box numbers of a range or a list, or the refusal.
struct BoxenAuswahl {
    std::vector<int> boxen;
    SequenzFehler fehler; // empty key: the boxes are valid
};

// At most this many boxes stand in the box area: there are no more box numbers.
inline constexpr int kSequenzMaxBoxen = 256;

BoxenAuswahl BoxenVonBisErmitteln(const QString& von, const QString& bis, bool gerade, bool ungerade);
BoxenAuswahl BoxenKonkretErmitteln(const QString& liste);

// What the generator needs of the box configuration: a box's channel count (0 for a box that
// is not in the box table) and the channel selector's check of a box/channel.
struct SequenzBoxen {
    std::function<int(int box)> kanalAnzahl;
    std::function<bool(const QString& boxKanal)> kanalErlaubt;
};

// The first channel from `ersterKanal` up to the box's channel count (at most 70) that no row
// uses, -1 when there is none.
int FreierKanalErmitteln(const ShowTableDocument& doc, const SequenzBoxen& boxen, int box, int ersterKanal);

// The fields of the box area and below it, as the operator left them.
struct SequenzEingabe {
    struct Box {
        int nummer = 0;
        QString startkanal;
        bool ausgewaehlt = true;
        QString pause; // the pause after this box; unused for the last box
    };
    QString anzahl;
    QString intervall;
    QString abstand;
    std::vector<Box> boxen;
};

struct SequenzErgebnis {
    SequenzFehler fehler; // empty key: the rows may be inserted
    // The decimal fields rewritten in their two-decimal form, as far as the checks got.
    QString intervall, abstand;
    std::vector<QString> pausen; // per box; empty where not rewritten
    std::vector<TZuendzeile> sequenzen;
    int t0 = 0;    // the selected cue's time
    int delta = 0; // how far the later cues move (outside a sequence)
    bool ok() const { return fehler.schluessel.isEmpty(); }
};

// Checks the fields and generates the cues to insert after the selected row; refuses the whole
// insertion when a box is not in the box table, a channel lies outside its box or is refused,
// or a time would leave the 99 minutes of the minutes form. Nothing of the document changes.
SequenzErgebnis SequenzErzeugen(const ShowTableDocument& doc, const SequenzEingabe& eingabe,
                                const SequenzBoxen& boxen);

// Inserts the generated cues after the selected row as one sequence, moves or sorts the later
// cues and counts the bookkeeping afresh. The selected row becomes the last inserted row.
void SequenzEinfuegen(ShowTableDocument& doc, const SequenzErgebnis& ergebnis);
