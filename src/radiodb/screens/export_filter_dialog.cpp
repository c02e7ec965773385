/*
 * Edits an export filter as text fields, a toggle and a list of countries to tick, and hands back
 * a parsed filter. Each change goes through _choiceChanged, which parses the whole input, shows a
 * problem or allows "Use", and has the users counted for a valid choice. The ticked countries live
 * in m_chosenCountries rather than in the list widget, so a choice is complete even before the
 * list has been read. The resulting filter changes only in _use and _clear, both of which accept
 * the dialog; a cancelled dialog keeps the filter it was opened with.
 */
#include "radiodb/screens/export_filter_dialog.h"

#include "platform/failure_text.h"
#include "radiodb/country_counts.h"
#include "radiodb/database_helper.h"
#include "radiodb/export_selection.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/dialog_fields.h"
#include "ui/toggle_switch.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPadding = 20;
// Item data under which a row keeps its country name, the key for ticking and searching.
constexpr int kNameRole = Qt::UserRole;

} // namespace

// Builds the fields, fills them from the current filter, and only then connects them, so that
// filling does not count as a change. The caption starts empty because the closing call of
// _choiceChanged writes it.
ExportFilterDialog::ExportFilterDialog(const ExportFilter& current, QWidget* parent)
    : ChoiceDialog({.dialog = QStringLiteral("exportFilterDialog"),
                    .title = QStringLiteral("Choose users"),
                    .problem = QStringLiteral("filterProblem"),
                    .count = QStringLiteral("selectedUsers"),
                    .detail = QStringLiteral("fileSizes"),
                    .cancel = QStringLiteral("cancelFilterButton"),
                    .take = QStringLiteral("useFilterButton"),
                    .takeText = QStringLiteral("Use")},
                   parent)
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
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("exportFilterContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, 0, kPadding, 0);
    column->setSpacing(10);
    column->addWidget(_buildCountryPicker(), 1);
    column->addWidget(_buildFields());
    column->addWidget(detailLabel());

    QPushButton* clear = textButton(QStringLiteral("clearFilterButton"), QStringLiteral("Clear"));
    connect(clear, &QPushButton::clicked, this, &ExportFilterDialog::_clear);
    connect(takeButton(), &QPushButton::clicked, this, &ExportFilterDialog::_use);
    arrange(
        {.fields = content, .firstField = m_countrySearch, .leadingAction = clear, .detailPinned = false});

    // The filter is turned into the text form that the fields hold; _input gathers the same form
    // again for parsing.
    const ExportFilterInput input = exportFilterInput(current);
    m_prefixes->setText(input.prefixes);
    m_nearest->setChecked(input.nearestFirst);
    m_nearId->setText(input.nearId);
    m_maxEntries->setText(input.maxEntries);

    // This signal comes only from the user's typing, not from text set by code.
    for (QLineEdit* field : {m_prefixes, m_nearId, m_maxEntries})
        connect(field, &QLineEdit::textEdited, this, &ExportFilterDialog::_choiceChanged);
    connect(m_nearest, &ToggleSwitch::toggled, this, &ExportFilterDialog::_choiceChanged);
    // The search only hides rows and is not part of the choice, so it leads to no check and no
    // count.
    connect(m_countrySearch, &QLineEdit::textChanged, this, &ExportFilterDialog::_filterCountryList);
    connect(m_countries, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        const QString name = item->data(0, kNameRole).toString();
        // Removing before adding keeps a name in the list at most once, however often its row
        // reports a change. A country ticked again moves to the end.
        m_chosenCountries.removeAll(name);
        if (item->checkState(0) == Qt::Checked)
            m_chosenCountries << name;
        _choiceChanged();
    });

    _fetchCountries();
    // Checks the filter the dialog opened with, so the caption, the ID field and the "Use" button
    // are right before the first edit.
    _choiceChanged();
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
    // Without this the count column would take the spare width; now the names get it and the
    // counts stay as narrow as their digits.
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
                  // Keeps the widget from reporting changes while the rows are built. Otherwise
                  // setting the name of a remembered country, whose box is not yet ticked at that
                  // point, would run the change handler, which would remove it from
                  // m_chosenCountries, and the test below would then leave it unticked.
                  const QSignalBlocker quiet(m_countries);
                  for (const CountryCount& count : std::as_const(counts)) {
                      // The C locale writes plain digits whatever the system's language: 12345
                      // users read "12345".
                      auto* item = new QTreeWidgetItem(
                          m_countries, {count.country, QLocale::c().toString(count.userCount)});
                      item->setData(0, kNameRole, count.country);
                      // Rows can be ticked but not selected, since only the tick counts as a
                      // choice.
                      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                      item->setCheckState(0, m_chosenCountries.contains(count.country) ? Qt::Checked
                                                                                       : Qt::Unchecked);
                      item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
                  }
                  // Applies a search that was typed while the countries were still being read.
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
        // An empty search is contained in every name, so it shows all rows again. Hidden rows keep
        // their ticks and stay in the choice: after ticking one country, searching for "net" may
        // hide it but does not drop it.
        item->setHidden(!item->data(0, kNameRole).toString().contains(wanted, Qt::CaseInsensitive));
    }
}

// The choice as it stands, unparsed. Checking, counting and accepting all start from here, so they
// judge the same input.
ExportFilterInput ExportFilterDialog::_input() const
{
    return {m_chosenCountries, m_prefixes->text(), m_nearest->isChecked(), m_nearId->text(),
            m_maxEntries->text()};
}

void ExportFilterDialog::_choiceChanged()
{
    m_countryCaption->setText(m_chosenCountries.isEmpty()
                                  ? QStringLiteral("Countries (none ticked: every country)")
                                  : QStringLiteral("Countries (%1 ticked)").arg(m_chosenCountries.size()));
    // With the toggle off, the field stays open as long as it holds text, so that an ID can still
    // be corrected or removed. Once it is empty it is disabled until the toggle is on.
    m_nearId->setEnabled(m_nearest->isChecked() || !m_nearId->text().isEmpty());
    const QString problem = parseExportFilter(_input()).problem;
    // An empty problem is passed on too: that is what removes an earlier message and enables "Use"
    // again.
    _showProblem(problem);
    choiceChanged(problem.isEmpty());
    // The number shown so far belongs to the previous choice, so it is replaced until the new
    // count arrives.
    if (problem.isEmpty())
        countLabel()->setText(QStringLiteral("Counting…"));
}

void ExportFilterDialog::countChoice()
{
    // Parsed afresh, because the count needs the filter itself and _choiceChanged keeps only the
    // problem text.
    const ParsedExportFilter parsed = parseExportFilter(_input());
    if (!parsed.problem.isEmpty())
        return;
    awaitCount(
        startCount(), DatabaseHelper::instance().countRadioIdSelection(parsed.filter),
        [this](const ExportSelection& selection) {
            countLabel()->setText(selectedUsersText(selection.users));
            // With no users there are no sizes to list, as an export without rows writes no file.
            detailLabel()->setText(selection.users == 0
                                       ? QStringLiteral("No file is written for no users.")
                                       : QStringLiteral("About:\n") +
                                             exportSizeLines(selection).join(QLatin1Char('\n')));
        },
        [this](const std::exception& error) {
            countLabel()->clear();
            detailLabel()->clear();
            // A failed count also disables "Use"; the next change of the choice checks the input
            // again and lifts this.
            _showProblem(QStringLiteral("The users cannot be counted: ") + failureText(error));
        });
}

// The one place that switches between a message and a usable choice. A text shows the message,
// hides the count and disables "Use"; an empty text does the reverse.
void ExportFilterDialog::_showProblem(const QString& problem)
{
    problemLabel()->setText(problem);
    problemLabel()->setHidden(problem.isEmpty());
    // The message takes the count's place rather than leaving an empty line under it.
    countLabel()->setHidden(!problem.isEmpty());
    takeButton()->setEnabled(problem.isEmpty());
    if (!problem.isEmpty()) {
        // Emptied as well as hidden, so that an old number does not reappear when the problem is
        // solved.
        countLabel()->clear();
        detailLabel()->clear();
    }
}

void ExportFilterDialog::_use()
{
    // Accepts only input that parses now; otherwise the dialog stays open with the message and
    // m_filter is untouched.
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
    // Taken from the filter the dialog was opened with, not from the field, whose text has not
    // been parsed here.
    cleared.nearId = m_filter.nearId;
    m_filter = cleared;
    // Closes as "Use" does, so the caller reads the cleared filter through filter() in the same
    // way.
    accept();
}
