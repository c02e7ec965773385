#pragma once

#include "radiodb/export_filter.h"
#include "ui/choice_dialog.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class ToggleSwitch;

// Chooses which users the contact-list exports hold: countries, ID prefixes, nearness to the
// user's own DMR ID and a limit. While the choice changes it tells how many users it selects and
// how large each file would be, counted by the store off the user-interface thread.
class ExportFilterDialog : public ChoiceDialog {
    Q_OBJECT
public:
    ExportFilterDialog(const ExportFilter& current, QWidget* parent);

    // The choice as accepted ("Use") or cleared ("Clear"): valid once the dialog is accepted.
    ExportFilter filter() const { return m_filter; }

private:
    QWidget* _buildCountryPicker();
    QWidget* _buildFields();
    void _fetchCountries();
    void _filterCountryList(const QString& text);
    // Any change of the choice: checked at once, counted once typing pauses.
    void _choiceChanged();
    void countChoice() override;
    void _showProblem(const QString& problem);
    ExportFilterInput _input() const;
    void _use();
    void _clear();

    ExportFilter m_filter;
    QStringList m_chosenCountries;
    QLabel* m_countryCaption;
    QLineEdit* m_countrySearch;
    QTreeWidget* m_countries;
    QLineEdit* m_prefixes;
    ToggleSwitch* m_nearest;
    QLineEdit* m_nearId;
    QLineEdit* m_maxEntries;
};
