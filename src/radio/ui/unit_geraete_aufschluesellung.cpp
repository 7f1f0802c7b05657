#include "radio/ui/unit_geraete_aufschluesellung.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

Tfrm_geraete_aufschluesellung* frm_geraete_aufschluesellung = nullptr;

Tfrm_geraete_aufschluesellung::Tfrm_geraete_aufschluesellung(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_geraete_aufschluesellung");
    setWindowTitle("frm_geraete_aufschluesellung");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    // Takes the addresses of the label members, so one loop can create a label, store it in its
    // member and put it in the form next to its caption.
    const auto panel = [this](const char* name, std::initializer_list<std::pair<QLabel**, const char*>> zahlen) {
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(name));
        auto* form = new QFormLayout(p);
        for (auto [feld, feldname] : zahlen) {
            auto* caption = new QLabel(p);
            // The caption gets a name but no text here; the one for tGZ_Armed is called
            // "ltGZ_Armed".
            caption->setObjectName(QStringLiteral("l") + QString::fromLatin1(feldname));
            *feld = new QLabel(QStringLiteral("???"), p);
            (*feld)->setObjectName(QString::fromLatin1(feldname));
            form->addRow(caption, *feld);
        }
        return p;
    };
    pGeraeteZahlen2 = panel("pGeraeteZahlen2", {{&tGZ_Getestet, "tGZ_Getestet"},
                                                {&tGZ_Armed, "tGZ_Armed"},
                                                {&tGZ_Sleep, "tGZ_Sleep"},
                                                {&tGZ_Test, "tGZ_Test"},
                                                {&tGZ_Unbestimmt, "tGZ_Unbestimmt"}});
    pGeraeteZahlen1 = panel("pGeraeteZahlen1", {{&tGZ_Gesamt, "tGZ_Gesamt"}, {&tGZ_Verwendet, "tGZ_Verwendet"}});
    bOK = makeBitBtn("bOK", QStringLiteral("OK"), this);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pGeraeteZahlen2);
    layout->addWidget(pGeraeteZahlen1);
    layout->addWidget(bOK, 0, Qt::AlignRight);

    // The receiver window's actions, but the network feed's.
    ShortcutAktionenAnlegen(this);

    FormularUebersetzen(this);
    // Set after the form's translation, so this text is the one that stays on the button.
    bOK->setText(SprachtextHolen(QStringLiteral("bOK")));
}
