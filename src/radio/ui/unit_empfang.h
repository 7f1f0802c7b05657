#pragma once
#include <QDialog>

// The receiver window: the radio link, the device list and its controls.
class Tfrm_empfang : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_empfang(QWidget* parent = nullptr);

    // Busy wait between radio frames, without processing window messages.
    static void customWait(int ms);
    static void MyExceptionHandler(const QString& message);
    // Shows the run console, not modally, with its status reset.
    void WatcherOeffnen();
};

extern Tfrm_empfang* frm_empfang;
