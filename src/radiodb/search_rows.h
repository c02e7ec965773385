#pragma once

#include "platform/row_set.h"

#include <QFuture>
#include <utility>

// The rows of a finished search, moved out of its future without a copy (a search for "*" holds
// every row of a table). QFuture::takeResult() would do it too, but it resets the future's state
// while the store's worker may still be releasing its promise, and with Qt 6.4 that race has been
// seen to swallow the continuation of a later search. Only the caller reads this future, so its
// one result is moved out in place. Throws what the search threw.
inline RowSet takeRows(QFuture<RowSet>& done)
{
    done.waitForFinished();
    if (done.resultCount() == 0)
        return RowSet();
    return std::move(const_cast<RowSet&>(*done.constBegin()));
}
