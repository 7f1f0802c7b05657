// Feeds random bytes to "Brenner.xml", the flame-effect definitions read at start: a file
// that is refused leaves the definitions as they were.
#include "app/boxconfig.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::file(QStringLiteral("Brenner.xml"), Fuzz::bytes(data, size));
    BoxConfig config;
    config.brennerIgnitions[1].ignitions = 7;
    if (!config.BrennerXmlLaden().ok && config.brennerIgnitions[1].ignitions != 7)
        Fuzz::fault("a refused Brenner.xml changed the definitions");
    Fuzz::done();
    return 0;
}
