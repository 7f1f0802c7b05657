#pragma once
#include "radio/diagnosticlog.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The diagnostic log window: radio frames sent and received, checksum failures, unknown codes
// and unhandled errors. It stays on top; it records ordinary lines from its first showing on.
class Tfrm_log : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_log(QWidget* parent = nullptr);

    void LogMsg(const QString& text, bool force = false) { m_log.LogMsg(text, force); }
    void LogData(const QString& text) { m_log.LogData(text); }
    // The receiver window's expected answers (erwarteteBefehle), one per line, or "<<LEER>>".
    void fnErwarteteBefehleAusgeben();
    // Button3 (hidden): switches on the console's timecode timer.
    void Button3Click();

    DiagnosticLog& protokoll() { return m_log; }
    bool runLog() const { return m_log.runLog(); }

    QPlainTextEdit* log = nullptr;
    QListWidget* lst_DataList = nullptr;
    QPushButton* leeren = nullptr;
    QPushButton* BtnRefresh = nullptr;
    QCheckBox* cbTCMStatus = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DiagnosticLog m_log;
};

extern Tfrm_log* frm_log;

// Writes "Unbehandelter Fehler: " and the message to the diagnostic log, forced; what every
// handler for unhandled exceptions does.
void logUnhandledException(const QString& message);
