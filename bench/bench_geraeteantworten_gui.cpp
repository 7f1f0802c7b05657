// Times 200 receiver answers dispatched by the receiver window with all 200 slots occupied:
// each answer goes through the receive path into its record, refreshes the overview (as if the
// 300 ms repaint period had passed before every one, the worst case) and the grid is painted
// through its cell delegate. The answers arrive on a recording port, so only the program's
// own work is timed.
#include "app/language.h"
#include "radio/ui/unit_empfang.h"
#include "support/recordingcomport.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TempProgramFolder dir;
    SprachdateiLaden(QStringLiteral("english"));
    Tfrm_empfang w;
    auto fake = std::make_unique<RecordingComPort>();
    RecordingComPort* port = fake.get();
    w.setComPort(std::move(fake));
    port->openFake();
    w.modeminformationenGelesen = true;
    // The selector as the window's opening fills it, on the battery overview.
    for (const char* key : UebersichtSchluessel)
        w.cbUebersichtAnzeige->addItem(SprachtextHolen(QString::fromLatin1(key)));
    w.cbUebersichtAnzeige->setCurrentIndex(2);
    constexpr int kErste = 100000;
    for (int n = 1; n <= 200; ++n) {
        const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
        TGeraet& g = w.geraeteliste.geraet(p.i, p.j);
        g.FId = QString::number(kErste + n);
        g.FGeraete_Nummer = n;
        g.FTyp = 1;
        g.FAktiv = true;
        g.FAktivTat = true;
    }
    w.grid_devices->resize(1600, 20 * 62);
    QImage bild(w.grid_devices->size(), QImage::Format_ARGB32);

    std::vector<double> ms;
    for (int n = 1; n <= 200; ++n) {
        const int id = kErste + n;
        // An answer names no identity: it belongs to the device asked last.
        const QByteArray antwort = TransmitterSimulator::frame(
            170, 2, TransmitterSimulator::bytes({0, 105, 1, n % 101, 3, 4, 0, 0, 12, 1, 65, 0, 5, 7, 9}));
        w.akt_id = QString::number(id);
        w.timeToRepaint = true;
        QElapsedTimer t;
        t.start();
        port->inject(antwort);
        QPainter p(&bild);
        w.grid_devices->render(&p);
        p.end();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const TPosition letzte = Geraeteliste::Geraet_Platz_durch_TarvoId(200);
    if (w.geraeteliste.geraet(letzte.i, letzte.j).FBatterie != 200 % 101) {
        std::printf("the answers were not taken over\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    double summe = 0;
    for (double x : ms)
        summe += x;
    std::printf("200 answers, each with an overview refresh and a full paint, milliseconds\n");
    std::printf("  median %7.3f  mean %7.3f  worst %7.3f  all %8.2f\n", ms[ms.size() / 2], summe / double(ms.size()),
                ms.back(), summe);
    return 0;
}
