// Feeds random bytes to the spreadsheet import's filter list "Filterliste.xml": a file that
// cannot be used gives the one placeholder filter, and a list that was read saves and reads
// back as the same list.
#include "editing/importfilter.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Fuzz::file(QStringLiteral("Filterliste.xml"), Fuzz::bytes(data, size));
    const Filterliste l = FilterlisteLaden(path, QStringLiteral("Leer"));
    if (!l.gelesen && l.filter.size() != 1)
        Fuzz::fault("an unusable filter list gave no placeholder");
    const QStringList eintraege{QStringLiteral("-"), QStringLiteral("Box"), QStringLiteral("Zeit")};
    for (const TFilter& f : l.filter)
        FilterAnwenden(f, eintraege);
    FilterSuchen(l.filter, QStringLiteral("Leer"));
    if (l.gelesen) {
        const QByteArray text = FilterlisteText(l.filter);
        const Filterliste wieder = FilterlisteLaden(Fuzz::file(QStringLiteral("Filterliste.xml"), text),
                                                    QStringLiteral("Leer"));
        if (!wieder.gelesen || FilterlisteText(wieder.filter) != text)
            Fuzz::fault("a saved filter list reads back as another list");
    }
    Fuzz::done();
    return 0;
}
