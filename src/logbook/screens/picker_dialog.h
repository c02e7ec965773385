#pragma once

#include <QDialog>

class QCalendarWidget;
class QTimeEdit;

// The date or time picker of the logbook forms. A log keeps its times in UTC, as every other
// station's log does, so the picker opens at today's UTC date (within the pickable range) or at the
// current UTC time, and on OK hands the picked value in the form the logbook stores.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    static PickerDialog* forDate(QWidget* parent);
    static PickerDialog* forTime(QWidget* parent);

    // "YYYY-MM-DD" or "HH:MM" of what is picked now.
    QString pickedText() const;

    QCalendarWidget* calendar() const { return m_calendar; }
    QTimeEdit* timeEdit() const { return m_timeEdit; }

signals:
    void picked(const QString& text);

private:
    PickerDialog(const QString& title, QWidget* content, QWidget* parent);

    QCalendarWidget* m_calendar = nullptr;
    QTimeEdit* m_timeEdit = nullptr;
};
