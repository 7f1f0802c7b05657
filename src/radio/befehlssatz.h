#pragma once
#include "radio/unit_befehl.h"

#include <QString>
#include <functional>
#include <optional>

// Hands one frame to the send path with the wait (ms) that must follow it; false when it did
// not leave (the send path has reported why).
using BefehlSenden = std::function<bool(const TBefehl& befehl, int wartezeit)>;

// The largest 24-bit radio identity.
inline constexpr int kMaxIdentitaet = 16777215;

// The value of an identity text (blanks removed) when it fits the three identity bytes.
std::optional<int> parseIdentity(const QString& text);

// The frame builders of the receiver window. The receiver window inherits this class, so
// other windows call them through `frm_empfang`. A builder whose arguments cannot make a
// correct frame (an identity outside 24 bits, a box outside 0..255, a text that is not a
// number, an empty group) returns no frame, and nothing is sent.
class Befehlssatz {
public:
    // Receiver test request (1): identity.
    static std::optional<TBefehl> GeraetAnfragen(const QString& id);
    // Ohm request (8): identity, first channel (1, 15, 29, 43 or 57).
    static std::optional<TBefehl> OhmAnfragen(const QString& id, int ersterKanal);
    // Set box (23): identity, the value as given; callers pass box + 100.
    static std::optional<TBefehl> BoxAendern(const QString& id, int boxwert);
    // Set safety group (24): identity, the byte of the group's first character.
    static std::optional<TBefehl> SicherheitsgruppeAendern(const QString& id, const QString& gruppe);
    // Audio receiver key (56): identity, key (1 play/pause, 2 stop, 3 next, 4 back).
    static std::optional<TBefehl> AudioTaste(const QString& id, int taste);
    // Audio receiver control (57): identity, setting (1 direct play, 2 volume, 3 delay) and
    // two value bytes; a value outside 0..255 is refused.
    static std::optional<TBefehl> AudioSteuern(const QString& id, int einstellung, int wert1, int wert2);
    // Occupancy test of one receiver (70): identity.
    static std::optional<TBefehl> Belegungstest(const QString& id);

    // Broadcasts and fixed frames.
    static TBefehl BelegungstestAlle();       // 70: 15
    static TBefehl GeraeteArmedSchalten();    // 36: 15
    static TBefehl GeraeteTestSchalten();     // 38: 15
    static TBefehl GeraeteAusschalten();      // 32: 15
    static TBefehl GeraeteSleepSchalten();    // 34: 15
    static TBefehl StarReset();               // 26: 1
    static TBefehl ShowVonGeraetenLoeschen(); // 54: 100 (box 0)

    // Radio programming of the receivers' stored show.
    // Start (51): box byte, 0, 0, 0, 0.
    static std::optional<TBefehl> FunkprogrammierungStarten(const QString& box);
    // One line (code 52, 55, 77 or 78): box byte, channel, flags, time div 10 in three bytes.
    // A time below 0 or beyond three bytes is refused.
    static std::optional<TBefehl> ShowSenden(int code, int zeitMs, const QString& kanal, const QString& box,
                                             int flags);
    // End (53): box byte, the show name as 8 bytes (cut or filled with blanks), the show
    // checksum low and high byte, the line count low and high byte.
    static std::optional<TBefehl> FunkprogrammierungBeenden(const QString& box, const QString& name,
                                                            int pruefsumme, int zeilen);

    // Builders that send their frames themselves.
    // The fire pair of box 0, channel 81: 14 100 183 with 30 ms, then 15 100 183 with 300 ms.
    // The second frame follows only when the first left; false unless both did.
    static bool SendTestsignal(const BefehlSenden& senden);
    // Liquid-flame setting (58) and gas-flame setting (59): identity, setting, value, 0; the
    // same frame twice, first with 30 ms, then with 0. False (nothing sent) for a bad identity.
    static bool sendSetIgnaro(const QString& id, int setting, int value, const BefehlSenden& senden);
    static bool sendSetGasBrenner(const QString& id, int setting, int value, const BefehlSenden& senden);

    // Box + 100 with sums above 256 taken back by 256 (box 156 stays 256, which travels as 0).
    static int toRealBox(int v);
    // The box byte of box 0..255: toRealBox(box + 100).
    static int boxByte(int box) { return toRealBox(box + 100); }
    // The channel byte: channel + 102 (channel 81, the test signal, is 183).
    static int channelByte(int kanal) { return kanal + 102; }
    // For every character of the name, in Windows-1252 ("?" for one without a byte): a blank
    // and the byte in decimal.
    static QString showname4send(const QString& name);
};
