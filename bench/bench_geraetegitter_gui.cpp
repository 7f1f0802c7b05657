// Times the device grid with all 200 slots occupied: one overview refresh (lines, colours and
// numbers of every cell) and a full paint of the grid through its cell delegate. Both run
// after answers at most every 300 ms, so each must stay far below that.
#include "radio/geraeteuebersicht.h"
#include "radio/ui/geraetegittermodell.h"
#include "radio/ui/geraetezellen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Keeps the fastest of the runs, since interruptions by the system can only lengthen a run. With
// runs at 0 the start value 1e9 would come back.
double bestMillis(int runs, const std::function<void()>& step) {
    double best = 1e9;
    for (int k = 0; k < runs; ++k) {
        QElapsedTimer t;
        t.start();
        step();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Geraeteliste liste;
    liste.Geraetenummern_eintragen();
    // The remainders spread types, states and charge over the slots so that the cells differ.
    // Device 14, for example, gets type 3, is inactive, and has battery 14, box 114 and state 2.
    for (int n = 1; n <= 200; ++n) {
        const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
        TGeraet& g = liste.geraet(p.i, p.j);
        g.FId = QString::number(100000 + n);
        g.FGeraete_Nummer = n;
        g.FTyp = 1 + n % 3;
        g.FAktiv = n % 7 != 0;
        g.FAktuell = 1;
        g.FBatterie = n % 101;
        g.FBox = 100 + n;
        g.FZustand = n % 4;
    }
    UebersichtUmfeld umfeld;
    // Returns the key itself as the text, so the refresh needs no language file and its figure
    // holds no lookup.
    umfeld.sprachtext = [](const QString& k) { return k; };
    umfeld.boxInShow = [](int box) { return box % 2 == 0; };
    umfeld.boxVerwendet = umfeld.boxInShow;

    // Declared before the view, so the view is destroyed first; setModel does not take ownership.
    GeraeteGitterModell modell(liste);
    QTableView view;
    view.setModel(&modell);
    // The view is the delegate's parent and deletes it. The two callables return constants, so
    // every paint runs under the same conditions.
    view.setItemDelegate(new GeraeteZellenDelegate({&liste, [] { return 2; }, [] { return TPosition{3, 5}; },
                                                    umfeld.boxVerwendet},
                                                   &view));
    // Twenty rows of 60 pixels take 1200 of the 1240, which leaves 40 for the header.
    view.resize(1600, 20 * 62);
    for (int r = 0; r < 20; ++r)
        view.setRowHeight(r, 60);
    QImage bild(view.size(), QImage::Format_ARGB32);

    std::printf("device grid, 200 devices, best of 20, milliseconds\n");
    // The loop index is cast to Uebersicht, so the keys must stand in the order of that
    // enumeration.
    for (size_t u = 0; u < UebersichtSchluessel.size(); ++u)
        std::printf("  overview refresh %-30s %7.3f\n", UebersichtSchluessel[u],
                    bestMillis(20, [&] { UebersichtFuellen(liste, Uebersicht(u), umfeld); }));
    std::printf("  full paint of the grid %24s %7.3f\n", "",
                bestMillis(20, [&] {
                    // Counted in the paint figure. The painter below ends with each run, which
                    // frees the image for the next one.
                    modell.neuZeichnen();
                    QPainter p(&bild);
                    view.render(&p);
                }));
    return 0;
}
