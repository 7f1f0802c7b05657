#pragma once
#include <QDialog>

class KanalGitterModell;
class QMenu;
class QPushButton;
class QTableView;

// The ohm overview: a larger copy of the receiver window's channel grid, coloured by the
// show's use of the box. A press on a channel lists the show rows that fire it; choosing one
// selects that row in the main window's show table and brings the main window forward.
class Tfrm_ohm_uebersicht : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_ohm_uebersicht(QWidget* parent = nullptr);

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnCloseClick();
    // A press at a point of the grid's viewport.
    void grid_uebersichtMouseDown(const QPoint& punkt);
    void pop_zeilen_on_click(const QString& caption);

    KanalGitterModell* gitter() const { return m_gitter; }

    QTableView* grid_uebersicht = nullptr;
    QPushButton* btnClose = nullptr;
    QMenu* pop_zeilen = nullptr;
    int akt_device = 0; // box for the colours
    int geraeteNr = 0;  // box for the row list
    bool zeigeShow = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KanalGitterModell* m_gitter = nullptr;
};

extern Tfrm_ohm_uebersicht* frm_ohm_uebersicht;
