#include "scroll_column.h"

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
    setStyleSheet(QStringLiteral("QScrollArea, #scrollColumnContent { background: transparent; }"));
}

void ScrollColumn::clear()
{
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}
