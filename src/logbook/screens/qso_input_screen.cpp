/*
 * Puts a QsoForm and its two buttons on a card and runs a save from start to end: read the form,
 * validate, show the problems, insert the row, then announce the stored QSO and empty the form.
 * The insert is asynchronous and ends in one of two continuations. Both must lower m_saving, or
 * every later press of Save would be ignored.
 */
#include "logbook/screens/qso_input_screen.h"

#include "logbook/logbook_data.h"
#include "logbook/screens/qso_form.h"
#include "platform/failure_text.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/scroll_column.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QSOInputScreen::QSOInputScreen(AppContext&, Navigator&, QWidget* parent)
    : Screen(QStringLiteral("Add QSO to Logbook"), BackArrow::Shown, parent)
    , m_form(new QsoForm)
{
    setObjectName(QStringLiteral("qsoInputScreen"));
    QVBoxLayout* content = nullptr;
    Card* card = Card::withColumn(12, 12, content);
    content->addWidget(m_form);
    content->addSpacing(4);

    auto* save = actionButton(QStringLiteral("saveQsoButton"), QStringLiteral("Save QSO"),
                              QStringLiteral("save"), AppTheme::green(), QsoForm::kButtonHeight);
    auto* clear = actionButton(QStringLiteral("clearFieldsButton"), QStringLiteral("Clear Fields"),
                               QStringLiteral("clear_all"), AppTheme::red(), QsoForm::kButtonHeight);
    connect(save, &QPushButton::clicked, this, &QSOInputScreen::_saveQSO);
    connect(clear, &QPushButton::clicked, this, &QSOInputScreen::_clearFields);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(save, 1);
    buttons->addWidget(clear, 1);
    content->addLayout(buttons);

    scrollingBody()->addWidget(card);
}

void QSOInputScreen::_saveQSO()
{
    if (m_saving)
        return;
    const QsoEntry entry = m_form->entry();
    const QList<QsoEntryProblem> problems = validateQsoEntry(entry);
    // Called with an empty list too, which takes down the messages of an earlier attempt.
    m_form->showProblems(problems);
    if (!problems.isEmpty())
        return;

    m_saving = true;
    const QVariantMap row = entry.insertMap();
    // Passing this as the context ties both continuations to the screen: they run in its thread,
    // and not after it is destroyed.
    LogbookData::instance()
        .insertQSO(row)
        .then(this,
              [this, row](qint64 id) {
                  m_saving = false;
                  // Rebuilt from the row that was inserted, not from the form, which can change
                  // while the insert is running.
                  QSO stored = QSO::fromMap(row);
                  stored.id = id;
                  emit qsoStored(stored);
                  notify(QStringLiteral("QSO saved successfully!"));
                  _clearFields();
              })
        .onFailed(this, [this](const std::exception& error) {
            // The fields keep their contents after a failure, so another press tries the same
            // entry again.
            m_saving = false;
            notify(QStringLiteral("Failed to save QSO. Error: ") + failureText(error));
        });
}

void QSOInputScreen::_clearFields()
{
    m_form->clear();
}
