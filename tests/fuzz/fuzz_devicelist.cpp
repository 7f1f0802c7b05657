// Feeds random bytes to the two readers of a device list ".rgl": the receiver window's, which
// takes 200 slots over into the device grid, and the clone window's box table import.
#include "console/transmitterdatei.h"
#include "fuzzsupport.h"
#include "radio/geraeteliste.h"
#include "radio/geraetelistedatei.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::bytes(data, size);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const GeraetelisteDatei::Gelesen gelesen = GeraetelisteDatei::lesen(buffer);
    if (gelesen.ok()) {
        if (gelesen.geraete.size() != size_t(Geraeteliste::kPlaetze))
            Fuzz::fault("a device list read into another number of slots");
        Geraeteliste liste;
        liste.ZwischenDevicesToDevices(gelesen.geraete);
        liste.ReihenfolgeArrayErzeugen();
        liste.Geraetenummern_eintragen();
    }

    QBuffer clone;
    clone.setData(bytes);
    clone.open(QIODevice::ReadOnly);
    TransmitterSetting setting;
    const TransmitterSetting vorher = setting;
    if (!TransmitterDatei::LoadRGL(clone, setting) && !(setting == vorher))
        Fuzz::fault("a refused device list changed the clone's settings");
    Fuzz::done();
    return 0;
}
