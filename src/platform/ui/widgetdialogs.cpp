/*
 * Answers the dialog service's requests with modal Qt dialogs, so each call returns only when the
 * operator has closed the box. message() translates the kind and the button set into Qt's values
 * and the pressed button back into an Answer; the other two pass the request's fields on. The
 * active window becomes the parent, and with none the dialog stands alone.
 */
#include "platform/ui/widgetdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

Dialogs::Answer WidgetDialogs::message(const Dialogs::Shown& box) {
    using Dialogs::Answer;
    using Dialogs::Buttons;
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (box.kind) {
    case Dialogs::Kind::Error:
        icon = QMessageBox::Critical;
        break;
    case Dialogs::Kind::Warning:
        icon = QMessageBox::Warning;
        break;
    case Dialogs::Kind::Information:
        icon = QMessageBox::Information;
        break;
    case Dialogs::Kind::Confirmation:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (box.buttons) {
    case Buttons::Ok:
        buttons = QMessageBox::Ok;
        break;
    case Buttons::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case Buttons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesCancel:
        buttons = QMessageBox::Yes | QMessageBox::Cancel;
        break;
    }
    // The texts break lines with LF CR; show them as one line break each.
    QString text = box.text;
    // "a\n\rb" becomes "a\nb"; a lone LF stays as it is.
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    // A box without a title of its own carries the program's display name.
    QMessageBox mb(icon, box.title.isEmpty() ? QApplication::applicationDisplayName() : box.title, text,
                   buttons, QApplication::activeWindow());
    switch (mb.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return box.buttons == Buttons::Ok || box.buttons == Buttons::OkCancel ? Answer::Ok : Answer::Cancel;
    }
}

QString WidgetDialogs::fileName(const Dialogs::FileRequest& request) {
    QWidget* parent = QApplication::activeWindow();
    if (request.save) {
        // Folder "/shows" and name "a.txt" start the dialog at "/shows/a.txt". Without a name the
        // folder alone is passed, so no stray slash is added and no name is filled in.
        const QString start = request.proposedName.isEmpty() ? request.folder
                                                             : request.folder + "/" + request.proposedName;
        // The program asks its own overwrite question.
        return QFileDialog::getSaveFileName(parent, request.title, start, request.filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
    // A proposed name plays no part when opening. Both file dialogs return an empty string on
    // cancel.
    return QFileDialog::getOpenFileName(parent, request.title, request.folder, request.filter);
}

QString WidgetDialogs::text(const Dialogs::TextRequest& request, bool* ok) {
    // An empty text can be a real entry, so the caller tells it from a cancel by `ok`, which Qt
    // sets. A hidden text is masked while typed.
    return QInputDialog::getText(QApplication::activeWindow(), request.title, request.label,
                                 request.hidden ? QLineEdit::Password : QLineEdit::Normal, request.prefilled, ok);
}
