/*
 * Builds a modal dialog with a read-only text and a cancel button, and fills it anew whenever the
 * program shows it. The constructor creates the widgets and sets the captions; showEvent() later
 * leads to FormShow(), which sets them again and rebuilds the text from language keys.
 * FormCreate() writes to bAbbrechen, so the button must exist before it runs.
 */
#include "radio/ui/unit_empfang_info.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "platform/ui/bitbtn.h"

#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmEmpfangInfo* frmEmpfangInfo = nullptr;

TfrmEmpfangInfo::TfrmEmpfangInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEmpfangInfo");
    setWindowTitle("frmEmpfangInfo");
    setModal(true);
    resize(520, 320);
    mInformation = new QPlainTextEdit(this);
    mInformation->setObjectName("mInformation");
    mInformation->setReadOnly(true);
    bAbbrechen = makeBitBtn("bAbbrechen", QStringLiteral("Abbrechen"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mInformation);
    layout->addLayout(buttonRow({bAbbrechen}));
    // reject() ends exec() and hides the window without destroying it, so it can be shown again.
    connect(bAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

void TfrmEmpfangInfo::FormCreate() {
    setWindowTitle(SprachtextHolen(QStringLiteral("renumber_warten")));
    bAbbrechen->setText(SprachtextHolen(QStringLiteral("btn_cancel")));
}

void TfrmEmpfangInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; the text is left alone then.
    if (!event->spontaneous())
        FormShow();
}

void TfrmEmpfangInfo::FormShow() {
    FormCreate(); // the language may have changed since the window was made
    mInformation->clear();
    QStringList zeilen;
    for (const char* key : {"renumber_info_zeile1", "", "renumber_info_zeile2", "renumber_info_zeile3",
                            "renumber_info_zeile4", "renumber_info_zeile5"})
        zeilen << (*key ? SprachtextHolen(QString::fromLatin1(key)) : QString());
    zeilen << QStringLiteral("   ---") << SprachtextHolen(QStringLiteral("renumber_info_stickmode")) << QString();
    for (const QString& z : zeilen)
        mInformation->appendPlainText(z);
}
