#pragma once
#include "app/showtable.h"
#include "radio/unit_befehl.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>

// The stored-show checksum of every box, by box number 0..255: the radio programming sums
// it, the receiver window compares it with what a receiver reports. Only the low 16 bits
// travel; entries are never reduced.
extern std::array<qint32, 256> boxPruefsummen;

// How the lines of a stored show are built.
struct ProgrammierEinstellungen {
    bool stundenform = false; // the show table's hours form: codes 77/78, else 52/55
    double time_transmit = 0; // the transmit lead, seconds (rounded to ms)
    QString showname;         // edit_showname
    bool pause = false;       // cbPause: the pause line closes every box's lines
};

// One line a box receives: a table row (its own or a pause row), or the appended pause line.
struct ProgrammierZeile {
    int row = 0;
    int kanal = 0;
    bool pausenzeile = false; // addressed to box 1, channel 82, with the time of the last row
};

// The line time and checksum of one line: adds the line to the entry of `box` and returns the
// time value to hand to the line builder (which divides it by ten). The wire time is the
// row's time less the lead, in hundredths (hours form) or ms (minutes form), 0 when negative.
int CalcChecksum(const ShowTable& table, int row, int box, int kanal, const ProgrammierEinstellungen& e);

// The lines box `box` receives, in table order: its rows and the pause rows (1/82) that are
// not deactivated, then the pause line when `pause` is set.
QList<ProgrammierZeile> ZeilenDerBox(const ShowTable& table, const QString& box, bool pause);

// The radio programming of the receivers' stored show. The timed run first builds every frame
// with the gap that must follow it, then sends one frame whenever its predecessor's gap has
// passed: a precise timer wakes it shortly before, and it spins on the monotonic clock through
// at most the last 50 ms. The single pass and the completion step block with busy waits.
class Funkprogrammierung : public QObject {
    Q_OBJECT
public:
    static constexpr int kSpinMs = 50;
    static constexpr int kWeckenVorMs = 10; // the timer wakes this long before a gap ends

    enum class Info { Keine, Box, Loeschen, Speichern, Messen };
    struct Eintrag {
        TBefehl befehl;
        int wartezeit = 0; // the gap after the frame, ms
        Info info = Info::Keine;
        int box = 0; // Info::Box: the box whose programming begins
    };

    struct Anschluss {
        // Befehl_senden of the receiver window with its wait; false when not sent.
        std::function<bool(const TBefehl&, int wartezeit)> senden;
        std::function<void(const QString&)> text; // a line of mText
        std::function<void(int position, int maximum)> fortschritt;
        std::function<void()> fertig; // the timed run has finished (F)
    };

    explicit Funkprogrammierung(QObject* parent = nullptr);
    void setAnschluss(Anschluss a) { m_anschluss = std::move(a); }

    // The frames of a timed run for `boxen` (numbers as text, in order); sets each programmed
    // box's checksum entry. With `loeschen` the stored shows are deleted first; `alleBoxen`
    // ends with the occupancy tests.
    static QList<Eintrag> Befehlsliste(const ShowTable& table, const QStringList& boxen, bool loeschen,
                                       bool alleBoxen, const ProgrammierEinstellungen& e);

    // B 4 to 7: starts a timed run. The table must stay as it is until the run has finished.
    void starten(const ShowTable& table, const QStringList& boxen, bool loeschen, bool alleBoxen,
                 const ProgrammierEinstellungen& e);
    bool laeuft() const { return m_laeuft; }
    // The operator's abort: takes effect at the frame that announces the next box.
    void abbrechen() { stopTransmission = true; }
    // One tick of timer_SendShow.
    void timer_SendShowTimer();

    // H: the single-pass run for a list of boxes; blocks until it ends.
    void ShowUebertragen(const ShowTable& table, const QStringList& boxen, const ProgrammierEinstellungen& e);
    // I: ends a pending programming of `boxen` with their checksum entries as they stand.
    void senden_schliessen(const ShowTable& table, const QStringList& boxen,
                           const ProgrammierEinstellungen& e);
    // Closing after a run: one occupancy test of all receivers, once.
    void schliessen();

    // The estimate of the info block: E = rows x 60 div 1000 + 90 seconds.
    static QString Schaetzung(int zeilen);
    // m "min " s "sec " x "ms".
    static QString Dauer(qint64 ms);

    // State of the timed run, as the window and the tests read it.
    int sendStep = 0;
    int timeToSend = 0;
    qint64 timeLastSend = 0;
    qint64 transmissionTime = 0;
    int currentBoxPointer = 0;
    bool stopTransmission = false;
    bool deleteShowFirst = false;
    bool programmierungOffen = false;
    QStringList boxesToTransmitTo;
    QList<Eintrag> commandList;

private:
    void befehlslisteErzeugen();
    void naechsterBefehl();
    void beenden();
    void weckenPlanen();
    void text(const QString& t) const;
    void fortschritt() const;
    bool senden(const TBefehl& b, int warten) const;
    // Four end frames of every box, with their checksums and waits, then the receivers' saving.
    void abschliessen(const QStringList& boxen, const QString& showname, int zeilen, int warten,
                      int nachwarten);

    Anschluss m_anschluss;
    QTimer m_timer;
    const ShowTable* m_table = nullptr;
    ProgrammierEinstellungen m_einstellungen;
    bool m_alleBoxen = false;
    bool m_laeuft = false;
    int m_position = 0;
    int m_maximum = 1;
};
