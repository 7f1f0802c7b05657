/*
 * Takes PIN digits from on-screen buttons, compares them with the receiver PIN held by frm_main,
 * and lets the user choose between test and armed where that choice is offered. The caller sets
 * isPasswortAendern and the text of lbPasswort before showing the dialog, because showEvent picks
 * the layout and the prompt from them. Digits collect in passwort while the label shows stars, and
 * OK leads to the comparison unless isTest is set. The result is read from isOK together with
 * isTest.
 */
#include "radio/ui/unit_passworteingabe.h"

#include "app/language.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

Tfrm_passworteingabe* frm_passworteingabe = nullptr;

namespace {

// Without autoDefault the button does not become the dialog's default, so Enter does not press it,
// and without focus the keyboard cannot reach it by Tab.
BitBtn* knopf(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new BitBtn(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Fits the picture into 96 by 96 with its proportions kept, so 192 by 96 becomes 96 by 48. If the
// file cannot be loaded, the name without its first letter stands in, "Test" for "iTest", and the
// mode can still be chosen.
QLabel* modusbild(QFrame* rahmen, const QString& name, const QString& datei) {
    auto* bild = new QLabel(rahmen);
    bild->setObjectName(name);
    bild->setAlignment(Qt::AlignCenter);
    const QPixmap p(programFolderPath(QStringLiteral("img/") + datei));
    if (!p.isNull())
        bild->setPixmap(p.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        bild->setText(name.mid(1));
    bild->setMinimumSize(100, 100);
    auto* l = new QVBoxLayout(rahmen);
    l->addWidget(bild);
    return bild;
}

} // namespace

Tfrm_passworteingabe::Tfrm_passworteingabe(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_passworteingabe");
    setWindowTitle("frm_passworteingabe");
    setModal(true);

    // The frame of the chosen mode is drawn behind its picture.
    pTest = new QFrame(this);
    pTest->setObjectName("pTest");
    pArmed = new QFrame(this);
    pArmed->setObjectName("pArmed");
    for (QFrame* f : {pTest, pArmed}) {
        f->setFrameShape(QFrame::Box);
        f->setLineWidth(3);
    }
    iTest = modusbild(pTest, "iTest", "Test.png");
    iArmed = modusbild(pArmed, "iArmed", "Armed.png");
    // A QLabel has no click signal, so eventFilter watches for the mouse release on the pictures.
    iTest->installEventFilter(this);
    iArmed->installEventFilter(this);

    lbPasswort = new QLabel(this);
    lbPasswort->setObjectName("lbPasswort");
    lbPasswort->setAlignment(Qt::AlignCenter);

    pEingabe = new QWidget(this);
    pEingabe->setObjectName("pEingabe");
    auto* tasten = new QGridLayout(pEingabe);
    // Addresses of the members, so that the loop fills b0 to b9 themselves and index z is also the
    // digit.
    std::array<BitBtn**, 10> ziffern{&b0, &b1, &b2, &b3, &b4, &b5, &b6, &b7, &b8, &b9};
    for (int z = 0; z < 10; ++z) {
        *ziffern[size_t(z)] = knopf(pEingabe, "b" + QString::number(z), QString::number(z));
        connect(*ziffern[size_t(z)], &QPushButton::clicked, this, [this, z] { ZifferDruecken(z); });
        // Lays the digits out with 7 8 9 on top: 1 gives row 2 - 0 / 3 = 2, column 0, and 9 gives
        // row 2 - 8 / 3 = 0, column 8 % 3 = 2. Zero is placed separately, as it would not fit this
        // formula.
        if (z > 0)
            tasten->addWidget(*ziffern[size_t(z)], 2 - (z - 1) / 3, (z - 1) % 3);
    }
    tasten->addWidget(b0, 3, 0, 1, 2);
    bBack = knopf(pEingabe, "bBack", QStringLiteral("<-"));
    tasten->addWidget(bBack, 3, 2);
    connect(bBack, &QPushButton::clicked, this, &Tfrm_passworteingabe::bBackClick);

    cbNurPC = new QCheckBox(this);
    cbNurPC->setObjectName("cbNurPC");
    bOK = knopf(this, "bOK", QStringLiteral("OK"));
    bCancel = knopf(this, "bCancel", QStringLiteral("Cancel"));
    connect(bOK, &QPushButton::clicked, this, &Tfrm_passworteingabe::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &Tfrm_passworteingabe::bCancelClick);

    auto* bilder = new QHBoxLayout;
    bilder->addWidget(pTest);
    bilder->addWidget(pArmed);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bOK);
    knoepfe->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bilder);
    layout->addWidget(lbPasswort);
    layout->addWidget(pEingabe);
    layout->addWidget(cbNurPC);
    layout->addLayout(knoepfe);
}

bool Tfrm_passworteingabe::PinAbfragen() {
    // A stored PIN that cannot be read cannot be asked for: arming is refused with its reason.
    if (frm_main && !frm_main->ReceiverPasswortVerwendbar())
        return false;
    // These have to be set before exec(), as showEvent reads them. isPasswortAendern stays true
    // after the return, so a caller that wants the mode choice has to set it to false first.
    isPasswortAendern = true;
    isTest = false;
    passwort.clear();
    // showEvent takes the prompt from the label and keeps it in ausgabeText. The label and the pad
    // are shown explicitly because TestWaehlen may have hidden them in an earlier use.
    lbPasswort->setText(SprachtextHolen(QStringLiteral("frm_passworteingabe")));
    lbPasswort->show();
    pEingabe->show();
    exec();
    // Evaluated before the digits are wiped, and wiped whatever the outcome, so no entry remains
    // for the next use.
    const bool richtig = isOK && !isTest;
    passwort.clear();
    lbPasswort->clear();
    return richtig;
}

void Tfrm_passworteingabe::showEvent(QShowEvent* event) {
    // The caller's prompt outlives the translation of the window.
    const QString prompt = lbPasswort->text();
    ::FormularUebersetzen(this);
    lbPasswort->setText(prompt);
    bOK->setText(QStringLiteral("OK"));
    bCancel->setText(QStringLiteral("Cancel"));
    bBack->setText(QStringLiteral("<-"));
    cbNurPC->setText(SprachtextHolen(QStringLiteral("cbNurPC")));
    cbNurPC->setChecked(false);
    isOK = false;
    // Kept because stars replace the label text; deleting the last digit or a wrong PIN brings the
    // prompt back from here.
    ausgabeText = prompt;
    // With the PIN alone, isTest stays as the caller set it, and bOKClick compares only when it is
    // false. Otherwise the opening choice follows the receiver window's current state.
    if (isPasswortAendern) {
        for (QWidget* w : std::initializer_list<QWidget*>{pTest, pArmed, iTest, iArmed, cbNurPC})
            w->hide();
        bOK->setEnabled(false);
    } else if (frm_empfang && frm_empfang->statusTest) {
        TestWaehlen();
    } else {
        ArmedWaehlen();
    }
    QDialog::showEvent(event);
}

// Test needs no PIN, so OK is available at once and isOK is already true. Digits typed before are
// kept for a return to armed.
void Tfrm_passworteingabe::TestWaehlen() {
    for (QWidget* w : std::initializer_list<QWidget*>{iTest, iArmed, pTest})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{pEingabe, lbPasswort, cbNurPC})
        w->hide();
    // Both pictures stay where they are: the unchosen one sits on a frame without its box.
    pArmed->show();
    pArmed->setFrameShape(QFrame::NoFrame);
    pTest->setFrameShape(QFrame::Box);
    bOK->setEnabled(true);
    isTest = true;
    isOK = true;
}

// Armed has to be earned by the PIN, so isOK falls back to false even if test had set it.
void Tfrm_passworteingabe::ArmedWaehlen() {
    for (QWidget* w : std::initializer_list<QWidget*>{iTest, iArmed, pArmed, pEingabe, lbPasswort, cbNurPC})
        w->show();
    pTest->show();
    pTest->setFrameShape(QFrame::NoFrame);
    pArmed->setFrameShape(QFrame::Box);
    isTest = false;
    isOK = false;
    // Digits typed before a change to test and back are still there: after two digits the label
    // shows "**" again and OK is available.
    if (!passwort.isEmpty()) {
        sterneZeigen();
        bOK->setEnabled(true);
    } else {
        lbPasswort->setText(ausgabeText);
        bOK->setEnabled(false);
    }
}

// Digits beyond kStellen are ignored, so a fifth press changes nothing. OK becomes available from
// the first digit; whether the entry is complete shows only in the comparison.
void Tfrm_passworteingabe::ZifferDruecken(int ziffer) {
    if (passwort.size() >= kStellen)
        return;
    passwort += QString::number(ziffer);
    bOK->setEnabled(true);
    sterneZeigen();
}

void Tfrm_passworteingabe::bBackClick() {
    // chop() on an empty string leaves it empty, so pressing this without digits only puts the
    // prompt back.
    passwort.chop(1);
    if (passwort.isEmpty()) {
        lbPasswort->setText(ausgabeText);
        bOK->setEnabled(false);
    } else {
        sterneZeigen();
    }
}

void Tfrm_passworteingabe::bOKClick() {
    // With the mode choice, the stored PIN is checked only when armed is confirmed, so test stays
    // usable with an unreadable one. PinAbfragen makes this check before opening.
    if (!isTest && !isPasswortAendern && frm_main && frm_main->receiverPasswortUnlesbar) {
        isOK = false;
        passwort.clear();
        lbPasswort->setText(ausgabeText);
        frm_main->ReceiverPasswortVerwendbar();
        reject();
        return;
    }
    // A wrong PIN leaves the dialog open for another try, with the digits cleared before the
    // message appears.
    if (!isTest && !PinStimmt(passwort)) {
        isOK = false;
        passwort.clear();
        Dialogs::error(SprachtextHolen(QStringLiteral("falsches_passwort")));
        lbPasswort->setText(ausgabeText);
        return;
    }
    isOK = true;
    accept();
}

void Tfrm_passworteingabe::bCancelClick() {
    // Needed because TestWaehlen may already have set isOK; without it, cancelling after choosing
    // test would count as confirmed.
    isOK = false;
    reject();
}

bool Tfrm_passworteingabe::eventFilter(QObject* watched, QEvent* event) {
    // Only the release counts, and it is consumed on the pictures; everything else goes on to
    // QDialog.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == iTest) {
            TestWaehlen();
            return true;
        }
        if (watched == iArmed) {
            ArmedWaehlen();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Builds the text from the number of digits alone, so three digits give "***".
void Tfrm_passworteingabe::sterneZeigen() { lbPasswort->setText(QString(passwort.size(), QLatin1Char('*'))); }

// Without the main window there is nothing to compare with and no entry matches.
bool Tfrm_passworteingabe::PinStimmt(const QString& eingabe) const {
    // An empty stored PIN would let an empty entry through; the pad never accepts one.
    return frm_main && !eingabe.isEmpty() && !frm_main->receiverPasswort.isEmpty() && eingabe == frm_main->receiverPasswort;
}
