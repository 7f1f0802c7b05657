#pragma once
#include <QDialog>

// The choice of the language file.
class Tfrm_language : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_language(QWidget* parent = nullptr);
};

extern Tfrm_language* frm_language;
