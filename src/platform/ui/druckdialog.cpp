/*
 * Shows Qt's print dialog on the given printer, unless a handler is set, which then answers
 * instead and stays in force until replaced.
 */
#include "platform/ui/druckdialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {
DruckDialog::Handler& handler() {
    static DruckDialog::Handler h;
    return h;
}
} // namespace

bool DruckDialog::exec(QPrinter& printer, QWidget* parent) {
    if (handler())
        return handler()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void DruckDialog::setHandler(Handler h) {
    handler() = std::move(h);
}
