#pragma once
#include <QString>
#include <QtGlobal>

class QNetworkReply;

// The progress of a file download, shown in the main window's caption.
class TBindStatusCallback {
public:
    // The caption becomes "Downloaded: ", the bytes so far, "/", the bytes in all and " bytes".
    // True: the download goes on.
    bool OnProgress(qint64 progress, qint64 maximum, int statusCode = 0, const QString& statusText = {});
    // Feeds the download's progress to OnProgress until the reply ends.
    static void beobachten(QNetworkReply* reply);
};
