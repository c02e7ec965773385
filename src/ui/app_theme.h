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

// Text and outlines.
inline QColor darkText()
{
    return QColor(0x21, 0x21, 0x21);
}
inline QColor detailText()
{
    return QColor(0x42, 0x42, 0x42);
}
inline QColor outlineGrey()
{
    return QColor(0x9E, 0x9E, 0x9E);
}
inline QColor switchTrackOff()
{
    return QColor(0xBD, 0xBD, 0xBD);
}
inline QColor dialogBorder()
{
    return QColor(0xD0, 0xD0, 0xD0);
}
inline QColor popupEdge()
{
    return QColor(0xB0, 0xBE, 0xC5);
}
inline QColor photoPlaceholder()
{
    return QColor(0xEC, 0xEF, 0xF1);
}
inline QColor noticeBackground()
{
    return QColor(0x32, 0x32, 0x32, 240);
}

// A tappable card under the pointer and while pressed.
inline QColor cardHover()
{
    return QColor(0xF0, 0xF5, 0xFF);
}
inline QColor cardPressed()
{
    return QColor(0xDD, 0xE6, 0xF5);
}

// The crowns of the search results.
inline QColor crownAmber()
{
    return QColor(0xFF, 0xC1, 0x07);
}
inline QColor crownBrown()
{
    return QColor(0x79, 0x55, 0x48);
}

// The search form on the gradient: its fields, its list and its button.
inline QColor searchFieldBorder()
{
    return QColor(0x90, 0xA4, 0xAE);
}
inline QColor searchNavy()
{
    return QColor(0x1A, 0x3A, 0x8F);
}
inline QColor searchNavyHover()
{
    return QColor(0x23, 0x4B, 0xB0);
}
inline QColor searchNavyPressed()
{
    return QColor(0x13, 0x2B, 0x6B);
}
inline QColor searchError()
{
    return QColor(0xD3, 0x2F, 0x2F);
}
inline QColor listSelection()
{
    return QColor(0xE3, 0xF2, 0xFD);
}

// The head of the users-per-country table under the pointer.
inline QColor tableHeadHover()
{
    return QColor(0x29, 0x79, 0xFF);
}

// The mark around the control that has the keyboard focus: a rounded outline on cards, icons and
// switches alike, so a keyboard user always sees where the keys go. Navy, not the accent blue: the
// mark must stand out on the white of a card and on the blue of the gradient beside it.
inline QColor focusMark()
{
    return searchNavy();
}
constexpr int kFocusMarkWidth = 2;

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
