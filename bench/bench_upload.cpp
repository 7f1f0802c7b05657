// An 800-row show uploaded at 2400 baud into the simulated transmitter, which lets each
// reply go only once the packet and the reply would have crossed a real line (10 bits a
// byte at the baud rate the program set). Prints the upload time against that wire time.
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "console/showupload.h"
#include "console/uploadpakete.h"
#include "platform/comport.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "support/uploadsimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramFolderOverride(dir.path());
    UploadSimulator sim;
    if (!sim.isValid()) {
        std::printf("no pseudo-terminal\n");
        return 1;
    }
    sim.setPacing(true);
    IniFile(programFolderPath("velmora.ini")).writeString("ComPorts", "1", sim.portPath());

    constexpr int kZeilen = 800;
    ShowTable show;
    show.setRowCount(kZeilen + 2);
    UploadPakete::BoxTabelle boxes{};
    for (int b = 0; b < 256; ++b)
        boxes[size_t(b)] = {50, 100 + b, 20, 0};
    for (int r = 1; r <= kZeilen; ++r) {
        show.setCell(1, r, QString::number(r % 99 + 1) + "/" + QString::number(r % 20 + 1));
        show.setCell(2, r, MsInZeit(r * 250));
    }
    UploadPakete::Quelle q{2, false, "bench", 0.2, &boxes, show.cell(2, kZeilen), true};
    const UploadPakete::Ergebnis pakete = UploadPakete::bauen(show, q);

    SerialComPort port;
    if (!ShowUpload::portOeffnen(port, 1)) {
        std::printf("port: %s\n", qPrintable(port.errorString()));
        return 1;
    }
    ShowUpload upload;
    bool ok = false;
    QObject::connect(&upload, &ShowUpload::beendet, &app, [&](bool erfolg) {
        ok = erfolg;
        app.quit();
    });
    QElapsedTimer t;
    t.start();
    upload.starten(&port, pakete.pakets, false, {});
    app.exec();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const double draht = sim.drahtzeitMs();
    std::printf("%d rows, %lld packets at %d baud: %s\n", kZeilen, qint64(pakete.pakets.size()),
                sim.simulator().baudRate(), ok ? "accepted" : "FAILED");
    std::printf("upload %.0f ms, wire time of packets and replies %.0f ms, overhead %.2f %%\n", ms, draht,
                (ms - draht) / draht * 100.0);
    return ok ? 0 : 1;
}
