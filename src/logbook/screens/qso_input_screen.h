#pragma once

#include "logbook/qso_model.h"
#include "ui/screen.h"

class AppContext;
class Navigator;
class QsoForm;

// The entry form: one QSO at a time, every field required. Save stores it and empties the form
// for the next one; Clear empties the form without storing anything.
class QSOInputScreen : public Screen {
    Q_OBJECT
public:
    QSOInputScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    QsoForm* form() const { return m_form; }

    void _saveQSO();
    void _clearFields();

signals:
    // A QSO the form stored, with its new id.
    void qsoStored(const QSO& qso);

private:
    QsoForm* m_form;
    // A second press while the first save is on its way would store the QSO twice.
    bool m_saving = false;
};
