// Feeds random bytes to the text files read at start: the settings file "velmora.ini" with
// the language it names, and a language file.
#include "app/language.h"
#include "app/mainsettings.h"
#include "app/settingsfile.h"
#include "editing/reservekanal.h"
#include "fuzzsupport.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    QDir(Fuzz::folder().path()).mkpath(QStringLiteral("language"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::bytes(data, size);
    Fuzz::file(QStringLiteral("velmora.ini"), bytes);
    MainSettings settings;
    TReservekanal standard;
    SettingsHooks hooks;
    SettingsFile::load_settings(settings, standard, hooks);

    Fuzz::file(QStringLiteral("language/fuzz.lng"), bytes);
    SprachdateiLaden(QStringLiteral("fuzz"));
    SprachtextHolen(QStringLiteral("msg_erroropen"));
    SprachtabelleLeeren();
    Fuzz::done();
    return 0;
}
