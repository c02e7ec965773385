#include "ui/material_icons.h"

#include <QByteArrayView>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>

namespace {

// One entry of the list, `"name": hex,`; false for any other line.
bool parseCodePoint(QByteArrayView line, QByteArrayView& name, char16_t& point)
{
    const qsizetype open = line.indexOf('"');
    const qsizetype close = open < 0 ? -1 : line.indexOf('"', open + 1);
    const qsizetype colon = close < 0 ? -1 : line.indexOf(':', close + 1);
    if (colon < 0)
        return false;
    name = line.sliced(open + 1, close - open - 1);
    QByteArrayView hex = line.sliced(colon + 1).trimmed();
    if (hex.endsWith(','))
        hex.chop(1);
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    point = char16_t(value);
    return ok && !name.isEmpty() && value <= 0xFFFF;
}

// Every icon of the font by name, read once from the font's own list of code points (bundled
// next to the font), so that a screen can name any icon without a table of ours to keep up. The
// list is read at every start, so it is scanned by hand rather than matched line by line.
const QHash<QString, char16_t>& codePoints()
{
    static const QHash<QString, char16_t> points = [] {
        QHash<QString, char16_t> table;
        QFile list(QStringLiteral(":/fonts/material-icons-codepoints.scss"));
        if (!list.open(QIODevice::ReadOnly))
            return table;
        const QByteArray text = list.readAll();
        QByteArrayView rest(text);
        while (!rest.isEmpty()) {
            const qsizetype end = rest.indexOf('\n');
            const QByteArrayView line = end < 0 ? rest : rest.first(end);
            rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
            QByteArrayView name;
            char16_t point = 0;
            if (parseCodePoint(line, name, point))
                table.insert(QString::fromLatin1(name), point);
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
