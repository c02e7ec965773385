#include "logbook/screens/logbook_list_screen.h"

#include "logbook/logbook_data.h"
#include "logbook/qso_display.h"
#include "logbook/screens/logbook_edit_screen.h"
#include "logbook/screens/logbook_widgets.h"
#include "logbook/screens/qso_card.h"
#include "platform/failure_text.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"
#include "ui/navigator.h"
#include "ui/scroll_column.h"

#include <QLabel>
#include <QStackedLayout>
#include <QToolButton>

LogbookListScreen::LogbookListScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("Logbook Entries"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_states(new QStackedLayout(body()))
    , m_loading(LogbookWidgets::spinner())
    , m_message(LogbookWidgets::stateMessage(QStringLiteral("listMessage"), Qt::white))
    , m_records(new ScrollColumn)
{
    setObjectName(QStringLiteral("logbookListScreen"));
    m_records->setObjectName(QStringLiteral("listRecords"));
    m_states->addWidget(m_loading);
    m_states->addWidget(m_message);
    m_states->addWidget(m_records);
    _fetchQSOList();
}

void LogbookListScreen::_fetchQSOList()
{
    m_states->setCurrentWidget(m_loading);
    LogbookData::instance()
        .getAllQSOs()
        .then(this, [this](const QList<QSO>& records) { showRecords(records); })
        .onFailed(this, [this](const std::exception& error) {
            m_message->setText(QStringLiteral("Error: ") + failureText(error));
            m_states->setCurrentWidget(m_message);
        });
}

void LogbookListScreen::showRecords(const QList<QSO>& records)
{
    if (records.isEmpty()) {
        m_message->setText(QStringLiteral("No entries found."));
        m_states->setCurrentWidget(m_message);
        return;
    }
    m_records->clear();
    for (const QSO& qso : records) {
        auto* card = new QsoCard(qso.callsign, QsoDisplay::listSubtitle(qso));
        auto* edit = new QToolButton;
        edit->setObjectName(QStringLiteral("editQsoButton"));
        edit->setIcon(MaterialIcons::icon(QStringLiteral("edit"), AppTheme::primaryBlue(), 22));
        edit->setIconSize(QSize(22, 22));
        edit->setAutoRaise(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setToolTip(QStringLiteral("Edit"));
        edit->setAccessibleName(QStringLiteral("Edit ") + qso.callsign);
        edit->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; padding: 7px; }"
                                           "QToolButton:hover { background: rgba(0, 0, 0, 20); }"));
        card->setTrailing(edit);
        connect(card, &QsoCard::activated, this, [this, qso] { _navigateToEditScreen(qso); });
        connect(edit, &QToolButton::clicked, this, [this, qso] { _navigateToEditScreen(qso); });
        m_records->column()->addWidget(card);
    }
    m_records->column()->addStretch(1);
    m_states->setCurrentWidget(m_records);
}

void LogbookListScreen::_navigateToEditScreen(const QSO& qso)
{
    m_navigator.pushForResult(new LogbookEditScreen(m_context, m_navigator, qso))
        .then(this, [this](const QVariant& result) {
            if (result.toBool())
                _fetchQSOList();
        });
}
