/*
 * Lists the occupied entries of frm_empfang's zwischenDevices in a modal table and records whether
 * the user takes them over. Each opening sets the answer to false and rebuilds the rows; the two
 * buttons then write the answer and close the dialog. The list itself is only read here, so acting
 * on the answer is left to the caller.
 */
#include "radio/ui/unit_open_devicelist.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "platform/ui/bitbtn.h"
#include "radio/renumbering.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/vorschaugitter.h"

#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

Tfrm_open_devicelist* frm_open_devicelist = nullptr;

Tfrm_open_devicelist::Tfrm_open_devicelist(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_open_devicelist");
    setWindowTitle("frm_open_devicelist");
    setModal(true);
    resize(640, 480);
    grid_vorschau = Vorschaugitter::anlegen(this);
    bDevicelistUebernehmen = makeBitBtn("bDevicelistUebernehmen", QStringLiteral("Übernehmen"), this);
    bDevicelistVerwerfen = makeBitBtn("bDevicelistVerwerfen", QStringLiteral("Verwerfen"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_vorschau);
    layout->addLayout(buttonRow({bDevicelistUebernehmen, bDevicelistVerwerfen}));
    // The flag is written before accept(), so a caller waiting in exec() finds it set on return.
    connect(bDevicelistUebernehmen, &QPushButton::clicked, this, [this] {
        if (frm_empfang)
            frm_empfang->geraeteliste_uebernommen = true;
        accept();
    });
    connect(bDevicelistVerwerfen, &QPushButton::clicked, this, [this] {
        if (frm_empfang)
            frm_empfang->geraeteliste_uebernommen = false;
        reject();
    });
}

void Tfrm_open_devicelist::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show requested by the program refills the table; one from the window system, such as
    // restoring a minimised window, would also reset the answer.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_open_devicelist::FormShow() {
    FormularUebersetzen(this);
    bDevicelistUebernehmen->setText(SprachtextHolen(QStringLiteral("bDevicelistUebernehmen")));
    bDevicelistVerwerfen->setText(SprachtextHolen(QStringLiteral("bDevicelistVerwerfen")));
    setWindowTitle(SprachtextHolen(QStringLiteral("frm_open_devicelist")));
    // Without the receiver window there is no list to read, and the table keeps what it had.
    if (!frm_empfang)
        return;
    // Closing with Escape bypasses both button handlers, so this false is what makes it count as
    // discarding.
    frm_empfang->geraeteliste_uebernommen = false;
    Vorschaugitter::koepfeSetzen(grid_vorschau);
    const QString aktiviert = SprachtextHolen(QStringLiteral("vorschau_aktiviert"));
    const QString deaktiviert = SprachtextHolen(QStringLiteral("vorschau_deaktiviert"));
    QList<QStringList> zeilen;
    // Empty slots are skipped and the number counts the rows shown, not the slots: with slots 0
    // and 2 occupied and 1 empty, the rows are numbered 1 and 2.
    for (const TGeraet& g : frm_empfang->zwischenDevices)
        if (g.Exists())
            zeilen.append(RenumberListe::vorschauZeile(int(zeilen.size()) + 1, g, aktiviert, deaktiviert));
    Vorschaugitter::zeilenSetzen(grid_vorschau, zeilen);
}
