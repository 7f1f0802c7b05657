// The device grid's overviews, sort and counts of the receiver window.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "editing/ui/unit_verwendete_boxen.h"
#include "radio/geraeteuebersicht.h"
#include "radio/ui/geraetegittermodell.h"
#include "radio/ui/geraetezellen.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_geraete_aufschluesellung.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

namespace {

// Whether the used-boxes window lists "Box <box>" in a row from 1 to the second last.
bool inVerwendetenBoxen(int box) {
    // Without the used-boxes window no box counts as used.
    if (!frmVerwendeteBoxen)
        return false;
    const QString gesucht = QString::number(box);
    // With five rows, r runs from 1 to 3. The cell text loses "Box" and its spaces and must then
    // match whole, so "Box 12" becomes "12" and answers for box 12 but not for box 1.
    for (int r = 1; r < frmVerwendeteBoxen->rowCount() - 1; ++r)
        if (QString(frmVerwendeteBoxen->cell(1, r)).remove(QStringLiteral("Box")).remove(u' ') == gesucht)
            return true;
    return false;
}

} // namespace

// The overview code gets the windows' data as callbacks, so it can ask for texts and boxes without
// knowing the windows behind them.
UebersichtUmfeld Tfrm_empfang::uebersichtUmfeld() const {
    UebersichtUmfeld u;
    u.statusTest = statusTest;
    u.sprachtext = [](const QString& key) { return SprachtextHolen(key); };
    // A box counts as in the show when the first value of its box_kanal entry is not 0; without
    // the main window the answer is no.
    u.boxInShow = [](int box) { return frm_main && frm_main->box_kanal.at(box, 0).value(0) != 0; };
    u.boxVerwendet = inVerwendetenBoxen;
    return u;
}

// The choice is found by comparing translated texts, so the combo box has to show the entries in
// the language that SprachtextHolen currently returns. The result is the index into
// UebersichtSchluessel, which the caller casts to Uebersicht; the order of the keys must therefore
// match that enum.
int Tfrm_empfang::gewaehlteUebersicht() const {
    const QString text = cbUebersichtAnzeige->currentText();
    for (size_t k = 0; k < UebersichtSchluessel.size(); ++k)
        if (SprachtextHolen(QString::fromLatin1(UebersichtSchluessel[k])) == text)
            return int(k);
    // No entry matches, for example when nothing is selected; callers have to check for a negative
    // value before casting it.
    return -1;
}

void Tfrm_empfang::AktuelleUebersichtAnzeigen() {
    const int u = gewaehlteUebersicht();
    if (u < 0)
        return;
    // The texts are written into the device list first and then drawn; the other way round the
    // grid would show the previous overview.
    UebersichtFuellen(geraeteliste, Uebersicht(u), uebersichtUmfeld());
    m_gitter->neuZeichnen();
}

// Sorting moves the devices to other rows, so the overview is filled again for the new order
// before the device number is brought up to date.
void Tfrm_empfang::Sortierung(int kriterium) {
    SortDevices(geraeteliste, kriterium);
    AktuelleUebersichtAnzeigen();
    Geraetenummer_aktualisieren();
}

void Tfrm_empfang::geraeteZahlenAufbauen() {
    auto* zeile = new QHBoxLayout(pGeraeteZahlen);
    zeile->setContentsMargins(0, 0, 0, 0);
    // The label is stored through the reference, so the member passed in is set;
    // ZusammenfassungErmitteln writes to these labels without a null check and needs this method
    // to have run.
    const auto zahl = [&](QLabel*& feld, const char* name) {
        feld = new QLabel(QStringLiteral("0"), pGeraeteZahlen);
        feld->setObjectName(QString::fromLatin1(name));
        zeile->addWidget(feld);
    };
    zahl(tGZ_Aktive, "tGZ_Aktive");
    auto* strich = new QLabel(QStringLiteral("/"), pGeraeteZahlen);
    strich->setObjectName(QStringLiteral("lGZ_Trenner"));
    zeile->addWidget(strich);
    zahl(tGZ_Ueberschrift, "tGZ_Ueberschrift");
    zahl(tGZ_Armed, "tGZ_Armed");
    zahl(tGZ_Batterie, "tGZ_Batterie");
    zahl(tGZ_Error, "tGZ_Error");
}

void Tfrm_empfang::ZusammenfassungErmitteln() {
    // The leading :: picks the free function; without it the name would resolve to this method
    // itself.
    const Geraetezahlen z = ::ZusammenfassungErmitteln(geraeteliste);
    tGZ_Aktive->setText(QString::number(z.aktiveAntworten()));
    tGZ_Ueberschrift->setText(QString::number(z.verwendet()));
    tGZ_Armed->setText(QString::number(z.armed));
    tGZ_Batterie->setText(z.batterieText());
    tGZ_Error->setText(QString::number(z.fehler));
    // The breakdown window may not exist; the receiver window's own counts are filled either way.
    if (Tfrm_geraete_aufschluesellung* f = frm_geraete_aufschluesellung) {
        f->tGZ_Test->setText(QString::number(z.test));
        f->tGZ_Sleep->setText(QString::number(z.sleep));
        f->tGZ_Armed->setText(QString::number(z.armed));
        f->tGZ_Unbestimmt->setText(QString::number(z.unbestimmt));
        f->tGZ_Gesamt->setText(QString::number(z.gesamt));
        f->tGZ_Verwendet->setText(QString::number(z.verwendet()));
        // Twelve active answers from fifteen used devices read "12/15".
        f->tGZ_Getestet->setText(QString::number(z.aktiveAntworten()) + u'/' + QString::number(z.verwendet()));
    }
}

void Tfrm_empfang::gitterFarbenSetzen() {
    // The view does not take ownership of a delegate, so the grid is given as its parent.
    // Selection and position are passed as functions because they change after this call and are
    // looked up when needed.
    grid_devices->setItemDelegate(new GeraeteZellenDelegate(
        {&geraeteliste, [this] { return gewaehlteUebersicht(); }, [this] { return akt_pos; }, inVerwendetenBoxen},
        grid_devices));
}
