/*
 * Builds one card per entry of AppInfo::cards(), each showing the loading text, then starts a
 * fetch per entry of AppInfo::taskOrder() whose result replaces that text. The cards have to be in
 * m_cards before the fetches start, since _setText() looks its card up there.
 */
#include "info/screens/appinfo_screen.h"

#include "info/screens/info_row_card.h"
#include "platform/app_context.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QString iconOf(AppInfo::Card card)
{
    switch (card) {
    case AppInfo::Card::InstalledVersion:
        return QStringLiteral("info");
    case AppInfo::Card::TesterVersion:
    case AppInfo::Card::StoreVersion:
        return QStringLiteral("android");
    case AppInfo::Card::DatabasePath:
        return QStringLiteral("storage");
    case AppInfo::Card::LastUpdateTime:
        return QStringLiteral("download");
    case AppInfo::Card::LastUploadTime:
        return QStringLiteral("upload");
    }
    // Reached only by a value outside the cases; with no default label the compiler can warn when
    // a new card is left out.
    return {};
}

const QString kLoading = QStringLiteral("Loading...");

} // namespace

AppInfoScreen::AppInfoScreen(AppContext& context, const QTimeZone& zone, QWidget* parent)
    : Screen(QStringLiteral("Application Info"), BackArrow::Shown, parent)
{
    setObjectName(QStringLiteral("appInfoScreen"));
    ScrollColumn* column = scrollingBody();
    auto* intro = textLabel(QStringLiteral("Here you can find application information."), 18, Qt::black);
    intro->setWordWrap(true);
    column->addSpacing(16);
    column->addWidget(intro);
    column->addSpacing(12);
    // This order is the one on screen; the fetches below start in an order of their own.
    for (const AppInfo::Card card : AppInfo::cards()) {
        auto* widget = new InfoRowCard(iconOf(card), AppInfo::title(card));
        widget->setText(kLoading);
        m_cards.insert(card, widget);
        column->addWidget(widget);
    }

    for (const AppInfo::Card card : AppInfo::taskOrder()) {
        // With this as context, the result is handled in the screen's thread and dropped if the
        // screen is destroyed first. The card is captured by value, as the loop has moved on by
        // then.
        AppInfo::fetchText(card, context, zone).then(this, [this, card](const QString& text) {
            _setText(card, text);
        });
    }
}

QString AppInfoScreen::cardText(AppInfo::Card card) const
{
    // The map gives null for a card it doesn't hold, so card has to be one of AppInfo::cards().
    return m_cards.value(card)->text();
}

void AppInfoScreen::_setText(AppInfo::Card card, const QString& text)
{
    // An empty text still reads as loading, as the card has nothing to show yet.
    m_cards.value(card)->setText(text.isEmpty() ? kLoading : text);
}
