// The console's page control and the pages for modes, groups and special devices, which every
// preparation hides.
#include "console/ui/unit_watcher.h"

#include "app/language.h"
#include "console/konsolenregeln.h"
#include "platform/programfolder.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

template <typename W> W* neu(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* bild(QWidget* parent, const char* name, const char* datei) {
    auto* l = neu<QLabel>(parent, name);
    l->setPixmap(QPixmap(programFolderPath(QStringLiteral("img/") + QString::fromLatin1(datei))));
    return l;
}

} // namespace

void Tfrm_watcher::seitenAnlegen() {
    pcManuelerAbschuss = neu<QTabWidget>(this, "pcManuelerAbschuss");
    for (const char* name : {"tsReserve01_20", "tsReserve21_40", "tsReserve41_60", "tsReserve61_80", "tsAktivDeaktiv_01",
                             "tsAktivDeaktiv_02", "tsSonarel", "tsBrenner", "tsLiquid", "tsModusBoxId", "tsModusGruppen"}) {
        QWidget* seite = neu<QWidget>(pcManuelerAbschuss, name);
        pcManuelerAbschuss->addTab(seite, QString());
        seiten.append(seite);
    }
    tsSonarel = seiten.at(6);
    tsBrenner = seiten.at(7);
    tsLiquid = seiten.at(8);
    tsModusBoxId = seiten.at(9);
    tsModusGruppen = seiten.at(10);
    sonarelSeiteAnlegen();
}

void Tfrm_watcher::sonarelSeiteAnlegen() {
    auto* seite = new QVBoxLayout(tsSonarel);
    cbSonarels = neu<QComboBox>(tsSonarel, "cbSonarels");
    seite->addWidget(cbSonarels);

    auto* pLautstaerke = neu<QWidget>(tsSonarel, "pLautstaerke");
    auto* lautstaerke = new QGridLayout(pLautstaerke);
    tbLautstaerke = neu<QSlider>(pLautstaerke, "tbLautstaerke");
    tbLautstaerke->setOrientation(Qt::Horizontal);
    tbLautstaerke->setRange(-127, 0);
    eLautstaerke = neu<QLineEdit>(pLautstaerke, "eLautstaerke");
    iLauter = bild(pLautstaerke, "iLauter", "Pfeil_oben.png");
    iLauter_klick = bild(pLautstaerke, "iLauter_klick", "Pfeil_oben_klick.png");
    iLeiser = bild(pLautstaerke, "iLeiser", "Pfeil_unten.png");
    iLeiser_klick = bild(pLautstaerke, "iLeiser_klick", "Pfeil_unten_klick.png");
    iLauter_klick->hide();
    iLeiser_klick->hide();
    lautstaerke->addWidget(tbLautstaerke, 0, 0, 1, 3);
    lautstaerke->addWidget(new QLabel(QStringLiteral("dB"), pLautstaerke), 0, 3);
    lautstaerke->addWidget(iLeiser, 1, 0);
    lautstaerke->addWidget(iLeiser_klick, 1, 0);
    lautstaerke->addWidget(eLautstaerke, 1, 1);
    lautstaerke->addWidget(iLauter, 1, 2);
    lautstaerke->addWidget(iLauter_klick, 1, 2);
    pLautstaerke->hide();
    seite->addWidget(pLautstaerke);

    bAenderungenSpeichern = neu<QPushButton>(tsSonarel, "bAenderungenSpeichern");
    bAenderungenSpeichern->hide();
    seite->addWidget(bAenderungenSpeichern);
    seite->addStretch();
}

void Tfrm_watcher::LautstaerkeSenden(int wert) {
    const int i = cbSonarels->currentIndex();
    if (i < 0 || i >= sonarels.size())
        return;
    if (const auto befehl = AudioLautstaerke(sonarels.at(i).id, wert))
        BefehlSenden(*befehl, 100);
}
