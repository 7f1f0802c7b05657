#pragma once
#include <QDialog>
#include <QImage>

class BoxTabBar;
class QAction;
class QLineEdit;
class QMenu;
class QWidget;

// The channel selector: a tab per box and a field of its 70 channels, in which a double
// click, or Space for the lowest free channel, gives the selected cue of the show table its
// box and channel and moves on to the next cue. Opened modally by the show table for the row
// in box_now and ch_now.
class Tfrm_ignselect : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_ignselect(QWidget* parent = nullptr);

    // Whether channel c may be used on box b (the box's kind in the box window's grid).
    static bool kanalErlaubt(int b, int c);
    // The channel field of the current tab's box, drawn anew.
    void draw_grid();

    void FormShow();
    void FormClose();
    void FormKeyDown(int key);
    void ch_selectMouseDown(Qt::MouseButton button, int x, int y);
    void ch_selectDblClick();
    void pop_box_info_on_click(QAction* item);
    void box_selectChange();
    void reiterClick();
    bool reiterKeyPress(QChar key); // false swallows the key
    void reiterKeyUp();

    // Box and channel of the selected table row, -1 when it has none.
    int box_now = -1;
    int ch_now = -1;
    int click_ch = -1; // the channel under the last press, -1 outside the field

    BoxTabBar* box_select = nullptr;
    QWidget* ch_select = nullptr;
    QLineEdit* reiter = nullptr;
    QMenu* pop_box_info = nullptr;

    // The field as drawn last; ch_select shows it.
    const QImage& feld() const { return m_feld; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int aktuelleBox() const;
    // After an assignment: the next row selected (or a new one appended), the table scrolled,
    // and the field following the new row.
    void weiter(int row);
    void zeileFolgen();
    QImage m_feld;
};

extern Tfrm_ignselect* frm_ignselect;
