// Editing the show table in place and drawing it: the mouse, the keys and the wheel on the
// table, the editors laid over its cells, the row-jump field, the sizes, and the colours of
// every row kind.
#include "app/ui/unit_main.h"

#include "editing/ui/unit_importfehler_log.h"

#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/celleditors.h"
#include "app/ui/cuetablelook.h"
#include "app/ui/cuetableview.h"
#include "app/ui/updown.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_BoxFilter.h"
#include "editing/ui/unit_SbSGenerate.h"
#include "editing/ui/unit_brennerart_dialog.h"
#include "editing/ui/unit_eingabe.h"
#include "editing/ui/unit_ignselect.h"
#include "editing/ui/unit_newign.h"
#include "editing/ui/unit_sequenz.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/styletable.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <array>
#include <limits>
#include <utility>

namespace {
using Doc = ShowTableDocument;

// Hands the events of a widget that is not ours to subclass to a handler.
class Ereignisse : public QObject {
public:
    // QObject deletes children with their parent, so passing the watched widget as parent gives
    // the filter the same lifetime.
    Ereignisse(QObject* parent, std::function<void(QEvent*)> handler)
        : QObject(parent), m_handler(std::move(handler)) {}
    // The handler runs before the widget sees the event, and false passes the event on, so a
    // handler can watch events but not swallow them.
    bool eventFilter(QObject*, QEvent* event) override {
        m_handler(event);
        return false;
    }

private:
    std::function<void(QEvent*)> m_handler;
};

// Qt reports the main Return key and the keypad's Enter as two different keys, so both are tested.
bool istEnterOderEscape(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Builds one reusable line editor per column, hidden at first. Place, colours and text come from
// editorOeffnen each time a cell is opened.
CellLineEdit* zellenEditor(QWidget* parent, const char* name) {
    auto* e = new CellLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFrame(false);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    font.setBold(true);
    e->setFont(font);
    e->hide();
    return e;
}

// Gives 27 entries: the empty one at index 0, then a to z at 1 to 26. gruppeOeffnen relies on this
// numbering when it turns a letter into an index.
QStringList gruppenEntwurf() {
    QStringList items{QString()};
    for (char c = 'a'; c <= 'z'; ++c)
        items.append(QString(QChar(c)));
    return items;
}
} // namespace

// --- building --------------------------------------------------------------------------------

QTableView* Tfrm_main::tbl_mainErzeugen(QWidget* parent) {
    // View and editors are created here without handlers. tbl_mainEinrichten attaches them later
    // and needs these very objects, because it casts the editors back to their cell editor types.
    auto* view = new CueTableView(parent);
    edit_igntime = zellenEditor(view, "edit_igntime");
    edit_igndist = zellenEditor(view, "edit_igndist");
    edit_effecttime = zellenEditor(view, "edit_effecttime");
    edit_description = zellenEditor(view, "edit_description");
    auto* group = new CellComboBox(view);
    group->setObjectName("edit_group");
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    group->setFont(font);
    group->addItems(gruppenEntwurf());
    group->hide();
    edit_group = group;
    popupsErzeugen();
    return view;
}

// The popups of the table, their entries in the order of the form; each caption is the
// language text of the entry's name (the translation of the window sets it).
void Tfrm_main::popupsErzeugen() {
    auto menu = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // The name serves as object name and as first caption. The handler is copied into the
    // connection, so the temporary lambdas passed below may go away.
    auto eintrag = [this](QMenu* m, const char* name, auto handler) {
        auto* a = new QAction(QString::fromLatin1(name), m);
        a->setObjectName(QString::fromLatin1(name));
        m->addAction(a);
        // The repaint follows the handler for every entry. Where a handler runs a modal dialog it
        // comes after the dialog has closed and so shows the result.
        connect(a, &QAction::triggered, this, [this, handler] {
            handler();
            repaintCueTable();
        });
        return a;
    };

    pop = menu("pop");
    pop_new_ign = eintrag(pop, "pop_new_ign", [this] { pop_new_ignClick(); });
    pop_new_ign_offset_angeben =
        eintrag(pop, "pop_new_ign_offset_angeben", [this] { pop_new_ign_offset_angebenClick(); });
    pop_new_ign_offset2 = eintrag(pop, "pop_new_ign_offset2", [this] { pop_new_ign_offset2Click(); });
    pop_del_ign = eintrag(pop, "pop_del_ign", [this] { pop_del_ignClick(); });
    pop->addSeparator();
    pop_pause_davor = eintrag(pop, "pop_pause_davor", [this] { pop_pause_davorClick(); });
    pop_pause_danach = eintrag(pop, "pop_pause_danach", [this] { pop_pause_danachClick(); });
    pop->addSeparator();
    pop_sequenz_anlegen = eintrag(pop, "pop_sequenz_anlegen", [this] { pop_sequenz_anlegenClick(); });
    pop_sequenz_loeschen = eintrag(pop, "pop_sequenz_loeschen", [this] { pop_sequenz_loeschenClick(); });
    pop->addSeparator();
    pop_BoxFilter = eintrag(pop, "pop_BoxFilter", [this] { pop_BoxFilterClick(); });
    // aboutToShow is emitted before the menu appears, so the caption and the enabled entries are
    // brought up to date at each opening.
    connect(pop, &QMenu::aboutToShow, this, &Tfrm_main::popPopup);

    pop_newign = menu("pop_newign");
    pop_new_ign_std = eintrag(pop_newign, "pop_new_ign_std", [this] { pop_new_ign_stdClick(); });
    pop_new_ign_offset = eintrag(pop_newign, "pop_new_ign_offset", [this] { pop_new_ign_offsetClick(); });

    pm_Seq = menu("pm_Seq");
    m_genereateSeqSbS = eintrag(pm_Seq, "m_genereateSeqSbS", [this] { m_genereateSeqSbSClick(); });
    m_deleteAllSeq = eintrag(pm_Seq, "m_deleteAllSeq", [this] { m_deleteAllSeqClick(); });
}

// The cast is not checked at run time: tbl_main must be the view that tbl_mainErzeugen returned.
CueTableView* Tfrm_main::cueTableView() const {
    return static_cast<CueTableView*>(tbl_main);
}

void Tfrm_main::tbl_mainEinrichten() {
    setMinimumSize(955, 489);
    // Setting the window arms the detaching: as long as this pointer is null, the destructor of
    // HandlerAbmeldung does nothing.
    m_handlerAbmeldung.window = this;

    CueTableView* view = cueTableView();
    view->onMouseDown = [this](int col, int row, Qt::MouseButton button, const QPoint& pos) {
        tbl_mainMouseDown(col, row, button, pos);
    };
    view->onKeyDown = [this](int key) { return tbl_mainKeyDown(key); };
    view->onWheel = [this](bool down) {
        if (down)
            tbl_mainMouseWheelDown();
        else
            tbl_mainMouseWheelUp();
    };
    view->onTopRowChanged = [this] { tbl_mainTopLeftChanged(); };
    view->onClientResize = [this] { FormResize(); };
    // Row 0 is the heading and the last row is the one for appending, so the cues number two fewer
    // than the rows: 12 rows hold cues in rows 1 to 10, and the label reads "/ 10".
    view->onPaint = [this] { lBis->setText("/ " + QString::number(showTable.rowCount() - 2)); };
    view->cellLook = [this](int col, int row, const QColor& grid) {
        return tbl_mainDrawCell(col, row, grid);
    };
    // m_cueMarks is kept between paints, unlike the rest of what tbl_mainDrawCell hands over, so a
    // changed table has to invalidate it.
    connect(view, &CueTableView::tableChanged, this, [this] { m_cueMarks.invalidate(); });

    auto* igntime = static_cast<CellLineEdit*>(edit_igntime);
    igntime->onEnter = [this] { edit_igntimeEnter(); };
    igntime->onLeave = [this] { edit_igntimeExit(); };
    igntime->onKeyPress = [this](QChar key) { return edit_igntimeKeyPress(key); };
    igntime->onKeyUp = [this](int key) { edit_igntimeKeyUp(key); };
    auto* igndist = static_cast<CellLineEdit*>(edit_igndist);
    igndist->onEnter = [this] { edit_igndistEnter(); };
    igndist->onLeave = [this] { edit_igndistExit(); };
    igndist->onChange = [this] { edit_igndistChange(); };
    igndist->onKeyPress = [this](QChar key) { return edit_igndistKeyPress(key); };
    igndist->onKeyUp = [this](int key) { edit_igndistKeyUp(key); };
    auto* effecttime = static_cast<CellLineEdit*>(edit_effecttime);
    effecttime->onEnter = [this] { edit_effecttimeEnter(); };
    effecttime->onLeave = [this] { edit_effecttimeExit(); };
    effecttime->onChange = [this] { edit_effecttimeChange(); };
    effecttime->onKeyPress = [this](QChar key) { return edit_effecttimeKeyPress(key); };
    effecttime->onKeyUp = [this](int key) { edit_effecttimeKeyUp(key); };
    // The description is free text: it gets no key filter and no digit limit, only the handlers
    // for leaving and for key release.
    auto* description = static_cast<CellLineEdit*>(edit_description);
    description->onLeave = [this] { edit_descriptionExit(); };
    description->onKeyUp = [this](int key) { edit_descriptionKeyUp(key); };
    auto* group = static_cast<CellComboBox*>(edit_group);
    group->onDropDown = [this] { return edit_groupDropDown(); };
    group->onChoose = [this](int index) { edit_groupClick(index); };
    group->onCloseUp = [this] { edit_groupCloseUp(); };

    eVon->setText("1");
    // The pattern admits digits and also the empty field, so the number can be deleted and typed
    // anew. The range of rows is dealt with in eVonKeyUp.
    eVon->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), eVon));
    // A line edit changes its text on key press, so by the time of the release eVonKeyUp reads the
    // text with the new digit in it.
    m_eVonEreignisse = new Ereignisse(eVon, [this](QEvent* event) {
        if (event->type() == QEvent::KeyRelease)
            eVonKeyUp();
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            eVonClick();
    });
    eVon->installEventFilter(m_eVonEreignisse);
}

// Qt deletes child widgets in the base class destructor, when the members of the window are
// already gone. A focus change or paint at that time would call a handler that reaches into them.
// This object is a member itself, so it detaches the handlers before that point.
Tfrm_main::HandlerAbmeldung::~HandlerAbmeldung() {
    if (window)
        window->tbl_mainAbmelden();
}

// The counterpart of tbl_mainEinrichten: a callback that is added there and captures the window
// must be cleared here too.
void Tfrm_main::tbl_mainAbmelden() {
    CueTableView* view = cueTableView();
    disconnect(view, nullptr, this, nullptr);
    view->onMouseDown = nullptr;
    view->onKeyDown = nullptr;
    view->onWheel = nullptr;
    view->onTopRowChanged = nullptr;
    view->onClientResize = nullptr;
    view->onPaint = nullptr;
    view->cellLook = nullptr;
    for (QLineEdit* e : {edit_igntime, edit_igndist, edit_effecttime, edit_description}) {
        auto* editor = static_cast<CellLineEdit*>(e);
        editor->onEnter = nullptr;
        editor->onLeave = nullptr;
        editor->onKeyPress = nullptr;
        editor->onKeyUp = nullptr;
        editor->onChange = nullptr;
    }
    auto* group = static_cast<CellComboBox*>(edit_group);
    group->onDropDown = nullptr;
    group->onChoose = nullptr;
    group->onCloseUp = nullptr;
    // Only the link is removed. The filter object itself belongs to eVon and is deleted with it.
    eVon->removeEventFilter(m_eVonEreignisse);
}

// --- the mouse -------------------------------------------------------------------------------

void Tfrm_main::tbl_mainMouseDown(int col, int row, Qt::MouseButton button, const QPoint& pos) {
    // The table takes the focus first: an open editor is left and commits into its own row.
    // When that commit sorts the table, the pressed cue moves with the others and is still the
    // one that is selected.
    m_gedrueckteZeile = row;
    tbl_main->setFocus(Qt::MouseFocusReason);
    // While the focus changed, zeilenUmsortiert may have rewritten the member: if row 5 was
    // pressed and the commit sorted that cue to row 3, row is 3 from here on. The -1 left behind
    // tells later sorts that no press is pending.
    row = std::exchange(m_gedrueckteZeile, -1);
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;

    const int rowCount = showTable.rowCount();
    // The heading and the append row cannot be selected. Pressing them clears the selection to -1,
    // which the code that works on the selected row has to reckon with.
    tbl_selected_row = row >= 1 && row <= rowCount - 2 ? row : -1;
    repaintCueTable();
    // A leave handler may keep its editor open when it does not take the text over. A press on the
    // table closes it in any case.
    for (QWidget* editor : {edit_igntime, edit_igndist, edit_effecttime, edit_description})
        editor->hide();

    const bool rechts = button == Qt::RightButton;
    // The comparison is with the last remembered press, so it has to be made before last_x and
    // last_y are overwritten at the end.
    const bool gleicheZelle = last_x == col && last_y == row;
    // cellAction only decides, from plain values, what the press means; spalteAusfuehren carries
    // it out.
    const CellAction action =
        cellAction(col, row, rowCount, rechts, gleicheZelle, showTable.cell(Doc::colBoxKanal, row));
    // These cases return before saveshowchanged and before the cell is remembered, so the next
    // press is still compared with the earlier cell.
    switch (action) {
    case CellAction::Ignore:
        return;
    case CellAction::SequencePopup:
        pm_Seq->popup(tbl_main->mapToGlobal(pos));
        return;
    case CellAction::ActivateAll:
        AlleDeaktiviertenAktivieren();
        return;
    default:
        break;
    }

    saveshowchanged();
    if (row <= rowCount - 2)
        eVon->setText(QString::number(row));
    // An action that ended with a message ends the handler.
    if (!spalteAusfuehren(action, col, row, pos))
        return;
    // Reached only when the action went through: a cell whose action ended with a message does not
    // count as the last one pressed.
    if (merktKlickzelle(col)) {
        last_x = col;
        last_y = row;
    }
    repaintCueTable();
}

// False can come only from the three paste actions and from switching the sequence, which pass on
// the result of their helper. It makes tbl_mainMouseDown stop at once. Opening an editor or a
// popup reports true.
bool Tfrm_main::spalteAusfuehren(CellAction action, int col, int row, const QPoint& pos) {
    const QString boxKanal = showTable.cell(Doc::colBoxKanal, row);
    switch (action) {
    case CellAction::AppendCue:
        tbl_ign_append(new_cue_offset, 1);
        scroll_down();
        FormResize();
        return true;
    case CellAction::RowPopup:
        // popup() does not wait for a choice. The mouse handler runs to its end while the menu is
        // open, and the chosen entry later works on tbl_selected_row, which this press has already
        // set.
        pop->popup(tbl_main->mapToGlobal(pos) + QPoint(20, -20));
        return true;
    case CellAction::NewCuePopup:
        pop_newign->popup(tbl_main->mapToGlobal(pos));
        return true;
    case CellAction::ChannelSelector:
        KanalauswahlZeigen(BoxNrAusBoxKanal(boxKanal), KanalNrAusBoxKanal(boxKanal));
        return true;
    case CellAction::OpenIgnitionTime:
        editorOeffnen(edit_igntime, col, row);
        return true;
    case CellAction::PasteIgnitionTime:
        return ZuendungEinfuegen();
    case CellAction::OpenDistance:
        editorOeffnen(edit_igndist, col, row);
        return true;
    case CellAction::PasteDistance:
        return AbstandEinfuegen();
    case CellAction::ToggleSequence:
        return SequenzUmschalten(row);
    case CellAction::CountDeactivated:
        DeaktivierteZaehlen();
        return true;
    case CellAction::CycleOption:
        OptionWeiterschalten(row);
        return true;
    case CellAction::OpenGroup:
        gruppeOeffnen(row);
        return true;
    case CellAction::OpenEffectTime:
        editorOeffnen(edit_effecttime, col, row);
        return true;
    case CellAction::PasteEffectTime:
        return EffektzeitEinfuegen(row);
    case CellAction::OpenDescription:
        editorOeffnen(edit_description, col, row);
        return true;
    default:
        return true;
    }
}

// The editor lies exactly over the cell, takes its text and the focus.
void Tfrm_main::editorOeffnen(QWidget* editor, int col, int row) {
    editor->setGeometry(cueTableView()->cellRect(col, row));
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, auswahlFarbe());
    palette.setColor(QPalette::Text, Qt::black);
    editor->setPalette(palette);
    // The cast is unchecked: only the four line editors may be passed in. The group box is opened
    // by gruppeOeffnen.
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(showTable.cell(col, row));
    // As the editors select their text on entering, so typing replaces it.
    edit->selectAll();
    editor->show();
    editor->raise();
    // The focus comes last because the enter handlers read the editor's text as the starting
    // value. Without the text in place they would keep the value of the cell edited before.
    editor->setFocus(Qt::OtherFocusReason);
}

void Tfrm_main::gruppeOeffnen(int row) {
    edit_group->setGeometry(cueTableView()->cellRect(Doc::colGruppe, row));
    const QString text = showTable.cell(Doc::colGruppe, row);
    // The code of 'a' is 97, so 'a' gives 1, 'c' gives 3 and 'z' gives 26, while an empty cell or
    // a leading blank gives 0. A capital 'A' (65) gives -31, which the next line turns into -1, no
    // entry chosen.
    const int index = text.isEmpty() || text.startsWith(' ') ? 0 : text.at(0).unicode() - 96;
    edit_group->setCurrentIndex(index >= 0 && index < edit_group->count() ? index : -1);
    edit_group->show();
    edit_group->raise();
    edit_group->setFocus(Qt::OtherFocusReason);
    edit_group->showPopup();
}

// Leaving an editor from the program: the table takes the focus (the leave commits), then the
// editor is hidden, also when its text could not be read.
void Tfrm_main::editorVerlassen(QWidget* editor) {
    // setFocus delivers the focus loss before it returns, so the leave handler has finished its
    // commit when the editor is hidden. An editor without the focus has been left already and is
    // only hidden.
    if (editor->hasFocus())
        tbl_main->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

// Shared by the key release handlers of all four line editors. Other keys pass without effect.
void Tfrm_main::editorTasteLos(QWidget* editor, int key) {
    // Escape does not cancel: the leave commits as Enter does.
    if (istEnterOderEscape(key))
        editorVerlassen(editor);
}

// neueZeile is indexed by the old row and holds the new one: neueZeile[5] == 3 means that the cue
// of row 5 now stands in row 3. Whatever remembers a row number across a sort has to be converted
// here.
void Tfrm_main::zeilenUmsortiert(const std::vector<int>& neueZeile) {
    // The member is -1 unless a mouse press is just being handled, and a row outside the mapping
    // stays as it is.
    if (m_gedrueckteZeile >= 0 && m_gedrueckteZeile < int(neueZeile.size()))
        m_gedrueckteZeile = neueZeile[size_t(m_gedrueckteZeile)];
    if (frmImportfehlerLog)
        frmImportfehlerLog->liste.zeilenVerschieben(neueZeile);
    // The flag merges several sorts into one scroll. The timer of 0 ms puts it off until control
    // is back in the event loop, so the view does not move under the handler that caused the sort.
    if (!m_auswahlZeigen && tbl_selected_row >= 1) {
        m_auswahlZeigen = true;
        QTimer::singleShot(0, this, &Tfrm_main::auswahlSichtbarMachen);
    }
}

void Tfrm_main::auswahlSichtbarMachen() {
    // Cleared before the early return below. Otherwise a selection that has become invalid would
    // block this scroll for good.
    m_auswahlZeigen = false;
    const int s = tbl_selected_row;
    // The table may have changed between the sort and this delayed call, so the selection is
    // tested again.
    if (s < 1 || s > showTable.rowCount() - 2)
        return;
    // The row-jump field names the selected row, as after a click.
    eVon->setText(QString::number(s));
    CueTableView* view = cueTableView();
    const int top = view->topRow();
    // The division counts only whole rows, and the lower bound of 1 covers a viewport that is less
    // than one row high.
    const int sichtbar = qMax(view->viewport()->height() / view->defaultRowHeight(), 1);
    // Scrolls no further than needed. With 15 visible rows and top row 1, rows 1 to 15 are in
    // view; selecting row 20 makes 6 the top row, so that row 20 is the last one in view.
    if (s < top)
        view->setTopRow(s);
    else if (s >= top + sichtbar)
        view->setTopRow(s - sichtbar + 1);
}

// --- keys and wheel ------------------------------------------------------------------------

bool Tfrm_main::tbl_mainKeyDown(int key) {
    CueTableView* view = cueTableView();
    if (key == Qt::Key_Down) {
        const CueTableRows::Step step = CueTableRows::keyDown(tbl_selected_row, view->topRow(),
                                                              view->visibleRowCount(), showTable.rowCount());
        // The step past the end of the table asks for new cues instead of moving. Whether or not
        // any are appended, the last cue row is selected afterwards, hence the row count is read
        // anew.
        if (step.neueZuendungen) {
            const NeueZuendungen neu = NeueZuendungenErfragen();
            if (neu.anzahl > 0)
                tbl_ign_append(NeueZuendungenOffset(neu), neu.anzahl);
            tbl_selected_row = showTable.rowCount() - 2;
        } else {
            tbl_selected_row = step.selected;
            if (step.top != view->topRow())
                view->setTopRow(step.top);
        }
        repaintCueTable();
        return true;
    }
    // Without a step there is nothing to move, but the key still counts as handled and returns
    // true.
    if (key == Qt::Key_Up) {
        if (const std::optional<CueTableRows::Step> step =
                CueTableRows::keyUp(tbl_selected_row, view->topRow())) {
            tbl_selected_row = step->selected;
            repaintCueTable();
            if (step->top != view->topRow())
                view->setTopRow(step->top);
        }
        return true;
    }
    return false;
}

void Tfrm_main::tbl_mainMouseWheelDown() {
    scroll_down();
}
void Tfrm_main::tbl_mainMouseWheelUp() {
    scroll_up();
}

void Tfrm_main::scroll_down() {
    CueTableView* view = cueTableView();
    view->setTopRow(CueTableRows::scrollDown(view->topRow(), view->visibleRowCount(), showTable.rowCount()));
}

void Tfrm_main::scroll_up() {
    CueTableView* view = cueTableView();
    view->setTopRow(CueTableRows::scrollUp(view->topRow()));
}

// The other editors stay where they are.
void Tfrm_main::tbl_mainTopLeftChanged() {
    editorVerlassen(edit_igntime);
}

// --- the effect-time editor ------------------------------------------------------------------

void Tfrm_main::edit_effecttimeEnter() {
    // A text that cannot be read as seconds counts as 0 ms.
    save_effecttime = SekundentextInMs(edit_effecttime->text()).value_or(0);
    // The digit limit puts back the text before the latest key, which is this editor's own.
    lastValue = edit_effecttime->text();
    if (EffektzeitGesperrt(tbl_selected_row)) {
        Dialogs::message(Dialogs::Kind::Confirmation, SprachtextHolen("Wert_gesperrt_liquid"),
                         Dialogs::Buttons::Ok);
        // The focus goes to the table; the leave commits the unchanged text.
        tbl_main->setFocus(Qt::OtherFocusReason);
    }
}

void Tfrm_main::edit_effecttimeExit() {
    // With any other result the editor stays open and keeps the typed text, unless editorVerlassen
    // or a press on the table hides it.
    if (EffektzeitUebernehmen(tbl_selected_row, edit_effecttime->text()) == Uebernahme::Uebernommen)
        edit_effecttime->hide();
}

void Tfrm_main::edit_effecttimeChange() {
    // An empty result means that the text keeps the limit of three digits before the comma and two
    // after it. Otherwise the result is the text to go back to: a fourth digit typed after "123"
    // brings "123" back.
    const QString zurueck = StellenBegrenzen(edit_effecttime->text(), 3, 2, lastValue);
    if (!zurueck.isEmpty())
        edit_effecttime->setText(zurueck);
}

// The filter gets the text as it was before this key. lastValue is one member shared by the number
// editors, not one for each of them.
QChar Tfrm_main::edit_effecttimeKeyPress(QChar key) {
    return ZahltasteFiltern(key, edit_effecttime->text(), lastValue);
}

void Tfrm_main::edit_effecttimeKeyUp(int key) {
    editorTasteLos(edit_effecttime, key);
}

// --- description and group -------------------------------------------------------------------

void Tfrm_main::edit_descriptionExit() {
    // No result is looked at here: any text is handed over, and the editor closes every time.
    BeschreibungUebernehmen(tbl_selected_row, edit_description->text());
    edit_description->hide();
}

void Tfrm_main::edit_descriptionKeyUp(int key) {
    editorTasteLos(edit_description, key);
}
void Tfrm_main::edit_igntimeKeyUp(int key) {
    editorTasteLos(edit_igntime, key);
}
void Tfrm_main::edit_igndistKeyUp(int key) {
    editorTasteLos(edit_igndist, key);
}

bool Tfrm_main::edit_groupDropDown() {
    const int row = tbl_selected_row;
    // A locked row leaves before the list is rebuilt: the message is shown, the box is closed, and
    // false is returned.
    if (GruppenlisteGesperrt(row)) {
        Dialogs::message(Dialogs::Kind::Confirmation, SprachtextHolen("Wert_gesperrt_liquid"),
                         Dialogs::Buttons::Ok);
        editorVerlassen(edit_group);
        return false;
    }
    // The choices depend on the row, so they replace the a to z list from the start. If the cell's
    // letter is not among them, indexOf gives -1 and no entry is current.
    const QStringList items = Gruppenliste(row);
    edit_group->clear();
    edit_group->addItems(items);
    // The list shows the cell's letter, so closing it without a choice changes nothing.
    edit_group->setCurrentIndex(int(items.indexOf(showTable.cell(Doc::colGruppe, row))));
    return true;
}

void Tfrm_main::edit_groupClick(int index) {
    if (index >= 0)
        GruppeWaehlen(tbl_selected_row, edit_group->itemText(index));
}

void Tfrm_main::edit_groupCloseUp() {
    editorVerlassen(edit_group);
    // Index -1 means that no entry is current, so the cell keeps its content. Otherwise the entry
    // shown is written, whether it was just chosen or only preset by edit_groupDropDown.
    if (edit_group->currentIndex() >= 0)
        zelleSetzen(Doc::colGruppe, tbl_selected_row, edit_group->currentText());
}

// --- the row-jump field ----------------------------------------------------------------------

void Tfrm_main::eVonKeyUp() {
    CueTableView* view = cueTableView();
    const std::optional<CueTableRows::Jump> jump =
        CueTableRows::rowJump(eVon->text(), view->visibleRowCount(), showTable.rowCount());
    // Without a usable row the selection and the scroll position stay as they are, for example
    // while the field is being retyped.
    if (!jump)
        return;
    // The text is written back only when the row had to be corrected, because setText would move
    // the cursor to the end during typing.
    if (jump->textCorrected)
        eVon->setText(QString::number(jump->row));
    tbl_selected_row = jump->row;
    view->setTopRow(jump->top);
    repaintCueTable();
}

void Tfrm_main::eVonClick() {
    eVon->selectAll();
    // A length of 99 and the largest int set no practical bound. The number of rows is taken into
    // account only when the jump is worked out.
    eingabeNurZahlen(eVon, 99, std::numeric_limits<int>::max());
}

// --- counts and sizes ----------------------------------------------------------------------------

void Tfrm_main::AnzeigeDeaktiviertAendern() {
    // The label's present text goes in as input: the count is worked into it, and the rest of the
    // label is not built here.
    lbVerwendeteBoxen->setText(
        DeaktiviertAnzeige(lbVerwendeteBoxen->text(), SprachtextHolen("tblcontent_option1"), anzDeaktiviert));
}

// Gives the description column whatever width the columns to its left leave over. Each of those
// counts with one extra pixel, and 5 more are kept free. With a viewport of 1000 and 700 taken,
// the column gets 295 and its editor 291. If nothing is left, both stop at 0 instead of going
// negative.
void Tfrm_main::FormResize() {
    windowWidth_main = width();
    windowHeight_main = height();
    int belegt = 0;
    for (int c = 0; c < Doc::colBeschreibung; ++c)
        belegt += tbl_main->columnWidth(c) + 1;
    const int breite = qMax(tbl_main->viewport()->width() - belegt - 5, 0);
    tbl_main->setColumnWidth(Doc::colBeschreibung, breite);
    edit_description->resize(qMax(breite - 4, 0), edit_description->height());
}

// --- drawing ---------------------------------------------------------------------------------------

bool Tfrm_main::isHellerHintergrund() const {
    return StyleTable::hasLightBackground(anwendungsStyle);
}

QColor Tfrm_main::farbeBestimmen(const QColor& hell, const QColor& dunkel) const {
    return isHellerHintergrund() ? hell : dunkel;
}

QColor Tfrm_main::auswahlFarbe() const {
    // The settings file is read at the first call only, since every painted cell asks for this
    // colour. A later change in the file shows only after m_auswahlFarbe has been made invalid.
    if (!m_auswahlFarbe.isValid())
        m_auswahlFarbe = AuswahlfarbeAusText(
            IniFile(settingsFilePath()).readString("Farben", "auswahl", kAuswahlfarbeStandard));
    return m_auswahlFarbe;
}

CueCellLook Tfrm_main::tbl_mainDrawCell(int col, int row, const QColor& gridBackground) {
    // Put together afresh for each cell, so a changed selection or setting needs nothing but a
    // repaint. The values are matched by position and have to keep the order CueTableLook expects.
    // This runs for every drawn cell and should stay cheap.
    const CueTableLook look{showTable,
                            m_cueMarks,
                            tbl_selected_row,
                            isHellerHintergrund(),
                            auswahlFarbe(),
                            tbl_main->palette().color(QPalette::Highlight),
                            system_generation,
                            time_ignitiondelay,
                            isBrennerEin,
                            brenner_kanal,
                            [this](int r) { return istImportfehlerZeile(r); },
                            SprachtextHolen("tblcontent_option1"),
                            SprachtextHolen("tblcontent_option2")};
    return look.cell(col, row, gridBackground);
}

void Tfrm_main::repaintCueTable() {
    // update() only requests a paint, and Qt merges several requests into one, so calling this
    // more than once in a handler costs little.
    tbl_main->viewport()->update();
}

// --- windows the editing opens -----------------------------------------------------------------

void Tfrm_main::brennerartDialogZeigen() {
    frm_brennerart_dialog->exec();
}

// The offset and count are what the dialog shows when it closes: its Cancel turns the spinner to
// 0, so nothing is appended.
Tfrm_main::NeueZuendungen Tfrm_main::NeueZuendungenErfragen() {
    frm_newign->exec();
    // The callers test different fields: appending goes by the count, inserting by isAnlegen.
    return {frm_newign->edit_igntime->text(), frm_newign->spin_cuecount->position(), frm_newign->isAnlegen};
}

int Tfrm_main::NeueZuendungenOffset(const NeueZuendungen& neu) {
    // The dialog's text is read in the time form now in use. In the minutes form an unreadable
    // text becomes 0, and in both forms a negative offset is raised to 0.
    const int offset = MinutenformAktiv() ? SekundentextInMs(neu.offset).value_or(0) : ZeitInMs(neu.offset);
    return qMax(offset, 0);
}

// --- the ignition-time and distance editors ----------------------------------------------------

void Tfrm_main::edit_igntimeEnter() {
    ZuendzeitEintreten(edit_igntime->text());
}

void Tfrm_main::edit_igntimeExit() {
    // The result answers two separate questions: whether a text goes back into the editor, and
    // whether the editor closes. So a text can be replaced while the editor stays open.
    const EditorFolge folge = ZuendzeitUebernehmen(edit_igntime->text());
    if (folge.editorText)
        edit_igntime->setText(*folge.editorText);
    if (folge.verbergen)
        edit_igntime->hide();
}

QChar Tfrm_main::edit_igntimeKeyPress(QChar key) {
    return ZahltasteFiltern(key, edit_igntime->text(), lastValue);
}

void Tfrm_main::edit_igndistEnter() {
    AbstandEintreten(edit_igndist->text());
    // The digit limit puts back the text before the latest key, which is this editor's own.
    lastValue = edit_igndist->text();
}

void Tfrm_main::edit_igndistExit() {
    const EditorFolge folge = AbstandUebernehmen(edit_igndist->text());
    if (folge.editorText)
        edit_igndist->setText(*folge.editorText);
    if (folge.verbergen)
        edit_igndist->hide();
}

// At most three digits before the comma and two after it, in the minutes form.
void Tfrm_main::edit_igndistChange() {
    // The hours form is not limited here, so the text stays as typed until the leave handler takes
    // it.
    if (!MinutenformAktiv())
        return;
    const QString zurueck = StellenBegrenzen(edit_igndist->text(), 3, 2, lastValue);
    if (!zurueck.isEmpty())
        edit_igndist->setText(zurueck);
}

QChar Tfrm_main::edit_igndistKeyPress(QChar key) {
    return ZahltasteFiltern(key, edit_igndist->text(), lastValue);
}

// --- the row commands ------------------------------------------------------------------------------

// The sequence entries follow the selected row's flag; the first entry names the standard
// offset, its caption built afresh from its language text each time.
void Tfrm_main::popPopup() {
    // Exactly one of the two sequence entries is enabled at a time.
    const bool sequenz = istSequenzZeile(tbl_selected_row);
    pop_sequenz_anlegen->setEnabled(!sequenz);
    pop_sequenz_loeschen->setEnabled(sequenz);
    // Only the closing bracket is added here, so the language text has to end with the opening
    // one.
    pop_new_ign->setText(SprachtextHolen("pop_new_ign") + MsInZeit(new_cue_offset) + ")");
}

void Tfrm_main::pop_new_ignClick() {
    tbl_ign_insert(tbl_selected_row, new_cue_offset, 1);
}

// One cue: the dialog asks for the offset only.
void Tfrm_main::pop_new_ign_offset_angebenClick() {
    // The same dialog also serves the commands that ask for a count. The three count widgets are
    // therefore hidden only while it runs and shown again before the answer is looked at, so a
    // cancel restores them too.
    const std::array<QWidget*, 3> anzahl{frm_newign->lbl_count, frm_newign->spin_cuecount,
                                         frm_newign->edit_cuecount};
    for (QWidget* w : anzahl)
        w->hide();
    const NeueZuendungen neu = NeueZuendungenErfragen();
    for (QWidget* w : anzahl)
        w->show();
    if (neu.isAnlegen)
        tbl_ign_insert(tbl_selected_row, NeueZuendungenOffset(neu), 1);
}

void Tfrm_main::pop_new_ign_offset2Click() {
    const NeueZuendungen neu = NeueZuendungenErfragen();
    if (neu.isAnlegen)
        tbl_ign_insert(tbl_selected_row, NeueZuendungenOffset(neu), neu.anzahl);
}

// The generator inserts and books rows of its own; the bookkeeping is counted afresh after it.
void Tfrm_main::pop_sequenz_anlegenClick() {
    frm_sequenz->exec();
    // The dialog's result is not asked for, so this also runs after a cancel. The bookkeeping is
    // rebuilt before the used boxes are put out, in the same order as after loading box settings.
    rebuildBookkeeping();
    verwendeteBoxenAusgeben();
    lBis->setText("/ " + QString::number(showTable.rowCount() - 2));
}

void Tfrm_main::pop_BoxFilterClick() {
    frm_BoxFilter->show();
}

void Tfrm_main::pop_new_ign_stdClick() {
    tbl_ign_append(new_cue_offset, 1);
}

// The dialog's Cancel leaves the count 0: nothing is appended.
void Tfrm_main::pop_new_ign_offsetClick() {
    const NeueZuendungen neu = NeueZuendungenErfragen();
    if (neu.anzahl > 0)
        tbl_ign_append(NeueZuendungenOffset(neu), neu.anzahl);
}

void Tfrm_main::m_genereateSeqSbSClick() {
    frm_SbSGenerate->show();
}

// --- on-screen keyboard and import errors ---------------------------------------------------------

// The on-screen keyboard for digits.
void Tfrm_main::eingabeNurZahlen(QLineEdit* ziel, int laenge, int hoechsterWert) {
    // Without the keyboard window the call does nothing, and the field can still be typed into
    // directly.
    if (frm_eingabe)
        frm_eingabe->showNurZahlen(ziel, laenge, hoechsterWert);
}

// Rows named in the import error list are painted as errors.
bool Tfrm_main::istImportfehlerZeile(int row) const {
    // The list finds the right rows only as long as its numbers follow the table, which is why
    // zeilenUmsortiert passes the new order on to it.
    return frmImportfehlerLog && frmImportfehlerLog->liste.nenntTabellenZeile(row);
}
