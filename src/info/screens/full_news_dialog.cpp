#include "info/screens/full_news_dialog.h"

#include "info/news_content.h"
#include "info/screens/news_text.h"

#include <QEvent>
#include <QResizeEvent>

namespace {
// Long enough lines for prose on a wide window, still a dialog rather than a page.
constexpr int kProseWidth = 560;
} // namespace

FullNewsDialog::FullNewsDialog(const QString& news, QWidget* parent)
    : DetailsDialog(QStringLiteral("Full News"), parent)
    , m_text(new NewsText(NewsContent::splitLinks(news)))
{
    setObjectName(QStringLiteral("fullNewsDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMaximumDialogWidth(kProseWidth);
    connect(m_text, &NewsText::linkActivated, this, &FullNewsDialog::linkActivated);
    addWidget(m_text);
    m_text->installEventFilter(this);
}

bool FullNewsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The text knows its height only once it has its width in the dialog: the dialog then fits
    // itself to it, and a text too long for the window scrolls.
    if (watched == m_text && event->type() == QEvent::Resize && isVisible()) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().height() != resize->oldSize().height())
            fitToWindow();
    }
    return DetailsDialog::eventFilter(watched, event);
}
