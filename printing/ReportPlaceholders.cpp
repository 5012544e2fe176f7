/*
 * Replaces the page placeholders of a header or footer text with the page's values.
 */
#include "ReportPlaceholders.h"

#include <QLocale>

#include <utility>

namespace printing {

QString ExpandPagePlaceholders(const QString& text, const TPagePlaceholders& values)
{
    // Text without a brace holds no placeholder, so the locale strings are not built at all.
    if (!text.contains(QLatin1Char('{')))
        return text;
    const QLocale locale;
    const QString date = locale.toString(values.When.date(), QLocale::ShortFormat);
    const QString time = locale.toString(values.When.time(), QLocale::ShortFormat);
    // {DATE_TIME} before {DATE} and {TIME}, which it does not contain as such but reads alike.
    const std::pair<QLatin1String, QString> replacements[] = {
        {QLatin1String("{DATE_TIME}"), date + QLatin1Char(' ') + time},
        {QLatin1String("{DATE}"), date},
        {QLatin1String("{TIME}"), time},
        {QLatin1String("{PAGE_NUMBER}"), QString::number(values.PageNumber)},
        {QLatin1String("{NUMBER_OF_PAGES}"), QString::number(values.PageCount)},
        {QLatin1String("{TITLE}"), values.Title},
    };
    QString result = text;
    // Each placeholder is replaced across the whole text in any letter case, so {page_number}
    // works like {PAGE_NUMBER}. {TITLE} comes last, so placeholders inside a title are left as
    // they are.
    for (const auto& [placeholder, value] : replacements)
        result.replace(placeholder, value, Qt::CaseInsensitive);
    return result;
}

} // namespace printing
