#pragma once
#include "platform/comport.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// The upload of the packets into a transmitter: each packet written on its own, answered by
// one reply character, repeated on request. Driven by the port's readyRead and a single-shot
// reply timer started at each write, so nothing waits in a loop and nothing re-enters; the
// windows only show what it reports.
class ShowUpload : public QObject {
    Q_OBJECT
public:
    static constexpr int kAntwortMs = 1000;
    static constexpr int kMaxWiederholungen = 11;
    static constexpr qint32 kBaud = 2400;

    static constexpr char kAngenommen = 0x60;      // "`"
    static constexpr char kOhneStundenform = 0x61; // "a": accepted, firmware without the hours form
    static constexpr char kAngenommenB = 0x62;     // "b"
    static constexpr char kWiederholen = 0x63;     // "c"

    // What the upload reports as it goes.
    struct Anzeige {
        std::function<void(const QString&)> zeile; // a list line (InfoZeileAnfuegen)
        std::function<void(int position, int maximum)> fortschritt;
        std::function<void(bool sichtbar, int anzahl)> wiederholung; // lbl_retry, lbl_retry_count
    };

    explicit ShowUpload(QObject* parent = nullptr);

    // Opens the port of `nummer` at 2400 baud 8N1, DTR raised for an upload. False when it
    // does not open; the port's errorString() says why.
    static bool portOeffnen(ComPort& port, int nummer, bool dtr = true);

    // Sends `pakets` (index 0 the name packet) over the open port. In the hours form a reply
    // "a" means the transmitter's firmware is too old for it.
    void starten(ComPort* port, const QList<QByteArray>& pakets, bool stundenform, Anzeige anzeige);
    bool laeuft() const { return m_port != nullptr; }
    // Ends a running upload as failed, without a message (the port is gone).
    void abbrechen();

    // The firmware notice: as a dialog (device, tab, version) or as the label shows it.
    static QString firmwareHinweis(bool alsLabel);

signals:
    // The upload has ended; `ok` when every packet was accepted.
    void beendet(bool ok);

private:
    void paketSenden();
    void antwortLesen();
    void antwortBehandeln(quint8 antwort);
    void zeitAbgelaufen();
    // Ends the upload, then shows `dialog` (when not empty) and writes `zeile`.
    void beenden(bool ok, const QString& dialog, const QString& zeile, bool portSchliessen);
    void zeile(const QString& text) const;
    void wiederholungAnzeigen(bool sichtbar) const;

    ComPort* m_port = nullptr;
    QMetaObject::Connection m_lesen;
    QTimer m_timer;
    QList<QByteArray> m_pakets;
    bool m_stundenform = false;
    Anzeige m_anzeige;
    int m_index = 0;
    int m_wiederholungen = 0;
};
