#pragma once
// Working the main window's menu bar with the mouse, as an operator does.
#include "app/ui/unit_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace MainWindowGui {

// Clicks the menu's title in the menu bar, then the entry in the menu that drops down.
inline void chooseMenuEntry(QAction* menuTitle, QAction* entry) {
    QMenuBar* bar = frm_main->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuTitle).center());
    QMenu* menu = menuTitle->menu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

} // namespace MainWindowGui
