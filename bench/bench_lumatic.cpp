// Times the older product's show text for large shows: the text built and written, the file
// read, checked, sorted and split into a table, and the step labels turned into sequence
// flags. Each doubling of the show should about double a figure.
#include "benchreport.h"
#include "app/lumaticshow.h"
#include "app/zeittexte.h"
#include "platform/ansitext.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

namespace {

// Each step consumes what the one before it produced: bytes, file, lines, then the split table.
// They therefore cannot be reordered or timed alone. The values also index kStepNames and Figures.
enum Step { Text, Write, Read, Split, Mark, StepCount };
const char* const kStepNames[StepCount] = {"export: build the text", "export: write the file", "import: read the file",
                                           "import: check, sort, split", "import: sequence flags"};
using Figures = std::array<double, StepCount>;

double millis(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

Figures measure(int n, const QString& folder) {
    // The fixed seed gives every repetition of a size the same show, so the best of three compares
    // equal work.
    QRandomGenerator random(4711);
    ShowTable t;
    t.setRowCount(n + 2);
    for (int i = 0; i < n; ++i) {
        // The upper bound of bounded is exclusive: boxes run from 1 to 198 and channels from 1 to
        // 70.
        const QString bk = QString::number(random.bounded(1, 199)) + "/" + QString::number(random.bounded(1, 71));
        t.setRow(i + 1, {QString::number(i + 1), bk, MsInMinutenzeit(i * 500), QString(), i % 3 ? "1" : "0", "0",
                         "", "    1,00", "Bombe 75 mm grün " + QString::number(i)});
    }
    // The cue count in the name gives each size a file of its own; repetitions of a size overwrite
    // it.
    const QString path = folder + "/show" + QString::number(n) + ".shw";
    Figures f{};
    QByteArray bytes;
    f[Text] = millis([&] { bytes = LumaticShowText(t, "Gross"); });
    // The file is closed when the lambda ends, so flushing its buffer is part of the figure.
    f[Write] = millis([&] {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    });
    QStringList lines;
    // Decoding and splitting into lines count as reading; the ü in every description takes the
    // text beyond plain ASCII.
    f[Read] = millis([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        lines = AnsiText::splitLines(AnsiText::decode(file.readAll()));
    });
    LumaticInhalt inhalt;
    f[Split] = millis([&] { LumaticShowZerlegen(lines, path, true, inhalt); });
    f[Mark] = millis([&] { LumaticZeilenMarkieren(inhalt.tabelle); });
    // The table read back must again have n cues plus the first and last row. A mismatch is
    // reported because times for a partly read show would mean nothing, but the run goes on.
    if (inhalt.tabelle.rowCount() != n + 2)
        std::printf("show of %d cues read wrongly\n", n);
    return f;
}

} // namespace

int main() {
    QTemporaryDir dir;
    const std::array<int, 3> sizes{5000, 10000, 20000};
    printFigures(sizes, kStepNames, bestOfThree<StepCount>(sizes, [&](int n) { return measure(n, dir.path()); }));
    return 0;
}
