#pragma once
#include "platform/ui/druckdialog.h"

#include <QPrinter>
#include <QProcess>
#include <QString>

// The print dialog answered as an operator would who picks Qt's PDF printer: the printout goes
// into `pdf` with `kopien` copies. `abbrechen` cancels the dialog instead.
inline void druckeInPdf(const QString& pdf, int kopien = 1, bool abbrechen = false) {
    DruckDialog::setHandler([pdf, kopien, abbrechen](QPrinter& printer, QWidget*) {
        if (abbrechen)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setCopyCount(kopien);
        return true;
    });
}

// The output of a poppler tool (pdftotext, pdfinfo) for a PDF file; empty when it failed.
inline QString popplerAusgabe(const QString& tool, const QStringList& argumente) {
    QProcess p;
    p.start(tool, argumente);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
