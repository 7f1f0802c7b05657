/*
 * Builds a borderless about window of fixed size and places it when it is shown. The constructor
 * makes the labels through one small helper and stacks them in a framed column, with the version
 * and date pairs in a two-column grid. Nothing is read back from the window: OK just ends it. Each
 * time it is shown the texts are translated again and it is centred over frm_main, if that exists.
 */
#include "app/ui/unit_info.h"

#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/programfolder.h"
#include "platform/ui/bitbtn.h"

#include "version.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

Tfrm_info* frm_info = nullptr;

namespace {
// Fixed with each release, as the version number is.
const QString kBuildDatum = QStringLiteral("21.12.2026");
} // namespace

QString Tfrm_info::buildDatum() {
    return kBuildDatum;
}

// All widgets are children of the dialog, directly or through the frame, so Qt deletes them with
// it. The constructor does not set frm_info; whoever creates the window has to.
Tfrm_info::Tfrm_info(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_info");
    setWindowTitle("frm_info");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(310, 420);

    // The object name is set together with the text because the translation finds components by
    // their name. Every label starts out centred; the four version and date labels change that
    // afterwards.
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };

    img_info = label("img_info", QString());
    img_info->setFixedSize(300, 133);
    // The picture keeps its proportions inside 300 by 133: one of 600 by 200 becomes 300 by 100,
    // and the label's centring fills the rest evenly. If the file cannot be read the pixmap is
    // null and the label keeps its place, empty.
    img_info->setPixmap(QPixmap(programFolderPath("img/logo.png"))
                            .scaled(300, 133, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    lbl_info_produkt = label("lbl_info_produkt", QStringLiteral("QuarnelComposer"));
    QFont produkt = lbl_info_produkt->font();
    produkt.setPixelSize(19);
    produkt.setBold(true);
    lbl_info_produkt->setFont(produkt);

    lbl_info_version = label("lbl_info_version", QStringLiteral("Version"));
    // Names go to the right edge of the left column and values to the left edge of the right one,
    // so each pair meets in the middle.
    lbl_info_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_info_versionsnummer = label("lbl_info_versionsnummer", QStringLiteral(QUARNEL_VERSION));
    lbl_info_versionsnummer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbl_info_datum = label("lbl_info_datum", QStringLiteral("Datum"));
    lbl_info_datum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_info_datumswert = label("lbl_info_datumswert", kBuildDatum);
    lbl_info_datumswert->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The maker's lines: the project's own, neutral texts.
    lbl_info_firma = label("lbl_info_firma", QStringLiteral("QuarnelComposer Project"));
    lbl_info_strasse = label("lbl_info_strasse", QStringLiteral("Example Street 1"));
    lbl_info_ort = label("lbl_info_ort", QStringLiteral("00000 Example Town"));
    lbl_info_land = label("lbl_info_land", QStringLiteral("Example Country"));
    lbl_info_web = label("lbl_info_web", QStringLiteral("www.example.org"));
    lbl_info_telefon = label("lbl_info_telefon", QStringLiteral("Tel.: +00 000 0000000"));
    lbl_info_mobil = label("lbl_info_mobil", QStringLiteral("Mobile: +00 000 0000000"));
    lbl_info_email = label("lbl_info_email", QStringLiteral("info@example.org"));

    btn_ok = makeBitBtn("btn_ok", "OK", this);
    btn_ok->setFixedSize(150, 40);
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* versionGrid = new QGridLayout;
    versionGrid->addWidget(lbl_info_version, 0, 0);
    versionGrid->addWidget(lbl_info_versionsnummer, 0, 1);
    versionGrid->addWidget(lbl_info_datum, 1, 0);
    versionGrid->addWidget(lbl_info_datumswert, 1, 1);

    // The window has no border of its own, so this frame draws one. The outer layout has no
    // margins, which puts the line at the very edge of the window.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->setSpacing(2);
    layout->addWidget(img_info, 0, Qt::AlignHCenter);
    layout->addWidget(lbl_info_produkt);
    layout->addLayout(versionGrid);
    layout->addSpacing(6);
    for (QLabel* l : {lbl_info_firma, lbl_info_strasse, lbl_info_ort, lbl_info_land, lbl_info_web,
                      lbl_info_telefon, lbl_info_mobil, lbl_info_email})
        layout->addWidget(l);
    layout->addStretch();
    layout->addWidget(btn_ok, 0, Qt::AlignHCenter);
}

void Tfrm_info::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    if (frm_main) {
        const QRect over = frm_main->frameGeometry();
        // move() sets the top left corner, so half the dialog's size is taken off the centre. With
        // the main window's frame at 100,100 and 1135 by 513 in size the centre is 667,356, and
        // the dialog goes to 512,146.
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}
