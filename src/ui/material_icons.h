#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Icons from the Material Design icon font bundled in the resources, addressed by their usual
// names ("home", "search", …). The font is registered once, on first use.
class MaterialIcons {
public:
    // The glyph of a named icon as text; empty for a name the app does not use.
    static QString glyph(const QString& name);
    // The icon font at a pixel size.
    static QFont font(int pixelSize);
    static QPixmap pixmap(const QString& name, int size, const QColor& color, qreal devicePixelRatio = 1.0);
    // A crisp icon for normal and high-density screens; checkedColor (if valid) is used when a
    // checkable button is on.
    static QIcon icon(const QString& name, const QColor& color, int size = 24,
                      const QColor& checkedColor = {});

private:
    static QString family();
};
