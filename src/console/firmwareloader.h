#pragma once
#include <QByteArray>
#include <QString>

// Loads a firmware file into a device on a serial port. The loader protocol lies with the
// device maker, so the load is left to a loader program that the operator sets up; it is run
// with the device path, the baud rate and the file as separate arguments, never through a
// shell. An enciphered ".bin2" is deciphered into a private temporary copy (mode 0600) for
// the loader and removed afterwards; the operator's file is never rewritten.
class FirmwareLoader {
public:
    static constexpr int kBaud = 38400;

    enum class Art { Plain, Enciphered, Unknown };
    enum class Fehler { Keiner, KeinLoader, KeinSchluessel, FalscheEndung, DateiFehler, StartFehler, LoaderFehler };

    struct Ergebnis {
        Fehler fehler = Fehler::Keiner;
        int exitCode = 0;
        QString detail; // the file or the loader's own error text
    };

    // ".bin" plain, ".bin2" enciphered, letter case ignored; anything else unknown.
    static Art art(const QString& path);
    // The SHA-256 of the file as lower-case hex, empty when it cannot be read.
    static QString sha256(const QString& path);

    // Runs loader (a program path) on the device path and the file and waits for its end.
    // keyHex: the devices' XTEA key as 32 hex digits; needed for ".bin2" only.
    static Ergebnis load(const QString& loader, const QString& devicePath, const QString& file, const QString& keyHex);
};
