#include "radio/ui/unit_sicherheitsgruppe_off_abfrage.h"

TfrmSicherheitsgruppeOffAbfrage* frmSicherheitsgruppeOffAbfrage = nullptr;

TfrmSicherheitsgruppeOffAbfrage::TfrmSicherheitsgruppeOffAbfrage(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSicherheitsgruppeOffAbfrage");
    setWindowTitle("frmSicherheitsgruppeOffAbfrage");
}
