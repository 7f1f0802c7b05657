#pragma once
#include "editing/importfehlerliste.h"

#include <QDialog>
#include <functional>
#include <utility>

class BitBtn;
class QAbstractTableModel;
class QTableView;

// The import error list: what went wrong while a show was loaded or imported, one entry per
// error. A double click on an entry selects its row in the show table and closes the window.
class TfrmImportfehlerLog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportfehlerLog(QWidget* parent = nullptr);
    ~TfrmImportfehlerLog() override;

    void FormShow();
    void listeLeeren();
    void UpdateErrorLines();
    void sgFehleranzeigeMouseDown(int col, int row);
    void sgFehleranzeigeDblClick();
    void bLiquidBrenner_AbstandClick();
    void bSchließenClick();
    void FormClose();

    // The cells of sgFehleranzeige; the main window adds and empties entries here.
    ImportfehlerListe liste;

    QTableView* sgFehleranzeige = nullptr;
    BitBtn* bSchließen = nullptr;
    BitBtn* bLiquidBrenner_Abstand = nullptr;
    // Grid column and row of the last mouse press.
    int tbl_x = 0;
    int tbl_y = 0;

    // The flame-effect spacing check of one show table row: the row it conflicts with (the
    // row itself when none) and the spacing it needs in milliseconds. Without it the spacing
    // check finds nothing.
    std::function<std::pair<int, double>(int row)> CheckValidity;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormCreate();
    QAbstractTableModel* m_model = nullptr;
};

extern TfrmImportfehlerLog* frmImportfehlerLog;
