/*
 * Builds a fixed-size holder with two overlapping labels and returns it, handing the labels out
 * through the reference parameters. The holder owns both labels, so the caller's pointers are
 * valid only as long as it lives.
 */
#include "app/ui/bildzwilling.h"

#include "platform/programfolder.h"

#include <QLabel>
#include <QPixmap>

QWidget* bildMitZwilling(QWidget* parent, QLabel*& bild, const char* name, const QString& datei, QLabel*& zwilling,
                         const char* zwillingName, const QString& zwillingDatei) {
    auto* platz = new QWidget(parent);
    platz->setFixedSize(120, 60);
    bild = new QLabel(platz);
    bild->setObjectName(QString::fromLatin1(name));
    zwilling = new QLabel(platz);
    zwilling->setObjectName(QString::fromLatin1(zwillingName));
    // The pairs copy the label pointers, so both labels must exist before this loop.
    for (auto [l, d] : {std::pair{bild, datei}, std::pair{zwilling, zwillingDatei}}) {
        l->setGeometry(0, 0, 120, 60);
        l->setAlignment(Qt::AlignCenter);
        const QPixmap p(programFolderPath(QStringLiteral("img/") + d));
        if (p.isNull())
            l->setText(QString::fromLatin1(name).section(u'_', -1));
        else
            l->setPixmap(p);
    }
    zwilling->hide();
    return platz;
}
