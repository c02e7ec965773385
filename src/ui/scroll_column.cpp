#include "ui/scroll_column.h"

#include "ui/scroll_bar_style.h"

#include <QHBoxLayout>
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
    m_column->addStretch(1);
    setWidget(content);
    // Transparent viewport and content: the screen's gradient is the background.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea, #scrollColumnContent { background: transparent; }") +
                  lightScrollBarStyle(140));
}

int ScrollColumn::end() const
{
    return m_column->count() - 1;
}

void ScrollColumn::addWidget(QWidget* widget, Qt::Alignment alignment)
{
    m_column->insertWidget(end(), widget, 0, alignment);
}

void ScrollColumn::addLayout(QLayout* layout)
{
    m_column->insertLayout(end(), layout);
}

void ScrollColumn::addSpacing(int size)
{
    m_column->insertSpacing(end(), size);
}

void ScrollColumn::addStretch(int stretch)
{
    m_column->insertStretch(end(), stretch);
}

void ScrollColumn::addCentred(QWidget* widget)
{
    // The two stretches share what the widget leaves of a wide row and nothing of a narrow one.
    auto* row = new QHBoxLayout;
    row->addStretch(0);
    row->addWidget(widget, 1);
    row->addStretch(0);
    addLayout(row);
}

void ScrollColumn::setSpacing(int spacing)
{
    m_column->setSpacing(spacing);
}

namespace {

// Deletes the item with everything laid out in it.
void deleteItem(QLayoutItem* item)
{
    if (QLayout* layout = item->layout()) {
        while (QLayoutItem* inner = layout->takeAt(0))
            deleteItem(inner);
    }
    delete item->widget();
    delete item;
}

} // namespace

void ScrollColumn::clear()
{
    while (end() > 0)
        deleteItem(m_column->takeAt(0));
}
