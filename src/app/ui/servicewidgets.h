#pragma once
#include <QString>
#include <QStringList>

class EventLog;
class QListWidget;

// The service functions that work on windows and list boxes.

// Closes this program's own top-level window with exactly that title; true when one was
// asked to close. Each window walked up to it goes to the event log: the title searched,
// ": " and the window's own title (at most 256 characters).
bool FensterSchliessen(const QString& titel, EventLog& log);

// Adds every selected item of `quelle` to the end of `ziel`, walking `quelle` from its last
// item to its first (so `ziel` receives them in that reverse order); with `loeschen` each one
// leaves `quelle`.
void ListeneintraegeVerschieben(QListWidget* quelle, QListWidget* ziel, bool loeschen);

// Appends every item (or only the selected ones) of `quelle`, in order and with all blanks
// removed, to `ziel`; with `loeschen` each copied item leaves `quelle`.
void ListeneintraegeKopieren(QListWidget* quelle, QStringList& ziel, bool nurAusgewaehlte, bool loeschen);
