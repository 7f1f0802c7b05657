#pragma once
#include <QObject>
#include <QStringList>

// The diagnostic log: radio frames sent and received, checksum failures, unknown codes and
// unhandled errors, in memory only. Ordinary lines are recorded once the operator has opened
// its window (`runLog`); forced lines always.
class DiagnosticLog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void LogMsg(const QString& text, bool force = false);
    // Counts a message: "text - Count: n" in the data list.
    void LogData(const QString& text);
    // The expected answers of the receive path, one per line, or "<<LEER>>".
    void fnErwarteteBefehleAusgeben(const QStringList& erwarteteBefehle);
    void leeren();

    bool runLog() const { return m_runLog; }
    void setRunLog() { m_runLog = true; }

    const QStringList& lines() const { return m_lines; }
    const QStringList& dataList() const { return m_data; }

signals:
    void lineAdded(const QString& line);
    void dataChanged(int index, const QString& entry, bool added);
    void cleared();

private:
    bool m_runLog = false;
    QStringList m_lines;
    QStringList m_data;
};
