// Feeds random bytes to the reader of the older product's show text (".shw", with its
// playlist ".lst" read the same way) for both system generations, and takes what the second
// generation read into a show as the import does.
#include "app/lumaticshow.h"
#include "app/showfile.h"
#include "fuzzshowdocument.h"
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
    QStringList lines;
    if (!ShowDateiZeilen(buffer, lines))
        return 0;
    for (const bool generation2 : {false, true}) {
        LumaticInhalt inhalt;
        if (LumaticShowZerlegen(lines, QStringLiteral("show.shw"), generation2, inhalt) != LumaticLesefehler::Keiner)
            continue;
        if (inhalt.tabelle.rowCount() < 2 || inhalt.showname.size() > 8)
            Fuzz::fault("a read show text has no spare row or a long name");
        if (!generation2)
            continue;
        FuzzShowDocument doc;
        doc.uebernehmen(inhalt.tabelle);
        LumaticZeilenMarkieren(doc.showTable);
        LumaticBoxenUebernehmen(doc.showTable);
    }
    Fuzz::done();
    return 0;
}
