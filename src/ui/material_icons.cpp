#include "material_icons.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>

namespace {

// Code points of the icons the app draws (from the font's published code point list).
const QHash<QString, char16_t>& codePoints()
{
    static const QHash<QString, char16_t> points = {
        {QStringLiteral("arrow_back"), 0xe5c4},
        {QStringLiteral("cell_tower"), 0xebba},
        {QStringLiteral("delete"), 0xe872},
        {QStringLiteral("forum"), 0xe0bf},
        {QStringLiteral("headphones"), 0xf01f},
        {QStringLiteral("home"), 0xe88a},
        {QStringLiteral("home_repair_service"), 0xf100},
        {QStringLiteral("import_export"), 0xe0c3},
        {QStringLiteral("info"), 0xe88e},
        {QStringLiteral("map"), 0xe55b},
        {QStringLiteral("menu_book"), 0xea19},
        {QStringLiteral("newspaper"), 0xeb81},
        {QStringLiteral("person"), 0xe7fd},
        {QStringLiteral("pets"), 0xe91d},
        {QStringLiteral("public"), 0xe80b},
        {QStringLiteral("save"), 0xe161},
        {QStringLiteral("search"), 0xe8b6},
        {QStringLiteral("settings"), 0xe8b8},
        {QStringLiteral("settings_input_antenna"), 0xe8bf},
        {QStringLiteral("storage"), 0xe1db},
    };
    return points;
}

} // namespace

QString MaterialIcons::family()
{
    // Registered once per process: the font is large and every icon shares it.
    static const QString registered = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return registered;
}

QString MaterialIcons::glyph(const QString& name)
{
    const auto it = codePoints().constFind(name);
    return it == codePoints().cend() ? QString() : QString(QChar(*it));
}

QFont MaterialIcons::font(int pixelSize)
{
    QFont f(family());
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QPixmap MaterialIcons::pixmap(const QString& name, int size, const QColor& color, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(size));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph(name));
    return pixmap;
}

QIcon MaterialIcons::icon(const QString& name, const QColor& color, int size, const QColor& checkedColor)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(pixmap(name, size, color, ratio), QIcon::Normal, QIcon::Off);
        if (checkedColor.isValid())
            icon.addPixmap(pixmap(name, size, checkedColor, ratio), QIcon::Normal, QIcon::On);
    }
    return icon;
}
