/*
 * Offers two exclusive radio buttons and, when OK confirms a changed choice, stores it and closes
 * the main window. Each showing copies the value in use from frm_main into alteSkalierung and
 * checks the matching button; OK compares with that copy and Cancel goes back to it. An unchanged
 * choice ends without a question, a changed one is stored only after a Yes.
 */
#include "app/ui/unit_seitenverhaeltnis.h"

#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_seitenverhaeltnis* frm_seitenverhaeltnis = nullptr;

namespace {
// These texts are data, not captions: they are compared with the main window's value and written
// to the settings file, so they must not be translated.
const QString kLaenge = QStringLiteral("Länge");
const QString kHoehe = QStringLiteral("Höhe");
} // namespace

Tfrm_seitenverhaeltnis::Tfrm_seitenverhaeltnis(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_seitenverhaeltnis");
    setWindowTitle("frm_seitenverhaeltnis");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    lSkalierungText = new QLabel("lSkalierungText", this);
    lSkalierungText->setObjectName("lSkalierungText");
    lSkalierungText->setWordWrap(true);
    rb_skalierung_laenge = new QRadioButton("rb_skalierung_laenge", this);
    rb_skalierung_laenge->setObjectName("rb_skalierung_laenge");
    rb_skalierung_hoehe = new QRadioButton("rb_skalierung_hoehe", this);
    rb_skalierung_hoehe->setObjectName("rb_skalierung_hoehe");
    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bAbbruch = makeBitBtn("bAbbruch", "Cancel", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lSkalierungText);
    layout->addWidget(rb_skalierung_laenge);
    layout->addWidget(rb_skalierung_hoehe);
    layout->addStretch();
    layout->addLayout(buttonRow({bOK, bAbbruch}));
    setFixedSize(256, 189);

    connect(bOK, &QPushButton::clicked, this, &Tfrm_seitenverhaeltnis::bOKClick);
    connect(bAbbruch, &QPushButton::clicked, this, &Tfrm_seitenverhaeltnis::bAbbruchClick);
}

void Tfrm_seitenverhaeltnis::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    alteSkalierung = frm_main ? frm_main->bildschirmSeitenverhaeltnis : QString();
    auswahlSetzen(alteSkalierung);
    QDialog::showEvent(event);
}

// Anything but kLaenge, a null string included, selects the height. Checking one button is enough,
// since radio buttons under the same parent uncheck each other.
void Tfrm_seitenverhaeltnis::auswahlSetzen(const QString& skalierung) {
    if (skalierung == kLaenge)
        rb_skalierung_laenge->setChecked(true);
    else
        rb_skalierung_hoehe->setChecked(true);
}

void Tfrm_seitenverhaeltnis::bOKClick() {
    const QString gewaehlt = rb_skalierung_laenge->isChecked() ? kLaenge : kHoehe;
    if (gewaehlt == alteSkalierung) {
        accept();
        return;
    }
    if (Dialogs::question(SprachtextHolen("seitenverhaeltnis_neustart_information")) !=
        Dialogs::Answer::Yes) {
        // Declining leaves the settings file and the main window untouched; the picked button
        // stays checked until the next showing sets it anew.
        reject();
        return;
    }
    IniFile(settingsFilePath()).writeString("seitenverhaeltnis", "skalierung", gewaehlt);
    accept();
    // The program ends through the main window's own close, which asks whether to save the
    // show and may be refused; the new scaling then waits for the next start.
    if (frm_main) {
        // Set before close(), so that after a refused close the dialog opens with the new choice
        // and OK on it asks nothing.
        frm_main->bildschirmSeitenverhaeltnis = gewaehlt;
        frm_main->close();
    }
}

void Tfrm_seitenverhaeltnis::bAbbruchClick() {
    auswahlSetzen(alteSkalierung);
    reject();
}
