#pragma once

#include "foxhunt/egg.h"
#include "platform/row_set.h"
#include "radiodb/table_catalogue.h"
#include "ui/screen.h"

#include <QString>
#include <QVariantMap>

class AppContext;
class DatabaseHelper;
class Navigator;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SearchResultList;
class SearchResultModel;

// The Search tab: a directory, the column to search and a term; the matching rows as cards. A tap
// on a card opens its details with the operator's photo; a tap on the badge of the maker's, the
// club's or the tester's callsign opens a Foxhunt reward.
class SearchScreen : public Screen {
    Q_OBJECT
public:
    SearchScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    QString selectedDatabase() const { return m_selectedDatabase; }
    QString searchType() const { return m_searchType; }
    const SearchResultModel& results() const { return *m_results; }
    SearchResultList* resultList() const { return m_list; }

signals:
    void easterEggTriggered(Foxhunt::Egg egg);

private:
    QWidget* _buildForm();
    void _onDatabaseChosen(int index);
    void _onSearchTypeChosen(int index);
    void _fillSearchTypes();
    void _onSearchPressed();
    void _showTermError(bool shown);
    void _performSearch();
    void _showResults(const RowSet& rows);
    void _onCardTapped(int row);
    void _onBadgeTapped(int row);
    void _showDetailsDialog(const QVariantMap& row, const QString& callsign);

    AppContext& m_context;
    Navigator& m_navigator;
    DatabaseHelper& m_store;
    QString m_selectedDatabase = TableCatalogue::table(TableId::RadioId).key;
    QString m_searchType = QStringLiteral("callsign");
    QString m_searchTerm;
    // Searches are numbered as issued; a result older than the one on screen is dropped.
    quint64 m_issuedSearches = 0;
    quint64 m_shownSearch = 0;
    // Only the latest tap's lookup opens a dialog.
    quint64 m_detailsRequests = 0;

    QComboBox* m_databaseList = nullptr;
    QComboBox* m_typeList = nullptr;
    QLineEdit* m_termField = nullptr;
    QLabel* m_termError = nullptr;
    QPushButton* m_searchButton = nullptr;
    QLabel* m_count = nullptr;
    SearchResultModel* m_results;
    SearchResultList* m_list;
};
