#pragma once

#include <QDialog>
#include <QFuture>
#include <QString>
#include <QTimer>
#include <exception>

class QLabel;
class QPushButton;

// The frame of the app's choice dialogs (the contact-list filter, the channel list): the title,
// the fields in a column that scrolls, under it the problem or the count of what the choice
// selects, pinned in sight, and the row of actions. While the choice changes it counts again once
// typing pauses, and only the answer to the latest count is shown.
class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // The names the dialog and its parts are found by, and the texts of the title and the action
    // that takes the choice.
    struct Names {
        QString dialog;
        QString title;
        QString problem;
        QString count;
        QString detail;
        QString cancel;
        QString take;
        QString takeText;
    };

protected:
    ChoiceDialog(const Names& names, QWidget* parent);

    // What the frame holds besides its own parts.
    struct Frame {
        // The scrolling column; it brings its own side margins.
        QWidget* fields = nullptr;
        // Where typing goes once the dialog opens.
        QWidget* firstField = nullptr;
        // A second action at the row's start, such as "Clear".
        QPushButton* leadingAction = nullptr;
        // Whether the detail line stays in sight under the count; otherwise the fields place it.
        bool detailPinned = true;
    };
    // Lays the frame out around the fields: called once, when they are built.
    void arrange(const Frame& frame);

    // The line of what is wrong with the choice, in red; hidden until there is something.
    QLabel* problemLabel() const { return m_problem; }
    // How much the choice selects.
    QLabel* countLabel() const { return m_count; }
    // The smaller grey line under the count: what the choice makes of it.
    QLabel* detailLabel() const { return m_detail; }
    QPushButton* takeButton() const { return m_take; }

    // The choice has changed, so whatever was counted before no longer describes it; a choice
    // that can be counted is counted once typing pauses.
    void choiceChanged(bool countable);
    // Counts the current choice: each dialog asks its store here.
    virtual void countChoice() = 0;
    // A new count is started: its number, so that a later one makes its answer stale.
    quint64 startCount() { return ++m_countRequest; }

    // Passes the answer to the count numbered request on, unless a later one has replaced it.
    template <typename T, typename Answered, typename Failed>
    void awaitCount(quint64 request, QFuture<T> future, Answered answered, Failed failed)
    {
        future
            .then(this,
                  [this, request, answered](const T& answer) {
                      if (request == m_countRequest)
                          answered(answer);
                  })
            .onFailed(this, [this, request, failed](const std::exception& error) {
                if (request == m_countRequest)
                    failed(error);
            });
    }

private:
    QLabel* m_title;
    QLabel* m_problem;
    QLabel* m_count;
    QLabel* m_detail;
    QPushButton* m_cancel;
    QPushButton* m_take;
    QTimer m_debounce;
    // Each count asked for gets the next number; an answer for an older one is stale.
    quint64 m_countRequest = 0;
};
