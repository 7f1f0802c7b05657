// Feeds random byte streams to the radio link's receive path: the frame synchronisation,
// the information recognition, the parser and the dispatcher, in reads of random sizes and
// with silences between them.
#include "platform/clock.h"
#include "platform/comport.h"
#include "platform/dialogs.h"
#include "radio/diagnosticlog.h"
#include "radio/eventlog.h"
#include "radio/funkverbindung.h"
#include "support/recordingcomport.h"
#include "support/scripteddialogs.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

namespace {

// Every frame that reaches a handler must have a sound checksum and a length that matches.
class FuzzLink : public Funkverbindung {
public:
    using Funkverbindung::Funkverbindung;

protected:
    void AnzeigeNachBefehl(const TBefehl& f, bool) override { check(f); }
    void Request_Empfaengertest_Einzeln(const TBefehl& f) override { check(f); }
    void Request_Reichweitentest_Einzeln(const TBefehl& f) override { check(f); }
    void Reichweitentest_Einzeln(const TBefehl& f) override { check(f); }
    void OhmAntwort_Einzeln(const TBefehl& f) override { check(f); }
    void Renumbering_All(const TBefehl& f) override { check(f); }
    bool KonsoleFolgtFremdsender() const override { return true; }

private:
    static void check(const TBefehl& f) {
        if (!f.checkPruefsumme() || f.FDaten.size() != f.FLaenge ||
            (f.FEinsprung != 85 && f.FEinsprung != 170))
            std::abort();
    }
};

qint64 now = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    Dialogs::script();
    Clock::setMonotonicSource([] { return now; });
    QLoggingCategory::setFilterRules(QStringLiteral("quarnel.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    auto fake = std::make_unique<RecordingComPort>();
    RecordingComPort* port = fake.get();
    FuzzLink link(std::move(fake));
    DiagnosticLog diag;
    diag.setRunLog();
    EventLog events;
    link.setProtokolle(&diag, &events);
    port->openFake();

    // The first byte sets the state: information read, request pending, armed.
    const uint8_t flags = data[0];
    link.modeminformationenGelesen = flags & 1;
    link.modemAnfrageOffen = flags & 2;
    link.isArmed = flags & 4;
    link.akt_id = QStringLiteral("1193046");
    link.erwarteteBefehle = {"1193046", "170 2 15", "170 9 15 1", "170 9 15 15"};
    link.anzBefehle = 3;

    // Then chunks: a length byte (its top bit: silence before the chunk), the bytes.
    size_t i = 1;
    while (i < size) {
        const uint8_t head = data[i++];
        const size_t n = std::min<size_t>(head & 0x3F, size - i);
        if (head & 0x80) {
            now += Funkverbindung::kStilleMs;
            link.StilleTesten();
        }
        port->inject(QByteArray(reinterpret_cast<const char*>(data + i), qsizetype(n)));
        i += n;
        if (link.empfangsBytes.size() > kMaxWartendeBytes + 300)
            std::abort();
    }
    now += Funkverbindung::kStilleMs;
    link.StilleTesten();
    if (!link.empfangsBytes.isEmpty() || !link.empfangeneBefehle.isEmpty())
        std::abort();
    return 0;
}
