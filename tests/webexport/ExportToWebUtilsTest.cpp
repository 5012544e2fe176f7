// Letter groups, navigation, image names and links of the web export.

#include "webexport/ExportToWebUtilsUnit.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace webexport;

namespace {

// The navigation as a person reads it: the current item in brackets, links as their text
// followed by "->" and the target page when it is not the obvious one.
QString Readable(const QString& html)
{
    // Readable works by two regex rewrites and then collapsing whitespace.
    QString text = html;
    // A current-page span such as <span class="hot">2</span> becomes [2].
    text.replace(QRegularExpression(QStringLiteral("<span class=\"hot\">([^<]*)</span>")), QStringLiteral("[\\1]"));
    // A link to ./fonts-a-3.html with text 3 becomes 3(3). The group key is dropped, so the
    // expected strings hold whatever group the navigation belongs to.
    text.replace(QRegularExpression(QStringLiteral("<a href=\"\\./fonts-([a-z]+)-(\\d+)\\.html\">([^<]*)</a>")),
                 QStringLiteral("\\3(\\2)"));
    // simplified() trims the ends and collapses the double space that the raw navigation puts
    // before Next, as the last PageNavigation check shows.
    return text.simplified();
}

} // namespace

// Each name goes through LetterGroupOf, and its group number through the label, file key and title
// helpers. Digits give group 0 and letters give 1 to 26 regardless of case. Everything else,
// including empty names, accented first letters and names beginning with "@", gives group 27.
TEST(ExportToWebUtils, LetterGroupsByFirstCharacter)
{
    // group is the expected index, label the navigation text, key the part used in file names, and
    // title the page heading.
    const struct {
        const char16_t* name;
        int group;
        const char* label;
        const char* key;
        const char* title;
    } cases[] = {
        {u"7 Segment", 0, "#", "no", "Fonts starting with a digit"},
        {u"Arial", 1, "A", "a", "Fonts starting with letter A"},
        {u"arial", 1, "A", "a", "Fonts starting with letter A"},
        {u"zapf", 26, "Z", "z", "Fonts starting with letter Z"},
        {u"\u00e9l\u00e9gante", 27, "?", "un", "Other fonts"},
        {u"", 27, "?", "un", "Other fonts"},
        {u"@Batang", 27, "?", "un", "Other fonts"},
    };
    for (const auto& c : cases) {
        // The names are given as char16_t literals so that non-Latin-1 letters survive into the
        // QString.
        const QString name = QString::fromUtf16(c.name);
        // Inside the loop, SCOPED_TRACE makes any failure report which name it came from.
        SCOPED_TRACE(name.toStdString());
        const int group = LetterGroupOf(name);
        EXPECT_EQ(group, c.group);
        EXPECT_EQ(GroupLabel(group), QLatin1String(c.label));
        EXPECT_EQ(GroupFileKey(group), QLatin1String(c.key));
        EXPECT_EQ(GroupTitle(group), QLatin1String(c.title));
    }
    // The file name is built from group 27's key "un" and the page number 3.
    EXPECT_EQ(LetterPageFileName(27, 3), QStringLiteral("fonts-un-3.html"));
}

// The first PageNavigation argument is the group, here 1 (key "a"). Prev and Next appear only when
// a neighbouring page exists. Page 12 of 30 shows 3 to 21, nine pages on either side, with 1 and
// 30 reached across an ellipsis.
TEST(ExportToWebUtils, PageNavigation)
{
    const struct {
        int page;
        int pages;
        const char* readable;
    } cases[] = {
        {1, 3, "[1] 2(2) 3(3) Next(2)"},
        {2, 3, "Prev(1) 1(1) [2] 3(3) Next(3)"},
        {3, 3, "Prev(2) 1(1) 2(2) [3]"},
        {1, 30, "[1] 2(2) 3(3) 4(4) 5(5) 6(6) 7(7) 8(8) 9(9) 10(10) ... 30(30) Next(2)"},
        {11, 30,
         "Prev(10) 1(1) 2(2) 3(3) 4(4) 5(5) 6(6) 7(7) 8(8) 9(9) 10(10) [11] 12(12) 13(13) 14(14) 15(15) 16(16) "
         "17(17) 18(18) 19(19) 20(20) 21(21) 22(22) 23(23) 24(24) 25(25) 26(26) 27(27) 28(28) 29(29) 30(30) "
         "... 30(30) Next(12)"},
        {12, 30,
         "Prev(11) 1(1)... 3(3) 4(4) 5(5) 6(6) 7(7) 8(8) 9(9) 10(10) 11(11) [12] 13(13) 14(14) 15(15) 16(16) "
         "17(17) 18(18) 19(19) 20(20) 21(21) ... 30(30) Next(13)"},
        {25, 30,
         "Prev(24) 1(1)... 16(16) 17(17) 18(18) 19(19) 20(20) 21(21) 22(22) 23(23) 24(24) [25] 26(26) 27(27) "
         "28(28) 29(29) 30(30) Next(26)"},
        // With ten pages after the current one every page is listed.
        {5, 15,
         "Prev(4) 1(1) 2(2) 3(3) 4(4) [5] 6(6) 7(7) 8(8) 9(9) 10(10) 11(11) 12(12) 13(13) 14(14) 15(15) Next(6)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(Readable(PageNavigation(1, c.page, c.pages)), QLatin1String(c.readable));
    }
    // A single page produces an empty string: no navigation at all.
    EXPECT_EQ(PageNavigation(1, 1, 1), QString());
    // Page 1 of three: no Prev, and the current page a span of class hot.
    EXPECT_EQ(PageNavigation(1, 1, 3),
              QStringLiteral("<span class=\"hot\">1</span> <a href=\"./fonts-a-2.html\">2</a> "
                             "<a href=\"./fonts-a-3.html\">3</a>  <a href=\"./fonts-a-2.html\">Next</a>"));
}

TEST(ExportToWebUtils, PageCounts)
{
    // The count rounds up: 25 items at 10 per page need 3 pages, while 20 need exactly 2.
    EXPECT_EQ(PageCountOf(25, 10), 3);
    EXPECT_EQ(PageCountOf(20, 10), 2);
    EXPECT_EQ(PageCountOf(1, 10), 1);
    // A zero or negative per-page count gives a single page.
    EXPECT_EQ(PageCountOf(25, 0), 1);
    EXPECT_EQ(PageCountOf(25, -5), 1);
}

TEST(ExportToWebUtils, LetterNavigation)
{
    // TGroupCounts is indexed by group number, and {} starts every count at zero.
    TGroupCounts counts{};
    counts[1] = 1;   // A
    counts[3] = 12;  // C
    // With -1 as the current group, nothing is marked hot. Groups without fonts (#, B, D) are
    // plain labels. Groups with fonts link to their first page, with a title giving the count,
    // singular for 1.
    const QString main = LetterNavigation(counts, -1);
    EXPECT_TRUE(main.startsWith(QStringLiteral("# <a href=\"./fonts-a-1.html\" title=\"1 font\">A</a> B "
                                               "<a href=\"./fonts-c-1.html\" title=\"12 fonts\">C</a> D")));
    // "?" only with fonts of its own.
    EXPECT_TRUE(main.endsWith(QStringLiteral(" Z")));
    // Group 27 gets fonts, and group 3 (C) becomes current: C turns from a link into a hot span,
    // and "?" appears as a link to fonts-un-1.html.
    counts[27] = 2;
    const QString current = LetterNavigation(counts, 3);
    EXPECT_NE(current.indexOf(QStringLiteral(" <span class=\"hot\">C</span> ")), -1);
    EXPECT_TRUE(current.endsWith(QStringLiteral(" Z <a href=\"./fonts-un-1.html\" title=\"2 fonts\">?</a>")));
}

// Take lowercases the base name and, if it is taken, appends the lowest number whose result is not
// yet taken. "Arial1" after arial1 gives arial11. "Courier" after courier1 skips 1 and gives
// courier2.
TEST(ExportToWebUtils, ImageNames)
{
    TImageNames names;
    EXPECT_EQ(names.Take(QStringLiteral("Arial")), QStringLiteral("arial"));
    EXPECT_EQ(names.Take(QStringLiteral("Arial")), QStringLiteral("arial1"));
    EXPECT_EQ(names.Take(QStringLiteral("ARIAL")), QStringLiteral("arial2"));
    // A face whose own name is a taken numbered name gets a number of its own.
    EXPECT_EQ(names.Take(QStringLiteral("Arial1")), QStringLiteral("arial11"));
    EXPECT_EQ(names.Take(QStringLiteral("Arial")), QStringLiteral("arial3"));

    TImageNames other;
    EXPECT_EQ(other.Take(QStringLiteral("Courier1")), QStringLiteral("courier1"));
    EXPECT_EQ(other.Take(QStringLiteral("Courier")), QStringLiteral("courier"));
    EXPECT_EQ(other.Take(QStringLiteral("Courier")), QStringLiteral("courier2"));

    // BaseName turns spaces into underscores and drops punctuation and non-ASCII characters. If
    // nothing is left it falls back to "font". It keeps at most 32 characters, so the 36-character
    // input loses its last four.
    EXPECT_EQ(TImageNames::BaseName(QStringLiteral("Times New Roman Bold")), QStringLiteral("times_new_roman_bold"));
    EXPECT_EQ(TImageNames::BaseName(QStringLiteral("A-B.C/D\\E\"<F>")), QStringLiteral("abcdef"));
    EXPECT_EQ(TImageNames::BaseName(QString::fromUtf16(u"\u00e9\u4e2d")), QStringLiteral("font"));
    EXPECT_EQ(TImageNames::BaseName(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789")),
              QStringLiteral("abcdefghijklmnopqrstuvwxyz012345"));
}

TEST(ExportToWebUtils, PersonLinks)
{
    // Names up to 42 characters stay whole, and longer ones are cut to 40 plus "...". The
    // 43-character name sits just over that limit.
    const QString name43 = QStringLiteral("Very Long Type Foundry Name Incorporated 12");
    ASSERT_EQ(name43.size(), 43);
    EXPECT_EQ(PersonLink(name43, QString()), name43.left(40) + QStringLiteral("..."));
    const QString name42 = name43.left(42);
    EXPECT_EQ(PersonLink(name42, QString()), name42);
    // With an address, the title holds the full escaped name and the link text holds the cut one.
    // The & in the address becomes &amp;.
    EXPECT_EQ(PersonLink(name43, QStringLiteral("https://example.com/a?b=1&c=2")),
              QStringLiteral("<a href=\"https://example.com/a?b=1&amp;c=2\" title=\"") + name43 + QStringLiteral("\">")
                  + name43.left(40) + QStringLiteral("...</a>"));
    // The name is escaped the same way in both the title and the link text.
    EXPECT_EQ(PersonLink(QStringLiteral("A&B \"<i>\""), QStringLiteral("mailto:type@example.com")),
              QStringLiteral("<a href=\"mailto:type@example.com\" title=\"A&amp;B &quot;&lt;i&gt;&quot;\">"
                             "A&amp;B &quot;&lt;i&gt;&quot;</a>"));
    // Only http, https and mailto addresses become links.
    for (const char* url : {"javascript:alert(1)", "JAVASCRIPT:alert(1)", "data:text/html,<script>", "file:///etc/passwd",
                            "http://", "www.example.com", "\" onclick=\"x"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(PersonLink(QStringLiteral("Vendor"), QLatin1String(url)), QStringLiteral("Vendor"));
    }
    // Surrounding spaces are trimmed, but the case of the scheme and host is kept. The scheme
    // check itself ignores case.
    EXPECT_EQ(SafeLinkAddress(QStringLiteral(" HTTP://Example.com ")), QStringLiteral("HTTP://Example.com"));
}

TEST(ExportToWebUtils, EscapingAndCutting)
{
    // <, >, " and & are escaped, and the single quote is left as it is.
    EXPECT_EQ(HtmlEscape(QStringLiteral("<script>\"a\" & 'b'</script>")),
              QStringLiteral("&lt;script&gt;&quot;a&quot; &amp; 'b'&lt;/script&gt;"));
    // Text of exactly the limit stays whole; one character more is cut to the limit plus "...".
    EXPECT_EQ(CutText(QString(100, u'x'), 100), QString(100, u'x'));
    EXPECT_EQ(CutText(QString(101, u'x'), 100), QString(100, u'x') + QStringLiteral("..."));
    QString text = QStringLiteral("{Title} and {TITLE} and {title}");
    // The placeholder matches regardless of case, and every occurrence is replaced.
    ReplacePlaceholder(text, QStringLiteral("{TITLE}"), QStringLiteral("X"));
    EXPECT_EQ(text, QStringLiteral("X and X and X"));
}
