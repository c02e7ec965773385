#include "shell/window_placement.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace WindowPlacement {

namespace {
// Room for the title bar and frame the window manager adds around the window.
constexpr int kFrameMargin = 64;
} // namespace

QSize fittedSize(const QSize& preferred, const QSize& minimum, const QRect& available)
{
    const QSize room = available.size() - QSize(kFrameMargin, kFrameMargin);
    return preferred.boundedTo(room).expandedTo(minimum);
}

void restore(QWidget& window, const Preferences& preferences)
{
    if (const auto stored = preferences.getString(PreferenceKeys::windowGeometry())) {
        // Qt moves a window stored on a screen that has gone back onto one that is there.
        if (window.restoreGeometry(QByteArray::fromBase64(stored->toLatin1())))
            return;
    }
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(kPreferredSize);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize size = fittedSize(kPreferredSize, window.minimumSize(), available);
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

void save(const QWidget& window, Preferences& preferences)
{
    preferences.setString(PreferenceKeys::windowGeometry(),
                          QString::fromLatin1(window.saveGeometry().toBase64()));
}

} // namespace WindowPlacement
