/*
 * Checks that the table model shows the box grid without its caption row, which it serves as
 * header texts instead, and that it follows a changed number of boxes only when reload() is
 * called.
 */
#include "app/boxconfig.h"
#include "editing/ui/boxtablemodel.h"

#include <QAbstractItemModelTester>
#include <QTableView>
#include <QTest>

class TestBoxTableModel : public QObject {
    Q_OBJECT
private slots:
    void showsTheGridBelowItsCaptions();
};

void TestBoxTableModel::showsTheGridBelowItsCaptions() {
    BoxConfig c;
    for (int col = 0; col < 4; ++col)
        c.tbl_box.setCell(col, 0, QString("Spalte %1").arg(col));
    BoxTableModel model(c.tbl_box);
    // The tester watches the model from here on and turns a broken model rule, such as wrong
    // signals during reload(), into a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTableView view;
    view.setModel(&model);
    view.show();
    QCOMPARE(model.rowCount(), 1);

    c.boxes_count = 3;
    c.boxes[2] = {50, 102, 73, 0};
    c.boxeinstellungen_anzeigen();
    model.reload();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("Spalte 3"));
    QCOMPARE(model.index(2, 3).data().toString(), QString("CO2 Gustar"));
    QCOMPARE(model.index(2, 2).data().toString(), QString("102"));
    QVERIFY(!(model.flags(model.index(0, 3)) & Qt::ItemIsEditable));

    // Fewer boxes before the window reloads: nothing reads outside the grid.
    c.boxes_count = 1;
    c.boxeinstellungen_anzeigen();
    QCOMPARE(model.index(2, 3).data(), QVariant());
    model.reload();
    QCOMPARE(model.rowCount(), 1);
}

QTEST_MAIN(TestBoxTableModel)
#include "tst_boxtablemodel_gui.moc"
