/*
 * Wraps a calendar or a time editor in a dialog with OK and Cancel and reports the chosen value as
 * text. The two factory functions build the content, pass it to the private constructor and then
 * set the one member that pickedText reads. Accepting the dialog emits picked with that text;
 * cancelling emits nothing.
 */
#include "logbook/screens/picker_dialog.h"

#include "logbook/qso_entry.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

PickerDialog::PickerDialog(const QString& title, QWidget* content, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    // The dialog deletes itself once closed, so callers should take the value from the picked
    // signal and not keep the pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(content);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Tied to accepted rather than to the OK button, so that each way of accepting, including a
    // day activated in the calendar, emits picked.
    connect(this, &QDialog::accepted, this, [this] { emit picked(pickedText()); });
}

PickerDialog* PickerDialog::forDate(QWidget* parent)
{
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setAccessibleName(QStringLiteral("Date (UTC)"));
    // The calendar's own parts: its days and its arrows, which Qt leaves unnamed.
    for (const auto& [part, name] : {std::pair{"qt_calendar_calendarview", "Days of the month"},
                                     std::pair{"qt_calendar_prevmonth", "Previous month"},
                                     std::pair{"qt_calendar_nextmonth", "Next month"}}) {
        // These are Qt's internal object names, so a part may not be found; it is then left
        // without a name.
        if (auto* widget = calendar->findChild<QWidget*>(QLatin1String(part)))
            widget->setAccessibleName(QLatin1String(name));
    }
    calendar->setDateRange(firstPickableDate(), lastPickableDate());
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // If the clock stands before the first pickable date, the calendar opens at that first date,
    // and likewise at the last one if it stands after the range.
    calendar->setSelectedDate(
        std::clamp(QDateTime::currentDateTimeUtc().date(), firstPickableDate(), lastPickableDate()));
    auto* dialog = new PickerDialog(QStringLiteral("Select Date (UTC)"), calendar, parent);
    dialog->setObjectName(QStringLiteral("datePicker"));
    dialog->m_calendar = calendar;
    // A double click or Enter on a day confirms it, as in any desktop date picker.
    connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    return dialog;
}

PickerDialog* PickerDialog::forTime(QWidget* parent)
{
    auto* edit = new QTimeEdit(QDateTime::currentDateTimeUtc().time());
    edit->setObjectName(QStringLiteral("timePickerEdit"));
    edit->setAccessibleName(QStringLiteral("Time (UTC)"));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setMinimumHeight(40);
    auto* dialog = new PickerDialog(QStringLiteral("Select Time (UTC)"), edit, parent);
    dialog->setObjectName(QStringLiteral("timePicker"));
    dialog->m_timeEdit = edit;
    return dialog;
}

QString PickerDialog::pickedText() const
{
    // The factories set exactly one of the two members, so a null calendar means that this is a
    // time picker and m_timeEdit is set.
    if (m_calendar)
        return pickerDateText(m_calendar->selectedDate());
    return pickerTimeText(m_timeEdit->time());
}
