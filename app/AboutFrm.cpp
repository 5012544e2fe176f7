#include "app/AboutFrm.h"

#include "app/RichPage.h"
#include "platform/SystemDescription.h"
#include "settings/FileVersionInfo.h"
#include "support/FontHelper.h"
#include "support/ProductAddresses.h"

#include <QDialogButtonBox>
#include <functional>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

namespace {

// Edge length in pixels of the square pixmap requested from the icon resource.
constexpr int kIconSize = 64;
// Point size of the bold title label; the other labels keep the dialog's interface font.
constexpr int kTitlePoints = 18;

// The picture that opens the web site when clicked.
class TClickableIcon : public QLabel {
public:
    TClickableIcon(QWidget* parent, std::function<void()> clicked)
        : QLabel(parent), FClicked(std::move(clicked))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Calls the callback only when the left button is released inside the label's own rectangle,
    // so a press dragged off the icon and released outside does nothing. The base handler still
    // runs for every release.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            FClicked();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> FClicked;
};

// Creates a named child label whose text the user can select with the mouse but not edit; the
// object name identifies each label.
QLabel* Label(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The distribution name wins, then the kernel name, then the word Linux; a non-empty release is
// appended in brackets. Example: empty distribution, empty kernel name and release 6.1.0 give
// "Linux (kernel 6.1.0)"; distribution "X" with an empty release gives just "X".
QString SystemLineText(const QString& distribution, const QString& kernelName, const QString& kernelRelease)
{
    const QString kernel = kernelName.isEmpty() ? QStringLiteral("Linux") : kernelName;
    QString line = distribution.isEmpty() ? kernel : distribution;
    if (!kernelRelease.isEmpty())
        line += QStringLiteral(" (kernel ") + kernelRelease + QLatin1Char(')');
    return line;
}

QString MemoryText(std::optional<std::uint64_t> kilobytes)
{
    if (!kilobytes)
        return QStringLiteral("unknown");
    QLocale locale = QLocale::system();
    // Clears the option that would omit group separators, so 16318464 reads "16,318,464 KB" in an
    // English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qulonglong>(*kilobytes)) + QStringLiteral(" KB");
}

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent)
{
    const settings::TFileVersionInfo& info = settings::FileVersionInfo();
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About ") + info.ProductName);
    setFont(support::TFontHelper::DefaultInterfaceFont());

    auto* layout = new QGridLayout(this);
    // The icon is a child of the dialog and is destroyed with it, so the captured pointer lives at
    // least as long as the icon.
    auto* icon = new TClickableIcon(this, [this] { OpenWebSite(); });
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(QIcon(QStringLiteral(":/quillmark/quillmark.png")).pixmap(kIconSize, kIconSize));
    icon->setToolTip(support::ProductAddress(support::TProductAddress::WebSite));
    // The icon spans rows 0 and 1 of column 0, beside the title and the product label.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop | Qt::AlignHCenter);

    auto* product = Label(this, "lblProductName", info.ProductName);
    auto* title = Label(this, "lblTitle", info.ProductName);
    // Copies the label's font, inherited from the dialog's interface font, and enlarges only the
    // copy.
    QFont large = title->font();
    large.setPointSize(kTitlePoints);
    large.setBold(true);
    title->setFont(large);
    layout->addWidget(title, 0, 1);
    layout->addWidget(product, 1, 1);
    // Example: version 3.2 and build 417 give "Version 3.2 (build 417)".
    layout->addWidget(Label(this, "lblVersion",
                            QStringLiteral("Version ") + info.Version + QStringLiteral(" (build ") + info.Build + QLatin1Char(')')),
                      2, 1);
    auto* legal = Label(this, "lblLegal", info.LegalCopyright);
    // Word wrap lets a long notice break into several lines instead of widening the fixed-size
    // dialog.
    legal->setWordWrap(true);
    layout->addWidget(legal, 3, 1);

    const QString address = support::ProductAddress(support::TProductAddress::WebSite);
    auto* web = new QLabel(this);
    web->setObjectName(QStringLiteral("lblWebAddress"));
    // The label renders rich text, so the address is HTML-escaped both in the href and in the
    // visible text; an ampersand or angle bracket would otherwise break the markup.
    web->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), address.toHtmlEscaped()));
    web->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The URL the signal carries is ignored; OpenWebSite reads the address again, so the link and
    // the icon behave the same way.
    connect(web, &QLabel::linkActivated, this, [this] { OpenWebSite(); });
    layout->addWidget(web, 2, 0, Qt::AlignTop | Qt::AlignHCenter);

    // The system line and the memory lines span both columns in rows 4 to 6.
    const platform::TKernelRelease kernel = platform::KernelRelease();
    layout->addWidget(Label(this, "lblSystem", SystemLineText(platform::DistributionName(), kernel.Name, kernel.Release)),
                      4, 0, 1, 2);
    layout->addWidget(Label(this, "lblMemoryCaption", QStringLiteral("Physical Memory available to Linux:")), 5, 0, 1, 2);
    layout->addWidget(Label(this, "lblMemory", MemoryText(platform::PhysicalMemoryKB())), 6, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    // Only the accept role is connected; Escape or the window frame still rejects through QDialog
    // itself.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 7, 0, 1, 2);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// An empty address does nothing and shows no message.
void TAboutForm::OpenWebSite()
{
    const QString address = support::ProductAddress(support::TProductAddress::WebSite);
    if (!address.isEmpty())
        OpenRichPageLink(QUrl(address));
}

void ShowAboutForm(QWidget* parent)
{
    // The dialog lives on the stack; exec blocks in its own event loop until the user closes it,
    // and the destructor then removes it.
    TAboutForm form(parent);
    form.exec();
}

} // namespace app
