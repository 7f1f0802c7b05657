// Times printing large shows into a PDF: the print texts with their repeat counts (one pass),
// the pages laid out, and the whole table painted. Each doubling should about double a figure.
#include "benchreport.h"
#include "app/ui/showdruck.h"
#include "app/zeittexte.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <functional>

namespace {

// The enumerators index both kStepNames and a Figures array, so a new step needs its name at the
// same position. StepCount stays last because it sizes both.
enum Step { Texts, Pages, Paint, StepCount };
const char* const kStepNames[StepCount] = {"print texts and repeats", "rows onto pages", "paint into a PDF"};
using Figures = std::array<double, StepCount>;

double millis(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

Figures measure(int n, const QString& folder) {
    ShowTable t;
    t.setRowCount(n + 2);
    // Cues fill rows 1 to n and leave row 0 and row n + 1 without one. They stand 300 ms apart, so
    // the largest show, 14000 cues, ends just under 70 minutes.
    for (int i = 0; i < n; ++i)
        t.setRow(i + 1, {QString::number(i + 1), QString::number(i % 40 + 1) + "/" + QString::number(i % 7 + 1),
                         MsInMinutenzeit(i * 300), "      0,30", i % 4 ? "0" : "1", i % 9 ? "0" : "1", "",
                         "    1,00", "Bombe " + QString::number(i)});
    DruckDaten d;
    d.showname = "Gross";
    d.seitenText = "Page";
    d.optionText = [](const QString& v) { return v == "1" ? QString("deactivated") : QString(); };
    // A fixed 7 units per character stands in for font metrics, so the column shares do not depend
    // on the fonts installed.
    d.anteile = DruckSpaltenAnteile(t, [](const QString& s) { return int(s.size()) * 7; }, 1200);
    Figures f{};
    f[Texts] = millis([&] { DruckTexte(t, d); });
    f[Pages] = millis([&] { DruckZeilenVerteilen(n + 1, DruckMasseBerechnen(13000, 190)); });
    // The painter is declared after the writer and so is destroyed first, as Qt requires of a
    // paint device. Both end inside the lambda, which puts finishing the PDF into the figure.
    f[Paint] = millis([&] {
        QPdfWriter pdf(folder + "/show.pdf");
        pdf.setResolution(600);
        QPainter p(&pdf);
        ShowDrucken(pdf, p, t, d);
    });
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name while the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const std::array<int, 3> sizes{3500, 7000, 14000};
    printFigures(sizes, kStepNames, bestOfThree<StepCount>(sizes, [&](int n) { return measure(n, dir.path()); }));
    return 0;
}
