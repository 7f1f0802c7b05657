/*
 * Sends packets to a transmitter over a serial port, one at a time, moving to the next only when
 * the current one is accepted. Each write starts the reply timer, and both readyRead and the
 * time-out lead to the same reply handling, which advances, repeats the packet or ends the upload.
 * The port pointer doubles as the running flag: it is set at the start and cleared in beenden,
 * which every ending passes through. The caller must hand over an open port and at least one
 * packet.
 */
#include "console/showupload.h"

#include "app/language.h"
#include "platform/dialogs.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUpload, "quarnel.upload")

namespace {
// The transmitter's notices break lines as LF CR.
const QString kUmbruch = QStringLiteral("\n\r");

// Cuts a language text before its first percent sign, so "Send %1 / %2" gives "Send "; a text
// without one comes back whole.
QString textBisProzent(const QString& key) {
    const QString text = SprachtextHolen(key);
    const qsizetype prozent = text.indexOf('%');
    return prozent < 0 ? text : text.left(prozent);
}
} // namespace

ShowUpload::ShowUpload(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kAntwortMs);
    connect(&m_timer, &QTimer::timeout, this, &ShowUpload::zeitAbgelaufen);
}

bool ShowUpload::portOeffnen(ComPort& port, int nummer, bool dtr) {
    PortSettings s;
    s.baudRate = kBaud;
    port.setSettings(s);
    port.setComNumber(nummer);
    if (!port.open())
        return false;
    if (dtr)
        port.setDtr(true);
    return true;
}

QString ShowUpload::firmwareHinweis(bool alsLabel) {
    struct Geraet {
        const char* name;
        const char* version;
        const char* labelTrenner;
    };
    static const Geraet geraete[] = {
        {"PQ7-48Z:  ", "4.6.0", "\t\t"}, {"HQ7-26Z/48Z:", "4.3.75", "\t\t"}, {"Q7 Ignaro:", "1.56", "\t"}};
    QStringList zeilen{SprachtextHolen(QStringLiteral("format_24h_achtung")),
                       SprachtextHolen(QStringLiteral("format_24h_text"))};
    for (const Geraet& g : geraete)
        zeilen.append(alsLabel ? QStringLiteral("\t") + g.name + g.labelTrenner + g.version
                               : QString::fromLatin1(g.name) + QStringLiteral("\t") + g.version);
    return zeilen.join(kUmbruch);
}

void ShowUpload::starten(ComPort* port, const QList<QByteArray>& pakets, bool stundenform, Anzeige anzeige) {
    m_port = port;
    m_pakets = pakets;
    m_stundenform = stundenform;
    m_anzeige = std::move(anzeige);
    m_index = 0;
    m_wiederholungen = 0;
    // The handle is kept so that beenden can cut this one connection; the port object outlives the
    // upload.
    m_lesen = connect(m_port, &ComPort::readyRead, this, &ShowUpload::antwortLesen);
    if (m_anzeige.fortschritt)
        m_anzeige.fortschritt(0, int(m_pakets.size()) - 1);
    paketSenden();
}

void ShowUpload::abbrechen() {
    // Both texts are empty, so no dialog or list line appears, but the port is closed and
    // beendet(false) is still emitted.
    if (laeuft())
        beenden(false, {}, {}, true);
}

void ShowUpload::zeile(const QString& text) const {
    if (m_anzeige.zeile)
        m_anzeige.zeile(text);
}

void ShowUpload::wiederholungAnzeigen(bool sichtbar) const {
    if (m_anzeige.wiederholung)
        m_anzeige.wiederholung(sichtbar, m_wiederholungen);
}

void ShowUpload::paketSenden() {
    const int maximum = int(m_pakets.size()) - 1;
    const QString max = QString::number(maximum);
    // The index is padded to the width of the last one: with 12 packets, index 3 shows as " 3 /
    // 11".
    zeile(textBisProzent(QStringLiteral("msg_transmit_sendpaket")) +
          QString::number(m_index).rightJustified(max.size(), ' ') + QStringLiteral(" / ") + max);
    // Input left from an earlier reply must go before the write, or its first byte would be taken
    // as the answer to this packet.
    m_port->clearInput();
    m_timer.start();
    if (!m_port->write(m_pakets.at(m_index))) {
        // A port that takes no bytes ends the upload at once, as a silent transmitter would.
        qCWarning(lcUpload) << "packet" << m_index << "not written:" << m_port->errorString();
        zeitAbgelaufen();
    }
}

void ShowUpload::antwortLesen() {
    if (!laeuft())
        return;
    const QByteArray bytes = m_port->readAll();
    // An empty read leaves the reply timer running, so the time-out still applies.
    if (bytes.isEmpty())
        return;
    m_timer.stop();
    // Only the first byte decides; further bytes of the same read are dropped.
    antwortBehandeln(quint8(bytes.at(0)));
}

void ShowUpload::zeitAbgelaufen() {
    if (!laeuft())
        return;
    // A reply that came with the time-out, before its readyRead, still counts.
    if (m_port->bytesWaiting() > 0) {
        const QByteArray bytes = m_port->readAll();
        if (!bytes.isEmpty()) {
            antwortBehandeln(quint8(bytes.at(0)));
            return;
        }
    }
    const QString text = SprachtextHolen(QStringLiteral("msg_timeout"));
    beenden(false, text, text, true);
}

void ShowUpload::antwortBehandeln(quint8 antwort) {
    switch (char(antwort)) {
    case kOhneStundenform:
        // Only the hours form makes this reply fatal; otherwise it counts as an acceptance and
        // falls through.
        if (m_stundenform) {
            beenden(false, firmwareHinweis(false),
                    SprachtextHolen(QStringLiteral("msg_uebertragung_software_alt")), false);
            return;
        }
        [[fallthrough]];
    case kAngenommen:
    case kAngenommenB:
        zeile(SprachtextHolen(char(antwort) == kAngenommenB ? QStringLiteral("msg_tarvo_98")
                                                            : QStringLiteral("msg_tarvo_97")));
        // The repeat count belongs to a single packet, so an acceptance starts it afresh.
        m_wiederholungen = 0;
        wiederholungAnzeigen(false);
        ++m_index;
        // The index has already moved on: after the last of 5 packets it is 5, which is capped to
        // the maximum of 4.
        if (m_anzeige.fortschritt)
            m_anzeige.fortschritt(qMin(m_index, int(m_pakets.size()) - 1), int(m_pakets.size()) - 1);
        break;
    case kWiederholen:
        zeile(SprachtextHolen(QStringLiteral("msg_tarvo_99")));
        ++m_wiederholungen;
        wiederholungAnzeigen(true);
        // The eleventh request for the same packet ends the upload, so a packet is written at most
        // 11 times.
        if (m_wiederholungen >= kMaxWiederholungen) {
            const QString text = SprachtextHolen(QStringLiteral("msg_retry_timeout"));
            beenden(false, text, text, false);
            return;
        }
        break;
    default: {
        // A garbled reply is never taken as accepted: the packet may be lost or, resent, stored twice.
        const QString text =
            SprachtextHolen(QStringLiteral("msg_antwort_unbekannt"))
                .arg(m_index)
                .arg(QStringLiteral("0x") + QString::number(antwort, 16).rightJustified(2, '0').toUpper());
        beenden(false, text, text, false);
        return;
    }
    }
    // After a repeat request the index is unchanged, so this sends the same packet again.
    if (m_index < m_pakets.size()) {
        paketSenden();
        return;
    }
    beenden(true, {}, SprachtextHolen(QStringLiteral("msg_transmit_ok")), false);
}

void ShowUpload::beenden(bool ok, const QString& dialog, const QString& text, bool portSchliessen) {
    m_timer.stop();
    disconnect(m_lesen);
    ComPort* port = m_port;
    // Cleared before the port closes and the dialog opens, so a late reply or time-out finds no
    // running upload and returns.
    m_port = nullptr;
    if (portSchliessen)
        port->close();
    // The dialog runs an event loop: the upload is over before it opens.
    if (!dialog.isEmpty())
        Dialogs::error(dialog);
    if (!text.isEmpty())
        zeile(text);
    wiederholungAnzeigen(false);
    // Emitted last, when no member is touched any more, so a receiver may start the next upload
    // from here.
    emit beendet(ok);
}
