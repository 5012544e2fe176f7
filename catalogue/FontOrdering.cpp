#include "FontOrdering.h"

#include "FontItem.h"

#include <QLocale>

namespace catalogue {

TFontCollator::TFontCollator()
    : FCollator(QLocale())
    , FCLocale(QLocale().language() == QLocale::C)
{
    FCollator.setCaseSensitivity(Qt::CaseInsensitive);
}

QCollatorSortKey TFontCollator::SortKey(const QString& text) const
{
    // In the C locale Qt compares without case but makes keys of the bytes as they are.
    return FCollator.sortKey(FCLocale ? text.toCaseFolded() : text);
}

int CompareFamilyNames(const TFontCollator& collator, const QString& a, const QString& b)
{
    return collator.Compare(a, b);
}

int CompareFaces(const TFontCollator& collator, const TFontItem& a, const TFontItem& b)
{
    if (a.Weight() != b.Weight())
        return a.Weight() < b.Weight() ? -1 : 1;
    if (a.Italic() != b.Italic())
        return a.Italic() ? 1 : -1;
    return collator.Compare(a.FontFile(), b.FontFile());
}

} // namespace catalogue
