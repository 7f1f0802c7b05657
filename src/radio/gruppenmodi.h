#pragma once
#include "radio/geraeteliste.h"
#include "radio/unit_befehl.h"

#include <QList>
#include <QString>
#include <QStringList>

class ShowTable;

// The widget-free side of the group modes window: its frames, its two lists, and what a
// group's frames do to the device list. The window inherits it.
class Gruppenmodi {
public:
    // Mode of a safety group (49): group letter, mode 1 test, 2 armed, 3 sleep, 4 off. An
    // empty group gives no frame.
    static std::optional<TBefehl> ModeAendernMittelsGroup(const QString& group, int modus);
    // Activate (39) and deactivate (40) a safety or ignition group.
    static std::optional<TBefehl> GruppeAktivieren(const QString& group);
    static std::optional<TBefehl> GruppeDeaktivieren(const QString& group);
    // Wake-up step 0..19: 38 in test state, else 36.
    static TBefehl WakeupSchritt(int schritt, bool statusTest);
    static constexpr int kWakeupSchritte = 20;

    // "ALL", then the safety groups of the devices in the order first met (a outer, b inner).
    static QStringList SicherheitsgruppeFuellen(const Geraeteliste& liste);
    // The ignition groups of the show's rows whose option is not "3", sorted, without "a".
    static QStringList ZuendgruppeFuellen(const ShowTable& tabelle);

    // One row of the safety-group list: running number, device number, box, type, name,
    // identity, state.
    static constexpr int kSicherheitSpalten = 7;
    static constexpr int kIdSpalte = 5;
    // Every device of the group (of every group for "ALL"), by device number and, for one
    // number, in scan order: none hides another, whatever its number.
    static QList<QStringList> SicherheitsgruppenListe(const Geraeteliste& liste, const QString& gruppe);
    static QString ZustandText(int zustand);
    // Running number, row number, box/channel, time, description of the show's rows of the
    // ignition group (option not "3").
    static constexpr int kZuendSpalten = 5;
    static QList<QStringList> ZuendgruppenListe(const ShowTable& tabelle, const QString& gruppe);

    // After sleep frames left: the active devices of the group ("ALL": every active one) are
    // asleep. Returns the slots changed (i = a, j = b).
    static QList<TPosition> SleepBuchfuehrung(Geraeteliste& liste, const QString& gruppe);
    // After the whole wake-up left: no device is asleep.
    static void SleepFlagsLoeschen(Geraeteliste& liste);
    // The active, awake devices of a safety group ("ALL": all) activated or deactivated in
    // the list. Returns the slots changed.
    static QList<TPosition> GeraeteAktivieren(Geraeteliste& liste, const QString& gruppe, bool aktivieren);
};
