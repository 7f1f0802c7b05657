/*
 * Shows the event log read-only: the log member announces each new line by signal and the text
 * view appends it, so callers write to the log and not to the widget.
 */
#include "radio/ui/unit_log_file.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

Tfrm_log_file* frm_log_file = nullptr;

Tfrm_log_file::Tfrm_log_file(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_log_file");
    setWindowTitle("frm_log_file");
    resize(600, 400);
    log_file = new QPlainTextEdit(this);
    log_file->setObjectName("log_file");
    log_file->setReadOnly(true);
    log_file->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(log_file);
    connect(&m_log, &EventLog::lineAdded, log_file, &QPlainTextEdit::appendPlainText);
}
