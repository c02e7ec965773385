#include "ui/scroll_column.h"

#include <QLayoutItem>
#include <QVBoxLayout>

ScrollColumn::ScrollColumn(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollColumnContent"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(0);
    setWidget(content);
    // Transparent viewport and content: the screen's gradient is the background.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // A slim light scroll bar that sits on the gradient instead of a grey desktop gutter.
    setStyleSheet(
        QStringLiteral("QScrollArea, #scrollColumnContent { background: transparent; }"
                       "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
                       "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 140); "
                       "border-radius: 2px; min-height: 32px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

void ScrollColumn::clear()
{
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}
