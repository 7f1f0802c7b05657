// Showing and preparing the console for a run, and the refresh of its table.
#include "console/ui/unit_watcher.h"

#include "app/language.h"
#include "app/ui/unit_main.h"
#include "platform/audioplayer.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "radio/sendeoptionen.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log_file.h"
#include "radio/ui/unit_senden_optionen.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

#include <exception>

namespace {
constexpr int kErsteVerborgeneSeite = 6; // tsSonarel; the pages from here on stay hidden
}

void Tfrm_watcher::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Leaving here keeps such an event from resetting the console through FormShow.
    if (event->spontaneous())
        return;
    FormShow();
    // The frame is known once the window manager has taken the window on.
    QTimer::singleShot(0, this, [this] {
        arbeitsflaecheFuellen();
        spaltenbreitenSetzen();
    });
}

void Tfrm_watcher::FormShow() {
    // Without an audio stream the main window's track name is dropped before iniGUI runs, so
    // trackAnzeigen then takes its empty-name branch, shows the no-track text and sets dauer to 0.
    if (!musik() && frm_main) {
        if (frm_main->trackWarnung)
            Dialogs::message(Dialogs::Kind::Error, SprachtextHolen(QStringLiteral("kein_gültiger_track")),
                             Dialogs::Buttons::Ok);
        frm_main->mp3File.clear();
    }
    iniGUI();
    schliessen_ohne_abfrage = false;
}

void Tfrm_watcher::iniGUI() {
    try {
        warnung_gezeigt = false;
        formularSchliessen = false;
        wurde250gesendet = false;
        stopNichtSenden = false;
        // Has to be read before oberflaeche_aufbauen, which picks the text of anzeige.lbl_time by
        // showzeitSenden.
        showzeitSenden = IniFile(programFolderPath(QStringLiteral("velmora.ini")))
                             .readBool(QStringLiteral("sent_type"), QStringLiteral("type"), false);
        oberflaeche_aufbauen();
        trackAnzeigen();
        gridDblKlick = false;
        musikWiederholtStarten = true;
        const QString pause = frm_senden_optionen ? frm_senden_optionen->eTimecodeTimeoutZeit->text() : QString();
        // The timer counts in milliseconds, the setting in seconds: 5 becomes 5000. Without the
        // options window an empty text goes in, together with the pauseZeit of the settings.
        timerTimecode_Pause.setInterval(::Sendeoptionen::PausezeitSekunden(pause, einstellungen().pauseZeit) * 1000);
        // Comes after trackAnzeigen, because it looks at the text of lTrackname to see whether
        // there is a track to prepare.
        musikVorbereiten();
    } catch (const std::exception& e) {
        // The operator's send timings stay: the next show fires by them.
        LogMsg("Fehler beim Vorbereiten der Konsole: " + QString::fromLocal8Bit(e.what()), true);
        // Builds the table anew after a failure in the steps above. Whatever came after the
        // failing step is not made up for, so the timer may keep its former interval and the
        // stream may stay unprepared.
        oberflaeche_aufbauen();
    }
}

// Runs in the normal preparation and once more after an exception in it. It therefore starts from
// a two-row grid and resets the run flags instead of building on what a broken-off pass left
// behind.
void Tfrm_watcher::oberflaeche_aufbauen() {
    grid_Show.setRowCount(2);
    grid_Show.topRow = 1;
    letzterReservekanal = -1;
    akt_row = 1;
    draw_grid();
    lInfoName->clear();
    lInfoFunktion->clear();
    lbl_sendeart->setText(SprachtextHolen(QStringLiteral("lbl_sendeart")));
    lbl_letztes_signal->setText(SprachtextHolen(QStringLiteral("lbl_letztes_signal")));
    if (einstellungen().senden_extern) {
        anzeige.lbl_time = SprachtextHolen(QStringLiteral("rb_senden_art_extern"));
        fnStartEnabled(false);
        fnPauseEnabled(false);
        fnPauseWeiterVisible(false);
        fnStopEnabled(false);
        if (frm_empfang)
            frm_empfang->externerEmpfang = true;
    } else {
        anzeige.lbl_time = SprachtextHolen(showzeitSenden ? QStringLiteral("rb_senden_art_showzeit")
                                                          : QStringLiteral("rb_senden_art_box_kanal"));
    }
    isAktiv = false;
    kanaele_scharf = false;
    gruppen_scharf = false;
    seqWarten = 0;
    // Looked up by widget, not by number, so these four pages are found wherever they stand among
    // the tabs.
    for (QWidget* seite : {tsSonarel, tsBrenner, tsLiquid, tsModusGruppen})
        pcManuelerAbschuss->setTabVisible(pcManuelerAbschuss->indexOf(seite), false);
    // Row 0 holds the captions. The number in a text key is not always the grid column: column 3
    // takes col6 and column 4 takes col8.
    for (const auto& [spalte, schluessel] : std::initializer_list<std::pair<int, const char*>>{
             {0, "tblcaption_col0"}, {1, "tblcaption_col1"}, {2, "tblcaption_col2"}, {3, "tblcaption_col6"},
             {4, "tblcaption_col8"}})
        grid_Show.setCell(spalte, 0, SprachtextHolen(QString::fromLatin1(schluessel)));
    grid_Show.setCell(5, 0, QStringLiteral("Opt."));
    fnTabelleKopieren();
    fnGetLetzteZuendung(letzteZuendung);
    seiteNeu = true;
    ReservetabAktivieren();
    for (int i = kErsteVerborgeneSeite; i < seiten.size(); ++i)
        pcManuelerAbschuss->setTabVisible(i, false);
    lInfoName->clear();
    lInfoFunktion->clear();
    seqAnfangszeile = 1;
    // Uses the row count as it stands after fnTabelleKopieren. A grid of 12 rows gives rows 1 to
    // 10, without the caption row and the last row; with two rows the end is 0, below the start,
    // and the range is empty.
    seqEndzeile = grid_Show.rowCount() - 2;
    if (const auto* knopf = findChild<QWidget*>(QStringLiteral("iButton01"))) {
        buttonHoehe = knopf->height();
        buttonBreite = knopf->width();
    }
    grid_ShowNeuZeichnen();
    AnzeigeAktualisieren();
}

void Tfrm_watcher::trackAnzeigen() {
    const QString datei = frm_main ? frm_main->mp3File : QString();
    if (datei.isEmpty()) {
        trackNameZeigen(SprachtextHolen(QStringLiteral("kein_track_file")), SprachtextHolen(QStringLiteral("kein_track_file")));
        dauer = 0;
    } else {
        trackNameZeigen(QFileInfo(datei).fileName(), datei);
        dauer = musik() ? double(musik()->lengthMs()) : 0;
    }
    if (frm_log_file)
        frm_log_file->fnLogEintrag_Text("Track geladen: " + QFileInfo(lTrackname->text()).fileName());
}

// Played once at volume 0, the stream is ready when the show first starts it.
void Tfrm_watcher::musikVorbereiten() {
    AudioPlayer* stream = musik();
    if (!stream || lTrackname->text() == SprachtextHolen(QStringLiteral("kein_track_file")))
        return;
    // Muted before playFrom so that the short run is not heard; the volume comes back only after
    // stop. A tbShowtrackLautstaerke of 7 gives 0.7.
    stream->setVolume(0);
    stream->playFrom(0);
    stream->stop();
    stream->setVolume(tbShowtrackLautstaerke / 10.0);
}

void Tfrm_watcher::bShowAktualisierenClick() {
    // Cutting the grid down to its caption row first drops the old cues, so none of a formerly
    // longer show can remain below the copied ones.
    grid_Show.setRowCount(1);
    fnTabelleKopieren();
    // Refreshed, the table ends with its last cue.
    grid_Show.setRowCount(grid_Show.rowCount() - 1);
    fnGetLetzteZuendung(letzteZuendung);
    grid_ShowNeuZeichnen();
}

void Tfrm_watcher::lTracknameMouseEnter() { lTrackname->setToolTip(m_trackHinweis); }

void Tfrm_watcher::lTracknameMouseLeave() { lTrackname->setToolTip(QString()); }
