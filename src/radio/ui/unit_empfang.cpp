/*
 * Builds the receiver window once in the constructor and brings it to life at each opening. The
 * constructor creates the widgets, timers and connections; showEvent then leads to FormShow, which
 * resets the controls, opens the connection, loads the device list, sorts it and selects a device.
 * Closing runs Schliessen, which abandons a poll, closes the port and stores the geometry and, if
 * permitted, the list. Pictures serve as buttons: eventFilter turns their presses and releases
 * into actions. The run-time timers are made anew at each opening, so code holding on to one from
 * an earlier opening would hold a deleted object.
 */
#include "radio/ui/unit_empfang.h"

#include "app/language.h"
#include "app/ui/batteriebilder.h"
#include "app/ui/bildzwilling.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "console/ui/unit_watcher.h"
#include "editing/ui/unit_verwendete_boxen.h"
#include "platform/audioplayer.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/exceptionhandler.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "platform/screen.h"
#include "radio/busywait.h"
#include "radio/ui/geraetegittermodell.h"
#include "radio/ui/unit_NetworkSocket.h"
#include "radio/ui/unit_geraete_aufschluesellung.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"
#include "radio/ui/unit_modus_gruppen.h"
#include "radio/ui/unit_senden_optionen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

Tfrm_empfang* frm_empfang = nullptr;

namespace {
// The parent is passed last, behind any further arguments, which is where Qt widget constructors
// take it. It also makes the parent the owner, so widgets made this way need no delete.
template <typename W, typename... Args> W* named(QWidget* parent, const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// nearbyint follows the current rounding mode, by default halves to the even number: 2.5 gives 2
// and 3.5 gives 4. std::lround, used for the column widths, rounds halves away from zero instead.
int rundenGerade(double x) {
    return int(std::nearbyint(x));
}

// Designed sizes of the details area's panels and of the navigation strip.
constexpr int kSpecialBreite = 520;
constexpr int kInfoBreite = 420;
// The three panel widths, the strip's 150 and a margin of 10 add up to 520 + 420 + 260 + 150 + 10
// = 1360, the screen width from which UntereLeisteAnordnen sets the panels side by side.
constexpr int kTestBreite = 260;
constexpr int kDetailsHoehe = 250;
constexpr int kNavigationBreite = 150;
// The grid takes 360 of the overview's 420 pixels; the other 60 are for the row of controls above
// it. A change to one height needs a look at the other.
constexpr int kGitterHoehe = 360;
constexpr int kUeberblickHoehe = 420;

// A picture that cannot be loaded gives an empty pixmap and no error, so a wrong file name shows
// as a blank label.
QPixmap bild(const QString& datei) {
    return QPixmap(programFolderPath(QStringLiteral("img/") + datei));
}

} // namespace

// Returns the font scale in percent, from the screen's width or, with nachHoehe, its height,
// against a reference size. The side measured must be above zero because the smaller-screen case
// divides by it. 1920 wide at 96 dpi gives 1920 / 1480, so 130; the same screen at 120 dpi gives
// 100, since a raised dpi already enlarges the text.
int EmpfangSkalierung(int W, int H, int dpi, bool nachHoehe) {
    const int d = dpi - 96;
    const double S = nachHoehe ? H : W;
    // A 1024 by 768 screen has its own reference of 1350, which shrinks the text less: 1350 / 1024
    // gives 68 percent at 96 dpi, where 1480 would give 55.
    const double R = nachHoehe ? 910 : (W == 1024 && H == 768 ? 1350 : 1480);
    if (S > R)
        return d >= 1 ? 100 : rundenGerade(S / R * 100);
    // Exactly at the reference size the dpi excess is taken off directly: 1480 wide at 120 dpi
    // gives 100 - 24 = 76.
    if (S == R)
        return 100 - d;
    // Below the reference the shortfall is subtracted, and counted twice when the dpi is above 96.
    // 1366 wide gives 1480 / 1366 - 1, about 8.3 percent, so 92 at 96 dpi and 83 at 120 dpi.
    return rundenGerade(d >= 1 ? 100 - 2 * (R / S - 1) * 100 : 100 - (R / S - 1) * 100);
}

// The order matters: aufbauen creates the labels, selectors and grid model that FormCreate then
// fills and measures.
Tfrm_empfang::Tfrm_empfang(QWidget* parent) : QDialog(parent), Empfangsverbindung(static_cast<AbfrageAnzeige&>(*this)) {
    setObjectName("frm_empfang");
    setWindowTitle("frm_empfang");
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    aufbauen();
    timecodeAnlegen();
    FormCreate();
}

// Closes the track explicitly, so that playback has ended before the rest of the window is taken
// down. The player exists only once the window has been opened, hence the test.
Tfrm_empfang::~Tfrm_empfang() {
    delete m_detailsEreignisse;
    if (m_musik)
        m_musik->close();
}

// Creates the whole widget tree and wires it up. Texts are mostly left out, because
// FormularInitialisieren sets them at each opening in the language then chosen. Object names are
// set throughout, and for the menu entries they double as the key of the text.
void Tfrm_empfang::aufbauen() {
    // --- overview --------------------------------------------------------------------------
    panel_ueberblick = named<QWidget>(this, "panel_ueberblick");
    panel_ueberblick->setFixedHeight(kUeberblickHoehe);
    grid_devices = named<QTableView>(panel_ueberblick, "grid_devices");
    // FormCreate and MaximizeAndScale ask this model for its rows and columns, so it has to be
    // attached before they run.
    m_gitter = new GeraeteGitterModell(geraeteliste, this);
    grid_devices->setModel(m_gitter);
    gitterFarbenSetzen();
    grid_devices->horizontalHeader()->hide();
    grid_devices->verticalHeader()->hide();
    grid_devices->setWordWrap(true);
    grid_devices->setTextElideMode(Qt::ElideNone);
    grid_devices->setFixedHeight(kGitterHoehe);
    grid_devices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter sits on the viewport because a scroll area receives its mouse events there; on
    // the grid itself eventFilter would not see the presses.
    grid_devices->viewport()->installEventFilter(this);
    cbUebersichtAnzeige = named<QComboBox>(panel_ueberblick, "cbUebersichtAnzeige");
    cbSortierKriterium = named<QComboBox>(panel_ueberblick, "cbSortierKriterium");
    cbAktualisierungsDauer = named<QComboBox>(panel_ueberblick, "cbAktualisierungsDauer");
    // Lets eventFilter swallow presses, keys and wheel turns while the interval is locked.
    cbAktualisierungsDauer->installEventFilter(this);
    // Filled anew at every opening, in the language of the moment: each keeps its longest entry readable.
    for (QComboBox* c : {cbUebersichtAnzeige, cbSortierKriterium, cbAktualisierungsDauer})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lbAktualisierungsDauer = named<QLabel>(panel_ueberblick, "lbAktualisierungsDauer");
    lTimerZustand = named<QLabel>(panel_ueberblick, "lTimerZustand");
    bDeviceList = named<QPushButton>(panel_ueberblick, "bDeviceList");
    lDeviceListe = named<QLabel>(panel_ueberblick, "lDeviceListe");
    // It shows a full path; a long one must not widen the window.
    lDeviceListe->setSizePolicy(QSizePolicy::Ignored, lDeviceListe->sizePolicy().verticalPolicy());
    sbTest_Box_all = named<QPushButton>(panel_ueberblick, "sbTest_Box_all");
    sbAbbruch = named<QPushButton>(panel_ueberblick, "sbAbbruch");
    sbAbbruch->hide();
    cbMitOhm = named<QCheckBox>(panel_ueberblick, "cbMitOhm");
    cbMitInaktiven = named<QCheckBox>(panel_ueberblick, "cbMitInaktiven");
    iStatus = named<QLabel>(panel_ueberblick, "iStatus");
    pbFortschritt = named<QProgressBar>(panel_ueberblick, "pbFortschritt");
    pbFortschritt->hide();
    auto* groesse = bildMitZwilling(panel_ueberblick, iUebersichtgroesseAendern, "iUebersichtgroesseAendern",
                                    "Pfeil_unten.png", iUebersichtgroesseAendern_klick,
                                    "iUebersichtgroesseAendern_klick", "Pfeil_unten_klick.png");
    // The holder and both labels get the same 40 by 30 size, so the pressed picture covers the
    // idle one exactly when it is raised.
    groesse->setFixedSize(40, 30);
    iUebersichtgroesseAendern->setGeometry(0, 0, 40, 30);
    iUebersichtgroesseAendern_klick->setGeometry(0, 0, 40, 30);
    iUebersichtgroesseAendern->installEventFilter(this);
    iStatus->installEventFilter(this);
    iUebersichtgroesseAendern_klick->installEventFilter(this);
    pTestmodus_Aktiv = named<QWidget>(panel_ueberblick, "pTestmodus_Aktiv");
    pTestmodus_Aktiv->hide();

    // The order in this list is the order from left to right. The stretch after it pushes the
    // enlarging arrow to the right edge.
    auto* kopf = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cbUebersichtAnzeige, cbSortierKriterium, lbAktualisierungsDauer,
                                                      cbAktualisierungsDauer, lTimerZustand, lDeviceListe, bDeviceList,
                                                      sbTest_Box_all, sbAbbruch, cbMitOhm, cbMitInaktiven, iStatus,
                                                      pbFortschritt})
        kopf->addWidget(w);
    kopf->addStretch();
    kopf->addWidget(groesse);
    auto* ueberblick = new QVBoxLayout(panel_ueberblick);
    ueberblick->setContentsMargins(0, 0, 0, 0);
    ueberblick->addLayout(kopf);
    ueberblick->addWidget(grid_devices);
    ueberblick->addWidget(pTestmodus_Aktiv);

    // --- details: three panels placed by UntereLeisteAnordnen ---------------------------------
    panel_details = named<QWidget>(this, "panel_details");
    panel_details->setFixedHeight(kDetailsHoehe);
    // The panels are placed by fixed coordinates, not by a layout, because UntereLeisteAnordnen
    // may lay the info panel over this one on a narrow screen.
    p_SpecialDetails = named<QWidget>(panel_details, "p_SpecialDetails");
    p_SpecialDetails->setGeometry(0, 0, kSpecialBreite, kDetailsHoehe);
    p_ReceiverDetails = named<QWidget>(p_SpecialDetails, "p_ReceiverDetails");
    p_ReceiverDetails->setGeometry(0, 0, kSpecialBreite, kDetailsHoehe);
    grid_boxen = named<QTableView>(p_ReceiverDetails, "grid_boxen");
    // The grid ends at x = 410 and the buttons start at 415, so the column at the right holds
    // buttons of 100 with 5 pixels to spare on either side.
    grid_boxen->setGeometry(0, 0, kSpecialBreite - 110, kDetailsHoehe - 10);
    sbAktiv = named<QPushButton>(p_ReceiverDetails, "sbAktiv");
    sbAktiv->setCheckable(true);
    sbAktiv->setGeometry(kSpecialBreite - 105, 0, 100, 28);
    btn_InfoToggle = named<QPushButton>(p_ReceiverDetails, "btn_InfoToggle");
    btn_InfoToggle->setGeometry(kSpecialBreite - 105, 32, 100, 28);
    cbInvertiert = named<QCheckBox>(p_SpecialDetails, "cbInvertiert");
    lbl_Cue = named<QLabel>(p_SpecialDetails, "lbl_Cue");
    cbWinkelVon = named<QComboBox>(p_SpecialDetails, "cbWinkelVon");
    cbWinkelBis = named<QComboBox>(p_SpecialDetails, "cbWinkelBis");
    cbUsedFlames = named<QComboBox>(p_SpecialDetails, "cbUsedFlames");
    cbChannel = named<QComboBox>(p_SpecialDetails, "cbChannel");
    bTrackStart = named<QPushButton>(p_SpecialDetails, "bTrackStart");
    // The special devices' controls show with their devices.
    for (QWidget* w : std::initializer_list<QWidget*>{cbInvertiert, lbl_Cue, cbWinkelVon, cbWinkelBis, cbUsedFlames,
                                                      cbChannel, bTrackStart})
        w->hide();

    p_DetailsInfo = named<QWidget>(panel_details, "p_DetailsInfo");
    p_DetailsInfo->setGeometry(kSpecialBreite, 0, kInfoBreite, kDetailsHoehe);
    details_id = named<QLineEdit>(p_DetailsInfo, "details_id");
    details_id->setReadOnly(true);
    cb_details_box = named<QComboBox>(p_DetailsInfo, "cb_details_box");
    cb_details_sicherheitsgruppe = named<QComboBox>(p_DetailsInfo, "cb_details_sicherheitsgruppe");
    eReichweite = named<QLineEdit>(p_DetailsInfo, "eReichweite");
    eReichweite->setReadOnly(true);
    lbl_details_reichweite_prozent = named<QLabel>(p_DetailsInfo, "lbl_details_reichweite_prozent");

    p_TestDevice = named<QWidget>(panel_details, "p_TestDevice");
    // Only the size is set here; the position depends on the width of the details area and comes
    // from UntereLeisteAnordnen.
    p_TestDevice->resize(kTestBreite, kDetailsHoehe);
    sbGeraetAktualisieren = named<QPushButton>(p_TestDevice, "sbGeraetAktualisieren");
    cbMitMessen = named<QCheckBox>(p_TestDevice, "cbMitMessen");
    pbFortschrittGeraet = named<QProgressBar>(p_TestDevice, "pbFortschrittGeraet");
    pbFortschrittGeraet->hide();
    auto* test = new QVBoxLayout(p_TestDevice);
    test->addWidget(sbGeraetAktualisieren);
    test->addWidget(cbMitMessen);
    test->addWidget(pbFortschrittGeraet);
    test->addStretch();

    // --- bottom -------------------------------------------------------------------------------
    p_BottomControll = named<QWidget>(this, "p_BottomControll");
    pShowSender = named<QWidget>(p_BottomControll, "pShowSender");
    iShowUebertragen = named<QLabel>(pShowSender, "iShowUebertragen");
    iShowLoeschen = named<QLabel>(pShowSender, "iShowLoeschen");
    lShowSender = named<QLabel>(pShowSender, "lShowSender");
    pbShowSender = named<QProgressBar>(pShowSender, "pbShowSender");
    pbShowSender->hide();
    auto* show = new QHBoxLayout(pShowSender);
    for (QWidget* w : std::initializer_list<QWidget*>{lShowSender, iShowUebertragen, iShowLoeschen, pbShowSender})
        show->addWidget(w);
    pGeraeteZahlen = named<QWidget>(p_BottomControll, "pGeraeteZahlen");
    geraeteZahlenAufbauen();
    bGeraeteAufschluesellung = named<QPushButton>(p_BottomControll, "bGeraeteAufschluesellung");
    btn_Debug = named<QPushButton>(p_BottomControll, "btn_Debug");
    btn_Debug->hide();
    btn_Log = named<QPushButton>(p_BottomControll, "btn_Log");
    btn_Log->hide();
    iDatenSenden = named<QLabel>(p_BottomControll, "iDatenSenden");
    iDatenSenden->hide();
    iDatenEmpfangen = named<QLabel>(p_BottomControll, "iDatenEmpfangen");
    iDatenEmpfangen->hide();
    lStatusLog = named<QLabel>(p_BottomControll, "lStatusLog");
    // Hidden widgets stay in the layout without taking room, so showing one later is enough to
    // make it appear in its place.
    auto* unten = new QHBoxLayout(p_BottomControll);
    for (QWidget* w : std::initializer_list<QWidget*>{pShowSender, pGeraeteZahlen, bGeraeteAufschluesellung, btn_Debug,
                                                      btn_Log, iDatenSenden, iDatenEmpfangen, lStatusLog})
        unten->addWidget(w);
    unten->addStretch();

    // Has to run before the window layout and the connections below, which use pNavigation,
    // sbTestsignal and btnClose.
    navigationAufbauen();

    auto* links = new QVBoxLayout;
    links->addWidget(panel_ueberblick);
    links->addWidget(panel_details);
    links->addStretch();
    links->addWidget(p_BottomControll);
    // The left column takes the spare width through its stretch of 1, while the navigation strip
    // keeps its fixed width. Within the column, the stretch above p_BottomControll holds the
    // bottom bar down when the details are hidden.
    auto* fenster = new QHBoxLayout(this);
    fenster->addLayout(links, 1);
    fenster->addWidget(pNavigation);

    // --- popups and actions ------------------------------------------------------------------
    pop_devicelist = new QMenu(this);
    pop_devicelist->setObjectName("pop_devicelist");
    pop_devices = new QMenu(this);
    pop_devices->setObjectName("pop_devices");
    // The name is the entry's first text and its object name. FormularInitialisieren looks up the
    // translation by the object name, so renaming an entry also changes the text key.
    const auto eintrag = [](QMenu* menu, const char* name) {
        QAction* a = menu->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    popDeviceListNeu = eintrag(pop_devicelist, "popDeviceListNeu");
    popDeviceListSpeichern = eintrag(pop_devicelist, "popDeviceListSpeichern");
    popDeviceListLaden = eintrag(pop_devicelist, "popDeviceListLaden");
    popDeviceListLeer = eintrag(pop_devicelist, "popDeviceListLeer");
    pop_devicelist->insertSeparator(popDeviceListLeer);
    popDeviceNeu = eintrag(pop_devices, "popDeviceNeu");
    popDeviceAendern = eintrag(pop_devices, "popDeviceAendern");
    popDeviceLoeschen = eintrag(pop_devices, "popDeviceLoeschen");
    // Programming one device from here is kept out of the menu; the right press still sets
    // whether it could run.
    popDeviceProgrammieren = new QAction(QStringLiteral("popDeviceProgrammieren"), pop_devices);
    popDeviceProgrammieren->setObjectName(QStringLiteral("popDeviceProgrammieren"));
    // The menus and their actions must exist before this call connects them.
    geraetelisteMenuesVerbinden();
    aktionenAnlegen();
    detailsAufbauen();

    // --- timers and signals ------------------------------------------------------------------
    timerGUI = new QTimer(this);
    timerGUI->setObjectName("timerGUI");
    timerGUI->setInterval(kSperrzeitMs);
    connect(timerGUI, &QTimer::timeout, this, &Tfrm_empfang::timerGUITimer);
    empfang_timer = new QTimer(this);
    empfang_timer->setObjectName("empfang_timer");
    empfang_timer->setInterval(1000);
    connect(empfang_timer, &QTimer::timeout, this, &Tfrm_empfang::empfang_timerTimer);
    uhr_timer = new QTimer(this);
    uhr_timer->setObjectName("uhr_timer");
    connect(uhr_timer, &QTimer::timeout, this, &Tfrm_empfang::uhr_timerTimer);
    uhr_timer->start(1000);
    timerBatterie = new QTimer(this);
    timerBatterie->setObjectName("timerBatterie");
    connect(timerBatterie, &QTimer::timeout, this, &Tfrm_empfang::timerBatterieTimer);
    // The first tick comes after one second so that the battery shows soon after the start;
    // timerBatterieTimer then stretches the interval to five minutes.
    timerBatterie->start(1000);

    connect(sbTest_Box_all, &QPushButton::clicked, this, [this] { abfrage.Test_Box_all(); });
    connect(sbAbbruch, &QPushButton::clicked, this, [this] { abfrage.sbAbbruchClick(); });
    connect(sbGeraetAktualisieren, &QPushButton::clicked, this, [this] { abfrage.sbGeraetAktualisierenClick(); });
    connect(sbTestsignal, &QPushButton::clicked, this, [this] {
        // The send path has told why a frame did not leave; this says what it cost.
        if (!SendTestsignal([this](const TBefehl& f, int ms) { return Befehl_senden(TBefehl(f), ms); }))
            diagnose(QStringLiteral("Testsignal nicht gesendet"), true);
    });
    connect(cbAktualisierungsDauer, &QComboBox::activated, this, &Tfrm_empfang::cbAktualisierungsDauerSelect);
    connect(btnClose, &QPushButton::clicked, this, &Tfrm_empfang::btnCloseClick);
    connect(btn_Log, &QPushButton::clicked, this, &Tfrm_empfang::btn_LogClick);
    connect(btn_Debug, &QPushButton::clicked, this, &Tfrm_empfang::btn_DebugClick);
    connect(bGeraeteAufschluesellung, &QPushButton::clicked, this, &Tfrm_empfang::bGeraeteAufschluesellungClick);
    connect(btn_InfoToggle, &QPushButton::clicked, this, &Tfrm_empfang::btn_InfoToggleClick);
    // activated comes only from a choice by the operator, not from setCurrentIndex. Code that sets
    // the selector itself, such as FormShow and Schliessen, therefore calls Sortierung as well,
    // and refilling the selector sorts nothing.
    connect(cbSortierKriterium, &QComboBox::activated, this, [this](int index) {
        // Giving up the focus keeps later key presses from changing the selector by accident.
        cbSortierKriterium->clearFocus();
        Sortierung(index);
    });
    connect(cbUebersichtAnzeige, &QComboBox::activated, this, [this] {
        cbUebersichtAnzeige->clearFocus();
        AktuelleUebersichtAnzeigen();
    });

    // Ownership goes to setPortWatcher before the start; the plain pointer is kept only to start
    // the watcher once it has been handed over.
    auto* watcher = new PortWatcher;
    setPortWatcher(std::unique_ptr<PortWatcher>(watcher));
    watcher->start();
}

// Fills the strip with picture pairs, battery, clock and buttons from top to bottom. The labels
// are reached later through m_navigation, not by their position in the layout.
void Tfrm_empfang::navigationAufbauen() {
    pNavigation = named<QWidget>(this, "pNavigation");
    pNavigation->setFixedWidth(kNavigationBreite);
    auto* nav = new QVBoxLayout(pNavigation);
    // Fills both label pointers by reference and registers the pair. The event filter delivers the
    // clicks and m_navigation tells navigationsbildEreignis which twin belongs to which picture,
    // so a new picture needs this call and a branch there.
    const auto paar = [&](QLabel*& b, const char* n, const char* d, QLabel*& z, const char* zn, const char* zd) {
        nav->addWidget(bildMitZwilling(pNavigation, b, n, QString::fromLatin1(d), z, zn, QString::fromLatin1(zd)));
        b->installEventFilter(this);
        z->installEventFilter(this);
        m_navigation.append(qMakePair(b, z));
    };
    paar(img_tarvo_logo, "img_tarvo_logo", "logo.png", img_klick_tarvo_logo, "img_klick_tarvo_logo",
         "logo_klick.png");
    // navigationsbildEreignis has no branch for this picture: a click shows and hides its twin and
    // opens nothing.
    paar(img_tarvo_logo_receiver, "img_tarvo_logo_receiver", "logo_receiver.png", img_klick_tarvo_receiver,
         "img_klick_tarvo_receiver", "logo_receiver_klick.png");
    paar(img_tarvo_logo_reserve, "img_tarvo_logo_reserve", "logo_reserve.png", img_klick_tarvo_logo_reserve,
         "img_klick_tarvo_logo_reserve", "logo_reserve_klick.png");
    paar(img_tarvo_einstellungen, "img_tarvo_einstellungen", "einstellungen.png", img_klick_tarvo_einstellungen,
         "img_klick_tarvo_einstellungen", "einstellungen_klick.png");
    paar(img_tarvo_modus_gruppen, "img_tarvo_modus_gruppen", "modus_gruppen.png", img_klick_tarvo_modus_gruppen,
         "img_klick_tarvo_modus_gruppen", "modus_gruppen_klick.png");
    // The labels are kept in iBatterie for timerBatterieTimer to switch between; the holder they
    // lie in goes into the layout.
    const Batteriebilder batterie = Batteriebilder::erzeugen(pNavigation);
    iBatterie = batterie.bilder;
    nav->addStretch();
    nav->addWidget(batterie.stapel, 0, Qt::AlignHCenter);
    lUhr = named<QLabel>(pNavigation, "lUhr");
    lUhr->setAlignment(Qt::AlignCenter);
    nav->addWidget(lUhr);
    bSender = named<QPushButton>(pNavigation, "bSender");
    bSender->hide();
    sbTestsignal = named<QPushButton>(pNavigation, "sbTestsignal");
    btnClose = named<QPushButton>(pNavigation, "btnClose");
    nav->addWidget(sbTestsignal);
    nav->addWidget(btnClose);
}

void Tfrm_empfang::aktionenAnlegen() {
    // addAction is what makes the shortcut work, as an action with only a parent gets no key
    // presses. With WindowShortcut the key acts while this window is the active one.
    const auto aktion = [this](const char* name, const QKeySequence& taste, void (Tfrm_empfang::*routine)()) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(taste);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, routine);
        addAction(a);
        return a;
    };
    // The window inherits its shortcut actions as members of ShortcutAktionen. The cast assigns
    // just that base part from the returned set and leaves the rest of the window untouched.
    static_cast<ShortcutAktionen&>(*this) = ShortcutAktionenAnlegen(this);
    a_NetworkSocket =
        aktion("a_NetworkSocket", QKeySequence(Qt::CTRL | Qt::Key_N), &Tfrm_empfang::NetworkSocketZeigen);
}

// --- creation -------------------------------------------------------------------------------

void Tfrm_empfang::FormCreate() {
    lbAktualisierungsDauer->setText(SprachtextHolen(QStringLiteral("lbAktualisierungsDauer")));
    cbInvertiert->setText(SprachtextHolen(QStringLiteral("cbInvertiert")));
    lbl_Cue->setText(SprachtextHolen(QStringLiteral("lbl_Cue")));
    antwortDevicesAnz.clear();
    MaximizeAndScale();
    // The labels beside their controls are placed by the layout.
    isUebersichtGross = false;
    testBoxAll = false;
    // A lower limit for the row height. MaximizeAndScale has just given the rows a fifth of the
    // grid's height less 2, with the designed 360 pixels 70, so this acts only for a much lower
    // grid. Testing row 0 is enough because the rows were set alike.
    if (grid_devices->rowHeight(0) < 40)
        for (int r = 0; r < m_gitter->rowCount(); ++r)
            grid_devices->setRowHeight(r, 40);
    // The handler installed first ignores its message; the logging one follows at the end, once
    // the selectors are filled.
    UnhandledException::install(&Tfrm_empfang::AllgemeinerExceptionHandler);
    externerEmpfang = false;
    // Plain numbers need no translation, so these selectors are filled once and not at each
    // opening. Counting starts at 1 while the index starts at 0: number 7 is at index 6.
    for (int k = 1; k <= 15; ++k) {
        cbWinkelVon->addItem(QString::number(k));
        cbWinkelBis->addItem(QString::number(k));
    }
    for (int k = 1; k <= 16; ++k) {
        cbUsedFlames->addItem(QString::number(k));
        cbChannel->addItem(QString::number(k));
    }
    for (int k = 1; k <= 99; ++k)
        cb_details_box->addItem(QString::number(k));
    // The groups run from A at index 0 to Z at index 25.
    for (char c = 'A'; c <= 'Z'; ++c)
        cb_details_sicherheitsgruppe->addItem(QString(QLatin1Char(c)));
    empfangsBytes.clear();
    modemAnfrageOffen = false;
    device_count = 0;
    UnhandledException::install(&Tfrm_empfang::MyExceptionHandler);
    abfrage.countDeactOhm = -1;
    abfrage.countActOhm = -1;
    abfrage.lastOhmPos = 99;
}

// Works out the font scale from the main screen and derives the grids' columns and rows from their
// sizes. The window's current font is multiplied, so a second call would scale text that is
// already scaled: 9 points at 130 percent become 11.7, then 15.2.
void Tfrm_empfang::MaximizeAndScale() {
    const QSize schirm = Screen::primarySize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 96 dpi stands in when there is no screen to ask, which makes the dpi excess in
    // EmpfangSkalierung zero.
    const int dpi = screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
    const bool nachHoehe = frm_main && frm_main->bildschirmSeitenverhaeltnis == QStringLiteral("Höhe");
    skalierung = EmpfangSkalierung(schirm.width(), schirm.height(), dpi, nachHoehe);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * skalierung / 100.0);
    setFont(f);

    // The grid is as wide as the window leaves it: the stored width, or the whole screen.
    const int fensterBreite =
        frm_main && frm_main->windowWidth_empfang > 0 ? frm_main->windowWidth_empfang : schirm.width();
    // The navigation strip and 40 pixels of margin come off, with at least 200 left. A window 1920
    // wide leaves 1730.
    grid_devices->resize(qMax(200, fensterBreite - kNavigationBreite - 40), grid_devices->height());
    // A tenth of the width is shared by two neighbouring columns, a narrow one and a wide one.
    // With 1730 the tenth is 173, giving 52 for even columns and 121 - 5 = 116 for odd ones; the
    // few pixels taken off leave room for lines and frame.
    const int w = grid_devices->width() / 10;
    const int v = grid_boxen->width() / 10;
    for (int c = 0; c < m_gitter->columnCount(); ++c) {
        if (c % 2 == 0) {
            grid_devices->setColumnWidth(c, int(std::lround(0.3 * w)));
            grid_boxen->setColumnWidth(c, int(std::lround(0.4 * v)));
        } else {
            grid_devices->setColumnWidth(c, int(std::lround(0.7 * w)) - 5);
            grid_boxen->setColumnWidth(c, int(std::lround(0.6 * v)) - 3);
        }
    }
    // Five rows fit into the grid's height: 360 / 5 - 2 = 70 pixels each.
    for (int r = 0; r < m_gitter->rowCount(); ++r)
        grid_devices->setRowHeight(r, grid_devices->height() / 5 - 2);
    // The box grid can be without a model here, in which case there are no rows to size. With its
    // 240 pixels a row becomes 240 / 7 - 2 = 32 high.
    if (grid_boxen->model())
        for (int r = 0; r < grid_boxen->model()->rowCount(); ++r)
            grid_boxen->setRowHeight(r, grid_boxen->height() / 7 - 2);
}

// --- opening --------------------------------------------------------------------------------

void Tfrm_empfang::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for them would open the connection and load the list again in the
    // middle of work.
    if (!event->spontaneous())
        FormShow();
}

// Runs at each opening. The connection and the list come first, because the summary, the sorting
// and the selection below work on the loaded devices.
void Tfrm_empfang::FormShow() {
    UntereLeisteAnordnen();
    EmpfangOeffnenUndAufbauen();
    popDeviceListLeer->setText(SprachtextHolen(QStringLiteral("popDeviceListLeer")));
    panel_details->show();
    grid_boxen->show();
    musikOeffnen();
    ZusammenfassungErmitteln();
    panel_details->hide();
    // These are the heights the enlarged overview returns to. They are right only while the
    // overview is small, which is why Schliessen folds an enlarged one back before the next
    // opening reads them.
    grid_hoehe = grid_devices->height();
    panel_hoehe = panel_ueberblick->height();
    if (frm_watcher)
        frm_watcher->iniGUI();
    grid_devices->setCurrentIndex(m_gitter->index(m_gitter->rowCount() - 1, 0));

    // Read after FormularInitialisieren has filled the selector, since the check below relies on
    // its count. With eight criteria a stored 9 falls back to 0, the device number.
    int kriterium = IniFile(programFolderPath(QStringLiteral("velmora.ini")))
                        .readInteger(QStringLiteral("Sortierung"), QStringLiteral("DeviceList"), 0);
    // An index the selector does not have would sort by a criterion that does not exist.
    if (kriterium < 0 || kriterium >= cbSortierKriterium->count())
        kriterium = 0;
    cbSortierKriterium->setCurrentIndex(kriterium);
    Sortierung(kriterium);

    // The overview's stored-show colours read the show's used boxes from that window's list.
    if (frmVerwendeteBoxen && frm_main)
        frmVerwendeteBoxen->boxenErmitteln();
    // The device at the bottom left is selected as if the operator had pressed it.
    grid_devicesMouseDown(Qt::LeftButton, QPoint(5, grid_devices->height() - 25));
}

// Resets the controls, opens the connection, then loads the list and shows it. The reset has to
// come first because it makes the timers anew and empties the queues that the connection's traffic
// may use.
void Tfrm_empfang::EmpfangOeffnenUndAufbauen() {
    FormularInitialisieren();
    VerbindungOeffnen();
    ModemInformationenLesen();
    geraeteliste.Geraetenummern_eintragen();
    if (frm_main) {
        // The show's own box file decides which list is loaded. If it has no entry, the name
        // becomes empty and Geräte.rgl in the program folder is used; without a box file the last
        // list's name stands.
        if (!frm_main->box_filename.isEmpty() && QFileInfo::exists(frm_main->box_filename))
            frm_main->last_device_filename = IniFile(frm_main->box_filename)
                                                 .readString(QStringLiteral("last_devices"),
                                                             QStringLiteral("devicelistname"), QString());
        QString text;
        QString datei;
        if (!frm_main->last_device_filename.isEmpty()) {
            datei = frm_main->last_device_filename;
            // A name without a folder, as a show's box file may hold, lives in the program
            // folder, where such a name is written.
            if (QFileInfo(datei).isRelative())
                datei = programFolderPath(datei);
            // Backslashes are turned into slashes first, because outside Windows QFileInfo would
            // take a path such as lists\a.rgl for one long file name.
            text = "Geräteliste geladen: " + QFileInfo(QString(datei).replace(u'\\', u'/')).fileName();
        } else {
            datei = programFolderPath(QStringLiteral("Geräte.rgl"));
            text = QStringLiteral("Geräteliste geladen: Geräte.rgl");
        }
        // A refused file never becomes the file in use, so closing cannot write over it.
        m_listeSpeicherbar = false;
        // The name can still be there from the last opening. The dash takes it out before loading
        // is tried, so a refused load does not leave it standing as the file in use.
        if (frm_main->device_filename == datei)
            frm_main->device_filename = QStringLiteral("-");
        LadeGeraeteAusXML(datei);
        ereignis(text);
    }
    // Built after the load so that the order covers the devices just read, and before the overview
    // is drawn.
    geraeteliste.ReihenfolgeArrayErzeugen();
    AktuelleUebersichtAnzeigen();
}

// Puts the window into its starting state at each opening: geometry, new timers, texts, refilled
// selectors, empty queues. Selections of the last opening are lost here on purpose of the refill,
// so what should survive has to be stored and set again afterwards.
void Tfrm_empfang::FormularInitialisieren() {
    // windowY_empfang holds the left edge and windowX_empfang the top edge. Schliessen stores them
    // the same way round, so the two places can only be changed together.
    if (frm_main)
        setGeometry(frm_main->windowY_empfang, frm_main->windowX_empfang, frm_main->windowWidth_empfang,
                    frm_main->windowHeight_empfang);
    laufzeitTimerAnlegen();
    ::FormularUebersetzen(this);
    // Labels, buttons and check boxes share no base class with setText, but each has a text
    // property, so one loop serves them. A widget without that property would merely gain an
    // unused dynamic one, with no error.
    for (auto [w, key] : {std::pair<QWidget*, const char*>{btnClose, "btnClose"},
                          {cbMitOhm, "cbMitOhm"},
                          {cbMitInaktiven, "cbMitInaktiven"},
                          {bTrackStart, "bTrackStart"},
                          {cbMitMessen, "cbMitMessen"},
                          {bDeviceList, "bDeviceList"},
                          {bGeraeteAufschluesellung, "bGeraeteAufschluesellung"},
                          {lShowSender, "lShowSender"},
                          {sbTest_Box_all, "sbTest_Box_all"},
                          {sbAbbruch, "sbAbbruch"},
                          {sbTestsignal, "sbTestsignal"}})
        w->setProperty("text", SprachtextHolen(QString::fromLatin1(key)));
    for (QAction* a : {popDeviceListNeu, popDeviceListSpeichern, popDeviceListLaden, popDeviceProgrammieren,
                       popDeviceNeu, popDeviceAendern, popDeviceLoeschen})
        a->setText(SprachtextHolen(a->objectName()));
    cbMitMessen->setChecked(true);
    sbGeraetAktualisieren->setText(QStringLiteral("Ω"));
    iShowUebertragen->setToolTip(SprachtextHolen(QStringLiteral("hUebertragen")));
    iShowLoeschen->setToolTip(SprachtextHolen(QStringLiteral("hLoeschen")));
    sbAbbruch->hide();
    // The test picture goes with statusTest, which is set to true further down; the console's
    // picture is kept the same.
    iStatus->setPixmap(bild(QStringLiteral("Test.png")));
    if (frm_watcher && frm_watcher->iStatus)
        frm_watcher->iStatus->setPixmap(bild(QStringLiteral("Test.png")));

    cbUebersichtAnzeige->clear();
    for (const char* key : {"rb_empfang_uebersicht", "rb_empfang_name", "rb_empfang_batterie", "rb_empfang_reichweite",
                            "rb_empfang_prog_error", "rb_empfang_status", "rb_empfang_sicherheitsgruppe",
                            "rb_empfang_kanaele", "rb_empfang_velmora"})
        cbUebersichtAnzeige->addItem(SprachtextHolen(QString::fromLatin1(key)));
    cbUebersichtAnzeige->setCurrentIndex(0);
    cbSortierKriterium->clear();
    // The position in this list is the criterion's number: it is passed to Sortierung and is what
    // FormShow reads from velmora.ini. A new entry in the middle would shift the meaning of stored
    // values, and index 0 must remain the device number, to which Schliessen returns.
    for (const char* key : {"Receiver_Geraetenummer", "Receiver_Boxnummer", "Receiver_Batterie", "Receiver_Cue",
                            "Receiver_Geraetename", "Receiver_Typ", "Receiver_AnzahlFehler",
                            "Receiver_Sicherheitsgruppe"})
        cbSortierKriterium->addItem(SprachtextHolen(QString::fromLatin1(key)));
    cbSortierKriterium->setCurrentIndex(0);
    const QString minute = SprachtextHolen(QStringLiteral("aktualisierungMinute"));
    cbAktualisierungsDauer->clear();
    cbAktualisierungsDauer->addItems({QStringLiteral("-"), "5 " + minute, "10 " + minute});
    // Back to the dash, because the new aktualisierungsTimer has not been started.
    cbAktualisierungsDauer->setCurrentIndex(0);

    grid_devices->clearSelection();
    grid_devices->setCurrentIndex({});
    grid_boxen->clearSelection();
    // The bottom rows have to be on view, since FormShow later selects a device by a press at the
    // bottom left.
    grid_devices->verticalScrollBar()->setValue(grid_devices->verticalScrollBar()->maximum());
    // Each opening starts disarmed and in test state, whatever the last one ended with.
    isArmed = false;
    statusTest = true;
    // Answers still expected from the last opening would otherwise be waited for or matched with
    // new commands.
    empfangeneBefehle.clear();
    erwarteteBefehle.clear();
    fehler_abbruch = false;
}

// Replaces the timers of the last opening. Deleting a timer also removes its connections, so the
// connects below do not add up to several calls per tick.
void Tfrm_empfang::laufzeitTimerAnlegen() {
    const auto neu = [this](std::unique_ptr<QTimer>& timer, const char* name, int ms) {
        timer.reset(); // the last opening's timer goes first
        // The window is the parent, but the unique pointer normally does the deleting; a deleted
        // child leaves its parent's list, so it is not deleted twice.
        timer = std::make_unique<QTimer>(this);
        timer->setObjectName(QString::fromLatin1(name));
        // 0 means that no interval is set here. sendenTimer and aktualisierungsTimer are created
        // this way and are not started in this method.
        if (ms > 0)
            timer->setInterval(ms);
    };
    neu(sendenTimer, "sendenTimer", 0);
    connect(sendenTimer.get(), &QTimer::timeout, this, [this] { abfrage.BefehlSendenEvent(); });
    neu(repaintTimer, "repaintTimer", 300);
    connect(repaintTimer.get(), &QTimer::timeout, this, &Tfrm_empfang::repaintEvent);
    // Cleared before the timer starts, so a repaint request from the last opening is not carried
    // over.
    timeToRepaint = false;
    repaintTimer->start();
    neu(aktualisierungsTimer, "aktualisierungsTimer", 0);
    connect(aktualisierungsTimer.get(), &QTimer::timeout, this, [this] { abfrage.aktualisierungsEvent(); });
    lTimerZustand->setText(QStringLiteral("Aus"));
    neu(renumbering_Timer, "renumbering_Timer", 3000);
    connect(renumbering_Timer.get(), &QTimer::timeout, this, &Tfrm_empfang::renumberingEvent);
}

void Tfrm_empfang::musikOeffnen() {
    // One player for the program's run; each opening releases the last track before it opens
    // the show's own.
    if (!m_musik)
        m_musik = AudioPlayers::create();
    m_musik->close();
    // fMainStream only points into m_musik and owns nothing. It is emptied first, so it stays null
    // when the show has no track or the track cannot be opened.
    fMainStream = nullptr;
    const QString datei = frm_main ? frm_main->mp3File : QString();
    if (m_musik && !datei.isEmpty() && m_musik->open(datei))
        fMainStream = m_musik.get();
}

// --- closing --------------------------------------------------------------------------------

void Tfrm_empfang::btnCloseClick() { close(); }

void Tfrm_empfang::closeEvent(QCloseEvent* event) {
    // After an error the window closes without asking. The flag is used up here, so the next close
    // asks again.
    if (fehler_abbruch) {
        fehler_abbruch = false;
        Schliessen();
        event->accept();
        return;
    }
    // Any answer but Yes keeps the window open, and nothing has been stored or shut down by then.
    if (Dialogs::question(SprachtextHolen(QStringLiteral("Receiver_beenden"))) != Dialogs::Answer::Yes) {
        event->ignore();
        return;
    }
    Schliessen();
    event->accept();
}

// Shuts the session down in a fixed order: poll, geometry, port, sorting, list file, console. The
// poll has to end before the port it uses is closed.
void Tfrm_empfang::Schliessen() {
    // A poll still running is abandoned: the next opening makes a new queue timer, and a queue
    // left behind would keep the controls locked for good.
    if (testBoxAll)
        abfrage.sbAbbruchClick();
    if (frm_main) {
        // Top edge into windowX and left edge into windowY, the way FormularInitialisieren reads
        // them back.
        frm_main->windowX_empfang = y();
        frm_main->windowY_empfang = x();
        frm_main->windowHeight_empfang = height();
        frm_main->windowWidth_empfang = width();
        frm_main->iniFile_schreiben();
    }
    if (frm_watcher)
        frm_watcher->zeit_anpassen = 999;
    ApdComPort->close();
    // The order chosen for viewing is undone before the list is written below. setCurrentIndex
    // alone would not sort, hence the direct call.
    if (cbSortierKriterium->currentText() != SprachtextHolen(QStringLiteral("Receiver_Geraetenummer"))) {
        cbSortierKriterium->setCurrentIndex(0);
        Sortierung(0);
    }
    // A list refused at opening is not written, and the records keep naming its file.
    const bool speichern = frm_main && m_listeSpeicherbar && beispiellisteSpeichernErlaubt();
    if (speichern)
        XML_SaveToFile(frm_main->device_filename);
    // A release of the left button toggles the size, so this call brings an enlarged overview back
    // to its small one. A right release would return without effect.
    if (isUebersichtGross)
        iUebersichtgroesseAendernMouseUp(Qt::LeftButton);
    if (frm_watcher) {
        frm_watcher->fnTimerStoppen();
        frm_watcher->fnMusikStoppen();
    }
    if (speichern) {
        IniFile(programFolderPath(QStringLiteral("velmora.ini")))
            .writeString(QStringLiteral("last_devices"), QStringLiteral("devicename"), frm_main->device_filename);
        frm_main->last_device_filename = frm_main->device_filename;
        // A show without a box file has none to record the list in.
        if (!frm_main->box_filename.isEmpty()) {
            // completeBaseName drops only the last suffix, so gala.v2.box keeps its name, where
            // baseName would cut it down to gala.
            const QFileInfo box(frm_main->box_filename);
            const QString datei = box.path() + u'/' + box.completeBaseName() + QStringLiteral(".box");
            IniFile(datei).writeString(QStringLiteral("last_devices"), QStringLiteral("devicelistname"),
                                       frm_main->device_filename);
        }
    }
    KonsoleSchliessen();
}

// --- window state and layout ----------------------------------------------------------------

void Tfrm_empfang::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void Tfrm_empfang::FormResize() {
    // A maximised window is turned into a normal one that fills the screen's free area.
    // setGeometry causes another resize event, but by then the window is no longer maximised, so
    // this does not go round in circles.
    if (isMaximized()) {
        showNormal();
        if (const QScreen* s = screen())
            setGeometry(s->availableGeometry());
    }
    UntereLeisteAnordnen();
}

// Places the detail panels by the width of the screen, not of the window. From 1360 pixels they
// stand side by side at 0, 520 and 940 in an area 1200 wide.
void Tfrm_empfang::UntereLeisteAnordnen() {
    const int summe = p_SpecialDetails->width() + p_DetailsInfo->width() + p_TestDevice->width() +
                      pNavigation->width() + 10;
    if (Screen::primarySize().width() >= summe) {
        p_DetailsInfo->move(p_SpecialDetails->width(), 0);
        panel_details->setFixedWidth(p_SpecialDetails->width() + p_DetailsInfo->width() + p_TestDevice->width());
    } else {
        // On a narrower screen the info panel lies over the special panel. In a window 1280 wide
        // the area is 1280 - 150 = 1130, which puts the test panel at 870; the lower limit of 780
        // keeps the special and test panels apart.
        p_DetailsInfo->move(0, 0);
        panel_details->setFixedWidth(qMax(width() - pNavigation->width(),
                                          p_SpecialDetails->width() + p_TestDevice->width()));
    }
    // The single-device test stays at the right edge.
    p_TestDevice->move(panel_details->width() - p_TestDevice->width(), 0);
    btn_InfoToggle->hide();
}

// isHidden reads the panel's own flag. isVisible is false as well when panel_details is hidden, so
// a toggle built on it could not hide the panel then.
void Tfrm_empfang::btn_InfoToggleClick() { p_DetailsInfo->setVisible(p_DetailsInfo->isHidden()); }

void Tfrm_empfang::iUebersichtgroesseAendernMouseDown(Qt::MouseButton button) {
    // The twin covers the picture; the picture stays, so the release comes back to it.
    iUebersichtgroesseAendern_klick->show();
    iUebersichtgroesseAendern_klick->raise();
    // At least 1, because the height of a row that does not exist is 0 and is divided by below.
    const int zeilenHoehe = qMax(1, grid_devices->rowHeight(0));
    // The row just below the last complete one on view. With row 4 at the top, a grid 610 high and
    // rows of 70, this is 8 + 4 = 12; the release uses it to keep the lower end of the list in
    // sight.
    untersteZeile = grid_devices->viewport()->height() / zeilenHoehe + grid_devices->rowAt(0);
    if (button == Qt::RightButton) {
        iUebersichtgroesseAendern_klick->hide();
        iUebersichtgroesseAendern->show();
    }
}

// Switches between the small and the enlarged overview. Schliessen also calls it directly, so it
// must work without a press before it.
void Tfrm_empfang::iUebersichtgroesseAendernMouseUp(Qt::MouseButton button) {
    iUebersichtgroesseAendern_klick->hide();
    iUebersichtgroesseAendern->show();
    if (button == Qt::RightButton)
        return;
    // Both pictures change together, otherwise the arrow would turn round while being pressed.
    const auto bilder = [this](const QString& pfeil) {
        iUebersichtgroesseAendern->setPixmap(bild(pfeil + ".png"));
        iUebersichtgroesseAendern_klick->setPixmap(bild(pfeil + "_klick.png"));
    };
    if (isUebersichtGross) {
        grid_devices->setFixedHeight(grid_hoehe);
        panel_ueberblick->setFixedHeight(panel_hoehe);
        bilder(QStringLiteral("Pfeil_unten"));
        const int zeilenHoehe = qMax(1, grid_devices->rowHeight(0));
        const int sichtbar = grid_hoehe / zeilenHoehe;
        // Going back to the small size, the list is scrolled to end at the same row as before:
        // from 12 with 360 / 70 = 5 rows on view, row 7 comes to the top and row 11 is the last
        // complete one. The bounds keep the index inside the model near the start of the list.
        grid_devices->scrollTo(m_gitter->index(qBound(0, untersteZeile - sichtbar, m_gitter->rowCount() - 1), 0),
                               QAbstractItemView::PositionAtTop);
        isUebersichtGross = false;
        panel_details->show();
    } else {
        // The grid grows by the height of the details it replaces, 360 + 250 = 610, and the panel
        // around it to 420 + 250 + 5 = 675.
        const int details = panel_details->height();
        panel_details->hide();
        panel_ueberblick->setFixedHeight(panel_ueberblick->height() + details + 5);
        grid_devices->setFixedHeight(details + grid_hoehe);
        bilder(QStringLiteral("Pfeil_oben"));
        isUebersichtGross = true;
    }
}

// --- clock, battery, navigation -------------------------------------------------------------

void Tfrm_empfang::uhr_timerTimer() {
    const QString zeit = Clock::localTime().toString(QStringLiteral("hh:mm"));
    lUhr->setText(zeit);
    if (frm_watcher && frm_watcher->lUhr)
        frm_watcher->lUhr->setText(zeit);
}

void Tfrm_empfang::timerBatterieTimer() {
    // From the first tick on the battery is read every five minutes, 300000 ms.
    timerBatterie->setInterval(300000);
    Batteriebilder::zeigen(iBatterie, frm_main ? frm_main->BatterieAnzeige() : 0);
}

// Handles a press or release on a navigation picture and returns whether the event is used up. The
// cast is valid because eventFilter passes on only those two event types.
bool Tfrm_empfang::navigationsbildEreignis(QLabel* angeklickt, QEvent* event) {
    const auto* maus = static_cast<QMouseEvent*>(event);
    for (const auto& [bild1, zwilling] : m_navigation) {
        const bool aufBild = angeklickt == bild1;
        // Only the group modes' twin acts like its picture.
        const bool aufZwilling = angeklickt == zwilling && zwilling == img_klick_tarvo_modus_gruppen;
        if (!aufBild && !aufZwilling)
            continue;
        if (event->type() == QEvent::MouseButtonPress) {
            // The twin is raised over the picture while the button is down. Qt sends the release
            // to the widget that took the press, so it still reaches the picture underneath.
            zwilling->show();
            zwilling->raise();
            if (maus->button() == Qt::RightButton)
                zwilling->hide();
            return true;
        }
        // Hidden before the action, because exec returns only when the dialog is closed and the
        // picture would look pressed all that time.
        zwilling->hide();
        if (bild1 == img_tarvo_logo) {
            if (frm_main) {
                frm_main->show();
                frm_main->raise();
            }
        } else if (bild1 == img_tarvo_logo_reserve) {
            if (frm_watcher)
                WatcherOeffnen();
        } else if (bild1 == img_tarvo_einstellungen) {
            if (frm_senden_optionen)
                frm_senden_optionen->exec();
        } else if (bild1 == img_tarvo_modus_gruppen) {
            if (frm_modus_gruppen)
                frm_modus_gruppen->exec();
        }
        return true;
    }
    // Labels that are not in the list keep their normal event handling.
    return false;
}

// The single entry for clicks on widgets that are no buttons. The order counts: the status picture
// and the arrow are labels too and have to be dealt with before the general label case sends the
// rest to the navigation.
bool Tfrm_empfang::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type typ = event->type();
    const bool druck = typ == QEvent::MouseButtonPress;
    const bool los = typ == QEvent::MouseButtonRelease;
    if (watched == iStatus && los) {
        Status_Aendern();
        return true;
    }
    if (watched == grid_devices->viewport() && druck) {
        grid_devicesMouseDown(static_cast<QMouseEvent*>(event)->button(), static_cast<QMouseEvent*>(event)->pos());
        // Not used up, so that the grid goes on to set its own current cell from the same press.
        return false;
    }
    if ((watched == iUebersichtgroesseAendern || watched == iUebersichtgroesseAendern_klick) && (druck || los)) {
        const Qt::MouseButton knopf = static_cast<QMouseEvent*>(event)->button();
        druck ? iUebersichtgroesseAendernMouseDown(knopf) : iUebersichtgroesseAendernMouseUp(knopf);
        return true;
    }
    if (watched == cbAktualisierungsDauer && (druck || (typ == QEvent::KeyPress) || typ == QEvent::Wheel)) {
        // The child lock keeps the interval: the list does not open, keys and the wheel change
        // nothing.
        if (!cbAktualisierungsDauerDropDown())
            return true;
    }
    // A press on the status picture also ends up here; it is in no navigation pair, so it passes
    // through, and only the release changes the status.
    if ((druck || los) && qobject_cast<QLabel*>(watched))
        return navigationsbildEreignis(static_cast<QLabel*>(watched), event);
    return QDialog::eventFilter(watched, event);
}

// --- the actions ----------------------------------------------------------------------------

void Tfrm_empfang::ShortcutLogseite() {
    if (frm_log)
        frm_log->show();
}

void Tfrm_empfang::ShortcutLogFile() {
    if (frm_log_file)
        frm_log_file->show();
}

void Tfrm_empfang::NetworkSocketZeigen() {
    if (NetworkSocket)
        NetworkSocket->show();
}

// exec blocks the other windows until the log is closed, whereas ShortcutLogFile opens the same
// window with show and leaves them usable.
void Tfrm_empfang::btn_LogClick() {
    if (frm_log_file)
        frm_log_file->exec();
}

void Tfrm_empfang::bGeraeteAufschluesellungClick() {
    if (frm_geraete_aufschluesellung)
        frm_geraete_aufschluesellung->exec();
}

// --- routines of the grid, the details and the device-list file -------------------------------


// --- exception handlers ---------------------------------------------------------------------

void Tfrm_empfang::MyExceptionHandler(const QString& message) { logUnhandledException(message); }

void Tfrm_empfang::AllgemeinerExceptionHandler(const QString&) {}

// For an exception caught while handling an event: it is reported with its message and the program
// goes on.
void Tfrm_empfang::appEventException(const QString& message) { diagnose("Fehler unterdrückt: " + message, true); }

// The leading colons call the free function; without them the method would call itself endlessly.
void Tfrm_empfang::customWait(int ms) { ::customWait(ms); }
