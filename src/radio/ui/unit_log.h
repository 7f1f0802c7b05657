#pragma once
#include "radio/diagnosticlog.h"

#include <QDialog>
#include <functional>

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
    // The receive path's expected answers; set by the receiver window once it has them.
    void setErwarteteBefehleQuelle(std::function<QStringList()> source) { m_expected = std::move(source); }
    void fnErwarteteBefehleAusgeben();

    DiagnosticLog& protokoll() { return m_log; }
    bool runLog() const { return m_log.runLog(); }

    QPlainTextEdit* log = nullptr;
    QListWidget* lst_DataList = nullptr;
    QPushButton* leeren = nullptr;
    QPushButton* BtnRefresh = nullptr;
    QCheckBox* cbTCMStatus = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;

signals:
    // Button3 switches on the console's timecode timer.
    void timecodeTimerEinschalten();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DiagnosticLog m_log;
    std::function<QStringList()> m_expected;
};

extern Tfrm_log* frm_log;

// Writes "Unbehandelter Fehler: " and the message to the diagnostic log, forced; what every
// handler for unhandled exceptions does.
void logUnhandledException(const QString& message);
