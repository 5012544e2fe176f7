#pragma once

// The rich-text pages of the welcome and update-reminder dialogs: a QTextBrowser filled
// paragraph by paragraph in the seven text styles of these pages, with numbered links that
// open through the desktop.

#include <QString>
#include <QTextCursor>

class QImage;
class QTextBrowser;
class QTextCharFormat;
class QUrl;

namespace app {

// The text styles: 0 body, 1 title, 2 heading, 3 remark, 4 link, 5 remark link, 6 spacer.
inline constexpr int kRichStyleCount = 7;
QTextCharFormat RichPageStyle(int style);

// Links are numbered from this (the n-th link of a page has 100 + n); the number is the
// link's anchor name.
inline constexpr int kFirstLinkNumber = 100;

class TRichPage {
public:
    // Empties the view and prepares it: white page, links handled by OpenRichPageLink.
    explicit TRichPage(QTextBrowser& view);

    void AddPicture(const QImage& picture);
    // The program's icon at size pixels, the picture both pages start with.
    void AddProgramPicture(int size);
    void NewParagraph();
    void AddText(const QString& text, int style);
    // A link in style 4: its text and the address it opens.
    void AddLink(const QString& text, const QString& address);
    // The small picture after a link that leads out of the program.
    void AddLinkIcon();
    // A line of style 6 in a paragraph of its own.
    void AddSpacer();
    int LinkCount() const { return FLinks; }

private:
    QTextBrowser& FView;
    QTextCursor FCursor;
    int FLinks = 0;
    bool FEmpty = true;
};

// Opens a page link: http, https and mailto addresses in the desktop's browser or mail
// program, and files of the program's own data folder (help pages, the manual). Anything
// else is refused. Empty on success, else why not (also shown to the user).
QString OpenRichPageLink(const QUrl& link);

} // namespace app
