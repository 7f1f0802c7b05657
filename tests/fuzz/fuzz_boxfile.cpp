// Feeds random bytes to the box file of a show, as opening a show reads it, and fills the box
// window's grid from it.
#include "app/boxconfig.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::bytes(data, size);
    Fuzz::file(QStringLiteral("show.box"), bytes);
    BoxConfig config;
    config.BoxeinstellungenLaden(Fuzz::folder().filePath(QStringLiteral("show.vlm3")));
    if (config.boxes_count < 1 || config.boxes_count > BoxConfig::kBoxTableSize)
        Fuzz::fault("a box file gave a box count outside the box table");
    for (int b = 0; b < config.boxes_count; ++b)
        if (!BoxKind::isValid(config.boxes[size_t(b)][2]))
            Fuzz::fault("a box file gave a box of no known kind");
    Fuzz::done();
    return 0;
}
