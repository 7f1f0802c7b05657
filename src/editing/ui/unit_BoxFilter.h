#pragma once
#include <QComboBox>
#include <QDialog>

class QTableWidget;

// The list of a box's cues besides the show table: cues of one box that follow each other
// within 10 ms across groups of ten channels are marked, and a double click selects a cue in
// the main table.
class Tfrm_BoxFilter : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_BoxFilter(QWidget* parent = nullptr);

    void cb_BoxDropDown();
    void cb_BoxSelect();
    void ZeilenAnzeigen();
    void tbl_LinesDblClick(int line);

    QComboBox* cb_Box = nullptr;
    QTableWidget* tbl_Lines = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void schluesselHinzufuegen(const QString& key);
    void spaltenbreiten();
};

extern Tfrm_BoxFilter* frm_BoxFilter;
