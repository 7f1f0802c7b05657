#pragma once
#include <QDialog>

// The show-run console.
class Tfrm_watcher : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_watcher(QWidget* parent = nullptr);

    // In force once all windows exist: the exception is logged, nothing is shown, the
    // program goes on.
    static void AllgemeinerExceptionHandler(const QString& message);

    // Redraws the reserve buttons of the console's page. Built with the console's reserve page.
    void draw_grid();

    int watcherReserveIndex = 0;
    bool seiteNeu = false;
};

extern Tfrm_watcher* frm_watcher;
