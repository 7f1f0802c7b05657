#pragma once
#include "app/showdocument.h"
#include "app/showtable.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// The per-box row lists: entry box * 71 + channel is a list whose item 0 is the number of cue
// rows booked on that box and channel (channel 0: on the box as a whole, no rows follow),
// followed by those row numbers. Read-only from outside; the show table document keeps it.
class BoxKanalListen {
public:
    static constexpr int kEntriesPerBox = 71;

    // An index outside the lists reads as a list holding only the count 0.
    const QList<int>& operator[](int index) const;
    const QList<int>& at(int box, int kanal) const { return (*this)[entryIndex(box, kanal)]; }
    int boxCount() const { return int(m_lists.size()) / kEntriesPerBox; }
    int size() const { return int(m_lists.size()); }

private:
    friend class ShowTableDocument;
    static int entryIndex(int box, int kanal) {
        return box < 0 || kanal < 0 || kanal >= kEntriesPerBox ? -1 : box * kEntriesPerBox + kanal;
    }
    void create(int boxes); // every list holds only the count 0
    QList<int>& list(int box, int kanal) { return m_lists[size_t(box * kEntriesPerBox + kanal)]; }

    std::vector<QList<int>> m_lists;
};

// The show table and what keeps it consistent: sorting, distances and times, inserting and
// appending rows, pause rows, the end row, the check of simultaneous cues at time zero, the cue
// counts, and the two bookkeepings of which rows use which box and channel (`channels` and
// `box_kanal`). Widget-free; the main window inherits it, so the names are the system's.
// What it needs of the rest of the program (time texts, language texts, the box count, the
// labels and windows it updates) it asks through the hooks at the end.
class ShowTableDocument : public ShowDocument {
public:
    static constexpr int kMaxBoxen = 256; // boxes 0..255
    static constexpr int kMaxKanal = 70;  // channels 1..70
    static constexpr int kMaxMinutenformMs = 5940000; // 99 minutes, the limit of the minutes form
    static constexpr int kMinPausenAbstandMs = 400;
    static constexpr int kEndeAbstandMs = 300;
    static inline const QString kPausenBoxKanal = QStringLiteral("1/82");
    static inline const QString kNullEffektzeit = QStringLiteral("    0,00");
    static inline const QString kNullAbstandMinuten = QStringLiteral("      0,00");
    static inline const QString kNullAbstandStunden = QStringLiteral("00:00:00,00");

    ShowTableDocument() = default;

    // Columns of a cue row.
    enum Spalte {
        colNr = 0,
        colBoxKanal,
        colZeit,
        colAbstand,
        colSequenz,
        colOption,
        colGruppe,
        colEffektzeit,
        colBeschreibung
    };

    // --- the table ----------------------------------------------------------------------
    ShowTable showTable;
    int lastCueRow() const { return qMax(showTable.rowCount() - 2, 0); } // 0: no cue row

    void saveshowchanged();
    void sort_tbl();
    void recalcDistance();
    void recalcTime();
    // Both give false when nothing was inserted: a row outside the cue rows, or a last time
    // beyond 99 minutes in the minutes form (with the message) or beyond the time range.
    bool tbl_ign_insert(int row, int offsetMs, int count);
    bool tbl_ign_append(int offsetMs, int count);
    void MoveRow(int source, int target);

    bool isPauseMoeglich(int gapMs);
    void pop_pause_anlegenClick();
    void pop_pause_davorClick();
    void pop_pause_danachClick();
    bool oeffnenPausePruefen();

    // --- row commands of the table's popups -------------------------------------------
    // Deletes the selected cue after the question "msg_deleteignition"; afterwards no row is
    // selected, also after No. False when nothing was deleted.
    bool pop_del_ignClick();
    // Whether a row carries exactly the sequence flag "1" (it is linked to the next row).
    bool istSequenzZeile(int row) const;
    // The rows of the sequence around a flagged row: the run of rows flagged "1" that holds it
    // and the row after the last of them (the last cue row at most). None for a row that is
    // not flagged.
    struct Zeilenbereich {
        int erste = 0;
        int letzte = 0;
        int anzahl() const { return letzte - erste + 1; }
    };
    std::optional<Zeilenbereich> sequenzUmZeile(int row) const;
    // Deletes the sequence around the selected row after the question "sequenz_loeschen_frage"
    // with its row count. Afterwards no row is selected and the show is changed. False when
    // nothing was deleted.
    bool pop_sequenz_loeschenClick();
    // Every cue row's sequence flag becomes "0", without a question.
    void m_deleteAllSeqClick();
    // Whether a minutes-form time text lies beyond 99 minutes; never in the hours form. The
    // show-file readers warn with it.
    bool check_IgnTime_To_High(const QString& text) const;
    void EndeSetzen();
    bool gleichzeitigerNullereffektOK();
    int AnzahlCuesErmitteln();

    QString getBoxNr(const QString& boxKanal) const;
    QString getKanalNr(const QString& boxKanal) const;

    void showPfad_anzeigen(const QString& fileName);
    void removePfad_anzeigen();

    int anzahlCH = 0;
    int anzDeaktiviert = 0;

    // --- bookkeeping --------------------------------------------------------------------
    BoxKanalListen box_kanal;

    void Box_Kanal_anlegen();
    void Box_Kanal_reseten();
    void add_box_kanal(const QString& boxKanal, int row);
    // Removes the row's booking and moves the bookings of the rows below it up by one: the
    // caller deletes the grid row next.
    void delete_box_kanal(const QString& boxKanal, int row);
    void empty_box_kanal();
    int findRow_box_kanal(int box, int kanal, int row) const;
    void reorganize_box_kanal(int deletedRow);
    void reinit_channelarray();
    void verwendeteBoxenAusgeben();
    static QList<int> kanalListe_ermitteln(const QString& text, int lowest, int highest);

    // Counts `channels` and `box_kanal` afresh from the table, in one pass. Every reorder and
    // insert ends with it, so the lists always name the rows that really use each channel.
    void rebuildBookkeeping();

    // Box and channel of a box/channel text, -1 when the text has none. A text may carry a
    // blank and a note after the channel ("3/12 (Bombe)").
    static int boxNummer(const QString& boxKanal);
    static int kanalNummer(const QString& boxKanal);

    // --- what the rest of the program provides --------------------------------------------
    enum class ShowLabel { WindowCaption, lbVerwendeteBoxen, lBis };

protected:
    // Time texts of the active form (ZeitInMs, MsInZeit, MsInAbstand, SekundentextInMs):
    // timeTextToMs gives -1 for an empty text.
    virtual int timeTextToMs(const QString& text) const = 0;
    virtual QString msToTimeText(int ms) const = 0;
    virtual QString msToDistanceText(int ms) const = 0;
    virtual int secondsTextToMs(const QString& text) const = 0;
    virtual bool minutesFormActive() const = 0;                 // menu_setup_format_MM checked
    virtual QString languageText(const QString& key) const = 0; // SprachtextHolen
    virtual int configuredBoxCount() const = 0;                 // boxes_count
    virtual void reportImportError(int row, const QString& text, const QString& remedyKey) = 0;
    virtual void setShowLabel(ShowLabel label, const QString& text) = 0;
    virtual void enableSaveMenu() = 0; // menu_file_save enabled
    virtual void repaintShowTable() = 0;
    // The receiver window repaints its device and box grids when it shows the overview.
    virtual void refreshReceiverOverview() = 0;
    // A sort moved rows: `neueZeile[r]` is where row r went (the selected row has followed its
    // cue already). What else names rows follows here.
    virtual void zeilenUmsortiert(const std::vector<int>& neueZeile) { (void)neueZeile; }

private:
    int zeit(int row) const { return timeTextToMs(showTable.cell(colZeit, row)); }
    int abstandInMs(const QString& text) const;
    QString nullAbstand() const;
    bool insideBookings(int box, int kanal) const;
    void renumber(int fromRow);
    // Removes rows first .. first + count - 1 of the cue rows; the spare row keeps its
    // caption and the bookkeeping follows the table.
    void cueZeilenEntfernen(int first, int count);
    void pauseEinfuegen(int row, int zeitMs, int abstandMs);
    int benutzteBoxen() const;
    void verwendeteBoxenAnzeigen(int benutzt);
};
