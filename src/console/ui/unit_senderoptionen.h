#pragma once
#include "platform/comport.h"
#include "radio/funkverbindung.h"

#include <QByteArray>
#include <QDialog>
#include <QTimer>
#include <memory>

class BitBtn;
class QLabel;
class QLineEdit;

// The transmitter's frequency, power and security key, set over a port of the window's own
// on the radio port's number while the receiver window holds that port closed. The window
// asks the transmitter for its information on opening and after a new key, and shows the
// five-byte answer.
class Tfrm_senderoptionen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_senderoptionen(QWidget* parent = nullptr);
    ~Tfrm_senderoptionen() override;

    // An answer that has not come by then is given up.
    static constexpr int kAntwortMs = 500;
    // The wait after a new key before the information is asked for.
    static constexpr int kSchluesselWarteMs = 100;

    void FormShow();
    void bSchließenClick();
    void bSecKeyClick();
    void bFregClick();
    void bPowerClick();

    // Writes a command with RTS raised around write and drain; sets the command-sent flag.
    bool Befehl_senden(const Senderbefehl& befehl);
    // Clears the reply text and asks for the transmitter's information (RTS off).
    void RequestAnfordern();
    void naechster_Befehl();
    void Befehle_abarbeiten();
    void Befehle_verarbeiten();
    void ApdComPortTriggerAvail();

    // The window's port (a serial port unless replaced).
    void setComPort(std::unique_ptr<ComPort> port);
    std::unique_ptr<ComPort> ApdComPort;

    QLineEdit* eSys = nullptr;
    QLineEdit* eSecKey = nullptr;
    QLineEdit* eFreg = nullptr;
    QLineEdit* ePower = nullptr;
    BitBtn* bSecKey = nullptr;
    BitBtn* bFreg = nullptr;
    BitBtn* bPower = nullptr;
    BitBtn* bSchließen = nullptr;
    QLabel* lStatusLog = nullptr;

    // The transmitter's answer as five decimal numbers separated by blanks, and its values.
    QString antwortText;
    std::array<int, 5> antwort{};

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // One setting from its field: hidden button, checked value, written command.
    bool einstellungSenden(BitBtn* knopf, const QString& F, const QString& K, const QString& P);
    void anfrageAbgelaufen();

    bool ersteAntwort = true;
    bool befehlGesendet = false;
    bool anfrageOffen = false;
    QByteArray empfangen;
    QTimer m_anfrage;
};

extern Tfrm_senderoptionen* frm_senderoptionen;
