#pragma once

#include "ui/details_dialog.h"

class NewsText;

// The whole text of a news item, links working, opened by "Read More". It goes away once closed.
class FullNewsDialog : public DetailsDialog {
    Q_OBJECT
public:
    explicit FullNewsDialog(const QString& news, QWidget* parent);

    NewsText* text() const { return m_text; }

signals:
    void linkActivated(const QString& address);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NewsText* m_text;
};
