#pragma once
// A show document with the program's own time texts, so the steps that follow a read (sort,
// bookings, distances, end) run on what a file put into the cells. Its box table is small, so
// a cue of a box beyond it is as common as one inside it (and each input stays quick).
#include "app/showtabledocument.h"
#include "app/zeittexte.h"

class FuzzShowDocument : public ShowTableDocument {
public:
    // What opening a show does with the table once it is read.
    void uebernehmen(const ShowTable& tabelle) {
        Box_Kanal_anlegen();
        showTable = tabelle;
        sort_tbl();
        reinit_channelarray();
        recalcDistance();
        rebuildBookkeeping();
        EndeSetzen();
        gleichzeitigerNullereffektOK();
        AnzahlCuesErmitteln();
        verwendeteBoxenAusgeben();
    }

protected:
    int timeTextToMs(const QString& text) const override { return ZeitInMs(text); }
    QString msToTimeText(int ms) const override { return MsInZeit(ms); }
    QString msToDistanceText(int ms) const override { return MsInAbstand(ms); }
    int secondsTextToMs(const QString& text) const override { return SekundentextInMs(text).value_or(0); }
    bool minutesFormActive() const override { return MinutenformAktiv(); }
    QString languageText(const QString& key) const override { return key; }
    int configuredBoxCount() const override { return 20; }
    void reportImportError(int, const QString&, const QString&) override {}
    void setShowLabel(ShowLabel, const QString&) override {}
    void enableSaveMenu() override {}
    void repaintShowTable() override {}
    void refreshReceiverOverview() override {}
};
