/*
 * Loads pictures into clickable fields and builds the picker dialogs out of such fields. The
 * constructor creates the fields and the cancel button, and aufbauen places them; it asks the
 * virtual platz, so it has to be called from the derived class and not from this constructor. A
 * click hands over a path and accepts, a cancel hands over an empty one.
 */
#include "editing/ui/bildfeld.h"

#include "app/language.h"
#include "app/ui/unit_main.h"
#include "editing/reservekanal.h"

#include <QGridLayout>
#include <QPixmap>
#include <QPushButton>

void BildFeld::bildLaden(const QString& stored, const QString& fallback) {
    const QString datei = ReservebildDatei(stored, fallback.isEmpty() ? stored : fallback);
    const QPixmap bild(datei);
    // The picture is scaled to four pixels less than the field each way, so a field of 70 by 70
    // shows at most 66 by 66.
    if (bild.isNull())
        clear();
    else
        setPixmap(bild.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

BildAuswahl::BildAuswahl(const QString& name, const QString& prefix, int anzahl, QSize bildgroesse,
                         const char* abbruch, QWidget* parent)
    : QDialog(parent), m_prefix(prefix), m_abbruchSchluessel(QString::fromLatin1(abbruch)) {
    setObjectName(name);
    setWindowTitle(name);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    for (int n = 1; n <= anzahl; ++n) {
        auto* b = new BildFeld(QString(), bildgroesse, this);
        // n is captured by value, so each field keeps its own number.
        b->onMouseDown = [this, n] {
            ergebnisSetzen("img\\" + m_prefix + QString::number(n) + ".png");
            accept();
        };
        m_bilder << b;
    }
    m_abbruch = new QPushButton(m_abbruchSchluessel, this);
    m_abbruch->setObjectName(m_abbruchSchluessel);
    connect(m_abbruch, &QPushButton::clicked, this, &BildAuswahl::reject);
}

void BildAuswahl::aufbauen(int spalten, int abbruchZeile, int abbruchSpalte, int abbruchBreite) {
    auto* grid = new QGridLayout(this);
    for (int n = 1; n <= m_bilder.size(); ++n) {
        // x() is the column and y() the row, while addWidget takes the row first.
        const QPoint p = platz(n);
        grid->addWidget(m_bilder[n - 1], p.y(), p.x(), Qt::AlignCenter);
    }
    grid->addWidget(m_abbruch, abbruchZeile, abbruchSpalte, 1, abbruchBreite, Qt::AlignCenter);
    for (int c = 0; c < spalten; ++c)
        grid->setColumnStretch(c, 1);
}

void BildAuswahl::showEvent(QShowEvent* event) {
    // The object names double as language keys, and reading them at each showing picks up a
    // changed language.
    setWindowTitle(SprachtextHolen(objectName()));
    m_abbruch->setText(SprachtextHolen(m_abbruchSchluessel));
    for (int n = 1; n <= m_bilder.size(); ++n)
        m_bilder[n - 1]->bildLaden("img\\" + m_prefix + QString::number(n) + ".png");
    if (frm_main)
        move(frm_main->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void BildAuswahl::reject() {
    ergebnisSetzen(QString());
    QDialog::reject();
}
