#pragma once
#include <QDialog>
#include <QSerialPortInfo>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

// Lets the operator pick a serial port when a port number 0 is opened: the serial devices
// of the system, or a device path typed in (a pseudo-terminal, for instance).
class PortChooser : public QDialog {
    Q_OBJECT
public:
    explicit PortChooser(const QList<QSerialPortInfo>& ports = QSerialPortInfo::availablePorts(),
                         QWidget* parent = nullptr);

    // The chosen device path: the typed path when one is typed, else the selected port.
    QString chosenPath() const;

    // Shows the chooser modally; the chosen path, empty when cancelled. Installed as the
    // ports' chooser by installPortChooser().
    static QString choose();

    QListWidget* lstPorts = nullptr;
    QLineEdit* ePfad = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    void updateOk();
};

// Makes every port opened with number 0 ask through the chooser window.
void installPortChooser();
