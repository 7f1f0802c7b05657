/*
 * Shows the diagnostic log in a window and passes unhandled errors to it. Text goes into the
 * DiagnosticLog member, whose signals then update the text view and the data list, so the widgets
 * mirror the log and are not written to directly. The first showing switches on the recording of
 * ordinary lines; forced lines do not wait for that.
 */
#include "radio/ui/unit_log.h"

#include "console/ui/unit_watcher.h"
#include "radio/ui/unit_empfang.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_log* frm_log = nullptr;

// The line is forced so that it is kept even if the window has not been shown yet. Before the
// window exists the message goes to Qt's warning output instead.
void logUnhandledException(const QString& message) {
    if (frm_log)
        frm_log->LogMsg("Unbehandelter Fehler: " + message, true);
    else
        qWarning("Unbehandelter Fehler: %s", qPrintable(message));
}

Tfrm_log::Tfrm_log(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_log");
    setWindowTitle("frm_log");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(640, 480);

    log = new QPlainTextEdit(this);
    log->setObjectName("log");
    log->setReadOnly(true);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    lst_DataList = new QListWidget(this);
    lst_DataList->setObjectName("lst_DataList");
    leeren = new QPushButton("Liste leeren", this);
    leeren->setObjectName("leeren");
    BtnRefresh = new QPushButton("Timer stopp", this);
    BtnRefresh->setObjectName("BtnRefresh");
    cbTCMStatus = new QCheckBox("TCM Status An/Aus", this);
    cbTCMStatus->setObjectName("cbTCMStatus");
    Button1 = new QPushButton("Erwartete Befehle", this);
    Button1->setObjectName("Button1");
    // Hidden, but still connected below, so the handler works as soon as the button is made
    // visible.
    Button1->hide();
    Button3 = new QPushButton(this);
    Button3->setObjectName("Button3");
    Button3->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(leeren);
    buttons->addWidget(BtnRefresh);
    buttons->addWidget(cbTCMStatus);
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(log, 3);
    layout->addWidget(lst_DataList, 1);
    layout->addLayout(buttons);

    connect(&m_log, &DiagnosticLog::lineAdded, log, &QPlainTextEdit::appendPlainText);
    // A new entry is appended, a changed one overwrites the row with its index. The rows must
    // therefore stay in the order of the log's entries; an index without a row yields a null item
    // and is ignored.
    connect(&m_log, &DiagnosticLog::dataChanged, this, [this](int index, const QString& entry, bool added) {
        if (added)
            lst_DataList->addItem(entry);
        else if (auto* item = lst_DataList->item(index))
            item->setText(entry);
    });
    connect(&m_log, &DiagnosticLog::cleared, this, [this] {
        log->clear();
        lst_DataList->clear();
    });
    // The button empties the log, not the widgets; the cleared signal then empties both views, so
    // they cannot drift apart from the log.
    connect(leeren, &QPushButton::clicked, &m_log, &DiagnosticLog::leeren);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_log::fnErwarteteBefehleAusgeben);
    connect(Button3, &QPushButton::clicked, this, &Tfrm_log::Button3Click);
}

void Tfrm_log::fnErwarteteBefehleAusgeben() {
    // Without the receiver window an empty list is passed on, which is reported like a window that
    // expects no answers.
    m_log.fnErwarteteBefehleAusgeben(frm_empfang ? frm_empfang->erwarteteBefehle : QStringList());
}

void Tfrm_log::Button3Click() {
    if (frm_watcher)
        frm_watcher->timerTimecode.start();
}

void Tfrm_log::showEvent(QShowEvent* event) {
    // Called at each showing and before the base class handles the event, so recording is on by
    // the time the window is up.
    m_log.setRunLog();
    QDialog::showEvent(event);
}
