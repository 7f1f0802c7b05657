/*
 * Turns a TransmitterSetting into two file formats and back. The transmitter file carries the byte
 * and integer settings, the reserve channels and one range of up to 99 boxes; its loader goes by
 * the order of the elements and does not read their id attributes. The device list carries boxes
 * alone, through RglXml. Both loaders replace the caller's setting, or its boxes, in one
 * assignment at the end, so a failed parse leaves it as it was.
 */
#include "console/transmitterdatei.h"

#include "radio/rglxml.h"

#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <limits>
#include <optional>

namespace TransmitterDatei {

namespace {

void setting(QXmlStreamWriter& xml, int id, qint64 value) {
    xml.writeEmptyElement("Setting");
    xml.writeAttribute("id", QString::number(id));
    xml.writeAttribute("value", QString::number(value));
}

// A decimal attribute in [low, high]; nullopt when missing or not such a number.
std::optional<qint64> number(const QXmlStreamAttributes& attributes, const QString& name, qint64 low, qint64 high) {
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const qint64 value = attributes.value(name).toString().trimmed().toLongLong(&ok);
    // Parsing in 64 bits lets one check serve byte and 32-bit limits: 256 fails against 0 to 255,
    // 3000000000 against kIntMax.
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

constexpr qint64 kIntMin = std::numeric_limits<qint32>::min();
constexpr qint64 kIntMax = std::numeric_limits<qint32>::max();

} // namespace

bool SaveSettingsXML(QIODevice& device, const TransmitterSetting& s, bool range100) {
    // The declaration goes out as raw bytes first, because the writer below is not told to start a
    // document and so adds none of its own.
    if (device.write(RglXml::kDeclaration) < 0)
        return false;
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement("Transmitter");
    xml.writeStartElement("Settings");
    for (int id = 0; id < int(s.byteSettings.size()); ++id)
        setting(xml, id, s.byteSettings[size_t(id)]);
    // Integer settings continue the numbering after the bytes: with 17 bytes, intSettings[0] gets
    // id 17 and intSettings[3] gets id 20.
    for (int i = 0; i < int(s.intSettings.size()); ++i)
        setting(xml, int(s.byteSettings.size()) + i, s.intSettings[size_t(i)]);
    xml.writeEndElement();
    xml.writeStartElement("ResChannels");
    for (int id = 0; id < int(s.resChannels.size()); ++id) {
        const TransmitterResChannel& c = s.resChannels[size_t(id)];
        xml.writeEmptyElement("Channel");
        xml.writeAttribute("id", QString::number(id));
        xml.writeAttribute("value1", QString::number(c.value1));
        xml.writeAttribute("value2", QString::number(c.value2));
        xml.writeAttribute("value3", QString::number(c.value3));
        xml.writeAttribute("value4", QString::number(c.value4));
        xml.writeAttribute("value5", QString::number(c.value5));
    }
    xml.writeEndElement();
    xml.writeStartElement("Boxes");
    // Ids restart at 0 for either range. With 120 boxes and range100 set, entries 99 to 119 are
    // written as ids 0 to 20, and loading puts them at the front of the table.
    const TransmitterClone::Range range = TransmitterClone::boxRange(s, range100);
    for (int i = 0; i < range.count; ++i) {
        const TransmitterBox& box = s.boxes[range.first + i];
        xml.writeEmptyElement("Box");
        xml.writeAttribute("id", QString::number(i));
        xml.writeAttribute("value", QString::number(box.EProm200));
        xml.writeAttribute("box_id", QString::number(box.ID));
        xml.writeAttribute("type", TransmitterClone::typeCode(box.DType));
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}

bool LoadSettingsXML(QIODevice& device, TransmitterSetting& s, QString* error) {
    // Starting from the current setting means that what the file lacks or gives badly keeps its
    // present value, apart from the boxes, which a Boxes section replaces.
    TransmitterSetting read = s;
    QXmlStreamReader xml(&device);
    if (!xml.readNextStartElement() || xml.name() != u"Transmitter") {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("no transmitter file");
        return false;
    }
    bool boxesEnded = false;
    while (xml.readNextStartElement()) {
        const QStringView section = xml.name();
        if (section == u"Settings") {
            int k = 0;
            while (xml.readNextStartElement()) {
                // k is the position among the Setting elements, 0 to 16 for bytes and 17 to 20 for
                // integers; 21 is the size of both arrays together, and further elements are
                // skipped.
                if (xml.name() == u"Setting" && k < 21) {
                    const bool isByte = k < int(read.byteSettings.size());
                    const auto value = number(xml.attributes(), "value", isByte ? 0 : kIntMin, isByte ? 255 : kIntMax);
                    if (value && isByte)
                        read.byteSettings[size_t(k)] = quint8(*value);
                    else if (value)
                        read.intSettings[size_t(k) - read.byteSettings.size()] = qint32(*value);
                    // A bad value still uses up its position, so those after it do not slide into
                    // the wrong slot.
                    ++k;
                }
                xml.skipCurrentElement();
            }
        } else if (section == u"ResChannels") {
            int j = 0;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"Channel" && j < int(read.resChannels.size())) {
                    const QXmlStreamAttributes a = xml.attributes();
                    const auto v1 = number(a, "value1", 0, 255), v2 = number(a, "value2", 0, 255),
                               v3 = number(a, "value3", 0, 255), v4 = number(a, "value4", kIntMin, kIntMax),
                               v5 = number(a, "value5", kIntMin, kIntMax);
                    // A channel is taken whole or not at all: one bad attribute keeps all five
                    // present values.
                    if (v1 && v2 && v3 && v4 && v5)
                        read.resChannels[size_t(j)] = {quint8(*v1), quint8(*v2), quint8(*v3), qint32(*v4), qint32(*v5)};
                    ++j;
                }
                xml.skipCurrentElement();
            }
        } else if (section == u"Boxes") {
            read.boxes.clear();
            int position = 0;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"Box" && !boxesEnded) {
                    const QXmlStreamAttributes a = xml.attributes();
                    bool ok = false;
                    const qint32 id = a.value("box_id").toString().trimmed().toInt(&ok);
                    if (!ok) {
                        boxesEnded = true; // a box_id that is no number ends the list
                    } else {
                        // An ID below 1 still gets a blank entry, which keeps later boxes at their
                        // positions: IDs 5, 0, 7, 0 give 5, blank, 7 once the loop below has
                        // dropped the trailing blank.
                        while (read.boxes.size() <= position)
                            read.boxes.append(TransmitterBox{});
                        if (id >= 1) {
                            read.boxes[position].ID = id;
                            const qsizetype type = TransmitterClone::typeCodes().indexOf(a.value("type").toString());
                            if (type >= 0)
                                read.boxes[position].DType = quint8(type);
                        }
                        ++position;
                    }
                }
                xml.skipCurrentElement();
            }
            while (!read.boxes.isEmpty() && read.boxes.last().ID < 1)
                read.boxes.removeLast();
        } else {
            xml.skipCurrentElement();
        }
    }
    // readNextStartElement also returns false on malformed XML, so the loops end as if the file
    // were complete; this check tells the two apart.
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        return false;
    }
    s = read;
    return true;
}

bool SaveRGL(QIODevice& device, const TransmitterSetting& s) {
    QList<RglXml::Slot> geraete;
    for (qsizetype i = 0; i < s.boxes.size(); ++i) {
        const QString n = QString::number(i + 1);
        const TransmitterBox& box = s.boxes[i];
        // GeraeteNr and Box both count from 1, while Typ holds the zero-based DType, not the type
        // code used in the transmitter file.
        geraete.append(RglXml::Slot{{"ID", QString::number(box.ID)},
                      {"GeraeteNr", n},
                      {"Typ", QString::number(box.DType)},
                      {"Aktiv", "0"},
                      {"Sleep", "0"},
                      {"AktivTat", "0"},
                      {"Box", n},
                      {"Name", QStringLiteral("Gerät-") + n}});
    }
    while (geraete.size() < kRglSlots)
        geraete.append(RglXml::Slot{{"ID", "0"}});
    return RglXml::write(device, geraete);
}

bool LoadRGL(QIODevice& device, TransmitterSetting& s, QString* error) {
    QString why;
    const QList<RglXml::Slot> geraete = RglXml::read(device, &why);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    QList<TransmitterBox> boxes;
    for (const RglXml::Slot& slot : geraete) {
        bool ok = false;
        const qint32 id = RglXml::value(slot, "ID").remove(' ').toInt(&ok);
        // Empty slots, such as the padding from SaveRGL, are dropped, so boxes behind a gap move
        // up, unlike in LoadSettingsXML.
        if (!ok || id < 1)
            continue;
        // A missing or out-of-range type becomes 0 and the box is still kept.
        const int type = RglXml::value(slot, "Typ").trimmed().toInt(&ok);
        boxes.append({0, id, quint8(ok && type >= 0 && type < TransmitterClone::typeCodes().size() ? type : 0)});
    }
    s.boxes = boxes;
    return true;
}

} // namespace TransmitterDatei
