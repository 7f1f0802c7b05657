/*
 * Lets the user choose between two export modes and confirm or cancel. The choice lives in mode:
 * showEvent sets the radio buttons from it, and a click writes it back, recolours the descriptions
 * and saves it to the settings file. Whether the dialog was confirmed is kept apart in result,
 * which each showing resets and only OK sets. Every way of closing runs through done, where the
 * window place is stored.
 */
#include "app/ui/unit_exportselect.h"

#include "app/settingsfile.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_exportselect* frm_exportselect = nullptr;

namespace {
// The description of the chosen mode stands out in light green.
const QColor kGewaehlt(164, 255, 166);

QLabel* beschreibung(const char* name, QWidget* parent) {
    auto* l = new QLabel(QString::fromLatin1(name), parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    // Without this a label does not paint its own background, and the colour set in
    // beschreibungenFaerben would not show.
    l->setAutoFillBackground(true);
    l->setMargin(4);
    return l;
}
} // namespace

Tfrm_exportselect::Tfrm_exportselect(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_exportselect");
    setWindowTitle("frm_exportselect");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    // Both radio buttons have the dialog as parent, which makes them exclude each other without a
    // button group.
    shw_export_shwONLY = new QRadioButton("shw_export_shwONLY", this);
    shw_export_shwONLY->setObjectName("shw_export_shwONLY");
    shw_export_shwONLY_desc = beschreibung("shw_export_shwONLY_desc", this);
    shw_export_FULL = new QRadioButton("shw_export_FULL", this);
    shw_export_FULL->setObjectName("shw_export_FULL");
    shw_export_FULL_desc = beschreibung("shw_export_FULL_desc", this);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    btn_ok = makeBitBtn("btn_ok", "OK", this);
    btn_cancel = makeBitBtn("btn_cancel", "Cancel", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shw_export_shwONLY);
    layout->addWidget(shw_export_shwONLY_desc);
    layout->addWidget(line);
    layout->addWidget(shw_export_FULL);
    layout->addWidget(shw_export_FULL_desc);
    layout->addStretch();
    layout->addLayout(buttonRow({btn_ok, btn_cancel}));
    setFixedSize(431, 298);

    // clicked comes from the user's action and not from setChecked, so preselecting a button in
    // showEvent writes nothing to the settings file.
    connect(shw_export_shwONLY, &QRadioButton::clicked, this, &Tfrm_exportselect::shw_exportClick);
    connect(shw_export_FULL, &QRadioButton::clicked, this, &Tfrm_exportselect::shw_exportClick);
    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_exportselect::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_exportselect::btn_cancelClick);
}

void Tfrm_exportselect::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    if (frm_main)
        restoreWindowPlace(this, frm_main->windowX_exportselect, frm_main->windowY_exportselect);
    // Any other mode leaves the buttons as they were. The colouring must come after this, since it
    // reads the checked states.
    if (mode == 0)
        shw_export_shwONLY->setChecked(true);
    else if (mode == 1)
        shw_export_FULL->setChecked(true);
    beschreibungenFaerben();
    result = false;
    QDialog::showEvent(event);
}

void Tfrm_exportselect::beschreibungenFaerben() {
    // The other description has the button face. Text on the green stays dark, so it reads
    // in the dark styles too.
    const QPalette window = palette();
    for (auto [button, label] : {std::pair{shw_export_shwONLY, shw_export_shwONLY_desc},
                                 std::pair{shw_export_FULL, shw_export_FULL_desc}}) {
        // Starting from the dialog's palette each time takes up its current colours and clears the
        // green from a label no longer chosen.
        QPalette p = window;
        const bool chosen = button->isChecked();
        p.setColor(QPalette::Window, chosen ? kGewaehlt : window.color(QPalette::Button));
        p.setColor(QPalette::WindowText, chosen ? QColor(Qt::black) : window.color(QPalette::ButtonText));
        label->setPalette(p);
    }
}

void Tfrm_exportselect::shw_exportClick() {
    mode = shw_export_FULL->isChecked() ? 1 : 0;
    beschreibungenFaerben();
    // Saved at the click, not at OK, so Cancel does not take the new mode back.
    IniFile(settingsFilePath()).writeInteger("export", "mode", mode);
}

void Tfrm_exportselect::btn_okClick() {
    result = true;
    accept();
}

void Tfrm_exportselect::btn_cancelClick() {
    reject();
}

void Tfrm_exportselect::done(int r) {
    // Stored before the base class hides the window, while its position is still the one on
    // screen.
    if (frm_main)
        storeWindowPlace(this, frm_main->windowX_exportselect, frm_main->windowY_exportselect);
    QDialog::done(r);
}
