// Feeds random bytes to the show's companion file: the plain read, and the load that
// rebuilds a show's reserve channels, music track and favourites from it.
#include "app/infofile.h"
#include "app/showdateifelder.h"
#include "fuzzsupport.h"
#include "fuzzshowdocument.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::bytes(data, size);
    InfoDateiLesen(bytes);

    Fuzz::file(QStringLiteral("show.info"), bytes);
    FuzzShowDocument doc;
    doc.ReservekanaeleNeuAnlegen();
    ShowDateiFelder felder;
    const QString show = Fuzz::folder().filePath(QStringLiteral("show.vlm3"));
    InfoDateiLaden(show, doc, felder);
    if (doc.reservekanaele.size() != size_t(ShowDocument::kReserveCount))
        Fuzz::fault("a companion file changed the number of reserve channels");
    for (const auto& k : doc.reservekanaele)
        if (!k)
            Fuzz::fault("a companion file left a reserve channel empty");
    std::vector<TBrennerBox> brenner(3);
    for (size_t i = 0; i < brenner.size(); ++i)
        brenner[i].BoxNr = QString::number(i + 1);
    BrennerOptionenUebernehmen(brenner, felder.brennerOptionenGeladen);
    if (brenner.size() != 3)
        Fuzz::fault("stored flame-box options changed the list of flame boxes");
    Fuzz::done();
    return 0;
}
