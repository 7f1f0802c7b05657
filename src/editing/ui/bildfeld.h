#pragma once
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <functional>

class QPushButton;

// A picture the operator clicks: the reserve buttons' pictures and icons, and the pictures of
// the two pickers. Reports the mouse-down.
class BildFeld : public QLabel {
    Q_OBJECT
public:
    BildFeld(const QString& name, QSize size, QWidget* parent) : QLabel(parent) {
        setObjectName(name);
        setFixedSize(size);
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::StyledPanel);
    }
    // Shows the picture file of a stored relative path ("img\Button1.png"), scaled into the
    // field; a path that leads nowhere shows the fallback's picture, or nothing.
    void bildLaden(const QString& stored, const QString& fallback = {});

    std::function<void()> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLabel::mousePressEvent(event);
        if (onMouseDown)
            onMouseDown();
    }
};

// The pickers of button pictures and icons: the operator clicks one of the pictures
// "img\<prefix>1.png" .. "img\<prefix>N.png", or cancels. The pick is handed to both reserve
// editors (the manager and the template editor); the one that opened the picker applies it.
class BildAuswahl : public QDialog {
    Q_OBJECT
public:
    BildAuswahl(const QString& name, const QString& prefix, int anzahl, QSize bildgroesse, const char* abbruch,
                QWidget* parent);

    // Closing by the frame or Escape is a cancel too: neither editor applies an old pick again.
    void reject() override;

    QPushButton* abbruchKnopf() const { return m_abbruch; }
    BildFeld* bild(int nummer) const { return m_bilder.value(nummer - 1); }

protected:
    void showEvent(QShowEvent* event) override;
    // Where picture `nummer` stands: row and column of the window's grid.
    virtual QPoint platz(int nummer) const = 0;
    // Hands `pfad` (empty for a cancel) to both editors.
    virtual void ergebnisSetzen(const QString& pfad) = 0;
    void aufbauen(int spalten, int abbruchZeile, int abbruchSpalte, int abbruchBreite);

private:
    QString m_prefix;
    QString m_abbruchSchluessel;
    QList<BildFeld*> m_bilder;
    QPushButton* m_abbruch = nullptr;
};
