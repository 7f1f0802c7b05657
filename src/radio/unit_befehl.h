#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// One radio frame: start byte, command code, length, data, checksum. Every field is an
// Integer of which only the low byte travels, so a data entry may hold 256 (box 156) and
// still go out as 0. Built empty (all 0) and filled by a builder or by the receive parser.
class TBefehl {
public:
    static constexpr int kKommando = 85; // start byte of a command frame (0x55)
    static constexpr int kAntwort = 170; // start byte of a receiver's answer (0xAA)
    static constexpr int kAlle = 15;     // the data byte that addresses every receiver

    int FEinsprung = 0;
    int FCommandCode = 0;
    int FLaenge = 0;
    QList<int> FDaten;
    int FPruefsumme = 0;
    QString FText;

    // Each takes the text with every blank removed as a decimal number. A text that is not
    // one leaves the field as it was and returns false. A length must fit its byte (0..255).
    bool setCommandCode(const QString& text);
    bool setLaenge(const QString& text);
    bool setPruefsumme(const QString& text);

    // Fills `FLaenge` data entries from blank-separated decimal numbers; a single leading
    // blank and a doubled blank between numbers are accepted. Too few or too many numbers, or
    // a token that is not a number, return false and leave `FDaten` as it was, so no frame is
    // ever built from shifted or run-together data. A negative entry is refused too:
    // its low byte would go out as another value. Set `FLaenge` first.
    bool setDaten(const QString& text);

    // Data entry i (0-based); 0 outside the entries held.
    int getDaten(int i) const;
    // Start, code, length, `FLaenge` data entries, checksum.
    QList<int> getBefehl() const;
    // (code + length + sum of the data) mod 256, each taken by its low byte.
    int berechnePruefsumme() const;
    // The same sum over the bytes of a frame between its start byte and its checksum.
    static int pruefsummeVon(QByteArrayView codeBisDaten);
    bool checkPruefsumme() const;
    // The frame as decimal numbers separated by single blanks, as the logs show it.
    QString toString() const;
    // The bytes that go on the wire: the low byte of every element of `getBefehl`.
    QByteArray toBytes() const;

    // A command frame as every builder makes it: start 85, code, length, the data text read
    // by `setDaten`, and the checksum. Empty when the data text does not give `laenge` numbers.
    static std::optional<TBefehl> build(int code, int laenge, const QString& daten);
};

// The decimal value of a text after every blank is removed; empty when it is none.
std::optional<int> parseDecimal(QString text);
