#pragma once
#include <QObject>
#include <QStringList>
#include <QVector>

// The event log: what the operator and the program did, one line per event, "hh:nn:ss",
// " - " and the text. Kept in memory for the whole run and saved to the run's log file.
class EventLog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Appends a line unless `schreiben` is false or the same text stands in one of the last
    // six lines (the very first line excepted) less than 2 s ago.
    void fnLogEintrag_Text(const QString& text, bool schreiben = true);

    // Writes all lines to the file (Windows-1252, CR LF), replacing it atomically. False
    // when the file could not be written; `error` then tells why.
    bool fnLogSpeichern(const QString& fileName, QString* error = nullptr) const;

    const QStringList& lines() const { return m_lines; }

signals:
    void lineAdded(const QString& line);

private:
    QStringList m_lines;
    QVector<qint64> m_times; // monotonic time of each line, for the repeat test
};
