/*
 * Lets the operator pick a language by file name. The list is filled once from the language
 * folder, and each showing selects the language in use. OK passes the selected name, without its
 * ending, to SprachdateiLaden and accepts; Cancel changes nothing. Key presses from the three
 * controls and from the dialog itself all end in FormKeyDown, so Enter and Escape have one meaning
 * everywhere.
 */
#include "app/ui/unit_language.h"

#include "app/ui/dialogparts.h"

#include "app/language.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "platform/programfolder.h"
#include "platform/ui/bitbtn.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

Tfrm_language* frm_language = nullptr;

Tfrm_language::Tfrm_language(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_language");
    setWindowTitle("frm_language");
    // A small tool window without border icons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    language_drop = new QComboBox(this);
    language_drop->setObjectName("language_drop");
    language_drop->setEditable(false);
    QFont large = language_drop->font();
    large.setPixelSize(27);
    language_drop->setFont(large);
    language_drop->setMinimumWidth(260);

    btn_ok = new BitBtn("btn_ok", this);
    btn_ok->setObjectName("btn_ok");
    // Without this, QDialog could make a button its default and act on Enter by itself, beside
    // FormKeyDown.
    btn_ok->setAutoDefault(false);
    btn_cancel = new BitBtn("btn_cancel", this);
    btn_cancel->setObjectName("btn_cancel");
    btn_cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(language_drop);
    layout->addLayout(buttons);

    connect(btn_ok, &QPushButton::clicked, this, &Tfrm_language::btn_okClick);
    connect(btn_cancel, &QPushButton::clicked, this, &Tfrm_language::btn_cancelClick);
    // The filter sees a key before the focused control does, so the list cannot use up Enter or
    // Escape first. The casts give the braced list one common type.
    for (QWidget* w : {static_cast<QWidget*>(language_drop), static_cast<QWidget*>(btn_ok),
                       static_cast<QWidget*>(btn_cancel)})
        w->installEventFilter(this);

    find_languagefiles();
}

void Tfrm_language::find_languagefiles() {
    // Emptied first, so a further call does not list the files twice.
    language_drop->clear();
    // Listed once, at creation, in name order. The mask matches in any letter case; a name
    // that holds ".lng" only in other letters gives an empty entry, as the list always had.
    const QStringList files =
        QDir(programFolderPath("language")).entryList({"*.lng"}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
        // The name is cut at the first ".lng": "deutsch.lng" gives "deutsch", and "a.lng.lng"
        // gives "a".
        const qsizetype pos = file.indexOf(".lng");
        language_drop->addItem(pos < 0 ? QString() : file.left(pos));
    }
    if (language_drop->count() > 0)
        language_drop->setCurrentIndex(0);
}

void Tfrm_language::showEvent(QShowEvent* event) {
    FormularUebersetzen(this);
    // The language in use is offered, so OK without a choice keeps it.
    if (const int aktiv = language_drop->findText(AktiveSpracheHolen()); aktiv >= 0)
        language_drop->setCurrentIndex(aktiv);
    // The order matters: translated captions can change the width, and centring needs the final
    // size.
    adjustSize();
    if (frm_main)
        move(frm_main->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void Tfrm_language::btn_okClick() {
    SprachdateiLaden(language_drop->currentText());
    accept();
}

void Tfrm_language::btn_cancelClick() { reject(); }

// Returns true when the key was used. Both callers rely on that to decide whether the event goes
// on to Qt.
bool Tfrm_language::FormKeyDown(int key) {
    return EnterEscapeBehandeln(key, [this] { btn_okClick(); }, [this] { btn_cancelClick(); });
}

bool Tfrm_language::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first, since the cast is valid only for a key event. Returning true ends
    // the event here, so OK or Cancel does not run a second time through keyPressEvent.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void Tfrm_language::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key()))
        QDialog::keyPressEvent(event);
}
