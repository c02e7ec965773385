#include "radiodb/screens/search_screen.h"

#include "foxhunt/screens/reward_screens.h"
#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "radiodb/callsign_photo.h"
#include "radiodb/database_helper.h"
#include "radiodb/entry_details.h"
#include "radiodb/radio_schema.h"
#include "radiodb/screens/operator_details_dialog.h"
#include "radiodb/screens/search_result_list.h"
#include "radiodb/search_result_card.h"
#include "radiodb/search_result_model.h"
#include "ui/accessibility.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/field_style.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// A labelled control of the form: its caption above it, and the caption names it for screen readers.
QVBoxLayout* labelled(const QString& caption, QWidget* control)
{
    auto* pair = new QVBoxLayout;
    pair->setSpacing(4);
    pair->addWidget(textLabel(caption, 13, Qt::white, true));
    pair->addWidget(control);
    control->setAccessibleName(caption);
    return pair;
}

// White fields with rounded corners on the gradient; a field with an error gets a red edge.
QString searchFieldStyle(const char* type)
{
    return fieldStyle(type, {.text = AppTheme::darkText(),
                             .border = AppTheme::searchFieldBorder(),
                             .focus = AppTheme::searchNavy(),
                             .problem = AppTheme::searchError(),
                             .radius = 8,
                             .problemWidth = 2,
                             .problemProperty = "invalid"}) +
           QStringLiteral(
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; "
               "width: 36px; border: none; }"
               "QComboBox::down-arrow { image: url(:/images/dropdown_arrow.png); width: 24px; "
               "height: 24px; }"
               "QComboBox QAbstractItemView { background: white; color: %1; border: 1px solid %2; "
               "selection-background-color: %3; selection-color: %1; outline: none; }"
               "QComboBox QAbstractItemView::item { min-height: 36px; padding: 0 12px; }")
               .arg(AppTheme::darkText().name(), AppTheme::popupEdge().name(),
                    AppTheme::listSelection().name());
}

} // namespace

SearchScreen::SearchScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("Database Search"), BackArrow::None, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_store(DatabaseHelper::instance())
    , m_results(new SearchResultModel(SearchResultCard::SpecialCallsigns::from(context.config()), this))
    , m_list(new SearchResultList)
{
    setObjectName(QStringLiteral("searchScreen"));
    m_list->setObjectName(QStringLiteral("resultList"));
    m_list->setModel(m_results);
    m_list->setAccessibleName(QStringLiteral("Search results"));
    connect(m_list, &SearchResultList::cardTapped, this, &SearchScreen::_onCardTapped);
    connect(m_list, &SearchResultList::badgeTapped, this, &SearchScreen::_onBadgeTapped);

    m_count = plainLabel();
    m_count->setObjectName(QStringLiteral("resultCount"));
    m_count->setFont(AppTheme::font(16));
    setTextColour(m_count, Qt::white);
    _showResults(RowSet());

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(16, 16, 16, 0);
    layout->setSpacing(0);
    layout->addWidget(_buildForm());
    layout->addSpacing(10);
    layout->addWidget(m_count);
    layout->addSpacing(5);
    layout->addWidget(m_list, 1);
    // The tab is there to be typed into: what is typed when it opens goes into the field.
    setOpeningField(m_termField);
}

QWidget* SearchScreen::_buildForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_databaseList = new QComboBox;
    m_databaseList->setObjectName(QStringLiteral("databaseList"));
    m_databaseList->setFont(AppTheme::font(16));
    m_databaseList->setStyleSheet(searchFieldStyle("QComboBox"));
    // The style sheet sizes the items of the open list only with a styled delegate.
    m_databaseList->setItemDelegate(new QStyledItemDelegate(m_databaseList));
    for (const RadioSchema::SearchDirectory& directory : RadioSchema::searchDirectories())
        m_databaseList->addItem(directory.label, directory.value);
    m_databaseList->setCurrentIndex(m_databaseList->findData(m_selectedDatabase));
    connect(m_databaseList, &QComboBox::activated, this, &SearchScreen::_onDatabaseChosen);
    column->addLayout(labelled(QStringLiteral("Select Database"), m_databaseList));

    m_typeList = new QComboBox;
    m_typeList->setObjectName(QStringLiteral("searchTypeList"));
    m_typeList->setFont(AppTheme::font(16));
    m_typeList->setStyleSheet(searchFieldStyle("QComboBox"));
    m_typeList->setItemDelegate(new QStyledItemDelegate(m_typeList));
    _fillSearchTypes();
    connect(m_typeList, &QComboBox::activated, this, &SearchScreen::_onSearchTypeChosen);
    column->addLayout(labelled(QStringLiteral("Select Search Type"), m_typeList));

    m_termField = new QLineEdit;
    m_termField->setObjectName(QStringLiteral("searchTermField"));
    m_termField->setFont(AppTheme::font(16));
    m_termField->setPlaceholderText(QStringLiteral("e.g. PD1ABC or PD*"));
    m_termField->setClearButtonEnabled(true);
    m_termField->setStyleSheet(searchFieldStyle("QLineEdit"));
    connect(m_termField, &QLineEdit::returnPressed, this, &SearchScreen::_onSearchPressed);
    m_termError = plainLabel(QStringLiteral("Please enter a search term"));
    m_termError->setObjectName(QStringLiteral("searchTermError"));
    m_termError->setFont(AppTheme::font(13, true));
    // Red on the blue gradient needs a ground of its own to read as an error.
    m_termError->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: %1; border-radius: 4px; padding: 2px 8px; }")
            .arg(AppTheme::searchError().name()));
    m_termError->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_termError->hide();
    // Typing something answers the message.
    connect(m_termField, &QLineEdit::textEdited, this, [this] { _showTermError(false); });
    QVBoxLayout* term = labelled(QStringLiteral("Enter Search Term"), m_termField);
    term->addWidget(m_termError, 0, Qt::AlignLeft);
    column->addLayout(term);

    m_searchButton = actionButton(QStringLiteral("searchButton"), QStringLiteral("Search Database"),
                                  QStringLiteral("search"),
                                  ButtonColours{.ground = AppTheme::searchNavy(),
                                                .hover = AppTheme::searchNavyHover(),
                                                .pressed = AppTheme::searchNavyPressed()},
                                  48);
    // A click leaves no focus mark behind; Tab still reaches the button.
    m_searchButton->setFocusPolicy(Qt::TabFocus);
    connect(m_searchButton, &QPushButton::clicked, this, &SearchScreen::_onSearchPressed);
    column->addWidget(m_searchButton);
    return form;
}

void SearchScreen::_fillSearchTypes()
{
    const QSignalBlocker quiet(m_typeList);
    m_typeList->clear();
    if (const RadioSchema::SearchDirectory* directory =
            RadioSchema::findSearchDirectory(m_selectedDatabase)) {
        for (const RadioSchema::SearchType& type : directory->types)
            m_typeList->addItem(type.label, type.column);
    }
    m_typeList->setCurrentIndex(m_typeList->findData(m_searchType));
}

void SearchScreen::_onDatabaseChosen(int index)
{
    const RadioSchema::SearchDirectory* directory =
        RadioSchema::findSearchDirectory(m_databaseList->itemData(index).toString());
    if (!directory)
        return;
    m_selectedDatabase = directory->value;
    // A column of one directory may not exist in another: every directory starts at its first.
    m_searchType = directory->types.first().column;
    _fillSearchTypes();
}

void SearchScreen::_onSearchTypeChosen(int index)
{
    m_searchType = m_typeList->itemData(index).toString();
}

void SearchScreen::_onSearchPressed()
{
    // The field lets go of the keyboard; the list takes it once there is something to look at.
    m_termField->clearFocus();
    if (m_termField->text().isEmpty()) {
        _showTermError(true);
        return;
    }
    _showTermError(false);
    m_searchTerm = m_termField->text();
    m_list->setFocus();
    _performSearch();
}

void SearchScreen::_showTermError(bool shown)
{
    m_termError->setVisible(shown);
    m_termField->setProperty("invalid", shown);
    // The style sheet reads the property when the field is polished again.
    m_termField->style()->unpolish(m_termField);
    m_termField->style()->polish(m_termField);
}

void SearchScreen::_performSearch()
{
    const quint64 search = ++m_issuedSearches;
    m_store.searchDirectory(m_selectedDatabase, m_searchType, m_searchTerm)
        .then(this,
              [this, search](const RowSet& rows) {
                  // The store answers in the order asked, so the latest search lands last; an
                  // answer older than the one shown would only bring back stale rows.
                  if (search < m_shownSearch)
                      return;
                  m_shownSearch = search;
                  _showResults(rows);
              })
        // A table missing from a replaced file, say: the previous results stay, and the notice
        // says why nothing new came.
        .onFailed(this, [this](const std::exception& error) {
            notify(failureMessage(QStringLiteral("Error loading search results: "), error));
        });
}

void SearchScreen::_showResults(const RowSet& rows)
{
    // The rows the mark was on have gone; a lookup still under way opens its dialog all the same.
    m_list->setBusyRow(-1);
    m_results->setRows(rows);
    m_count->setText(QStringLiteral("Result(s): ") + QString::number(m_results->rowCount()));
    // The focus is on the list by now: the count is read out, or a blind user would not learn it.
    Accessibility::announce(m_count, m_count->text());
    m_list->scrollToTop();
}

void SearchScreen::_onCardTapped(int row)
{
    const QModelIndex index = m_results->index(row);
    if (!index.isValid())
        return;
    // The photo page may take a while: the card shows meanwhile that the tap was taken.
    m_list->setBusyRow(row);
    _showDetailsDialog(m_results->rows().rowMap(row), index.data(SearchResultModel::CallsignRole).toString());
}

void SearchScreen::_onBadgeTapped(int row)
{
    const QModelIndex index = m_results->index(row);
    if (!index.isValid())
        return;
    const QString callsign = index.data(SearchResultModel::CallsignRole).toString();
    const std::optional<Foxhunt::Egg> egg =
        SearchResultCard::rewardEgg(callsign, SearchResultCard::SpecialCallsigns::from(m_context.config()));
    if (!egg)
        return;
    // The reward screen records the find; this screen stores nothing.
    openRewardScreen(*egg, m_context, m_navigator);
    emit easterEggTriggered(*egg);
}

void SearchScreen::_showDetailsDialog(const QVariantMap& row, const QString& callsign)
{
    const quint64 request = ++m_detailsRequests;
    CallsignPhoto::lookUpPhoto(m_context.http(), m_context.config(), callsign)
        .then(this, [this, request, row](const QUrl& photo) {
            // A later tap wins, and a screen that is no longer shown opens nothing.
            if (request != m_detailsRequests)
                return;
            m_list->setBusyRow(-1);
            if (!isVisible())
                return;
            auto* dialog = new OperatorDetailsDialog(EntryDetails::title(row), photo, m_context.http(), this);
            for (const QString& line : EntryDetails::lines(row))
                dialog->addLine(line);
            dialog->open();
        });
}
