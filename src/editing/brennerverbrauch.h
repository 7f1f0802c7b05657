#pragma once
#include <QString>
#include <vector>

class BoxConfig;
class ShowTableDocument;
class ShowTable;

// Gas consumption of a flame box: the total effect time in seconds times the level's factor
// per 1000 (LOW 65, MID 70, HIGH 75; level 1, 2, 3).
int VerbrauchFaktor(int gas_verbrauch);
double Verbrauch(double sekunden, int gas_verbrauch);
// The consumption as shown: the value cut after its first decimal, plus 0,1, in whole tenths
// ("1,2345" gives "1,3", 0.96 "1", 2 "2,1").
QString VerbrauchText(double verbrauch);
// The number of a consumption text, to compare with the red limit.
double VerbrauchWert(const QString& text);

// The sum of the effect times of the cue rows on box `box`, in seconds; a time that does not
// read counts 0.
double EffektzeitSumme(const ShowTable& table, int box);

// One row of the used-boxes list.
struct VerwendeteBox {
    int box = 0;
    int anzahl = 0;    // cues on the box
    QString typ;       // column 3 of the box window's grid
    QString verbrauch; // consumption of a liquid or gas flame box with effects, else "-"
};
// Every box but box 0 that carries cues, in box order.
std::vector<VerwendeteBox> boxenErmitteln(const ShowTableDocument& doc, const BoxConfig& boxen, int gas_verbrauch);
