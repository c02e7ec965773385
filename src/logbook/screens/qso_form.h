#pragma once

#include "logbook/qso_entry.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The fields of a QSO as the entry and edit screens show them, top to bottom: Callsign, Date and
// Time side by side (read-only, filled by their pickers), Band, Mode and Power (choice lists),
// Frequency, Operator, Grid Square and Comment. Each field can show a message under it.
class QsoForm : public QWidget {
    Q_OBJECT
public:
    // The height of the buttons that the screens put below the form.
    static constexpr int kButtonHeight = 48;

    explicit QsoForm(QWidget* parent = nullptr);

    QsoEntry entry() const;
    // Fills the fields; a choice that is not an entry of its list is shown as an extra entry at
    // the top, so that saving again keeps it.
    void setEntry(const QsoEntry& entry);
    // Empties every field and choice and takes the messages down.
    void clear();
    // Shows each problem's message under its field; the other fields show none.
    void showProblems(const QList<QsoEntryProblem>& problems);

    QLineEdit* textField(QsoField field) const;
    QComboBox* choiceField(QsoField field) const;
    QLabel* messageLabel(QsoField field) const;

    // Where the screen puts its buttons, below the last field.
    QVBoxLayout* contentLayout() const { return m_layout; }

private:
    QWidget* buildField(QsoField field);
    void pick(QsoField field);

    QVBoxLayout* m_layout;
    QHash<QsoField, QLineEdit*> m_texts;
    QHash<QsoField, QComboBox*> m_choices;
    QHash<QsoField, QLabel*> m_messages;
};
