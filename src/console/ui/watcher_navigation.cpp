// The console's pictures: the navigation column, the send-type switch, the receiver state, the
// track name's hint and the volume steps of the audio-receiver page.
#include "console/ui/unit_watcher.h"

#include "app/ui/bildzwilling.h"
#include "app/ui/unit_main.h"
#include "platform/programfolder.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_modus_gruppen.h"
#include "radio/ui/unit_senden_optionen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Creates the console's clickable pictures and turns the mouse events on them into actions.
// bilderAnlegen and navigationAnlegen build the labels; eventFilter later sees the events of the
// watched widgets and offers mouse events to bildEreignis first, which swaps the pressed look and
// calls the matching handler. The list m_navigation ties the two halves together:
// navigationAnlegen fills it with pairs of picture and pressed twin, and bildEreignis searches it.
// A true result stops the event before the widget sees it.
QLabel* bild(QWidget* parent, const char* name, const QString& datei) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(QPixmap(programFolderPath(QStringLiteral("img/") + datei)));
    return l;
}

} // namespace

// iSendeartWechseln1 and iSendeartWechseln2 just get their pixmaps here and are not created, so
// both must exist before this call.
void Tfrm_watcher::bilderAnlegen() {
    const auto text = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lbl_sendeart = text("lbl_sendeart");
    lbl_time = text("lbl_time");
    lTCM = text("lTCM");
    lTCM_Zeit = text("lTCM_Zeit");
    lTCM->hide();
    lTCM_Zeit->hide();
    bShowAktualisieren = new QPushButton(this);
    bShowAktualisieren->setObjectName(QStringLiteral("bShowAktualisieren"));
    connect(bShowAktualisieren, &QPushButton::clicked, this, &Tfrm_watcher::bShowAktualisierenClick);
    iSendeartWechseln1->setPixmap(QPixmap(programFolderPath(QStringLiteral("img/Sendeart_wechseln.png"))));
    iSendeartWechseln2->setPixmap(QPixmap(programFolderPath(QStringLiteral("img/Sendeart_wechseln_blink.png"))));
    iSendeArtWechselnAnz = bild(this, "iSendeArtWechselnAnz", QStringLiteral("Sendeart_automatisch.png"));
    iSendeArtWechselnAnz->hide();
}

QVBoxLayout* Tfrm_watcher::navigationAnlegen() {
    pNavigation = new QWidget(this);
    pNavigation->setObjectName(QStringLiteral("pNavigation"));
    auto* spalte = new QVBoxLayout(pNavigation);
    // The label pointers come in by reference so that bildMitZwilling can set the members
    // themselves. The pair has to be appended after that call; earlier, m_navigation would hold
    // the old pointers and no click would match.
    const auto paar = [&](QLabel*& b, const char* n, const char* d, QLabel*& z, const char* zn, const char* zd) {
        spalte->addWidget(bildMitZwilling(pNavigation, b, n, QString::fromLatin1(d), z, zn, QString::fromLatin1(zd)));
        m_navigation.append(qMakePair(b, z));
    };
    paar(img_tarvo_logo, "img_tarvo_logo", "logo.png", img_klick_tarvo_logo, "img_klick_tarvo_logo", "logo_klick.png");
    paar(img_tarvo_logo_receiver, "img_tarvo_logo_receiver", "logo_receiver.png", img_klick_tarvo_logo_receiver,
         "img_klick_tarvo_logo_receiver", "logo_receiver_klick.png");
    paar(img_tarvo_logo_reserve, "img_tarvo_logo_reserve", "logo_reserve.png", img_klick_tarvo_logo_reserve,
         "img_klick_tarvo_logo_reserve", "logo_reserve_klick.png");
    paar(img_tarvo_modus_gruppen, "img_tarvo_modus_gruppen", "modus_gruppen.png", img_klick_tarvo_modus_gruppen,
         "img_klick_tarvo_modus_gruppen", "modus_gruppen_klick.png");
    paar(img_tarvo_sendeoptionen, "img_tarvo_sendeoptionen", "einstellungen.png", img_klick_tarvo_sendeoptionen,
         "img_klick_tarvo_sendeoptionen", "einstellungen_klick.png");
    return spalte;
}

bool Tfrm_watcher::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type typ = event->type();
    if (typ == QEvent::Resize && watched == grid_ShowAnsicht->viewport())
        spaltenbreitenSetzen();
    // Keys count only when the widget belongs to this window, and isWidgetType has to be asked
    // before the cast. FormKeyPress goes first; seitenfeldEreignis gets the key if it declines.
    if (typ == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this)
        return FormKeyPress(static_cast<QKeyEvent*>(event)) || seitenfeldEreignis(watched, event);
    // The handlers are asked in turn and the first true ends the chain. Enter and Leave stop at
    // the second one; audioTasteEreignis gets presses and releases alone.
    if (typ == QEvent::MouseButtonPress || typ == QEvent::MouseButtonRelease || typ == QEvent::Enter ||
        typ == QEvent::Leave)
        return bildEreignis(watched, event) || steuerungEreignis(watched, event) ||
               ((typ == QEvent::MouseButtonPress || typ == QEvent::MouseButtonRelease) && audioTasteEreignis(watched, event));
    return QDialog::eventFilter(watched, event);
}

bool Tfrm_watcher::bildEreignis(QObject* watched, QEvent* event) {
    const QEvent::Type typ = event->type();
    const bool druck = typ == QEvent::MouseButtonPress;
    const bool los = typ == QEvent::MouseButtonRelease;
    if (watched == lTrackname && (typ == QEvent::Enter || typ == QEvent::Leave)) {
        typ == QEvent::Enter ? lTracknameMouseEnter() : lTracknameMouseLeave();
        return false;
    }
    // From here on the event is a press or a release, which makes the cast to QMouseEvent valid;
    // Leave, for one, is no mouse event.
    if (!druck && !los)
        return false;
    const Qt::MouseButton taste = static_cast<QMouseEvent*>(event)->button();
    // All three pictures ask for the switch. iSendeArtWechselnAnz clears the warning as well, even
    // when senden_extern blocks the switch itself.
    if (los && (watched == iSendeartWechseln1 || watched == iSendeartWechseln2 || watched == iSendeArtWechselnAnz)) {
        iSendeartWechseln1MouseUp();
        if (watched == iSendeArtWechselnAnz)
            iSendeArtWechselnAnzClick();
        return true;
    }
    if (los && watched == iStatus) {
        iStatusMouseUp();
        return true;
    }
    // Events are matched against the base picture, not the twin lying over it: Qt sends the
    // release to the widget that got the press, so it still arrives here.
    for (const auto& [bild1, zwilling] : m_navigation) {
        if (watched != bild1)
            continue;
        if (druck) {
            // The right button gives no pressed look; its release acts all the same.
            zwilling->show();
            zwilling->raise();
            if (taste == Qt::RightButton)
                zwilling->hide();
            return true;
        }
        // The twin goes before the action runs, because the send options block in exec and the
        // pressed look would stay until that dialog closes.
        zwilling->hide();
        navigationAusloesen(bild1);
        return true;
    }
    // Here the two pictures trade places instead of overlapping: a press hides b, a release brings
    // it back and runs the click. Either label is accepted, so it does not matter which of them
    // the release reaches.
    const auto stufe = [&](QLabel* b, QLabel* gedrueckt, void (Tfrm_watcher::*klick)()) {
        if (watched != b && watched != gedrueckt)
            return false;
        if (druck) {
            b->hide();
            gedrueckt->show();
        } else {
            gedrueckt->hide();
            b->show();
            (this->*klick)();
        }
        return true;
    };
    // iLauter stands for all four volume pictures: while it is null none is tested, and once it is
    // set the other three must be set too.
    if (iLauter && (stufe(iLauter, iLauter_klick, &Tfrm_watcher::iLauterClick) ||
                    stufe(iLeiser, iLeiser_klick, &Tfrm_watcher::iLeiserClick)))
        return true;
    return false;
}

// A null window pointer makes the click do nothing. The first three windows open beside the
// console, and raise brings one forward that is already open; exec returns only when the dialog is
// closed.
void Tfrm_watcher::navigationAusloesen(QLabel* bild1) {
    if (bild1 == img_tarvo_logo && frm_main) {
        frm_main->show();
        frm_main->raise();
    } else if (bild1 == img_tarvo_logo_receiver && frm_empfang) {
        frm_empfang->show();
        frm_empfang->raise();
    } else if (bild1 == img_tarvo_modus_gruppen && frm_modus_gruppen) {
        frm_modus_gruppen->show();
        frm_modus_gruppen->raise();
    } else if (bild1 == img_tarvo_sendeoptionen && frm_senden_optionen) {
        frm_senden_optionen->exec();
    }
}

void Tfrm_watcher::iSendeartWechseln1MouseUp() {
    if (!einstellungen().senden_extern)
        fnSendeartWechseln();
}

// The flags are cleared before AnzeigeAktualisieren, so that the refresh runs with the new values.
void Tfrm_watcher::iSendeArtWechselnAnzClick() {
    keinTimeout = false;
    anzeige.iSendeArtWechselnAnz = false;
    anzeige.pWarnung = false;
    AnzeigeAktualisieren();
}

void Tfrm_watcher::iStatusMouseUp() {
    if (frm_empfang)
        frm_empfang->Status_Aendern();
}

// At the maximum nothing is marked as changed and the save button stays as it is, so a click
// without effect does not ask for saving. iLeiserClick mirrors this at the minimum.
void Tfrm_watcher::iLauterClick() {
    if (tbLautstaerke->value() >= tbLautstaerke->maximum())
        return;
    tbLautstaerke->setValue(tbLautstaerke->value() + 1);
    lautstaerke_changed = true;
    bAenderungenSpeichern->show();
}

void Tfrm_watcher::iLeiserClick() {
    if (tbLautstaerke->value() <= tbLautstaerke->minimum())
        return;
    tbLautstaerke->setValue(tbLautstaerke->value() - 1);
    lautstaerke_changed = true;
    bAenderungenSpeichern->show();
}
