// Feeds random bytes to the clone window's transmitter file ".trans": a file that is refused
// leaves the settings as they were.
#include "console/transmitterdatei.h"
#include "fuzzsupport.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QBuffer buffer;
    buffer.setData(Fuzz::bytes(data, size));
    buffer.open(QIODevice::ReadOnly);
    TransmitterSetting setting;
    const TransmitterSetting vorher = setting;
    if (!TransmitterDatei::LoadSettingsXML(buffer, setting)) {
        if (!(setting == vorher))
            Fuzz::fault("a refused transmitter file changed the settings");
    }
    Fuzz::done();
    return 0;
}
