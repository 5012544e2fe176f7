#pragma once

// The pieces of the web export that do not depend on a run: letter groups, the letter and
// page navigation, the names of preview images, links of vendors and designers, and HTML
// escaping of everything a font file contributes to a page.

#include <QString>

#include <array>
#include <map>

namespace webexport {

inline constexpr int kLetterGroupCount = 28;
inline constexpr int kDigitGroup = 0;
inline constexpr int kOtherGroup = 27;

using TGroupCounts = std::array<int, kLetterGroupCount>;

// 0 for a digit, 1..26 for A..Z in either case, 27 for anything else or an empty name.
int LetterGroupOf(const QString& name);
QString GroupLabel(int group);     // "#", "A".."Z", "?"
QString GroupFileKey(int group);   // "no", "a".."z", "un"
QString GroupTitle(int group);     // the page title
// "fonts-" + key + "-" + page + ".html"
QString LetterPageFileName(int group, int page);

// The double quote, ampersand, less-than and greater-than signs as entities.
QString HtmlEscape(const QString& text);

// text cut to length characters followed by "..." when it is longer.
QString CutText(const QString& text, int length);

// A link address that may stand in a page: http, https and mailto URLs only (a font file
// must not put script into the user's pages); empty for anything else.
QString SafeLinkAddress(const QString& url);

// The vendor or designer of a face: the name (cut to 40 characters and "..." when longer
// than 42), as an anchor to url with the full name as its title when url is a safe address.
// Every part escaped.
QString PersonLink(const QString& name, const QString& url);

// "1 font" or "%d fonts".
QString FontCountText(int count);

// The 28 groups separated by spaces (the last only when it has fonts); current -1 for none.
QString LetterNavigation(const TGroupCounts& counts, int current);

// The pages of a group for page p of n; empty for a single page.
QString PageNavigation(int group, int page, int pageCount);

// Pages of a group of count fonts at most maxPerPage each (0 or less: no limit).
int PageCountOf(int count, int maxPerPage);

// Replaces every occurrence of placeholder (ignoring letter case) in text.
void ReplacePlaceholder(QString& text, const QString& placeholder, const QString& value);

// The names of the preview images of one run. A name once given out is never given again,
// so no face's image replaces another's.
class TImageNames {
public:
    // The name for a face's display name, without ".gif".
    QString Take(const QString& faceName);

    // The face name reduced to the characters a file name keeps: ASCII letters and digits in
    // lower case, spaces as "_", at most from the first 32 characters; "font" when empty.
    static QString BaseName(const QString& faceName);

private:
    std::map<QString, int> FUseCounters;
};

} // namespace webexport
