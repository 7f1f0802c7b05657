#pragma once
#include "app/brenner.h"
#include "app/ui/cuetableview.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class CueTableMarks;
class ShowTable;

// The fixed colours of the cue table's painting.
namespace CueColours {
inline const QColor black{0, 0, 0};
inline const QColor white{255, 255, 255};
inline const QColor green{0, 128, 0};
inline const QColor red{255, 0, 0};
inline const QColor blue{0, 0, 255};
inline const QColor gray{128, 128, 128};
inline const QColor silver{192, 192, 192};
} // namespace CueColours

// The drawing rules of the show table: for one cell, what it shows over the background the
// grid has there. Everything the rules read is given here, so the decisions can be checked
// cell by cell.
struct CueTableLook {
    const ShowTable& table;
    CueTableMarks& marks;
    int selectedRow = -1;
    bool hellerHintergrund = true;
    QColor selection; // background of the selected row
    QColor highlight; // the sequence bars
    int systemGeneration = 0;
    double ignitionDelaySeconds = 0;
    bool brennerEin = false;
    const std::vector<TBrennerBox>& brennerBoxen;
    // Whether the import error list names this row.
    std::function<bool(int row)> importfehlerZeile;
    QString option1Text; // "tblcontent_option1"
    QString option2Text; // "tblcontent_option2"

    QColor farbeBestimmen(const QColor& hell, const QColor& dunkel) const {
        return hellerHintergrund ? hell : dunkel;
    }
    CueCellLook cell(int col, int row, const QColor& gridBackground) const;

private:
    bool zuNah(int row) const;
    CueCellLook sequenz(int row, bool selected, const QColor& gridBackground) const;
    CueCellLook option(int row, bool selected, const QColor& gridBackground) const;
};

// The selection colour of the settings ("Farben", "auswahl"): red, green and blue, 0..255
// each, separated by ","; any other text gives the default, the classic colour at the end of
// an active title bar's gradient.
inline const QString kAuswahlfarbeStandard = QStringLiteral("166,202,240");
QColor AuswahlfarbeAusText(const QString& text);
