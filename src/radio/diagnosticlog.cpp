/*
 * Records diagnostic text in two lists, a running line list and a list of counted messages, and
 * signals each change so that a view can follow without rereading them.
 */
#include "radio/diagnosticlog.h"

namespace {
const QString kCount = QStringLiteral(" - Count: ");
}

void DiagnosticLog::LogMsg(const QString& text, bool force) {
    if (!m_runLog && !force)
        return;
    m_lines.append(text);
    emit lineAdded(text);
}

void DiagnosticLog::LogData(const QString& text) {
    if (!m_runLog)
        return;
    for (int i = 0; i < m_data.size(); ++i) {
        const QString& entry = m_data.at(i);
        // The last marker is taken, so a text containing the marker itself still matches. A second
        // "Stop" turns "Stop - Count: 1" into "Stop - Count: 2" at the same index.
        const qsizetype at = entry.lastIndexOf(kCount);
        if (at < 0 || entry.left(at) != text)
            continue;
        bool ok = false;
        int n = entry.mid(at + kCount.size()).toInt(&ok);
        if (!ok)
            n = 0;
        m_data[i] = text + kCount + QString::number(n + 1);
        emit dataChanged(i, m_data.at(i), false);
        return;
    }
    m_data.append(text + kCount + "1");
    emit dataChanged(int(m_data.size()) - 1, m_data.last(), true);
}

void DiagnosticLog::fnErwarteteBefehleAusgeben(const QStringList& erwarteteBefehle) {
    if (erwarteteBefehle.isEmpty()) {
        LogMsg("<<LEER>>", true);
        return;
    }
    for (const QString& entry : erwarteteBefehle)
        LogMsg(entry, true);
}

void DiagnosticLog::leeren() {
    m_lines.clear();
    m_data.clear();
    emit cleared();
}
