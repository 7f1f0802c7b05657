#pragma once
#include <QColor>
#include <QHeaderView>
#include <QString>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

// What one cell of the cue table shows, decided by the main window (its drawing rules).
struct CueCellLook {
    enum class Bar { None, Full, Half };
    QColor background; // the whole cell is filled with it
    QString text;      // written 2 pixels right of and 4 below the cell's corner; empty: none
    QColor textColour;
    Bar bar = Bar::None; // the sequence bar
    QColor barColour;
};

// Paints one cell as its look says. `fill` false leaves the background that is already
// there (the caption row's own look).
void paintCueCell(class QPainter* painter, const QRect& rect, const CueCellLook& look, bool fill = true);

// The view of the show table. It shows the model row for row, with row 0 (the captions) fixed
// above the others as the grid had it, so the first scrolled row, the top row, is 1 or more.
// The view moves no selection and no current cell of its own: the program owns the selected
// cue, and every press, key, wheel turn and resize is handed to the main window's handlers.
class CueTableView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kDefaultRowHeight = 24;

    explicit CueTableView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;

    // The grid's row arithmetic.
    int topRow() const;
    void setTopRow(int row); // kept within 1 .. the last row that leaves the view full
    int visibleRowCount() const;
    int defaultRowHeight() const { return kDefaultRowHeight; }
    // A cell's rectangle in the view's own coordinates (row 0 lies in the caption row).
    QRect cellRect(int col, int row) const;

    // --- the main window's handlers --------------------------------------------------------
    // A mouse button pressed on a cell (-1 outside the cells); the handler gives the view the
    // focus (without one the view takes it). `pos` is the point in the view's coordinates.
    std::function<void(int col, int row, Qt::MouseButton button, const QPoint& pos)> onMouseDown;
    // A key pressed in the table; false passes it on.
    std::function<bool(int key)> onKeyDown;
    std::function<void(bool down)> onWheel;
    std::function<void()> onTopRowChanged;
    std::function<void()> onClientResize;
    // Before the cells are painted.
    std::function<void()> onPaint;
    // The look of a cell over the background the grid has there.
    std::function<CueCellLook(int col, int row, const QColor& gridBackground)> cellLook;

signals:
    // The cells, their number or their order changed.
    void tableChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    friend class CueTableHeader;
    void mouseDown(int col, int row, Qt::MouseButton button, const QPoint& pos);
    void captionsFixed();
    int m_wheelRest = 0;
};

// The caption row: painted and clicked as row 0 of the table.
class CueTableHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit CueTableHeader(CueTableView* view);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CueTableView* m_view;
};

// Paints the cue rows as the view's cellLook says.
class CueTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CueTableDelegate(CueTableView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    CueTableView* m_view;
};
