/*
 * Turns a typed time step into sequence marks for the show table, with a preview of the counts
 * before anything is written. Each change of the text goes through txt_TimeStepChange, which
 * blocks OK and restarts a short timer; when that runs out, t_recalcTimer computes the marks into
 * sequenzeTable and releases OK if there are sequences. btn_OKClick then copies the marks into the
 * table and stores the time step in the settings file. The table therefore stays untouched until
 * OK, and the marks written belong to the text on display.
 */
#include "editing/ui/unit_SbSGenerate.h"

#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/unit_main.h"
#include "editing/schrittsequenzen.h"
#include "platform/inifile.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

Tfrm_SbSGenerate* frm_SbSGenerate = nullptr;

namespace {
// Names the widget and hands back the same pointer with its own type, so creation and naming fit
// into one assignment.
template <class W>
W* benannt(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

Tfrm_SbSGenerate::Tfrm_SbSGenerate(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_SbSGenerate");
    setWindowTitle("frm_SbSGenerate");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lbl_TimeStep = benannt(new QLabel(this), "lbl_TimeStep");
    lbl_TimeStep->setGeometry(10, 12, 220, 20);
    txt_TimeStep = benannt(new QLineEdit(this), "txt_TimeStep");
    txt_TimeStep->setMaxLength(5);
    txt_TimeStep->setGeometry(240, 10, 60, 24);
    txt_TimeStep->installEventFilter(this);
    lbl_NumSeqText = benannt(new QLabel(this), "lbl_NumSeqText");
    lbl_NumSeqText->setGeometry(10, 40, 220, 20);
    lbl_NumSeq = benannt(new QLabel(this), "lbl_NumSeq");
    lbl_NumSeq->setGeometry(240, 40, 80, 20);
    lbl_NumOverText = benannt(new QLabel(this), "lbl_NumOverText");
    lbl_NumOverText->setGeometry(10, 62, 220, 20);
    lbl_NumOver = benannt(new QLabel(this), "lbl_NumOver");
    lbl_NumOver->setGeometry(240, 62, 80, 20);
    lbl_SeqInfo = benannt(new QLabel(this), "lbl_SeqInfo");
    lbl_SeqInfo->setEnabled(false);
    lbl_SeqInfo->setWordWrap(true);
    btn_OK = benannt(new QPushButton(this), "btn_OK");
    btn_OK->setEnabled(false);
    btn_Cancel = benannt(new QPushButton(this), "btn_Cancel");
    t_recalc = new QTimer(this);
    t_recalc->setObjectName("t_recalc");
    // Single shot with 500 ms: the marks are computed once typing pauses, not for each key.
    t_recalc->setInterval(500);
    t_recalc->setSingleShot(true);
    setFixedSize(387, 170);

    connect(txt_TimeStep, &QLineEdit::textChanged, this, &Tfrm_SbSGenerate::txt_TimeStepChange);
    connect(t_recalc, &QTimer::timeout, this, &Tfrm_SbSGenerate::t_recalcTimer);
    connect(btn_OK, &QPushButton::clicked, this, &Tfrm_SbSGenerate::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &Tfrm_SbSGenerate::btn_CancelClick);
}

void Tfrm_SbSGenerate::showEvent(QShowEvent* event) {
    setWindowTitle(SprachtextHolen("seq_TimeStep_Distance"));
    lbl_TimeStep->setText(SprachtextHolen("seqTime_in_Seconds"));
    lbl_NumSeqText->setText(SprachtextHolen("sequence_Count"));
    lbl_NumOverText->setText(SprachtextHolen("sequenceSplit_Count"));
    for (QLabel* l : {lbl_NumSeqText, lbl_NumOverText})
        l->hide();
    lbl_NumSeq->clear();
    lbl_NumOver->clear();
    lbl_SeqInfo->setText(SprachtextHolen("sbs_Info1") + "\n\r" + SprachtextHolen("sbs_Info2") + "\n\r" +
                         SprachtextHolen("sbs_Info3"));
    btn_OK->setText(SprachtextHolen("generate_SbS"));
    btn_Cancel->setText(SprachtextHolen("cancel_SbS"));

    const int breite = 387 - 20;
    // The height of the wrapped text depends on the language, so the text must be set before this,
    // and the buttons and the window height follow from it.
    lbl_SeqInfo->setGeometry(10, 88, breite, lbl_SeqInfo->heightForWidth(breite));
    // bottom() is the last pixel row inside the rectangle, hence the + 1 before the gap of 5. With
    // 60 pixels of text it is 147, the buttons start at 153 and the window is 193 high.
    const int oben = lbl_SeqInfo->geometry().bottom() + 1 + 5;
    btn_OK->setGeometry(10, oben, 150, 28);
    btn_Cancel->setGeometry(387 - 160, oben, 150, 28);
    setFixedSize(387, oben + 40);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // Kept for btn_OKClick, which writes the time step back to the same file.
    iniPath = settingsFilePath();
    const QString schritt = IniFile(iniPath).readString("SbS", "time", "0");
    // Setting the field runs the change rule, also when the text stays the same.
    if (txt_TimeStep->text() == schritt)
        txt_TimeStepChange();
    else
        txt_TimeStep->setText(schritt);
    QDialog::showEvent(event);
}

// Closing as soon as another window takes the focus.
void Tfrm_SbSGenerate::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The visibility check skips activation changes that arrive while the window is already
    // hidden.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        close();
}

bool Tfrm_SbSGenerate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_TimeStep && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QChar c;
        // Backspace is passed to the filter rule as character 8, so deleting is subject to it like
        // typing.
        if (key->key() == Qt::Key_Backspace)
            c = QChar(8);
        else if (!key->text().isEmpty() && key->text().at(0).isPrint())
            c = key->text().at(0);
        if (c.isNull())
            return false; // cursor keys, Delete and the like
        const SchrittTaste t = SchrittTasteFiltern(c, txt_TimeStep->text(), txt_TimeStep->cursorPosition());
        // A refused key is swallowed. The rule may supply a whole new text instead, and setText
        // leaves the cursor at its end.
        if (!t.durch) {
            if (t.feld)
                txt_TimeStep->setText(*t.feld);
            return true;
        }
        if (t.zeichen != c) { // "." goes in as ","
            txt_TimeStep->insert(QString(t.zeichen));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_SbSGenerate::txt_TimeStepChange() {
    seqTime = SchrittzeitInMs(txt_TimeStep->text());
    btn_OK->setEnabled(false);
    t_recalc->stop();
    // Outside 1 to 60000 ms the timer stays stopped, so OK remains disabled until the text changes
    // to a valid step. 60000 still counts, 60001 does not.
    if (seqTime > 0 && seqTime <= 60000)
        t_recalc->start();
    lbl_NumSeqText->hide();
    lbl_NumOverText->hide();
    lbl_NumSeq->clear();
    lbl_NumOver->clear();
}

void Tfrm_SbSGenerate::t_recalcTimer() {
    t_recalc->stop();
    if (!frm_main)
        return;
    const SchrittMarken m = SequenzenMarkieren(frm_main->showTable, seqTime);
    // The index is the row number in the show table; btn_OKClick relies on that.
    sequenzeTable = m.marken;
    lbl_NumSeqText->show();
    lbl_NumSeq->setText(QString::number(m.anzahl));
    lbl_NumOverText->show();
    lbl_NumOver->setText(QString::number(m.innerhalb));
    // The one place that enables OK, so a click always finds marks computed for the current
    // seqTime.
    btn_OK->setEnabled(m.anzahl > 0);
}

void Tfrm_SbSGenerate::btn_OKClick() {
    if (frm_main) {
        ShowTable& t = frm_main->showTable;
        {
            // The Bulk object lives only in this block and is gone before saveshowchanged runs.
            ShowTable::Bulk bulk(t);
            // Row 0 and the last row are not written: with 10 rows the loop covers 1 to 8. The
            // second bound keeps the index inside sequenzeTable if the show table has more rows
            // than there are marks.
            for (int r = 1; r <= t.rowCount() - 2 && r < int(sequenzeTable.size()); ++r)
                t.setCell(ShowTableDocument::colSequenz, r, sequenzeTable[size_t(r)]);
        }
        // Marks written into the table are a change of the show, so the close question asks.
        frm_main->saveshowchanged();
    }
    // An empty field leaves the stored time step as it was.
    if (!txt_TimeStep->text().isEmpty())
        IniFile(iniPath).writeString("SbS", "time", txt_TimeStep->text());
    close();
}

void Tfrm_SbSGenerate::btn_CancelClick() {
    close();
}
