#pragma once
#include <QDialog>

// The network status feed. The window exists from the start; its controls come with its own work.
class TNetworkSocket : public QDialog {
    Q_OBJECT
public:
    explicit TNetworkSocket(QWidget* parent = nullptr);
};

extern TNetworkSocket* NetworkSocket;
