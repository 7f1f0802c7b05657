// Times the flame-effect work on large shows with flame boxes: applying the box grid, which
// expands every flame cue, and the spacing check of every row as the error list's button runs
// it. Both must grow linearly: each doubling of the show should about double a figure.
#include "benchreport.h"
#include "../tests/support/brennerfixture.h"
#include "../tests/support/scripteddialogs.h"
#include "../tests/support/showtabletestdocument.h"
#include "app/abstandspruefung.h"
#include "app/boxconfig.h"
#include "app/brennereintraege.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdio>

namespace {
enum Step { Eingetragen, Abstand, StepCount };
const char* const kStepNames[StepCount] = {"Brenner_Eingetragen", "CheckValidity of every row"};
using Figures = std::array<double, StepCount>;

// 199 boxes: every fourth a liquid, gas or CO2 device; cues 40 ms apart across all boxes.
Figures measure(int n) {
    ShowTableTestDocument doc;
    doc.boxes = 199;
    BoxConfig boxen;
    if (!boxen.BrennerXmlLaden().ok)
        qFatal("Brenner.xml not readable");
    for (int b = 0; b < 199; ++b)
        boxen.boxes[size_t(b)] = {50, 100 + b, b % 4 == 1 ? 71 : b % 4 == 2 ? 72 : b % 4 == 3 ? 73 : 70, 0};
    boxen.boxes_count = 199;
    boxen.boxeinstellungen_anzeigen();
    std::vector<std::pair<QString, int>> cues;
    cues.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        cues.push_back({QString::number(i % 199) + "/" + QString::number(i / 199 % 60 + 1), 40 * i});
    doc.fill(cues);
    for (int r = 1; r <= n; ++r)
        doc.showTable.setCell(ShowTableDocument::colEffektzeit, r, "    1,50");

    Figures f{};
    QElapsedTimer t;
    t.start();
    BrennerEintraege(doc, boxen).Brenner_Eingetragen();
    f[Eingetragen] = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    int konflikte = 0;
    for (int r = 1; r <= n; ++r)
        konflikte += CheckValidity(doc.showTable, boxen, 0.1, 0.1, r).zeile != r;
    f[Abstand] = double(t.nsecsElapsed()) / 1e6;
    if (konflikte < 0)
        std::printf("impossible\n");
    return f;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Dialogs::script();
    QTemporaryDir dir;
    setProgramFolderOverride(dir.path());
    QFile xml(dir.filePath("Brenner.xml"));
    if (!xml.open(QIODevice::WriteOnly) || xml.write(brennerFixtureXml()) < 0)
        return 1;
    xml.close();
    setMinutenformAktiv(true);
    const std::array<int, 4> sizes{2500, 5000, 10000, 20000};
    printFigures(sizes, kStepNames, bestOfThree<StepCount>(sizes, measure));
    return 0;
}
