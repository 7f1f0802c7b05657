/*
 * Shows the receivers collected in frm_empfang->helpDevices and lets the operator append them to
 * geraeteliste, replace the list with them, or drop them. A show requested by the program loads
 * the texts and refills the grid. The two taking buttons change the list first, then rebuild its
 * order, redraw the overview and call accept(). That order matters because accept() and reject()
 * both end in done(), which empties helpDevices and leaves the outcome in device_abbruch.
 */
#include "radio/ui/unit_renumber_devices.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/unit_main.h"
#include "platform/ui/zellentext.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log_file.h"
#include "radio/ui/vorschaugitter.h"

#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmRenumberDevices* frmRenumberDevices = nullptr;

TfrmRenumberDevices::TfrmRenumberDevices(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRenumberDevices");
    setWindowTitle("frmRenumberDevices");
    setModal(true);
    resize(640, 480);
    lNewDevices = new QLabel(this);
    lNewDevices->setObjectName("lNewDevices");
    grid_vorschau = Vorschaugitter::anlegen(this);
    // gitterFuellen() colours this same column 5, so both indices have to move together when the
    // columns change.
    grid_vorschau->setItemDelegateForColumn(5, new ZellenText(grid_vorschau));
    lInformation = new QLabel(this);
    lInformation->setObjectName("lInformation");
    bDevicesAnhaengen = makeBitBtn("bDevicesAnhaengen", QStringLiteral("Anhängen"), this);
    bDevicesReplace = makeBitBtn("bDevicesReplace", QStringLiteral("Ersetzen"), this);
    bAbbrechen = makeBitBtn("bAbbrechen", QStringLiteral("Abbrechen"), this);
    // Push buttons in a QDialog are auto-default, so without this the Enter key could append or
    // replace devices.
    for (BitBtn* b : {bDevicesAnhaengen, bDevicesReplace, bAbbrechen})
        b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lNewDevices);
    layout->addWidget(grid_vorschau);
    layout->addWidget(lInformation);
    layout->addLayout(buttonRow({bDevicesAnhaengen, bDevicesReplace, bAbbrechen}));
    connect(bDevicesAnhaengen, &QPushButton::clicked, this, &TfrmRenumberDevices::bDevicesAnhaengenClick);
    connect(bDevicesReplace, &QPushButton::clicked, this, &TfrmRenumberDevices::bDevicesReplaceClick);
    connect(bAbbrechen, &QPushButton::clicked, this, &TfrmRenumberDevices::bAbbrechenClick);
}

bool TfrmRenumberDevices::IdVorhanden(const QString& id) {
    return frm_empfang && frm_empfang->geraeteliste.IdVorhanden(id);
}

void TfrmRenumberDevices::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and must not reset the dialog.
    if (!event->spontaneous())
        FormShow();
}

void TfrmRenumberDevices::FormShow() {
    setWindowTitle(SprachtextHolen(QStringLiteral("renumber_new_dev")));
    lNewDevices->setText(SprachtextHolen(QStringLiteral("renumber_new_dev")));
    bDevicesAnhaengen->setText(SprachtextHolen(QStringLiteral("renumber_dev_anhaengen")));
    bDevicesReplace->setText(SprachtextHolen(QStringLiteral("renumber_dev_ersetzen")));
    bAbbrechen->setText(SprachtextHolen(QStringLiteral("btn_cancel")));
    Vorschaugitter::koepfeSetzen(grid_vorschau);
    gitterFuellen();
    device_abbruch = false;
}

void TfrmRenumberDevices::gitterFuellen() {
    if (!frm_empfang)
        return;
    const QString aktiviert = SprachtextHolen(QStringLiteral("vorschau_aktiviert"));
    const QString deaktiviert = SprachtextHolen(QStringLiteral("vorschau_deaktiviert"));
    QList<QStringList> zeilen;
    for (const TGeraet& g : frm_empfang->helpDevices.helpDevices())
        zeilen.append(RenumberListe::vorschauZeile(g.FGeraete_Nummer, g, aktiviert, deaktiviert));
    Vorschaugitter::zeilenSetzen(grid_vorschau, zeilen);
    // The last column tells at a glance which receivers the list holds already.
    const QColor hintergrund = frm_main ? frm_main->farbeBestimmen(Qt::white, Qt::black) : QColor(Qt::white);
    // Without a main window the cells fall back to black on white.
    const QColor schrift = frm_main ? frm_main->farbeBestimmen(Qt::black, Qt::white) : QColor(Qt::black);
    int doppelt = 0;
    for (int r = 0; r < grid_vorschau->rowCount(); ++r) {
        QTableWidgetItem* zelle = grid_vorschau->item(r, 5);
        // The identity is read back from the text of column 1, so this check depends on
        // vorschauZeile() putting it there.
        const bool bekannt = IdVorhanden(grid_vorschau->item(r, 1)->text());
        doppelt += bekannt ? 1 : 0;
        // New receivers get a colour too, so no cell depends on what an earlier fill left behind.
        zelle->setBackground(bekannt ? QColor(0xFF, 0, 0) : hintergrund);
        zelle->setForeground(schrift);
    }
    QString info = SprachtextHolen(QStringLiteral("anz_empf_dev")) + QStringLiteral(": ") +
                   QString::number(grid_vorschau->rowCount());
    // With five rows of which two are known, the line ends in 5 and then 2; without known
    // receivers the second part is left out.
    if (doppelt > 0)
        info += QStringLiteral(" | ") + SprachtextHolen(QStringLiteral("anz_doppelte_dev")) + QStringLiteral(": ") +
                QString::number(doppelt);
    lInformation->setText(info);
}

void TfrmRenumberDevices::bDevicesAnhaengenClick() {
    Tfrm_empfang& e = *frm_empfang;
    // The result holds the identities that found no free slot; each gets its own log entry before
    // the general one.
    const QStringList ohnePlatz = e.helpDevices.anhaengen(e.geraeteliste);
    for (const QString& id : ohnePlatz)
        if (frm_log_file)
            frm_log_file->fnLogEintrag_Text("Renumber: kein freier Platz für Gerät " + id, true);
    if (frm_log_file)
        frm_log_file->fnLogEintrag_Text(QStringLiteral("Renumber durchgeführt. Geräte wurden angehängt."), true);
    // The order is rebuilt from the changed list before the overview is drawn.
    e.geraeteliste.ReihenfolgeArrayErzeugen();
    e.AktuelleUebersichtAnzeigen();
    device_abbruch = false;
    accept();
}

void TfrmRenumberDevices::bDevicesReplaceClick() {
    Tfrm_empfang& e = *frm_empfang;
    // Unlike appending, this returns no leftovers to log.
    e.helpDevices.ersetzen(e.geraeteliste);
    e.geraeteliste.ReihenfolgeArrayErzeugen();
    e.AktuelleUebersichtAnzeigen();
    if (frm_log_file)
        frm_log_file->fnLogEintrag_Text(QStringLiteral("Renumber durchgeführt. Geräte wurden ersetzt."), true);
    device_abbruch = false;
    accept();
}

void TfrmRenumberDevices::bAbbrechenClick() { reject(); }

void TfrmRenumberDevices::done(int result) {
    // Closed by its cross or Escape it was not taken either: no save question follows.
    device_abbruch = result != QDialog::Accepted;
    // Emptied after a cancel as well, so receivers of this run do not show up in the next one.
    if (frm_empfang)
        frm_empfang->helpDevices.leeren();
    // Comes last, because it ends the dialog and by then device_abbruch must hold the result.
    QDialog::done(result);
}
