#pragma once

#include "info/news_content.h"

#include <QTextEdit>

class QTextDocument;

// Writes the pieces into an empty document as every news text shows them: the plain pieces as they
// are (never read as markup) at one and a half times the line height, the links blue and
// underlined. Answers where each link starts.
QList<int> writeNewsText(QTextDocument& document, const QList<NewsPiece>& pieces);

// A news text with its web addresses as links: plain pieces as they are (never read as markup),
// links blue and underlined under a pointing hand. As tall as its text at the width it is given.
class NewsText : public QTextEdit {
    Q_OBJECT
public:
    explicit NewsText(const QList<NewsPiece>& pieces, QWidget* parent = nullptr);

    QStringList links() const { return m_links; }
    // Where the link with the index lies, in viewport coordinates (for a click on it).
    QPoint linkPosition(int index) const;

signals:
    void linkActivated(const QString& address);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    QStringList m_links;
    QList<int> m_linkStarts;
    QString m_pressedLink;
};
