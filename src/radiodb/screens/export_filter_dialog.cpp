#include "radiodb/screens/export_filter_dialog.h"

#include "platform/failure_text.h"
#include "radiodb/country_counts.h"
#include "radiodb/database_helper.h"
#include "radiodb/export_selection.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/dialog_fields.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"
#include "ui/toggle_switch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPadding = 20;
// A pause in typing this long counts the choice; quicker keystrokes only restart the wait.
constexpr int kCountDelayMs = 300;
constexpr int kNameRole = Qt::UserRole;

} // namespace

ExportFilterDialog::ExportFilterDialog(const ExportFilter& current, QWidget* parent)
    : QDialog(parent)
    , m_filter(current)
    , m_chosenCountries(current.countries)
    , m_countryCaption(dialogCaption(QString()))
    , m_countrySearch(dialogTextField(QStringLiteral("countrySearch"), QStringLiteral("Search countries")))
    , m_countries(new QTreeWidget)
    , m_prefixes(
          dialogTextField(QStringLiteral("prefixField"), QStringLiteral("ID prefixes, such as 204, 2620")))
    , m_nearest(new ToggleSwitch(QStringLiteral("Nearest to my DMR ID first")))
    , m_nearId(dialogTextField(QStringLiteral("nearIdField"), QStringLiteral("My DMR ID")))
    , m_maxEntries(
          dialogTextField(QStringLiteral("maxEntriesField"), QStringLiteral("Most users (empty: no limit)")))
    , m_problem(plainLabel())
    , m_count(plainLabel())
    , m_sizes(plainLabel())
    , m_useButton(textButton(QStringLiteral("useFilterButton"), QStringLiteral("Use")))
{
    setObjectName(QStringLiteral("exportFilterDialog"));
    setWindowTitle(QStringLiteral("Choose users"));
    setUpChoiceDialog(this, parent);
    QLabel* title = dialogTitle(QStringLiteral("Choose users"));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("exportFilterContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, 0, kPadding, 0);
    column->setSpacing(10);
    column->addWidget(_buildCountryPicker(), 1);
    column->addWidget(_buildFields());

    m_problem->setObjectName(QStringLiteral("filterProblem"));
    m_problem->setWordWrap(true);
    m_problem->setFont(AppTheme::font(14, true));
    setTextColour(m_problem, AppTheme::red());
    m_problem->hide();
    m_count->setObjectName(QStringLiteral("selectedUsers"));
    m_count->setFont(AppTheme::font(16, true));
    setTextColour(m_count, AppTheme::darkText());
    m_sizes->setObjectName(QStringLiteral("fileSizes"));
    m_sizes->setFont(AppTheme::font(13));
    m_sizes->setWordWrap(true);
    setTextColour(m_sizes, AppTheme::subtitleGrey());
    column->addWidget(m_sizes);

    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QPushButton* clear = textButton(QStringLiteral("clearFilterButton"), QStringLiteral("Clear"));
    QPushButton* cancel = textButton(QStringLiteral("cancelFilterButton"), QStringLiteral("Cancel"));
    m_useButton->setDefault(true);
    connect(clear, &QPushButton::clicked, this, &ExportFilterDialog::_clear);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_useButton, &QPushButton::clicked, this, &ExportFilterDialog::_use);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(kPadding / 2, 0, kPadding / 2, 0);
    actions->addWidget(clear);
    actions->addStretch(1);
    actions->addWidget(cancel);
    actions->addWidget(m_useButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kPadding, 0, kPadding / 2);
    layout->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(kPadding, 0, kPadding, 0);
    titleRow->addWidget(title);
    layout->addLayout(titleRow);
    layout->addWidget(scroll, 1);
    // The count stays in sight however far the fields are scrolled.
    auto* outcome = new QVBoxLayout;
    outcome->setContentsMargins(kPadding, 0, kPadding, 0);
    outcome->setSpacing(4);
    outcome->addWidget(m_problem);
    outcome->addWidget(m_count);
    layout->addLayout(outcome);
    layout->addLayout(actions);

    const ExportFilterInput input = exportFilterInput(current);
    m_prefixes->setText(input.prefixes);
    m_nearest->setChecked(input.nearestFirst);
    m_nearId->setText(input.nearId);
    m_maxEntries->setText(input.maxEntries);

    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kCountDelayMs);
    connect(&m_debounce, &QTimer::timeout, this, &ExportFilterDialog::_countSelection);
    for (QLineEdit* field : {m_prefixes, m_nearId, m_maxEntries})
        connect(field, &QLineEdit::textEdited, this, &ExportFilterDialog::_choiceChanged);
    connect(m_nearest, &ToggleSwitch::toggled, this, &ExportFilterDialog::_choiceChanged);
    connect(m_countrySearch, &QLineEdit::textChanged, this, &ExportFilterDialog::_filterCountryList);
    connect(m_countries, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        const QString name = item->data(0, kNameRole).toString();
        m_chosenCountries.removeAll(name);
        if (item->checkState(0) == Qt::Checked)
            m_chosenCountries << name;
        _choiceChanged();
    });

    _fetchCountries();
    _choiceChanged();
    // Opened, the dialog takes what is typed into its first field, not into the column that
    // scrolls it.
    m_countrySearch->setFocus();
}

QWidget* ExportFilterDialog::_buildCountryPicker()
{
    auto* picker = new QWidget;
    auto* column = new QVBoxLayout(picker);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_countryCaption->setObjectName(QStringLiteral("countryCaption"));
    column->addWidget(m_countryCaption);
    column->addWidget(m_countrySearch);
    m_countries->setObjectName(QStringLiteral("countryList"));
    m_countries->setAccessibleName(QStringLiteral("Countries"));
    m_countries->setColumnCount(2);
    m_countries->setHeaderLabels({QStringLiteral("Country"), QStringLiteral("Users")});
    m_countries->setRootIsDecorated(false);
    m_countries->setUniformRowHeights(true);
    m_countries->setFont(AppTheme::font(14));
    m_countries->setMinimumHeight(220);
    m_countries->header()->setStretchLastSection(false);
    m_countries->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_countries->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_countries->setStyleSheet(
        QStringLiteral("QTreeWidget { background: white; color: %1; border: 1px solid %2; "
                       "border-radius: 6px; }"
                       "QTreeWidget:focus { border: 2px solid %3; }"
                       "QTreeWidget::item { min-height: 30px; }")
            .arg(AppTheme::darkText().name(), AppTheme::outlineGrey().name(), AppTheme::focusMark().name()));
    column->addWidget(m_countries, 1);
    return picker;
}

QWidget* ExportFilterDialog::_buildFields()
{
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(6);
    column->addWidget(dialogCaption(QStringLiteral("DMR ID prefixes")));
    column->addWidget(m_prefixes);
    m_nearest->setObjectName(QStringLiteral("nearestToggle"));
    column->addWidget(m_nearest);
    column->addWidget(m_nearId);
    column->addWidget(dialogCaption(QStringLiteral("Most users in the file")));
    column->addWidget(m_maxEntries);
    return fields;
}

void ExportFilterDialog::_fetchCountries()
{
    DatabaseHelper::instance()
        .getCountryCounts()
        .then(this,
              [this](const RowSet& rows) {
                  const QList<CountryCount> counts = countryChoices(rows, m_chosenCountries);
                  const QSignalBlocker quiet(m_countries);
                  for (const CountryCount& count : std::as_const(counts)) {
                      auto* item = new QTreeWidgetItem(
                          m_countries, {count.country, QLocale::c().toString(count.userCount)});
                      item->setData(0, kNameRole, count.country);
                      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                      item->setCheckState(0, m_chosenCountries.contains(count.country) ? Qt::Checked
                                                                                       : Qt::Unchecked);
                      item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
                  }
                  _filterCountryList(m_countrySearch->text());
                  // A remembered choice is in sight at once, not somewhere down the list.
                  for (int i = 0; i < m_countries->topLevelItemCount(); ++i) {
                      if (m_countries->topLevelItem(i)->checkState(0) == Qt::Checked) {
                          m_countries->scrollToItem(m_countries->topLevelItem(i),
                                                    QAbstractItemView::PositionAtTop);
                          break;
                      }
                  }
              })
        .onFailed(this, [this](const std::exception& error) {
            _showProblem(QStringLiteral("The countries cannot be read: ") + failureText(error));
        });
}

void ExportFilterDialog::_filterCountryList(const QString& text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < m_countries->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_countries->topLevelItem(i);
        item->setHidden(!item->data(0, kNameRole).toString().contains(wanted, Qt::CaseInsensitive));
    }
}

ExportFilterInput ExportFilterDialog::_input() const
{
    return {m_chosenCountries, m_prefixes->text(), m_nearest->isChecked(), m_nearId->text(),
            m_maxEntries->text()};
}

void ExportFilterDialog::_choiceChanged()
{
    // Whatever was asked before no longer describes the choice.
    ++m_countRequest;
    m_countryCaption->setText(m_chosenCountries.isEmpty()
                                  ? QStringLiteral("Countries (none ticked: every country)")
                                  : QStringLiteral("Countries (%1 ticked)").arg(m_chosenCountries.size()));
    m_nearId->setEnabled(m_nearest->isChecked() || !m_nearId->text().isEmpty());
    const QString problem = parseExportFilter(_input()).problem;
    _showProblem(problem);
    if (!problem.isEmpty()) {
        m_debounce.stop();
        return;
    }
    m_count->setText(QStringLiteral("Counting…"));
    m_debounce.start();
}

void ExportFilterDialog::_countSelection()
{
    const ParsedExportFilter parsed = parseExportFilter(_input());
    if (!parsed.problem.isEmpty())
        return;
    const quint64 request = ++m_countRequest;
    DatabaseHelper::instance()
        .countRadioIdSelection(parsed.filter)
        .then(this,
              [this, request](const ExportSelection& selection) {
                  if (request != m_countRequest)
                      return;
                  m_count->setText(selectedUsersText(selection.users));
                  m_sizes->setText(selection.users == 0
                                       ? QStringLiteral("No file is written for no users.")
                                       : QStringLiteral("About:\n") +
                                             exportSizeLines(selection).join(QLatin1Char('\n')));
              })
        .onFailed(this, [this, request](const std::exception& error) {
            if (request != m_countRequest)
                return;
            m_count->clear();
            m_sizes->clear();
            _showProblem(QStringLiteral("The users cannot be counted: ") + failureText(error));
        });
}

void ExportFilterDialog::_showProblem(const QString& problem)
{
    m_problem->setText(problem);
    m_problem->setHidden(problem.isEmpty());
    // The message takes the count's place rather than leaving an empty line under it.
    m_count->setHidden(!problem.isEmpty());
    m_useButton->setEnabled(problem.isEmpty());
    if (!problem.isEmpty()) {
        m_count->clear();
        m_sizes->clear();
    }
}

void ExportFilterDialog::_use()
{
    const ParsedExportFilter parsed = parseExportFilter(_input());
    if (!parsed.problem.isEmpty()) {
        _showProblem(parsed.problem);
        return;
    }
    m_filter = parsed.filter;
    accept();
}

void ExportFilterDialog::_clear()
{
    // The user's own DMR ID is theirs, not part of the narrowing: it waits for the next choice.
    ExportFilter cleared;
    cleared.nearId = m_filter.nearId;
    m_filter = cleared;
    accept();
}
