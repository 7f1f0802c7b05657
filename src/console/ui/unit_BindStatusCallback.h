#pragma once
#include <QtGlobal>

class QNetworkReply;

// The progress of a file download in the main window's caption.
namespace BindStatusCallback {

// The caption becomes "Downloaded: " progress "/" maximum " bytes".
void OnProgress(qint64 progress, qint64 maximum);
// Feeds the download's progress to OnProgress until the reply ends.
void beobachten(QNetworkReply* reply);

} // namespace BindStatusCallback
