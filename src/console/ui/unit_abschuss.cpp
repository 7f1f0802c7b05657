/*
 * Builds the manual firing dialog from a fixed design scaled to the screen and turns a press on a
 * channel button into a radio frame. The press travels as a signal to a lambda that adds the box
 * chosen in cbBox and calls Zuenden, which asks whether the system is armed before it sends.
 * Sender and armed check are replaceable functions that use the receiver window by default. The
 * favourite boxes live in the main window's array, or in a private one without it; the buttons
 * only mirror that array, so a change to it must be followed by favoritenZeigen.
 */
#include "console/ui/unit_abschuss.h"

#include "app/language.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "radio/ui/unit_empfang.h"
#include "radio/unit_befehl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>

#include <cmath>

Tfrm_abschuss* frm_abschuss = nullptr;

namespace {
// The window as designed, before it is scaled to the screen.
constexpr int kDesignBreite = 1388;
constexpr int kDesignHoehe = 758;
constexpr int kSchrift = 16;
} // namespace

TColorButton::TColorButton(int kanal, QWidget* parent) : QPushButton(QString::number(kanal), parent), m_kanal(kanal) {}

// The signal goes out on the press, not on the release as with clicked, so moving the mouse off
// the button before letting go does not take the shot back.
void TColorButton::mousePressEvent(QMouseEvent* event) {
    QPushButton::mousePressEvent(event);
    // Only the left button fires; any other press does nothing at all.
    if (event->button() == Qt::LeftButton)
        emit linksGedrueckt(m_kanal);
}

Tfrm_abschuss::Tfrm_abschuss(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_abschuss");
    setWindowTitle("frm_abschuss");
    // Both defaults look up frm_empfang when they are called, so the dialog may be built before
    // the receiver window. While that window is missing, the system counts as not armed and
    // sending returns false.
    m_senden = [](const TBefehl& b, int warten) { return frm_empfang && frm_empfang->Befehl_senden(TBefehl(b), warten); };
    m_scharf = [] { return frm_empfang && frm_empfang->isArmed; };
    FormCreate();
}

// Either function may be empty: Zuenden then treats the system as not armed, or sends nothing.
void Tfrm_abschuss::setAnschluss(Senden senden, std::function<bool()> scharf) {
    m_senden = std::move(senden);
    m_scharf = std::move(scharf);
}

void Tfrm_abschuss::FormCreate() {
    // Scaled by the tighter of the two screen ratios, so the whole design fits.
    const QSize schirm = Screen::primarySize();
    // A screen without a size leaves the factor at 1.0. On 1920 x 1080 the width ratio 1.383 is
    // below the height ratio 1.425, so the width decides: 1958 / 1388, about 1.411.
    if (schirm.width() > 0 && schirm.height() > 0) {
        if (double(schirm.width()) / kDesignBreite < double(schirm.height()) / kDesignHoehe)
            m_faktor = std::lround(schirm.width() * 1.02) / double(kDesignBreite);
        else
            m_faktor = std::lround(schirm.height() * 1.02) / double(kDesignHoehe);
    }
    auto s = [this](int v) { return int(std::lround(v * m_faktor)); };
    auto platz = [&](QWidget* w, int x, int y, int b, int h) { w->setGeometry(s(x), s(y), s(b), s(h)); };
    resize(s(kDesignBreite), s(kDesignHoehe));
    QFont schrift = font();
    schrift.setPointSizeF(schrift.pointSizeF() * m_faktor);
    setFont(schrift);

    lBox = new QLabel(this);
    lBox->setObjectName("lBox");
    lBox->setText("Box");
    platz(lBox, 13, 28, 68, 21);
    cbBox = new QComboBox(this);
    cbBox->setObjectName("cbBox");
    platz(cbBox, 85, 25, 145, 28);
    lFavoriten = new QLabel(this);
    lFavoriten->setObjectName("lFavoriten");
    lFavoriten->setText("Favoriten");
    platz(lFavoriten, 236, 28, 34, 21);
    pFavoriten = new QWidget(this);
    pFavoriten->setObjectName("pFavoriten");
    platz(pFavoriten, 272, 8, 825, 74);
    bExit = new QPushButton(this);
    bExit->setObjectName("bExit");
    bExit->setText("Exit");
    platz(bExit, 1249, 9, 121, 65);
    pKanaele = new QWidget(this);
    pKanaele->setObjectName("pKanaele");
    platz(pKanaele, 13, 88, 1084, 633);
    lShortcuts = new QLabel(this);
    lShortcuts->setObjectName("lShortcuts");
    lShortcuts->setText("Shortcuts");
    platz(lShortcuts, 1121, 88, 249, 21);
    sgShortcuts = new QTableWidget(0, 2, this);
    sgShortcuts->setObjectName("sgShortcuts");
    platz(sgShortcuts, 1121, 113, 249, 608);
    sgShortcuts->horizontalHeader()->hide();
    sgShortcuts->verticalHeader()->hide();
    sgShortcuts->setColumnWidth(0, sgShortcuts->width() / 2);
    sgShortcuts->setColumnWidth(1, sgShortcuts->width() / 2);

    // Runs before the channel buttons, favourites and box entries exist, so it cannot touch their
    // numbers. The two array builders read the panel sizes set above and must come after them.
    FormularUebersetzen(this);
    DrawButtonArray();
    DrawFavoritenArray();
    // The entries run from 1 without gaps, because the channel buttons take the current index plus
    // one as the box number.
    for (int box = 1; box <= 100; ++box)
        cbBox->addItem(QString::number(box));
    cbBox->setCurrentIndex(0);

    // Only the operator's choice counts as a box change, not a favourite selecting one.
    connect(cbBox, &QComboBox::activated, this, &Tfrm_abschuss::cbBoxChange);
    connect(bExit, &QPushButton::clicked, this, &Tfrm_abschuss::bExitClick);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Lays out seven rows of ten from integer sizes. At factor 1.0 the panel is 1084 x 633, the gaps
// are 12 and 14 and a button is 96 x 76. Channel 1 then lands at x 12, y 543 and channel 70 at x
// 984, y 3.
void Tfrm_abschuss::DrawButtonArray() {
    const int gapY = pKanaele->height() / 45;
    const int gapX = pKanaele->width() / 90;
    const int hoehe = pKanaele->height() / 7 - gapY;
    const int breite = pKanaele->width() / 10 - gapX;
    QFont f = font();
    f.setPointSizeF(kSchrift * m_faktor);
    for (int i = 0; i < kKanaele; ++i) {
        const int kanal = kKanaele - i;
        const int reihe = (kanal - 1) / 10; // from the bottom: channel 1 sits bottom left
        const int spalte = (kanal - 1) % 10;
        auto* b = new TColorButton(kanal, pKanaele);
        b->setObjectName(QStringLiteral("kanal%1").arg(kanal));
        b->setFont(f);
        b->setGeometry(spalte * (breite + gapX) + gapX, pKanaele->height() - (reihe + 1) * (hoehe + gapY), breite,
                       hoehe);
        // The box is read at the moment of the press, so a button follows later changes of cbBox.
        connect(b, &TColorButton::linksGedrueckt, this,
                [this](int k) { Zuenden(cbBox->currentIndex() + 1, k); });
        buttonArray.append(b);
    }
}

// The vertical gap comes from the channel panel, so both groups share it. At factor 1.0 a button
// is 121 x 46, and the last slot starts at 5 * 121 + 6 * 16 = 701 and ends at 822 of 825.
void Tfrm_abschuss::DrawFavoritenArray() {
    const int gapY = pKanaele->height() / 45;
    const int gapX = pFavoriten->width() / 50;
    const int hoehe = pFavoriten->height() - 2 * gapY;
    const int breite = pFavoriten->width() / kFavoriten - gapX;
    QFont f = font();
    f.setPointSizeF(kSchrift * m_faktor);
    for (int i = 0; i < kFavoriten; ++i) {
        auto* b = new QToolButton(pFavoriten);
        b->setObjectName(QStringLiteral("favorit%1").arg(i));
        b->setFont(f);
        b->setGeometry(i * breite + (i + 1) * gapX, gapY, breite, hoehe);
        connect(b, &QToolButton::clicked, this, [this, i] { favoritenClick(i); });
        favoritenArray.append(b);
    }
    favoritenZeigen();
}

// Asked for anew on each use, since the main window can appear after this dialog. Callers index
// kFavoriten entries, so the main window's array must hold at least that many; 0 marks an empty
// slot.
int* Tfrm_abschuss::favoriten() { return frm_main ? frm_main->abschuss_favoriten.data() : m_ersatzFavoriten; }

void Tfrm_abschuss::favoritenZeigen() {
    const int* f = favoriten();
    for (int i = 0; i < kFavoriten; ++i)
        favoritenArray[i]->setText(f[i] == 0 ? QString() : QString::number(f[i]));
}

void Tfrm_abschuss::showEvent(QShowEvent* event) {
    aktuellerFavorite = 0;
    favoritenZeigen(); // a show opened since may have brought other favourites
    QDialog::showEvent(event);
}

// Takes the first slot that is empty or already holds the box. With 3, 5, 0, 0, 0, 0, choosing 7
// fills the third slot, while choosing 5 changes nothing.
void Tfrm_abschuss::cbBoxChange() {
    const int box = cbBox->currentText().toInt();
    int* f = favoriten();
    for (int i = 0; i < kFavoriten; ++i)
        if (f[i] == 0 || f[i] == box) {
            f[i] = box;
            favoritenZeigen();
            return;
        }
    // All slots hold other boxes, so they are replaced in turn. The index moves only here and
    // wraps from 5 to 0; showEvent sets it back to the first slot.
    f[aktuellerFavorite] = box;
    aktuellerFavorite = (aktuellerFavorite + 1) % kFavoriten;
    favoritenZeigen();
}

// The button's text is the source: a slot out of range or an empty favourite gives an empty text
// and leaves the box alone. findText matches the whole entry, so 1 does not find 10.
void Tfrm_abschuss::favoritenClick(int slot) {
    const QString text = favoritenArray.value(slot) ? favoritenArray[slot]->text() : QString();
    if (text.isEmpty())
        return;
    const int index = cbBox->findText(text);
    if (index >= 0)
        cbBox->setCurrentIndex(index);
}

void Tfrm_abschuss::Zuenden(int box, int kanal) {
    // Firing by hand needs the armed system like every other way of firing.
    if (!m_scharf || !m_scharf()) {
        Dialogs::information(SprachtextHolen(QStringLiteral("reservekanal_nicht_scharf")));
        return;
    }
    // Boxes 1 to 100 are sent as 101 to 200 and channels 1 to 70 as 103 to 172; box 3, channel 5
    // gives "14 103 107". If build returns nothing, no frame goes out.
    const auto befehl = TBefehl::build(10, 3, QStringLiteral("14 %1 %2").arg(box + 100).arg(kanal + 102));
    if (befehl && m_senden)
        m_senden(*befehl, kZuendenWarten);
}
