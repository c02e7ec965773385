#include "info/screens/full_news_dialog.h"

#include "info/news_content.h"
#include "info/screens/news_text.h"
#include "ui/app_theme.h"
#include "ui/text_colour.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

FullNewsDialog::FullNewsDialog(const QString& news, QWidget* parent)
    : QDialog(parent)
    , m_text(new NewsText(NewsContent::splitLinks(news)))
{
    setObjectName(QStringLiteral("fullNewsDialog"));
    setWindowTitle(QStringLiteral("Full News"));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_text, &NewsText::linkActivated, this, &FullNewsDialog::linkActivated);

    auto* title = textLabel(QStringLiteral("Full News"), 20, Qt::black, true);
    title->setObjectName(QStringLiteral("fullNewsTitle"));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_text);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = new QDialogButtonBox;
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("fullNewsClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    const int width = parent ? std::clamp(parent->window()->width() - 48, 280, 560) : 400;
    resize(width, 240);
    m_chrome = title->sizeHint().height() + buttons->sizeHint().height() + 20 + 16 + 2 * 12;
}

void FullNewsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The text knows its height once it has its width; a long text scrolls.
    QTimer::singleShot(0, this, &FullNewsDialog::fitToContents);
}

void FullNewsDialog::fitToContents()
{
    resize(width(), std::min(m_text->height() + m_chrome, kMaxHeight));
}
