#include "ThemeIcons.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace support {

namespace {

const QString& IconFolder()
{
    static const QString folder = QStringLiteral(":/quillmark/actions");
    return folder;
}

// Drawn at each size that menus, toolbars and tabs ask for, so that no size is scaled from
// another.
QIcon Render(const QString& file)
{
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QIcon icon;
    for (int size : {16, 20, 22, 24, 32, 48}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon OwnIcon(const QString& name)
{
    // Icons are made on the main thread only, like every pixmap.
    static QHash<QString, QIcon> drawn;
    const auto found = drawn.constFind(name);
    if (found != drawn.constEnd())
        return *found;
    const QString file = IconFolder() + QLatin1Char('/') + name + QStringLiteral(".svg");
    QIcon icon;
    if (!name.contains(QLatin1Char('/'))) {
        // Qt's SVG icon engine draws at every size and state; without it, pixmaps of our own.
        icon = QIcon(file);
        if (icon.pixmap(QSize(16, 16)).isNull())
            icon = Render(file);
    }
    drawn.insert(name, icon);
    return icon;
}

QIcon ThemeIcon(const QString& name)
{
    return QIcon::fromTheme(name, OwnIcon(name));
}

QStringList OwnIconNames()
{
    QStringList names;
    for (const QString& file : QDir(IconFolder()).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

} // namespace support
