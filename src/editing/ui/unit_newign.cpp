/*
 * Asks for a number of cues and a time offset and hands both back through the main window and its
 * own fields. Each showing refills the fields from frm_main, so nothing typed in a cancelled round
 * survives. The count exists twice, as text and as spinner position, and the two are kept in step
 * while the user edits. Whichever way the window closes, the path ends in done(), where isAnlegen
 * tells OK from the rest.
 */
#include "editing/ui/unit_newign.h"

#include "app/cuetableediting.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "app/ui/updown.h"
#include "app/zeittexte.h"
#include "platform/ui/bitbtn.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Tfrm_newign* frm_newign = nullptr;

namespace {
constexpr int kHoechsteAnzahl = 9999;
}

Tfrm_newign::Tfrm_newign(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_newign");
    setWindowTitle("frm_newign");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lbl_offset = new QLabel("lbl_offset", this);
    lbl_offset->setObjectName("lbl_offset");
    lbl_count = new QLabel("lbl_count", this);
    lbl_count->setObjectName("lbl_count");
    edit_igntime = new QLineEdit(this);
    edit_igntime->setObjectName("edit_igntime");
    edit_cuecount = new QLineEdit(this);
    edit_cuecount->setObjectName("edit_cuecount");
    spin_cuecount = new UpDown(this);
    spin_cuecount->setObjectName("spin_cuecount");
    spin_cuecount->setRange(1, kHoechsteAnzahl);
    btn_ok = makeBitBtn("btn_ok", "OK", this);
    btn_ok->setAutoDefault(false);
    btn_cancel = makeBitBtn("btn_cancel", "Cancel", this);
    btn_cancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(lbl_offset, 0, 0);
    grid->addWidget(edit_igntime, 0, 1, 1, 2);
    grid->addWidget(lbl_count, 1, 0);
    grid->addWidget(edit_cuecount, 1, 1);
    grid->addWidget(spin_cuecount, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({btn_ok, btn_cancel}));

    // setText does not fire textEdited, so the spinner can write the edit without the edit writing
    // back to it.
    const auto folgen = [this] { edit_cuecount->setText(QString::number(spin_cuecount->position())); };
    connect(spin_cuecount, &UpDown::upClicked, this, folgen);
    connect(spin_cuecount, &UpDown::downClicked, this, folgen);
    connect(edit_cuecount, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        // Text that is no number, such as an emptied field, leaves the spinner at its last number.
        const int n = text.toInt(&ok);
        if (ok)
            spin_cuecount->setPosition(n);
    });
    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_newign::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_newign::btn_cancelClick);
    edit_igntime->installEventFilter(this);
    edit_cuecount->installEventFilter(this);
}

void Tfrm_newign::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_newign::FormShow() {
    restoreWindowPlace(this, frm_main->windowX_newign, frm_main->windowY_newign);
    FormularUebersetzen(this);
    spin_cuecount->setRange(1, kHoechsteAnzahl);
    spin_cuecount->setPosition(frm_main->cue_count);
    edit_cuecount->setText(QString::number(frm_main->cue_count));
    m_abstand = frm_main->neueZuendung_Abstand;
    edit_igntime->setText(MsInAbstand(m_abstand));
    isAnlegen = false;
    edit_igntime->setFocus();
    edit_igntime->selectAll();
}

// Unreadable text yields m_abstand and a readable negative distance becomes 0, so the result is
// never below 0.
int Tfrm_newign::abstand() const {
    return qMax(AbstandLesen(edit_igntime->text()).value_or(m_abstand), 0);
}

void Tfrm_newign::edit_igntimeExit() {
    m_abstand = abstand();
    edit_igntime->setText(MsInAbstand(m_abstand));
}

bool Tfrm_newign::eventFilter(QObject* watched, QEvent* event) {
    // Losing focus is only observed and still reaches the edit; a handled Enter or Escape is
    // swallowed, so QDialog does not act on the same key again.
    if (watched == edit_igntime && event->type() == QEvent::FocusOut)
        edit_igntimeExit();
    if (event->type() == QEvent::KeyPress &&
        EnterEscapeBehandeln(static_cast<QKeyEvent*>(event)->key(), [this] { btn_okClick(); },
                             [this] { btn_cancelClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void Tfrm_newign::btn_okClick() {
    edit_igntimeExit(); // OK leaves the offset field: the caller reads its text as shown
    bool ok = false;
    const int n = edit_cuecount->text().trimmed().toInt(&ok);
    // A typed 12000 becomes 9999; 0, an empty field or letters fall back to the spinner's
    // position.
    frm_main->cue_count = ok && n >= 1 ? qMin(n, kHoechsteAnzahl) : spin_cuecount->position();
    // Has to be set before accept(), which runs done(): a false value there turns the spinner to
    // 0.
    isAnlegen = true;
    frm_main->neueZuendung_Abstand = abstand();
    accept();
}

void Tfrm_newign::btn_cancelClick() {
    reject();
}

// Leaving the dialog any way but OK (Cancel, Escape, the title bar) turns the spinner to 0, so
// a caller that reads it appends nothing.
void Tfrm_newign::done(int result) {
    if (!isAnlegen) {
        // The range starts at 1 while the dialog is open, so 0 has to be admitted first; FormShow
        // puts the lower limit back to 1.
        spin_cuecount->setRange(0, kHoechsteAnzahl);
        spin_cuecount->setPosition(0);
    }
    FormClose();
    QDialog::done(result);
}

void Tfrm_newign::FormClose() {
    storeWindowPlace(this, frm_main->windowX_newign, frm_main->windowY_newign);
}
