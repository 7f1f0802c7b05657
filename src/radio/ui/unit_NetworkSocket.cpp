#include "radio/ui/unit_NetworkSocket.h"

TNetworkSocket* NetworkSocket = nullptr;

TNetworkSocket::TNetworkSocket(QWidget* parent) : QDialog(parent) {
    setObjectName("NetworkSocket");
    setWindowTitle("NetworkSocket");
}
