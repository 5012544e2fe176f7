/*
 * Helpers that make a standalone copy of a font item and tell whether one item is a copy of
 * another.
 */
#include "FontOperationCatalogue.h"

#include "platform/FileOperations.h"

namespace operations {

std::unique_ptr<catalogue::TFontItem> DetachedCopy(const catalogue::TFontItem& item)
{
    auto copy = std::make_unique<catalogue::TFontItem>(item.FamilyNameText(), false);
    copy->CopyFrom(item);
    copy->SetFaceIndex(item.FaceIndex());
    return copy;
}

bool IsCopyOf(const catalogue::TFontItem& item, const catalogue::TFontItem& other)
{
    // Two empty paths count as the same. Two non-empty paths must have identical files.
    const auto same = [](const QString& a, const QString& b) {
        return a.isEmpty() ? b.isEmpty() : !b.isEmpty() && platform::FilesIdentical(a, b);
    };
    // A copy must have a font file at a different absolute path with the same contents, and
    // matching second files.
    return !item.FontFile().isEmpty()
        && platform::AbsolutePath(item.FontFile()) != platform::AbsolutePath(other.FontFile())
        && same(item.FontFile(), other.FontFile()) && same(item.SecondFile(), other.SecondFile());
}

} // namespace operations
