/*
 * Sets up a small fixed window around a progress bar and centres it on the primary screen whenever
 * it is shown. It does no loading itself: the code that loads shows it, drives pbLadebalken and
 * closes it.
 */
#include "app/ui/unit_lade_form.h"

#include "app/language.h"
#include "platform/screen.h"

#include <QProgressBar>
#include <QVBoxLayout>

TfrmLadeForm* frmLadeForm = nullptr;

TfrmLadeForm::TfrmLadeForm(QWidget* parent) : QDialog(parent) {
    setObjectName("frmLadeForm");
    setWindowTitle("frmLadeForm");
    // Only the title is asked for, without a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    // Its caption is set once, here: the language is loaded before the windows are made.
    if (const QString caption = SprachtextHolen("frmLadeForm"); !caption.isEmpty())
        setWindowTitle(caption);

    pbLadebalken = new QProgressBar(this);
    pbLadebalken->setObjectName("pbLadebalken");
    pbLadebalken->setFixedSize(200, 17);
    pbLadebalken->setTextVisible(false);
    // An explicit hide outlasts the showing of the dialog, so the bar appears only when someone
    // shows it by name.
    pbLadebalken->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 8, 12, 9);
    layout->addWidget(pbLadebalken, 0, Qt::AlignCenter);
    // The size follows from bar and margins: 200 + 11 + 12 = 223 wide and 17 + 8 + 9 = 34 high.
    // Change them together.
    setFixedSize(223, 34);
}

void TfrmLadeForm::showEvent(QShowEvent* event) {
    const QSize screen = Screen::primarySize();
    move((screen.width() - frameGeometry().width()) / 2, (screen.height() - frameGeometry().height()) / 2);
    QDialog::showEvent(event);
}
