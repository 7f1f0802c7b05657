#pragma once
#include "editing/eingabetastatur.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class BitBtn;
class QLabel;
class QPushButton;
class QWidget;

// The on-screen keyboard: a digit pad, a German letter keyboard, or both, writing into one
// target field when the operator presses Enter. Always shown modally; the caller compares its
// field with the text it held before to see whether something was entered.
class Tfrm_eingabe : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_eingabe(QWidget* parent = nullptr);

    // Each sets the target and the limits, shows the keyboard modally and returns when it closed.
    // Only an edit field is read and written.
    void showNurZahlen(QObject* ziel, int laenge, int hoechsterWert);
    void showNurBuchstaben(QObject* ziel, int laenge);
    void showZahlenUndBuchstaben(QObject* ziel, int laenge);
    void fnSchreibeGroßbuchstaben();
    void fnSchreibeKleinbuchstaben();

    void fnZahlHinzufuegen(const QString& caption);
    void fnBuchstabeHinzufuegen(const QString& caption);
    void bGroesseClick();
    void bEingebenClick();
    void bSchließenClick();

    const EingabeTastatur& tastatur() const { return m_tastatur; }

    QPointer<QObject> zielEingabe;
    QLabel* lEingabe = nullptr;
    QWidget* pZahlen = nullptr;
    QWidget* pBuchstaben = nullptr;
    QPushButton* bBackZahl = nullptr;
    QPushButton* bBackBuchstaben = nullptr;
    QPushButton* bGroesse = nullptr;
    QPushButton* bLeertaste = nullptr;
    BitBtn* bEingeben = nullptr;
    BitBtn* bSchließen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void zeigen(QObject* ziel, int laenge, bool zahlen, bool buchstaben);
    void anzeigen();
    QPushButton* taste(QWidget* pad, const QString& name, const QString& caption, int breite = 57);

    EingabeTastatur m_tastatur;
    QList<QPushButton*> m_zahlTasten;      // b0 .. b9 and bBackZahl
    QList<QPushButton*> m_buchstabenTasten; // every key of the letter keyboard
    QList<QPushButton*> m_fallTasten;       // the keys whose caption follows the case
};

extern Tfrm_eingabe* frm_eingabe;
