/*
 * Lets the operator give cues a box and channel from a field of 10 by 7 coloured cells.
 * Assignments go through Kanalauswahl, built on the main window; the selected row, the bookings
 * and the box data come from frm_main, so it must exist before the window is shown. box_now and
 * ch_now mirror the selected row's cell, zeileFolgen refreshes them, and draw_grid then repaints
 * the image m_feld, which the field widget merely copies. A press stores click_ch and the double
 * click assigns that channel, so the press has to be handled first.
 */
#include "editing/ui/unit_ignselect.h"

#include "app/language.h"
#include "app/ui/cuetableview.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "editing/kanalauswahl.h"
#include "editing/ui/boxtabbar.h"
#include "editing/ui/unit_verwendete_boxen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

Tfrm_ignselect* frm_ignselect = nullptr;

namespace {
// Cell edge in pixels. The widget, the image and the painted grid all derive from it, which gives
// 600 by 420 for the field.
constexpr int kZelle = 60;
const QColor kGruen(0, 128, 0);
const QColor kRot(255, 0, 0);
const QColor kOrange(255, 128, 0); // colour value 33023

// The channel field: it shows the picture draw_grid made and hands presses to the window.
class Kanalfeld : public QWidget {
public:
    explicit Kanalfeld(Tfrm_ignselect* window) : QWidget(window), m_window(window) {
        setFixedSize(10 * kZelle, 7 * kZelle);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, m_window->feld());
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        m_window->ch_selectMouseDown(event->button(), at.x(), at.y());
    }
    // The second press of a double click arrives as the double click itself.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // The position is taken again, because click_ch must name the cell of this second press
        // before ch_selectDblClick reads it. Other buttons stop there, so only the left one
        // assigns.
        const QPoint at = event->position().toPoint();
        m_window->ch_selectMouseDown(event->button(), at.x(), at.y());
        if (event->button() == Qt::LeftButton)
            m_window->ch_selectDblClick();
    }

private:
    Tfrm_ignselect* m_window;
};

// The page under the tabs: framed in black and filled with the selected tab's colour.
class Seite : public QWidget {
public:
    explicit Seite(BoxTabBar* tabs, QWidget* parent) : QWidget(parent), m_tabs(tabs) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        // Inset by one pixel, so the black fill below stays visible as the frame.
        p.fillRect(rect().adjusted(1, 1, -1, -1), m_tabs->TabBackColor(m_tabs->currentIndex()));
    }

private:
    BoxTabBar* m_tabs;
};

// Built anew for each use, so a result such as letzterBoxKanal has to be read from the same object
// that made the assignment.
Kanalauswahl auswahl() {
    return Kanalauswahl(*frm_main, *frm_main, frm_main->boxHooks.log);
}
} // namespace

Tfrm_ignselect::Tfrm_ignselect(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_ignselect");
    setWindowTitle("frm_ignselect");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    box_select = new BoxTabBar(this);
    box_select->setObjectName("box_select");
    // A tab counts as booked when the first entry of its box's channel 0 is not zero. The test for
    // frm_main covers a call made before the main window exists.
    box_select->hatBuchungen = [](int box) { return frm_main && frm_main->box_kanal.at(box, 0).value(0) != 0; };
    reiter = new QLineEdit("0", this);
    reiter->setObjectName("reiter");
    reiter->setFixedWidth(40);
    auto* seite = new Seite(box_select, this);
    ch_select = new Kanalfeld(this);
    ch_select->setObjectName("ch_select");
    auto* seitenLayout = new QVBoxLayout(seite);
    seitenLayout->setContentsMargins(4, 4, 4, 4);
    seitenLayout->addWidget(ch_select);
    pop_box_info = new QMenu(this);
    pop_box_info->setObjectName("pop_box_info");

    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(0, 0, 0, 0);
    kopf->addWidget(box_select, 1);
    kopf->addWidget(reiter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(kopf);
    layout->addWidget(seite);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(box_select, &QTabBar::currentChanged, this, [this] { box_selectChange(); });
    connect(pop_box_info, &QMenu::triggered, this, &Tfrm_ignselect::pop_box_info_on_click);
    // Keys reach the window before its controls.
    for (QWidget* w : {static_cast<QWidget*>(box_select), static_cast<QWidget*>(reiter), ch_select})
        w->installEventFilter(this);
    // A new QImage holds undefined pixels, so it is filled once for a paint that comes before the
    // first draw_grid. Later no clearing is needed, as the 70 cells cover the whole image.
    m_feld = QImage(10 * kZelle, 7 * kZelle, QImage::Format_RGB32);
    m_feld.fill(Qt::white);
}

// The leading colons are needed: inside the class the member hides the free function of the same
// name.
bool Tfrm_ignselect::kanalErlaubt(int b, int c) {
    return ::kanalErlaubt(frm_main->tbl_box, b, c, frm_main->boxHooks.log);
}

// Tab index and box number are the same, because FormShow adds the tabs in box order from 0.
// Without tabs the result is -1.
int Tfrm_ignselect::aktuelleBox() const {
    return box_select->currentIndex();
}

void Tfrm_ignselect::draw_grid() {
    const int b = aktuelleBox();
    const QColor knopf = QApplication::palette().color(QPalette::Button);
    QPainter p(&m_feld);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    const bool gueltig = b >= 0 && b < ShowTableDocument::kMaxBoxen;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 10; ++c) {
            // Numbers run from the bottom row upwards: r = 6, c = 0 is channel 1, r = 6, c = 9 is
            // 10, and the top left cell is 61.
            const int n = (6 - r) * 10 + c + 1;
            QColor pinsel = Qt::white;
            QColor schrift = Qt::black;
            // Channels above the box's value at index 2 start in the button colour: with 32 there,
            // 33 to 70 do. A later match still overrides it.
            if (gueltig && frm_main->boxes[size_t(b)][2] < n)
                pinsel = knopf;
            // Tested before the occupied case, since the selected row's own channel would
            // otherwise show red like another booking.
            if (gueltig && n == ch_now && b == box_now) {
                pinsel = kGruen;
                schrift = Qt::white;
            } else if (!gueltig || frm_main->channels[size_t(b)][size_t(n)] < 1) {
                if (gueltig) {
                    // Another box at the same system address uses the channel, and exactly one
                    // of the two is the box with radio number 100.
                    const auto& eigene = frm_main->boxes[size_t(b)];
                    for (int i = 0; i < qMin(frm_main->boxes_count, ShowTableDocument::kMaxBoxen); ++i) {
                        const auto& andere = frm_main->boxes[size_t(i)];
                        if (andere[0] == eigene[0] && frm_main->channels[size_t(i)][size_t(n)] > 0 &&
                            ((eigene[1] == 100) != (andere[1] == 100))) {
                            pinsel = kOrange;
                            schrift = Qt::white;
                            break;
                        }
                    }
                    // Comes after the search above, so a forbidden channel takes the button colour
                    // even where orange was set. Green and red cells never get here and keep their
                    // colour.
                    if (!kanalErlaubt(b, n))
                        pinsel = knopf;
                }
            } else {
                pinsel = kRot;
                schrift = Qt::white;
            }
            const QRect zelle(kZelle * c, kZelle * r, kZelle, kZelle);
            p.fillRect(zelle, pinsel);
            // The outline of a one-pixel pen reaches one pixel past the rectangle's width and
            // height, so 59 by 59 fills the 60 pixel cell exactly.
            p.drawRect(zelle.adjusted(0, 0, -1, -1));
            p.setPen(schrift);
            p.drawText(zelle.adjusted(7, 7, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
            // The text colour has become the pen; without this reset the next cell's border would
            // be drawn in it.
            p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        }
    }
    p.end();
    ch_select->update();
}

void Tfrm_ignselect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_ignselect::FormShow() {
    restoreWindowPlace(this, frm_main->windowX_ignselect, frm_main->windowY_ignselect);
    FormularUebersetzen(this);
    {
        // Removing and adding tabs changes the current index; with signals on, each change would
        // run draw_grid on a half-built tab bar. The field is therefore drawn once, explicitly,
        // afterwards.
        const QSignalBlocker still(box_select);
        while (box_select->count() > 0)
            box_select->removeTab(0);
        for (int b = 0; b < frm_main->boxes_count; ++b)
            box_select->addTab(QString::number(b));
        // A row without a box opens on tab 1. The bound brings that back to 0 when there is just
        // one box, and keeps a box number beyond the last tab on the last one.
        const int tab = box_now < 0 ? 1 : box_now;
        box_select->setCurrentIndex(qBound(0, tab, box_select->count() - 1));
    }
    draw_grid();
    ch_select->setFocus();
}

// Closing by key, by title bar or by code passes through here, so the place is stored while the
// window is still visible.
void Tfrm_ignselect::done(int result) {
    FormClose();
    QDialog::done(result);
}

void Tfrm_ignselect::FormClose() {
    storeWindowPlace(this, frm_main->windowX_ignselect, frm_main->windowY_ignselect);
    if (frmVerwendeteBoxen)
        frmVerwendeteBoxen->boxenErmitteln();
}

bool Tfrm_ignselect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These four act on the window whichever control has the focus. Returning true keeps them
        // from the control, so Space types nothing into reiter and the arrows do not reach the
        // tabs.
        if (key == Qt::Key_Escape || key == Qt::Key_Space || key == Qt::Key_Up || key == Qt::Key_Down) {
            FormKeyDown(key);
            return true;
        }
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (watched == reiter && !reiterKeyPress(text.isEmpty() ? QChar() : text.at(0)))
            return true;
    } else if (event->type() == QEvent::KeyRelease && watched == reiter) {
        reiterKeyUp();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == reiter) {
        // Done on release, because the press itself places the cursor and would drop a selection
        // made earlier.
        reiterClick();
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_ignselect::FormKeyDown(int key) {
    switch (key) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The table moves its selection first; zeileFolgen then reads the new row.
        frm_main->tbl_mainKeyDown(key);
        zeileFolgen();
        return;
    case Qt::Key_Space: {
        Kanalauswahl k = auswahl();
        const int s = frm_main->tbl_selected_row;
        // On failure the selection stays where it is; the repaints below run in both cases.
        if (k.schnellZuweisen(s, aktuelleBox())) {
            frm_main->last_box_kanal = k.letzterBoxKanal();
            weiter(s);
        }
        frm_main->tbl_main->viewport()->update();
        draw_grid();
        return;
    }
    default:
        return;
    }
}

void Tfrm_ignselect::ch_selectMouseDown(Qt::MouseButton button, int x, int y) {
    // Converts the position by the same numbering that draw_grid paints; the two must stay in
    // step. A left press ends after this, leaving click_ch for the double click.
    click_ch = KanalImFeld(x, y).value_or(-1);
    if (button != Qt::RightButton || click_ch < 0)
        return;
    pop_box_info->clear();
    const int b = aktuelleBox();
    // Index 0 is skipped, rows are listed from index 1 on, and a zero among them is an empty
    // place.
    const QList<int>& buchungen = frm_main->box_kanal.at(b, click_ch);
    for (qsizetype i = 1; i < buchungen.size(); ++i) {
        const int row = buchungen[i];
        if (row == 0)
            continue;
        QAction* item = pop_box_info->addAction(QString::number(row) + ": " +
                                                frm_main->showTable.cell(ShowTableDocument::colBeschreibung, row));
        item->setObjectName(QStringLiteral("Kanal_%1_%2_%3").arg(b).arg(click_ch).arg(row));
        // The row travels with the item, so the click handler need not parse it out of the
        // caption.
        item->setData(row);
    }
    pop_box_info->popup(ch_select->mapToGlobal(QPoint(x + 5, y - 10)));
}

void Tfrm_ignselect::pop_box_info_on_click(QAction* item) {
    const int row = item->data().toInt();
    frm_main->tbl_selected_row = row;
    CueTableView* view = frm_main->cueTableView();
    // Puts the row at the top unless that would scroll past the end: row 50 of 60 with 20 visible
    // gives top row 40.
    view->setTopRow(qMin(row, frm_main->showTable.rowCount() - view->visibleRowCount()));
    frm_main->tbl_main->viewport()->update();
}

void Tfrm_ignselect::ch_selectDblClick() {
    Kanalauswahl k = auswahl();
    const int s = frm_main->tbl_selected_row;
    // A refused assignment changes neither the selection nor the last channel.
    if (!k.zuweisen(s, aktuelleBox(), click_ch))
        return;
    frm_main->last_box_kanal = k.letzterBoxKanal();
    weiter(s);
    frm_main->verwendeteBoxenAusgeben();
    frm_main->tbl_main->viewport()->update();
    draw_grid();
}

void Tfrm_ignselect::weiter(int row) {
    CueTableView* view = frm_main->cueTableView();
    bool angehaengt = false;
    // Sets angehaengt when a new row was added instead of an existing one being reached, which
    // decides how the table scrolls.
    const int next = auswahl().weiter(row, frm_main->new_cue_offset, &angehaengt);
    frm_main->tbl_selected_row = next;
    const int rows = frm_main->showTable.rowCount();
    if (angehaengt)
        view->setTopRow(rows); // the view keeps it where the last row is at the bottom
    else if (next >= view->topRow() + view->visibleRowCount() - 1)
        view->setTopRow(CueTableRows::scrollDown(view->topRow(), view->visibleRowCount(), rows));
    zeileFolgen();
}

void Tfrm_ignselect::zeileFolgen() {
    const QString boxKanal = frm_main->showTable.cell(ShowTableDocument::colBoxKanal, frm_main->tbl_selected_row);
    // Both are set to -1 for an empty cell, so no cell turns green. The tab is not switched; the
    // green cell shows only while the tab of box_now is selected.
    box_now = boxKanal.isEmpty() ? -1 : BoxNrAusBoxKanal(boxKanal);
    ch_now = boxKanal.isEmpty() ? -1 : KanalNrAusBoxKanal(boxKanal);
    draw_grid();
}

void Tfrm_ignselect::box_selectChange() {
    draw_grid();
}

void Tfrm_ignselect::reiterClick() {
    reiter->selectAll();
}

// Lets digits, backspace and unprintable keys through; letters, signs and punctuation are
// swallowed.
bool Tfrm_ignselect::reiterKeyPress(QChar key) {
    return key.isNull() || key.isDigit() || key == QChar(8) || !key.isPrint();
}

// Runs after the field has taken the key, so the text is already the new one. Empty text fails the
// conversion and goes back to box 0.
void Tfrm_ignselect::reiterKeyUp() {
    bool ok = false;
    const int nr = reiter->text().toInt(&ok);
    if (!ok || nr < 0) {
        reiter->setText("0");
        box_select->setCurrentIndex(0);
    } else if (nr >= frm_main->boxes_count) {
        // A number too high becomes the last box: 12 with 8 boxes selects tab 7 and writes "7". It
        // is selected so that the next digit replaces it.
        const int letzte = box_select->count() - 1;
        box_select->setCurrentIndex(letzte);
        reiter->setText(QString::number(letzte));
        reiter->selectAll();
    } else {
        box_select->setCurrentIndex(nr);
    }
    draw_grid();
}
