/*
 * Builds seven labels stacked at the same place in one small widget and shows at most one of them
 * for a given band. All start hidden, so nothing is visible until zeigen() is called with the
 * label array.
 */
#include "app/ui/batteriebilder.h"

#include "platform/programfolder.h"

#include <QLabel>
#include <QPixmap>

Batteriebilder Batteriebilder::erzeugen(QWidget* parent) {
    // Both lists run in band order, which zeigen() relies on: band 3 shows index 2,
    // iBatterie_41_60.
    static const char* const namen[7] = {"iBatterie_81_100", "iBatterie_61_80", "iBatterie_41_60",
                                         "iBatterie_21_40",  "iBatterie_01_20", "iBatterie_laden",
                                         "iBatterie_kritisch"};
    static const char* const dateien[7] = {"Batterie_81_100.png", "Batterie_61_80.png", "Batterie_41_60.png",
                                           "Batterie_21_40.png",  "Batterie_01_20.png", "Batterie_laden.png",
                                           "Batterie_kritisch.png"};
    Batteriebilder b;
    // Ownership follows the Qt parents, labels under stapel and stapel under parent, so the
    // struct's pointers own nothing.
    b.stapel = new QWidget(parent);
    b.stapel->setFixedSize(48, 24);
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(b.stapel);
        l->setObjectName(namen[i]);
        l->setGeometry(0, 0, 48, 24);
        l->setPixmap(QPixmap(programFolderPath(QStringLiteral("img/") + dateien[i])));
        l->setScaledContents(true);
        l->hide();
        b.bilder[i] = l;
    }
    return b;
}

void Batteriebilder::zeigen(const std::array<QLabel*, 7>& bilder, int band) {
    for (QLabel* l : bilder)
        l->hide();
    if (band >= 1 && band <= 7)
        bilder[band - 1]->show();
}
