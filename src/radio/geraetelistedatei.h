#pragma once
#include "radio/unit_geraet.h"

#include <QString>
#include <vector>

class QIODevice;
class Geraeteliste;

// The device-list file ".rgl": the root "Geräte" with one element "Gerät-" n per slot,
// n = 1..200 in slot order. Written with two blanks of indent and LF line ends; read by
// element name, white space ignored.
namespace GeraetelisteDatei {

// What a read produced: 200 records in slot order (index n - 1), or, when the file cannot
// be taken over, an empty list and the reason.
struct Gelesen {
    enum class Fehler { Keiner, KeinXml, KeineGeraeteliste, Wert };
    Fehler fehler = Fehler::Keiner;
    QString meldung;  // for Wert: the element that did not convert, as "Gerät-5/ID"
    std::vector<TGeraet> geraete;
    bool ok() const { return fehler == Fehler::Keiner; }
};

// Writes the list in slot order; false when the device refused a write.
bool schreiben(QIODevice& device, const Geraeteliste& liste);
Gelesen lesen(QIODevice& device);
// Whether the document's root is "Geräte" (its slots unread).
bool istGeraeteliste(QIODevice& device);

// The list used when no file could be read: devices 150001..150010 in slots 1..10.
std::vector<TGeraet> beispielliste();

} // namespace GeraetelisteDatei
