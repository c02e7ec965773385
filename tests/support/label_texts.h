#pragma once

#include <QLabel>
#include <QStringList>
#include <QTextDocument>

// The texts of the labels under the widget that Qt draws as rich text: with data in them, a
// "<b>59</b>" would show bold instead of as typed.
inline QStringList richTextLabels(const QWidget* root)
{
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        const Qt::TextFormat format = label->textFormat();
        if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text())))
            texts << label->text();
    }
    return texts;
}

// Whether a label under the widget holds exactly the text.
inline bool hasLabel(const QWidget* root, const QString& text)
{
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}
