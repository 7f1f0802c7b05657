/*
 * Programs a show into boxes by radio, in timed steps or in one blocking call. starten sets up a
 * run whose timer moves sendStep from building the command list (0) through sending one command
 * per wakeup (2) to the end (3). ShowUebertragen sends everything before it returns, and
 * senden_schliessen or schliessen end a programming left open. All of them share boxPruefsummen: a
 * box's sum is set to zero, grows with each CalcChecksum call and is read for the end command, so
 * this order must hold.
 */
#include "console/funkprogrammierung.h"

#include "app/language.h"
#include "app/zeittexte.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "radio/befehlssatz.h"
#include "radio/busywait.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcProgrammierung, "quarnel.programmierung")

std::array<qint32, 256> boxPruefsummen{};

namespace {

constexpr int kPausenKanal = 82;
constexpr int kStartWarten = 30;
constexpr int kStartPause = 500;
constexpr int kZeilenWarten = 30;
constexpr int kEndeWarten = 26;
constexpr int kLoeschenWarten = 26;
// In milliseconds, like the other waits. The saving pause is also the longest time weckenPlanen
// sets the timer for.
constexpr int kLoeschenPause = 15000;
constexpr int kSpeichernPause = 25000;
constexpr int kMessenWarten = 26;
constexpr int kEinzelStartWarten = 26;
constexpr int kSpeichernSekunden = 20;
const QString kPausenBox = QStringLiteral("1");

// The box number of a box text, when it names a box of the checksum table.
std::optional<int> boxNummer(const QString& box) {
    const auto n = parseDecimal(box);
    // Numbers 0 to 255 pass; callers index the checksum table with the result without checking
    // again.
    if (!n || *n < 0 || *n >= int(boxPruefsummen.size()))
        return std::nullopt;
    return n;
}

int zeilenzahl(const ShowTable& table) {
    // The count reported in the end command: 13 table rows give 10, and tables of three rows or
    // fewer give 0.
    return qMax(table.rowCount() - 3, 0);
}

// Each line goes out twice, once under each code of the pair; the time form decides which pair.
std::pair<int, int> zeilencodes(bool stundenform) {
    return stundenform ? std::pair{77, 78} : std::pair{52, 55};
}

} // namespace

// Returns the time to send and, as a side effect, adds the line to the box's sum, so it must run
// exactly once per line and box. The sum takes the channel and the three low bytes of a tenth of
// the returned value. For 70000 ms and channel 5 without stundenform that is 5 + 1 + 17 + 112 =
// 135, returning 700000; with it, 7000 is summed as 5 + 27 + 88 = 120, returning 70000.
int CalcChecksum(const ShowTable& table, int row, int box, int kanal, const ProgrammierEinstellungen& e) {
    // The lead is given in seconds and taken off every cue time.
    const int vorlauf = int(std::nearbyint(e.time_transmit * 1000));
    // A cue earlier than the lead goes out at 0, and is summed as it goes out.
    const int t = qMax(ZeitInMs(table.cell(2, row)) - vorlauf, 0);
    const int v = e.stundenform ? t / 10 : t;
    // A box outside the table still gets its time back, but nothing is summed.
    if (box >= 0 && box < int(boxPruefsummen.size()))
        boxPruefsummen[size_t(box)] += kanal + ((v >> 16) & 255) + ((v >> 8) & 255) + (v & 255);
    return e.stundenform ? t : t * 10;
}

// Lists a box's lines in table order. The box is compared as text, so it must be spelled the way
// getBoxNr returns it.
QList<ProgrammierZeile> ZeilenDerBox(const ShowTable& table, const QString& box, bool pause) {
    QList<ProgrammierZeile> zeilen;
    for (int row = 1; row < table.rowCount(); ++row) {
        const QString boxKanal = table.cell(1, row);
        // Rows with "1" in column 5 are left out, and so is their share of the checksum.
        if (boxKanal.isEmpty() || table.cell(5, row) == QLatin1String("1"))
            continue;
        const QString b = getBoxNr(boxKanal);
        // A row for box 1, channel 82 goes into the list of every box. Its flag stays false, so
        // Befehlsliste sends it to the box's own address; only the line appended below goes to
        // kPausenBox.
        const bool pausenzeile = b == kPausenBox && getKanalNr(boxKanal) == QLatin1String("82");
        if (b != box && !pausenzeile)
            continue;
        const int kanal = KanalNrAusBoxKanal(boxKanal);
        if (kanal >= 0)
            zeilen.append({row, kanal, false});
    }
    // The appended pause takes its time from the row before the empty last one.
    if (pause)
        zeilen.append({table.rowCount() - 2, kPausenKanal, true});
    return zeilen;
}

Funkprogrammierung::Funkprogrammierung(QObject* parent) : QObject(parent) {
    // Each wakeup plans the next one itself, because the waits differ from command to command.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Funkprogrammierung::timer_SendShowTimer);
}

// Builds the whole run in advance: deletion if wanted, then start, lines and end for each box,
// then the measurement. An entry's wartezeit is the time to wait after sending it, before the next
// one.
QList<Funkprogrammierung::Eintrag> Funkprogrammierung::Befehlsliste(const ShowTable& table,
                                                                    const QStringList& boxen, bool loeschen,
                                                                    bool alleBoxen,
                                                                    const ProgrammierEinstellungen& e) {
    QList<Eintrag> liste;
    // Start, end, deletion and measurement commands are sent four times. Callers then change the
    // last copy, so a long pause or a message comes once: the deletion waits 26, 26, 26 and 15000
    // ms.
    const auto viermal = [&](const TBefehl& b, int warten) {
        for (int i = 0; i < 4; ++i)
            liste.append({b, warten, Info::Keine, 0});
    };
    const auto [cc1, cc2] = zeilencodes(e.stundenform);

    if (loeschen) {
        viermal(Befehlssatz::ShowVonGeraetenLoeschen(), kLoeschenWarten);
        liste.last().wartezeit = kLoeschenPause;
        liste.last().info = Info::Loeschen;
    }
    for (const QString& box : boxen) {
        const auto n = boxNummer(box);
        const auto start = Befehlssatz::FunkprogrammierungStarten(box);
        if (!n || !start) {
            qCWarning(lcProgrammierung) << "box" << box << "cannot be programmed";
            continue;
        }
        // CalcChecksum only adds, so the sum of an earlier run has to be cleared first.
        boxPruefsummen[size_t(*n)] = 0;
        viermal(*start, kStartWarten);
        liste.last().wartezeit = kStartPause;
        liste.last().info = Info::Box;
        liste.last().box = *n;
        for (const ProgrammierZeile& z : ZeilenDerBox(table, box, e.pause)) {
            // Called once per line and not once per code: the two sends of a line count as one in
            // the sum.
            const int v = CalcChecksum(table, z.row, *n, z.kanal, e);
            const QString adresse = z.pausenzeile ? kPausenBox : box;
            for (const int code : {cc1, cc2}) {
                const auto zeile = Befehlssatz::ShowSenden(code, v, QString::number(z.kanal), adresse, 0);
                if (zeile)
                    liste.append({*zeile, kZeilenWarten, Info::Keine, 0});
                else
                    qCWarning(lcProgrammierung) << "line of row" << z.row << "cannot be built";
            }
        }
        // Read after the box's lines are summed. Only the low 16 bits are sent, so 70000 goes out
        // as 4464.
        viermal(*Befehlssatz::FunkprogrammierungBeenden(box, e.showname, boxPruefsummen[size_t(*n)] & 0xFFFF,
                                                        zeilenzahl(table)),
                kEndeWarten);
    }
    // Only the last box's end is followed by the long saving pause; the boxes before it go on
    // after the short wait.
    if (!liste.isEmpty()) {
        liste.last().wartezeit = kSpeichernPause;
        liste.last().info = Info::Speichern;
    }
    if (alleBoxen) {
        viermal(Befehlssatz::BelegungstestAlle(), kMessenWarten);
        liste.last().info = Info::Messen;
    }
    return liste;
}

void Funkprogrammierung::text(const QString& t) const {
    if (m_anschluss.text)
        m_anschluss.text(t);
}

void Funkprogrammierung::fortschritt() const {
    if (m_anschluss.fortschritt)
        m_anschluss.fortschritt(m_position, m_maximum);
}

bool Funkprogrammierung::senden(const TBefehl& b, int warten) const {
    // Without a connected sender this is false, which a timed run treats as a failed send.
    return m_anschluss.senden && m_anschluss.senden(b, warten);
}

void Funkprogrammierung::starten(const ShowTable& table, const QStringList& boxen, bool loeschen,
                                 bool alleBoxen, const ProgrammierEinstellungen& e) {
    // Only the address is kept, so the table must stay alive until the first wakeup has built the
    // list; later steps read commandList alone.
    m_table = &table;
    m_einstellungen = e;
    m_alleBoxen = alleBoxen;
    sendStep = 0;
    currentBoxPointer = 0;
    stopTransmission = false;
    deleteShowFirst = loeschen;
    programmierungOffen = true;
    boxesToTransmitTo = boxen;
    commandList.clear();
    m_position = 0;
    m_maximum = 1;
    fortschritt();
    transmissionTime = Clock::nowMs();
    timeLastSend = transmissionTime;
    // Nothing has been sent yet, so the first step is due at once.
    timeToSend = 0;
    m_laeuft = true;
    weckenPlanen();
}

void Funkprogrammierung::weckenPlanen() {
    // Aims kWeckenVorMs before the due time, because a timer may fire late. A time already past
    // becomes 0.
    const qint64 bis = timeLastSend + timeToSend - kWeckenVorMs - Clock::nowMs();
    m_timer.start(int(qBound(qint64(0), bis, qint64(kSpeichernPause))));
}

void Funkprogrammierung::timer_SendShowTimer() {
    if (!m_laeuft)
        return;
    // Woken too early, it goes back to the timer. With less than kSpinMs left it spins instead,
    // which blocks the thread briefly but hits the due time more closely than the timer could.
    if (Clock::nowMs() - timeLastSend <= timeToSend - kSpinMs) {
        weckenPlanen();
        return;
    }
    while (Clock::nowMs() - timeLastSend < timeToSend) {
    }
    switch (sendStep) {
    case 0:
        befehlslisteErzeugen();
        break;
    // Step 1 lasts only while befehlslisteErzeugen is at work; a wakeup in it just plans the next.
    case 1:
        break;
    case 2:
        naechsterBefehl();
        break;
    case 3:
        beenden();
        return;
    // A failed send arrives here with step -1.
    default:
        m_timer.stop();
        Dialogs::error(QStringLiteral("Show trasmission stoped! Illegal State for show transmission!"));
        beenden();
        return;
    }
    weckenPlanen();
}

void Funkprogrammierung::befehlslisteErzeugen() {
    sendStep = 1;
    text(SprachtextHolen(QStringLiteral("generating_commandList")));
    commandList = Befehlsliste(*m_table, boxesToTransmitTo, deleteShowFirst, m_alleBoxen, m_einstellungen);
    m_maximum += int(commandList.size());
    fortschritt();
    // With no commands the run goes straight to its end, as naechsterBefehl needs at least one
    // entry.
    sendStep = commandList.isEmpty() ? 3 : 2;
    currentBoxPointer = 0;
}

void Funkprogrammierung::naechsterBefehl() {
    // currentBoxPointer counts commands, not boxes.
    const Eintrag& e = commandList.at(currentBoxPointer);
    switch (e.info) {
    case Info::Loeschen:
        text(SprachtextHolen(QStringLiteral("wait_for_show_deletion")));
        break;
    case Info::Speichern:
        text(SprachtextHolen(QStringLiteral("wait_for_box_saving")));
        break;
    case Info::Messen:
        text(SprachtextHolen(QStringLiteral("Measuring")));
        break;
    case Info::Box:
        text(SprachtextHolen(QStringLiteral("uebertragung_show")) + QStringLiteral(" - Box: ") +
             QString::number(e.box));
        // A stop request is looked at only here, at a box's fourth start command, so a box whose
        // lines are under way still gets all of them.
        if (stopTransmission)
            sendStep = 3;
        break;
    case Info::Keine:
        break;
    }
    if (!senden(e.befehl, 0)) {
        // The wait is left as it was and has already passed, so the next wakeup reports the error
        // without delay.
        sendStep = -1;
        return;
    }
    // The wait counts from the return of the send call, not from its beginning.
    timeLastSend = Clock::nowMs();
    timeToSend = e.wartezeit;
    if (++currentBoxPointer == commandList.size())
        sendStep = 3;
    ++m_position;
    fortschritt();
}

void Funkprogrammierung::beenden() {
    m_timer.stop();
    m_laeuft = false;
    // Until here this held the start time; now it becomes the duration, so this may run only once
    // per run.
    transmissionTime = Clock::nowMs() - transmissionTime;
    text(Dauer(transmissionTime));
    // A run stopped by an error shows its duration but no message of completion.
    if (sendStep != -1)
        text(SprachtextHolen(QStringLiteral("uebertragung_show_fertig")));
    commandList.clear();
    // Called last, when the run is marked as over and the list is empty, so the handler can start
    // another.
    if (m_anschluss.fertig)
        m_anschluss.fertig();
}

// Blocks until all boxes are ended and the saving time is over. The sums in boxPruefsummen must
// still be those of the lines sent before.
void Funkprogrammierung::abschliessen(const QStringList& boxen, const QString& showname, int zeilen,
                                      int warten, int nachwarten) {
    for (const QString& box : boxen) {
        const auto n = boxNummer(box);
        if (!n)
            continue;
        const auto ende = Befehlssatz::FunkprogrammierungBeenden(box, showname,
                                                                 boxPruefsummen[size_t(*n)] & 0xFFFF, zeilen);
        for (int i = 0; i < 4; ++i) {
            senden(*ende, warten);
            customWait(nachwarten);
        }
        ++m_position;
        fortschritt();
    }
    text(SprachtextHolen(QStringLiteral("uebertragung_show_fertig")));
    text(SprachtextHolen(QStringLiteral("uebertragung_abschliessen")));
    // Twenty waits of one second instead of a single long one, so the progress keeps moving while
    // the boxes save.
    for (int i = 0; i < kSpeichernSekunden; ++i) {
        ++m_position;
        fortschritt();
        customWait(1000);
    }
    senden(Befehlssatz::BelegungstestAlle(), 0);
}

void Funkprogrammierung::ShowUebertragen(const ShowTable& table, const QStringList& boxen,
                                         const ProgrammierEinstellungen& e) {
    text(SprachtextHolen(QStringLiteral("uebertragung_start")));
    m_maximum = 2 * int(boxen.size()) + table.rowCount() + 19;
    m_position = 0;
    fortschritt();
    // nummern and gueltig run in parallel: the same index means the same box, and unusable box
    // texts enter neither.
    QList<int> nummern;
    QStringList gueltig;
    for (const QString& box : boxen) {
        if (const auto n = boxNummer(box)) {
            nummern.append(*n);
            gueltig.append(box);
            // All sums are cleared before the first line, since the shared pause line adds to
            // every one of them at the end.
            boxPruefsummen[size_t(*n)] = 0;
        }
    }
    for (const QString& box : gueltig) {
        const auto start = Befehlssatz::FunkprogrammierungStarten(box);
        for (int i = 0; i < 4; ++i)
            senden(*start, kEinzelStartWarten);
        ++m_position;
        fortschritt();
    }
    text(SprachtextHolen(QStringLiteral("uebertragung_boxen")) + QStringLiteral(": ") + gueltig.join(", "));
    text(SprachtextHolen(QStringLiteral("uebertragung_show")));
    // Every box gets the lines and the checksum a timed run gives it, so the receiver
    // window's comparison holds either way.
    const auto codes = zeilencodes(e.stundenform);
    const auto zeileSenden = [&](int v, int kanal, const QString& adresse) {
        for (const int code : {codes.first, codes.second})
            if (const auto zeile = Befehlssatz::ShowSenden(code, v, QString::number(kanal), adresse, 0))
                senden(*zeile, kZeilenWarten);
    };
    for (qsizetype i = 0; i < gueltig.size(); ++i) {
        // Asked for without the pause line, which would otherwise go out once for each box instead
        // of once for all.
        for (const ProgrammierZeile& z : ZeilenDerBox(table, gueltig[i], false)) {
            zeileSenden(CalcChecksum(table, z.row, nummern[i], z.kanal, e), z.kanal, gueltig[i]);
            ++m_position;
            fortschritt();
        }
    }
    if (e.pause && !nummern.isEmpty()) {
        // One pause line reaches every box in programming; each counts it once.
        int v = 0;
        // The loop runs for the sums; the time is the same for every box, so the last value serves
        // for the single send.
        for (const int n : nummern)
            v = CalcChecksum(table, table.rowCount() - 2, n, kPausenKanal, e);
        zeileSenden(v, kPausenKanal, kPausenBox);
    }
    // If the programming is open, its end is left to senden_schliessen, which uses the sums
    // gathered here.
    if (!programmierungOffen)
        abschliessen(gueltig, e.showname, zeilenzahl(table), kZeilenWarten, 0);
    text(QStringLiteral("  ---"));
    text(QString());
    // m_maximum is worked out in advance and need not equal the steps counted, so the bar is set
    // to its end.
    m_position = m_maximum;
    fortschritt();
}

void Funkprogrammierung::senden_schliessen(const ShowTable& table, const QStringList& boxen,
                                           const ProgrammierEinstellungen& e) {
    if (!programmierungOffen)
        return;
    // One step for each box and one for each second of saving, as abschliessen counts them.
    m_maximum = int(boxen.size()) + kSpeichernSekunden;
    m_position = 0;
    fortschritt();
    abschliessen(boxen, e.showname, zeilenzahl(table), kZeilenWarten, kEndeWarten);
    // Cleared at the end, so a second call sends nothing.
    programmierungOffen = false;
}

void Funkprogrammierung::schliessen() {
    if (!programmierungOffen)
        return;
    // Leaves programming without end commands, so no name, sum or line count is sent.
    senden(Befehlssatz::BelegungstestAlle(), 0);
    programmierungOffen = false;
}

QString Funkprogrammierung::Schaetzung(int zeilen) {
    // Reckons 60 ms a line plus a fixed 90 seconds: 1000 lines give 150 seconds, shown as 2min
    // 30sec.
    const int e = zeilen * 60 / 1000 + 90;
    return SprachtextHolen(QStringLiteral("trasmit_time")) +
           QStringLiteral(" %1min %2sec").arg(e / 60).arg(e % 60);
}

QString Funkprogrammierung::Dauer(qint64 ms) {
    // 125042 ms reads "2min 5sec 42ms"; the parts are not filled with zeros.
    return QStringLiteral("%1min %2sec %3ms").arg(ms / 1000 / 60).arg(ms / 1000 % 60).arg(ms % 1000);
}
