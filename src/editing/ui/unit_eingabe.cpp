/*
 * An on-screen keyboard that fills a line edit of another window. One of the three show methods
 * sets the target, the length, the limit and the permitted keys, then blocks in exec until the
 * dialog closes. On showing, the target's text is copied into m_tastatur; key clicks change only
 * that copy, and anzeigen displays it. Enter checks the maximum and writes the copy to the target,
 * while Close leaves the target as it was.
 */
#include "editing/ui/unit_eingabe.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "editing/ui/unit_reservekanaele.h"
#include "platform/dialogs.h"
#include "platform/ui/bitbtn.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_eingabe* frm_eingabe = nullptr;

namespace {
// Each pair holds a key's object name and its UTF-8 caption. The caption is also what the key
// types, so a new key needs no code beyond its entry and the count passed to reihe.
const char* const kZeile1[][2] = {{"bQ", "Q"}, {"bW", "W"}, {"bE", "E"}, {"bR", "R"},
                                  {"bT", "T"}, {"bZ", "Z"}, {"bU", "U"}, {"bI", "I"},
                                  {"bO", "O"}, {"bP", "P"}, {"bUE", "Ü"}};
const char* const kZeile2[][2] = {{"bA", "A"}, {"bS", "S"}, {"bD", "D"}, {"bF", "F"},
                                  {"bG", "G"}, {"bH", "H"}, {"bJ", "J"}, {"bK", "K"},
                                  {"bL", "L"}, {"bOE", "Ö"}, {"bAE", "Ä"}};
const char* const kZeile3[][2] = {{"bY", "Y"}, {"bX", "X"}, {"bC", "C"}, {"bV", "V"},
                                  {"bB", "B"}, {"bN", "N"}, {"bM", "M"}};
const char* const kZeichen3[][2] = {{"bStrichpunkt", ";"}, {"bDoppelpunkt", ":"}, {"bScharfesS", "ß"}};
} // namespace

Tfrm_eingabe::Tfrm_eingabe(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_eingabe");
    setWindowTitle("frm_eingabe");
    // Above every other window of the program, with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);

    lEingabe = new QLabel(this);
    lEingabe->setObjectName("lEingabe");
    QFont schrift = lEingabe->font();
    schrift.setPixelSize(19);
    lEingabe->setFont(schrift);
    lEingabe->setMinimumHeight(40);

    pBuchstaben = new QWidget(this);
    pBuchstaben->setObjectName("pBuchstaben");
    pBuchstaben->setFixedSize(705, 308);
    auto* buchstaben = new QVBoxLayout(pBuchstaben);
    buchstaben->setSpacing(4);
    // Builds one row of letter keys and also enters them in m_fallTasten, the keys whose captions
    // change case. The count must not exceed the length of the table passed in.
    auto reihe = [&](const auto& keys, int anzahl) {
        auto* zeile = new QHBoxLayout;
        zeile->setSpacing(4);
        for (int i = 0; i < anzahl; ++i) {
            QPushButton* b = taste(pBuchstaben, keys[i][0], QString::fromUtf8(keys[i][1]));
            m_fallTasten << b;
            zeile->addWidget(b);
        }
        return zeile;
    };
    QHBoxLayout* zeile1 = reihe(kZeile1, 11);
    zeile1->addStretch();
    buchstaben->addLayout(zeile1);
    QHBoxLayout* zeile2 = reihe(kZeile2, 11);
    zeile2->addStretch();
    buchstaben->addLayout(zeile2);
    QHBoxLayout* zeile3 = reihe(kZeile3, 7);
    zeile3->addSpacing(30);
    // These signs bypass reihe and so stay out of m_fallTasten; toUpper would turn the caption "ß"
    // into "SS", which the key would then type.
    for (const auto& k : kZeichen3)
        zeile3->addWidget(taste(pBuchstaben, k[0], QString::fromUtf8(k[1])));
    zeile3->addStretch();
    buchstaben->addLayout(zeile3);
    auto* zeile4 = new QHBoxLayout;
    zeile4->setSpacing(4);
    bGroesse = taste(pBuchstaben, "bGroesse", "^", 119);
    zeile4->addWidget(bGroesse);
    zeile4->addWidget(taste(pBuchstaben, "bBeistrich", ","));
    bLeertaste = taste(pBuchstaben, "bLeertaste", QString(), 309);
    zeile4->addWidget(bLeertaste);
    zeile4->addWidget(taste(pBuchstaben, "bPunkt", "."));
    // The back key runs through the same handler as the letters; m_tastatur can tell it only by
    // the caption kZurueck.
    bBackBuchstaben = taste(pBuchstaben, "bBackBuchstaben", EingabeTastatur::kZurueck, 120);
    zeile4->addWidget(bBackBuchstaben);
    zeile4->addStretch();
    buchstaben->addLayout(zeile4);

    pZahlen = new QWidget(this);
    pZahlen->setObjectName("pZahlen");
    pZahlen->setFixedSize(202, 308);
    auto* zahlen = new QGridLayout(pZahlen);
    zahlen->setSpacing(4);
    for (int ziffer = 1; ziffer <= 9; ++ziffer) {
        // For 5 this gives 2 - 4 / 3 = 1 and column 4 % 3 = 1, the middle; 9 gives row 0 and
        // column 2.
        const int zeile = 2 - (ziffer - 1) / 3; // 7 8 9 at the top, 1 2 3 at the bottom
        zahlen->addWidget(taste(pZahlen, qPrintable(QString("b%1").arg(ziffer)), QString::number(ziffer)),
                          zeile, (ziffer - 1) % 3);
    }
    // Zero takes two columns of the bottom row, which leaves the third for the back key.
    zahlen->addWidget(taste(pZahlen, "b0", "0", 121), 3, 0, 1, 2);
    bBackZahl = taste(pZahlen, "bBackZahl", EingabeTastatur::kZurueck);
    zahlen->addWidget(bBackZahl, 3, 2);

    bEingeben = makeBitBtn("bEingeben", "Enter", this);
    bEingeben->setFixedSize(150, 50);
    bSchließen = makeBitBtn("bSchließen", "Close", this);
    bSchließen->setFixedSize(150, 50);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lEingabe);
    auto* tasten = new QHBoxLayout;
    tasten->addWidget(pBuchstaben);
    tasten->addStretch();
    tasten->addWidget(pZahlen, 0, Qt::AlignTop);
    layout->addLayout(tasten);
    layout->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addWidget(bEingeben);
    unten->addStretch();
    unten->addWidget(bSchließen);
    layout->addLayout(unten);
    setFixedSize(929, 447);

    connect(bEingeben, &QPushButton::clicked, this, &Tfrm_eingabe::bEingebenClick);
    connect(bSchließen, &QPushButton::clicked, this, &Tfrm_eingabe::bSchließenClick);
}

// Creates one key and ties it to its pad: the pad decides which list enables or disables the key
// and which handler gets its caption. The one exception is bGroesse, which switches the case but
// is still enabled and disabled with the letters.
QPushButton* Tfrm_eingabe::taste(QWidget* pad, const QString& name, const QString& caption, int breite) {
    auto* b = new QPushButton(caption, pad);
    b->setObjectName(name);
    b->setFixedSize(breite, 52);
    // A click does not move the keyboard focus to the key.
    b->setFocusPolicy(Qt::NoFocus);
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setPixelSize(19);
    schrift.setBold(true);
    b->setFont(schrift);
    const bool ziffer = pad == pZahlen;
    (ziffer ? m_zahlTasten : m_buchstabenTasten) << b;
    if (name == QLatin1String("bGroesse"))
        connect(b, &QPushButton::clicked, this, &Tfrm_eingabe::bGroesseClick);
    else if (ziffer)
        connect(b, &QPushButton::clicked, this, [this, b] { fnZahlHinzufuegen(b->text()); });
    else
        connect(b, &QPushButton::clicked, this, [this, b] { fnBuchstabeHinzufuegen(b->text()); });
    return b;
}

// The maximum has to be set before zeigen, which returns only once the dialog has closed.
void Tfrm_eingabe::showNurZahlen(QObject* ziel, int laenge, int hoechsterWert) {
    m_tastatur.maximalerWert = hoechsterWert;
    zeigen(ziel, laenge, true, false);
}

void Tfrm_eingabe::showNurBuchstaben(QObject* ziel, int laenge) {
    // Clears a limit that an earlier number entry left behind when it was closed without Enter.
    m_tastatur.maximalerWert = EingabeTastatur::kKeinMaximum;
    zeigen(ziel, laenge, false, true);
}

void Tfrm_eingabe::showZahlenUndBuchstaben(QObject* ziel, int laenge) {
    m_tastatur.maximalerWert = EingabeTastatur::kKeinMaximum;
    zeigen(ziel, laenge, true, true);
}

void Tfrm_eingabe::zeigen(QObject* ziel, int laenge, bool zahlen, bool buchstaben) {
    zielEingabe = ziel;
    m_tastatur.eingabeLaenge = laenge;
    m_tastatur.ZahlenErlaubt = zahlen;
    m_tastatur.BuchstabenErlaubt = buchstaben;
    // Centres the dialog on the main window: with the main window's centre at (960, 540) and this
    // one's own at (464, 223), it moves to (496, 317).
    if (frm_main)
        move(frm_main->geometry().center() - rect().center());
    exec();
}

// Starts each showing afresh from the target's text, so input abandoned last time is gone. A
// target that is not a line edit gives an empty start. The keys are set before the base class
// handles the event, so the pad appears in its final state.
void Tfrm_eingabe::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    const auto* feld = qobject_cast<const QLineEdit*>(zielEingabe.data());
    m_tastatur.text = feld ? feld->text() : QString();
    for (QPushButton* b : std::as_const(m_zahlTasten))
        b->setEnabled(m_tastatur.ZahlenErlaubt);
    // This list also holds the space, punctuation, back and case keys, so they are all disabled
    // when only numbers are permitted.
    for (QPushButton* b : std::as_const(m_buchstabenTasten))
        b->setEnabled(m_tastatur.BuchstabenErlaubt);
    anzeigen();
    QDialog::showEvent(event);
}

void Tfrm_eingabe::anzeigen() {
    lEingabe->setText(m_tastatur.text);
}

// Captions and flag must change together: the captions decide what is typed, the flag which way
// bGroesse switches next.
void Tfrm_eingabe::fnSchreibeGroßbuchstaben() {
    for (QPushButton* b : std::as_const(m_fallTasten))
        b->setText(b->text().toUpper());
    m_tastatur.KleinbuchstabenAngezeigt = false;
}

void Tfrm_eingabe::fnSchreibeKleinbuchstaben() {
    for (QPushButton* b : std::as_const(m_fallTasten))
        b->setText(b->text().toLower());
    m_tastatur.KleinbuchstabenAngezeigt = true;
}

void Tfrm_eingabe::fnZahlHinzufuegen(const QString& caption) {
    m_tastatur.fnZahlHinzufuegen(caption);
    anzeigen();
}

void Tfrm_eingabe::fnBuchstabeHinzufuegen(const QString& caption) {
    m_tastatur.fnBuchstabeHinzufuegen(caption);
    anzeigen();
}

void Tfrm_eingabe::bGroesseClick() {
    if (!m_tastatur.BuchstabenErlaubt)
        return;
    if (m_tastatur.KleinbuchstabenAngezeigt)
        fnSchreibeGroßbuchstaben();
    else
        fnSchreibeKleinbuchstaben();
}

void Tfrm_eingabe::bEingebenClick() {
    // The error leaves the dialog open with the text and the limit kept, so the number can be
    // shortened and is checked again on the next Enter.
    if (m_tastatur.ueberMaximum()) {
        Dialogs::error(SprachtextHolen("zahl_zu_hoch") + ": " + QString::number(m_tastatur.maximalerWert));
        return;
    }
    // If the target is not a line edit, nothing is written, yet the dialog still closes as
    // accepted.
    if (auto* feld = qobject_cast<QLineEdit*>(zielEingabe.data())) {
        feld->setText(m_tastatur.text);
        // Only an entry's own field is a change of that entry.
        if (frm_reservekanaele && frm_reservekanaele->isVisible() && frm_reservekanaele->isAncestorOf(feld))
            frm_reservekanaele->ReservekanalGeaendert(frm_reservekanaele->getReservekanalIndex());
    }
    // Reached only after a successful entry, so the number limit does not outlast it.
    m_tastatur.maximalerWert = EingabeTastatur::kKeinMaximum;
    accept();
}

void Tfrm_eingabe::bSchließenClick() {
    // The typed text stays in m_tastatur but is replaced at the next showing.
    reject();
}
