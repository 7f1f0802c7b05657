#include "app/ui/servicewidgets.h"

#include "radio/eventlog.h"

#include <QApplication>
#include <QListWidget>
#include <QWidget>

bool FensterSchliessen(const QString& titel, EventLog& log) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() != titel)
            continue;
        log.fnLogEintrag_Text(titel + QStringLiteral(": ") + w->windowTitle(), true);
        w->close();
        return true;
    }
    return false;
}

void ListeneintraegeVerschieben(QListWidget* quelle, QListWidget* ziel) {
    for (int i = quelle->count() - 1; i >= 0; --i) {
        if (!quelle->item(i)->isSelected())
            continue;
        ziel->addItem(quelle->takeItem(i));
    }
}

void ListeneintraegeKopieren(const QListWidget* quelle, QStringList& ziel, bool nurAusgewaehlte) {
    for (int i = 0; i < quelle->count(); ++i) {
        const QListWidgetItem* item = quelle->item(i);
        if (nurAusgewaehlte && !item->isSelected())
            continue;
        QString text = item->text();
        ziel.append(text.remove(' '));
    }
}
