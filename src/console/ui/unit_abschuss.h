#pragma once
#include <QDialog>
#include <QPushButton>
#include <QVector>
#include <functional>

class QComboBox;
class QLabel;
class QTableWidget;
class QToolButton;
class TBefehl;

// A channel button of the manual firing dialog: a left press fires its channel.
class TColorButton : public QPushButton {
    Q_OBJECT
public:
    TColorButton(int kanal, QWidget* parent);
    int kanal() const { return m_kanal; }

signals:
    void linksGedrueckt(int kanal);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_kanal;
};

// The manual firing dialog: a box, 70 channel buttons and six favourite boxes, full screen.
class Tfrm_abschuss : public QDialog {
    Q_OBJECT
public:
    static constexpr int kKanaele = 70;
    static constexpr int kFavoriten = 6;
    static constexpr int kZuendenWarten = 30;

    explicit Tfrm_abschuss(QWidget* parent = nullptr);

    // Where frames go and whether the system is armed; the receiver window by default.
    using Senden = std::function<bool(const TBefehl&, int wartezeit)>;
    void setAnschluss(Senden senden, std::function<bool()> scharf);

    QComboBox* cbBox = nullptr;
    QLabel* lBox = nullptr;
    QWidget* pKanaele = nullptr;
    QWidget* pFavoriten = nullptr;
    QLabel* lFavoriten = nullptr;
    QLabel* lShortcuts = nullptr;
    QTableWidget* sgShortcuts = nullptr;
    QPushButton* bExit = nullptr;
    QVector<TColorButton*> buttonArray;  // element i carries channel 70 - i
    QVector<QToolButton*> favoritenArray;
    int aktuellerFavorite = 0; // the slot overwritten next when all six hold other boxes

    void cbBoxChange();
    void favoritenClick(int slot);
    // Fires one channel of a box, only while the system is armed.
    void Zuenden(int box, int kanal);
    void bExitClick() { close(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void DrawButtonArray();
    void DrawFavoritenArray();
    void favoritenZeigen();
    int* favoriten();

    Senden m_senden;
    std::function<bool()> m_scharf;
    double m_faktor = 1.0;
    int m_ersatzFavoriten[kFavoriten] = {}; // used while no main window exists
};

extern Tfrm_abschuss* frm_abschuss;
