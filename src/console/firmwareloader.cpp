/*
 * Checks the loader program and the file's ending, prepares a plain file if needed, and runs the
 * loader on it while the caller waits. load returns at the first failed step with the matching
 * Fehler and a detail text, so the loader starts only when everything before it has succeeded.
 */
#include "console/firmwareloader.h"

#include "console/frxtea.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

FirmwareLoader::Art FirmwareLoader::art(const QString& path) {
    // Only the part after the last dot counts: "a.bin.bin2" is enciphered.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare("bin", Qt::CaseInsensitive) == 0)
        return Art::Plain;
    if (suffix.compare("bin2", Qt::CaseInsensitive) == 0)
        return Art::Enciphered;
    return Art::Unknown;
}

QString FirmwareLoader::sha256(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The file is read through the hash in pieces and not held in memory whole.
    if (!hash.addData(&f))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

FirmwareLoader::Ergebnis FirmwareLoader::load(const QString& loader, const QString& devicePath, const QString& file,
                                              const QString& keyHex) {
    if (loader.trimmed().isEmpty() || !QFileInfo(loader).isExecutable())
        return {Fehler::KeinLoader, 0, loader};
    const Art kind = art(file);
    if (kind == Art::Unknown)
        return {Fehler::FalscheEndung, 0, file};

    QString loadPath = file;
    // Declared outside the branch because its destructor deletes the file, which must exist until
    // the loader has ended.
    QTemporaryFile plainCopy(QDir::tempPath() + "/firmware-XXXXXX.bin");
    if (kind == Art::Enciphered) {
        const auto key = TfrXTEA::keyFromHex(keyHex);
        if (!key)
            return {Fehler::KeinSchluessel, 0, file};
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            return {Fehler::DateiFehler, 0, file};
        const QByteArray plain = TfrXTEA::process(source.readAll(), *key, false);
        // The permissions are set before the first byte is written, and the flush brings write
        // errors to light before the loader runs.
        if (!plainCopy.open() || !plainCopy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || plainCopy.write(plain) != plain.size() || !plainCopy.flush())
            return {Fehler::DateiFehler, 0, plainCopy.fileName()};
        plainCopy.close();
        loadPath = plainCopy.fileName();
    } else if (!QFileInfo(file).isReadable()) {
        return {Fehler::DateiFehler, 0, file};
    }

    QProcess process;
    // The loader's output appears on this program's own output channels.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(loader, {devicePath, QString::number(kBaud), loadPath});
    // -1 waits without a time limit, here and for the end, so the calling thread stands still
    // during the load.
    if (!process.waitForStarted(-1))
        return {Fehler::StartFehler, 0, process.errorString()};
    process.waitForFinished(-1);
    // A crashed loader has no usable exit code and is reported with -1.
    if (process.exitStatus() != QProcess::NormalExit)
        return {Fehler::LoaderFehler, -1, process.errorString()};
    const int code = process.exitCode();
    return {code == 0 ? Fehler::Keiner : Fehler::LoaderFehler, code, {}};
}
