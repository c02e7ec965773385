#pragma once

#include <QColor>
#include <QFont>

// The app's colours and type sizes in one place, so every screen draws the same frame.
// Sizes are in device-independent pixels ("units").
namespace AppTheme {

inline QColor blueAccent()
{
    return QColor(0x44, 0x8A, 0xFF);
}
inline QColor lightBlueAccent()
{
    return QColor(0x40, 0xC4, 0xFF);
}
inline QColor primaryBlue()
{
    return QColor(0x21, 0x96, 0xF3);
}
inline QColor blueGrey()
{
    return QColor(0x60, 0x7D, 0x8B);
}
inline QColor green()
{
    return QColor(0x4C, 0xAF, 0x50);
}
inline QColor redAccent()
{
    return QColor(0xFF, 0x52, 0x52);
}
inline QColor red()
{
    return QColor(0xF4, 0x43, 0x36);
}
inline QColor subtitleGrey()
{
    return QColor(0x61, 0x61, 0x61);
}
inline QColor unselectedGrey()
{
    return QColor(0x75, 0x75, 0x75);
}

constexpr int kTitleBarHeight = 30;
constexpr int kTitleSize = 18;

// A font of the given pixel size, so that sizes match across screens of any DPI setting.
inline QFont font(int pixelSize, bool bold = false)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace AppTheme
