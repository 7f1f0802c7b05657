#pragma once
#include <QString>

class QLabel;
class QWidget;

// A picture of the picture folder and its pressed twin at the same place, 120 x 60; the twin
// starts hidden. A picture that cannot be read shows the last part of its name as text.
QWidget* bildMitZwilling(QWidget* parent, QLabel*& bild, const char* name, const QString& datei, QLabel*& zwilling,
                         const char* zwillingName, const QString& zwillingDatei);
