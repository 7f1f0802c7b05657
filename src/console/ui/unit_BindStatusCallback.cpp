#include "console/ui/unit_BindStatusCallback.h"

#include "app/ui/unit_main.h"

bool TBindStatusCallback::OnProgress(qint64 progress, qint64 maximum, int /*statusCode*/,
                                     const QString& /*statusText*/) {
    if (frm_main)
        frm_main->setWindowTitle(QStringLiteral("Downloaded: %1/%2 bytes").arg(progress).arg(maximum));
    return true;
}
