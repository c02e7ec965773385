#include "shell/window_placement.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace WindowPlacement {

namespace {
// Room for the title bar and frame the window manager adds around the window.
constexpr int kFrameMargin = 64;

// The start of a span of the given length placed as near to start as lies within [low, high).
int within(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

QScreen* screenFor(const QWidget& window)
{
    if (QScreen* under = QGuiApplication::screenAt(window.geometry().center()))
        return under;
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}
} // namespace

QSize room(const QRect& available)
{
    return (available.size() - QSize(kFrameMargin, kFrameMargin)).expandedTo(QSize(1, 1));
}

QSize fittedMinimum(const QSize& minimum, const QRect& available)
{
    return minimum.boundedTo(room(available));
}

QSize fittedSize(const QSize& preferred, const QSize& minimum, const QRect& available)
{
    return preferred.boundedTo(room(available)).expandedTo(fittedMinimum(minimum, available));
}

QRect fittedGeometry(const QRect& wanted, const QSize& minimum, const QRect& available)
{
    const QSize size = fittedSize(wanted.size(), minimum, available);
    const int x = within(wanted.x(), size.width(), available.left(), available.left() + available.width());
    const int y = within(wanted.y(), size.height(), available.top(), available.top() + available.height());
    return QRect(QPoint(x, y), size);
}

void restore(QWidget& window, const Preferences& preferences)
{
    if (const auto stored = preferences.getString(PreferenceKeys::windowGeometry())) {
        // Qt moves a window stored on a screen that has gone back onto one that is there, but
        // leaves it as large as it was.
        if (window.restoreGeometry(QByteArray::fromBase64(stored->toLatin1()))) {
            if (QScreen* screen = screenFor(window)) {
                const QRect available = screen->availableGeometry();
                window.setMinimumSize(fittedMinimum(window.minimumSize(), available));
                // A maximised window is fitted by the window manager.
                if (!window.isMaximized() && !window.isFullScreen())
                    window.setGeometry(fittedGeometry(window.geometry(), window.minimumSize(), available));
            }
            return;
        }
    }
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(kPreferredSize);
        return;
    }
    const QRect available = screen->availableGeometry();
    window.setMinimumSize(fittedMinimum(window.minimumSize(), available));
    const QSize size = fittedSize(kPreferredSize, window.minimumSize(), available);
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

void save(const QWidget& window, Preferences& preferences)
{
    preferences.setString(PreferenceKeys::windowGeometry(),
                          QString::fromLatin1(window.saveGeometry().toBase64()));
}

} // namespace WindowPlacement
