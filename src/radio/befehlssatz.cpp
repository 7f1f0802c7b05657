/*
 * Builds radio frames from the arguments of the windows. Each builder checks its values, writes
 * the data bytes as decimal numbers separated by blanks and hands them to TBefehl::build with the
 * command code and the number of data bytes. A refused argument gives an empty optional instead of
 * a frame. Most builders leave the sending to the caller; the test signal and the two flame
 * settings send through the function passed in. No state is kept between calls.
 */
#include "radio/befehlssatz.h"

#include "platform/ansitext.h"
#include "platform/comport.h"
#include "radio/unit_geraet.h"

namespace {

constexpr int kShownameLaenge = 8;
// The largest value three bytes hold; it limits the time after the division by 10.
constexpr int kMaxZeitbytes = 0xFFFFFF;

// Builders with fixed data always give a frame.
TBefehl festerBefehl(int code, const QString& daten) {
    // The dereference needs a frame to be there, so pass only a code and data known to fit one
    // byte.
    return *TBefehl::build(code, 1, daten);
}

std::optional<TBefehl> mitIdentitaet(int code, int laenge, const QString& id, const QString& rest) {
    const auto identitaet = parseIdentity(id);
    if (!identitaet)
        return std::nullopt;
    // The identity takes three of the `laenge` bytes, so `rest` must supply the others: none for a
    // length of 3, three numbers for 6.
    QString daten = TGeraet::Id_zerlegen(*identitaet);
    if (!rest.isEmpty())
        daten += QLatin1Char(' ') + rest;
    return TBefehl::build(code, laenge, daten);
}

// The box byte of a box text, when it names a box 0..255.
std::optional<int> boxByteAusText(const QString& box) {
    const auto nummer = parseDecimal(box);
    if (!nummer || *nummer < 0 || *nummer > 255)
        return std::nullopt;
    // Box 0 gives 100, box 200 gives 300 - 256 = 44.
    return Befehlssatz::boxByte(*nummer);
}

} // namespace

std::optional<int> parseIdentity(const QString& text) {
    // 16777215 is still accepted, 16777216 is not. The test comes before the value is split, as
    // three bytes could not hold more.
    const auto value = parseDecimal(text);
    if (!value || *value < 0 || *value > kMaxIdentitaet)
        return std::nullopt;
    return value;
}

std::optional<TBefehl> Befehlssatz::GeraetAnfragen(const QString& id) {
    return mitIdentitaet(1, 3, id, {});
}

std::optional<TBefehl> Befehlssatz::OhmAnfragen(const QString& id, int ersterKanal) {
    return mitIdentitaet(8, 4, id, QString::number(ersterKanal));
}

std::optional<TBefehl> Befehlssatz::BoxAendern(const QString& id, int boxwert) {
    // The value is box + 100 for a box 0..255; the wire carries its low byte.
    if (boxwert < 100 || boxwert > 355)
        return std::nullopt;
    // Unlike in the show frames, the value goes in without toRealBox(): box 200 is passed as 300.
    return mitIdentitaet(23, 4, id, QString::number(boxwert));
}

std::optional<TBefehl> Befehlssatz::SicherheitsgruppeAendern(const QString& id, const QString& gruppe) {
    if (gruppe.isEmpty())
        return std::nullopt;
    // Only the first character counts: group "B2" sends 66. The cast to uchar keeps bytes above
    // 127 from turning negative.
    const QByteArray bytes = AnsiText::encode(gruppe);
    return mitIdentitaet(24, 4, id, QString::number(uchar(bytes.at(0))));
}

std::optional<TBefehl> Befehlssatz::AudioTaste(const QString& id, int taste) {
    if (taste < 1 || taste > 4)
        return std::nullopt;
    return mitIdentitaet(56, 4, id, QString::number(taste));
}

std::optional<TBefehl> Befehlssatz::AudioSteuern(const QString& id, int einstellung, int wert1, int wert2) {
    // All three are checked before anything is built, since each must fit one byte.
    for (const int v : {einstellung, wert1, wert2})
        if (v < 0 || v > 255)
            return std::nullopt;
    return mitIdentitaet(57, 6, id, QStringLiteral("%1 %2 %3").arg(einstellung).arg(wert1).arg(wert2));
}

std::optional<TBefehl> Befehlssatz::Belegungstest(const QString& id) {
    return mitIdentitaet(70, 3, id, {});
}

TBefehl Befehlssatz::BelegungstestAlle() {
    // The same code as the test of one receiver, but with one data byte in place of the three
    // identity bytes.
    return festerBefehl(70, QStringLiteral("15"));
}
TBefehl Befehlssatz::GeraeteArmedSchalten() {
    return festerBefehl(36, QStringLiteral("15"));
}
TBefehl Befehlssatz::GeraeteTestSchalten() {
    return festerBefehl(38, QStringLiteral("15"));
}
TBefehl Befehlssatz::GeraeteAusschalten() {
    return festerBefehl(32, QStringLiteral("15"));
}
TBefehl Befehlssatz::GeraeteSleepSchalten() {
    return festerBefehl(34, QStringLiteral("15"));
}
TBefehl Befehlssatz::StarReset() {
    return festerBefehl(26, QStringLiteral("1"));
}
TBefehl Befehlssatz::ShowVonGeraetenLoeschen() {
    return festerBefehl(54, QStringLiteral("100"));
}

std::optional<TBefehl> Befehlssatz::FunkprogrammierungStarten(const QString& box) {
    const auto byte = boxByteAusText(box);
    if (!byte)
        return std::nullopt;
    return TBefehl::build(51, 5, QString::number(*byte) + QStringLiteral(" 0 0 0 0"));
}

std::optional<TBefehl> Befehlssatz::ShowSenden(int code, int zeitMs, const QString& kanal, const QString& box,
                                               int flags) {
    const auto byte = boxByteAusText(box);
    // The time travels in steps of 10 ms: 12345 is sent as 1234 and the remainder is dropped. The
    // longest accepted time is 167772159 ms.
    if (!byte || zeitMs < 0 || zeitMs / 10 > kMaxZeitbytes)
        return std::nullopt;
    // The channel text goes in as it is; setDaten refuses it unless it is one number.
    const QString daten = QString::number(*byte) + QLatin1Char(' ') + kanal + QLatin1Char(' ') +
                          QString::number(flags) + QLatin1Char(' ') + TGeraet::Id_zerlegen(zeitMs / 10);
    // Box, channel and flags take one byte each and the time three, which makes the 6.
    return TBefehl::build(code, 6, daten);
}

std::optional<TBefehl> Befehlssatz::FunkprogrammierungBeenden(const QString& box, const QString& name,
                                                              int pruefsumme, int zeilen) {
    const auto byte = boxByteAusText(box);
    if (!byte)
        return std::nullopt;
    // The receivers keep eight name bytes: a longer name is cut, a shorter one filled with blanks.
    QByteArray namensbytes = AnsiText::encode(name).left(kShownameLaenge);
    // The cut comes first, so the count of blanks cannot be negative; a name of three bytes gets
    // five.
    namensbytes.append(kShownameLaenge - namensbytes.size(), ' ');
    // One box byte, eight name bytes and four bytes for the two numbers make the 13. A checksum of
    // 1000 goes out as 232 and 3, as 3 * 256 + 232 = 1000.
    const QString daten = QString::number(*byte) + QLatin1Char(' ') + bytesToText(namensbytes) +
                          QStringLiteral(" %1 %2 %3 %4")
                              .arg(pruefsumme % 256)
                              .arg(pruefsumme / 256)
                              .arg(zeilen % 256)
                              .arg(zeilen / 256);
    return TBefehl::build(53, 13, daten);
}

bool Befehlssatz::SendTestsignal(const BefehlSenden& senden) {
    const auto feuer = [](int stufe) {
        return *TBefehl::build(10, 3,
                               QStringLiteral("%1 %2 %3").arg(stufe).arg(boxByte(0)).arg(channelByte(81)));
    };
    return senden(feuer(14), 30) && senden(feuer(15), 300);
}

namespace {
bool zweimalSenden(int code, const QString& id, int setting, int value, const BefehlSenden& senden) {
    // The closing 0 fills the sixth byte: three for the identity, then setting, value and 0.
    const auto befehl = mitIdentitaet(code, 6, id, QStringLiteral("%1 %2 0").arg(setting).arg(value));
    if (!befehl)
        return false;
    // The repeat is the device's second chance: it goes whether the first left or not.
    senden(*befehl, 30);
    senden(*befehl, 0);
    // True tells that the frame could be built, not that it left: the results of both sends are
    // not looked at.
    return true;
}
} // namespace

bool Befehlssatz::sendSetIgnaro(const QString& id, int setting, int value, const BefehlSenden& senden) {
    return zweimalSenden(58, id, setting, value, senden);
}

bool Befehlssatz::sendSetGasBrenner(const QString& id, int setting, int value, const BefehlSenden& senden) {
    return zweimalSenden(59, id, setting, value, senden);
}

int Befehlssatz::toRealBox(int v) {
    // The test is "above 256", so 256 itself is not reduced: 257 gives 1, 355 gives 99.
    return v > 256 ? v - 256 : v;
}

QString Befehlssatz::showname4send(const QString& name) {
    // "AB" gives " 65 66". The leading blank lets the result be appended straight to other data,
    // and an empty name adds nothing, not even the blank.
    return name.isEmpty() ? QString() : QLatin1Char(' ') + bytesToText(AnsiText::encode(name));
}
