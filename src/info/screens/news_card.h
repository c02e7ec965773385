#pragma once

#include "info/news.h"
#include "ui/card.h"

// One news item: the header beside an urgent or information sign, the category and date, and the
// text, whole with its links when it is short, else cut with "Read More".
class NewsCard : public Card {
    Q_OBJECT
public:
    explicit NewsCard(const NewsItem& item, QWidget* parent = nullptr);

    const NewsItem& item() const { return m_item; }

signals:
    void linkActivated(const QString& address);
    void readMoreRequested();

private:
    QWidget* _buildNewsContent(const QString& text);

    NewsItem m_item;
};
