#include "console/ui/unit_BindStatusCallback.h"

#include "app/ui/unit_main.h"

#include <QNetworkReply>

namespace BindStatusCallback {

void OnProgress(qint64 progress, qint64 maximum) {
    if (frm_main)
        frm_main->setWindowTitle(QStringLiteral("Downloaded: ") + QString::number(progress) + "/" +
                                 QString::number(maximum) + QStringLiteral(" bytes"));
}

void beobachten(QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, &OnProgress);
}

} // namespace BindStatusCallback
