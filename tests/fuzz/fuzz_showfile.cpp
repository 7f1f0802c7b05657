// Feeds random bytes to the show file reader as each of the three versions, checks that what
// it read is stable (written back and read again, it writes the same bytes), and takes the
// first show it read into a show document as opening does.
#include "app/showfile.h"
#include "fuzzsupport.h"
#include "fuzzshowdocument.h"

#include <QBuffer>

namespace {
bool lesen(const QByteArray& bytes, ShowVersion version, ShowDateiInhalt& inhalt) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ShowDateiLesen(buffer, version, inhalt);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::bytes(data, size);
    bool uebernommen = false;
    for (const ShowVersion version : {ShowVersion::Vlm, ShowVersion::Vlm2, ShowVersion::Vlm3}) {
        ShowDateiInhalt inhalt;
        if (!lesen(bytes, version, inhalt) || inhalt.keineShow())
            continue;
        if (inhalt.tabelle.rowCount() < 2)
            Fuzz::fault("a read show has no spare row");
        if (!uebernommen) {
            FuzzShowDocument doc;
            doc.uebernehmen(inhalt.tabelle);
            uebernommen = true;
        }

        const QByteArray einmal = ShowDateiText(inhalt.tabelle, inhalt.showname, version);
        ShowDateiInhalt wieder;
        if (!lesen(einmal, version, wieder))
            Fuzz::fault("a written show does not read");
        if (ShowDateiText(wieder.tabelle, wieder.showname, version) != einmal)
            Fuzz::fault("a written show reads back as another show");
    }
    Fuzz::done();
    return 0;
}
