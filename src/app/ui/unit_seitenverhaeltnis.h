#pragma once
#include <QDialog>

class BitBtn;
class QLabel;
class QPushButton;
class QRadioButton;

// How the receiver window and the run console scale when maximised: to the screen's length
// ("Länge") or its height ("Höhe"). A new choice takes effect at the next start, so
// confirming it closes the program (with the usual question whether to save the show).
class Tfrm_seitenverhaeltnis : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_seitenverhaeltnis(QWidget* parent = nullptr);

    void bOKClick();
    void bAbbruchClick();

    QString alteSkalierung; // the choice when the window was shown

    QLabel* lSkalierungText = nullptr;
    QRadioButton* rb_skalierung_laenge = nullptr;
    QRadioButton* rb_skalierung_hoehe = nullptr;
    QPushButton* bOK = nullptr;
    BitBtn* bAbbruch = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void auswahlSetzen(const QString& skalierung);
};

extern Tfrm_seitenverhaeltnis* frm_seitenverhaeltnis;
