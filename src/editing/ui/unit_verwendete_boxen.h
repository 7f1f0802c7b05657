#pragma once
#include <QDialog>

class QTableWidget;

// The boxes the show uses: per box its number of cues, its type and, for a liquid or gas
// flame device, its gas consumption, red at or above the limit. The receiver window reads the
// box column as the list of boxes that carry cues.
class TfrmVerwendeteBoxen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVerwendeteBoxen(QWidget* parent = nullptr);

    // Refills the grid: the caption row, one row per used box, one empty row.
    void boxenErmitteln();
    void FormShow();
    void FormClose();

    // Grid rows as the system counts them (row 0 the captions, the last row empty).
    int rowCount() const;
    QString cell(int col, int row) const;

    QTableWidget* grid_VerwendeteBoxen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};

extern TfrmVerwendeteBoxen* frmVerwendeteBoxen;
