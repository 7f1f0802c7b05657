#pragma once
#include <QDialog>

class QProgressBar;

// The small window shown, not modally, in the middle of the screen while a show loads at
// start. Its bar stays hidden until a load makes it visible; the show readers advance it.
class TfrmLadeForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLadeForm(QWidget* parent = nullptr);

    QProgressBar* pbLadebalken = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern TfrmLadeForm* frmLadeForm;
