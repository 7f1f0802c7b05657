#pragma once
#include "radio/unit_geraet.h"

#include <QString>
#include <QStringList>
#include <vector>

class Geraeteliste;

// The receivers heard while a transmitter renumbers them, in the order first heard, and how
// they go into the device list. Each entry is a record of its own; taking them over copies.
class RenumberListe {
public:
    // Adds the identity as the next entry; false when it is listed already.
    bool aufnehmen(const QString& id);
    const std::vector<TGeraet>& helpDevices() const { return m_eintraege; }
    void leeren() { m_eintraege.clear(); }
    // How many entries the device list holds already.
    int bekannte(const Geraeteliste& liste) const;

    // Puts the entries that the list does not hold after the device in its highest occupied
    // slot (number m): entry k becomes number k + m, less one for each known entry before it.
    // A slot that is taken is never written over: the entry goes to the next empty slot and
    // takes its number. Returns the identities that found no slot.
    QStringList anhaengen(Geraeteliste& liste) const;
    // Empties the list and puts entry k into slot k.
    void ersetzen(Geraeteliste& liste) const;

    // The six cells of a preview row: number, identity, name, type, box, active text.
    static QStringList vorschauZeile(int nummer, const TGeraet& g, const QString& aktiviert,
                                     const QString& deaktiviert);

private:
    std::vector<TGeraet> m_eintraege;
};
