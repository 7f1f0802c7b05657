#pragma once
#include <QString>
#include <QStringList>

// Downloaded firmware files ("*.bin*") are sorted into one subfolder per product of the
// firmware folder. Widget-free; the firmware window calls it before the file choice.
namespace FirmwareSortierung {

// The file name up to its second "_", or up to the third when an upper-case letter follows
// the second; empty with fewer than two "_".
QString produktPrefix(const QString& fileName);

// Copies every firmware file of the source folders into target/prefix (overwriting) and
// deletes the source after a good copy. Folders or files that fail are skipped and stay.
void DownloadsEinsortieren(const QString& target, const QStringList& sources);

} // namespace FirmwareSortierung
