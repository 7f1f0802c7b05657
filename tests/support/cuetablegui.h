#pragma once
// Driving the show table of the real main window in GUI tests: a show to start from, clicks on
// its cells, and the modal dialogs and popups its commands open.
#include "app/language.h"
#include "app/ui/cuetableview.h"
#include "app/ui/unit_main.h"
#include "app/ui/updown.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_newign.h"
#include "platform/ui/bitbtn.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace CueTableGui {

inline CueTableView* view() {
    return frm_main->cueTableView();
}
inline ShowTable& table() {
    return frm_main->showTable;
}

// A show of cues one second apart on the given box/channels, booked as a loaded show is.
inline void fillShow(const QStringList& boxKanal) {
    ShowTable& t = table();
    t.setRowCount(int(boxKanal.size()) + 2);
    for (int i = 0; i < boxKanal.size(); ++i)
        t.setRow(i + 1, {QString::number(i + 1), boxKanal[i], MsInZeit((i + 1) * 1000), QString(), "0", "0",
                         QString(), "    0,00", "c" + QString::number(i + 1)});
    t.setRow(t.rowCount() - 1, {SprachtextHolen("tblcaption_row0")});
    frm_main->recalcDistance();
    frm_main->rebuildBookkeeping();
    frm_main->verwendeteBoxenAusgeben();
    frm_main->tbl_selected_row = -1;
    frm_main->show_changed = false;
    QApplication::processEvents();
}

// A press and release on a cell; row 0 is the caption row above the scrolled rows.
inline void click(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    if (row == 0) {
        QHeaderView* header = view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), button, {},
                          QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                                 header->height() / 2));
        return;
    }
    const QRect cell = view()->visualRect(view()->model()->index(row, col));
    QVERIFY2(cell.isValid() && view()->viewport()->rect().contains(cell.center()), "cell not visible");
    QTest::mouseClick(view()->viewport(), button, {}, cell.center());
}

inline QStringList column(int col) {
    QStringList out;
    for (int r = 1; r <= table().rowCount() - 2; ++r)
        out << table().cell(col, r);
    return out;
}

// Runs `act` inside the next modal dialog, once it is open.
template <class F> void whenModal(F act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        act(static_cast<QDialog*>(modal));
    });
}

// After a popup or a modal dialog the main window is the active one again, as the platform
// makes it.
inline void activate() {
    QApplication::setActiveWindow(frm_main);
    QVERIFY(QTest::qWaitForWindowActive(frm_main));
}

// Answers the new-cue dialog as the operator does: types the offset and, when the dialog shows
// it, the count, then clicks OK or Cancel. `countShown` tells whether the count was offered.
inline void answerNewCues(const QString& offset, const QString& count, bool ok, bool* countShown = nullptr) {
    whenModal([=](QDialog* d) {
        // A failed check leaves no dialog open behind it.
        const auto schliessen = qScopeGuard([d] {
            if (d->isVisible())
                d->reject();
        });
        QCOMPARE(d, static_cast<QDialog*>(frm_newign));
        const bool shown = frm_newign->edit_cuecount->isVisible();
        QCOMPARE(frm_newign->spin_cuecount->isVisible(), shown);
        QCOMPARE(frm_newign->lbl_count->isVisible(), shown);
        if (countShown)
            *countShown = shown;
        QTest::keyClick(frm_newign->edit_igntime, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(frm_newign->edit_igntime, offset);
        if (shown) {
            frm_newign->edit_cuecount->setFocus();
            QTest::keyClick(frm_newign->edit_cuecount, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(frm_newign->edit_cuecount, count);
        }
        QTest::mouseClick(ok ? frm_newign->btn_ok : frm_newign->btn_cancel, Qt::LeftButton);
    });
}

inline void closePopup(QMenu* menu) {
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    activate();
}

} // namespace CueTableGui
