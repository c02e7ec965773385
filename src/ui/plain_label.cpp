#include "ui/plain_label.h"

#include <QLabel>
#include <QTextDocument>

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setPlainToolTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}
