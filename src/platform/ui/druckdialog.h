#pragma once
#include <functional>

class QPrinter;
class QWidget;

// The print dialog of the program: the operator picks the printer (Qt's PDF printer among
// them) and the copies into `printer`. False when cancelled. Tests put a handler of their own
// in its place, which points the printer at a PDF file.
namespace DruckDialog {

using Handler = std::function<bool(QPrinter& printer, QWidget* parent)>;

bool exec(QPrinter& printer, QWidget* parent);
// An empty handler brings the real dialog back.
void setHandler(Handler handler);

} // namespace DruckDialog
