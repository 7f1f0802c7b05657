// The receiver window's reports to the network status feed.
#include "platform/ansitext.h"
#include "radio/statusmeldung.h"
#include "radio/ui/unit_NetworkSocket.h"
#include "radio/ui/unit_empfang.h"

bool Tfrm_empfang::TCPAktive() const { return NetworkSocket && NetworkSocket->TCPAktive; }

void Tfrm_empfang::GeraetStatusMelden(const QString& id) {
    const TPosition p = geraeteliste.Geraet_Position(id);
    diagnose(QStringLiteral("1"));
    TGeraet* geraet = Geraeteliste::PositionGefunden(p) ? GeraetZuId(id) : nullptr;
    diagnose(QStringLiteral("1"));
    // Written to the log, not shown: a box here would open inside the receive path.
    if (!geraet) {
        diagnose("Statusmeldung: Gerät " + id + " nicht in der Geräteliste", true);
        return;
    }
    const QByteArray zeichen = GeraetStatusZeichen(*geraet);
    if (!zeichen.isEmpty() && NetworkSocket)
        NetworkSocket->AddBacklog(AnsiText::decode(zeichen));
}
