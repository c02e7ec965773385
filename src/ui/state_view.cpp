/*
 * Keeps the loading, content and message pages in one stacked layout, plus an optional widget for
 * the empty case. The public show calls end in showPage, which records the state and switches the
 * page together so that the two agree. Empty and failed states share one message label, so its
 * text and colour are set before it is shown.
 */
#include "ui/state_view.h"

#include "platform/failure_text.h"
#include "ui/app_theme.h"
#include "ui/busy_spinner.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

StateView::StateView(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_pages(new QStackedLayout(this))
    , m_spinner(new BusySpinner)
    , m_content(content)
    , m_message(plainLabel())
{
    setObjectName(QStringLiteral("stateView"));
    m_spinner->setObjectName(QStringLiteral("stateSpinner"));
    auto* loading = new QWidget;
    auto* centred = new QVBoxLayout(loading);
    centred->addWidget(m_spinner, 0, Qt::AlignCenter);

    m_message->setObjectName(QStringLiteral("stateMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setFont(AppTheme::font(16));
    m_message->setContentsMargins(16, 16, 16, 16);
    // The reason of a failure is worth copying into a question to the makers.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_pages->addWidget(loading);
    m_pages->addWidget(m_content);
    m_pages->addWidget(m_message);
    // Matches the initial value of m_state, so a new view counts as loading without a call to
    // showLoading().
    m_pages->setCurrentIndex(0);
}

void StateView::setEmptyText(const QString& text)
{
    m_emptyText = text;
}

void StateView::setEmptyWidget(QWidget* widget)
{
    m_emptyWidget = widget;
    m_pages->addWidget(widget);
}

void StateView::setMessageFont(const QFont& font)
{
    m_message->setFont(font);
}

void StateView::showLoading()
{
    // The spinner's parent is the page built around it in the constructor; its layout made it so.
    showPage(State::Loading, m_spinner->parentWidget());
}

void StateView::showContent()
{
    showPage(State::Content, m_content);
}

void StateView::showEmpty()
{
    // A widget wins over a text. With neither, the state becomes Content rather than Empty.
    if (m_emptyWidget)
        return showPage(State::Empty, m_emptyWidget);
    if (m_emptyText.isEmpty())
        return showContent();
    // The colour is set again each time because an earlier failure may have left another one on
    // the shared label.
    showMessage(m_emptyText, Qt::white);
    showPage(State::Empty, m_message);
}

void StateView::showLoaded(bool empty)
{
    if (empty)
        showEmpty();
    else
        showContent();
}

void StateView::showFailure(const QString& words, const QString& reason)
{
    showMessage(failureMessage(words, reason), m_failureColour);
    showPage(State::Failed, m_message);
}

QString StateView::message() const
{
    // The label keeps its old text while another page shows, so the text counts only when the
    // label is the current page.
    return m_pages->currentWidget() == m_message ? m_message->text() : QString();
}

void StateView::showMessage(const QString& text, const QColor& colour)
{
    m_message->setText(text);
    setTextColour(m_message, colour);
}

void StateView::showPage(State state, QWidget* page)
{
    m_state = state;
    m_pages->setCurrentWidget(page);
}
