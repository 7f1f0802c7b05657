/*
 * Reads a transmitter's settings over a serial port and writes single ones back. Showing the
 * window opens the port and sends a request; incoming bytes are searched for a valid five-byte
 * answer, which is turned into text, then into numbers and then into the fields. A send button
 * checks its field, writes one command and, for the key alone, asks for the settings again.
 * anfrageOffen decides whether incoming bytes count at all, and befehlGesendet lets one answer
 * through after something was sent. Closing by any route ends in done, which releases the port for
 * the receiver window.
 */
#include "console/ui/unit_senderoptionen.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/dialogs.h"
#include "platform/ui/bitbtn.h"
#include "radio/busywait.h"
#include "radio/empfangssynchronisation.h"
#include "radio/ui/unit_empfang.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tfrm_senderoptionen* frm_senderoptionen = nullptr;

namespace {
// The length is given because the request contains a zero byte, at which a plain C string would
// end.
const QByteArray kInformationsanfrage("\xC8\x01\x00\xC9", 4);
} // namespace

Tfrm_senderoptionen::Tfrm_senderoptionen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_senderoptionen");
    setWindowTitle("frm_senderoptionen");

    auto* felder = new QGridLayout;
    // Adds one row of label, field and optional send button; a null knopf leaves the row without
    // one. The label shows its object name until FormularUebersetzen runs.
    auto zeile = [this, felder](const char* labelName, const char* feldName, BitBtn** knopf,
                                const char* knopfName) {
        auto* l = new QLabel(QString::fromLatin1(labelName), this);
        l->setObjectName(labelName);
        auto* e = new QLineEdit(this);
        e->setObjectName(feldName);
        const int r = felder->rowCount();
        felder->addWidget(l, r, 0);
        felder->addWidget(e, r, 1);
        if (knopf) {
            *knopf = makeBitBtn(knopfName, "Send", this);
            (*knopf)->setAutoDefault(false);
            felder->addWidget(*knopf, r, 2);
        }
        return e;
    };
    eSys = zeile("lSys", "eSys", nullptr, nullptr);
    eSys->setReadOnly(true);
    eSecKey = zeile("lSecKey", "eSecKey", &bSecKey, "bSecKey");
    eFreg = zeile("lFreg", "eFreg", &bFreg, "bFreg");
    ePower = zeile("lPower", "ePower", &bPower, "bPower");
    lStatusLog = new QLabel(this);
    lStatusLog->setObjectName("lStatusLog");
    bSchließen = makeBitBtn("bSchließen", "Close", this);
    // As with the send buttons, Enter in a field would otherwise press an auto-default button of
    // the dialog.
    bSchließen->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(lStatusLog);
    layout->addLayout(buttonRow({bSchließen}));

    connect(bSecKey, &QPushButton::clicked, this, &Tfrm_senderoptionen::bSecKeyClick);
    connect(bFreg, &QPushButton::clicked, this, &Tfrm_senderoptionen::bFregClick);
    connect(bPower, &QPushButton::clicked, this, &Tfrm_senderoptionen::bPowerClick);
    connect(bSchließen, &QPushButton::clicked, this, &Tfrm_senderoptionen::bSchließenClick);
    // Only the operator's typing shows a send button again, not a shown answer.
    connect(eSecKey, &QLineEdit::textEdited, bSecKey, &QWidget::show);
    connect(eFreg, &QLineEdit::textEdited, bFreg, &QWidget::show);
    connect(ePower, &QLineEdit::textEdited, bPower, &QWidget::show);
    // The port has to exist before the first show, since FormShow uses it without a null check.
    setComPort(std::make_unique<SerialComPort>());
    m_anfrage.setSingleShot(true);
    connect(&m_anfrage, &QTimer::timeout, this, &Tfrm_senderoptionen::anfrageAbgelaufen);

    if (frm_main)
        restoreWindowPlace(this, frm_main->windowX_senderoptionen, frm_main->windowY_senderoptionen);
}

Tfrm_senderoptionen::~Tfrm_senderoptionen() = default;

// Assigning destroys the former port and its connection with it, so only the new port delivers
// bytes. The port passed in must not be null.
void Tfrm_senderoptionen::setComPort(std::unique_ptr<ComPort> port) {
    ApdComPort = std::move(port);
    connect(ApdComPort.get(), &ComPort::readyRead, this, &Tfrm_senderoptionen::ApdComPortTriggerAvail);
}

void Tfrm_senderoptionen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_senderoptionen::FormShow() {
    // Each opening starts afresh: the first answer will hide the send buttons, which are all shown
    // again below.
    ersteAntwort = true;
    befehlGesendet = false;
    FormularUebersetzen(this);
    for (BitBtn* b : {bSchließen, bSecKey, bFreg, bPower}) {
        b->setText(SprachtextHolen(b->objectName()));
        b->show();
    }
    for (QLineEdit* e : {eSys, eSecKey, eFreg, ePower})
        e->clear();

    // The radio port and this window's port are the same device: one of them only.
    if (frm_empfang && frm_empfang->ApdComPort && frm_empfang->ApdComPort->isOpen()) {
        Dialogs::information(SprachtextHolen(QStringLiteral("receiver_schließen")));
        // Queued because this runs inside showEvent; the dialog is closed only after showing has
        // finished.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    ApdComPort->close();
    ApdComPort->setComNumber(frm_main ? frm_main->receiver_port : 0);
    ApdComPort->setSettings(PortSettings{});
    if (!ApdComPort->open()) {
        const QString text = SprachtextHolen(QStringLiteral("connection_error"));
        Dialogs::error(text);
        ApdComPort->close();
        ApdComPort->setComNumber(0);
        lStatusLog->setText(text);
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // The request and its answer run with RTS low; only Befehl_senden raises it.
    ApdComPort->setRts(false);
    lStatusLog->setText(QStringLiteral("Offen"));
    RequestAnfordern();
}

// flushAndDrain has to finish before RTS drops, or the last bytes could still be on their way out.
// After a failed write the drain is skipped, but RTS is lowered all the same and the command still
// counts as sent.
bool Tfrm_senderoptionen::Befehl_senden(const Senderbefehl& befehl) {
    ApdComPort->setRts(true);
    const bool geschrieben =
        ApdComPort->write(Funkverbindung::SenderbefehlBytes(befehl)) && ApdComPort->flushAndDrain();
    ApdComPort->setRts(false);
    befehlGesendet = true;
    return geschrieben;
}

// Old text, half-received bytes and the port's input are cleared first, so leftovers cannot pass
// as the new answer. Both flags are set before the write so that an early answer is not turned
// away. If the write fails, the timer still ends the request.
void Tfrm_senderoptionen::RequestAnfordern() {
    antwortText.clear();
    empfangen.clear();
    ApdComPort->clearInput();
    anfrageOffen = true;
    befehlGesendet = true;
    m_anfrage.start(kAntwortMs);
    if (!ApdComPort->write(kInformationsanfrage) || !ApdComPort->flushAndDrain())
        lStatusLog->setText(SprachtextHolen(QStringLiteral("connection_error")));
}

// Callers fill just one of F, K and P and leave the others empty. The button is hidden even when
// the value is refused or the write fails; typing in its field brings it back.
bool Tfrm_senderoptionen::einstellungSenden(BitBtn* knopf, const QString& F, const QString& K,
                                            const QString& P) {
    knopf->hide();
    const std::optional<Senderbefehl> befehl = Funkverbindung::BefehlVorbereiten(F, K, P);
    if (!befehl) {
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_sendereinstellung_ungueltig")));
        return false;
    }
    if (!Befehl_senden(*befehl)) {
        lStatusLog->setText(SprachtextHolen(QStringLiteral("connection_error")));
        return false;
    }
    return true;
}

void Tfrm_senderoptionen::bSecKeyClick() {
    if (!einstellungSenden(bSecKey, {}, eSecKey->text(), {}))
        return;
    // The answer that follows rewrites all four fields, not just the key. Frequency and power are
    // sent without such a query.
    customWait(kSchluesselWarteMs);
    RequestAnfordern();
}

void Tfrm_senderoptionen::bFregClick() {
    einstellungSenden(bFreg, eFreg->text(), {}, {});
}

void Tfrm_senderoptionen::bPowerClick() {
    einstellungSenden(bPower, {}, {}, ePower->text());
}

void Tfrm_senderoptionen::ApdComPortTriggerAvail() {
    // Read even when no request is open, so that unasked bytes leave the port instead of piling up
    // ahead of the next answer.
    const QByteArray bytes = ApdComPort->readAll();
    if (!anfrageOffen)
        return;
    // An answer may arrive in pieces: up to four bytes wait here for the next call. With two stray
    // bytes ahead of it, the answer is found on the third try.
    empfangen += bytes;
    // Bytes ahead of the answer are dropped one by one until five pass the test.
    while (empfangen.size() >= 5) {
        const QByteArray fuenf = empfangen.left(5);
        if (!istModeminformation(fuenf)) {
            empfangen.remove(0, 1);
            continue;
        }
        anfrageOffen = false;
        m_anfrage.stop();
        empfangen.clear();
        // Read as unsigned, so the byte C8 becomes 200 and not -56.
        QStringList zahlen;
        for (const char c : fuenf)
            zahlen.append(QString::number(quint8(c)));
        antwortText = zahlen.join(' ');
        Befehle_verarbeiten();
        return;
    }
}

// Gives up quietly: the fields keep their contents and an answer that comes later is ignored.
void Tfrm_senderoptionen::anfrageAbgelaufen() {
    anfrageOffen = false;
    empfangen.clear();
}

// The values start at zero, so missing parts read as 0. The text is used up here and cannot be
// taken twice.
void Tfrm_senderoptionen::naechster_Befehl() {
    antwort = {};
    if (!antwortText.isEmpty()) {
        const QStringList teile = antwortText.split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i < 5 && i < teile.size(); ++i)
            antwort[size_t(i)] = teile[i].toInt();
    }
    antwortText.clear();
}

// The first two bytes form one number, high byte first, and the power is shown one above its byte:
// 1 44 7 20 9 gives 300, 7, 20 and 10.
void Tfrm_senderoptionen::Befehle_abarbeiten() {
    eSys->setText(QString::number(antwort[0] * 256 + antwort[1]));
    eSecKey->setText(QString::number(antwort[2]));
    eFreg->setText(QString::number(antwort[3]));
    ePower->setText(QString::number(antwort[4] + 1));
    // Only the first answer after opening hides the send buttons; a later one, after a new key,
    // leaves them as they are.
    if (ersteAntwort) {
        ersteAntwort = false;
        for (BitBtn* b : {bSecKey, bFreg, bPower})
            b->hide();
    }
}

// Clearing the flag at the end means a further answer is shown only after another send.
void Tfrm_senderoptionen::Befehle_verarbeiten() {
    if (!befehlGesendet)
        return;
    naechster_Befehl();
    Befehle_abarbeiten();
    befehlGesendet = false;
}

void Tfrm_senderoptionen::bSchließenClick() {
    close();
}

// The close button, Escape and the window's own close all end here.
void Tfrm_senderoptionen::done(int result) {
    if (frm_main)
        storeWindowPlace(this, frm_main->windowX_senderoptionen, frm_main->windowY_senderoptionen);
    // A request still open is dropped along with the port, so its timeout cannot fire after
    // closing.
    m_anfrage.stop();
    anfrageOffen = false;
    ApdComPort->close();
    QDialog::done(result);
}
