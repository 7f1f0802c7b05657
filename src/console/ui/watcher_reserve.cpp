// The console's reserve and group pages: one set of 20 buttons moved onto the page shown, the
// fire key, the press with its frames, the drawing, the sequence abort and the test signal.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/konsolenregeln.h"
#include "console/reserveabschuss.h"
#include "console/ui/unit_watcher.h"
#include "editing/reservekanal.h"
#include "editing/ui/unit_reservekanaele.h"
#include "platform/audioplayer.h"
#include "platform/dialogs.h"
#include "radio/befehlssatz.h"
#include "radio/ui/unit_empfang.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <stdexcept>

namespace {

// Runs the six reserve and group pages with a single set of buttons on m_reserveFlaeche, which
// ReservetabAktivieren moves to the page shown. A mouse press reaches ReservekanalAbschuss through
// the filters, becomes an entry index there and passes on to reserveDruecken, where shortcuts join
// with an index of their own. The press checks the fire key, prepares the info texts or the
// sequence, sends two frames and ends in draw_grid. That method redraws entries marked EGeaendert,
// or the whole page while seiteNeu is set. reserveSeitenAnlegen has to run first, since the other
// methods use its widgets.
constexpr int kSeiten = 6;       // the four reserve pages and the two group pages
constexpr int kGruppenSeite = 4; // the first group page's tab
// Has to agree with kReserveKnoepfe: with more buttons than entries to a page, the last buttons
// would show and fire entries of the next page.
constexpr int kSeitenLaenge = 20;

// Design sizes, before the console's scaling.
constexpr int kKnopfBreite = 176, kKnopfHoehe = 107, kRasterX = 178, kRasterY = 113, kRand = 3;

// Forwards the mouse events of a control to a handler; the handler says whether it took them.
class MausFilter : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    // The parent owns the filter and deletes it with itself. Passing the watched control as parent
    // keeps the filter alive exactly as long as it is needed.
    MausFilter(QObject* parent, Handler h) : QObject(parent), m_h(std::move(h)) {}
    bool eventFilter(QObject*, QEvent* e) override { return m_h(e); }

private:
    Handler m_h;
};

// Scaled contents stretch the pixmap to the label, so the pictures follow the sizes
// reserveFlaecheLegen sets and need no scaling of their own.
QLabel* bildLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setScaledContents(true);
    return l;
}

// Throws when no file is found or the file does not load, and names the stored picture in the
// message, not the replacement. draw_grid catches this and stops its pass.
QPixmap bildLaden(const QString& gespeichert, const QString& ersatz) {
    const QString datei = ReservebildDatei(gespeichert, ersatz);
    QPixmap bild;
    if (datei.isEmpty() || !bild.load(datei))
        throw std::runtime_error(("Bild nicht ladbar: " + gespeichert).toStdString());
    return bild;
}

// The entries store "-" for an unset text, so both forms count as empty.
bool leer(const QString& text) { return text.isEmpty() || text == QStringLiteral("-"); }

} // namespace

// --- building -------------------------------------------------------------------------------

void Tfrm_watcher::reserveSeitenAnlegen(QBoxLayout* infoSpalte) {
    m_reserveFlaeche = new QWidget(pcManuelerAbschuss->widget(0));
    m_reserveFlaeche->setObjectName(QStringLiteral("reserveFlaeche"));
    // Pads the number to two digits: button 3 becomes iButton03, button 12 becomes iButton12.
    const auto nummer = [](const char* name, int k) { return QString::fromLatin1(name) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); };
    for (int k = 1; k <= kReserveKnoepfe; ++k) {
        iButton.append(bildLabel(m_reserveFlaeche, nummer("iButton", k)));
        // Created after the button picture on purpose: later siblings lie on top in Qt, so the
        // icon and the texts stay visible above it.
        iIcon.append(bildLabel(m_reserveFlaeche, nummer("iIcon", k)));
        // All lists grow by one label in each round, so the same position in any of them belongs
        // to the same button.
        for (auto [liste, name] : {std::pair{&lbName, "lbName"}, {&lbBeschreibung, "lbBeschreibung"},
                                   {&lbFunktion, "lbFunktion"}, {&lbShortcut, "lbShortcut"}, {&lbAnzahl, "lbAnzahl"}}) {
            auto* l = new QLabel(m_reserveFlaeche);
            l->setObjectName(nummer(name, k));
            liste->append(l);
        }
        QFont gross = lbName.last()->font();
        gross.setBold(true);
        gross.setPointSizeF(gross.pointSizeF() * 1.3);
        lbName.last()->setFont(gross);
        // Pictures and the shortcut label fire on the press, the other labels on the release.
        const int position = k - 1;
        const auto aufDruck = [this, position](QEvent* e) {
            if (e->type() != QEvent::MouseButtonPress)
                return false;
            ReservekanalAbschuss(position, static_cast<QMouseEvent*>(e)->button());
            return true;
        };
        const auto aufLoslassen = [this, position](QEvent* e) {
            if (e->type() == QEvent::MouseButtonPress)
                return true; // taken, so the release comes here
            if (e->type() != QEvent::MouseButtonRelease)
                return false;
            ReservekanalAbschuss(position, static_cast<QMouseEvent*>(e)->button());
            return true;
        };
        // Each control gets a filter of its own, since the filter belongs to the control; the
        // captured position, 0 for the first button, tells the handler which one was hit.
        for (QWidget* w : {static_cast<QWidget*>(iButton.last()), static_cast<QWidget*>(iIcon.last()),
                           static_cast<QWidget*>(lbShortcut.last())})
            w->installEventFilter(new MausFilter(w, aufDruck));
        for (QWidget* w : {lbName.last(), lbBeschreibung.last(), lbFunktion.last(), lbAnzahl.last()})
            w->installEventFilter(new MausFilter(w, aufLoslassen));
    }
    iFireOn = bildLabel(m_reserveFlaeche, QStringLiteral("iFireOn"));
    iFireOff = bildLabel(m_reserveFlaeche, QStringLiteral("iFireOff"));
    iSaveOn = bildLabel(m_reserveFlaeche, QStringLiteral("iSaveOn"));
    iSaveOff = bildLabel(m_reserveFlaeche, QStringLiteral("iSaveOff"));
    for (auto [bild, datei] : {std::pair{iFireOn, "img\\Feuer_an.png"}, {iFireOff, "img\\Feuer_aus.png"},
                               {iSaveOn, "img\\Sichern_an.png"}, {iSaveOff, "img\\Sichern_aus.png"}})
        bild->setPixmap(QPixmap(ReservebildDatei(QString::fromLatin1(datei), QString())));
    // Wraps an action so that it runs on the release. The press is taken without effect, which
    // keeps it from the widgets underneath.
    const auto aufKlick = [](auto handler) {
        return [handler](QEvent* e) {
            if (e->type() == QEvent::MouseButtonPress)
                return true;
            if (e->type() != QEvent::MouseButtonRelease)
                return false;
            handler();
            return true;
        };
    };
    // iFireOn gets no filter, as it is there to be seen. Both save pictures lead to
    // iSaveOnMouseUp; while the page is armed iSaveOff is the visible one, so its click is the one
    // that makes the page safe.
    iFireOff->installEventFilter(new MausFilter(iFireOff, aufKlick([this] { iFireOffMouseUp(); })));
    iSaveOn->installEventFilter(new MausFilter(iSaveOn, aufKlick([this] { iSaveOnMouseUp(); })));
    iSaveOff->installEventFilter(new MausFilter(iSaveOff, aufKlick([this] { iSaveOnMouseUp(); })));
    lbAnzahlSequenzen = new QLabel(m_reserveFlaeche);
    lbAnzahlSequenzen->setObjectName(QStringLiteral("lbAnzahlSequenzen"));
    lbAnzahlShortcuts = new QLabel(m_reserveFlaeche);
    lbAnzahlShortcuts->setObjectName(QStringLiteral("lbAnzahlShortcuts"));
    feuerAnsicht(false);

    popInfo = new QMenu(this);
    popInfo->setObjectName(QStringLiteral("popInfo"));
    popInfoZeile = popInfo->addAction(QString());
    popInfoZeile->setObjectName(QStringLiteral("popInfoZeile"));

    bSeqAbbruch = new QPushButton(SprachtextHolen(QStringLiteral("bSeqAbbruch")), this);
    bSeqAbbruch->setObjectName(QStringLiteral("bSeqAbbruch"));
    bSeqAbbruch->hide();
    connect(bSeqAbbruch, &QPushButton::clicked, this, [this] { bSeqAbbruchClick(); });
    sbTestsignal = new QPushButton(QStringLiteral("Testsignal"), this);
    sbTestsignal->setObjectName(QStringLiteral("sbTestsignal"));
    connect(sbTestsignal, &QPushButton::clicked, this, &Tfrm_watcher::sbTestsignalClick);
    infoSpalte->addWidget(bSeqAbbruch);
    infoSpalte->addWidget(sbTestsignal);

    // The signal comes when the page changes, so the page already open at the start needs a direct
    // call of ReservetabAktivieren.
    connect(pcManuelerAbschuss, &QTabWidget::currentChanged, this, [this] {
        seiteNeu = true;
        ReservetabAktivieren();
    });
    // Presses arrive at the viewport, not at the table itself. Taking them keeps the table's own
    // selection from reacting.
    grid_ShowAnsicht->viewport()->installEventFilter(new MausFilter(grid_ShowAnsicht, [this](QEvent* e) {
        if (e->type() != QEvent::MouseButtonPress)
            return false;
        grid_ShowMouseDown(static_cast<QMouseEvent*>(e));
        return true;
    }));
}

// The design layout at the console's scale.
void Tfrm_watcher::reserveFlaecheLegen() {
    // A scale of 80 gives 0.8, so a button 176 wide becomes 140.8 and is rounded to 141. Position
    // and size are rounded separately.
    const double f = skalierung / 100.0;
    const auto r = [f](int x, int y, int w, int h) { return QRect(qRound(x * f), qRound(y * f), qRound(w * f), qRound(h * f)); };
    for (int p = 0; p < kReserveKnoepfe; ++p) {
        // Four buttons to a row: position 6 lies in column 2 of row 1, which gives x = 3 + 2 * 178
        // = 359 and y = 3 + 113 = 116 before scaling. With 20 buttons the fifth row ends at 562,
        // above the keys at 576.
        const int x = kRand + p % 4 * kRasterX, y = kRand + p / 4 * kRasterY;
        iButton[p]->setGeometry(r(x, y, kKnopfBreite, kKnopfHoehe));
        iIcon[p]->setGeometry(r(x + 121, y + 52, 55, 55));
        lbName[p]->setGeometry(r(x + 3, y + 1, 128, 24));
        lbBeschreibung[p]->setGeometry(r(x + 3, y + 26, kKnopfBreite - 6, 16));
        lbFunktion[p]->setGeometry(r(x + 3, y + 43, kKnopfBreite - 6, 16));
        lbShortcut[p]->setGeometry(r(x + 3, y + 62, 116, 16));
        lbAnzahl[p]->setGeometry(r(x + 133, y + 2, 40, 20));
    }
    // The on and off pictures of a key share one place; feuerAnsicht shows one of the two.
    iFireOn->setGeometry(r(11, 576, 160, 43));
    iFireOff->setGeometry(r(11, 576, 160, 43));
    iSaveOn->setGeometry(r(217, 576, 160, 43));
    iSaveOff->setGeometry(r(217, 576, 160, 43));
    lbAnzahlSequenzen->setGeometry(r(464, 568, 240, 20));
    lbAnzahlShortcuts->setGeometry(r(464, 599, 240, 20));
    m_reserveFlaeche->setGeometry(r(0, 0, 4 * kRasterX + kRand, 630));
    // The page layouts know nothing of the buttons placed by hand: each page asks for room.
    for (int tab = 0; tab < kSeiten; ++tab)
        pcManuelerAbschuss->widget(tab)->setMinimumSize(m_reserveFlaeche->size());
}

// --- pages ----------------------------------------------------------------------------------

int Tfrm_watcher::getReservekanalStartindex() const {
    // Tab 2 starts at entry 40 and tab 5 at entry 100. Another tab, or none, gives -1, which
    // draw_grid takes as the sign to leave the buttons alone.
    const int tab = pcManuelerAbschuss->currentIndex();
    return tab >= 0 && tab < kSeiten ? tab * kSeitenLaenge : -1;
}

bool Tfrm_watcher::gruppenSeite() const {
    const int tab = pcManuelerAbschuss->currentIndex();
    return tab >= kGruppenSeite && tab < kSeiten;
}

// Returns a vertical coordinate despite the X: the lower edge of the button's row. Entry 46 is
// position 6 on its page, row 1, so the result is the tab widget's y plus two button heights.
int Tfrm_watcher::getButtonX(int index) const {
    return pcManuelerAbschuss->y() + (index % kSeitenLaenge / 4 + 1) * buttonHoehe;
}

// The horizontal counterpart: entry 46 lies in column 2, two button widths right of the tab
// widget's x. infoPopup therefore passes this value first.
int Tfrm_watcher::getButtonY(int index) const {
    return pcManuelerAbschuss->x() + index % kSeitenLaenge % 4 * buttonBreite;
}

// Changes pictures and no flags, yet it matters for firing: reserveDrueckenSchritte reads iFireOn
// to tell armed from safe. Callers must keep the flags in step with it.
void Tfrm_watcher::feuerAnsicht(bool feuer) {
    iFireOn->setVisible(feuer);
    iSaveOff->setVisible(feuer);
    iFireOff->setVisible(!feuer);
    iSaveOn->setVisible(!feuer);
}

void Tfrm_watcher::ReservetabAktivieren() {
    const int tab = pcManuelerAbschuss->currentIndex();
    if (tab >= 0 && tab < kSeiten) {
        // setParent hides the widget, even when the parent stays the same, so the show below is
        // needed.
        m_reserveFlaeche->setParent(pcManuelerAbschuss->widget(tab));
        reserveFlaecheLegen();
        m_reserveFlaeche->show();
    }
    // Channels and groups are armed separately, so the keys have to be set anew for the kind of
    // page now shown.
    feuerAnsicht(gruppenSeite() ? gruppen_scharf : kanaele_scharf);
    // The labels still carry the entries of the former page. On a page without buttons draw_grid
    // returns early and the flag stays set for the next page that has them.
    seiteNeu = true;
    draw_grid();
}

void Tfrm_watcher::KonsoleSicherSchalten() {
    isAktiv = false;
    kanaele_scharf = false;
    feuerAnsicht(false);
}

// On a group page this arms the groups and leaves the channel flags alone. Channels are refused
// with a message while the receiver window has statusTest set, and a second click while isAktiv is
// set changes nothing.
void Tfrm_watcher::iFireOffMouseUp() {
    if (gruppenSeite()) {
        feuerAnsicht(true);
        gruppen_scharf = true;
        return;
    }
    if (frm_empfang && frm_empfang->statusTest) {
        Dialogs::message(Dialogs::Kind::Information, SprachtextHolen(QStringLiteral("reservekanal_nicht_scharf")));
        return;
    }
    if (isAktiv)
        return;
    feuerAnsicht(true);
    isAktiv = true;
    kanaele_scharf = true;
}

// The reverse of iFireOffMouseUp with the same split: a group page clears gruppen_scharf, the
// other pages clear isAktiv and kanaele_scharf together.
void Tfrm_watcher::iSaveOnMouseUp() {
    if (gruppenSeite()) {
        feuerAnsicht(false);
        gruppen_scharf = false;
        return;
    }
    if (!isAktiv)
        return;
    feuerAnsicht(false);
    isAktiv = false;
    kanaele_scharf = false;
}

// --- drawing --------------------------------------------------------------------------------

void Tfrm_watcher::draw_grid() {
    const int start = getReservekanalStartindex();
    if (start < 0 || !frm_main || iButton.isEmpty())
        return; // another page is shown: the buttons stay as they are
    auto& eintraege = frm_main->reservekanaele;
    const bool gruppe = gruppenSeite();
    try {
        for (int p = 0; p < kReserveKnoepfe; ++p) {
            const int index = start + p;
            if (index >= int(eintraege.size()) || !eintraege[size_t(index)])
                continue;
            TReservekanal& e = *eintraege[size_t(index)];
            // Unmarked entries are skipped to save loading their pictures again, unless the page
            // is new and the labels still show other entries.
            if (!e.EGeaendert && !seiteNeu)
                continue;
            // A group button without a group gets a fixed picture whether it was fired or not. For
            // the rest EAbgeschossen picks the picture, and a stored .bmp name is turned into
            // .png.
            const QString bild = gruppe && e.EDeactGruppe == QStringLiteral("-")
                                     ? QStringLiteral("img\\Button19.png")
                                     : QString(e.EAbgeschossen ? e.EImageOff : e.EImageOn).replace(".bmp", ".png");
            iButton[p]->setPixmap(bildLaden(bild, QStringLiteral("img\\Button2.png")));
            iIcon[p]->setPixmap(bildLaden(e.EIcon, QStringLiteral("img\\icon1.png")));
            // Two neighbouring entries share a group number: offsets 0 and 1 from kGruppenStart
            // give 1, offsets 2 and 3 give 2.
            const int gruppenNummer = (index - ReserveAbschuss::kGruppenStart) / 2 + 1;
            // An entry without a name shows its number instead: entry 7 reads "8", and the group
            // entry at offset 3 reads "Gr. 2".
            lbName[p]->setText(e.EName != QStringLiteral("-") ? e.EName
                               : gruppe ? QStringLiteral("Gr. ") + QString::number(gruppenNummer)
                                        : QString::number(index + 1));
            QString beschreibung = e.EBeschreibung == QStringLiteral("-") ? QString() : e.EBeschreibung;
            const QFontMetrics fm(lbBeschreibung[p]->font());
            // The first button's width serves for all, since they have the same design size. At
            // full scale 176 - 10 leaves 166 pixels, and the text loses characters from its end
            // until it fits.
            const int breite = iButton[0]->width() - 10;
            while (!beschreibung.isEmpty() && fm.horizontalAdvance(beschreibung) > breite)
                beschreibung.chop(1);
            lbBeschreibung[p]->setText(beschreibung);
            QString funktion;
            // EFunktion decides the line: 1 shows box and channel, 2 the rows and length of a
            // sequence, 3 and 4 the group to activate or deactivate. Group pages show the bare
            // group name for the last two.
            switch (e.EFunktion) {
            case 1:
                funktion = QString::number(e.EBox) + '/' + QString::number(e.EKanal);
                break;
            case 2:
                funktion = QStringLiteral("Seq: %1 - %2: %3").arg(e.ESeqStartzeile).arg(e.ESeqEndzeile).arg(e.ESeqDauer);
                break;
            case 3:
            case 4:
                funktion = gruppe ? e.EDeactGruppe
                                  : (e.EFunktion == 3 ? QStringLiteral("Activate ") : QStringLiteral("Deactivate ")) +
                                        e.EArtGruppe + ' ' + e.EDeactGruppe;
                break;
            default:
                break;
            }
            lbFunktion[p]->setText(funktion);
            lbShortcut[p]->setText(e.EShortcut == QStringLiteral("-") ? QString() : QStringLiteral("Shortcut: ") + e.EShortcut);
            lbAnzahl[p]->setText(e.EAnzAbschuss > 0 ? QString::number(e.EAnzAbschuss) : QString());
            // Cleared as the last step for the button, so an entry whose picture failed to load
            // stays marked and is tried again.
            e.EGeaendert = false;
        }
    } catch (const std::exception& fehler) {
        // The next drawing redraws every button: seiteNeu stays.
        Dialogs::message(Dialogs::Kind::Information, "Exception message = " + QString::fromStdString(fehler.what()));
        return;
    }
    // The totals cover the entries of all pages, not just the 20 on show.
    int sequenzen = 0, shortcuts = 0;
    for (const auto& e : eintraege) {
        if (!e)
            continue;
        sequenzen += e->EFunktion == 2;
        shortcuts += e->EShortcut != QStringLiteral("-");
    }
    lbAnzahlSequenzen->setText(SprachtextHolen(QStringLiteral("anzahl_sequenzen")) + ": " + QString::number(sequenzen));
    lbAnzahlShortcuts->setText(SprachtextHolen(QStringLiteral("anzahl_shortcuts")) + ": " + QString::number(shortcuts));
    // Reached after a complete pass only; the early returns above keep the request for a full
    // redraw.
    seiteNeu = false;
}

// --- the press ------------------------------------------------------------------------------

void Tfrm_watcher::ShortcutDruecken(int eintrag) { reserveDruecken(eintrag, Qt::LeftButton); }

// Turns the place on the page into an entry index: position 6 on tab 2 is entry 46. Shortcuts skip
// this step because they already name the entry.
void Tfrm_watcher::ReservekanalAbschuss(int position, Qt::MouseButton taste) {
    reserveDruecken(getReservekanalStartindex() + position, taste);
}

void Tfrm_watcher::infoPopup(int index, const QString& schluessel) {
    popInfoZeile->setText(SprachtextHolen(schluessel));
    popInfo->popup(mapToGlobal(QPoint(getButtonY(index), getButtonX(index))));
}

// Keeps exceptions of the press from leaving through Qt's event handling: they are logged with the
// entry's index, counted from 0, and the user gets a general message.
void Tfrm_watcher::reserveDruecken(int index, Qt::MouseButton taste) {
    try {
        reserveDrueckenSchritte(index, taste);
    } catch (const std::exception& fehler) {
        LogMsg("Reservekanal " + QString::number(index) + ": " + QString::fromStdString(fehler.what()), true);
        Dialogs::error(SprachtextHolen(QStringLiteral("fehler_reservekanal_abschuss")));
    }
}

void Tfrm_watcher::reserveDrueckenSchritte(int index, Qt::MouseButton taste) {
    if (!frm_main || index < 0 || index >= int(frm_main->reservekanaele.size()) || !frm_main->reservekanaele[size_t(index)])
        return;
    TReservekanal& e = *frm_main->reservekanaele[size_t(index)];

    // isHidden asks for the label's own setting. isVisible would also be false while the page or
    // window around it is hidden, and an armed page would then pass for a safe one.
    if (iFireOn->isHidden()) {
        if (taste == Qt::RightButton) {
            if (frm_main->kindersicherung) {
                Dialogs::information(SprachtextHolen(QStringLiteral("kindersicherung_ein")));
            } else {
                // Stored before the editor opens, so that the chosen entry is already known when
                // it shows.
                watcherReserveIndex = index;
                if (frm_reservekanaele)
                    frm_reservekanaele->show();
            }
        } else {
            infoPopup(index, QStringLiteral("pop_info_rk"));
        }
        return;
    }

    const int vorher = letzterReservekanal;
    // A false result ends the press before anything is shown or sent. letzterReservekanal then
    // stays as Ausloesen left it, ready for the comparison at the next press.
    if (!ReserveAbschuss::Ausloesen(index, letzterReservekanal, frm_main->isDoppelklickEin, taste == Qt::LeftButton))
        return;
    letzterReservekanal = vorher; // kept by the stops below; cleared once the press is done

    const bool gruppe = gruppenSeite();
    const QString name = QString::number(index + 1) + ") " + e.EName;
    const bool stundenForm = !MinutenformAktiv();
    int seqStart = 0, seqEnde = 0;
    switch (e.EFunktion) {
    case 1:
        lInfoName->setText(name);
        lInfoFunktion->setText(SprachtextHolen(QStringLiteral("info_kanal_text")) + ": " + QString::number(e.EBox) + '/' +
                               QString::number(e.EKanal));
        break;
    case 2: {
        // A running show must not be displaced by a sequence, but a running sequence may be
        // replaced by another. The check comes before the first change to the console's state.
        if (show_laeuft && !sequenz) {
            infoPopup(index, QStringLiteral("pop_info_sequenz"));
            return;
        }
        // The frames carry the show table's times of the two rows as they stand now.
        seqStart = ZeitInMs(frm_main->showTable.cell(2, e.ESeqStartzeile));
        seqEnde = ZeitInMs(frm_main->showTable.cell(2, e.ESeqEndzeile));
        lInfoName->setText(name);
        seqInfo = SprachtextHolen(QStringLiteral("info_sequenz_text")) + ' ' + QString::number(e.ESeqStartzeile) + '-' +
                  QString::number(e.ESeqEndzeile) + " ... ";
        anzeige.bSeqAbbruch = true;
        bSeqAbbruch->show();
        seqAnfangszeile = e.ESeqStartzeile;
        akt_row = e.ESeqStartzeile;
        grid_Show.topRow = e.ESeqStartzeile;
        grid_ShowNeuZeichnen();
        // The console's own clock takes the times stored in the entry, while the frames use the
        // times read from the show table above.
        zeit = seqAnfangszeit = ZeitInMs(e.ESeqStartzeit);
        seqEndzeile = e.ESeqEndzeile;
        seqEndzeit = ZeitInMs(e.ESeqEndzeit);
        if (musikVorhanden()) {
            // The value is turned into milliseconds: 12.5 becomes 12500. The music is stopped in
            // any case and starts again only if dauer reaches that far.
            const double s = fnvalue(e.ESeqStartzeit);
            musik()->stop();
            if (dauer >= s * 1000)
                musik()->playFrom(qRound64(s * 1000));
        }
        ModusAnpassen(6, seqAnfangszeit);
        break;
    }
    case 3:
    case 4:
        if (leer(e.EDeactGruppe)) {
            // An activation without a group ends here, with the previous letzterReservekanal kept
            // and nothing redrawn; a deactivation goes on to the common end.
            if (e.EFunktion == 3)
                return;
            break; // nothing to send; the press still ends as every press does
        }
        lInfoName->setText(gruppe ? QStringLiteral("Gr. %1 %2").arg((index - ReserveAbschuss::kGruppenStart) / 2 + 1).arg(e.EName)
                                  : name);
        lInfoFunktion->setText(SprachtextHolen(e.EFunktion == 3 ? QStringLiteral("info_aktivieren_text")
                                                                : QStringLiteral("info_deaktivieren_text")) +
                               ' ' + e.EDeactGruppe);
        break;
    default:
        break;
    }

    const ReserveAbschuss::Lage lage{istScharf(), darfBefehlSenden(), gruppe, gruppen_scharf};
    // seqStart and seqEnde are still 0 unless the entry is a sequence. The result may be empty,
    // hence the test before its frames are used.
    const auto rahmen = ReserveAbschuss::Befehle(e, stundenForm, seqStart, seqEnde);
    if (rahmen && ReserveAbschuss::SendenErlaubt(e, lage)) {
        // The second frame goes out only if the first was sent, and gesendet needs both. A failure
        // of either leaves the entry unfired.
        const bool gesendet = BefehlSenden(rahmen->erster, ReserveAbschuss::kErstesWarten) &&
                              BefehlSenden(rahmen->zweiter, ReserveAbschuss::kZweitesWarten);
        // Only what reached the receivers counts as fired, and only a group that heard its
        // frames is shown changed in the device list.
        if (gesendet) {
            ReserveAbschuss::Abgefeuert(frm_main->reservekanaele, index, gruppe);
            if (e.EFunktion == 3 || e.EFunktion == 4)
                GeraeteAktivieren(e.EDeactGruppe, e.EFunktion == 3);
        }
    }
    // Also reached when sending was refused or failed, so the next press starts afresh instead of
    // counting as the second click of this one.
    letzterReservekanal = -1;
    draw_grid();
}

// --- test signal ---------------------------------------------------------

void Tfrm_watcher::sbTestsignalClick() {
    // Befehlssatz decides on the frames and gets the sending as a callback, so they take the same
    // way through BefehlSenden as those of a press. A failure goes to the log without a dialog.
    if (!Befehlssatz::SendTestsignal([this](const TBefehl& f, int ms) { return BefehlSenden(f, ms); }))
        LogMsg(QStringLiteral("Testsignal nicht gesendet"), true);
}
