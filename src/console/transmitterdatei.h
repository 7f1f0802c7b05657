#pragma once
#include "console/transmittersetting.h"

#include <QString>

class QIODevice;

// The clone window's files: the transmitter file ".trans" and the export and import of its
// box table as a device list ".rgl". Readers work on a copy and change the configuration
// only when the file could be read as such a file.
namespace TransmitterDatei {

// The settings, reserve channels and the box entries of the chosen range.
bool SaveSettingsXML(QIODevice& device, const TransmitterSetting& s, bool range100);
bool LoadSettingsXML(QIODevice& device, TransmitterSetting& s, QString* error = nullptr);

// Each box entry as a device, then ID-only slots up to 198.
bool SaveRGL(QIODevice& device, const TransmitterSetting& s);
bool LoadRGL(QIODevice& device, TransmitterSetting& s, QString* error = nullptr);

inline constexpr int kRglSlots = 198;

} // namespace TransmitterDatei
