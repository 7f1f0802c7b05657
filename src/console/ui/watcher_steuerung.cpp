// The run controls: start, pause, resume and stop, each an enabled, a disabled and a pressed
// picture at one place. A press shows the pressed look (not with the right button); the
// release, with any button, acts.
#include "console/ui/unit_watcher.h"

#include "platform/programfolder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Placed by fixed geometry instead of a layout, so that several pictures can lie on top of one
// another in the same 64 by 64 place.
QLabel* bildAuf(QWidget* platz, const QString& name, const QString& datei) {
    auto* l = new QLabel(platz);
    l->setObjectName(name);
    l->setGeometry(0, 0, 64, 64);
    l->setPixmap(QPixmap(programFolderPath(QStringLiteral("img/") + datei)));
    return l;
}

} // namespace

void Tfrm_watcher::steuerungAnlegen() {
    pShowSteuerung = new QWidget(this);
    pShowSteuerung->setObjectName(QStringLiteral("pShowSteuerung"));
    auto* reihe = new QHBoxLayout(pShowSteuerung);
    // The name "_klick" belongs to the disabled picture where there is one, and the pressed
    // picture is then called "_OnClick". Without a disabled picture, "_klick" is the pressed one,
    // as with resume below.
    const auto steuerung = [&](const char* name, const char* datei, bool mitAus, void (RunEngine::*klick)()) {
        auto* platz = new QWidget(pShowSteuerung);
        platz->setFixedSize(64, 64);
        reihe->addWidget(platz);
        const QString n = QString::fromLatin1(name);
        const QString d = QString::fromLatin1(datei);
        Steuerbild s;
        s.aktiv = bildAuf(platz, n + QStringLiteral("_aktiv"), d + QStringLiteral("_aktiv.png"));
        if (mitAus)
            s.aus = bildAuf(platz, n + QStringLiteral("_klick"), d + QStringLiteral("_aus.png"));
        s.gedrueckt = bildAuf(platz, mitAus ? n + QStringLiteral("_OnClick") : n + QStringLiteral("_klick"),
                              d + QStringLiteral("_klick.png"));
        s.gedrueckt->hide();
        // A pointer to a RunEngine member that steuerungEreignis calls on this object.
        s.klick = klick;
        m_steuerung.append(s);
        return platz;
    };
    steuerung("iShowStart", "Show_start", true, &RunEngine::iShowStartKlick);
    QWidget* pause = steuerung("iShowPause", "Show_pause", true, &RunEngine::iShowPauseKlick);
    // Resume lies over pause and stands in for it while the show is paused.
    Steuerbild weiter;
    weiter.aktiv = bildAuf(pause, QStringLiteral("iShowPause_weiter_aktiv"), QStringLiteral("Show_pause_weiter_aktiv.png"));
    weiter.gedrueckt =
        bildAuf(pause, QStringLiteral("iShowPause_weiter_klick"), QStringLiteral("Show_pause_weiter_klick.png"));
    weiter.gedrueckt->hide();
    weiter.klick = &RunEngine::iShowPauseWeiterKlick;
    // Appending here puts resume between pause and stop. steuerungZeigen counts on the order
    // start, pause, resume, stop.
    m_steuerung.append(weiter);
    steuerung("iShowStop", "Show_stop", true, &RunEngine::iShowStopKlick);
    reihe->addStretch();
    steuerungZeigen();
}

void Tfrm_watcher::steuerungZeigen() {
    // One entry for each control in m_steuerung, in the same order. A further control needs a
    // further entry, or the loop would read past the end.
    const bool an[] = {anzeige.startEnabled, anzeige.pauseEnabled && !anzeige.pauseWeiterVisible,
                       anzeige.pauseWeiterVisible, anzeige.stopEnabled};
    for (int i = 0; i < m_steuerung.size(); ++i) {
        const Steuerbild& s = m_steuerung.at(i);
        s.aktiv->setVisible(an[i]);
        // Resume has no disabled picture. While it is visible, pause (index 1) shows neither of
        // its own: paused, the entries for pause and resume are false and true, so resume alone
        // fills the place.
        if (s.aus)
            s.aus->setVisible(!an[i] && !(i == 1 && anzeige.pauseWeiterVisible));
        if (an[i])
            s.aktiv->raise();
    }
}

bool Tfrm_watcher::steuerungEreignis(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    for (const Steuerbild& s : std::as_const(m_steuerung)) {
        if (watched != s.aktiv && watched != s.gedrueckt)
            continue;
        if (event->type() == QEvent::MouseButtonPress) {
            // A press on the pressed picture is used up without effect.
            if (watched != s.aktiv)
                return true;
            s.gedrueckt->show();
            s.gedrueckt->raise();
            // The right button takes the pressed look back at once.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                s.gedrueckt->hide();
            return true;
        }
        // A release counts only while the control can be seen as enabled or pressed. Otherwise it
        // is swallowed and the run isn't touched.
        if (!s.aktiv->isVisible() && !s.gedrueckt->isVisible())
            return true;
        s.gedrueckt->hide();
        (this->*s.klick)();
        // The call may have changed what is enabled, so the pictures are set again from anzeige.
        steuerungZeigen();
        return true;
    }
    return false;
}
