/*
 * Decides the text, colours and bar of one table cell; the drawing itself happens elsewhere.
 * cell() is the entry point: it deals with the selected row first, lets the caption row and the
 * spare last row leave early, and then chooses by column. The sequence and option columns have
 * their own helpers, used for selected and unselected rows alike. AuswahlfarbeAusText() stands
 * apart and turns a settings text into a colour.
 */
#include "app/ui/cuetablelook.h"

#include "app/cuetableediting.h"
#include "app/showtabledocument.h"
#include "app/zeittexte.h"

#include <cmath>

namespace {
constexpr int colNr = ShowTableDocument::colNr;
constexpr int colBoxKanal = ShowTableDocument::colBoxKanal;
constexpr int colZeit = ShowTableDocument::colZeit;
constexpr int colSequenz = ShowTableDocument::colSequenz;
constexpr int colOption = ShowTableDocument::colOption;
} // namespace

CueCellLook CueTableLook::cell(int col, int row, const QColor& gridBackground) const {
    const bool selected = row == selectedRow;
    // These two columns keep their own rules on the selected row, so a bar or an option text still
    // shows there.
    if (selected && col == colSequenz)
        return sequenz(row, true, gridBackground);
    if (selected && col == colOption)
        return option(row, true, gridBackground);

    CueCellLook look;
    look.text = table.cell(col, row);
    // The selected row shows the raw cell text in black: the red warnings, the repeat count and
    // the hidden pause channel apply to unselected rows.
    if (selected) {
        look.background = selection;
        look.textColour = CueColours::black;
        return look;
    }
    look.background = gridBackground;
    look.textColour = farbeBestimmen(CueColours::black, CueColours::white);
    const int spare = table.rowCount() - 1;
    if (row == spare && col == colNr)
        look.textColour = CueColours::green;
    // Leaving here also keeps sequenz(), which looks one row up and one row down, from being asked
    // about the first or last row when it is not selected.
    if (row == 0 || row == spare)
        return look;

    switch (col) {
    case colNr:
    case colZeit:
        if (zuNah(row))
            look.textColour = CueColours::red;
        break;
    case colBoxKanal:
        if (look.text.isEmpty())
            break;
        if (importfehlerZeile && importfehlerZeile(row))
            look.textColour = CueColours::red;
        // The pause row's pseudo channel is not shown.
        if (look.text == ShowTableDocument::kPausenBoxKanal) {
            look.text.clear();
            break;
        }
        // A count below 2 adds nothing; a text "A" with the count 3 is shown as "A (3)".
        if (const int n = marks.wiederholung(table, row); n >= 2)
            look.text += QStringLiteral(" (") + QString::number(n) + ')';
        break;
    case colSequenz:
        return sequenz(row, false, gridBackground);
    case colOption:
        return option(row, false, gridBackground);
    default:
        break;
    }
    return look;
}

// A cue that follows the one before it closer than the ignition delay (first generation).
bool CueTableLook::zuNah(int row) const {
    // Row 1 has only the captions above it, so there is no earlier cue to compare with.
    if (row <= 1 || systemGeneration != 1 || table.cell(colBoxKanal, row).isEmpty())
        return false;
    // Rounding keeps a product just below a whole number from losing a millisecond; 0.5 s gives
    // 500.
    const int delay = int(std::lround(ignitionDelaySeconds * 1000));
    // With a delay of 500 and this cue at 10400 ms, a cue before it at 10000 is too near, since
    // 10000 > 9900. At 10500 the test is 10000 > 10000, so a gap of exactly the delay passes.
    return marks.zeitMs(table, row - 1) > marks.zeitMs(table, row) - delay;
}

// The flag itself is never shown: flagged rows carry a bar, the row after the last flagged
// one half a bar, so a sequence reads as one bar from its first row to the middle of its last.
CueCellLook CueTableLook::sequenz(int row, bool selected, const QColor& gridBackground) const {
    auto flag = [this](int r) { return table.cell(colSequenz, r) == QLatin1String("1"); };
    // With rows 3 and 4 flagged, row 3 gets code 5 and row 4 code 3, both a full bar; row 5 gets
    // code 2, the half bar.
    const int code = (flag(row) ? 1 : 0) + (flag(row - 1) ? 2 : 0) + (flag(row + 1) ? 4 : 0);
    CueCellLook look;
    look.background = gridBackground;
    look.barColour = highlight;
    // A bar takes precedence over the selection: a selected row with a bar keeps the grid
    // background, and the selection colour appears only where there is no bar.
    if (code & 1)
        look.bar = CueCellLook::Bar::Full;
    else if (code & 2)
        look.bar = CueCellLook::Bar::Half;
    else if (selected)
        look.background = selection;
    return look;
}

CueCellLook CueTableLook::option(int row, bool selected, const QColor& gridBackground) const {
    CueCellLook look;
    look.background = selected ? selection : gridBackground;
    switch (ZahlOderNull(table.cell(colOption, row))) {
    case 1:
        look.textColour = CueColours::red;
        look.text = option1Text;
        break;
    case 2:
        look.textColour = CueColours::blue;
        look.text = option2Text;
        break;
    case 3: {
        if (!brennerEin)
            break;
        // Box numbers are compared as text. If no box in the list matches, the cell stays empty.
        const QString box = QString::number(BoxNrAusBoxKanal(table.cell(colBoxKanal, row)));
        for (const TBrennerBox& b : brennerBoxen) {
            if (b.BoxNr != box)
                continue;
            if (b.BrennerArt == QLatin1String("Zezezororire WQ7"))
                look.textColour = CueColours::green;
            else if (b.BrennerArt == QLatin1String("Q7 Ignaro"))
                look.textColour = CueColours::gray;
            else
                look.textColour = CueColours::silver;
            look.text = b.BrennerArt;
            break;
        }
        break;
    }
    default:
        // A normal cue's option is written in the background colour: nothing to see.
        break;
    }
    return look;
}

QColor AuswahlfarbeAusText(const QString& text) {
    const QStringList teile = (text.isEmpty() ? kAuswahlfarbeStandard : text).split(',');
    // Result for a text without exactly three valid parts. It repeats the numbers of
    // kAuswahlfarbeStandard, so the two have to be changed together.
    int rgb[3] = {166, 202, 240};
    if (teile.size() == 3) {
        int wert[3];
        bool ok = true;
        // toInt() sets ok anew for each part, so the loop must stop at the first bad one or a
        // later good part would hide it. "300,0,0" stops at 300 and gives 166,202,240; rgb is
        // overwritten only when all three pass, so colours are never mixed.
        for (int i = 0; i < 3 && ok; ++i) {
            wert[i] = teile.at(i).trimmed().toInt(&ok);
            ok = ok && wert[i] >= 0 && wert[i] <= 255;
        }
        if (ok)
            std::copy(std::begin(wert), std::end(wert), std::begin(rgb));
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}
