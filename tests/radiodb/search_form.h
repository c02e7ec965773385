#pragma once

#include "radiodb/screens/search_result_list.h"
#include "radiodb/screens/search_screen.h"
#include "radiodb/search_result_model.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The search form worked as a user works it, on a search screen wherever it is shown: on its own
// or as the main window's tab.
namespace SearchForm {

// Picks an item as a user does: the list takes the focus and the arrow keys walk to it.
inline void choose(QComboBox* combo, const QString& value)
{
    const int target = combo->findData(value);
    QVERIFY2(target >= 0, qPrintable(value));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < target; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), target);
}

// Fills the form and presses "Search Database"; waits for the rows to arrive.
inline void search(SearchScreen* screen, const QString& directory, const QString& type, const QString& term)
{
    choose(screen->findChild<QComboBox*>(QStringLiteral("databaseList")), directory);
    choose(screen->findChild<QComboBox*>(QStringLiteral("searchTypeList")), type);
    auto* field = screen->findChild<QLineEdit*>(QStringLiteral("searchTermField"));
    field->clear();
    QTest::keyClicks(field, term);
    QSignalSpy arrived(&screen->results(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("searchButton")), Qt::LeftButton);
    QTRY_COMPARE(arrived.size(), 1);
}

inline int rowOf(const SearchScreen* screen, const QString& callsign)
{
    const SearchResultModel& results = screen->results();
    const QModelIndexList found =
        results.match(results.index(0), SearchResultModel::CallsignRole, callsign, 1, Qt::MatchExactly);
    return found.isEmpty() ? -1 : found.first().row();
}

inline void tap(const SearchScreen* screen, const QPoint& position)
{
    QTest::mouseClick(screen->resultList()->viewport(), Qt::LeftButton, {}, position);
}

inline void tapBadge(const SearchScreen* screen, int row)
{
    tap(screen, screen->resultList()->badgeRect(row).center());
}

} // namespace SearchForm
