// The main window's flame-effect cues, spacing check, largest effect time and box windows.
#include "app/abstandspruefung.h"
#include "app/brennereintraege.h"
#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/cuetableview.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "editing/kanalauswahl.h"
#include "editing/ui/unit_box_import.h"
#include "editing/ui/unit_boxes.h"
#include "editing/ui/unit_brenner_optionen.h"
#include "editing/ui/unit_ignselect.h"
#include "editing/ui/unit_verwendete_boxen.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {
// Runs a handler when the watched label is clicked.
class KlickFilter : public QObject {
public:
    // The parent owns the filter, so it is deleted together with the widget it is given; the
    // handler must stay callable until then.
    KlickFilter(QObject* parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    // Calls the handler on the release of any mouse button, then hands the event to the base
    // class, which does not consume it, so the label still gets it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};
} // namespace

// Needs the label and the button to exist already, and is meant to run once: a second run would
// add another filter and another connection, and each click would then be handled twice.
void Tfrm_main::brennerTeileEinrichten() {
    boxHooks.Brenner_Eingetragen = [this] { Brenner_Eingetragen(); };
    // Without the import window the answer is a default BoxDateiWahl; the second argument is not
    // used.
    boxHooks.boxDateiAuswahl = [](const QStringList& entries, const QString&) {
        return frm_box_import ? frm_box_import->waehlen(entries) : BoxDateiWahl{};
    };
    // QLabel has no clicked signal, hence the event filter.
    lGroessteEffektzeit->installEventFilter(new KlickFilter(lGroessteEffektzeit, [this] { lGroessteEffektzeitClick(); }));
    connect(bVerwendeteBoxen, &QPushButton::clicked, this, &Tfrm_main::bVerwendeteBoxenClick);
}

// --- flame boxes and their cues ----------------------------------------------------------------

namespace {
// Marks the show as changed only if b reports a change. It has to be the same object that did the
// work, since each handler builds its own.
void uebernehmen(Tfrm_main& w, const BrennerEintraege& b) {
    if (b.geaendert())
        w.saveshowchanged();
}
} // namespace

// Works on a temporary without asking geaendert(), so unlike Brenner_eintragen this neither marks
// the show as changed nor repaints the table here.
void Tfrm_main::add_brennerBox(const QString& boxKanal) {
    BrennerEintraege(*this, *this).add_brennerBox(boxKanal);
}

void Tfrm_main::remove_brennerBox(const QString& boxNr) {
    BrennerEintraege(*this, *this).remove_brennerBox(boxNr);
}

void Tfrm_main::Brenner_eintragen(int row, int mode) {
    BrennerEintraege b(*this, *this);
    b.Brenner_eintragen(row, mode);
    uebernehmen(*this, b);
    repaintCueTable();
}

void Tfrm_main::Brenner_Eingetragen() {
    BrennerEintraege b(*this, *this);
    b.Brenner_Eingetragen();
    uebernehmen(*this, b);
    repaintCueTable();
}

// Leaves the repaint to the caller; setup_boxes_click does it once the new entries are in.
void Tfrm_main::BrennerEintraegeEntfernen() {
    BrennerEintraege b(*this, *this);
    b.BrennerEintraegeEntfernen();
    uebernehmen(*this, b);
}

// The flame entries are taken out before the modal dialog opens and the box settings are applied
// after it. The result of exec() is not looked at, so the later steps run however the dialog was
// closed.
void Tfrm_main::setup_boxes_click() {
    BrennerEintraegeEntfernen();
    frm_boxes->exec();
    BrennerEintraege b(*this, *this);
    b.BoxfensterUebernehmen();
    uebernehmen(*this, b);
    repaintCueTable();
    BoxDateiSpeichern(show_filename);
    // The channel checks and the bookings follow the box count just applied.
    rebuildBookkeeping();
    verwendeteBoxenAusgeben();
}

void Tfrm_main::setup_brenner_click() {
    const QString key = isBrennerEin ? "menu_setup_brenner_ausschalten" : "menu_setup_brenner_einschalten";
    if (Dialogs::question(SprachtextHolen(key)) == Dialogs::Answer::Yes)
        isBrennerEin = !isBrennerEin;
    // A checkable action flips its own tick when triggered, so after any answer but Yes this puts
    // the tick back in line with the flag.
    menu_setup_brenner->setChecked(isBrennerEin);
    IniFile(settingsFilePath()).writeString("brenner", "active", isBrennerEin ? "-1" : "0");
    repaintCueTable();
}

void Tfrm_main::setup_brenner_option_click() {
    frm_brenner_optionen->exec();
}

void Tfrm_main::bVerwendeteBoxenClick() {
    frmVerwendeteBoxen->exec();
}

// --- channel checks --------------------------------------------------------------------------------

bool Tfrm_main::kanalErlaubt(const QString& boxKanal) {
    // A pause row and a row without a box/channel use no channel.
    if (boxKanal.isEmpty() || boxKanal.contains(kPausenBoxKanal))
        return true;
    // The leading :: is needed because the member of the same name hides the free function.
    return ::kanalErlaubt(tbl_box, BoxNrAusBoxKanal(boxKanal), KanalNrAusBoxKanal(boxKanal), boxHooks.log);
}

// The fields are set first because exec() blocks until the selector closes.
void Tfrm_main::KanalauswahlZeigen(int boxNow, int chNow) {
    frm_ignselect->box_now = boxNow;
    frm_ignselect->ch_now = chNow;
    frm_ignselect->exec();
}

// --- spacing check and the largest effect time ------------------------------------------------

int Tfrm_main::CheckValidity(int R) {
    const Abstandskonflikt k = ::CheckValidity(showTable, *this, time_liquid, time_brenner, R);
    // Overwritten by every check, so read it before the next call.
    letzterMindestabstand = k.mindestabstand;
    return k.zeile;
}

QString Tfrm_main::fnGroessteEffektzeit() {
    const int row = GroessteEffektzeitZeile(showTable);
    return row < 0 ? QString() : showTable.cell(colEffektzeit, row);
}

// Shows "-" when there is no cue row, the time is empty or its text does not convert to
// milliseconds. Blanks are removed first, and lGroessteEffektzeitClick relies on that form.
void Tfrm_main::GroessteEffektzeitAnzeigen() {
    const QString v = fnGroessteEffektzeit().remove(' ');
    const bool zeigen = lastCueRow() > 0 && !v.isEmpty() && SekundentextInMs(v).has_value();
    lGroessteEffektzeit->setText(SprachtextHolen("lGroessteEffektzeit") + ": " + (zeigen ? v : QStringLiteral("-")));
}

// Takes the time back out of the label's text and jumps to the first row that has it; with equal
// times the lowest row wins.
void Tfrm_main::lGroessteEffektzeitClick() {
    const QString prefix = SprachtextHolen("lGroessteEffektzeit") + ": ";
    const QString text = lGroessteEffektzeit->text();
    if (text == prefix + "-")
        return;
    const qsizetype at = text.indexOf(": ");
    if (at < 0)
        return;
    const QString v = text.mid(at + 2);
    for (int row = 1; row < showTable.rowCount(); ++row) {
        // Blanks are removed from a copy of the cell, so "2. 5" in the table still matches "2.5"
        // in the label.
        if (QString(showTable.cell(colEffektzeit, row)).remove(' ') != v)
            continue;
        CueTableView* view = cueTableView();
        // At least 1, because the next line divides by it.
        const int visible = qMax(1, view->visibleRowCount());
        // Scrolls by whole pages counted from row 1: with 10 visible rows, row 23 gives 1 + 22 /
        // 10 * 10 = 21, so the page starts at row 21. The integer division must come before the
        // multiplication.
        view->setTopRow(1 + (row - 1) / visible * visible);
        tbl_selected_row = row;
        repaintCueTable();
        return;
    }
}
