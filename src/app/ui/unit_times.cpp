/*
 * Edits four times in seconds, stepped by 0.01 between 0 and 1, and a default offset that is typed
 * in. setup_times_click loads the values from frm_main and runs the dialog; showEvent keeps copies
 * for undoing and fills the fields. Arrow buttons and the Up and Down keys both change the members
 * through zeitSchreiten, and the time fields only display them. OK writes the settings file and
 * hands the values to frm_main in two parts, first in btn_okClick, then in setup_times_click;
 * reject puts the copies back.
 */
#include "app/ui/unit_times.h"

#include "app/settingsfile.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "app/ui/updown.h"
#include "app/zeittexte.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

Tfrm_times* frm_times = nullptr;

namespace {
constexpr double kSchritt = 0.01;
// The liquid time's down arrow takes it no lower than this many hundredths.
constexpr int kLiquidPfeilMinimum = 3;

// QString::number writes a decimal point whatever the locale, so the swap reliably gives a comma:
// 0.5 becomes "0,50".
QString zweiStellen(double seconds) {
    return QString::number(seconds, 'f', 2).replace('.', ',');
}
// Rounds because binary fractions can fall just short: 0.29 * 100 is 28.999..., which a plain cast
// would turn into 28.
int hundertstel(double seconds) {
    return int(std::lround(seconds * 100));
}
} // namespace

Tfrm_times::Tfrm_times(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_times");
    setWindowTitle("frm_times");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout;
    // Each entry ties a time member to its field and arrows; zeitfeldAnlegen fills in the two null
    // pointers. The last flag switches on the arrow's lower limit, here for the liquid time alone.
    m_felder[0] = {&Tfrm_times::time_transmit, nullptr, nullptr, false};
    m_felder[1] = {&Tfrm_times::time_ignitiondelay, nullptr, nullptr, false};
    m_felder[2] = {&Tfrm_times::time_liquid, nullptr, nullptr, true};
    m_felder[3] = {&Tfrm_times::time_brenner, nullptr, nullptr, false};
    zeitfeldAnlegen(m_felder[0], "lbl_times_transmit", lbl_times_transmit, "edit_times_transmit",
                    edit_times_transmit, "ud_times_transmit", ud_times_transmit);
    zeitfeldAnlegen(m_felder[1], "lbl_times_ignitiondelay", lbl_times_ignitiondelay,
                    "edit_times_ignitiondelay", edit_times_ignitiondelay, "ud_times_ignitiondelay",
                    ud_times_ignitiondelay);
    zeitfeldAnlegen(m_felder[2], "lbl_times_liquid", lbl_times_liquid, "edit_times_liquid", edit_times_liquid,
                    "ud_times_liquid", ud_times_liquid);
    zeitfeldAnlegen(m_felder[3], "lbl_times_brenner", lbl_times_brenner, "edit_times_brenner",
                    edit_times_brenner, "ud_times_brenner", ud_times_brenner);

    lbl_times_defaultoffset = new QLabel("lbl_times_defaultoffset", this);
    lbl_times_defaultoffset->setObjectName("lbl_times_defaultoffset");
    lbl_times_defaultoffset->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit_defaultoffset = new QLineEdit(this);
    edit_defaultoffset->setObjectName("edit_defaultoffset");
    // Minutes, seconds and hundredths; every digit may stay open.
    edit_defaultoffset->setInputMask("000:00,00");
    edit_defaultoffset->setMaxLength(9);

    auto addRow = [grid](int row, QLabel* label, QLineEdit* edit, UpDown* ud) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (ud)
            grid->addWidget(ud, row, 2);
    };
    addRow(0, lbl_times_transmit, edit_times_transmit, ud_times_transmit);
    addRow(1, lbl_times_ignitiondelay, edit_times_ignitiondelay, ud_times_ignitiondelay);
    addRow(2, lbl_times_defaultoffset, edit_defaultoffset, nullptr);
    addRow(3, lbl_times_liquid, edit_times_liquid, ud_times_liquid);
    addRow(4, lbl_times_brenner, edit_times_brenner, ud_times_brenner);
    grid->setColumnStretch(0, 1);

    // Enter and Escape are the window's own (FormKeyDown), not a default button's.
    btn_ok = makeBitBtn("btn_ok", "OK", this);
    btn_ok->setAutoDefault(false);
    btn_cancel = makeBitBtn("btn_cancel", "Cancel", this);
    btn_cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttonRow({btn_ok, btn_cancel}));
    resize(684, 546);

    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_times::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_times::btn_cancelClick);
    // Must follow the creation of the last child, since only widgets that exist now get the
    // filter. It lets eventFilter see a key before the focused child does.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void Tfrm_times::zeitfeldAnlegen(Zeitfeld& feld, const char* labelName, QLabel*& label, const char* editName,
                                 QLineEdit*& edit, const char* udName, UpDown*& ud) {
    label = new QLabel(QString::fromLatin1(labelName), this);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit = new QLineEdit(this);
    edit->setObjectName(editName);
    // Typing is blocked because the member holds the value and nothing reads this text back.
    edit->setReadOnly(true);
    ud = new UpDown(this);
    ud->setObjectName(udName);
    feld.edit = edit;
    feld.ud = ud;
    // The lambdas keep this address as long as the dialog lives, so the entries of m_felder must
    // not move.
    const Zeitfeld* f = &feld;
    connect(ud, &UpDown::upClicked, this, [this, f] { zeitSchreiten(*f, +1, true); });
    connect(ud, &UpDown::downClicked, this, [this, f] { zeitSchreiten(*f, -1, true); });
}

// Needs frm_times and frm_main to exist. The members have to be filled before exec, because
// showEvent takes its undo copies and the displayed values from them.
void Tfrm_times::setup_times_click() {
    Tfrm_times* d = frm_times;
    d->time_transmit = frm_main->time_transmit;
    d->time_ignitiondelay = frm_main->time_ignitiondelay;
    d->time_liquid = frm_main->time_liquid;
    d->time_brenner = frm_main->time_brenner;
    d->edit_defaultoffset->setText(MsInMinutenzeit(frm_main->new_cue_offset));
    if (d->exec() != QDialog::Accepted)
        return;
    // The liquid and brenner times were already handed over in btn_okClick.
    frm_main->time_transmit = d->time_transmit;
    frm_main->time_ignitiondelay = d->time_ignitiondelay;
    frm_main->new_cue_offset = d->defaultOffsetMs();
    frm_main->neueZuendung_Abstand = frm_main->new_cue_offset;
}

// displayText keeps open digits as blanks in their places, while text() would drop them and shift
// the rest. So "  1:30,00" becomes "001:30,00" before it is converted.
int Tfrm_times::defaultOffsetMs() const {
    // Open digits count as 0, as the time texts read blanks.
    return MinutenzeitInMs(LeerzeichenDurchNull(edit_defaultoffset->displayText()));
}

void Tfrm_times::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    if (frm_main)
        restoreWindowPlace(this, frm_main->windowX_times, frm_main->windowY_times);
    // Copies for reject, taken before a step can change the members.
    temp_transmit = time_transmit;
    temp_ignitiondelay = time_ignitiondelay;
    temp_liquid = time_liquid;
    temp_brenner = time_brenner;
    for (const Zeitfeld& feld : m_felder) {
        zeitAnzeigen(feld);
        // The arrows count in hundredths: 0.25 seconds gives position 25.
        feld.ud->setPosition(hundertstel(this->*feld.wert));
    }
    QDialog::showEvent(event);
}

void Tfrm_times::zeitAnzeigen(const Zeitfeld& feld) {
    feld.edit->setText(zweiStellen(this->*feld.wert));
}

// Moves one time by a hundredth, up to 1.0 at most or down to 0.0 at least. The liquid time's
// higher limit holds for the arrows alone: from 0.04 an arrow goes to 0.03 and then stops, while
// the Down key goes on to 0.00. That limit is compared in whole hundredths, as repeated steps of
// 0.01 are not exact in binary.
void Tfrm_times::zeitSchreiten(const Zeitfeld& feld, int richtung, bool perPfeil) {
    double& wert = this->*feld.wert;
    if (richtung > 0) {
        wert = qMin(wert + kSchritt, 1.0);
    } else if (!(perPfeil && feld.untergrenzePfeil) || hundertstel(wert) > kLiquidPfeilMinimum) {
        wert = qMax(wert - kSchritt, 0.0);
    }
    // A key press does not go through the arrows, so their position is moved along here.
    if (!perPfeil)
        feld.ud->setPosition(feld.ud->position() + richtung);
    zeitAnzeigen(feld);
}

void Tfrm_times::btn_okClick() {
    IniFile ini(settingsFilePath());
    // Holds the writes back until flush, so that all five go out together.
    ini.setAutoFlush(false);
    ini.writeFloat("times", "transmit", time_transmit);
    ini.writeFloat("times", "ignitiondelay", time_ignitiondelay);
    ini.writeFloat("times", "liquid", time_liquid);
    ini.writeFloat("times", "brenner", time_brenner);
    ini.writeInteger("times", "offset", defaultOffsetMs());
    ini.flush();
    // Runs before exec returns; setup_times_click then hands over the other two times and the
    // offset.
    if (frm_main) {
        frm_main->time_liquid = time_liquid;
        frm_main->time_brenner = time_brenner;
    }
    accept();
}

void Tfrm_times::btn_cancelClick() {
    reject();
}

// Cancel, Escape and the title bar's close button all come through here. The offset text is not
// put back, as setup_times_click sets it anew before each run.
void Tfrm_times::reject() {
    time_transmit = temp_transmit;
    time_ignitiondelay = temp_ignitiondelay;
    time_liquid = temp_liquid;
    time_brenner = temp_brenner;
    QDialog::reject();
}

// Reached from accept and reject alike; the place is stored before QDialog::done hides the window.
void Tfrm_times::done(int result) {
    if (frm_main)
        storeWindowPlace(this, frm_main->windowX_times, frm_main->windowY_times);
    QDialog::done(result);
}

// Shared by eventFilter and keyPressEvent, so Enter and Escape act the same wherever the focus is.
// True means the key is used up.
bool Tfrm_times::FormKeyDown(int key) {
    return EnterEscapeBehandeln(key, [this] { btn_okClick(); }, [this] { btn_cancelClick(); });
}

// Enter and Escape come first, then Up and Down if the key went to one of the time fields. The
// offset field is not in m_felder, so its arrow keys keep their usual handling.
bool Tfrm_times::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (FormKeyDown(key))
        return true;
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        for (const Zeitfeld& feld : m_felder)
            if (watched == feld.edit) {
                zeitSchreiten(feld, key == Qt::Key_Up ? +1 : -1, false);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

// Handles keys that reach the dialog itself, which carries no filter: those pressed while no child
// has the focus and those a child passed on.
void Tfrm_times::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key()))
        QDialog::keyPressEvent(event);
}
