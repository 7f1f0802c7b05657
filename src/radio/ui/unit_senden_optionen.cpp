/*
 * Edits the send times, the send kind, the timeouts, the timecode offset, the child lock and the
 * transmitter's own values. showEvent() fills the fields from frm_main, the event filter polices
 * typing, and EingabenSpeichern() carries the result to frm_main, the settings file and
 * frm_watcher. aenderungGemacht links these steps: loading and saving clear it, and closeEvent()
 * asks about saving while it is set. Some actions do not wait for saving: the transmitter buttons
 * send at once, and the offset fields and timecode buttons act directly on frm_watcher.
 */
#include "radio/ui/unit_senden_optionen.h"

#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/ui/unit_watcher.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_passworteingabe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

Tfrm_senden_optionen* frm_senden_optionen = nullptr;

namespace {

// Milliseconds granted to the transmitter to answer before its values are read or the next request
// goes out.
constexpr int kAntwortWarteMs = 100;
// Start text of both time labels. It has the form of a time because versatzGeaendert() and
// bTimecodeEinClick() read the labels back as numbers.
const QString kNullzeit = QStringLiteral("00:00:00,00");

// Creates a named child. The name matters beyond debugging, since showEvent() uses the object
// names of some boxes as language keys. Buttons lose auto-default so that Enter in a field does
// not press one; the test is made at compile time because the other widget types have no such
// setter.
template <typename T> T* neu(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromUtf8(name));
    if constexpr (std::is_base_of_v<QPushButton, T>)
        w->setAutoDefault(false);
    return w;
}

bool istZiffer(const QKeyEvent* e) { return e->text().size() == 1 && e->text().at(0).isDigit(); }
// Arrow and modifier keys bring no text, whereas Tab does bring one and so has to be named.
bool istSteuertaste(const QKeyEvent* e) {
    // Moving within the field and leaving it are no input.
    return e->text().isEmpty() || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
}

} // namespace

Tfrm_senden_optionen::Tfrm_senden_optionen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_senden_optionen");
    setWindowTitle("frm_senden_optionen");
    move(0, 0);

    zeiten = neu<QGroupBox>(this, "gbSendezeiten");
    eVorlaufzeit = neu<QLineEdit>(zeiten, "eVorlaufzeit");
    eSendezeit = neu<QLineEdit>(zeiten, "eSendezeit");
    eAbstand = neu<QLineEdit>(zeiten, "eAbstand");
    bSendezeiten_Standardherstellung = neu<BitBtn>(zeiten, "bSendezeiten_Standardherstellung");
    auto* zl = new QFormLayout(zeiten);
    zl->addRow(neu<QLabel>(zeiten, "lVorlaufzeit"), eVorlaufzeit);
    zl->addRow(neu<QLabel>(zeiten, "lSendezeit"), eSendezeit);
    zl->addRow(neu<QLabel>(zeiten, "lAbstand"), eAbstand);
    zl->addRow(bSendezeiten_Standardherstellung);

    arten = neu<QGroupBox>(this, "gbSendearten");
    rb_senden_art_box_kanal = neu<QRadioButton>(arten, "rb_senden_art_box_kanal");
    rb_senden_art_showzeit = neu<QRadioButton>(arten, "rb_senden_art_showzeit");
    rb_senden_art_extern = neu<QRadioButton>(arten, "rb_senden_art_extern");
    auto* al = new QVBoxLayout(arten);
    for (QRadioButton* rb : {rb_senden_art_box_kanal, rb_senden_art_showzeit, rb_senden_art_extern}) {
        al->addWidget(rb);
        // clicked reports the operator's choice only. The setChecked() calls in showEvent() do not
        // emit it, so loading the settings neither runs sendeartGewaehlt() nor counts as a change.
        connect(rb, &QRadioButton::clicked, this, [this, rb] { sendeartGewaehlt(rb); });
    }

    auto* timeouts = neu<QGroupBox>(this, "gbTimeouts");
    eTimeoutE = neu<QLineEdit>(timeouts, "eTimeoutE");
    eTimeoutS = neu<QLineEdit>(timeouts, "eTimeoutS");
    cbInfinity = neu<QCheckBox>(timeouts, "cbInfinity");
    cbAutoSync = neu<QCheckBox>(timeouts, "cbAutoSync");
    eAutoSync = neu<QLineEdit>(timeouts, "eAutoSync");
    auto* tl = new QFormLayout(timeouts);
    tl->addRow(neu<QLabel>(timeouts, "lTimeoutE"), eTimeoutE);
    tl->addRow(neu<QLabel>(timeouts, "lTimeoutS"), eTimeoutS);
    tl->addRow(cbInfinity);
    tl->addRow(cbAutoSync, eAutoSync);

    auto* timecode = neu<QGroupBox>(this, "gbTimecode");
    bTimecodePort = neu<QPushButton>(timecode, "bTimecodePort");
    bTimecodeEin = neu<BitBtn>(timecode, "bTimecodeEin");
    bTimecodeAus = neu<BitBtn>(timecode, "bTimecodeAus");
    // bTimecodePortClick() enables the start button once a port is open, and the stop button
    // becomes available only after a start.
    bTimecodeEin->setEnabled(false);
    bTimecodeAus->setEnabled(false);
    cbSekunden = neu<QCheckBox>(timecode, "cbSekunden");
    eTimecodeTimeoutZeit = neu<QLineEdit>(timecode, "eTimecodeTimeoutZeit");
    eVorzeichen = neu<QLineEdit>(timecode, "eVorzeichen");
    eStunden = neu<QLineEdit>(timecode, "eStunden");
    eMinuten = neu<QLineEdit>(timecode, "eMinuten");
    eSekunden = neu<QLineEdit>(timecode, "eSekunden");
    eMSekunden = neu<QLineEdit>(timecode, "eMSekunden");
    eVorzeichen->setText(QStringLiteral("-"));
    for (QLineEdit* e : {eStunden, eMinuten, eSekunden, eMSekunden})
        e->setText(QStringLiteral("00"));
    for (QLineEdit* e : versatzfelder())
        e->setMaximumWidth(36);
    lTarvoZeit = neu<QLabel>(timecode, "lTarvoZeit");
    lShowzeit = neu<QLabel>(timecode, "lShowzeit");
    lTarvoZeit->setText(kNullzeit);
    lShowzeit->setText(kNullzeit);
    auto* cl = new QGridLayout(timecode);
    cl->addWidget(bTimecodePort, 0, 0);
    cl->addWidget(bTimecodeEin, 0, 1);
    cl->addWidget(bTimecodeAus, 0, 2);
    cl->addWidget(cbSekunden, 1, 0);
    cl->addWidget(eTimecodeTimeoutZeit, 1, 1);
    auto* versatzZeile = new QHBoxLayout;
    for (QLineEdit* e : versatzfelder())
        versatzZeile->addWidget(e);
    cl->addLayout(versatzZeile, 2, 0, 1, 3);
    cl->addWidget(lTarvoZeit, 3, 0);
    cl->addWidget(lShowzeit, 3, 1);

    auto* sonstiges = neu<QGroupBox>(this, "gbSonstiges");
    rb_track_warnung_an = neu<QCheckBox>(sonstiges, "rb_track_warnung_an");
    rb_kindersicherung_an = neu<QCheckBox>(sonstiges, "rb_kindersicherung_an");
    bPasswortAendern = neu<BitBtn>(sonstiges, "bPasswortAendern");
    auto* sl = new QVBoxLayout(sonstiges);
    sl->addWidget(rb_track_warnung_an);
    sl->addWidget(rb_kindersicherung_an);
    sl->addWidget(bPasswortAendern);

    sender = neu<QGroupBox>(this, "gbSender");
    eSys = neu<QLineEdit>(sender, "eSys");
    eSys->setReadOnly(true);
    eSecKey = neu<QLineEdit>(sender, "eSecKey");
    eFreg = neu<QLineEdit>(sender, "eFreg");
    ePower = neu<QLineEdit>(sender, "ePower");
    bSecKey = neu<BitBtn>(sender, "bSecKey");
    bFreg = neu<BitBtn>(sender, "bFreg");
    bPower = neu<BitBtn>(sender, "bPower");
    bPortAendern = neu<BitBtn>(sender, "bPortAendern");
    auto* rl = new QGridLayout(sender);
    rl->addWidget(neu<QLabel>(sender, "lSys"), 0, 0);
    rl->addWidget(eSys, 0, 1);
    int zeile = 1;
    for (auto [feld, knopf, name] : {std::tuple{eSecKey, bSecKey, "lSecKey"}, {eFreg, bFreg, "lFreg"}, {ePower, bPower, "lPower"}}) {
        rl->addWidget(neu<QLabel>(sender, name), zeile, 0);
        rl->addWidget(feld, zeile, 1);
        rl->addWidget(knopf, zeile, 2);
        // Setting a text by program does not emit textEdited, which is why filling in the
        // transmitter's values leaves the button hidden.
        knopf->hide();
        // Only the operator's typing offers a send; the transmitter's answer does not.
        connect(feld, &QLineEdit::textEdited, knopf, &QWidget::show);
        ++zeile;
    }
    rl->addWidget(bPortAendern, zeile, 0, 1, 3);

    bOk = neu<BitBtn>(this, "bOk");
    bSchliessen = neu<BitBtn>(this, "bSchließen");
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(bOk);
    knoepfe->addWidget(bSchliessen);

    auto* gitter = new QGridLayout(this);
    gitter->addWidget(zeiten, 0, 0);
    gitter->addWidget(arten, 0, 1);
    gitter->addWidget(timeouts, 1, 0);
    gitter->addWidget(timecode, 1, 1);
    gitter->addWidget(sonstiges, 2, 0);
    gitter->addWidget(sender, 2, 1);
    gitter->addLayout(knoepfe, 3, 0, 1, 2);

    // This caption doubles as the mark that no timecode port has been chosen yet;
    // bTimecodePortClick() compares against it.
    bTimecodePort->setText(SprachtextHolen(QStringLiteral("menu_empfang_port")));
    cbSekunden->setText(SprachtextHolen(QStringLiteral("cbSekunden")));

    for (QLineEdit* e : zahlenfelder())
        e->installEventFilter(this);
    for (QLineEdit* e : versatzfelder())
        e->installEventFilter(this);
    eTimecodeTimeoutZeit->installEventFilter(this);
    eTimeoutE->installEventFilter(this);

    connect(cbInfinity, &QCheckBox::clicked, this, [this] {
        eTimeoutE->setEnabled(!cbInfinity->isChecked());
        if (frm_watcher) // the console reads the box as it stands
            frm_watcher->sendeoptionen.cbInfinity = cbInfinity->isChecked();
        // While the box is ticked, key releases skip the limit against eTimeoutE, so the two
        // dependent fields may have grown past it and are pulled back here.
        timeoutKorrekturen();
        aenderungGemacht = true;
    });
    connect(cbAutoSync, &QCheckBox::clicked, this, [this] {
        eAutoSync->setEnabled(cbAutoSync->isChecked());
        if (frm_watcher)
            frm_watcher->sendeoptionen.cbAutoSync = cbAutoSync->isChecked();
        aenderungGemacht = true;
    });
    connect(cbSekunden, &QCheckBox::clicked, this,
            [this] { eTimecodeTimeoutZeit->setEnabled(cbSekunden->isChecked()); });
    connect(rb_track_warnung_an, &QCheckBox::clicked, this, [this] { aenderungGemacht = true; });
    connect(rb_kindersicherung_an, &QCheckBox::clicked, this, &Tfrm_senden_optionen::kindersicherungKlick);
    // Only the fields are filled here; the values reach the settings when EingabenSpeichern()
    // runs.
    connect(bSendezeiten_Standardherstellung, &QPushButton::clicked, this, [this] {
        if (Dialogs::question(SprachtextHolen(QStringLiteral("Standard_wiederherstellen"))) != Dialogs::Answer::Yes)
            return;
        eVorlaufzeit->setText(QStringLiteral("0"));
        eSendezeit->setText(QStringLiteral("130"));
        eAbstand->setText(QStringLiteral("180"));
    });
    // The position in SendereinstellungSenden() selects the value: eFreg first, eSecKey second,
    // ePower third, with the others passed empty. The button is hidden before sending, so after a
    // failed send it returns only when the field is edited again. After a successful one the wait
    // separates the new key from the request that follows.
    connect(bSecKey, &QPushButton::clicked, this, [this] {
        bSecKey->hide();
        if (!frm_empfang || !frm_empfang->SendereinstellungSenden({}, eSecKey->text(), {}))
            return;
        Tfrm_empfang::customWait(kAntwortWarteMs);
        frm_empfang->RequestAnfordern();
    });
    connect(bFreg, &QPushButton::clicked, this, [this] {
        bFreg->hide();
        if (frm_empfang)
            frm_empfang->SendereinstellungSenden(eFreg->text(), {}, {});
    });
    connect(bPower, &QPushButton::clicked, this, [this] {
        bPower->hide();
        if (frm_empfang)
            frm_empfang->SendereinstellungSenden({}, {}, ePower->text());
    });
    connect(bPortAendern, &QPushButton::clicked, this, &Tfrm_senden_optionen::bPortAendernClick);
    connect(bPasswortAendern, &QPushButton::clicked, this, [] {
        if (!frm_passworteingabe || !frm_main)
            return;
        frm_passworteingabe->lbPasswort->show();
        frm_passworteingabe->pEingabe->show();
        frm_main->menu_empfang_passwortAendern();
    });
    connect(bTimecodePort, &QPushButton::clicked, this, &Tfrm_senden_optionen::bTimecodePortClick);
    connect(bTimecodeEin, &QPushButton::clicked, this, &Tfrm_senden_optionen::bTimecodeEinClick);
    connect(bTimecodeAus, &QPushButton::clicked, this, &Tfrm_senden_optionen::bTimecodeAusClick);
    // Saving clears aenderungGemacht, so leaving this way does not raise the question from
    // closeEvent().
    connect(bOk, &QPushButton::clicked, this, [this] {
        EingabenSpeichern();
        accept();
    });
    // Goes through closeEvent(), which asks about unsaved changes.
    connect(bSchliessen, &QPushButton::clicked, this, &QWidget::close);
    ShortcutAktionenAnlegen(this);
}

// The fields that hold plain whole numbers; the event filter lets only digits and Backspace into
// them.
QList<QLineEdit*> Tfrm_senden_optionen::zahlenfelder() const {
    return {eVorlaufzeit, eSendezeit, eAbstand, eTimeoutE, eTimeoutS, eAutoSync};
}

// The order is sign, hours, minutes, seconds, hundredths, and it is also the order on screen.
// Membership in this list decides in eventFilter() whether a field follows the offset rules.
QList<QLineEdit*> Tfrm_senden_optionen::versatzfelder() const {
    return {eVorzeichen, eStunden, eMinuten, eSekunden, eMSekunden};
}

// What the child lock disables. The lock box itself is left out, as a locked dialog could
// otherwise not be unlocked. bTimecodeEin and bTimecodeAus are left out too: their state follows
// the port and the running sync, and enabling the whole list would overwrite it.
QList<QWidget*> Tfrm_senden_optionen::sperrbareSteuerelemente() const {
    return {bTimecodePort, eTimecodeTimeoutZeit, cbSekunden, eVorzeichen, eStunden, eMinuten, eSekunden,
            eMSekunden, rb_track_warnung_an, cbAutoSync, eAutoSync, eTimeoutS, cbInfinity, eTimeoutE,
            bSendezeiten_Standardherstellung, eVorlaufzeit, eSendezeit, eAbstand, rb_senden_art_box_kanal,
            rb_senden_art_showzeit, rb_senden_art_extern, ePower, eFreg, eSecKey, bPasswortAendern};
}

// --- showing --------------------------------------------------------------------------------

void Tfrm_senden_optionen::showEvent(QShowEvent* event) {
    // The general translation runs first, so the captions set one by one below have the last word.
    FormularUebersetzen(this);
    // Without a main window there are no settings to load, and the dialog appears with its fields
    // as they are.
    if (!frm_main)
        return QDialog::showEvent(event);
    const MainSettings& s = *frm_main;
    bOk->setText(SprachtextHolen(QStringLiteral("btn_ok")));
    zeiten->setTitle(SprachtextHolen(QStringLiteral("frm_senden_zeiten")));
    arten->setTitle(SprachtextHolen(QStringLiteral("frm_senden_art")));
    sender->setTitle(SprachtextHolen(QStringLiteral("frm_senderoptionen")));
    bPasswortAendern->setText(SprachtextHolen(QStringLiteral("menu_empfang_passwort")));
    cbSekunden->setText(SprachtextHolen(QStringLiteral("cbSekunden")));
    // The object names of these boxes serve as their language keys, so renaming a box also changes
    // which text is looked up.
    for (QCheckBox* box : {cbInfinity, cbAutoSync, rb_track_warnung_an, rb_kindersicherung_an})
        box->setText(SprachtextHolen(box->objectName()));
    eVorlaufzeit->setText(QString::number(s.senden_vorlaufzeit_merken));
    eSendezeit->setText(QString::number(s.sendeZeit));
    eAbstand->setText(QString::number(s.abstandZeit));
    eTimeoutE->setText(QString::number(s.timeoutE));
    eTimeoutS->setText(QString::number(s.timeoutS));
    eAutoSync->setText(QString::number(s.autosyncTime));
    cbInfinity->setChecked(s.isInfinity);
    cbAutoSync->setChecked(s.isAutoSync);
    cbSekunden->setChecked(s.isPauseTCM);
    eTimecodeTimeoutZeit->setText(s.pauseZeit);
    eTimecodeTimeoutZeit->setEnabled(s.isPauseTCM);
    rb_track_warnung_an->setChecked(s.trackWarnung);
    rb_kindersicherung_an->setChecked(s.kindersicherung);
    eAutoSync->setEnabled(cbAutoSync->isChecked());
    // External sending wins over show time, and box/channel is what remains when neither is set.
    // EingabenSpeichern() ranks the kinds the same way when it picks the console's caption.
    if (s.senden_extern)
        rb_senden_art_extern->setChecked(true);
    else if (frm_watcher && frm_watcher->showzeitSenden)
        rb_senden_art_showzeit->setChecked(true);
    else
        rb_senden_art_box_kanal->setChecked(true);
    // The request is followed by a fixed wait, and modemInfo is then shown as it stands, whether
    // or not an answer came in time.
    if (frm_empfang) {
        frm_empfang->ModemInformationenLesen();
        Tfrm_empfang::customWait(kAntwortWarteMs);
        SenderwerteZeigen(frm_empfang->modemInfo);
    }
    // Checking a radio button by program does not run sendeartGewaehlt(), so the consequences of
    // the send kind are applied here by hand.
    const bool boxKanal = rb_senden_art_box_kanal->isChecked();
    eSendezeit->setEnabled(boxKanal);
    eAbstand->setEnabled(boxKanal);
    if (!boxKanal) {
        eSendezeit->setText(QStringLiteral("300"));
        eAbstand->setText(QStringLiteral("0"));
    }
    bPortAendern->setText(QStringLiteral("COM ") + QString::number(s.receiver_port));
    // Cleared only after the fields are filled, so that a freshly loaded dialog closes without a
    // question.
    aenderungGemacht = false;
    if (s.kindersicherung)
        Kindersicherung_Sendeoptionen_sperren();
    else
        Kindersicherung_Sendeoptionen_freigeben();
    // Has to follow the child lock step, because releasing the lock enables eTimeoutE along with
    // the rest of the list.
    if (cbInfinity->isChecked())
        eTimeoutE->setEnabled(false);
    QDialog::showEvent(event);
}

void Tfrm_senden_optionen::SenderwerteZeigen(const Steuerresponse& info) {
    // The number arrives as two bytes with the high one first: high 2 and low 5 give 2 * 256 + 5 =
    // 517.
    eSys->setText(QString::number(info.high * 256 + info.low));
    eSecKey->setText(QString::number(info.cs));
    eFreg->setText(QString::number(info.freq));
    // The field counts from one while modemInfo counts from zero, so a power of 0 is shown as 1.
    ePower->setText(QString::number(info.power + 1));
    // The fields now show the transmitter's own values, so there is nothing left to send.
    bSecKey->hide();
    bFreg->hide();
    bPower->hide();
}

// --- the send kind and the field rules -----------------------------------------------------

void Tfrm_senden_optionen::sendeartGewaehlt(QRadioButton* art) {
    // The other kinds may have put 300 and 0 into the fields, so coming back to box/channel
    // fetches the stored send time and gap again. Values typed but not saved are replaced by this.
    if (art == rb_senden_art_box_kanal) {
        eSendezeit->setEnabled(true);
        eAbstand->setEnabled(true);
        if (frm_main) {
            eSendezeit->setText(QString::number(frm_main->sendeZeit));
            eAbstand->setText(QString::number(frm_main->abstandZeit));
        }
    } else if (art == rb_senden_art_showzeit) {
        // The same fixed pair, 300 and 0, is set in showEvent() for a stored kind other than
        // box/channel; both places must agree.
        eSendezeit->setEnabled(false);
        eAbstand->setEnabled(false);
        eSendezeit->setText(QStringLiteral("300"));
        eAbstand->setText(QStringLiteral("0"));
    } else {
        eVorlaufzeit->setEnabled(false);
        eAbstand->setEnabled(false);
        eSendezeit->setEnabled(false);
    }
    aenderungGemacht = true;
}

// Keeps eTimeoutS and eAutoSync below eTimeoutE. With 20 in eTimeoutE, a 19 stays, while 20 or 25
// is replaced by what UnterTimeoutE() returns. An empty field takes the limit itself as its
// fallback, so it meets the condition and is filled as well. If eTimeoutE is empty, the stored
// value counts, or 30 without a main window.
void Tfrm_senden_optionen::timeoutKorrekturen() {
    const int e = Sendeoptionen::Zahlwert(eTimeoutE->text(), frm_main ? frm_main->timeoutE : 30);
    for (QLineEdit* f : {eTimeoutS, eAutoSync}) {
        const int v = Sendeoptionen::Zahlwert(f->text(), e);
        if (v >= e)
            f->setText(QString::number(Sendeoptionen::UnterTimeoutE(v, e)));
    }
}

// Checks eTimeoutE when the focus leaves it, not during typing, since a half-typed number may be
// out of range. With 30 stored, a forbidden entry brings an error message and the 30 back, while
// an emptied field gets its 30 back silently.
void Tfrm_senden_optionen::timeoutEVerlassen() {
    const int gespeichert = frm_main ? frm_main->timeoutE : 30;
    const int e = Sendeoptionen::Zahlwert(eTimeoutE->text(), gespeichert);
    if (!Sendeoptionen::TimeoutEErlaubt(e) || eTimeoutE->text().trimmed().isEmpty()) {
        if (Sendeoptionen::TimeoutEErlaubt(e) && eTimeoutE->text().trimmed().isEmpty()) {
            eTimeoutE->setText(QString::number(gespeichert)); // an empty field takes the stored value back
        } else {
            Dialogs::error(SprachtextHolen(QStringLiteral("timeoutE_falscher_bereich")));
            eTimeoutE->setText(QString::number(gespeichert));
        }
    }
    // Runs after eTimeoutE has its final content, so the other two fields are measured against the
    // accepted value and not the rejected one.
    timeoutKorrekturen();
}

// Works in two stages. The key press decides whether a character gets into the field, where
// returning true swallows it. The key release then finds the text already changed and brings it
// into shape.
bool Tfrm_senden_optionen::eventFilter(QObject* watched, QEvent* event) {
    auto* feld = qobject_cast<QLineEdit*>(watched);
    if (!feld)
        return QDialog::eventFilter(watched, event);
    const QEvent::Type typ = event->type();
    if (typ == QEvent::FocusOut) {
        if (feld == eTimeoutE)
            timeoutEVerlassen();
        else if (feld == eTimecodeTimeoutZeit)
            feld->setText(Sendeoptionen::PausezeitBeimVerlassen(feld->text()));
        return QDialog::eventFilter(watched, event);
    }
    // A click selects the whole offset field, so the next digit replaces its content. The event
    // ends here, so the field's own release handling does not run after the selection.
    if (typ == QEvent::MouseButtonRelease && versatzfelder().contains(feld)) {
        feld->selectAll();
        return true;
    }
    if (typ != QEvent::KeyPress && typ != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    auto* taste = static_cast<QKeyEvent*>(event);
    const bool zurueck = taste->key() == Qt::Key_Backspace;
    if (typ == QEvent::KeyPress) {
        // Backspace is kept out of this shortcut because the fields treat it differently: the
        // number and pause fields accept it, the offset fields refuse it.
        if (istSteuertaste(taste) && !zurueck)
            return false;
        if (versatzfelder().contains(feld)) {
            const bool erlaubt = feld == eVorzeichen ? (taste->text() == QLatin1String("+") || taste->text() == QLatin1String("-"))
                                                     : istZiffer(taste);
            if (!erlaubt)
                return true;
            // Keeps the text from before the key. VersatzfeldNachTaste() needs it on release,
            // together with the new text, to work out the field's content.
            numWert = feld->text();
            // A key replaces a selected text, so the field never grows past its width.
            return false;
        }
        // The pause time is the one field that also takes a dot.
        if (feld == eTimecodeTimeoutZeit)
            return !(istZiffer(taste) || zurueck || taste->text() == QLatin1String("."));
        // Everything else is swallowed, letters as well as Enter, which carries a text of its own.
        return !(istZiffer(taste) || zurueck);
    }
    // Key released.
    if (versatzfelder().contains(feld)) {
        feld->setText(Sendeoptionen::VersatzfeldNachTaste(feld->text(), numWert, feld == eVorzeichen));
        // Follows the correction of the single field, since the show time is computed from all
        // five texts.
        versatzGeaendert();
        return false;
    }
    if (feld == eTimecodeTimeoutZeit) {
        feld->setText(Sendeoptionen::PausezeitNachTaste(feld->text()));
        return false;
    }
    // Offset and pause fields have returned by now, so only the plain number fields get here.
    aenderungGemacht = true;
    // Applies the limit while typing: with 20 in eTimeoutE, the 2 of an intended 25 passes and the
    // 5 triggers the cut. An empty field counts as 0 here, unlike in timeoutKorrekturen(), so it
    // can be cleared and typed anew. With cbInfinity ticked there is no limit.
    if ((feld == eTimeoutS || feld == eAutoSync) && !cbInfinity->isChecked()) {
        const int e = Sendeoptionen::Zahlwert(eTimeoutE->text(), frm_main ? frm_main->timeoutE : 30);
        const int v = Sendeoptionen::Zahlwert(feld->text(), 0);
        if (v >= e)
            feld->setText(QString::number(Sendeoptionen::UnterTimeoutE(v, e)));
    }
    return false;
}

// Delivers the raw field texts; callers that need valid parts pass them through VersatzBegrenzen()
// first.
Sendeoptionen::Versatz Tfrm_senden_optionen::versatz() const {
    return {eVorzeichen->text(), eStunden->text(), eMinuten->text(), eSekunden->text(), eMSekunden->text()};
}

// Limits the offset, writes the corrected parts back and derives the show time from the timecode
// label. An unreadable label counts as 0. With a timecode of 10000 ms and an offset of -2000 ms,
// the console receives 8000 in timecodeVerschoben. It gets this at once, without waiting for the
// options to be saved.
void Tfrm_senden_optionen::versatzGeaendert() {
    const Sendeoptionen::Versatz v = Sendeoptionen::VersatzBegrenzen(versatz());
    eStunden->setText(v.stunden);
    eMinuten->setText(v.minuten);
    eSekunden->setText(v.sekunden);
    eMSekunden->setText(v.hundertstel);
    const int timecode = VorzeichenzeitInMs(lTarvoZeit->text()).value_or(0);
    lShowzeit->setText(Sendeoptionen::Showzeit(timecode, v));
    if (frm_watcher) {
        frm_watcher->timecodeVerschoben = timecode + Sendeoptionen::VersatzMs(v);
        frm_watcher->sendeoptionen.lShowzeit = lShowzeit->text();
    }
}

// --- saving and closing ---------------------------------------------------------------------

void Tfrm_senden_optionen::EingabenSpeichern() {
    if (!frm_main)
        return;
    MainSettings& s = *frm_main;
    // The whole input is gathered first, so the settings in memory, the file and the console all
    // work from the same values. An empty number field falls back to the value currently stored.
    Sendeoptionen::Werte w;
    w.boxKanal = rb_senden_art_box_kanal->isChecked();
    w.vorlaufzeit = Sendeoptionen::Zahlwert(eVorlaufzeit->text(), s.senden_vorlaufzeit_merken);
    w.sendezeit = Sendeoptionen::Zahlwert(eSendezeit->text(), s.sendeZeit);
    w.abstand = Sendeoptionen::Zahlwert(eAbstand->text(), s.abstandZeit);
    w.showzeitSenden = rb_senden_art_showzeit->isChecked();
    w.extern_ = rb_senden_art_extern->isChecked();
    w.timeoutE = Sendeoptionen::Zahlwert(eTimeoutE->text(), s.timeoutE);
    w.timeoutS = Sendeoptionen::Zahlwert(eTimeoutS->text(), s.timeoutS);
    w.autosyncTime = Sendeoptionen::Zahlwert(eAutoSync->text(), s.autosyncTime);
    w.isAutoSync = cbAutoSync->isChecked();
    w.isInfinity = cbInfinity->isChecked();
    w.isPauseTCM = cbSekunden->isChecked();
    w.trackWarnung = rb_track_warnung_an->isChecked();
    w.kindersicherung = rb_kindersicherung_an->isChecked();
    w.pauseZeit = eTimecodeTimeoutZeit->text().isEmpty() ? s.pauseZeit : eTimecodeTimeoutZeit->text();
    // The values take effect in memory before the file is written. If writing fails, the operator
    // sees the path and the reason, and the new options still apply to the running program.
    Sendeoptionen::Uebernehmen(w, s);
    IniFile ini(settingsFilePath());
    if (!Sendeoptionen::Schreiben(w, ini))
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_errorsave")) + QStringLiteral("\n\r") + settingsFilePath() +
                       QStringLiteral(": ") + ini.errorString());
    if (frm_watcher) {
        frm_watcher->showzeitSenden = w.showzeitSenden;
        frm_watcher->sendeoptionen.cbInfinity = w.isInfinity;
        frm_watcher->sendeoptionen.cbAutoSync = w.isAutoSync;
        const char* art = w.extern_ ? "rb_senden_art_extern" : w.showzeitSenden ? "rb_senden_art_showzeit" : "rb_senden_art_box_kanal";
        frm_watcher->anzeige.lbl_time = SprachtextHolen(QString::fromLatin1(art));
        if (!w.extern_) {
            // The start button is released only when external reception was on until now;
            // otherwise the console keeps the button state it has.
            if (frm_empfang && frm_empfang->externerEmpfang) {
                frm_empfang->externerEmpfang = false;
                frm_watcher->fnStartEnabled(true);
            }
        } else {
            // With external sending the console's own start, pause and stop are disabled and its
            // continue button is hidden.
            frm_watcher->fnStartEnabled(false);
            frm_watcher->fnPauseEnabled(false);
            frm_watcher->fnPauseWeiterVisible(false);
            frm_watcher->fnStopEnabled(false);
            if (frm_empfang)
                frm_empfang->externerEmpfang = true;
        }
        // The timer counts in milliseconds, so a pause of 5 seconds becomes 5000.
        frm_watcher->timerTimecode_Pause.setInterval(Sendeoptionen::PausezeitSekunden(w.pauseZeit, s.pauseZeit) * 1000);
    }
    aenderungGemacht = false;
}

// The close itself is not refused. Yes saves first, while another answer drops the input, and the
// next show loads the stored values again.
void Tfrm_senden_optionen::closeEvent(QCloseEvent* event) {
    if (aenderungGemacht &&
        Dialogs::question(SprachtextHolen(QStringLiteral("senden_optionen_speichern_frage"))) == Dialogs::Answer::Yes)
        EingabenSpeichern();
    aenderungGemacht = false;
    QDialog::closeEvent(event);
}

// --- child lock -----------------------------------------------------------------------------

void Tfrm_senden_optionen::kindersicherungKlick() {
    // clicked arrives after the box has changed, so this is the wanted state and its opposite is
    // the former one.
    const bool jetzt = rb_kindersicherung_an->isChecked();
    // The PIN is needed for locking and unlocking alike, and a missing password form counts as a
    // refusal.
    if (!frm_passworteingabe || !frm_passworteingabe->PinAbfragen()) {
        // Puts the box back without its state signals reaching a listener, as nothing has changed
        // in the end.
        const QSignalBlocker stumm(rb_kindersicherung_an);
        rb_kindersicherung_an->setChecked(!jetzt);
        return;
    }
    // The lock acts on this dialog at once, but the setting is stored only by EingabenSpeichern().
    aenderungGemacht = true;
    // A running query is stopped before the controls are locked; unlocking does not start it again
    // here.
    if (jetzt) {
        if (frm_empfang && frm_empfang->aktualisierungsTimer && frm_empfang->aktualisierungsTimer->isActive())
            frm_empfang->AbfrageAnhalten();
        Kindersicherung_Sendeoptionen_sperren();
    } else {
        Kindersicherung_Sendeoptionen_freigeben();
    }
}

void Tfrm_senden_optionen::Kindersicherung_Sendeoptionen_sperren() {
    for (QWidget* w : sperrbareSteuerelemente())
        w->setEnabled(false);
    // The radio system's key is nobody's business at a locked console.
    eSecKey->setEchoMode(QLineEdit::Password);
}

void Tfrm_senden_optionen::Kindersicherung_Sendeoptionen_freigeben() {
    for (QWidget* w : sperrbareSteuerelemente())
        w->setEnabled(true);
    // The loop above also opened send time and gap, which may be edited only for the box/channel
    // kind, so these two are set once more.
    const bool boxKanal = rb_senden_art_box_kanal->isChecked();
    eSendezeit->setEnabled(boxKanal);
    eAbstand->setEnabled(boxKanal);
    eSecKey->setEchoMode(QLineEdit::Normal);
}

// --- port and timecode ----------------------------------------------------------------------

void Tfrm_senden_optionen::bPortAendernClick() {
    if (!frm_main)
        return;
    frm_main->empfang_comport_wahlen();
    // Read after the selection, so the caption shows the port now in force.
    bPortAendern->setText(QStringLiteral("COM ") + QString::number(frm_main->receiver_port));
    // The old values belong to the transmitter on the previous port. Zeros stand in their place
    // until SenderwerteZeigen() fills the fields again, and edits not yet sent are dropped with
    // their buttons.
    for (QLineEdit* e : {eSys, eSecKey, eFreg, ePower})
        e->setText(QStringLiteral("0"));
    bSecKey->hide();
    bFreg->hide();
    bPower->hide();
    if (frm_empfang)
        frm_empfang->ModemInformationenLesen();
}

void Tfrm_senden_optionen::bTimecodePortClick() {
    // The timecode port is chosen once per run.
    if (bTimecodePort->text() != SprachtextHolen(QStringLiteral("menu_empfang_port")) || !frm_empfang)
        return;
    const int nummer = frm_empfang->TimecodeOeffnen();
    // Replacing the caption is what makes the check above turn away further clicks.
    bTimecodePort->setText(QStringLiteral("COM ") + QString::number(nummer));
    // Only a number above 0 counts as an open port and allows the sync to start.
    bTimecodeEin->setEnabled(nummer > 0);
}

// Starts following the timecode. The two buttons exclude each other, and the dialog's own flag is
// set even without a console. With one, its time is taken from the show time label, where
// unreadable text counts as 0.
void Tfrm_senden_optionen::bTimecodeEinClick() {
    bTimecodeAus->setEnabled(true);
    bTimecodeEin->setEnabled(false);
    timecodeSyncEin = true;
    if (!frm_watcher)
        return;
    frm_watcher->sendeoptionen.timecodeSyncEin = true;
    frm_watcher->isStoppKlicked = false;
    frm_watcher->timerTimecode.start();
    frm_watcher->zeit = VorzeichenzeitInMs(lShowzeit->text()).value_or(0);
    frm_watcher->startZeit = 0;
    const int t = VorzeichenzeitInMs(frm_watcher->anzeige.lbl_time_selbst).value_or(0);
    // The row is chosen for t before both mode changes receive the same t, and the search for the
    // next firing comes after them.
    frm_watcher->TimecodeZeileWaehlen(t);
    frm_watcher->ModusAnpassen(7, t);
    frm_watcher->ModusAnpassen(2, t);
    frm_watcher->zeit_anpassen = 5;
    frm_watcher->naechsteZuendungSuchen();
    // Placeholder in the console's timecode display; bTimecodeAusClick() clears it again.
    frm_watcher->anzeige.lTCM_Zeit = QStringLiteral("Waiting...");
    frm_watcher->anzeige.lTCM = true;
    frm_watcher->TimecodeAnzeigen();
}

// Stops following the timecode and takes back the flag, the timer and the display set at the
// start. The port is not closed here, so bTimecodeEin can start again without another port
// selection.
void Tfrm_senden_optionen::bTimecodeAusClick() {
    bTimecodeAus->setEnabled(false);
    bTimecodeEin->setEnabled(true);
    timecodeSyncEin = false;
    if (!frm_watcher)
        return;
    frm_watcher->sendeoptionen.timecodeSyncEin = false;
    frm_watcher->isStoppKlicked = false;
    frm_watcher->timerTimecode.stop();
    frm_watcher->fnMusikPausieren();
    frm_watcher->anzeige.lTCM_Zeit.clear();
    frm_watcher->anzeige.lTCM = false;
    // Drops the time shift, so a later start does not begin with the one from this run.
    frm_watcher->verschiebungZeit = 0;
    frm_watcher->ModusAnpassen(2, 0);
}
