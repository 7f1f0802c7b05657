/*
 * Draws the cue table and passes mouse, key, wheel, scroll and resize events to callbacks, while
 * the view itself selects nothing and moves no current cell. Row 0 of the model is hidden among
 * the scrolled rows and painted by the header instead, so callbacks and look requests count in
 * model rows, with 0 for the captions. Header and cells ask the same cellLook callback, paint
 * through paintCueCell() and send their presses through mouseDown().
 */
#include "app/ui/cuetableview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QWheelEvent>

// With fill false, whatever was painted in the cell before stays visible behind text and bar. The
// clip cuts a long text at the cell's edge, and save and restore keep clip and pen from carrying
// over to the next cell.
void paintCueCell(QPainter* painter, const QRect& rect, const CueCellLook& look, bool fill) {
    painter->save();
    painter->setClipRect(rect);
    if (fill)
        painter->fillRect(rect, look.background);
    if (!look.text.isEmpty()) {
        painter->setPen(look.textColour);
        painter->drawText(rect.adjusted(2, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          look.text);
    }
    if (look.bar != CueCellLook::Bar::None) {
        // The half bar starts at the top edge: in a row 20 pixels high it covers the upper 10.
        const int height = look.bar == CueCellLook::Bar::Full ? rect.height() : rect.height() / 2;
        painter->fillRect(QRect(rect.left() + 5, rect.top(), rect.width() - 10, height), look.barColour);
    }
    painter->restore();
}

// --- the view --------------------------------------------------------------------------------

CueTableView::CueTableView(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new CueTableHeader(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setWordWrap(false);
    // Makes the scroll bar count rows instead of pixels, which topRow() and setTopRow() depend on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // A right click then arrives only as a mouse press, which onMouseDown receives together with
    // its button.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // A click does not hand the focus over before the press arrives: the press handler takes
    // it once it knows the pressed cell, since leaving an open editor may sort the rows.
    setFocusPolicy(Qt::TabFocus);
    setItemDelegate(new CueTableDelegate(this));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (onTopRowChanged)
            onTopRowChanged();
    });
}

void CueTableView::setModel(QAbstractItemModel* model) {
    // Without this, a replaced model that is still alive would go on triggering tableChanged.
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTableView::setModel(model);
    captionsFixed();
    if (!model)
        return;
    auto changed = [this] { emit tableChanged(); };
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    // Row 0 is hidden again before the signal goes out, so listeners find the rows already laid
    // out without it.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        captionsFixed();
        emit tableChanged();
    });
    // The caption row is painted by the header, which the model does not tell of its cells.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
        if (from.row() == 0)
            horizontalHeader()->viewport()->update();
    });
}

// Row 0 is shown by the header, not among the scrolled rows.
void CueTableView::captionsFixed() {
    // An empty model has no row 0 to hide; the reset handler calls this again when rows may have
    // arrived.
    if (model() && model()->rowCount() > 0)
        setRowHidden(0, true);
}

int CueTableView::topRow() const {
    // With row 0 hidden, scroll value 0 means that row 1 is on top.
    return verticalScrollBar()->value() + 1;
}

void CueTableView::setTopRow(int row) {
    // Pending layout work and the scroll range are brought up to date first; otherwise setValue()
    // would clamp the row to the old range, for example just after rows were added.
    executeDelayedItemsLayout();
    updateGeometries();
    // Row 0 and negative rows count as row 1; a row too far down is limited by the scroll bar's
    // maximum.
    verticalScrollBar()->setValue(qMax(row, 1) - 1);
}

int CueTableView::visibleRowCount() const {
    const int rows = model() ? model()->rowCount() : 0;
    // Counts whole rows only, and no more than remain: with 10 rows and row 8 on top, at most 2.
    // No model or a top row past the end gives 0.
    return qBound(0, viewport()->height() / kDefaultRowHeight, qMax(rows - topRow(), 0));
}

// The result is in the view's own coordinates for both kinds of row, the same ones mouseDown()
// reports: the header's position is added for captions and the viewport's for cells.
QRect CueTableView::cellRect(int col, int row) const {
    if (!model() || col < 0 || col >= model()->columnCount())
        return {};
    if (row == 0) {
        const QHeaderView* header = horizontalHeader();
        return QRect(header->x() + header->sectionViewportPosition(col), header->y(),
                     header->sectionSize(col), header->height());
    }
    return visualRect(model()->index(row, col)).translated(viewport()->geometry().topLeft());
}

void CueTableView::mouseDown(int col, int row, Qt::MouseButton button, const QPoint& pos) {
    // The handler takes the focus itself, once it knows the pressed cell: leaving an open
    // editor commits it and may sort the rows.
    if (onMouseDown)
        onMouseDown(col, row, button, pos);
    else
        setFocus(Qt::MouseFocusReason);
}

void CueTableView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // columnAt() and rowAt() return -1 beyond the last column or row, so onMouseDown has to cope
    // with -1.
    mouseDown(columnAt(p.x()), rowAt(p.y()), event->button(), viewport()->mapTo(this, p));
    event->accept();
}

// The second press of a double click is a press like the first.
void CueTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}
// The base handler is not called for moves and releases, so QTableView starts no drag or selection
// of its own.
void CueTableView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void CueTableView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void CueTableView::keyPressEvent(QKeyEvent* event) {
    // The callback is asked before the navigation keys are dropped below, so it can put them to
    // use; true ends the handling.
    if (onKeyDown && onKeyDown(event->key())) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The table never moves a current cell of its own.
        event->accept();
        return;
    default:
        // Goes past QTableView on purpose: its handler would act on keys itself, for instance by
        // searching for typed text, while QWidget leaves them to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
}

void CueTableView::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Small deltas of fine-stepping wheels and touchpads add up here until a full step of 120 is
    // reached. A delta of -300 calls onWheel(true) twice and leaves -60, which counts towards the
    // next event.
    m_wheelRest += event->angleDelta().y();
    while (qAbs(m_wheelRest) >= QWheelEvent::DefaultDeltasPerStep) {
        const bool down = m_wheelRest < 0;
        m_wheelRest += down ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep;
        if (onWheel)
            onWheel(down);
    }
}

bool CueTableView::viewportEvent(QEvent* event) {
    // Qt handles the resize first, so the scroll range is already renewed when onClientResize asks
    // for rows.
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize && onClientResize)
        onClientResize();
    return handled;
}

void CueTableView::paintEvent(QPaintEvent* event) {
    // Runs before any cell is drawn, so state it refreshes is what cellLook works with in this
    // pass.
    if (onPaint)
        onPaint();
    QTableView::paintEvent(event);
    // The caption row follows every repaint of the cells: it is painted as selected too.
    horizontalHeader()->viewport()->update();
}

QModelIndex CueTableView::moveCursor(CursorAction, Qt::KeyboardModifiers) {
    // Returning the unchanged index leaves Qt's own cursor navigation with nowhere to go.
    return currentIndex();
}

// --- the caption row -------------------------------------------------------------------------

CueTableHeader::CueTableHeader(CueTableView* view) : QHeaderView(Qt::Horizontal, view), m_view(view) {
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QSize CueTableHeader::sizeHint() const {
    // Takes its height from the view's row height, so the caption row is as tall as a cell row.
    return QSize(QHeaderView::sizeHint().width(), m_view->defaultRowHeight());
}

void CueTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = rect;
    option.section = logicalIndex;
    option.orientation = Qt::Horizontal;
    // The option carries no text, so the style draws the bare section and the caption comes from
    // cellLook.
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    if (!m_view->cellLook)
        return;
    const QColor grid = palette().color(QPalette::Button);
    const CueCellLook look = m_view->cellLook(logicalIndex, 0, grid);
    // Filling would paint over the style's section, so it happens only when the look has a
    // background other than the one passed in, as on a selected row, or has a bar.
    paintCueCell(painter, rect, look, look.background != grid || look.bar != CueCellLook::Bar::None);
}

void CueTableHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The header stands for row 0, so the row is fixed and only the column is looked up.
    m_view->mouseDown(logicalIndexAt(p.x()), 0, event->button(), mapTo(m_view, p));
    event->accept();
}

void CueTableHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}
void CueTableHeader::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}
void CueTableHeader::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

// --- the cells -----------------------------------------------------------------------------------

CueTableDelegate::CueTableDelegate(CueTableView* view) : QStyledItemDelegate(view), m_view(view) {}

void CueTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (!m_view->cellLook) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // paintCueCell() sets pen and clip but no font, so the font has to be set here.
    painter->setFont(option.font);
    // The Base colour is only the starting background; cellLook may return another one, such as
    // the selection colour.
    paintCueCell(painter, option.rect,
                 m_view->cellLook(index.column(), index.row(), option.palette.color(QPalette::Base)));
}
