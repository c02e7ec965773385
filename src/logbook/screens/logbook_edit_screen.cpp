/*
 * Shows one stored QSO in a form and sends a save or a delete to the store. Both take the same
 * path: a guard on the id and m_busy, a result prepared in advance, then closeOnceStored(), which
 * closes the screen with that result or keeps it open with a notice. m_qso stays as it was opened,
 * so a retry after a failure starts from the same record.
 */
#include "logbook/screens/logbook_edit_screen.h"

#include "logbook/logbook_data.h"
#include "logbook/qso_edit_result.h"
#include "logbook/screens/qso_form.h"
#include "platform/failure_text.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/message_dialog.h"
#include "ui/navigator.h"
#include "ui/scroll_column.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

LogbookEditScreen::LogbookEditScreen(AppContext&, Navigator& navigator, const QSO& qso, QWidget* parent)
    : Screen(QStringLiteral("Edit QSO"), BackArrow::Shown, parent)
    , m_navigator(navigator)
    , m_qso(qso)
    , m_form(new QsoForm)
{
    setObjectName(QStringLiteral("logbookEditScreen"));
    m_form->setEntry(QsoEntry::fromQso(qso));

    QVBoxLayout* content = nullptr;
    Card* card = Card::withColumn(12, 12, content);
    content->addWidget(m_form);
    content->addSpacing(4);
    auto* save = actionButton(QStringLiteral("saveEditButton"), QStringLiteral("Save"),
                              QStringLiteral("save"), AppTheme::green(), QsoForm::kButtonHeight);
    auto* remove = actionButton(QStringLiteral("deleteQsoButton"), QStringLiteral("Delete"),
                                QStringLiteral("delete"), AppTheme::red(), QsoForm::kButtonHeight);
    save->setMaximumWidth(180);
    remove->setMaximumWidth(180);
    connect(save, &QPushButton::clicked, this, &LogbookEditScreen::_updateQSO);
    connect(remove, &QPushButton::clicked, this, &LogbookEditScreen::_showDeleteConfirmation);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    // Equal stretches on both sides keep the pair centred once the buttons reach their maximum
    // width.
    buttons->addStretch(1);
    buttons->addWidget(save, 1);
    buttons->addWidget(remove, 1);
    buttons->addStretch(1);
    content->addLayout(buttons);

    scrollingBody()->addWidget(card);
}

void LogbookEditScreen::_updateQSO()
{
    // Without an id there is no row to address. m_busy keeps a second press from sending another
    // change while one is under way.
    if (!m_qso.id || m_busy)
        return;
    // An emptied field arrives as an empty text. For power that is kept only if the record had
    // one: "100" cleared becomes empty, while absent stays absent.
    QVariantMap values = m_form->entry().updateMap();
    // A record stored without power keeps it absent while no power is chosen.
    if (!m_qso.power && values.value(QStringLiteral("power")).toString().isEmpty())
        values.insert(QStringLiteral("power"), QVariant());
    m_busy = true;
    // The edited values overwrite the same keys of the old record, and the id survives because
    // updateMap() has none. The opener thus gets the full new record without a read from the
    // store.
    QVariantMap stored = m_qso.toMap();
    stored.insert(values);
    const QsoEditResult result{QsoEditResult::Kind::Updated, QSO::fromMap(stored)};
    closeOnceStored(LogbookData::instance().updateQSO(*m_qso.id, values), QVariant::fromValue(result),
                    QStringLiteral("Failed to update QSO: "));
}

void LogbookEditScreen::_showDeleteConfirmation()
{
    askToConfirm(this, QStringLiteral("Confirm Deletion"),
                 QStringLiteral("Are you sure you want to delete this QSO?"), QStringLiteral("Delete"),
                 [this] { _deleteQSO(); });
}

void LogbookEditScreen::_deleteQSO()
{
    // Tested here, after the confirmation, because the state that counts is the one when the
    // deletion is about to start.
    if (!m_qso.id || m_busy)
        return;
    m_busy = true;
    const QsoEditResult result{QsoEditResult::Kind::Deleted, m_qso};
    closeOnceStored(LogbookData::instance().deleteQSO(*m_qso.id), QVariant::fromValue(result),
                    QStringLiteral("Failed to delete QSO: "));
}

void LogbookEditScreen::closeOnceStored(QFuture<int> change, const QVariant& result,
                                        const QString& failurePrefix)
{
    // Both outcomes clear m_busy, so after a failure the user can press Save or Delete again.
    change
        .then(this,
              [this, result](int) {
                  m_busy = false;
                  closeWithResult(result);
              })
        .onFailed(this, [this, failurePrefix](const std::exception& error) {
            m_busy = false;
            notify(failurePrefix + failureText(error));
        });
}

void LogbookEditScreen::closeWithResult(const QVariant& result)
{
    // Only while this screen is the one on top: the result belongs to whoever opened it.
    if (m_navigator.top() == this)
        m_navigator.pop(result);
}
