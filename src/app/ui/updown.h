#pragma once
#include <QWidget>

class QToolButton;

// The up and down arrows beside a field. A click on an arrow moves the position by one,
// kept within its limits, and says which arrow it was; what the field shows is the owner's.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int position);
    void setRange(int minimum, int maximum);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void upClicked();
    void downClicked();

private:
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_position = 0;
    int m_minimum = 0;
    int m_maximum = 100;
};
