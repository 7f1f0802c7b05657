// The console's page control and the pages for modes, groups and special devices, which every
// preparation hides: their lists, info grids, buttons and the frames they send.
#include "console/ui/unit_watcher.h"

#include "app/language.h"
#include "app/ui/unit_main.h"
#include "console/konsolenregeln.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "radio/befehlssatz.h"
#include "radio/busywait.h"
#include "radio/geraeteuebersicht.h"
#include "radio/gruppenmodi.h"
#include "radio/ui/geraetezellen.h"
#include "radio/ui/unit_empfang.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kGruppenWarten = 30;     // a mode or group frame
constexpr int kBroadcastWarten = 26;   // each of the four copies of an all-receiver frame
constexpr int kBroadcastKopien = 4;
constexpr int kAlleGruppenWarten = 200; // each group of an "ALL" activation
constexpr int kAudioWarten = 100;
constexpr int kTrackWarten = 20;
constexpr int kEmpfaengerTestWarten = 400;
constexpr int kSpeichernPause = 2000; // between the distance and the volume frame
// Compared with the text chosen in the safety-group list, so the entry that
// SicherheitsgruppenListe gives for all groups must read exactly like this. Otherwise
// modusKnopfKlick would take it for a group named by its first letter.
const QString kAlle = QStringLiteral("ALL");

// The object name is more than a label: modusKnopfKlick builds the key of its question from it,
// and modusSeitenAnlegen finds buttons by it. Renaming a widget therefore also means renaming its
// language key and its lookups.
template <typename W> W* neu(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A picture file that can't be loaded gives a null pixmap, so the label is then there but empty;
// no error is raised.
QLabel* bild(QWidget* parent, const char* name, const char* datei) {
    auto* l = neu<QLabel>(parent, name);
    l->setPixmap(QPixmap(programFolderPath(QStringLiteral("img/") + QString::fromLatin1(datei))));
    return l;
}

// A list filled from the device list or the show each time it opens.
class OeffnendeListe : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Run again at each opening. While it is unset, showPopup leaves the entries as they are.
    std::function<QStringList()> inhalt;
    // Rebuilds the entries with signals blocked, because clear and addItems would otherwise
    // announce changed texts and refill the grid below. The earlier choice is looked up by its
    // text: with "5" chosen, a list that has grown by "7" still shows "5". If "5" is gone,
    // findText gives -1, the current text is empty and modusKnopfKlick sends nothing.
    void showPopup() override {
        if (inhalt) {
            const QString wahl = currentText();
            const QSignalBlocker ruhe(this);
            clear();
            addItems(inhalt());
            setCurrentIndex(findText(wahl));
        }
        QComboBox::showPopup();
    }
};

// Column 0 gets an empty heading for the row number that gitterFuellen writes, so three keys make
// four columns. The cells can't be edited.
QTableWidget* infoGitter(QWidget* parent, const char* name, const QStringList& schluessel) {
    auto* g = neu<QTableWidget>(parent, name);
    QStringList kopf{QString()};
    for (const QString& k : schluessel)
        kopf.append(SprachtextHolen(k));
    g->setColumnCount(int(kopf.size()));
    g->setHorizontalHeaderLabels(kopf);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// Rows numbered from 1 in column 0, the cells after it from the rows given.
void gitterFuellen(QTableWidget* g, const QVector<QStringList>& zeilen) {
    // Going through zero rows deletes the old items with their background colours. Without it, a
    // row shorter than its predecessor would keep stale cells at its end.
    g->setRowCount(0);
    g->setRowCount(int(zeilen.size()));
    for (int r = 0; r < zeilen.size(); ++r) {
        g->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        // A row may be shorter or longer than the grid: absent cells stay without an item, surplus
        // ones are dropped. Whoever reads an item back has to expect null.
        for (int c = 0; c < zeilen.at(r).size() && c + 1 < g->columnCount(); ++c)
            g->setItem(r, c + 1, new QTableWidgetItem(zeilen.at(r).at(c)));
    }
}

// The safety-group list colours the states 2 to 7 as the device grid does; others stay plain.
QColor zustandsfarbe(int status, const QPalette& palette) {
    // The result for other states is an invalid QColor, which sicherheitsgruppeGewaehlt takes as
    // the sign to leave the row uncoloured.
    if (status < 2 || status > 7)
        return {};
    return ZellfarbeRgb(StatusGitterfarbe(status, true), palette);
}

} // namespace

void Tfrm_watcher::seitenAnlegen() {
    pcManuelerAbschuss = neu<QTabWidget>(this, "pcManuelerAbschuss");
    // The order of these names fixes the indexes used below for the page members. A name inserted
    // before tsSonarel would shift the five assignments that follow; one appended at the end would
    // not.
    for (const char* name : {"tsReserve01_20", "tsReserve21_40", "tsReserve41_60", "tsReserve61_80", "tsAktivDeaktiv_01",
                             "tsAktivDeaktiv_02", "tsSonarel", "tsBrenner", "tsLiquid", "tsModusBoxId", "tsModusGruppen"}) {
        QWidget* seite = neu<QWidget>(pcManuelerAbschuss, name);
        pcManuelerAbschuss->addTab(seite, QString());
        seiten.append(seite);
    }
    // Index 6 is the seventh name in the list above. The page members have to be set before
    // sonarelSeiteAnlegen and modusSeitenAnlegen run, since both use them as parents.
    tsSonarel = seiten.at(6);
    tsBrenner = seiten.at(7);
    tsLiquid = seiten.at(8);
    tsModusBoxId = seiten.at(9);
    tsModusGruppen = seiten.at(10);
    sonarelSeiteAnlegen();
    cbBrenner = neu<QComboBox>(tsBrenner, "cbBrenner");
    (new QVBoxLayout(tsBrenner))->addWidget(cbBrenner, 0, Qt::AlignTop);
    cbLiquid = neu<QComboBox>(tsLiquid, "cbLiquid");
    (new QVBoxLayout(tsLiquid))->addWidget(cbLiquid, 0, Qt::AlignTop);
    modusSeitenAnlegen();
}

// The widths are shares of the viewport at the moment of the call, so the grids need their final
// size by then and a later resize needs another call. With 400 pixels, sgBox gets 40, 60, 60 and
// 220. The shares add up to 0.95 in each grid, which leaves a small margin on the right.
void Tfrm_watcher::seitenSpaltenSetzen() {
    const auto anteile = [](QTableWidget* g, std::initializer_list<double> a) {
        const int breite = g->viewport()->width();
        int c = 0;
        for (double anteil : a)
            g->setColumnWidth(c++, qRound(breite * anteil));
    };
    anteile(sgBox, {0.10, 0.15, 0.15, 0.55});
    anteile(sgId, {0.10, 0.15, 0.15, 0.55});
    anteile(sgSicherheitGroup, {0.10, 0.15, 0.15, 0.25, 0.30});
    // Five fields after the row number put the last one in column 5. It stays in the grid but out
    // of sight; the colouring takes the identity from the row data, not from this column.
    sgSicherheitGroup->setColumnHidden(5, true); // the identity
    anteile(sgZuendGroup, {0.10, 0.10, 0.15, 0.20, 0.40});
}

// The click handler is one method for the mode buttons of the four panels; target and mode are
// bound here at creation. The button itself is passed along because its object name leads to the
// text of the question.
QPushButton* Tfrm_watcher::modusKnopf(QWidget* panel, QLayout* reihe, const char* name, ModusZiel ziel, int modus) {
    auto* b = neu<QPushButton>(panel, name);
    reihe->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, b, ziel, modus] { modusKnopfKlick(b, ziel, modus); });
    m_seitenKnoepfe.append(b);
    return b;
}

void Tfrm_watcher::modusSeitenAnlegen() {
    // Builds the common head of a panel, title above choice list, and returns the panel so that
    // the caller can append grid and buttons. Its layout is a QVBoxLayout, which the casts further
    // down rely on.
    const auto panel = [](QWidget* seite, QBoxLayout* seitenLayout, const char* name, const char* titel,
                          QComboBox* wahl) {
        auto* p = neu<QWidget>(seite, name);
        seitenLayout->addWidget(p);
        auto* l = new QVBoxLayout(p);
        l->addWidget(neu<QLabel>(p, titel));
        // The lists are created without a parent, since the panel doesn't exist yet at that point.
        // From here on the panel owns them.
        wahl->setParent(p);
        l->addWidget(wahl);
        return p;
    };
    // Counts the mode up along with the name: "bBox" gives bBoxTest with 1, bBoxArmed with 2,
    // bBoxSleep with 3 and bBoxOff with 4. modusKnopfKlick picks its all-receiver frame by the
    // same numbers, so the names must not change places.
    const auto vierModi = [this](QWidget* p, QLayout* reihe, const QString& vorne, ModusZiel ziel) {
        int modus = 1;
        for (const char* m : {"Test", "Armed", "Sleep", "Off"}) {
            const QByteArray name = (vorne + QString::fromLatin1(m)).toLatin1();
            modusKnopf(p, reihe, name.constData(), ziel, modus++);
        }
    };

    auto* boxId = new QHBoxLayout(tsModusBoxId);
    auto* box = new OeffnendeListe;
    box->setObjectName(QStringLiteral("cbBox"));
    // The pointer is tested at every opening and not just once here, so the list follows a
    // receiver form that appears or goes away later.
    box->inhalt = [] { return frm_empfang ? BoxListe(frm_empfang->geraeteliste) : QStringList(); };
    cbBox = box;
    QWidget* pBox = panel(tsModusBoxId, boxId, "pBox", "lBoxTitel", cbBox);
    sgBox = infoGitter(pBox, "sgBox", {"modus_device_id", "modus_device_typ", "modus_device_name"});
    pBox->layout()->addWidget(sgBox);
    auto* boxReihe = new QHBoxLayout;
    // QLayout itself has no addLayout, hence the cast to the type that the panel helper created.
    static_cast<QVBoxLayout*>(pBox->layout())->addLayout(boxReihe);
    vierModi(pBox, boxReihe, QStringLiteral("bBox"), ModusZiel::Box);

    auto* id = new OeffnendeListe;
    id->setObjectName(QStringLiteral("cbId"));
    id->inhalt = [] { return frm_empfang ? IdListe(frm_empfang->geraeteliste) : QStringList(); };
    cbId = id;
    QWidget* pId = panel(tsModusBoxId, boxId, "pId", "lIdTitel", cbId);
    sgId = infoGitter(pId, "sgId", {"modus_device_box", "modus_device_typ", "modus_device_name"});
    pId->layout()->addWidget(sgId);
    auto* idReihe = new QHBoxLayout;
    static_cast<QVBoxLayout*>(pId->layout())->addLayout(idReihe);
    vierModi(pId, idReihe, QStringLiteral("bId"), ModusZiel::Id);

    auto* gruppen = new QHBoxLayout(tsModusGruppen);
    auto* sicherheit = new OeffnendeListe;
    sicherheit->setObjectName(QStringLiteral("cbSicherheitGroup"));
    // Without the receiver form "ALL" is still offered, unlike in the box and identity lists,
    // which are then empty.
    sicherheit->inhalt = [] {
        return frm_empfang ? SicherheitsgruppenListe(frm_empfang->geraeteliste) : QStringList{kAlle};
    };
    cbSicherheitGroup = sicherheit;
    QWidget* pSicherheit = panel(tsModusGruppen, gruppen, "pSicherheitGroup", "lSicherheitGroupTitel", cbSicherheitGroup);
    lAnzahlSicherheitsgruppen = neu<QLabel>(pSicherheit, "lAnzahlSicherheitsgruppen");
    pSicherheit->layout()->addWidget(lAnzahlSicherheitsgruppen);
    // The fifth key is empty because its column carries the device identity and is hidden by
    // seitenSpaltenSetzen. Dropping it would leave the grid without a column 5.
    sgSicherheitGroup = infoGitter(pSicherheit, "sgSicherheitGroup",
                                   {"modus_device_nr", "modus_device_box", "modus_device_typ", "modus_device_name",
                                    QString()});
    pSicherheit->layout()->addWidget(sgSicherheitGroup);
    auto* sicherheitReihe = new QHBoxLayout;
    static_cast<QVBoxLayout*>(pSicherheit->layout())->addLayout(sicherheitReihe);
    vierModi(pSicherheit, sicherheitReihe, QStringLiteral("bSicherheitGroup"), ModusZiel::Sicherheit);
    modusKnopf(pSicherheit, sicherheitReihe, "bSicherheitGroupAktivieren", ModusZiel::Sicherheit, kAktivieren);
    modusKnopf(pSicherheit, sicherheitReihe, "bSicherheitGroupDeaktivieren", ModusZiel::Sicherheit, kDeaktivieren);

    auto* zuend = new OeffnendeListe;
    zuend->setObjectName(QStringLiteral("cbZuendGroup"));
    // Ignition groups come from the show table of the main form, not from the device list, so they
    // can be listed without any device having been found.
    zuend->inhalt = [] { return frm_main ? ZuendgruppenListe(frm_main->showTable) : QStringList(); };
    cbZuendGroup = zuend;
    QWidget* pZuend = panel(tsModusGruppen, gruppen, "pZuendGroup", "lZuendGroupTitel", cbZuendGroup);
    lAnzahlZuendungen = neu<QLabel>(pZuend, "lAnzahlZuendungen");
    pZuend->layout()->addWidget(lAnzahlZuendungen);
    sgZuendGroup = infoGitter(pZuend, "sgZuendGroup",
                              {"modus_zuendung_lfnr", "modus_zuendung_boxkanal", "modus_zuendung_zeit",
                               "modus_zuendung_kommentar"});
    pZuend->layout()->addWidget(sgZuendGroup);
    auto* zuendReihe = new QHBoxLayout;
    static_cast<QVBoxLayout*>(pZuend->layout())->addLayout(zuendReihe);
    vierModi(pZuend, zuendReihe, QStringLiteral("bZuendGroup"), ModusZiel::Zuend);
    // Hidden straight after creation, so this panel starts with just the activate and deactivate
    // buttons. The lookup goes by the names that vierModi put together; if the prefix changed,
    // findChild would give null here and the call would crash.
    for (const char* name : {"bZuendGroupTest", "bZuendGroupArmed", "bZuendGroupSleep", "bZuendGroupOff"})
        pZuend->findChild<QPushButton*>(QString::fromLatin1(name))->hide();
    modusKnopf(pZuend, zuendReihe, "bZuendGroupAktivieren", ModusZiel::Zuend, kAktivieren);
    modusKnopf(pZuend, zuendReihe, "bZuendGroupDeaktivieren", ModusZiel::Zuend, kDeaktivieren);

    // The grid follows the choice, not the opening of the list: refilling in showPopup is silent,
    // and picking the entry that is already current brings no signal either. An empty choice or a
    // missing form still runs through gitterFuellen.
    connect(cbBox, &QComboBox::currentTextChanged, this, [this](const QString& wahl) {
        gitterFuellen(sgBox, frm_empfang ? BoxZeilen(frm_empfang->geraeteliste, wahl) : QVector<QStringList>());
    });
    connect(cbId, &QComboBox::currentTextChanged, this, [this](const QString& wahl) {
        gitterFuellen(sgId, frm_empfang ? IdZeilen(frm_empfang->geraeteliste, wahl) : QVector<QStringList>());
    });
    connect(cbSicherheitGroup, &QComboBox::currentTextChanged, this, &Tfrm_watcher::sicherheitsgruppeGewaehlt);
    connect(cbZuendGroup, &QComboBox::currentTextChanged, this, [this](const QString& wahl) {
        const QVector<QStringList> zeilen = frm_main ? ZuendgruppenZeilen(frm_main->showTable, wahl) : QVector<QStringList>();
        gitterFuellen(sgZuendGroup, zeilen);
        lAnzahlZuendungen->setText(SprachtextHolen(QStringLiteral("AnzahlZuendungen")) + QLatin1Char(' ') +
                                   QString::number(zeilen.size()));
    });
}

// Fills the grid for the chosen group, writes the number of devices and then colours the rows. The
// colouring has to come last, as gitterFuellen creates new items. Without the receiver form the
// earlier content stays.
void Tfrm_watcher::sicherheitsgruppeGewaehlt(const QString& wahl) {
    if (!frm_empfang)
        return;
    Geraeteliste& liste = frm_empfang->geraeteliste;
    const QVector<QStringList> zeilen = SicherheitsgruppenZeilen(liste, wahl);
    gitterFuellen(sgSicherheitGroup, zeilen);
    lAnzahlSicherheitsgruppen->setText(SprachtextHolen(QStringLiteral("AnzahlGeraete")) + QLatin1Char(' ') +
                                       QString::number(zeilen.size()));
    // The cells after the number in the colour of the device's state.
    for (int r = 0; r < zeilen.size(); ++r) {
        // The last field of a row is the device identity, so SicherheitsgruppenZeilen must not
        // return an empty row. A device that is not found gives null and leaves its row plain.
        const TGeraet* g = liste.GeraetZuId(zeilen.at(r).last());
        const QColor farbe = g ? zustandsfarbe(g->FStatus, sgSicherheitGroup->palette()) : QColor();
        if (!farbe.isValid())
            continue;
        // Starts at 1 to keep the row number plain. Items are tested for null because a short row
        // leaves cells without one.
        for (int c = 1; c < sgSicherheitGroup->columnCount(); ++c)
            if (QTableWidgetItem* zelle = sgSicherheitGroup->item(r, c))
                zelle->setBackground(farbe);
    }
}

// Common path of the mode buttons: the target selects the list, the list gives box, identity or
// group, the operator confirms, and the frame goes out. An empty choice ends it before the
// question is asked.
void Tfrm_watcher::modusKnopfKlick(QPushButton* knopf, ModusZiel ziel, int modus) {
    QComboBox* liste = ziel == ModusZiel::Box ? cbBox
                       : ziel == ModusZiel::Id ? cbId
                       : ziel == ModusZiel::Sicherheit ? cbSicherheitGroup
                                                       : cbZuendGroup;
    const QString wahl = liste->currentText();
    if (wahl.isEmpty())
        return;
    // The ignition-group buttons send without a question.
    if (ziel != ModusZiel::Zuend &&
        Dialogs::question(SprachtextHolen(knopf->objectName() + QStringLiteral("_frage"))) != Dialogs::Answer::Yes)
        return;
    // A builder that can't make a frame from its input hands back an empty optional. Nothing is
    // sent then, and the operator gets no message from here.
    const auto senden = [this](const std::optional<TBefehl>& befehl, int warten) {
        if (befehl)
            BefehlSenden(*befehl, warten);
    };
    // Activating and deactivating are tested first because they are no device modes; the remaining
    // values 1 to 4 go out as a mode change for the group.
    const auto gruppenBefehl = [modus](const QString& gruppe) {
        return modus == kAktivieren     ? Gruppenmodi::GruppeAktivieren(gruppe)
               : modus == kDeaktivieren ? Gruppenmodi::GruppeDeaktivieren(gruppe)
                                        : Gruppenmodi::ModeAendernMittelsGroup(gruppe, modus);
    };
    switch (ziel) {
    case ModusZiel::Box:
        // toInt gives 0 for a text that is not a number, so the entries of BoxListe have to be
        // plain box numbers.
        senden(ModeAendernMittelsBox(wahl.toInt(), modus), kGruppenWarten);
        break;
    case ModusZiel::Id:
        senden(ModeAendernMittelsId(wahl, modus), kGruppenWarten);
        break;
    case ModusZiel::Zuend:
        // A group is known by the first character of its entry; whatever follows it in the list
        // text is not sent.
        senden(gruppenBefehl(wahl.left(1)), kGruppenWarten);
        break;
    case ModusZiel::Sicherheit:
        // "ALL" takes one of two ways. The four modes go out as a frame to all receivers.
        // Activating and deactivating go group by group through the entries as the list last
        // showed them, starting at 1 to skip "ALL" itself: with A, B and C listed, that is three
        // frames with a wait of 200 each.
        if (wahl != kAlle) {
            senden(gruppenBefehl(wahl.left(1)), kGruppenWarten);
        } else if (modus > 0) {
            // Armed, for example, has modus 2 and sends GeraeteArmedSchalten four times with a
            // wait of 26, so 104 in total. Anything positive other than 1 to 3 ends in
            // GeraeteAusschalten, which is why kAktivieren and kDeaktivieren must not be above
            // zero.
            const TBefehl alle = modus == 1   ? Befehlssatz::GeraeteTestSchalten()
                                 : modus == 2 ? Befehlssatz::GeraeteArmedSchalten()
                                 : modus == 3 ? Befehlssatz::GeraeteSleepSchalten()
                                              : Befehlssatz::GeraeteAusschalten();
            for (int i = 0; i < kBroadcastKopien; ++i)
                BefehlSenden(alle, kBroadcastWarten);
        } else {
            // Every listed group after "ALL" by itself.
            for (int i = 1; i < liste->count(); ++i)
                senden(gruppenBefehl(liste->itemText(i).left(1)), kAlleGruppenWarten);
        }
        break;
    }
}

// --- the audio-receiver page -----------------------------------------------------------------

void Tfrm_watcher::sonarelSeiteAnlegen() {
    auto* seite = new QVBoxLayout(tsSonarel);
    auto* kopf = new QHBoxLayout;
    seite->addLayout(kopf);
    cbSonarels = neu<QComboBox>(tsSonarel, "cbSonarels");
    bAktualisieren = neu<QPushButton>(tsSonarel, "bAktualisieren");
    kopf->addWidget(cbSonarels, 1);
    kopf->addWidget(bAktualisieren);
    m_seitenKnoepfe.append(bAktualisieren);

    pButtons = neu<QWidget>(tsSonarel, "pButtons");
    auto* tasten = new QGridLayout(pButtons);
    int spalte = 0;
    // Each entry holds the name of the picture, the name of its pressed twin, the base of both
    // file names and the number sent for the key. That number is not the position: the leftmost
    // key sends 4, the next one 1.
    for (const auto& [name, zwilling, datei, taste] :
         std::initializer_list<std::tuple<const char*, const char*, const char*, int>>{
             {"iVorheriges", "iVorheriges_klick", "Audio_vorheriges", 4},
             {"iStartPause", "iStartPause_klick", "Audio_start_pause", 1},
             {"iStop", "iStop_klick", "Audio_stop", 2},
             {"iNachstes", "iNachstes_klick", "Audio_naechstes", 3}}) {
        // The byte arrays are named variables because bild gets a bare pointer into them, which
        // has to stay valid during the call.
        const QByteArray normal = QByteArray(datei) + ".png";
        const QByteArray gedrueckt = QByteArray(datei) + "_klick.png";
        QLabel* b = bild(pButtons, name, normal.constData());
        QLabel* z = bild(pButtons, zwilling, gedrueckt.constData());
        z->hide();
        tasten->addWidget(b, 0, spalte);
        // The column moves on only after the twin, so both pictures share one cell and the twin
        // covers the normal one when it is shown and raised.
        tasten->addWidget(z, 0, spalte++);
        m_audioTasten.append({b, z, taste});
    }
    seite->addWidget(pButtons);

    pLautstaerke = neu<QWidget>(tsSonarel, "pLautstaerke");
    auto* lautstaerke = new QGridLayout(pLautstaerke);
    tbLautstaerke = neu<QSlider>(pLautstaerke, "tbLautstaerke");
    tbLautstaerke->setOrientation(Qt::Horizontal);
    // Decibels below full volume. The receiver's scale is twice as fine and positive: -20 is sent
    // as 40, and the lower end of -127 as 254.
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
    seite->addWidget(pLautstaerke);

    pTrack = neu<QWidget>(tsSonarel, "pTrack");
    auto* track = new QHBoxLayout(pTrack);
    cbTrack = neu<QComboBox>(pTrack, "cbTrack");
    bTrackStart = neu<QPushButton>(pTrack, "bTrackStart");
    track->addWidget(cbTrack, 1);
    track->addWidget(bTrackStart);
    m_seitenKnoepfe.append(bTrackStart);
    seite->addWidget(pTrack);

    pDelay = neu<QWidget>(tsSonarel, "pDelay");
    auto* delay = new QHBoxLayout(pDelay);
    tbDelay = neu<QSlider>(pDelay, "tbDelay");
    tbDelay->setOrientation(Qt::Vertical);
    // One step stands for 5 m, so the slider covers -1000 to 1000 m; position 40 means 200 m.
    tbDelay->setRange(-200, 200);
    eMeter = neu<QLineEdit>(pDelay, "eMeter");
    lMeter = neu<QLabel>(pDelay, "lMeter");
    lMeter->setText(QStringLiteral("m"));
    lDelay = neu<QLabel>(pDelay, "lDelay");
    // These are hidden one by one in addition to their panel. Showing pDelay later does not bring
    // them back, as Qt keeps a child hidden that was hidden explicitly.
    for (QWidget* w : std::initializer_list<QWidget*>{tbDelay, eMeter, lMeter, lDelay}) {
        delay->addWidget(w);
        w->hide();
    }
    seite->addWidget(pDelay);

    bAenderungenSpeichern = neu<QPushButton>(tsSonarel, "bAenderungenSpeichern");
    seite->addWidget(bAenderungenSpeichern);
    m_seitenKnoepfe.append(bAenderungenSpeichern);
    seite->addStretch();
    // The settings stay out of sight until bAktualisierenClick has loaded a receiver's values into
    // them.
    for (QWidget* w : std::initializer_list<QWidget*>{pButtons, pLautstaerke, pTrack, pDelay, bAenderungenSpeichern})
        w->hide();

    connect(cbSonarels, &QComboBox::currentIndexChanged, this, &Tfrm_watcher::cbSonarelsChange);
    connect(bAktualisieren, &QPushButton::clicked, this, &Tfrm_watcher::bAktualisierenClick);
    connect(bTrackStart, &QPushButton::clicked, this, &Tfrm_watcher::bTrackStartClick);
    connect(bAenderungenSpeichern, &QPushButton::clicked, this, &Tfrm_watcher::bAenderungenSpeichernClick);
    // Moving the slider sends nothing; it marks the volume as changed and offers the save button.
    // Code that sets the slider just to display a value must block its signals, or the display
    // would count as a change.
    connect(tbLautstaerke, &QSlider::valueChanged, this, [this](int p) {
        lautstaerke_changed = true;
        bAenderungenSpeichern->show();
        eLautstaerke->setText(QString::number(p));
    });
    connect(tbDelay, &QSlider::valueChanged, this, [this](int p) {
        eMeter->setText(QString::number(5 * p));
        lDelay->setText(QString::number(DelayBerechnen(5 * p)) + QStringLiteral(" ms"));
        meter_changed = true;
        bAenderungenSpeichern->show();
    });
    // Reached when the field loses the focus. For Enter, seitenfeldEreignis makes the same call
    // with true, which also brings up the save button.
    connect(eLautstaerke, &QLineEdit::editingFinished, this, [this] { eLautstaerkeUebernehmen(false); });
    eLautstaerke->installEventFilter(this);
    eMeter->installEventFilter(this);
}

// The index in the list is also the index in sonarels, because geraeteSuchen fills both in one
// loop. With nothing chosen the result is an empty string.
QString Tfrm_watcher::gewaehlterSonarel() const {
    const int i = cbSonarels->currentIndex();
    return i >= 0 && i < sonarels.size() ? sonarels.at(i).id : QString();
}

// A new choice first hides the settings, since they still show the values of the receiver before.
// They come back with the refresh button, after the answer to this request has had time to arrive.
void Tfrm_watcher::cbSonarelsChange() {
    for (QWidget* w : std::initializer_list<QWidget*>{pButtons, pLautstaerke, pTrack, pDelay, bAenderungenSpeichern})
        w->hide();
    const QString id = gewaehlterSonarel();
    if (id.isEmpty() || !frm_empfang)
        return;
    // bAktualisierenClick looks its device up by this identity, not by the list, so it has to be
    // set before the request goes out.
    frm_empfang->akt_id = id;
    // The receiver's answer refreshes its record for bAktualisieren.
    if (const auto test = Befehlssatz::GeraetAnfragen(id))
        BefehlSenden(*test, kEmpfaengerTestWarten);
}

// Shows what the device record holds now and sends nothing itself. Without a record for the
// identity the page stays as it is.
void Tfrm_watcher::bAktualisierenClick() {
    const TGeraet* g = frm_empfang ? frm_empfang->geraeteliste.GeraetZuId(frm_empfang->akt_id) : nullptr;
    if (!g)
        return;
    {
        // Loading a value is no change by the operator. With signals on, the handler would set
        // lautstaerke_changed and the next save would send the volume again.
        const QSignalBlocker ruhe(tbLautstaerke);
        // Reverse of the scaling in bAenderungenSpeichernClick: a stored 40 becomes -20. The
        // division drops the remainder, so 41 shows as -20 too.
        tbLautstaerke->setValue(-(g->FVolume / 2));
    }
    // Written by hand because the blocked slider doesn't update the field.
    eLautstaerke->setText(QString::number(tbLautstaerke->value()));
    // The entries run from 1 without gaps, which lets bTrackStartClick work out the track as index
    // plus one.
    cbTrack->clear();
    for (int t = 1; t <= g->FAnzahlTracks; ++t)
        cbTrack->addItem(QString::number(t));
    for (QWidget* w : std::initializer_list<QWidget*>{pButtons, pTrack, pLautstaerke, pDelay})
        w->show();
    bAenderungenSpeichern->hide();
    // The record's distance is shifted up by 1000: 1200 means 200 m and shows as 583 ms.
    const int meter = g->Delay_berechnen() - 1000;
    eMeter->setText(QString::number(std::abs(meter)));
    lDelay->setText(QString::number(qRound(meter * 1000.0 / 343)) + QStringLiteral(" ms"));
}

// The index is -1 while no tracks are loaded, and nothing is sent then. Otherwise index 0 starts
// track 1.
void Tfrm_watcher::bTrackStartClick() {
    if (cbTrack->currentIndex() < 0)
        return;
    if (const auto befehl = AudioTrack(gewaehlterSonarel(), cbTrack->currentIndex() + 1))
        BefehlSenden(*befehl, kTrackWarten);
}

// Text that is not a whole number is left in the field and changes nothing. Both "20" and "-20"
// end up as -20.
void Tfrm_watcher::eLautstaerkeUebernehmen(bool enter) {
    bool ok = false;
    int wert = eLautstaerke->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    // The volume is given in dB below full: a positive number means as much below.
    wert = -std::abs(wert);
    // The text is written before the slider moves, so that the slider's handler can correct it: an
    // entry of 200 first becomes -200, then the slider stops at -127 and writes that into the
    // field.
    eLautstaerke->setText(QString::number(wert));
    tbLautstaerke->setValue(wert);
    lautstaerke_changed = true;
    // The slider's handler shows the button only when the value really moves. After Enter it
    // appears even if the same volume was typed again.
    if (enter)
        bAenderungenSpeichern->show();
}

void Tfrm_watcher::eMeterEnter() {
    bool ok = false;
    const int meter = eMeter->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    lDelay->setText(QString::number(DelayBerechnen(meter)) + QStringLiteral(" ms"));
    {
        // The typed distance stays as typed; the slider only follows it.
        const QSignalBlocker ruhe(tbDelay);
        // The division drops the rest: 203 m puts the slider at 40, and its handler would write
        // 200 into the field. The save reads the field, so 203 is what goes out.
        tbDelay->setValue(meter / 5);
    }
    meter_changed = true;
    bAenderungenSpeichern->show();
}

// Sends just what was marked as changed, the distance first and the volume second, and clears each
// mark afterwards.
void Tfrm_watcher::bAenderungenSpeichernClick() {
    bAenderungenSpeichern->hide();
    const QString id = gewaehlterSonarel();
    if (meter_changed) {
        bool ok = false;
        const int meter = eMeter->text().trimmed().toInt(&ok);
        // An unreadable distance, or one for which AudioDelay makes no frame, is skipped without a
        // message; its mark is cleared all the same.
        if (const auto befehl = ok ? AudioDelay(id, meter) : std::nullopt)
            BefehlSenden(*befehl, kAudioWarten);
        meter_changed = false;
    }
    // The pause is kept in every case, even if only one of the two values has changed.
    customWait(kSpeichernPause);
    if (lautstaerke_changed) {
        LautstaerkeSenden(-2 * tbLautstaerke->value());
        lautstaerke_changed = false;
    }
}

// Expects the receiver's scale, not decibels: 0 is full volume and larger numbers are quieter.
void Tfrm_watcher::LautstaerkeSenden(int wert) {
    if (const auto befehl = AudioLautstaerke(gewaehlterSonarel(), wert))
        BefehlSenden(*befehl, kAudioWarten);
}

// Takes any event other than a press for the release and sends the key's frame on it. The caller
// must therefore pass on nothing but mouse presses and releases. False means the object is none of
// the audio pictures.
bool Tfrm_watcher::audioTasteEreignis(QObject* watched, QEvent* event) {
    for (const AudioTaste& t : m_audioTasten) {
        if (watched != t.bild && watched != t.zwilling)
            continue;
        if (event->type() == QEvent::MouseButtonPress) {
            t.zwilling->show();
            t.zwilling->raise();
        } else {
            t.zwilling->hide();
            if (const auto befehl = AudioTasteSenden(gewaehlterSonarel(), t.taste))
                BefehlSenden(*befehl, kAudioWarten);
        }
        return true;
    }
    return false;
}

// Handles both Enter keys in the volume and distance fields. True reports the key as used up;
// other keys have to go on to the field, or typing would stop working.
bool Tfrm_watcher::seitenfeldEreignis(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != eLautstaerke && watched != eMeter))
        return false;
    const int taste = static_cast<QKeyEvent*>(event)->key();
    if (taste != Qt::Key_Return && taste != Qt::Key_Enter)
        return false;
    watched == eMeter ? eMeterEnter() : eLautstaerkeUebernehmen(true);
    return true;
}

// --- the device-use checks ---------------------------------------------------------------------

bool Tfrm_watcher::geraeteSuchen(int typ, QVector<Geraeteeintrag>& eintraege, QComboBox* liste) {
    // Filling the list is no choice of the operator's: no receiver test goes out.
    const QSignalBlocker ruhe(liste);
    // List and vector are cleared together, even when there is no receiver form, because
    // gewaehlterSonarel relies on equal indexes in both.
    liste->clear();
    eintraege.clear();
    if (!frm_empfang)
        return false;
    for (const TGeraet* g : GefundeneGeraete(frm_empfang->geraeteliste)) {
        if (g->FTyp != typ)
            continue;
        // The vector keeps the bare identity, while the list text, such as "3: name (identity)",
        // is just for reading and is not taken apart again.
        eintraege.append({g->getBoxReal(), g->FId, g->FName});
        liste->addItem(QString::number(g->getBoxReal()) + QStringLiteral(": ") + g->FName + QStringLiteral(" (") +
                       g->FId + QLatin1Char(')'));
    }
    if (liste->count() > 0)
        liste->setCurrentIndex(0);
    return !eintraege.isEmpty();
}

// These three do more than answer: each call rebuilds its list and vector from the devices found
// and puts the choice back to the first entry.
bool Tfrm_watcher::isSonarelUsed() { return geraeteSuchen(13, sonarels, cbSonarels); }
bool Tfrm_watcher::isBrennerUsed() { return geraeteSuchen(14, brenners, cbBrenner); }
bool Tfrm_watcher::isLiquidUsed() { return geraeteSuchen(19, liquids, cbLiquid); }
