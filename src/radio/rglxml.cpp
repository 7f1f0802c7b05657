/*
 * Streams a list of slots to XML and back. Writing numbers the slot elements by list position;
 * reading ignores their names and relies on document order, so the position alone ties a slot to
 * its number. Reading gives either the whole list or an empty one.
 */
#include "radio/rglxml.h"

#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace RglXml {

namespace {
const QString kRoot = QStringLiteral("Geräte");
const QString kSlot = QStringLiteral("Gerät-");
} // namespace

bool write(QIODevice& device, const QList<Slot>& geraete) {
    // Must go out before the stream writer adds anything, as an XML declaration is valid only at
    // the very start.
    if (device.write(kDeclaration) < 0)
        return false;
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement(kRoot);
    for (qsizetype n = 0; n < geraete.size(); ++n) {
        xml.writeStartElement(kSlot + QString::number(n + 1));
        for (const auto& [name, text] : geraete[n])
            xml.writeTextElement(name, text);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}

QList<Slot> read(QIODevice& device, QString* error) {
    QXmlStreamReader xml(&device);
    QList<Slot> geraete;
    if (!xml.readNextStartElement() || xml.name() != kRoot) {
        if (error)
            *error = xml.hasError() ? xml.errorString() : QStringLiteral("no device list");
        return {};
    }
    while (xml.readNextStartElement()) {
        Slot slot;
        while (xml.readNextStartElement()) {
            const QString name = xml.name().toString();
            // Reading the text also moves past the child's end tag, which the inner loop needs to
            // find the next sibling.
            slot.append({name, xml.readElementText(QXmlStreamReader::IncludeChildElements)});
        }
        geraete.append(slot);
    }
    // A parse error ends the loops just like a regular end, so a truncated file is noticed only
    // here and its partial list is discarded.
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        return {};
    }
    return geraete;
}

QString value(const Slot& slot, const QString& name) {
    // If a name occurs twice, the first one counts.
    for (const auto& [key, text] : slot)
        if (key == name)
            return text;
    return {};
}

} // namespace RglXml
