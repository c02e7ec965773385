/*
 * Shows the merged user counts per country in a two-column table and re-sorts them on a tap. The
 * constructor builds the table inside a state view and then starts the read; the answer either
 * fills the rows or becomes a failure message. The rows and the sort are held here, and the model
 * is handed both together after every change, so the arrow in the head and the order of the rows
 * agree. Sorting works on the rows in memory and does not read the database again.
 */
#include "radiodb/screens/count_screen.h"

#include "platform/failure_text.h"
#include "radiodb/database_helper.h"
#include "radiodb/screens/country_count_model.h"
#include "ui/app_theme.h"
#include "ui/state_view.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid and the blue head row; the cells' own look comes from the model.
QString tableStyle()
{
    // The focus widens the edge to a ring in the mark colour: the table keeps the keys to scroll.
    return QStringLiteral("QTableView { background: white; gridline-color: %1; border: 1px solid %1; }"
                          "QTableView:focus { border: 2px solid %4; }"
                          "QHeaderView::section { background: %2; color: white; border: none;"
                          " border-right: 1px solid %1; border-bottom: 1px solid %1; padding: 8px 4px; }"
                          "QHeaderView::section:hover { background: %3; }")
        .arg(AppTheme::outlineGrey().name(), AppTheme::blueAccent().name(), AppTheme::tableHeadHover().name(),
             AppTheme::focusMark().name());
}

} // namespace

CountScreen::CountScreen(QWidget* parent)
    : Screen(QStringLiteral("Country User Counts"), BackArrow::Shown, parent)
    , m_table(new QTableView)
    , m_model(new CountryCountModel(this))
{
    setObjectName(QStringLiteral("countScreen"));

    m_table->setObjectName(QStringLiteral("countTable"));
    m_table->setAccessibleName(QStringLiteral("Users per country"));
    m_table->setModel(m_model);
    m_table->setStyleSheet(tableStyle());
    m_table->setShowGrid(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::StrongFocus);
    // Both columns stretch to share the width, so there is nothing to scroll to sideways.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->hide();
    // Rows must keep one fixed height: _showRows multiplies it by the number of rows to get the
    // height of the table.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(36);
    QHeaderView* head = m_table->horizontalHeader();
    head->setSectionResizeMode(QHeaderView::Stretch);
    head->setSectionsClickable(true);
    head->setHighlightSections(false);
    head->setCursor(Qt::PointingHandCursor);
    connect(head, &QHeaderView::sectionClicked, this,
            [this](int section) { _sortData(CountryCountModel::columnAt(section)); });
    // The table is as tall as its rows, so a short list sits on the gradient; a long one scrolls.
    auto* tablePage = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(16, 16, 16, 16);
    tableLayout->addWidget(m_table, 1);
    tableLayout->addStretch(0);
    m_states = new StateView(tablePage);
    setBodyContent(m_states);

    // Comes last because the read switches m_states to loading at once, so the state view must
    // exist by then.
    _fetchData();
}

bool CountScreen::isLoading() const
{
    return m_states->isLoading();
}

void CountScreen::_fetchData()
{
    m_states->showLoading();
    // With this screen as context both handlers run on its thread, and neither runs once the
    // screen is destroyed.
    DatabaseHelper::instance()
        .getCountryCounts()
        .then(this,
              [this](const RowSet& counts) {
                  // The rows stay in the order the query grouped them until a head is tapped.
                  m_rows = mergeCountryCounts(counts);
                  m_sort = {};
                  _showRows();
              })
        .onFailed(this, [this](const std::exception& error) { _showFailure(failureText(error)); });
}

void CountScreen::_sortData(CountrySortColumn column)
{
    // The new sort is stored before sorting, as the next tap toggles from it and the model draws
    // its arrow from it.
    m_sort = m_sort.toggled(column);
    m_rows = sortCountryCounts(m_rows, m_sort);
    _showRows();
}

void CountScreen::_showRows()
{
    m_model->setRows(m_rows, m_sort);
    // Head, rows and the frame at both edges: 10 rows take 360 pixels plus the head and twice the
    // frame width. As this is only a maximum, the layout can still make the table shorter, and
    // then it scrolls.
    const int height = m_table->horizontalHeader()->sizeHint().height() +
                       m_table->verticalHeader()->defaultSectionSize() * int(m_rows.size()) +
                       2 * m_table->frameWidth();
    m_table->setMaximumHeight(height);
    m_states->showContent();
}

void CountScreen::_showFailure(const QString& reason)
{
    m_states->showFailure(QStringLiteral("The users per country could not be read from the database."),
                          reason);
}
