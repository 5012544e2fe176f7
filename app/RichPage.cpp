/*
 * Builds the welcome and update-reminder pages in a QTextBrowser through one text cursor,
 * appending pictures, styled text, numbered links and spacer lines in call order. RichPageStyle
 * maps the page's style numbers to character formats, and TRichPage tracks whether the page is
 * still empty and how many links it holds. The constructor wipes the view and routes every link
 * click to OpenRichPageLink. That function opens web and mail addresses and existing files under
 * the program's folders with the desktop's default program, and reports anything refused or failed
 * in the log and in a message box.
 */
#include "app/RichPage.h"

#include "platform/Launcher.h"
#include "platform/Places.h"
#include "support/FontHelper.h"
#include "support/LoggerUnit.h"
#include "support/WideMessageFrm.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace app {

namespace {

// Names of document resources; every picture added by AddPicture is registered under the same
// name, so a later picture replaces the image that earlier insertions refer to.
const QUrl kLinkIconName(QStringLiteral("quillmark-page:link-icon"));
const QUrl kPictureName(QStringLiteral("quillmark-page:picture"));

// Weight is either bold or normal; italic and underline are set explicitly, so no format is
// inherited from the text before.
QTextCharFormat Style(const QStringList& families, int points, const QColor& colour, bool bold = false,
                      bool italic = false, bool underline = false)
{
    QTextCharFormat format;
    format.setFontFamilies(families);
    format.setFontPointSize(points);
    format.setForeground(colour);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    return format;
}

// A box with an arrow leaving it, drawn once.
QImage LinkIcon()
{
    // A 12×12 pixel image on a transparent background.
    QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    painter.drawRect(1, 3, 7, 7);
    painter.fillRect(6, 0, 6, 6, Qt::transparent);
    // The arrow's shaft runs from inside the box up to the top right corner at (10,1); the two
    // short lines form its head along the top and right edges.
    painter.drawLine(5, 6, 10, 1);
    painter.drawLine(7, 1, 10, 1);
    painter.drawLine(10, 1, 10, 4);
    return image;
}

bool InsideFolder(const QString& file, const QString& folder)
{
    // canonicalFilePath resolves links and dot segments and is empty for paths that do not exist,
    // so a missing file or folder never counts as inside.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalFile = QFileInfo(file).canonicalFilePath();
    // The added slash keeps "/data/help2/x" from counting as inside "/data/help".
    return !canonicalFolder.isEmpty() && !canonicalFile.isEmpty()
           && canonicalFile.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

QTextCharFormat RichPageStyle(int style)
{
    // The faces the pages were designed with; fontconfig stands in its metric twins where
    // they are missing. The body takes the program's interface font.
    const QStringList body{support::TFontHelper::DefaultInterfaceFont().family()};
    const QStringList sans{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")};
    const QStringList serif{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("serif")};
    const QStringList mono{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("monospace")};
    const QColor navy(0, 0, 0x80);
    const QColor maroon(0x80, 0, 0);
    const QColor blue(0, 0, 0xff);
    // Style numbers as listed in the header; any other number, 0 included, gives the body style.
    switch (style) {
    case 1: return Style(sans, 16, Qt::black, true);
    case 2: return Style(sans, 12, navy, true);
    case 3: return Style(serif, 12, maroon, false, true);
    case 4: return Style(sans, 10, blue, false, false, true);
    case 5: return Style(serif, 12, blue, false, true, true);
    // The spacer style is 4 points, so a spacer line adds only a small gap.
    case 6: return Style(mono, 4, navy);
    default: return Style(body, 10, Qt::black);
    }
}

TRichPage::TRichPage(QTextBrowser& view)
    : FView(view)
{
    FView.clear();
    // The browser neither follows links itself nor hands them to the desktop; every click arrives
    // through anchorClicked.
    FView.setOpenLinks(false);
    FView.setOpenExternalLinks(false);
    FView.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FView.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FView.setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette palette = FView.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    FView.setPalette(palette);
    FView.document()->addResource(QTextDocument::ImageResource, kLinkIconName, LinkIcon());
    // The cursor starts in the document emptied above, in its one existing block.
    FCursor = QTextCursor(FView.document());
    // Earlier anchorClicked handlers are dropped, so a view reused for another page runs
    // OpenRichPageLink once per click.
    QObject::disconnect(&FView, &QTextBrowser::anchorClicked, nullptr, nullptr);
    QObject::connect(&FView, &QTextBrowser::anchorClicked, &FView, [](const QUrl& link) { OpenRichPageLink(link); });
}

void TRichPage::AddPicture(const QImage& picture)
{
    FView.document()->addResource(QTextDocument::ImageResource, kPictureName, picture);
    QTextImageFormat image;
    image.setName(kPictureName.toString());
    image.setWidth(picture.width());
    image.setHeight(picture.height());
    // The image is inserted at the picture's own pixel size.
    FCursor.insertImage(image);
    FEmpty = false;
}

void TRichPage::AddProgramPicture(int size)
{
    AddPicture(QImage(QStringLiteral(":/quillmark/quillmark.png"))
                   .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TRichPage::NewParagraph()
{
    // An empty page already has one block, so its first paragraph uses that block instead of
    // inserting an empty one before it.
    if (FEmpty) {
        FEmpty = false;
        return;
    }
    FCursor.insertBlock(QTextBlockFormat(), RichPageStyle(0));
}

void TRichPage::AddText(const QString& text, int style)
{
    FCursor.insertText(text, RichPageStyle(style));
    FEmpty = false;
}

void TRichPage::AddLink(const QString& text, const QString& address)
{
    // The anchor name numbers links in insertion order: the first link on a page is 100, the third
    // 102.
    QTextCharFormat format = RichPageStyle(4);
    format.setAnchor(true);
    format.setAnchorHref(address);
    format.setAnchorNames({QString::number(kFirstLinkNumber + FLinks)});
    format.setToolTip(address);
    FCursor.insertText(text, format);
    ++FLinks;
    FEmpty = false;
}

void TRichPage::AddLinkIcon()
{
    QTextImageFormat icon;
    icon.setName(kLinkIconName.toString());
    icon.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    FCursor.insertImage(icon);
}

void TRichPage::AddSpacer()
{
    NewParagraph();
    // A single space in the 4-point spacer style gives the paragraph its small height.
    AddText(QStringLiteral(" "), 6);
}

QString OpenRichPageLink(const QUrl& link)
{
    // Lower-cased so that "HTTPS:" links are handled like "https:".
    const QString scheme = link.scheme().toLower();
    QString error;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        // The fully encoded form is passed, so characters such as spaces reach the desktop as
        // percent escapes.
        const platform::TLaunchResult result = platform::OpenWithDefaultProgram(link.toString(QUrl::FullyEncoded));
        if (!result.Started)
            error = result.ErrorMessage;
    } else if (link.isLocalFile()) {
        const QString file = link.toLocalFile();
        // The help pages and the manual, wherever the program found its data.
        const bool own = InsideFolder(file, platform::places::ProgramFolder(QStringLiteral("help")))
                         || InsideFolder(file, platform::places::ProgramFolder(QStringLiteral("QuillmarkManual.pdf")));
        // Checks run in order: the file must exist, then lie under the program's folders, then
        // open; the first failure supplies the message.
        if (!QFileInfo(file).isFile())
            error = file + QStringLiteral(": No such file or directory");
        else if (!own)
            error = QStringLiteral("Only the program's own files are opened from this page.");
        else if (const platform::TLaunchResult result = platform::OpenWithDefaultProgram(file); !result.Started)
            error = result.ErrorMessage;
    } else {
        error = QStringLiteral("Only web and mail addresses are opened from this page.");
    }
    // Any failure is logged, shown in a message box and returned; success returns an empty string.
    if (!error.isEmpty()) {
        support::LogError(QStringLiteral("Link ") + link.toString() + QStringLiteral(": ") + error);
        support::WideMessageBox(error, support::TMessageKind::Error, support::TMessageButtons::OK);
    }
    return error;
}

} // namespace app
