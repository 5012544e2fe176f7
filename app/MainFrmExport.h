#pragma once

// Tools › Export Font Information: the export wizard over the current font list.

class QWidget;

namespace app {

class TFontListView;

// Opens the wizard for list (all its rows, or its selected rows); nothing without a list.
void ExportFontInformationOf(QWidget* owner, const TFontListView* list);
// The command is offered while the list has rows.
bool ExportFontInformationEnabled(const TFontListView* list);

} // namespace app
