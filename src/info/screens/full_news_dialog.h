#pragma once

#include <QDialog>

class NewsText;

// The whole text of a news item, links working, opened by "Read More".
class FullNewsDialog : public QDialog {
    Q_OBJECT
public:
    explicit FullNewsDialog(const QString& news, QWidget* parent = nullptr);

    NewsText* text() const { return m_text; }

signals:
    void linkActivated(const QString& address);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitToContents();

    static constexpr int kMaxHeight = 560;

    NewsText* m_text;
    int m_chrome = 0;
};
