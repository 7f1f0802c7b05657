#pragma once
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Runs `act` on the modal dialog once its exec() has started; whatever `act` leaves open is
// cancelled, so a failing check never leaves the test waiting.
inline void whenModal(const std::function<void(QDialog*)>& act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}
