/*
 * Runs the modal dialog that enters a new device in the list or changes the one at the receiver
 * window's grid position. FormShow reads newDevice to pick the mode and, for a change, fills the
 * fields and remembers their starting values. The create and change handlers check the id first,
 * then write to the device, send commands where box or group differ, and refresh the receiver
 * window. Accepting and rejecting both pass through done, which clears the input for the next use.
 */
#include "radio/ui/unit_device.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "platform/dialogs.h"
#include "platform/ui/bitbtn.h"
#include "radio/befehlssatz.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_device* frm_device = nullptr;

namespace {
template <typename T>
T* named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

Tfrm_device::Tfrm_device(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_device");
    setWindowTitle("frm_device");
    setModal(true);
    lbl_device_position = named<QLabel>(this, "lbl_device_position");
    lbl_device_id = named<QLabel>(this, "lbl_device_id");
    device_id = named<QLineEdit>(this, "device_id");
    lbl_device_box = named<QLabel>(this, "lbl_device_box");
    device_box = named<QComboBox>(this, "device_box");
    lbl_device_sicherheitsgruppe = named<QLabel>(this, "lbl_device_sicherheitsgruppe");
    device_sicherheitsgruppe = named<QComboBox>(this, "device_sicherheitsgruppe");
    cb_device_aktiv = named<QCheckBox>(this, "cb_device_aktiv");
    button_device_anlegen = makeBitBtn("button_device_anlegen", QStringLiteral("Anlegen"), this);
    button_device_aendern = makeBitBtn("button_device_aendern", QStringLiteral("Ändern"), this);
    button_device_cancel = makeBitBtn("button_device_cancel", QStringLiteral("Abbrechen"), this);
    // Otherwise Enter in the id field could press one of these buttons.
    for (BitBtn* b : {button_device_anlegen, button_device_aendern, button_device_cancel})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(lbl_device_id, device_id);
    form->addRow(lbl_device_box, device_box);
    form->addRow(lbl_device_sicherheitsgruppe, device_sicherheitsgruppe);
    form->addRow(QString(), cb_device_aktiv);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_device_position);
    layout->addLayout(form);
    layout->addLayout(buttonRow({button_device_anlegen, button_device_aendern, button_device_cancel}));

    connect(button_device_anlegen, &QPushButton::clicked, this, &Tfrm_device::button_device_anlegenClick);
    connect(button_device_aendern, &QPushButton::clicked, this, &Tfrm_device::button_device_aendernClick);
    connect(button_device_cancel, &QPushButton::clicked, this, &Tfrm_device::button_device_cancelClick);
}

void Tfrm_device::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance after minimising; filling the
    // form then would undo what the user typed.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_device::FormShow() {
    FormularUebersetzen(this);
    cb_device_aktiv->setText(SprachtextHolen(QStringLiteral("cb_device_aktiv")));
    for (BitBtn* b : {button_device_anlegen, button_device_aendern, button_device_cancel})
        b->setText(SprachtextHolen(b->objectName()));
    geraetAnlegen = true;
    // Without a receiver window the dialog falls back to create mode.
    const bool aendern = frm_empfang && !frm_empfang->newDevice;
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_device_box, device_box, lbl_device_sicherheitsgruppe,
                                                      device_sicherheitsgruppe})
        w->setVisible(aendern);
    if (!aendern) {
        lbl_device_position->clear();
        m_alteId.clear();
        device_id->setFocus();
        return;
    }
    // Refilled at each showing for a change, so it is cleared first to avoid duplicate entries.
    device_box->clear();
    for (int box = 1; box <= 100; ++box)
        device_box->addItem(QString::number(box));
    device_sicherheitsgruppe->clear();
    for (char c = 'A'; c <= 'Z'; ++c)
        device_sicherheitsgruppe->addItem(QString(QLatin1Char(c)));
    // Two grid columns make one device: column 6 or 7 is device column 3.
    const TGeraet& g = frm_empfang->geraeteliste.geraet(frm_empfang->tbl_x / 2, frm_empfang->tbl_y);
    lbl_device_position->setText(SprachtextHolen(QStringLiteral("lbl_device_position")) + u' ' +
                                 QString::number(frm_empfang->box_now) + u':');
    device_id->setText(g.FId);
    // A text that is not in the list gives index -1, which leaves the box without a choice.
    device_box->setCurrentIndex(device_box->findText(g.ausgabe_Box()));
    device_sicherheitsgruppe->setCurrentIndex(device_sicherheitsgruppe->findText(g.ausgabe_Sicherheitsgruppe()));
    cb_device_aktiv->setChecked(g.FAktiv);
    m_alteId = g.FId;
    // Taken from the controls, not from the device, so that the later text comparison sees just
    // what the user changed.
    m_alteBox = device_box->currentText();
    m_alteGruppe = device_sicherheitsgruppe->currentText();
    m_altAktiv = g.FAktiv;
    device_id->setFocus();
}

void Tfrm_device::done(int result) {
    // Only a create or change that went through ends the dialog accepted.
    geraetAnlegen = result == QDialog::Accepted;
    // accept and reject end here, so handlers must read the fields before calling either.
    device_id->clear();
    cb_device_aktiv->setChecked(false);
    QDialog::done(result);
}

// `ausser` is left out of the duplicate search, so a device may keep its own id; a new device
// passes nullptr. On failure a message is shown and the caller returns, which leaves the dialog
// open for another try.
std::optional<QString> Tfrm_device::identitaetPruefen(const TGeraet* ausser) {
    const std::optional<int> wert = Geraeteliste::IdentitaetPruefen(device_id->text());
    if (!wert) {
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_device_no_id")));
        return std::nullopt;
    }
    // Uses the number's plain decimal text, so the search and the stored id have one form.
    const QString id = QString::number(*wert);
    if (frm_empfang->geraeteliste.IdVorhanden(id, ausser)) {
        Dialogs::error(SprachtextHolen(QStringLiteral("Id_bereits_verwendet")));
        return std::nullopt;
    }
    return id;
}

void Tfrm_device::button_device_anlegenClick() {
    Tfrm_empfang& e = *frm_empfang;
    const std::optional<QString> id = identitaetPruefen(nullptr);
    if (!id)
        return;
    const std::optional<TPosition> platz = e.geraeteliste.ersterFreierPlatz();
    // With the list full nothing is created, and the dialog ends as rejected.
    if (!platz) {
        reject();
        return;
    }
    const int n = Geraeteliste::Nummer(platz->i, platz->j);
    // The list already holds this place; writing through the reference is what creates the device.
    TGeraet& g = e.geraeteliste.geraet(platz->i, platz->j);
    g.FId = *id;
    g.FName = QStringLiteral("Gerät-") + QString::number(n);
    g.FAktiv = cb_device_aktiv->isChecked();
    g.FAktivTat = true;
    // GeraetStatusZeichen reports nothing for type 99.
    g.FTyp = 99;
    g.FGeraete_Nummer = n;
    g.setStatus(1, 0, 2);
    e.grid_devices->viewport()->update();
    e.lStatusLog->setText(SprachtextHolen(QStringLiteral("neues_geraet_angelegt")));
    if (frm_log_file)
        frm_log_file->fnLogEintrag_Text("Neues Gerät in der Geräteliste händisch angelegt: " + *id, true);
    // The reverse of tbl_x / 2: device column 3 selects grid column 6.
    e.tbl_x = 2 * platz->i;
    e.tbl_y = platz->j;
    e.grid_devices->setCurrentIndex(e.grid_devices->model()->index(e.tbl_y, e.tbl_x));
    e.zeileZeigen(e.tbl_y);
    e.AktuelleUebersichtAnzeigen();
    e.geraeteliste.ReihenfolgeArrayErzeugen();
    accept();
}

void Tfrm_device::button_device_aendernClick() {
    Tfrm_empfang& e = *frm_empfang;
    TGeraet& g = e.geraeteliste.geraet(e.tbl_x / 2, e.tbl_y);
    const std::optional<QString> id = identitaetPruefen(&g);
    if (!id)
        return;
    // Compared through parseIdentity, so what counts is the parsed value, not its spelling.
    const bool idNeu = parseIdentity(m_alteId) != parseIdentity(*id);
    if (idNeu) {
        if (frm_log_file)
            frm_log_file->fnLogEintrag_Text("Geräte ID wurde händisch geändert: " + m_alteId + " -> " + *id, true);
        g.FId = *id;
    }
    const bool boxNeu = device_box->currentText() != m_alteBox;
    // Box 7 is passed on as 107. The record's own box is not set here.
    if (boxNeu)
        if (auto f = Befehlssatz::BoxAendern(*id, device_box->currentText().toInt() + 100))
            e.Befehl_senden(*f, 1000);
    const bool gruppeNeu = device_sicherheitsgruppe->currentText() != m_alteGruppe;
    if (gruppeNeu)
        if (auto f = Befehlssatz::SicherheitsgruppeAendern(*id, device_sicherheitsgruppe->currentText()))
            e.Befehl_senden(*f, 400);
    const bool aktivNeu = cb_device_aktiv->isChecked() != m_altAktiv;
    // The active flag is set in the list without a command, and the summary is then worked out
    // again.
    if (aktivNeu) {
        g.FAktiv = cb_device_aktiv->isChecked();
        e.ZusammenfassungErmitteln();
    }
    e.AktuelleUebersichtAnzeigen();
    // Nothing changed means no wait and no request; the dialog then closes at once.
    if (idNeu || boxNeu || gruppeNeu || aktivNeu) {
        // The device's answer to a test request brings its record up to date.
        Tfrm_empfang::customWait(1000);
        if (auto f = Befehlssatz::GeraetAnfragen(*id))
            e.Befehl_senden(*f, 400);
    }
    accept();
}

// Goes through done like the other endings and writes nothing to the device.
void Tfrm_device::button_device_cancelClick() { reject(); }
