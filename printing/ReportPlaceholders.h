#pragma once

// The placeholders of header and footer texts, replaced in any letter case, every occurrence.

#include <QDateTime>
#include <QString>

namespace printing {

struct TPagePlaceholders {
    QString Title;
    int PageNumber = 0;
    int PageCount = 0;
    QDateTime When;  // the report's creation time in the preview, the print time on paper
};

QString ExpandPagePlaceholders(const QString& text, const TPagePlaceholders& values);

} // namespace printing
