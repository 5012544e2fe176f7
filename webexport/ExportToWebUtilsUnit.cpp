/*
 * Helpers that place faces into 28 letter groups, name and link the letter pages, build the letter
 * and page navigation, escape and shorten texts from font files, and hand out unique preview image
 * names. Only TImageNames keeps state: every name it gave during one run.
 */
#include "ExportToWebUtilsUnit.h"

#include <QUrl>

#include <cstdlib>

namespace webexport {

namespace {

constexpr int kShownPersonLength = 40;
constexpr int kLongestWholePersonName = 42;
constexpr int kImageNameSourceLength = 32;

// The title attribute is left out for a null title, as PageLink passes. href and title are
// escaped; content must already be HTML.
QString Anchor(const QString& href, const QString& title, const QString& content)
{
    QString result = QStringLiteral("<a href=\"") + HtmlEscape(href) + QLatin1Char('"');
    if (!title.isNull())
        result += QStringLiteral(" title=\"") + HtmlEscape(title) + QLatin1Char('"');
    return result + QLatin1Char('>') + content + QStringLiteral("</a>");
}

QString HotSpan(const QString& content)
{
    return QStringLiteral("<span class=\"hot\">") + content + QStringLiteral("</span>");
}

QString PageLink(int group, int page, const QString& text)
{
    return Anchor(QStringLiteral("./") + LetterPageFileName(group, page), QString(), text);
}

} // namespace

// Only the first character counts, and only ASCII letters and digits: "arial" and "Arial" both
// give 1, while an accented capital goes to 27.
int LetterGroupOf(const QString& name)
{
    if (name.isEmpty())
        return kOtherGroup;
    const char16_t c = name.front().unicode();
    if (c >= u'0' && c <= u'9')
        return kDigitGroup;
    if (c >= u'A' && c <= u'Z')
        return c - u'A' + 1;
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 1;
    return kOtherGroup;
}

QString GroupLabel(int group)
{
    if (group == kDigitGroup)
        return QStringLiteral("#");
    if (group >= 1 && group <= 26)
        return QString(QChar(u'A' + group - 1));
    return QStringLiteral("?");
}

QString GroupFileKey(int group)
{
    if (group == kDigitGroup)
        return QStringLiteral("no");
    if (group >= 1 && group <= 26)
        return QString(QChar(u'a' + group - 1));
    return QStringLiteral("un");
}

QString GroupTitle(int group)
{
    if (group == kDigitGroup)
        return QStringLiteral("Fonts starting with a digit");
    if (group >= 1 && group <= 26)
        return QStringLiteral("Fonts starting with letter ") + GroupLabel(group);
    return QStringLiteral("Other fonts");
}

QString LetterPageFileName(int group, int page)
{
    return QStringLiteral("fonts-") + GroupFileKey(group) + QLatin1Char('-') + QString::number(page)
           + QStringLiteral(".html");
}

QString HtmlEscape(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': result += QLatin1String("&quot;"); break;
        case u'&': result += QLatin1String("&amp;"); break;
        case u'<': result += QLatin1String("&lt;"); break;
        case u'>': result += QLatin1String("&gt;"); break;
        default: result += c;
        }
    }
    return result;
}

QString CutText(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    return text.left(length) + QStringLiteral("...");
}

// Accepts http and https only with a host, and mailto only with a non-empty path. Blank input, a
// URL invalid under strict parsing or any other scheme gives an empty string. The trimmed text is
// returned, not the parsed URL.
QString SafeLinkAddress(const QString& url)
{
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QUrl parsed(trimmed, QUrl::StrictMode);
    if (!parsed.isValid())
        return {};
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return parsed.host().isEmpty() ? QString() : trimmed;
    if (scheme == QLatin1String("mailto"))
        return parsed.path().isEmpty() ? QString() : trimmed;
    return {};
}

// A name of 43 or more characters is cut to 40 plus "...". Names of 41 or 42 stay whole, since the
// cut form would be 43 characters, no shorter.
QString PersonLink(const QString& name, const QString& url)
{
    const QString shown = name.size() > kLongestWholePersonName ? name.left(kShownPersonLength) + QStringLiteral("...")
                                                                : name;
    const QString address = SafeLinkAddress(url);
    if (address.isEmpty())
        return HtmlEscape(shown);
    return Anchor(address, name, HtmlEscape(shown));
}

QString FontCountText(int count)
{
    return count == 1 ? QStringLiteral("1 font") : QStringLiteral("%1 fonts").arg(count);
}

// Group 0 gets no leading space. The loop stops at an empty group 27, the only group that can be
// left out. The current group is highlighted even without fonts, another empty group is plain
// text, and the rest link to their first page with the font count as title.
QString LetterNavigation(const TGroupCounts& counts, int current)
{
    QString result;
    for (int group = 0; group < kLetterGroupCount; ++group) {
        if (group == kOtherGroup && counts[group] == 0)
            break;
        if (group != 0)
            result += QLatin1Char(' ');
        const QString label = HtmlEscape(GroupLabel(group));
        if (group == current)
            result += HotSpan(label);
        else if (counts[group] == 0)
            result += label;
        else
            result += Anchor(QStringLiteral("./") + LetterPageFileName(group, 1), FontCountText(counts[group]), label);
    }
    return result;
}

// Page p of 15 of 40 gives: Prev, "1...", pages 6 to 24 with 15 highlighted, "... 40", Next; pages
// further than 9 from p are left out.
QString PageNavigation(int group, int page, int pageCount)
{
    if (pageCount <= 1)
        return {};
    const int p = page;
    const int n = pageCount;
    QString result;
    if (p != 1)
        result += PageLink(group, p - 1, QStringLiteral("Prev")) + QLatin1Char(' ');
    if (p > 11)
        result += PageLink(group, 1, QStringLiteral("1")) + QStringLiteral("... ");
    for (int k = 1; k <= n; ++k) {
        if (k == p)
            result += HotSpan(QString::number(k)) + QLatin1Char(' ');
        else if (std::abs(k - p) < 10 || p == 11 || n == p + 10)
            result += PageLink(group, k, QString::number(k)) + QLatin1Char(' ');
    }
    if (p < n - 10)
        result += QStringLiteral("... ") + PageLink(group, n, QString::number(n));
    if (p < n)
        result += QLatin1Char(' ') + PageLink(group, p + 1, QStringLiteral("Next"));
    return result;
}

// Rounds up: 45 fonts at 20 per page give 44 / 20 + 1 = 3; an empty group has no pages.
int PageCountOf(int count, int maxPerPage)
{
    if (count <= 0)
        return 0;
    if (maxPerPage <= 0)
        return 1;
    return (count - 1) / maxPerPage + 1;
}

// Case-insensitive, so a template may write {title} for {TITLE}.
void ReplacePlaceholder(QString& text, const QString& placeholder, const QString& value)
{
    text.replace(placeholder, value, Qt::CaseInsensitive);
}

// Only the first 32 characters are looked at, and other characters are dropped: "Arial Black-Bold"
// gives "arial_blackbold".
QString TImageNames::BaseName(const QString& faceName)
{
    QString result;
    for (const QChar c : faceName.left(kImageNameSourceLength)) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            result += c;
        else if (u >= u'A' && u <= u'Z')
            result += QChar(u - u'A' + u'a');
        else if (u == u' ')
            result += QLatin1Char('_');
    }
    return result.isEmpty() ? QStringLiteral("font") : result;
}

// The first face of a base gets it bare; later ones get base plus that base's counter. Every name
// given out is entered with counter 1, so it can serve as a base too. "Arial1", "Arial", "Arial"
// give arial1, arial, then arial2.
QString TImageNames::Take(const QString& faceName)
{
    const QString base = BaseName(faceName);
    auto found = FUseCounters.find(base);
    if (found == FUseCounters.end()) {
        FUseCounters.emplace(base, 1);
        return base;
    }
    // "arial", "arial1", "arial2", ...; a number that a face's own name took already
    // (a face named "Arial1") is passed over.
    QString name;
    do {
        name = base + QString::number(found->second);
        ++found->second;
    } while (FUseCounters.count(name) != 0);
    FUseCounters.emplace(name, 1);
    return name;
}

} // namespace webexport
