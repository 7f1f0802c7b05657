#pragma once

class QAction;
class QWidget;

// The eight shortcut actions on all receivers, on any window, each calling the receiver
// window's routine of its name.
struct ShortcutAktionen {
    QAction* aArmed = nullptr;
    QAction* aTest = nullptr;
    QAction* aSleep = nullptr;
    QAction* aWakeup = nullptr;
    QAction* aDeaktivieren = nullptr;
    QAction* aAktivieren = nullptr;
    QAction* aLogseite = nullptr;
    QAction* aLogFile = nullptr;
};
ShortcutAktionen ShortcutAktionenAnlegen(QWidget* fenster);
