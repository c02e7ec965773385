/*
 * Builds the shared frame of a choice dialog and paces its counting. The constructor makes and
 * styles the labels and buttons, and arrange() later puts them into layouts around the fields a
 * derived dialog has built. From then on each change goes through choiceChanged(), and the timer
 * it starts leads to the derived countChoice().
 */
#include "ui/choice_dialog.h"

#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/dialog_fields.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kPadding = 20;
// A pause in typing this long counts the choice; quicker keystrokes only restart the wait.
constexpr int kCountDelayMs = 300;

} // namespace

ChoiceDialog::ChoiceDialog(const Names& names, QWidget* parent)
    : QDialog(parent)
    , m_title(dialogTitle(names.title))
    , m_problem(plainLabel())
    , m_count(plainLabel())
    , m_detail(plainLabel())
    , m_cancel(textButton(names.cancel, QStringLiteral("Cancel")))
    , m_take(textButton(names.take, names.takeText))
{
    setObjectName(names.dialog);
    setWindowTitle(names.title);
    setUpChoiceDialog(this, parent);

    m_problem->setObjectName(names.problem);
    m_problem->setWordWrap(true);
    m_problem->setFont(AppTheme::font(14, true));
    setTextColour(m_problem, AppTheme::red());
    m_problem->hide();
    m_count->setObjectName(names.count);
    m_count->setFont(AppTheme::font(16, true));
    setTextColour(m_count, AppTheme::darkText());
    m_detail->setObjectName(names.detail);
    m_detail->setWordWrap(true);
    m_detail->setFont(AppTheme::font(13));
    setTextColour(m_detail, AppTheme::subtitleGrey());

    m_take->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Each start() begins the wait anew: changes at 0, 100 and 200 ms give one count, at 500 ms.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kCountDelayMs);
    // countChoice() is pure virtual here, so it is left to the timer and not called during
    // construction.
    connect(&m_debounce, &QTimer::timeout, this, [this] { countChoice(); });
}

void ChoiceDialog::arrange(const Frame& frame)
{
    auto* scroll = new QScrollArea;
    scroll->setWidget(frame.fields);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(kPadding / 2, 0, kPadding / 2, 0);
    if (frame.leadingAction)
        actions->addWidget(frame.leadingAction);
    actions->addStretch(1);
    actions->addWidget(m_cancel);
    actions->addWidget(m_take);

    auto* layout = new QVBoxLayout(this);
    // No side margins here, so the scroll area spans the dialog's full width; the rows around it
    // set their own.
    layout->setContentsMargins(0, kPadding, 0, kPadding / 2);
    layout->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(kPadding, 0, kPadding, 0);
    titleRow->addWidget(m_title);
    layout->addLayout(titleRow);
    layout->addWidget(scroll, 1);
    // The count stays in sight however far the fields are scrolled.
    auto* outcome = new QVBoxLayout;
    outcome->setContentsMargins(kPadding, 0, kPadding, 0);
    outcome->setSpacing(4);
    outcome->addWidget(m_problem);
    outcome->addWidget(m_count);
    // When it is not pinned, the detail label gets no parent here, so the fields must have placed
    // it.
    if (frame.detailPinned)
        outcome->addWidget(m_detail);
    layout->addLayout(outcome);
    layout->addLayout(actions);

    // Opened, the dialog takes what is typed into its first field, not into the column that
    // scrolls it.
    if (frame.firstField)
        frame.firstField->setFocus();
}

void ChoiceDialog::choiceChanged(bool countable)
{
    // Raised at the change, not only when the next count starts: if count 4 is still running, the
    // number becomes 5 and its answer is dropped even during the pause; startCount() then hands
    // out 6.
    ++m_countRequest;
    if (countable)
        m_debounce.start();
    else
        m_debounce.stop();
}
