// The console's show track: load (copied into the show's folder), removal and volume.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "console/konsolenregeln.h"
#include "console/trackwahl.h"
#include "console/ui/unit_watcher.h"
#include "platform/audioplayer.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log_file.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>

namespace {
const QString kTrackFilter = QStringLiteral("Tracks (*.mp3 *.wav)");

// An entry made while no log window exists is dropped silently.
void ereignis(const QString& text) {
    if (frm_log_file)
        frm_log_file->fnLogEintrag_Text(text);
}
} // namespace

void Tfrm_watcher::musikAnzeigeAnlegen(QBoxLayout* spalte) {
    bTrackLaden = new BitBtn(this);
    bTrackLaden->setObjectName(QStringLiteral("bTrackLaden"));
    bTrackLaden->setText(SprachtextHolen(QStringLiteral("bTrackLaden")));
    bTrackLoeschen = new BitBtn(this);
    bTrackLoeschen->setObjectName(QStringLiteral("bTrackLoeschen"));
    bTrackLoeschen->setText(SprachtextHolen(QStringLiteral("bTrackLoeschen")));
    tbShowtrackLautstaerkeRegler = new QSlider(Qt::Horizontal, this);
    tbShowtrackLautstaerkeRegler->setObjectName(QStringLiteral("tbShowtrackLautstaerke"));
    tbShowtrackLautstaerkeRegler->setRange(0, 10);
    tbShowtrackLautstaerkeRegler->setPageStep(1);
    // The stored volume is put in before valueChanged is connected, so building the slider does
    // not run tbShowtrackLautstaerkeChange.
    tbShowtrackLautstaerkeRegler->setValue(tbShowtrackLautstaerke);
    connect(bTrackLaden, &QPushButton::clicked, this, &Tfrm_watcher::bTrackLadenClick);
    connect(bTrackLoeschen, &QPushButton::clicked, this, &Tfrm_watcher::bTrackLoeschenClick);
    connect(tbShowtrackLautstaerkeRegler, &QSlider::valueChanged, this, &Tfrm_watcher::tbShowtrackLautstaerkeChange);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bTrackLaden);
    knoepfe->addWidget(bTrackLoeschen);
    spalte->addLayout(knoepfe);
    spalte->addWidget(tbShowtrackLautstaerkeRegler);
}

void Tfrm_watcher::MusikAnzeigen() {
    bTrackLaden->setEnabled(anzeige.bTrackLaden);
    bTrackLoeschen->setEnabled(anzeige.bTrackLoeschen);
}

// Expects the bare hint: once m_musikUnhoerbar is set, the notice is added here on a second line,
// so it also follows every track shown later.
void Tfrm_watcher::trackNameZeigen(const QString& text, const QString& hinweis) {
    lTrackname->setText(text);
    m_trackHinweis = m_musikUnhoerbar ? hinweis + QStringLiteral("\n") + SprachtextHolen(QStringLiteral("track_unhoerbar")) : hinweis;
}

// Works once, as nothing here resets the flag. A second pass would append the notice again,
// because m_trackHinweis already contains it.
void Tfrm_watcher::MusikUnhoerbarMelden() {
    if (m_musikUnhoerbar)
        return;
    // Set before the call below, which reads the flag to decide whether the notice is added.
    m_musikUnhoerbar = true;
    trackNameZeigen(lTrackname->text(), m_trackHinweis);
}

// The position is kept even with no music present. The player gets a tenth of it, so 7 becomes
// 0.7; dividing by 10 instead of 10.0 would leave only 0 and 1.
void Tfrm_watcher::tbShowtrackLautstaerkeChange(int position) {
    tbShowtrackLautstaerke = position;
    if (musikVorhanden())
        musik()->setVolume(position / 10.0);
}

void Tfrm_watcher::bTrackLadenClick() {
    if (!frm_main)
        return;
    // Playback stops before the dialog opens, so it is interrupted even when the operator then
    // cancels.
    if (AudioPlayer* m = musik())
        m->stop();
    const QString ordner = TrackWahl::StartOrdner(frm_main->mp3File, frm_main->geladenerPfad, programFolder());
    const QString gewaehlt = Dialogs::openFileName(QString(), ordner, kTrackFilter);
    if (gewaehlt.isEmpty() || !trackUebernehmen(gewaehlt)) {
        // Nothing picked (or the copy refused): the recorded track stays, opened afresh.
        if (frm_empfang)
            frm_empfang->musikOeffnen();
        return;
    }
    // Has to follow trackUebernehmen, which sets mp3File; the length read below is meant to be
    // that of the new track.
    if (frm_empfang)
        frm_empfang->musikOeffnen();
    const QString name = QFileInfo(frm_main->mp3File).fileName();
    ereignis(QStringLiteral("Track geladen: ") + name);
    // Milliseconds become seconds, 90500 giving 90.5. Without music the length is 0, so any
    // positive cue time brings the warning.
    const double sekunden = musikVorhanden() ? musik()->lengthMs() / 1000.0 : 0;
    // A track that is too short is still kept: the operator is warned and the log notes it, but
    // nothing is undone.
    if (fnvalue(grid_Show.cell(ConsoleTable::colZeit, grid_Show.rowCount() - 2)) > sekunden) {
        Dialogs::warning(SprachtextHolen(QStringLiteral("track_zu_kurz")));
        ereignis(QStringLiteral("Track zu kurz."));
    }
    dauer = sekunden * 1000;
}

// The picked track as the show records it: copied into the show's folder where it must be,
// never over another file without the operator's Yes.
bool Tfrm_watcher::trackUebernehmen(const QString& gewaehlt) {
    // Uses frm_main unchecked, so the caller must have tested it, as bTrackLadenClick does.
    const TrackWahl::Ziel ziel = TrackWahl::ZielFuer(gewaehlt, frm_main->show_filename);
    if (ziel.fragen && Dialogs::question(SprachtextHolen(QStringLiteral("msg_overwrite"))) != Dialogs::Answer::Yes)
        return false;
    // A Yes to overwriting also leads to the copy. With neither flag set, ziel.pfad is recorded
    // without copying anything.
    if (ziel.kopieren || ziel.fragen) {
        const QString fehler = TrackWahl::Kopieren(gewaehlt, ziel.pfad);
        // An empty text means the copy succeeded. On failure the return comes before mp3File
        // changes, so the show keeps its previous track.
        if (!fehler.isEmpty()) {
            Dialogs::error(SprachtextHolen(QStringLiteral("msg_errorsave")) + QStringLiteral("\n\r") + ziel.pfad +
                           QStringLiteral(": ") + fehler);
            return false;
        }
    }
    frm_main->mp3File = ziel.pfad;
    trackNameZeigen(QFileInfo(ziel.pfad).fileName(), ziel.pfad);
    frm_main->show_changed = true;
    return true;
}

// Takes the track out of the show after a Yes; the audio file itself is not deleted here.
void Tfrm_watcher::bTrackLoeschenClick() {
    if (Dialogs::question(SprachtextHolen(QStringLiteral("track_loeschen_frage"))) != Dialogs::Answer::Yes)
        return;
    const QString kein = SprachtextHolen(QStringLiteral("kein_track_file"));
    if (frm_main) {
        // Logged before the clear, since the name comes from mp3File.
        ereignis(QStringLiteral("Track gelöscht: ") + QFileInfo(frm_main->mp3File).fileName());
        frm_main->mp3File.clear();
    }
    trackNameZeigen(kein, kein);
    if (frm_empfang && frm_empfang->fMainStream) {
        frm_empfang->fMainStream->close();
        // Cleared after closing, so that later tests of the pointer find no stream.
        frm_empfang->fMainStream = nullptr;
    }
    dauer = 0;
}
