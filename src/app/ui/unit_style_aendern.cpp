/*
 * Lists the available styles with the current one selected; Apply or a double-click hands the
 * chosen name to the main window, repaints the tables and writes the name to the settings file.
 * The list is filled at each showing and not in the constructor, so the selection follows
 * frm_main->anwendungsStyle. Cancel merely closes, as nothing is applied before Apply.
 */
#include "app/ui/unit_style_aendern.h"

#include "app/settingsfile.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "console/ui/unit_watcher.h"
#include "platform/inifile.h"
#include "platform/styletable.h"
#include "platform/ui/bitbtn.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_style_aendern* frm_style_aendern = nullptr;

Tfrm_style_aendern::Tfrm_style_aendern(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_style_aendern");
    setWindowTitle("frm_style_aendern");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    lStyleWaehlen = new QLabel("lStyleWaehlen", this);
    lStyleWaehlen->setObjectName("lStyleWaehlen");
    styleList = new QListWidget(this);
    styleList->setObjectName("styleList");
    styleList->setSelectionMode(QAbstractItemView::SingleSelection);
    bUebernehmen = makeBitBtn("bUebernehmen", "Apply", this);
    bAbbrechen = makeBitBtn("bAbbrechen", "Cancel", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lStyleWaehlen);
    layout->addWidget(styleList);
    layout->addLayout(buttonRow({bUebernehmen, bAbbrechen}));
    setFixedSize(387, 351);

    connect(bUebernehmen, &QPushButton::clicked, this, &Tfrm_style_aendern::bUebernehmenClick);
    connect(bAbbrechen, &QPushButton::clicked, this, &Tfrm_style_aendern::bAbbrechenClick);
    // The slot takes no item and reads the selection instead, which the first press of the
    // double-click has already moved to that row.
    connect(styleList, &QListWidget::itemDoubleClicked, this, &Tfrm_style_aendern::bUebernehmenClick);
}

void Tfrm_style_aendern::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    // Rebuilt at every showing; the plain platform look is not offered.
    styleList->clear();
    for (const QString& name : StyleTable::names())
        if (name != "Windows")
            styleList->addItem(name);
    styleList->clearSelection();
    styleList->setCurrentRow(-1);
    // When the style in use is not in the list, as with "Windows", no row ends up selected.
    if (frm_main) {
        const QList<QListWidgetItem*> found =
            styleList->findItems(frm_main->anwendungsStyle, Qt::MatchExactly);
        if (!found.isEmpty())
            styleList->setCurrentItem(found.first());
    }
    QDialog::showEvent(event);
}

// With no row selected or no main window the dialog still closes as accepted, but applies and
// writes nothing.
void Tfrm_style_aendern::bUebernehmenClick() {
    const QList<QListWidgetItem*> selected = styleList->selectedItems();
    if (!selected.isEmpty() && frm_main) {
        const QString name = selected.first()->text();
        frm_main->applyStyle(name);
        // An item view draws its cells on the viewport, so the update has to go there and not to
        // the view itself.
        frm_main->tbl_main->viewport()->update();
        // The grid is looked up by object name; if no child has that name, its repaint is silently
        // skipped.
        if (frm_watcher)
            if (auto* grid = frm_watcher->findChild<QAbstractItemView*>("grid_Show"))
                grid->viewport()->update();
        IniFile(settingsFilePath()).writeString("AnwendungsStyle", "anwendungsstyle", name);
    }
    accept();
}

void Tfrm_style_aendern::bAbbrechenClick() {
    reject();
}
