// Feeds random byte streams to the timecode module's input, in batches as the port hands
// them over, and reads the newest time after each: only a frame whose CRC holds gives a time.
#include "fuzzsupport.h"
#include "radio/timecode.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte sets the batch size, the rest is what the port received.
    const size_t stapel = 1 + data[0] % 16;
    TimecodeEmpfang tc;
    tc.neu();
    for (size_t i = 1; i < size; i += stapel) {
        tc.Stapel(Fuzz::bytes(data + i, std::min(stapel, size - i)));
        if (tc.TimeCodeInfo().size() > TimecodeEmpfang::kGehalten)
            Fuzz::fault("the timecode history grew beyond what it keeps");
        const TBefehl t = tc.fnGetLastTimecode();
        if (t.FDaten.size() != 5)
            Fuzz::fault("a timecode without its five data bytes");
        if (t.FDaten[1] >= 0) {
            QByteArray rahmen(1, char(TimecodeEmpfang::kStart));
            for (const int d : t.FDaten)
                rahmen.append(char(d));
            if (CRC8(rahmen) != quint8(t.FPruefsumme))
                Fuzz::fault("a timecode from a frame whose CRC fails");
        }
    }
    return 0;
}
