#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class BusySpinner;
class QLabel;
class QStackedLayout;

// The body of a screen that reads its content first: a spinner while it loads, then the content,
// what stands in for content when there is none, or the failure in the app's words and its reason.
// One of the four shows at a time.
class StateView : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Content, Empty, Failed };

    explicit StateView(QWidget* content, QWidget* parent = nullptr);

    // What shows when there is nothing to list: a centred message, or a widget of the screen's own
    // (cards that offer the first entry). Without either, an empty read shows the content.
    void setEmptyText(const QString& text);
    void setEmptyWidget(QWidget* widget);
    // White reads best on the gradient; a screen whose failures are red says so.
    void setFailureColour(const QColor& colour) { m_failureColour = colour; }
    // A short exclamation with no reason after it may stand as a headline.
    void setMessageFont(const QFont& font);

    void showLoading();
    void showContent();
    void showEmpty();
    // The read has ended: the content, or what stands in for it when there is none.
    void showLoaded(bool empty);
    // words: what could not be done, in the app's words; reason: why, as the store or the network
    // said it (empty when there is nothing to add).
    void showFailure(const QString& words, const QString& reason = {});

    State state() const { return m_state; }
    bool isLoading() const { return m_state == State::Loading; }
    // The text shown by an empty or failed state; empty otherwise.
    QString message() const;

private:
    void showMessage(const QString& text, const QColor& colour);
    void showPage(State state, QWidget* page);

    QStackedLayout* m_pages;
    BusySpinner* m_spinner;
    QWidget* m_content;
    QLabel* m_message;
    QWidget* m_emptyWidget = nullptr;
    QString m_emptyText;
    QColor m_failureColour = Qt::white;
    State m_state = State::Loading;
};
