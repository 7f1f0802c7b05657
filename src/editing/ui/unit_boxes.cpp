/*
 * Shows and edits the main window's box table in a grid, with a combo box laid over column 3 to
 * choose a type. The grid, the chooser and the buttons all work directly on frm_main->tbl_box, so
 * a change takes effect at once and OK merely closes the window. Row 0 of that table holds the
 * captions, so model row r is table row r + 1. Selecting a cell leads to tbl_boxSelectCell, which
 * opens or hides the chooser, and kanalAnzahlExit takes over its value. The flag scrollrad is set
 * around selections made by code or by the wheel, so that they do not open the chooser.
 */
#include "editing/ui/unit_boxes.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "editing/boxfenster.h"
#include "editing/ui/boxtablemodel.h"
#include "editing/ui/unit_boxes_sysadr.h"
#include "platform/programfolder.h"
#include "platform/ui/bitbtn.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

Tfrm_boxes* frm_boxes = nullptr;

namespace {
constexpr int kSpaltenbreite = 94;
// These texts are the chooser's entries and are written into column 3 exactly as they stand here.
const QStringList kArten{"5", "20", "30", "70", "Zezezororire WQ7", "Q7 Ignaro", "CO2 Gustar"};

// The grid: a press is the window's before the view moves its current cell, and only the
// left button moves it.
class BoxGrid : public QTableView {
public:
    explicit BoxGrid(Tfrm_boxes* window) : QTableView(window), m_window(window) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        // A press beside the cells is reported as -1, -1, which clears the selected row.
        const int col = index.isValid() ? index.column() : -1;
        const int row = index.isValid() ? index.row() + 1 : -1;
        if (event->button() == Qt::LeftButton) {
            // Compared before the base class runs, since that moves the current cell. A press on
            // the current cell emits no currentChanged, so the window has to be told directly.
            const bool selbe = index.isValid() && index == currentIndex();
            QTableView::mousePressEvent(event);
            // Pressing the selected cell again selects it again.
            if (selbe)
                m_window->tbl_boxSelectCell(col, row);
        }
        // Runs for every button and after the selection, so a right click marks a row without
        // moving the current cell.
        m_window->tbl_boxMouseDown(col, row, event->button());
    }
    void wheelEvent(QWheelEvent* event) override {
        // The wheel moves the selected row, as in the grid the operator knows, and opens no chooser.
        m_window->scrollrad = true;
        const QModelIndex current = currentIndex().isValid() ? currentIndex() : model()->index(0, 0);
        // One event moves one row, whatever the size of its delta; at the first and last row the
        // position stays.
        const int schritt = event->angleDelta().y() < 0 ? 1 : event->angleDelta().y() > 0 ? -1 : 0;
        const int row = qBound(0, current.row() + schritt, model()->rowCount() - 1);
        if (schritt != 0 && row != current.row())
            setCurrentIndex(model()->index(row, current.column()));
        m_window->scrollrad = false;
        event->accept();
    }

private:
    Tfrm_boxes* m_window;
};

// Cells on the canvas colour, the selected row on the title bar's gradient colour; the text
// 2 pixels right of and 4 pixels below the cell's corner.
class BoxDelegate : public QStyledItemDelegate {
public:
    explicit BoxDelegate(Tfrm_boxes* window) : QStyledItemDelegate(window), m_window(window) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The marked row is the window's own tbl_selected_row, counted from 1, and not the view's
        // selection, which is switched off.
        const bool gewaehlt = index.row() + 1 == m_window->tbl_selected_row;
        p->fillRect(option.rect, gewaehlt ? Tfrm_boxes::auswahlFarbe() : option.palette.color(QPalette::Base));
        p->setPen(frm_main->farbeBestimmen(Qt::black, Qt::white));
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(2, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    }

private:
    Tfrm_boxes* m_window;
};
} // namespace

Tfrm_boxes::Tfrm_boxes(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_boxes");
    setWindowTitle("frm_boxes");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* grid = new BoxGrid(this);
    tbl_box = grid;
    tbl_box->setObjectName("tbl_box");
    // The model works on the main window's table, so frm_main must exist before this window is
    // created.
    m_model = new BoxTableModel(frm_main->tbl_box, tbl_box);
    tbl_box->setModel(m_model);
    tbl_box->setItemDelegate(new BoxDelegate(this));
    tbl_box->verticalHeader()->hide();
    tbl_box->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl_box->setSelectionMode(QAbstractItemView::NoSelection);
    tbl_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tbl_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = tbl_box->font();
    bold.setBold(true);
    tbl_box->setFont(bold);
    tbl_box->horizontalHeader()->setDefaultSectionSize(kSpaltenbreite);
    tbl_box->setColumnWidth(3, qRound(kSpaltenbreite * 1.5));
    // Three columns of 94, one of 141 and 24 spare pixels make 447.
    tbl_box->setMinimumWidth(kSpaltenbreite * 3 + qRound(kSpaltenbreite * 1.5) + 24);

    // As a child of the viewport the chooser can take the rectangle from visualRect without
    // converting coordinates.
    kanalAnzahl = new QComboBox(tbl_box->viewport());
    kanalAnzahl->setObjectName("kanalAnzahl");
    kanalAnzahl->setEditable(true);
    kanalAnzahl->setInsertPolicy(QComboBox::NoInsert);
    kanalAnzahl->lineEdit()->setMaxLength(2);
    kanalAnzahl->setEditText("70");
    kanalAnzahl->hide();
    kanalAnzahl->installEventFilter(this);
    // While the user types, the focus and the keys belong to the inner line edit, so it needs the
    // filter as well.
    kanalAnzahl->lineEdit()->installEventFilter(this);

    btn_ok = makeBitBtn("btn_ok", "OK", this);
    btn_ok->setAutoDefault(false);
    btn_standard_herstellen = makeBitBtn("btn_standard_herstellen", "Standard", this);
    btn_standard_herstellen->setAutoDefault(false);
    btn_standard_speichern = makeBitBtn("btn_standard_speichern", "Speichern", this);
    btn_standard_speichern->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbl_box);
    layout->addLayout(buttonRow({btn_standard_herstellen, btn_standard_speichern, btn_ok}));
    resize(tbl_box->minimumWidth() + 24, 560);

    connect(tbl_box->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    tbl_boxSelectCell(current.column(), current.row() + 1);
            });
    connect(kanalAnzahl, &QComboBox::activated, this, [this](int item) { kanalAnzahlExit(item); });
    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_boxes::btn_okClick);
    connect(btn_standard_herstellen, &QPushButton::clicked, this, &Tfrm_boxes::btn_standard_herstellenClick);
    connect(btn_standard_speichern, &QPushButton::clicked, this, &Tfrm_boxes::btn_standard_speichernClick);
}

// The end of an active title bar's gradient: light in a light style, darker in a dark one.
QColor Tfrm_boxes::auswahlFarbe() {
    return frm_main->farbeBestimmen(QColor(185, 209, 234), QColor(58, 96, 140));
}

void Tfrm_boxes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void Tfrm_boxes::FormShow() {
    restoreWindowPlace(this, frm_main->windowX_boxes, frm_main->windowY_boxes);
    kanalAnzahl->hide();
    // The window can be shown repeatedly; without clearing, the entries would pile up.
    kanalAnzahl->clear();
    kanalAnzahl->addItems(kArten);
    FormularUebersetzen(this);
    btn_standard_herstellen->setText(SprachtextHolen("btn_standard_herstellen"));
    btn_standard_speichern->setText(SprachtextHolen("btn_standard_speichern"));
    boxeinstellungen_anzeigen();
    tbl_selected_row = -1;
    scrollrad = true; // the first cell is selected without the chooser
    tbl_box->setCurrentIndex(m_model->index(0, 0));
    // Reset by hand: if the first cell was already current, no signal comes and tbl_boxSelectCell
    // does not clear the flag.
    scrollrad = false;
    tbl_box->setFocus();
}

void Tfrm_boxes::boxeinstellungen_anzeigen() {
    frm_main->boxeinstellungen_anzeigen();
    // The captions go in after the main window's refill, so they stand whatever that leaves in row
    // 0. The cells are written past the model, which is why reload has to follow, here as after
    // the other edits.
    for (int c = 0; c < 4; ++c)
        frm_main->tbl_box.setCell(c, 0, SprachtextHolen("tblcaption_boxes" + QString::number(c)));
    m_model->reload();
}

void Tfrm_boxes::neuZeichnen() {
    tbl_box->viewport()->update();
}

void Tfrm_boxes::tbl_boxMouseDown(int col, int row, Qt::MouseButton button) {
    tbl_selected_row = row >= 1 ? row : -1;
    neuZeichnen();
    BoxTable& grid = frm_main->tbl_box;
    // A right click in column 3 repeats the last chosen type: after choosing "20" in row 3, a
    // right click in row 5 writes "20" there. Row 1 is left out, and nothing happens until a type
    // has been chosen.
    if (button == Qt::RightButton && row >= 2 && col == 3 && !lastType.isEmpty()) {
        grid.setCell(3, row, lastType);
        m_model->reload();
    }
    // A left click in column 1 opens the address dialog with the four cells of the row, but only
    // if column 0 is filled and the system generation is not 2. The dialog is modal, so the reload
    // comes after it has closed.
    if (button == Qt::LeftButton && row >= 1 && col == 1 && !grid.cell(0, row).isEmpty() &&
        frm_main->system_generation != 2) {
        frm_boxes_sysadr->zeileZeigen({grid.cell(0, row), grid.cell(1, row), grid.cell(2, row), grid.cell(3, row)});
        frm_boxes_sysadr->exec();
        m_model->reload();
    }
    neuZeichnen();
}

void Tfrm_boxes::tbl_boxSelectCell(int col, int row) {
    // The flag holds for one selection and is used up here, even when another column was selected.
    const bool waehler = col == 3 && row >= 1 && !scrollrad;
    scrollrad = false;
    if (!waehler) {
        kanalAnzahl->hidePopup();
        kanalAnzahl->hide();
        tbl_box->setFocus();
        return;
    }
    const QModelIndex index = m_model->index(row - 1, col);
    // Scrolling comes first, because visualRect gives the position after it.
    tbl_box->scrollTo(index);
    kanalAnzahl->setGeometry(tbl_box->visualRect(index));
    // A value that is not in the list gives index -1 and an empty edit; leaving the chooser then
    // matches nothing and the cell keeps its value.
    kanalAnzahl->setCurrentIndex(kanalAnzahl->findText(frm_main->tbl_box.cell(3, row), Qt::MatchExactly));
    kanalAnzahl->show();
    kanalAnzahl->raise();
    kanalAnzahl->setFocus();
    // After the press that selected the cell, or its release would close the list again.
    QTimer::singleShot(0, kanalAnzahl, [this] {
        if (kanalAnzahl->isVisible())
            kanalAnzahl->showPopup();
    });
}

// An item chosen from the list, or a typed text equal to one; any other text changes nothing.
// The edit keeps two characters only, so a device chosen from the list is taken by its index.
void Tfrm_boxes::kanalAnzahlExit(int item) {
    // Several ways lead here, such as a choice, a loss of focus or closing the window; once the
    // chooser is hidden, a further call does nothing.
    if (!kanalAnzahl->isVisible())
        return;
    // Hiding the chooser gives the grid the focus, which may move its current cell.
    const QModelIndex current = tbl_box->currentIndex();
    kanalAnzahl->hide();
    // Without an index the typed text decides. "70" finds its entry, while "CO", all that the edit
    // shows of "CO2 Gustar", finds none and leaves the cell unchanged.
    if (item < 0)
        item = kanalAnzahl->findText(kanalAnzahl->currentText(), Qt::MatchExactly);
    if (item < 0 || !current.isValid() || current.column() != 3)
        return;
    // Taken from the list by index, so the full text is stored, and remembered for the right
    // click.
    lastType = kanalAnzahl->itemText(item);
    frm_main->tbl_box.setCell(3, current.row() + 1, lastType);
    m_model->reload();
    scrollrad = true; // back on the cell without opening the chooser again
    tbl_box->setCurrentIndex(m_model->index(current.row(), current.column()));
    scrollrad = false;
}

bool Tfrm_boxes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == kanalAnzahl || watched == kanalAnzahl->lineEdit()) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
            // The Tab goes on to the grid, which moves to the next cell.
            const QModelIndex current = tbl_box->currentIndex();
            // Takes over the typed value before the cell changes, since kanalAnzahlExit writes to
            // the row that is current at that moment.
            kanalAnzahlExit();
            tbl_box->setFocus();
            // After the last column the move wraps to column 0 of the next row: with four columns,
            // Tab in column 3 of model row 2 leads to column 0 of row 3. In the last row it stays
            // in that row.
            const int next = current.column() + 1 < m_model->columnCount() ? current.column() + 1 : 0;
            const int row = next == 0 ? qMin(current.row() + 1, m_model->rowCount() - 1) : current.row();
            tbl_box->setCurrentIndex(m_model->index(row, next));
            return true;
        }
        if (event->type() == QEvent::FocusOut && watched == kanalAnzahl->lineEdit()) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The drop-down list takes the focus for a moment; that is no leaving.
            if (reason != Qt::PopupFocusReason && !kanalAnzahl->view()->isVisible())
                kanalAnzahlExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_boxes::btn_standard_herstellenClick() {
    // Replaces the settings in the main window with those of default.box, the same file that
    // btn_standard_speichernClick writes, so the standard is whatever was saved there last.
    frm_main->BoxDateiLaden(programFolderPath("default.box"));
    boxeinstellungen_anzeigen();
    neuZeichnen();
}

void Tfrm_boxes::btn_standard_speichernClick() {
    frm_main->BoxDateiSpeichern(programFolderPath("default.box"));
}

void Tfrm_boxes::btn_okClick() {
    close();
}

// Closing by OK, Escape or the title bar ends up here, so FormClose runs each time while the
// window is still visible.
void Tfrm_boxes::done(int result) {
    FormClose();
    QDialog::done(result);
}

void Tfrm_boxes::FormClose() {
    // Must come before the window hides: a value still in the open chooser is taken over only
    // while the chooser is visible.
    kanalAnzahlExit();
    storeWindowPlace(this, frm_main->windowX_boxes, frm_main->windowY_boxes);
}

int Tfrm_boxes::find_next_free_rfcode(int A) const {
    // The :: is needed, as the bare name would find this member instead of the free function that
    // does the search.
    return ::find_next_free_rfcode(frm_main->tbl_box, A, frm_main->max_boxes_count);
}

bool Tfrm_boxes::rfcode_used(int A, int C) const {
    // Passes the row of the last mouse press along, or -1 when no row is marked.
    return ::rfcode_used(frm_main->tbl_box, A, C, tbl_selected_row);
}
