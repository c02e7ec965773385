#pragma once

#include "logbook/qso_model.h"
#include "ui/screen.h"

#include <QFuture>

class AppContext;
class Navigator;
class QsoForm;

// Changes or deletes one stored QSO. Closes with a QsoEditResult after a save or a delete; the
// back arrow closes it without a result and discards the changes.
class LogbookEditScreen : public Screen {
    Q_OBJECT
public:
    LogbookEditScreen(AppContext& context, Navigator& navigator, const QSO& qso, QWidget* parent = nullptr);

    QsoForm* form() const { return m_form; }

    void _updateQSO();
    void _showDeleteConfirmation();
    void _deleteQSO();

private:
    // The form stays open with a notice when the change fails; it closes once the change is stored.
    void closeOnceStored(QFuture<int> change, const QVariant& result, const QString& failurePrefix);
    void closeWithResult(const QVariant& result);

    Navigator& m_navigator;
    const QSO m_qso;
    QsoForm* m_form;
    bool m_busy = false;
};
