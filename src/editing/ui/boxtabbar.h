#pragma once
#include <QColor>
#include <QTabBar>
#include <functional>

// The channel selector's box tabs in state colours: grey for the selected box, green for a
// box with cues while the selector is the active window, silver otherwise; the caption black
// while the pointer is over the tab, yellow on the selected tab, white on the others. Without
// a user-interface style (the plain platform look) a box with cues is green, every other
// white, with a bold black caption.
class BoxTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit BoxTabBar(QWidget* parent = nullptr);

    // Whether box `tab` has cues; set by the selector.
    std::function<bool(int tab)> hatBuchungen = [](int) { return false; };

    QColor TabBackColor(int tab) const;
    enum class TabZustand { Normal, Hot, Selected };
    static QColor TabTextColor(TabZustand zustand);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_hot = -1;
};
