// Times saving and opening large shows: the show file and its companion file written, the
// show file read and split, and the opened table sorted, booked and given its distances, as
// opening a show does. Reading must grow linearly: each doubling of the show should about
// double a figure.
#include "benchreport.h"
#include "../tests/support/scripteddialogs.h"
#include "../tests/support/showtabletestdocument.h"
#include "app/infofile.h"
#include "app/showfile.h"
#include "platform/dialogs.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace {

// The order is that of the work: the opening steps read what the saving steps wrote, so saving has
// to come first. The values index kStepNames and Figures, and StepCount sizes both.
enum Step { Text, Write, Companion, Read, Split, Open, ReadCompanion, StepCount };
const char* const kStepNames[StepCount] = {
    "save: build the text", "save: write the file",    "save: companion file", "open: read the file",
    "open: split the cues", "open: sort, book, dist.", "open: companion file"};

using Figures = std::array<double, StepCount>;

double millis(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

Figures measure(int n, const QString& folder) {
    ShowTableTestDocument doc;
    doc.boxes = 199;
    doc.ReservekanaeleNeuAnlegen();
    // A fixed seed, so that each repetition of a size saves and opens the same show.
    QRandomGenerator random(4711);
    ShowTable& t = doc.showTable;
    t.setRowCount(n + 2);
    // A show as the operator builds it: in time order, every cue with a description.
    std::vector<int> zeiten(static_cast<size_t>(n));
    // Times stay below 5800000 ms, which is 96 minutes and 40 seconds.
    for (int& z : zeiten)
        z = random.bounded(0, 5800000);
    std::sort(zeiten.begin(), zeiten.end());
    for (int i = 0; i < n; ++i) {
        // The upper bounds are exclusive, which leaves 198 boxes with 70 channels, or 13860
        // addresses. Shows of 20000 cues and more therefore must contain addresses used twice, and
        // the booking step meets them.
        const QString bk =
            QString::number(random.bounded(1, 199)) + "/" + QString::number(random.bounded(1, 71));
        t.setRow(i + 1, {QString::number(i + 1), bk, ShowTableTestDocument::minutenzeit(zeiten[size_t(i)]),
                         QString(), "0", "0", QString(), ShowTableDocument::kNullEffektzeit,
                         "Bombe 75 mm grün " + QString::number(i)});
    }
    const QString path = folder + "/show" + QString::number(n) + ".vlm3";

    Figures f{};
    QByteArray bytes;
    // The text is built in memory first, so this figure holds no disk time and the next one no
    // formatting.
    f[Text] = millis([&] { bytes = ShowDateiText(t, "Gross", ShowVersion::Vlm3); });
    f[Write] = millis([&] { DateiSicherSchreiben(path, bytes); });
    ShowDateiFelder felder;
    // Gets the path of the show file, the same one that the loading step passes later.
    f[Companion] = millis([&] { InfoDateiSchreiben(path, doc, felder, {}); });

    QStringList lines;
    // The file object lives only inside the lambda, so opening and closing it are part of the
    // figure.
    f[Read] = millis([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        ShowDateiZeilen(file, lines);
    });
    ShowDateiInhalt inhalt;
    f[Split] = millis([&] { inhalt = ShowDateiZerlegen(lines, ShowVersion::Vlm3); });
    // A second document, so that opening starts without the rows and bookings of the one that was
    // saved. It gets the same box count.
    ShowTableTestDocument opened;
    opened.boxes = 199;
    // Sorting moves rows, so it comes before the steps that depend on row positions. Copying the
    // split table into the document is counted as well.
    f[Open] = millis([&] {
        opened.showTable = inhalt.tabelle;
        opened.sort_tbl();
        opened.reinit_channelarray();
        opened.recalcDistance();
    });
    f[ReadCompanion] = millis([&] { InfoDateiLaden(path, opened, felder); });
    // Checks that no cue was lost and no line was reported as faulty. A failure is only printed;
    // the figures are still returned.
    if (opened.showTable.rowCount() != n + 2 || !inhalt.fehler.empty())
        std::printf("show of %d cues read wrongly\n", n);
    return f;
}

} // namespace

int main() {
    Dialogs::script();
    QTemporaryDir dir;
    const std::array<int, 3> sizes{10000, 20000, 40000};
    // The results are kept in a variable because the sums below are formed from them after the
    // table is printed.
    const std::vector<Figures> results = bestOfThree<StepCount>(sizes, [&](int n) { return measure(n, dir.path()); });
    printFigures(sizes, kStepNames, results);
    // Adds chosen steps of one show size, where i is the position in sizes. The sums come from the
    // figures already kept, not from another measurement.
    const auto total = [&](size_t i, std::initializer_list<Step> steps) {
        double sum = 0;
        for (Step s : steps)
            sum += results[i][size_t(s)];
        return sum;
    };
    // The label is padded to 27 characters and each value to 9, so the two sums form rows with one
    // column per show size.
    std::printf("%-27s", "save in all");
    for (size_t i = 0; i < results.size(); ++i)
        std::printf(" %9.1f", total(i, {Text, Write, Companion}));
    std::printf("\n%-27s", "open in all");
    for (size_t i = 0; i < results.size(); ++i)
        std::printf(" %9.1f", total(i, {Read, Split, Open, ReadCompanion}));
    std::printf("\n");
    return 0;
}
