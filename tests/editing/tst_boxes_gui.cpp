#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "editing/ui/unit_boxes.h"
#include "platform/screen.h"
#include "support/modaldialog.h"
#include "support/tempprogramfolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

class TestBoxesGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chooser();

private:
    QPoint cellCenter(int col, int row) const {
        QTableView* t = frm_boxes->tbl_box;
        return t->visualRect(t->model()->index(row - 1, col)).center();
    }
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
};

void TestBoxesGui::init() {
    Screen::setPrimarySize({1920, 1080});
    m_dir = std::make_unique<TempProgramFolder>();
    m_windows = std::make_unique<WindowSet>();
    frm_main->boxes_count = 4;
    for (int b = 0; b < 4; ++b)
        frm_main->boxes[size_t(b)] = {50, 100 + b, 70, 0};
}

void TestBoxesGui::cleanup() {
    m_windows.reset();
    m_dir.reset();
}

void TestBoxesGui::chooser() {
    frm_boxes->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_boxes));
    QTableView* t = frm_boxes->tbl_box;
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellCenter(3, 3));
    QComboBox* c = frm_boxes->kanalAnzahl;
    QVERIFY(c->isVisible());
    QTRY_VERIFY(c->view()->isVisible());
    QAbstractItemView* list = c->view();
    const QRect item = list->visualRect(list->model()->index(5, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!c->isVisible());
    QCOMPARE(frm_main->tbl_box.cell(3, 3), QString("Q7 Ignaro"));
}

QTEST_MAIN(TestBoxesGui)
#include "tst_boxes_gui.moc"
