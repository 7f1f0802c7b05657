#pragma once
#include <QString>
#include <QStringList>

class EventLog;
class QListWidget;

// The service functions that work on windows and list boxes.

// Closes this program's own top-level window with exactly that title; true when one was
// asked to close. Only the title of the window it closes goes to the event log.
bool FensterSchliessen(const QString& titel, EventLog& log);

// Moves every selected item of `quelle` to the end of `ziel`, walking `quelle` from its last
// item to its first (so `ziel` receives them in that reverse order).
void ListeneintraegeVerschieben(QListWidget* quelle, QListWidget* ziel);

// Appends every item (or only the selected ones) of `quelle`, in order and with all blanks
// removed, to `ziel`.
void ListeneintraegeKopieren(const QListWidget* quelle, QStringList& ziel, bool nurAusgewaehlte);
