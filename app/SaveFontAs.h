#pragma once

// Saving the selected font to a file of the user's choice: what the save dialog offers for
// the font's kind, and the writing itself. Every file is written whole to a temporary name
// beside the chosen one and renamed into place, so a failed copy never leaves a half file and
// a file that is replaced is either replaced whole or kept.

#include "platform/FileResult.h"

#include <QString>

namespace catalogue {
class TFontItem;
} // namespace catalogue

namespace app {

struct TSaveFontAsDialogSetup {
    QString Filter;         // one filter, in the file dialog's form "Text (*.ext)"
    QString DefaultSuffix;  // added to a typed name without one; empty for any kind
    QString ProposedName;   // a file name without folder
};

// Whether the font can be saved at all: its file exists, or the font engine holds its data.
bool FontSavable(const catalogue::TFontItem& face);
// The text shown when it cannot.
QString UnknownSourceMessage(const catalogue::TFontItem& face);

TSaveFontAsDialogSetup SaveFontAsDialogSetup(const catalogue::TFontItem& face);

// The display name as a file name: characters a file name cannot hold are replaced.
QString FileNameOfDisplayName(const QString& displayName);

// Where the second file (a Type 1 outline beside its metrics file) goes: the chosen path
// with the second file's own extension.
QString SecondFileTarget(const QString& chosenPath, const QString& secondFile);

struct TSaveFontAsResult {
    platform::TFileResult Result;
    QString FontTarget;    // where the font file or the font data went
    QString SecondTarget;  // where the second file went; empty when there is none
};

// Writes the font to path: a copy of its file (and of its second file beside it), or, for a
// TrueType or OpenType font without a file, the font data that the font engine holds for it.
TSaveFontAsResult SaveFontToFile(catalogue::TFontItem& face, const QString& path);

} // namespace app
