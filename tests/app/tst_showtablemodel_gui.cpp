/*
 * Checks that a Qt item model mirrors a ShowTable cell for cell, by changing the table directly or
 * through a test document's commands and comparing both sides after each step. The model is built
 * on a table that the document owns, so changes reach it without any call on the model itself.
 * Further cases count the change signals of bulk operations, check column widths in a real view,
 * and destroy the table while model and view still exist.
 */
#include "app/ui/showtablemodel.h"
#include "platform/dialogs.h"
#include "support/scripteddialogs.h"
#include "support/showtabletestdocument.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {
// The model is indexed by row then column, while cell() takes the column first. A failing QCOMPARE
// leaves just this helper, so the calling test runs on to its next step although the failure is
// recorded.
void expectSameCells(const QAbstractItemModel& model, const ShowTable& table) {
    QCOMPARE(model.rowCount(), table.rowCount());
    QCOMPARE(model.columnCount(), ShowTable::kColumns);
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < ShowTable::kColumns; ++c)
            QCOMPARE(model.data(model.index(r, c)).toString(), table.cell(c, r));
}
} // namespace

class TestShowTableModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Dialogs::script(); }
    void followsEveryChangeOfTheTable();
    void bulkChangesAreToldOnce();
    void viewColumnWidths();
    void tableGoneBeforeTheModel();
};

void TestShowTableModel::followsEveryChangeOfTheTable() {
    // The document is declared before the model, so on leaving the test the model is destroyed
    // first and its table is still alive.
    ShowTableTestDocument doc;
    ShowTableModel model(doc.showTable);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    expectSameCells(model, doc.showTable);

    doc.fill({{"2/1", 3000}, {"1/1", 1000}, {"1/2", 2000}});
    expectSameCells(model, doc.showTable);
    doc.sort_tbl();
    expectSameCells(model, doc.showTable);
    QVERIFY(doc.tbl_ign_append(500, 3));
    expectSameCells(model, doc.showTable);
    QVERIFY(doc.tbl_ign_insert(1, 100, 2));
    expectSameCells(model, doc.showTable);
    doc.tbl_selected_row = 1;
    doc.pop_pause_anlegenClick();
    expectSameCells(model, doc.showTable);
    // Column 8, row 2 in the table is index(2, 8) in the model.
    doc.showTable.setCell(8, 2, "Vulkan");
    QCOMPARE(model.data(model.index(2, 8)).toString(), QString("Vulkan"));
    QCOMPARE(model.data(model.index(2, 8), Qt::EditRole).toString(), QString("Vulkan"));
    QVERIFY(!model.data(model.index(2, 8), Qt::ToolTipRole).isValid());
    QVERIFY(!(model.flags(model.index(2, 8)) & Qt::ItemIsEditable));
    doc.showTable.removeRow(3);
    expectSameCells(model, doc.showTable);
    doc.showTable.setRowCount(2);
    expectSameCells(model, doc.showTable);
    doc.showTable.setRowCount(5);
    expectSameCells(model, doc.showTable);
    // Assigning a whole new table must also reach the model, which stays attached to the same
    // ShowTable object.
    doc.showTable = ShowTable();
    expectSameCells(model, doc.showTable);
}

void TestShowTableModel::bulkChangesAreToldOnce() {
    ShowTableTestDocument doc;
    std::vector<std::pair<QString, int>> cues;
    // The numbers fall from 10000 to 10, so the cues go in in descending order and sorting has
    // real work across all 1000 rows.
    for (int i = 0; i < 1000; ++i)
        cues.push_back({QString::number(i % 50) + "/1", (1000 - i) * 10});
    doc.fill(cues);
    ShowTableModel model(doc.showTable);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    doc.sort_tbl();
    QCOMPARE(changed.count(), 1);
    // One signal has to span the whole block: rows 1 to 1000, leaving out row 0, and columns 0 to
    // 8.
    QCOMPARE(changed[0][0].toModelIndex(), model.index(1, 0));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(1000, 8));
    changed.clear();
    doc.recalcDistance();
    QCOMPARE(changed.count(), 1);
    expectSameCells(model, doc.showTable);
}

void TestShowTableModel::viewColumnWidths() {
    ShowTableTestDocument doc;
    doc.fill({{"1/1", 0}});
    ShowTableModel model(doc.showTable);
    QTableView view;
    view.setObjectName("tbl_main");
    view.setModel(&model);
    applyShowTableColumnWidths(&view);
    // One width per table column, in column order; the loop reads this list up to kColumns.
    const QList<int> widths{94, 94, 94, 94, 40, 124, 50, 94, 89};
    for (int c = 0; c < ShowTable::kColumns; ++c)
        QCOMPARE(view.columnWidth(c), widths[c]);
    QCOMPARE(view.horizontalHeader()->defaultSectionSize(), 94);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.model()->data(view.model()->index(1, 1)).toString(), QString("1/1"));
}

void TestShowTableModel::tableGoneBeforeTheModel() {
    auto doc = std::make_unique<ShowTableTestDocument>();
    doc->fill({{"1/1", 0}, {"1/2", 100}});
    ShowTableModel model(doc->showTable);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTableView view;
    view.setModel(&model);
    // Destroys the table while the model, the tester and the view are still attached. From here
    // the model has to report no rows and hand out invalid indexes rather than reach into the
    // freed table.
    doc.reset();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.index(0, 0).isValid());
}

QTEST_MAIN(TestShowTableModel)
#include "tst_showtablemodel_gui.moc"
