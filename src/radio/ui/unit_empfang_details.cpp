// The receiver window's details panel: what it shows of the selected device and the controls
// that act on that one device, the special devices' settings, the channel grid with its ohm
// overview, and the stored-show controls of the bottom panel.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "console/ui/unit_show_uebertragen.h"
#include "console/ui/unit_watcher.h"
#include "editing/ui/unit_eingabe.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "radio/ui/geraetegittermodell.h"
#include "radio/ui/geraetezellen.h"
#include "radio/ui/kanalgittermodell.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_ohm_uebersicht.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// Builds the details panel, fills it from one device's record and turns what the operator does
// there into radio commands. detailsAufbauen creates the widgets and must run before the rest.
// Geraet_Detailinformationen takes the grid's selection from tbl_x and tbl_y, picks the panel for
// the device's type and passes on to Geraet_Detailinformationen_anzeigen, which fills the fields.
// Commands take their target from details_id, the identity on screen, and detailBefehlSenden
// reports those that could not be built. Erasing the stored shows runs apart from this: it
// addresses no single device and holds the panels disabled until its timer ends.
constexpr int kWarteAudioTaste = 100;
constexpr int kWarteTrackStart = 20;
constexpr int kWarteLautstaerke = 100;
// Goes with a box or group change, which boxOderGruppeSenden follows with a query of the same
// device.
constexpr int kWarteBoxOderGruppe = 1000;
constexpr int kWarteTestNachAenderung = 400;
constexpr int kWarteShowLoeschen = 26;
constexpr int kShowLoeschenMs = 10000; // the receivers' time to erase their stored shows
// Limits both the on-screen keyboard and the check after it. Box changes are built with the number
// plus 100, so the highest value handed on is 298.
constexpr int kMaxBox = 198;

// The parent owns the widget. The object name matters beyond debugging: the audio keys find their
// picture by it, and the settings' labels are derived from it.
template <typename W> W* named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Hands the events of the details' widgets to one function, so the window's own filter
// (the grid, the navigation pictures) stays as it is.
class DetailsEreignisse : public QObject {
public:
    DetailsEreignisse(std::function<bool(QObject*, QEvent*)> f, QObject* parent)
        : QObject(parent), m_f(std::move(f)) {}
    // True swallows the event; false lets the widget handle it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override { return m_f(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_f;
};

// A picture of the audio keys and its pressed twin at the same place; the twin starts hidden.
QWidget* tasteMitZwilling(QWidget* parent, QLabel*& taste, const char* name, QLabel*& zwilling,
                          const char* zwillingName, const QString& zeichen) {
    // The place has a fixed size and no layout, so both pictures lie exactly on each other. taste
    // and zwilling are references, through which the window's own members are set.
    auto* platz = new QWidget(parent);
    platz->setFixedSize(44, 32);
    taste = named<QLabel>(platz, name);
    zwilling = named<QLabel>(platz, zwillingName);
    for (QLabel* l : {taste, zwilling}) {
        l->setGeometry(0, 0, 44, 32);
        l->setAlignment(Qt::AlignCenter);
        // The file is looked up by object name in the img folder. If it cannot be loaded, the sign
        // passed by the caller stands in as text.
        const QPixmap bild(programFolderPath(QStringLiteral("img/") + l->objectName() + QStringLiteral(".png")));
        if (bild.isNull())
            l->setText(zeichen);
        else
            l->setPixmap(bild);
    }
    // Raised and sunken frames tell the two apart even when both show only the sign.
    taste->setFrameStyle(QFrame::Panel | QFrame::Raised);
    zwilling->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    zwilling->hide();
    return platz;
}

// Keeps the first anzahl parts, so a trailing separator adds no empty line: "A || B || " with 2
// gives A and B. The count is held at 0 or more because mid() takes -1 as "all the rest".
QStringList zeilenVon(const QString& texte, int anzahl) {
    return texte.split(QStringLiteral(" || ")).mid(0, qMax(anzahl, 0));
}

} // namespace

// Meant to run once, after the widgets it merely places or moves exist, such as details_id,
// sbAktiv and the combos. p_DetailsInfo must not have a layout yet. A second run would create the
// named widgets again and connect the controls twice.
void Tfrm_empfang::detailsAufbauen() {
    // --- the data fields ------------------------------------------------------------------
    lbl_details_titel = named<QLabel>(p_DetailsInfo, "lbl_details_titel");
    details_typ = named<QLabel>(p_DetailsInfo, "details_typ");
    details_box = named<QLabel>(p_DetailsInfo, "details_box");
    eDetailsBox = named<QLineEdit>(p_DetailsInfo, "eDetailsBox");
    details_sicherheits_gruppe = named<QLabel>(p_DetailsInfo, "details_sicherheits_gruppe");
    eDetailsSicherheitsgruppe = named<QLineEdit>(p_DetailsInfo, "eDetailsSicherheitsgruppe");
    details_batterie = named<QLabel>(p_DetailsInfo, "details_batterie");
    details_tiefentladungen = named<QLabel>(p_DetailsInfo, "details_tiefentladungen");
    details_pruefsumme = named<QLabel>(p_DetailsInfo, "details_pruefsumme");
    details_velmora = named<QLabel>(p_DetailsInfo, "details_velmora");
    details_errorcodes = named<QPlainTextEdit>(p_DetailsInfo, "details_errorcodes");
    details_kurzcodes = named<QPlainTextEdit>(p_DetailsInfo, "details_kurzcodes");
    details_name = named<QLineEdit>(p_DetailsInfo, "details_name");
    lbl_details_aktiv = named<QLabel>(p_DetailsInfo, "lbl_details_aktiv");
    // Only the on-screen keyboard writes box and group; the identity ignores typing.
    for (QLineEdit* e : {eDetailsBox, eDetailsSicherheitsgruppe, details_id})
        e->setReadOnly(true);
    for (QPlainTextEdit* t : {details_errorcodes, details_kurzcodes}) {
        t->setReadOnly(true);
        t->setMaximumHeight(44);
    }
    // The box and group combos are hidden; the fields beside them are what the operator uses.
    for (QWidget* w : std::initializer_list<QWidget*>{details_box, details_sicherheits_gruppe, cb_details_box,
                                                      cb_details_sicherheitsgruppe})
        w->hide();
    auto* info = new QGridLayout(p_DetailsInfo);
    info->setContentsMargins(4, 2, 4, 2);
    info->setVerticalSpacing(2);
    info->addWidget(lbl_details_titel, 0, 0, 1, 4);
    const std::initializer_list<QWidget*> links{details_id, details_typ, eDetailsBox, eDetailsSicherheitsgruppe,
                                                details_name, eReichweite};
    const std::initializer_list<QWidget*> rechts{details_batterie, details_tiefentladungen, details_pruefsumme,
                                                 details_velmora, lbl_details_aktiv, lbl_details_reichweite_prozent};
    // Both columns fill rows 1 to 6 side by side, which needs two lists of equal length.
    // Afterwards zeile is 7: the two code fields take row 7 and the hidden combos row 8.
    int zeile = 1;
    for (QWidget* w : links)
        info->addWidget(w, zeile++, 0, 1, 2);
    zeile = 1;
    for (QWidget* w : rechts)
        info->addWidget(w, zeile++, 2, 1, 2);
    info->addWidget(details_errorcodes, zeile, 0, 1, 2);
    info->addWidget(details_kurzcodes, zeile, 2, 1, 2);
    info->addWidget(details_box, zeile + 1, 0);
    info->addWidget(cb_details_box, zeile + 1, 1);
    info->addWidget(details_sicherheits_gruppe, zeile + 1, 2);
    info->addWidget(cb_details_sicherheitsgruppe, zeile + 1, 3);
    lLetztesAktualisierenZeit = named<QLabel>(p_TestDevice, "lLetztesAktualisierenZeit");
    // p_TestDevice needs its layout before this point, otherwise the call goes through a null
    // pointer.
    p_TestDevice->layout()->addWidget(lLetztesAktualisierenZeit);

    // --- the receiver's panel: channel grid and its labels ----------------------------------
    const QRect rechterRand = sbAktiv->geometry();
    // setParent moves a widget to the corner of its new parent and hides it, so the geometry was
    // read before and is set again here.
    sbAktiv->setParent(p_SpecialDetails);
    sbAktiv->setGeometry(rechterRand);
    lbl_Cue->setParent(p_ReceiverDetails);
    lbl_Show = named<QLabel>(p_ReceiverDetails, "lbl_Show");
    lbl_OL = named<QLabel>(p_ReceiverDetails, "lbl_OL");
    // The labels stand below the switch, each 24 high and 28 apart. lbl_Cue needs the show()
    // because its new parent hid it.
    int y = rechterRand.bottom() + 40;
    for (QLabel* l : {lbl_Cue, lbl_Show, lbl_OL}) {
        l->setGeometry(rechterRand.left(), y, rechterRand.width(), 24);
        l->show();
        y += 28;
    }
    m_kanaele = new KanalGitterModell(this);
    grid_boxen->setModel(m_kanaele);
    // The delegate asks the function while it paints, so a changed akt_device takes effect with
    // the next repaint and needs no new delegate. Without a main window no channel counts as used.
    grid_boxen->setItemDelegate(new KanalZellenDelegate(
        [this](int kanal) {
            return frm_main &&
                   KanalVerwendet([](int b, int k) { return frm_main->box_kanal.at(b, k).value(0); }, akt_device, kanal);
        },
        4, grid_boxen));
    grid_boxen->horizontalHeader()->hide();
    grid_boxen->verticalHeader()->hide();
    grid_boxen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_boxen->setSelectionMode(QAbstractItemView::NoSelection);

    // --- the special devices' panels --------------------------------------------------------
    const QRect flaeche(0, 0, rechterRand.left() - 5, p_SpecialDetails->height());
    // The special panels share one area to the left of the switch. They start hidden, and
    // Geraet_Detailinformationen shows at most one of them.
    const auto panel = [&](const char* name) {
        QWidget* p = named<QWidget>(p_SpecialDetails, name);
        p->setGeometry(flaeche);
        p->hide();
        return p;
    };
    panel_special_device_sonarel = panel("panel_special_device_sonarel");
    panel_special_liquidignaro = panel("panel_special_liquidignaro");
    panel_special_ignaro = panel("panel_special_ignaro");
    panel_special_device_other = panel("panel_special_device_other");
    // The panels were created after the switch was moved here and would otherwise lie above it.
    sbAktiv->raise();

    pLautstaerke = named<QWidget>(panel_special_device_sonarel, "pLautstaerke");
    auto* leiser = tasteMitZwilling(pLautstaerke, iLeiser, "iLeiser", iLeiser_klick, "iLeiser_klick", QStringLiteral("-"));
    tbLautstaerke = named<QSlider>(pLautstaerke, "tbLautstaerke");
    tbLautstaerke->setOrientation(Qt::Horizontal);
    // The slider holds the level as zero or a negative number, while the device's volume is twice
    // that without the sign: 0 stays 0, -10 is 20 and -127 is 254.
    tbLautstaerke->setRange(-127, 0);
    eLautstaerke = named<QLineEdit>(pLautstaerke, "eLautstaerke");
    eLautstaerke->setReadOnly(true);
    eLautstaerke->setMaximumWidth(50);
    auto* lauter = tasteMitZwilling(pLautstaerke, iLauter, "iLauter", iLauter_klick, "iLauter_klick", QStringLiteral("+"));
    auto* lautstaerke = new QHBoxLayout(pLautstaerke);
    lautstaerke->addWidget(leiser);
    lautstaerke->addWidget(tbLautstaerke, 1);
    lautstaerke->addWidget(eLautstaerke);
    lautstaerke->addWidget(lauter);
    lautstaerke->addWidget(new QLabel(QStringLiteral("dB"), pLautstaerke));
    pButtons = named<QWidget>(panel_special_device_sonarel, "pButtons");
    auto* tasten = new QHBoxLayout(pButtons);
    tasten->addWidget(tasteMitZwilling(pButtons, iVorheriges, "iVorheriges", iVorheriges_klick, "iVorheriges_klick",
                                       QStringLiteral("|<<")));
    tasten->addWidget(tasteMitZwilling(pButtons, iStartPause, "iStartPause", iStartPause_klick, "iStartPause_klick",
                                       QStringLiteral(">||")));
    tasten->addWidget(
        tasteMitZwilling(pButtons, iStop, "iStop", iStop_klick, "iStop_klick", QString(QChar(0x25A0))));
    tasten->addWidget(tasteMitZwilling(pButtons, iNachstes, "iNachstes", iNachstes_klick, "iNachstes_klick",
                                       QStringLiteral(">>|")));
    tasten->addStretch();
    pTrack = named<QWidget>(panel_special_device_sonarel, "pTrack");
    cbTrack = named<QComboBox>(pTrack, "cbTrack");
    bTrackStart->setParent(pTrack);
    // Needed because setParent has hidden the button.
    bTrackStart->show();
    auto* track = new QHBoxLayout(pTrack);
    track->addWidget(cbTrack);
    track->addWidget(bTrackStart);
    track->addStretch();
    auto* sonarel = new QVBoxLayout(panel_special_device_sonarel);
    sonarel->addWidget(pLautstaerke);
    sonarel->addWidget(pButtons);
    sonarel->addWidget(pTrack);
    sonarel->addStretch();

    cbPressure = named<QComboBox>(panel_special_liquidignaro, "cbPressure");
    // The order is part of the protocol with the device: the index itself is sent as the setting
    // and compared with FPressure, so 0 is LOW and 2 is HIGH.
    cbPressure->addItems({QStringLiteral("LOW"), QStringLiteral("MID"), QStringLiteral("HIGH")});
    // A special device's settings, one labelled control a line.
    const auto einstellungen = [](QWidget* panel, std::initializer_list<QWidget*> controls) {
        auto* raster = new QGridLayout(panel);
        int reihe = 0;
        for (QWidget* w : controls) {
            w->setParent(panel);
            w->show();
            // The label starts with the control's object name as text and is itself named with an
            // l in front, as in lcbChannel.
            auto* name = new QLabel(w->objectName(), panel);
            name->setObjectName(QStringLiteral("l") + w->objectName());
            raster->addWidget(name, reihe, 0);
            raster->addWidget(w, reihe++, 1);
        }
        // The empty row below takes the spare height, so the settings stay together at the top.
        raster->setRowStretch(reihe, 1);
    };
    einstellungen(panel_special_liquidignaro, {cbWinkelVon, cbWinkelBis, cbInvertiert, cbPressure});
    einstellungen(panel_special_ignaro, {cbChannel, cbUsedFlames});

    tShowLoeschen = new QTimer(this);
    tShowLoeschen->setObjectName("tShowLoeschen");
    tShowLoeschen->setInterval(1000);

    // --- what the operator does --------------------------------------------------------------
    connect(sbAktiv, &QPushButton::clicked, this, &Tfrm_empfang::sbAktivClick);
    // activated comes from the operator's choice alone, not from setCurrentIndex, so filling a
    // combo cannot reach these slots.
    connect(cb_details_box, &QComboBox::activated, this, &Tfrm_empfang::cb_details_boxClick);
    connect(cb_details_sicherheitsgruppe, &QComboBox::activated, this, &Tfrm_empfang::cb_details_sicherheitsgruppeClick);
    // Unlike the combos' signal, valueChanged also comes when the program moves the slider. Code
    // that sets the value has to block it or a command goes out.
    connect(tbLautstaerke, &QSlider::valueChanged, this, &Tfrm_empfang::tbLautstaerkeChange);
    connect(bTrackStart, &QPushButton::clicked, this, &Tfrm_empfang::bTrackStartClick);
    connect(tShowLoeschen, &QTimer::timeout, this, &Tfrm_empfang::tShowLoeschenTimer);
    // The builders send both copies themselves; the send path names a copy that did not leave.
    const auto senden = [this](const TBefehl& f, int ms) { return Befehl_senden(TBefehl(f), ms); };
    // An identity that cannot be parsed is passed on as a missing command, so the operator gets
    // the same message as for any command that was not built. The builder is not called then.
    const auto ignaro = [this, senden](int einstellung, int wert) {
        if (!parseIdentity(details_id->text()))
            detailBefehlSenden(std::nullopt, 0);
        else
            sendSetIgnaro(details_id->text(), einstellung, wert, senden);
    };
    const auto gasBrenner = [this, senden](int einstellung, int wert) {
        if (!parseIdentity(details_id->text()))
            detailBefehlSenden(std::nullopt, 0);
        else
            sendSetGasBrenner(details_id->text(), einstellung, wert, senden);
    };
    connect(cbWinkelVon, &QComboBox::activated, this, [this, ignaro] { ignaro(1, cbWinkelVon->currentText().toInt()); });
    connect(cbWinkelBis, &QComboBox::activated, this, [this, ignaro] { ignaro(2, cbWinkelBis->currentText().toInt()); });
    connect(cbInvertiert, &QCheckBox::clicked, this, [this, ignaro] { ignaro(3, cbInvertiert->isChecked() ? 1 : 0); });
    connect(cbPressure, &QComboBox::activated, this, [ignaro](int index) { ignaro(4, index); });
    connect(cbChannel, &QComboBox::activated, this, [this, gasBrenner] { gasBrenner(1, cbChannel->currentText().toInt()); });
    connect(cbUsedFlames, &QComboBox::activated, this,
            [this, gasBrenner] { gasBrenner(2, cbUsedFlames->currentText().toInt()); });

    // Pictures act on release; a press shows the pressed twin, which the right button hides
    // again at once.
    const QList<std::pair<QLabel*, QLabel*>> tasteUndZwilling{{iStartPause, iStartPause_klick},
                                                              {iStop, iStop_klick},
                                                              {iVorheriges, iVorheriges_klick},
                                                              {iNachstes, iNachstes_klick},
                                                              {iLauter, iLauter_klick},
                                                              {iLeiser, iLeiser_klick}};
    // Handles the pictures first, then the clickable fields, then the channel grid and the name.
    // The function uses the window through this, which holds because the filter is a child of the
    // window.
    auto* ereignisse = new DetailsEreignisse(
        [this, tasteUndZwilling](QObject* watched, QEvent* event) {
            const QEvent::Type typ = event->type();
            for (auto [taste, zwilling] : tasteUndZwilling) {
                // Other events of a picture pass on. The second press of a double click is such an
                // event, yet its release still counts, so two quick clicks act twice.
                if (watched != taste || (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonRelease))
                    continue;
                const auto* maus = static_cast<QMouseEvent*>(event);
                if (typ == QEvent::MouseButtonPress) {
                    zwilling->setVisible(maus->button() != Qt::RightButton);
                    zwilling->raise();
                    return true;
                }
                zwilling->hide();
                // The release reaches the picture that was pressed even when the pointer has left
                // it. Checking the place lets the operator call off a press by dragging away.
                if (maus->button() != Qt::LeftButton || !taste->rect().contains(maus->position().toPoint()))
                    return true;
                if (taste == iLauter)
                    iLauterClick();
                else if (taste == iLeiser)
                    iLeiserClick();
                else {
                    // Start and pause is 1, stop 2, next 3. The 4 that remains is iVorheriges, as
                    // the volume keys were dealt with above.
                    const int code = taste == iStartPause ? 1 : taste == iStop ? 2 : taste == iNachstes ? 3 : 4;
                    detailBefehlSenden(AudioTaste(details_id->text(), code), kWarteAudioTaste);
                }
                return true;
            }
            // The box and group fields are read-only, so a click on them opens the keyboard
            // instead of placing a cursor.
            if (typ == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                if (watched == eDetailsBox) {
                    eDetailsBoxClick();
                    return true;
                }
                if (watched == eDetailsSicherheitsgruppe) {
                    eDetailsSicherheitsgruppeClick();
                    return true;
                }
                if (watched == iShowUebertragen) {
                    iShowUebertragenClick();
                    return true;
                }
                if (watched == iShowLoeschen) {
                    fnShowLoeschen_durchfuehren();
                    return true;
                }
            }
            // A table receives mouse and wheel events at its viewport but keys at itself, so the
            // filter sits on both.
            if (watched == grid_boxen->viewport()) {
                if (typ == QEvent::MouseButtonPress) {
                    grid_boxenMouseDown();
                    return true;
                }
                // The wheel event goes on to the table. The repaint is merely scheduled here, so
                // it shows the grid after it has scrolled.
                if (typ == QEvent::Wheel)
                    kanalGitterNeuZeichnen();
            }
            if (watched == grid_boxen && typ == QEvent::KeyRelease)
                kanalGitterNeuZeichnen();
            // Focus events are not swallowed, because the field itself needs them for its cursor.
            if (watched == details_name && typ == QEvent::FocusIn)
                details_nameEnter();
            if (watched == details_name && typ == QEvent::FocusOut)
                details_nameExit();
            return false;
        },
        this);
    for (QObject* o : std::initializer_list<QObject*>{iStartPause, iStop, iVorheriges, iNachstes, iLauter, iLeiser,
                                                      eDetailsBox, eDetailsSicherheitsgruppe, iShowUebertragen,
                                                      iShowLoeschen, grid_boxen, grid_boxen->viewport(), details_name})
        o->installEventFilter(ereignisse);
    m_detailsEreignisse = ereignisse;
}

// --- showing the details ---------------------------------------------------------------------

void Tfrm_empfang::Geraet_Detailinformationen() {
    // All type panels go first, so that changing from one type to another leaves no panel of the
    // old type behind.
    for (QWidget* w : {p_ReceiverDetails, panel_special_device_sonarel, panel_special_liquidignaro, panel_special_ignaro,
                       panel_special_device_other})
        w->hide();
    sbAktiv->show();
    const int a = tbl_x / 2;
    const int b = tbl_y;
    const TGeraet& g = geraeteliste.geraet(a, b);
    if (!g.Exists()) {
        // An empty place hides and clears the panel. That empties details_id too, so a later
        // command cannot pick up the previous device's identity.
        panel_details->hide();
        akt_pos = {999, 999};
        gitterNeuZeichnen();
        Geraet_Detailinformationen_loeschen();
        return;
    }
    if (!isUebersichtGross)
        panel_details->show();
    // The numbers must agree with the type checks in Geraet_Detailinformationen_anzeigen: 13, 19
    // and 10 have fields of their own there. A type without a case gets the general panel.
    switch (g.FTyp) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
        p_ReceiverDetails->show();
        break;
    case 13:
        panel_special_device_sonarel->show();
        break;
    case 19:
        panel_special_liquidignaro->show();
        break;
    case 10:
        panel_special_ignaro->show();
        break;
    default:
        panel_special_device_other->show();
        break;
    }
    aktuellerReichweiteCounter = 0;
    Geraet_Detailinformationen_anzeigen(a, b);
}

void Tfrm_empfang::Geraet_Detailinformationen_loeschen() {
    for (QLineEdit* e : {details_id, eDetailsBox, eDetailsSicherheitsgruppe, details_name, eReichweite})
        e->clear();
    for (QLabel* l : {lbl_details_titel, details_typ, details_box, details_sicherheits_gruppe, details_batterie,
                      details_tiefentladungen, details_pruefsumme, details_velmora, lbl_details_reichweite_prozent,
                      lbl_details_aktiv})
        l->clear();
    details_errorcodes->clear();
    details_kurzcodes->clear();
    // Index -1 leaves the combo without a choice; the blocked signals keep this from looking like
    // a change.
    for (QComboBox* c : {cb_details_box, cb_details_sicherheitsgruppe}) {
        const QSignalBlocker still(c);
        c->setCurrentIndex(-1);
    }
}

// The fields are filled with their signals blocked, so showing a device never sends to it.
void Tfrm_empfang::Geraet_Detailinformationen_anzeigen(int a, int b) {
    if (!isUebersichtGross)
        panel_details->show();
    akt_pos = {a, b};
    TGeraet& g = geraeteliste.geraet(a, b);
    const Sprachtext sprachtext = [](const QString& key) { return SprachtextHolen(key); };

    lbl_details_titel->setText(SprachtextHolen(QStringLiteral("lbl_details_titel")) + QString::number(g.FGeraete_Nummer));
    details_id->setText(g.FId);
    {
        const QSignalBlocker still(sbAktiv);
        sbAktiv->setChecked(g.FAktiv);
        // The caption names what a press would do: an active device offers to be deactivated.
        sbAktiv->setText(SprachtextHolen(g.FAktiv ? QStringLiteral("device_deaktivieren") : QStringLiteral("device_aktivieren")));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cb_details_box, cb_details_sicherheitsgruppe, eDetailsBox,
                                                      eDetailsSicherheitsgruppe})
        w->setEnabled(true);
    // The real box is shared state: the checksum comparison below, the colouring of the channel
    // grid and the ohm overview go by it. It therefore has to be set before any of them is
    // refreshed.
    akt_device = g.getBoxReal();
    if (frm_ohm_uebersicht)
        frm_ohm_uebersicht->akt_device = akt_device;

    const QString box = g.ausgabe_Box();
    details_box->setText(box);
    eDetailsBox->setText(box);
    {
        const QSignalBlocker still(cb_details_box);
        // A box that the list does not hold gives -1 and leaves the combo empty; the field beside
        // it still shows the text.
        cb_details_box->setCurrentIndex(cb_details_box->findText(box));
    }
    details_typ->setText(g.ausgabe_Typ());
    details_batterie->setText(QString::number(g.FBatterie));
    details_pruefsumme->setText(g.ausgabe_Pruefsumme());
    details_tiefentladungen->setText(QString::number(g.FTiefentladung));

    // Two zero halves mean that no checksum is compared and the "leer" text appears. Any other
    // value is checked against the loaded show, which decides between the two "programmiert"
    // texts.
    if (g.FPruefsumme_High == 0 && g.FPruefsumme_Low == 0)
        details_velmora->setText(SprachtextHolen(QStringLiteral("detail_velmora_leer")));
    else if (ShowPruefsummePruefen(akt_device, g.ausgabe_Pruefsumme()))
        details_velmora->setText(SprachtextHolen(QStringLiteral("detail_velmora_programmiert_ok")));
    else
        details_velmora->setText(SprachtextHolen(QStringLiteral("detail_velmora_programmiert")));

    const QString gruppe = g.ausgabe_Sicherheitsgruppe();
    details_sicherheits_gruppe->setText(gruppe);
    eDetailsSicherheitsgruppe->setText(gruppe);
    {
        const QSignalBlocker still(cb_details_sicherheitsgruppe);
        cb_details_sicherheitsgruppe->setCurrentIndex(cb_details_sicherheitsgruppe->findText(gruppe));
    }
    details_name->setText(g.FName);
    lLetztesAktualisierenZeit->setText(g.FLetzteAktualisierung);

    if (g.FTyp == 13) {
        {
            const QSignalBlocker still(tbLautstaerke);
            // Whole steps only: a volume of 21 becomes -10, and sending that place again gives 20.
            // The slider also limits the value, and the field below reads it back from the slider,
            // so both agree.
            tbLautstaerke->setValue(-(g.FVolume / 2));
        }
        eLautstaerke->setText(QString::number(tbLautstaerke->value()));
        cbTrack->clear();
        // With no tracks the list stays empty, and bTrackStartClick then does nothing.
        for (int t = 1; t <= g.FAnzahlTracks; ++t)
            cbTrack->addItem(QString::number(t));
    }
    if (g.FTyp == 19) {
        // Both angles are looked up as text. One that the list does not offer leaves its combo
        // without a choice.
        for (auto [cb, wert] : {std::pair{cbWinkelVon, g.FPositionMin}, std::pair{cbWinkelBis, g.FPositionMax}}) {
            const QSignalBlocker still(cb);
            cb->setCurrentIndex(cb->findText(QString::number(wert)));
        }
        {
            const QSignalBlocker still(cbInvertiert);
            cbInvertiert->setChecked(g.FIsInvert);
        }
        const QSignalBlocker still(cbPressure);
        // Values outside 0 to 2 have no entry and show as no choice.
        cbPressure->setCurrentIndex(g.FPressure >= 0 && g.FPressure <= 2 ? g.FPressure : -1);
    }
    if (g.FTyp == 10) {
        for (auto [cb, wert] : {std::pair{cbUsedFlames, g.FUsedFlames}, std::pair{cbChannel, g.FChannel}}) {
            const QSignalBlocker still(cb);
            cb->setCurrentIndex(cb->findText(QString::number(wert)));
        }
    }

    const auto [symbole, prozent] = Reichweitensymbole(g);
    // A negative percentage means there is no figure to show: the label gets a dash and loses its
    // colour, and the value stored in the record stays untouched.
    if (prozent < 0) {
        eReichweite->setText(symbole);
        lbl_details_reichweite_prozent->setText(QStringLiteral("-"));
        lbl_details_reichweite_prozent->setStyleSheet({});
    } else {
        g.FReichweiteProzent = prozent;
        reichweiteAnzeigen(symbole, prozent);
    }
    lbl_details_aktiv->setText(g.ausgabe_Aktiv());

    // The number of codes arrives as text. If it is not a number it counts as 0, and the field
    // stays empty.
    details_errorcodes->setPlainText(
        zeilenVon(g.ausgabe_Errorcodes(sprachtext), g.ausgabe_Anzahl_Errorcodes().toInt()).join(u'\n'));
    details_kurzcodes->setPlainText(
        zeilenVon(g.ausgabe_Kurzcodes(sprachtext), g.ausgabe_Anzahl_Kurzcodes(sprachtext).toInt()).join(u'\n'));

    Belegungs_Uebersicht_anzeigen(g);
    m_kanaele->setzen(KanalGitterTexte(g));
    check_Boxbelegung(g);
    gitterNeuZeichnen();
}

// Other types than the receivers with cues show no cue count rather than the last device's.
void Tfrm_empfang::Belegungs_Uebersicht_anzeigen(const TGeraet& g) {
    lbl_Cue->setText(CueText(g, SprachtextHolen(QStringLiteral("Cue_Text"))));
    lbl_Show->setText(ShowText(g));
    lbl_OL->setText(OlText(g));
}

bool Tfrm_empfang::ShowPruefsummePruefen(int box, const QString& gemeldet) const {
    // Without the show table there is nothing to compare, so the answer is false and the panel
    // does not confirm the programming.
    if (!frm_main)
        return false;
    ProgrammierEinstellungen e;
    // If the transfer window does not exist, the comparison runs with default settings.
    if (frm_show_uebertragen)
        e = frm_show_uebertragen->einstellungen();
    // The leading colons reach the free function; without them the method of the same name would
    // be found first.
    return ::ShowPruefsummePruefen(frm_main->showTable, box, gemeldet, e);
}

// --- acting on the device ----------------------------------------------------------------------

bool Tfrm_empfang::detailBefehlSenden(const std::optional<TBefehl>& befehl, int wartezeit) {
    // An empty optional means that the builder refused its values. The operator is told, nothing
    // is sent, and the false keeps boxOderGruppeSenden from going on.
    if (!befehl) {
        Dialogs::error(SprachtextHolen(QStringLiteral("befehl_nicht_gebaut")));
        return false;
    }
    return Befehl_senden(TBefehl(*befehl), wartezeit);
}

void Tfrm_empfang::boxOderGruppeSenden(const std::optional<TBefehl>& befehl) {
    // The query follows only a change that was sent. It asks the device for its data anew, so the
    // display can follow the device's answer and not the wish.
    if (detailBefehlSenden(befehl, kWarteBoxOderGruppe))
        detailBefehlSenden(GeraetAnfragen(details_id->text()), kWarteTestNachAenderung);
}

// True means the group was refused and the message already shown, so the caller just leaves or
// restores its field. Z is the one value refused here.
bool Tfrm_empfang::gruppeVerweigert(const QString& gruppe) {
    if (gruppe != QLatin1String("Z"))
        return false;
    Dialogs::error(SprachtextHolen(QStringLiteral("sicherheitsgruppe_nicht_moeglich")));
    return true;
}

namespace {
// Asking also shows the message while the lock is on, so an action should call this once. True
// means the action must stop.
bool kindersicherungMeldet() {
    if (!frm_main || !frm_main->kindersicherung)
        return false;
    Dialogs::information(SprachtextHolen(QStringLiteral("kindersicherung_ein")));
    return true;
}
} // namespace

void Tfrm_empfang::sbAktivClick() {
    const TPosition p = geraeteliste.Geraet_Position(details_id->text());
    if (kindersicherungMeldet() || !Geraeteliste::PositionGefunden(p)) {
        // The click has already flipped the button before this slot runs, so a refused press flips
        // it back.
        const QSignalBlocker still(sbAktiv);
        sbAktiv->setChecked(!sbAktiv->isChecked());
        return;
    }
    // The position's j counts from the row below the grid's first, hence the 1.
    TGeraet& g = geraeteliste.geraet(p.i, p.j + 1);
    // Checked is already the state the operator wants, not the one the device has.
    if (sbAktiv->isChecked()) {
        if (Dialogs::question(SprachtextHolen(QStringLiteral("device_aktiv_schalten"))) == Dialogs::Answer::Yes) {
            g.setAktiv(true);
            sbAktiv->setText(SprachtextHolen(QStringLiteral("device_deaktivieren")));
        }
    } else if (Dialogs::question(SprachtextHolen(QStringLiteral("device_inaktiv_schalten"))) == Dialogs::Answer::Yes) {
        g.setAktiv(false);
        sbAktiv->setText(SprachtextHolen(QStringLiteral("device_aktivieren")));
        geraeteliste.FunktionAnzeigen(p.i, p.j + 1);
    }
    // A No leaves the record, so the button shows the record again.
    {
        const QSignalBlocker still(sbAktiv);
        sbAktiv->setChecked(g.FAktiv);
    }
    lbl_details_aktiv->setText(g.ausgabe_Aktiv());
    ZusammenfassungErmitteln();
    gitterNeuZeichnen();
}

void Tfrm_empfang::details_nameEnter() {
    // The message alone would leave the cursor in the field; moving the focus keeps the operator
    // from typing a name.
    if (kindersicherungMeldet())
        panel_details->setFocus();
}

// The name is kept in the record, and no command goes to the device. Sorting comes last because it
// can move records, after which the position found here need not hold.
void Tfrm_empfang::details_nameExit() {
    const TPosition p = geraeteliste.Geraet_Position(details_id->text());
    if (!Geraeteliste::PositionGefunden(p))
        return;
    geraeteliste.geraet(p.i, p.j + 1).FName = details_name->text();
    gitterNeuZeichnen();
    cbSortierKriterium->clearFocus();
    Sortierung(cbSortierKriterium->currentIndex());
}

void Tfrm_empfang::eDetailsBoxClick() {
    if (kindersicherungMeldet()) {
        panel_details->setFocus();
        return;
    }
    const QString vorher = eDetailsBox->text();
    // The keyboard writes straight into the field, and the text is read back right after it.
    // Without a keyboard the text stays as it was and nothing is sent.
    if (frm_eingabe) {
        frm_eingabe->fnSchreibeGroßbuchstaben();
        frm_eingabe->showNurZahlen(eDetailsBox, 3, kMaxBox);
    }
    const QString box = eDetailsBox->text();
    if (box == vorher)
        return;
    // An emptied field fails the conversion. Like a number above kMaxBox it becomes a missing
    // command and ends in the error message. Valid boxes are shifted by 100, so 5 is built as 105.
    bool ok = false;
    const int nummer = box.trimmed().toInt(&ok);
    boxOderGruppeSenden(ok && nummer <= kMaxBox ? BoxAendern(details_id->text(), nummer + 100) : std::nullopt);
}

void Tfrm_empfang::eDetailsSicherheitsgruppeClick() {
    if (kindersicherungMeldet()) {
        panel_details->setFocus();
        return;
    }
    const QString vorher = eDetailsSicherheitsgruppe->text();
    if (frm_eingabe) {
        frm_eingabe->fnSchreibeGroßbuchstaben();
        frm_eingabe->showNurBuchstaben(eDetailsSicherheitsgruppe, 1);
    }
    const QString gruppe = eDetailsSicherheitsgruppe->text();
    if (gruppeVerweigert(gruppe)) {
        // The keyboard has already written the refused letter, so the old group is put back.
        eDetailsSicherheitsgruppe->setText(vorher);
        return;
    }
    if (gruppe != vorher)
        boxOderGruppeSenden(SicherheitsgruppeAendern(details_id->text(), gruppe));
}

// The hidden combos obey the child lock as the fields do.
void Tfrm_empfang::cb_details_boxClick() {
    if (kindersicherungMeldet())
        return;
    const QString box = cb_details_box->currentText();
    // Choosing the box that is already shown sends nothing.
    if (box != eDetailsBox->text())
        boxOderGruppeSenden(BoxAendern(details_id->text(), box.toInt() + 100));
}

void Tfrm_empfang::cb_details_sicherheitsgruppeClick() {
    if (kindersicherungMeldet())
        return;
    const QString gruppe = cb_details_sicherheitsgruppe->currentText();
    if (gruppeVerweigert(gruppe) || gruppe == eDetailsSicherheitsgruppe->text())
        return;
    boxOderGruppeSenden(SicherheitsgruppeAendern(details_id->text(), gruppe));
}

// --- the audio player receiver ---------------------------------------------------------------

void Tfrm_empfang::LautstaerkeSenden(int wert) {
    // wert is the device's volume, from 0 for the loudest to 254, not the slider's place. The 2
    // selects the volume; bTrackStartClick uses 1 to start a track.
    detailBefehlSenden(AudioSteuern(details_id->text(), 2, wert, 0), kWarteLautstaerke);
}

// A change made without the left mouse button, such as by key or wheel, is sent at once. The sign
// and the factor undo the conversion of the display: -10 goes out as 20.
void Tfrm_empfang::tbLautstaerkeChange() {
    eLautstaerke->setText(QString::number(tbLautstaerke->value()));
    // While the slider is dragged only its last place counts.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        LautstaerkeSenden(-tbLautstaerke->value() * 2);
}

void Tfrm_empfang::iLauterClick() {
    // At the upper end nothing is sent, since the device already has that volume.
    if (tbLautstaerke->value() >= tbLautstaerke->maximum())
        return;
    {
        // With signals open, tbLautstaerkeChange would send the same volume too, as the mouse
        // button is up by now. One step from -10 gives -9 and sends 18.
        const QSignalBlocker still(tbLautstaerke);
        tbLautstaerke->setValue(tbLautstaerke->value() + 1);
    }
    eLautstaerke->setText(QString::number(tbLautstaerke->value()));
    LautstaerkeSenden(-tbLautstaerke->value() * 2);
}

void Tfrm_empfang::iLeiserClick() {
    if (tbLautstaerke->value() <= tbLautstaerke->minimum())
        return;
    {
        // Blocked for the same reason as in iLauterClick. One step down from -10 gives -11 and
        // sends 22.
        const QSignalBlocker still(tbLautstaerke);
        tbLautstaerke->setValue(tbLautstaerke->value() - 1);
    }
    eLautstaerke->setText(QString::number(tbLautstaerke->value()));
    LautstaerkeSenden(-tbLautstaerke->value() * 2);
}

void Tfrm_empfang::bTrackStartClick() {
    // An empty track list has index -1. Tracks count from 1, so the first entry, index 0, starts
    // track 1.
    if (cbTrack->currentIndex() < 0)
        return;
    detailBefehlSenden(AudioSteuern(details_id->text(), 1, cbTrack->currentIndex() + 1, 0), kWarteTrackStart);
}

// --- the channel grid and its ohm overview -----------------------------------------------------

void Tfrm_empfang::Ohm_Werte_uebernehmen() {
    // Copies the cells that the channel grid shows now. They belong to the device displayed last,
    // so the details have to be filled before.
    if (frm_ohm_uebersicht)
        frm_ohm_uebersicht->gitter()->setzen(m_kanaele->zellen());
}

void Tfrm_empfang::grid_boxenMouseDown() {
    const TGeraet& g = geraeteliste.geraet(tbl_x / 2, tbl_y);
    // The overview opens only for a device whose FAktuell is 1; for others the press has no
    // effect.
    if (g.FAktuell != 1 || !frm_ohm_uebersicht)
        return;
    Ohm_Werte_uebernehmen();
    // The device's real box, checked once, serves the colours and the row list alike.
    frm_ohm_uebersicht->geraeteNr = g.getBoxReal();
    // exec() returns when the overview is closed, so the values and the box number have to be in
    // place before it, and zeigeShow can be read only after it.
    frm_ohm_uebersicht->exec();
    if (frm_ohm_uebersicht->zeigeShow && frm_main) {
        frm_main->show();
        frm_main->raise();
        frm_main->activateWindow();
    }
}

// --- the stored shows of all receivers ------------------------------------------------------

void Tfrm_empfang::iShowUebertragenClick() {
    if (frm_show_uebertragen)
        frm_show_uebertragen->exec();
}

// False means that the operator declined and nothing was sent. True says only that the erasing was
// started: the results of sending are not looked at.
bool Tfrm_empfang::fnShowLoeschen_durchfuehren() {
    if (Dialogs::question(SprachtextHolen(QStringLiteral("mdShowVonSendernLoeschen"))) != Dialogs::Answer::Yes)
        return false;
    // The command goes out twice, so a receiver that misses one copy can still hear the other.
    for (int k = 0; k < 2; ++k)
        Befehl_senden(ShowVonGeraetenLoeschen(), kWarteShowLoeschen);
    pbShowSender->setRange(0, 100);
    pbShowSender->setValue(0);
    pbShowSender->show();
    // tShowLoeschenTimer enables the same widgets again, so both lists have to match; one missing
    // there would stay disabled. The close button is among them, which keeps it from being used
    // while the receivers erase.
    for (QWidget* w : {panel_ueberblick, panel_details, pNavigation, static_cast<QWidget*>(bGeraeteAufschluesellung),
                       static_cast<QWidget*>(btnClose)})
        w->setEnabled(false);
    // Taken before the timer starts, as each tick measures the time passed from here and does not
    // count ticks.
    m_showLoeschenStart = Clock::nowMs();
    tShowLoeschen->start();
    return true;
}

// The bar follows the monotonic clock, so a late tick never shortens or stretches the lock.
void Tfrm_empfang::tShowLoeschenTimer() {
    // After 3999 ms the division gives 3 and the bar shows 30; at 10000 ms it shows 100 and the
    // lock ends. A tick that comes at 12000 ms would give 120 and is cut to 100.
    const qint64 vergangen = Clock::nowMs() - m_showLoeschenStart;
    // Ten per cent for every full second.
    pbShowSender->setValue(int(std::clamp<qint64>(vergangen / (kShowLoeschenMs / 10) * 10, 0, 100)));
    if (pbShowSender->value() < pbShowSender->maximum())
        return;
    pbShowSender->hide();
    // SteuerelementeSperren takes a running timer as a sign that the erasing goes on, so it is
    // stopped before the controls are freed.
    tShowLoeschen->stop();
    for (QWidget* w : {panel_ueberblick, panel_details, pNavigation, static_cast<QWidget*>(bGeraeteAufschluesellung),
                       static_cast<QWidget*>(btnClose)})
        w->setEnabled(true);
}

// --- the console -------------------------------------------------------------------------------

void Tfrm_empfang::WatcherOeffnen() {
    if (!frm_watcher)
        return;
    // The texts are reset before the window appears, so the console does not open with those of an
    // earlier show. A label that does not exist is passed over.
    if (frm_watcher->lbl_next_ignition)
        frm_watcher->lbl_next_ignition->setText(SprachtextHolen(QStringLiteral("watcher_show_nicht_gestartet")));
    if (frm_watcher->lbl_time_selbst)
        frm_watcher->lbl_time_selbst->setText(QStringLiteral("00:00:00,00"));
    frm_watcher->show();
}
