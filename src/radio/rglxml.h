#pragma once
#include <QList>
#include <QPair>
#include <QString>

class QIODevice;

// The device-list file ".rgl" as XML: the root "Geräte" holding one element "Gerät-" n per
// slot, each with text children. This layer knows only that shape; what a slot holds is up
// to its callers (the receiver window's device list, the clone window's box table).
namespace RglXml {

// The declaration of the system's XML files, written by hand: the stream writer would name
// the encoding "UTF-8" where files in use carry "utf-8". The writer adds the line break.
inline constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// One slot's children in the order they are written, such as {"ID", "0"}.
using Slot = QList<QPair<QString, QString>>;

// Writes the declaration, the root and the geraete numbered from 1, indented by two blanks.
bool write(QIODevice& device, const QList<Slot>& geraete);

// Reads the elements under the root "Geräte" in document order, each as its children's
// names and texts; an empty list with a message in error when the file is not such a list.
QList<Slot> read(QIODevice& device, QString* error = nullptr);

// The text of the child named name, empty when the slot has none.
QString value(const Slot& slot, const QString& name);

} // namespace RglXml
