#pragma once

// The main window's Print and Print Preview: the options dialog, the report over the current
// list's faces, the preview, and the print with its progress.

#include <functional>
#include <vector>

class QWidget;

namespace catalogue {
class TFontItem;
}

namespace printing {

enum class TPrintCommand { Print, PrintPreview };

// The faces of the current list: its selected ones or all. Asked once, right after the
// options are confirmed, and copied at once: a list that changes while a dialog is open
// hands over the faces it has then.
using TFaceSource = std::function<std::vector<catalogue::TFontItem*>(bool selectedOnly)>;

void RunPrintCommand(QWidget* parent, TPrintCommand command, bool hasSelection, const TFaceSource& faces);

} // namespace printing
