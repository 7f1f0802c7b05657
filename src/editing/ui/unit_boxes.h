#pragma once
#include <QDialog>

class BitBtn;
class BoxTableModel;
class QComboBox;
class QTableView;

// The box table: per box its system address, radio box number and channel count or special
// device. Column 3 is chosen in the chooser kanalAnzahl over the cell; the main window applies
// the grid to the show when the window closes.
class Tfrm_boxes : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_boxes(QWidget* parent = nullptr);

    void FormShow();
    void boxeinstellungen_anzeigen();
    void tbl_boxMouseDown(int col, int row, Qt::MouseButton button);
    void tbl_boxSelectCell(int col, int row);
    void kanalAnzahlExit(int item = -1);
    void btn_standard_herstellenClick();
    void btn_standard_speichernClick();
    void btn_okClick();
    void FormClose();

    int find_next_free_rfcode(int A) const;
    bool rfcode_used(int A, int C) const;

    QTableView* tbl_box = nullptr;
    QComboBox* kanalAnzahl = nullptr;
    BitBtn* btn_ok = nullptr;
    BitBtn* btn_standard_herstellen = nullptr;
    BitBtn* btn_standard_speichern = nullptr;
    QString lastType;
    int tbl_selected_row = -1;
    bool scrollrad = false;

    // The colour of the selected row.
    static QColor auswahlFarbe();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void neuZeichnen();
    BoxTableModel* m_model = nullptr;
};

extern Tfrm_boxes* frm_boxes;
