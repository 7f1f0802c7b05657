// Times the show table operations on large shows: building, sorting, distances and times,
// and the booking of every box and channel. Sorting and booking must grow as n log n or
// better: each doubling of the show should about double a figure, never quadruple it.
#include "benchreport.h"
#include "../tests/support/scripteddialogs.h"
#include "../tests/support/showtabletestdocument.h"
#include "platform/dialogs.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace {

enum Step {
    Build,
    SortRandom,
    SortSorted,
    SortReversed,
    Distances,
    Times,
    LoadBooking,
    Rebuild,
    AppendOne,
    DeleteOne,
    StepCount
};
const char* const kStepNames[StepCount] = {
    "build the table",        "sort_tbl, random order", "sort_tbl, sorted",   "sort_tbl, reversed",
    "recalcDistance",         "recalcTime from row 1",  "book a loaded show", "rebuild both bookkeepings",
    "tbl_ign_append one cue", "delete one cue"};

using Figures = std::array<double, StepCount>;

double millis(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

Figures measure(int n) {
    ShowTableTestDocument doc;
    doc.boxes = 199;
    QRandomGenerator random(4711);
    std::vector<std::pair<QString, int>> cues;
    cues.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QString bk =
            QString::number(random.bounded(1, 199)) + "/" + QString::number(random.bounded(1, 71));
        cues.push_back({bk, random.bounded(0, 5800000)});
    }
    Figures f{};
    f[Build] = millis([&] {
        ShowTable& t = doc.showTable;
        t.setRowCount(n + 2);
        for (int i = 0; i < n; ++i)
            t.setRow(i + 1, {QString::number(i + 1), cues[size_t(i)].first,
                             ShowTableTestDocument::minutenzeit(cues[size_t(i)].second), QString(), "0", "0",
                             QString(), ShowTableDocument::kNullEffektzeit, QString()});
        t.setCell(0, n + 1, "neu");
        doc.Box_Kanal_anlegen();
    });
    f[SortRandom] = millis([&] { doc.sort_tbl(); });
    f[SortSorted] = millis([&] { doc.sort_tbl(); });
    // Reversed: every row out of place, the worst case of an insertion sort (and the show
    // stays within 99 minutes, so that the append below is not refused).
    const int step = 5000000 / n;
    for (int r = 1; r <= n; ++r)
        doc.showTable.setCell(2, r, ShowTableTestDocument::minutenzeit((n - r) * step));
    f[SortReversed] = millis([&] { doc.sort_tbl(); });
    f[Distances] = millis([&] { doc.recalcDistance(); });
    doc.tbl_selected_row = 1;
    f[Times] = millis([&] { doc.recalcTime(); });
    f[LoadBooking] = millis([&] {
        doc.Box_Kanal_reseten();
        for (int r = 1; r <= n; ++r)
            doc.add_box_kanal(doc.showTable.cell(1, r), r);
        doc.reinit_channelarray();
    });
    f[Rebuild] = millis([&] { doc.rebuildBookkeeping(); });
    f[AppendOne] = millis([&] { doc.tbl_ign_append(100, 1); });
    const int middle = n / 2;
    f[DeleteOne] = millis([&] {
        doc.delete_box_kanal(doc.showTable.cell(1, middle), middle);
        doc.showTable.removeRow(middle);
    });
    return f;
}

} // namespace

int main() {
    Dialogs::script();
    const std::array<int, 4> sizes{10000, 20000, 40000, 80000};
    const std::vector<Figures> results = bestOfThree<StepCount>(sizes, [&](int n) { return measure(n); });
    printFigures(sizes, kStepNames, results);
    return 0;
}
