/*
 * Builds the input fields of a QSO and converts between them and a QsoEntry. Each field is either
 * a drop-down in m_choices or a line edit in m_texts, as isChoice decides, and has a message label
 * in m_messages. buildField fills these maps in the constructor; entry, setEntry and showProblems
 * then walk qsoFields() and look each field up. Nothing is validated here: the caller reads
 * entry(), judges it and hands the problems back to showProblems.
 */
#include "logbook/screens/qso_form.h"

#include "logbook/qso_choices.h"
#include "logbook/screens/picker_dialog.h"
#include "logbook/screens/picker_field.h"
#include "ui/accessibility.h"
#include "ui/app_theme.h"
#include "ui/field_style.h"
#include "ui/material_icons.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Decides which map holds a field's input, so buildField and every later lookup must go by the
// same answer. A field moved to the drop-downs also needs its list in choicesOf, which answers the
// powers for whatever is neither band nor mode.
bool isChoice(QsoField field)
{
    return field == QsoField::Band || field == QsoField::Mode || field == QsoField::Power;
}

const QStringList& choicesOf(QsoField field)
{
    return field == QsoField::Band   ? QsoChoices::bands()
           : field == QsoField::Mode ? QsoChoices::modes()
                                     : QsoChoices::powers();
}

// Outlined like the app's other inputs; a field with a message turns red.
FieldLook formFieldLook()
{
    return {.text = AppTheme::darkText(),
            .border = AppTheme::outlineGrey(),
            .focus = AppTheme::blueAccent(),
            .problem = AppTheme::red()};
}

void setProblem(QWidget* field, bool problem)
{
    // A property never set reads as false, so a field without a problem is not restyled at the
    // first call. The early return also spares the costly style sheet pass when nothing changed.
    if (field->property("problem").toBool() == problem)
        return;
    field->setProperty("problem", problem);
    // Property selectors are matched when the style sheet is applied: apply it again.
    field->setStyleSheet(field->styleSheet());
}

} // namespace

// Each field that qsoFields() names has to be built here: the loops elsewhere use the map entries
// without a null check. The equal stretch factors give date and time the same width.
QsoForm::QsoForm(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    m_layout->addWidget(buildField(QsoField::Callsign));
    auto* when = new QHBoxLayout;
    when->setSpacing(12);
    when->addWidget(buildField(QsoField::Date), 1);
    when->addWidget(buildField(QsoField::Time), 1);
    m_layout->addLayout(when);
    for (const QsoField field : {QsoField::Band, QsoField::Mode, QsoField::Power, QsoField::Frequency,
                                 QsoField::Operator, QsoField::GridSquare, QsoField::Comment})
        m_layout->addWidget(buildField(field));
}

QWidget* QsoForm::buildField(QsoField field)
{
    const QString key = qsoFieldKey(field);
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    QLabel* caption = textLabel(qsoFieldLabel(field), 13, AppTheme::subtitleGrey());
    layout->addWidget(caption);

    QWidget* input = nullptr;
    if (isChoice(field)) {
        auto* combo = new QComboBox;
        combo->addItems(choicesOf(field));
        combo->setPlaceholderText(QString());
        // Adding items can select the first one by itself. Index -1 means nothing chosen, and
        // entry() then reads an empty text instead of a band or mode nobody picked.
        combo->setCurrentIndex(-1);
        combo->setMaxVisibleItems(14);
        combo->setStyleSheet(fieldStyle("QComboBox", formFieldLook()));
        addDropDownArrow(combo, AppTheme::subtitleGrey());
        m_choices.insert(field, combo);
        input = combo;
    } else {
        QLineEdit* edit = nullptr;
        if (field == QsoField::Date || field == QsoField::Time) {
            auto* picker = new PickerField;
            connect(picker, &PickerField::pickRequested, this, [this, field] { pick(field); });
            picker->addAction(MaterialIcons::icon(field == QsoField::Date ? QStringLiteral("event")
                                                                          : QStringLiteral("schedule"),
                                                  AppTheme::subtitleGrey(), 20),
                              QLineEdit::TrailingPosition);
            edit = picker;
        } else {
            edit = new QLineEdit;
        }
        edit->setStyleSheet(fieldStyle("QLineEdit", formFieldLook()));
        m_texts.insert(field, edit);
        input = edit;
    }
    input->setObjectName(key + QLatin1String("Field"));
    input->setAccessibleName(qsoFieldLabel(field));
    input->setFont(AppTheme::font(16));
    // The buddy and the accessible name tie the caption to its input for assistive tools.
    caption->setBuddy(input);
    layout->addWidget(input);

    auto* message = plainLabel();
    message->setObjectName(key + QLatin1String("Message"));
    message->setFont(AppTheme::font(12));
    setTextColour(message, AppTheme::red());
    message->setWordWrap(true);
    // A hidden label takes no room in the layout, so the form grows only when showProblems has
    // something to say.
    message->hide();
    m_messages.insert(field, message);
    layout->addWidget(message);
    return box;
}

void QsoForm::pick(QsoField field)
{
    PickerDialog* dialog =
        field == QsoField::Date ? PickerDialog::forDate(this) : PickerDialog::forTime(this);
    // The dialog belongs to the form: when the screen closes first, the dialog and its answer go
    // with it.
    connect(dialog, &PickerDialog::picked, this,
            [this, field](const QString& text) { m_texts[field]->setText(text); });
    // open() returns at once and the form keeps running; the text arrives later through picked. If
    // the dialog is cancelled the field keeps its old value.
    dialog->open();
}

// Hands the texts over as they stand, untrimmed and unchecked; a drop-down with nothing chosen
// gives an empty text.
QsoEntry QsoForm::entry() const
{
    QsoEntry entry;
    for (const QsoField field : qsoFields())
        entry.setValue(field, isChoice(field) ? m_choices[field]->currentText() : m_texts[field]->text());
    return entry;
}

void QsoForm::setEntry(const QsoEntry& entry)
{
    for (const QsoField field : qsoFields()) {
        const QString value = entry.value(field);
        if (!isChoice(field)) {
            m_texts[field]->setText(value);
            continue;
        }
        QComboBox* combo = m_choices[field];
        int index = combo->findText(value);
        // A stored value outside the choices becomes an item of its own, so that opening and
        // saving a QSO does not lose it. findText compares exactly, including case: if the list
        // has "20m" but not "20M", the latter gives -1, goes in at row 0 and is selected. A second
        // call finds it and adds no duplicate. An empty value without a match stays at -1, nothing
        // chosen.
        if (index < 0 && !value.isEmpty()) {
            combo->insertItem(0, value);
            index = 0;
        }
        combo->setCurrentIndex(index);
    }
}

void QsoForm::clear()
{
    for (QLineEdit* edit : std::as_const(m_texts))
        edit->clear();
    for (QComboBox* combo : std::as_const(m_choices))
        combo->setCurrentIndex(-1);
    // An empty list of problems hides every message and takes the red off every field.
    showProblems({});
}

void QsoForm::showProblems(const QList<QsoEntryProblem>& problems)
{
    // Goes through all fields, not just those with problems, so a message from an earlier attempt
    // disappears once its field is in order. When two problems name the same field, the later one
    // in the list is shown.
    for (const QsoField field : qsoFields()) {
        QString text;
        for (const QsoEntryProblem& problem : problems) {
            if (problem.field == field)
                text = problem.message;
        }
        QLabel* message = m_messages[field];
        message->setText(text);
        message->setVisible(!text.isEmpty());
        // The two inputs are of unrelated pointer types; casting one to QWidget* gives the
        // conditional a common type.
        setProblem(isChoice(field) ? static_cast<QWidget*>(m_choices[field]) : m_texts[field],
                   !text.isEmpty());
    }
}

// Null for a field that is a drop-down: textField(QsoField::Band) finds nothing in m_texts.
// choiceField answers null for the text fields in the same way.
QLineEdit* QsoForm::textField(QsoField field) const
{
    return m_texts.value(field);
}

QComboBox* QsoForm::choiceField(QsoField field) const
{
    return m_choices.value(field);
}

QLabel* QsoForm::messageLabel(QsoField field) const
{
    return m_messages.value(field);
}
