#include "radio/ui/unit_empfang.h"

#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "console/ui/unit_transmit.h"
#include "console/ui/unit_watcher.h"
#include "platform/exceptionhandler.h"
#include "radio/busywait.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

Tfrm_empfang* frm_empfang = nullptr;

namespace {
template <typename W, typename... Args> W* named(QWidget* parent, const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

Tfrm_empfang::Tfrm_empfang(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_empfang");
    setWindowTitle("frm_empfang");

    grid_devices = named<QTableView>(this, "grid_devices");
    sbGeraetAktualisieren = named<QPushButton>(this, "sbGeraetAktualisieren");
    cbUebersichtAnzeige = named<QComboBox>(this, "cbUebersichtAnzeige");
    cbSortierKriterium = named<QComboBox>(this, "cbSortierKriterium");
    cbMitOhm = named<QCheckBox>(this, "cbMitOhm");
    cbMitInaktiven = named<QCheckBox>(this, "cbMitInaktiven");
    iStatus = named<QLabel>(this, "iStatus");
    bDeviceList = named<QPushButton>(this, "bDeviceList");
    sbTestsignal = named<QPushButton>(this, "sbTestsignal");
    panel_details = named<QWidget>(this, "panel_details");
    pNavigation = named<QWidget>(this, "pNavigation");
    bGeraeteAufschluesellung = named<QPushButton>(this, "bGeraeteAufschluesellung");
    sbTest_Box_all = named<QPushButton>(this, "sbTest_Box_all");
    sbAbbruch = named<QPushButton>(this, "sbAbbruch");
    sbAbbruch->hide();
    pbFortschritt = named<QProgressBar>(this, "pbFortschritt");
    pbFortschritt->hide();
    cbMitMessen = named<QCheckBox>(this, "cbMitMessen");
    iDatenSenden = named<QLabel>(this, "iDatenSenden");
    iDatenSenden->hide();
    iDatenEmpfangen = named<QLabel>(this, "iDatenEmpfangen");
    iDatenEmpfangen->hide();
    lStatusLog = named<QLabel>(this, "lStatusLog");

    timerGUI = new QTimer(this);
    timerGUI->setObjectName("timerGUI");
    timerGUI->setInterval(kSperrzeitMs);
    connect(timerGUI, &QTimer::timeout, this, &Tfrm_empfang::timerGUITimer);
    empfang_timer = new QTimer(this);
    empfang_timer->setObjectName("empfang_timer");
    empfang_timer->setInterval(1000);
    connect(empfang_timer, &QTimer::timeout, this, &Tfrm_empfang::empfang_timerTimer);

    auto* watcher = new PortWatcher;
    setPortWatcher(std::unique_ptr<PortWatcher>(watcher));
    watcher->start();

    UnhandledException::install(&Tfrm_empfang::MyExceptionHandler);
}

Tfrm_empfang::~Tfrm_empfang() = default;

void Tfrm_empfang::customWait(int ms) {
    ::customWait(ms);
}

void Tfrm_empfang::MyExceptionHandler(const QString& message) {
    logUnhandledException(message);
}

void Tfrm_empfang::timerGUITimer() {
    GUI_sperren(false, -1);
}

void Tfrm_empfang::empfang_timerTimer() {
    iDatenEmpfangen->hide();
    empfang_timer->stop();
}

DiagnosticLog* Tfrm_empfang::diagnoseLog() const {
    return frm_log ? &frm_log->protokoll() : nullptr;
}

EventLog* Tfrm_empfang::ereignisLog() const {
    return frm_log_file ? &frm_log_file->protokoll() : nullptr;
}

void Tfrm_empfang::StatusLogAnzeigen(const QString& text) {
    lStatusLog->setText(text);
}

void Tfrm_empfang::FensterTitelSetzen(const QString& titel) {
    setWindowTitle(titel);
}

QList<QWidget*> Tfrm_empfang::gesperrteSteuerelemente() const {
    return {grid_devices,
            sbGeraetAktualisieren,
            cbUebersichtAnzeige,
            cbSortierKriterium,
            cbMitOhm,
            cbMitInaktiven,
            iStatus,
            bDeviceList,
            sbTestsignal,
            panel_details,
            pNavigation,
            bGeraeteAufschluesellung};
}

void Tfrm_empfang::SteuerelementeSperren(bool gesperrt, int ms) {
    for (QWidget* w : gesperrteSteuerelemente())
        w->setEnabled(!gesperrt);
    if (gesperrt) {
        if (testBoxAll) {
            sbTest_Box_all->setEnabled(false);
            sbTest_Box_all->hide();
            sbAbbruch->show();
            pbFortschritt->show();
            cbMitMessen->hide();
        }
        if (iDatenSenden->isHidden())
            iDatenSenden->show();
        if (ms > 0) {
            timerGUI->setInterval(ms);
            timerGUI->start();
        }
    } else {
        sbTest_Box_all->setEnabled(true);
        sbTest_Box_all->show();
        sbAbbruch->hide();
        cbMitMessen->show();
        pbFortschritt->setValue(100);
        pbFortschritt->hide();
        iDatenSenden->hide();
        timerGUI->stop();
    }
}

void Tfrm_empfang::FormularUebersetzen() {
    ::FormularUebersetzen(this);
}

void Tfrm_empfang::DatenEmpfangenAnzeigen() {
    iDatenEmpfangen->show();
    if (!empfang_timer->isActive())
        empfang_timer->start();
}

void Tfrm_empfang::DatenSendenVerbergen() {
    iDatenSenden->hide();
}

bool Tfrm_empfang::FensterSichtbar() const {
    return isVisible() || (frm_watcher && frm_watcher->isVisible());
}

void Tfrm_empfang::AnwendungsfehlerSchliessen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String("Anwendungsfehler"))
            w->close();
}

// The upload port is gone: a running upload ends as failed and its windows close.
void Tfrm_empfang::ShowUebertragenSchliessen() {
    if (frm_transmit)
        frm_transmit->uploadPortEntfernt();
}

void Tfrm_empfang::WatcherOeffnen() { frm_watcher->show(); }

int Tfrm_empfang::receiverPort() const { return frm_main ? frm_main->receiver_port : 0; }

void Tfrm_empfang::setReceiverPort(int nummer) {
    if (frm_main)
        frm_main->receiver_port = nummer;
}

int Tfrm_empfang::uploadPort() const { return frm_main ? frm_main->comport_nr : 0; }

// Until the console follows a sender of its own accord, the send options' setting decides.
bool Tfrm_empfang::KonsoleFolgtFremdsender() const { return frm_main && frm_main->senden_extern; }
