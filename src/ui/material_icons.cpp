#include "ui/material_icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Every icon of the font by name, read once from the font's own list of code points (bundled
// next to the font), so that a screen can name any icon without a table of ours to keep up.
const QHash<QString, char16_t>& codePoints()
{
    static const QHash<QString, char16_t> points = [] {
        QHash<QString, char16_t> table;
        QFile list(QStringLiteral(":/fonts/material-icons-codepoints.scss"));
        if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
            return table;
        static const QRegularExpression entry(QStringLiteral("\"([a-z0-9_]+)\"\\s*:\\s*([0-9a-f]{4,5})"));
        for (const QString& line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = entry.match(line);
            if (match.hasMatch())
                table.insert(match.captured(1), char16_t(match.captured(2).toUInt(nullptr, 16)));
        }
        return table;
    }();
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
