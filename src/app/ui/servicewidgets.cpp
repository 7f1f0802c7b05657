/*
 * Closes a program window found by its title, and moves or copies list box entries to another
 * list.
 */
#include "app/ui/servicewidgets.h"

#include "radio/eventlog.h"

#include <QApplication>
#include <QListWidget>
#include <QWidget>

bool FensterSchliessen(const QString& titel, EventLog& log) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        log.fnLogEintrag_Text(titel + QStringLiteral(": ") + w->windowTitle().left(256), true);
        if (w->windowTitle() != titel)
            continue;
        w->close();
        return true;
    }
    return false;
}

void ListeneintraegeVerschieben(QListWidget* quelle, QListWidget* ziel, bool loeschen) {
    // Counting down keeps the rows still to be visited in place when takeItem removes row i.
    for (int i = quelle->count() - 1; i >= 0; --i) {
        if (!quelle->item(i)->isSelected())
            continue;
        ziel->addItem(loeschen ? quelle->takeItem(i) : quelle->item(i)->clone());
    }
}

void ListeneintraegeKopieren(QListWidget* quelle, QStringList& ziel, bool nurAusgewaehlte, bool loeschen) {
    // i moves on only past entries that stay; after a removal the next entry has slid into row i,
    // so a step would skip it.
    for (int i = 0; i < quelle->count();) {
        const QListWidgetItem* item = quelle->item(i);
        if (nurAusgewaehlte && !item->isSelected()) {
            ++i;
            continue;
        }
        QString text = item->text();
        ziel.append(text.remove(' '));
        if (loeschen)
            delete quelle->takeItem(i);
        else
            ++i;
    }
}
