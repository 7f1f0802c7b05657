/*
 * Writes a network reply's download progress into the main window's caption, if that window
 * exists.
 */
#include "console/ui/unit_BindStatusCallback.h"

#include "app/ui/unit_main.h"

#include <QNetworkReply>

bool TBindStatusCallback::OnProgress(qint64 progress, qint64 maximum, int /*statusCode*/,
                                     const QString& /*statusText*/) {
    if (frm_main)
        frm_main->setWindowTitle(QStringLiteral("Downloaded: ") + QString::number(progress) + "/" +
                                 QString::number(maximum) + QStringLiteral(" bytes"));
    return true;
}

void TBindStatusCallback::beobachten(QNetworkReply* reply) {
    // With the reply as context the connection ends with it. OnProgress keeps no state, so a
    // temporary object per signal is enough.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [](qint64 progress, qint64 maximum) { TBindStatusCallback().OnProgress(progress, maximum); });
}
