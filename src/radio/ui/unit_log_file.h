#pragma once
#include "radio/eventlog.h"

#include <QDialog>

class QPlainTextEdit;

// The event log window: one time-stamped line per thing the operator and the program did.
class Tfrm_log_file : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_log_file(QWidget* parent = nullptr);

    void fnLogEintrag_Text(const QString& text, bool schreiben = true) { m_log.fnLogEintrag_Text(text, schreiben); }
    bool fnLogSpeichern(const QString& fileName, QString* error = nullptr) const {
        return m_log.fnLogSpeichern(fileName, error);
    }
    EventLog& protokoll() { return m_log; }

    QPlainTextEdit* log_file = nullptr;

private:
    EventLog m_log;
};

extern Tfrm_log_file* frm_log_file;
