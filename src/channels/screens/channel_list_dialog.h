#pragma once

#include "channels/channel_list_input.h"
#include "channels/channel_list_preview.h"
#include "ui/choice_dialog.h"

class Preferences;
class QComboBox;
class QLineEdit;
class QRadioButton;
class ToggleSwitch;

// Chooses the repeaters near a place and the file they are written to: CHIRP's CSV or a qdmr
// codeplug. While the choice changes it tells how many repeaters it selects, what it leaves out
// and what goes into the file, selected and counted off the user-interface thread; it writes only
// once that count has found repeaters for the file.
class ChannelListDialog : public ChoiceDialog {
    Q_OBJECT
public:
    // The choices are those of the last list written (see remembered_channel_list.h): before the
    // first, the place is the map's centre pin and the source the map's own table.
    ChannelListDialog(Preferences& preferences, const Place& centrePin, RepeaterSource mapSource,
                      QWidget* parent);

    // What to write: valid once the dialog is accepted ("Write file").
    ChannelListRequest request() const { return m_request; }

private:
    QWidget* _buildFields();
    // A change of which repeaters: checked at once, selected once typing pauses.
    void _selectionChanged();
    void _formatChanged();
    // Selects the repeaters, then counts what their file holds.
    void countChoice() override;
    // Counts what the file of the selection holds; request is the selection's number.
    void _preview(quint64 request, ChannelListFormat format, const NearbySelection& selection,
                  const DmrRadio& radio);
    void _showFailure(const std::exception& error);
    void _showOutcome();
    // Only a choice without a problem whose count has come and found repeaters for the file.
    bool _canWrite(const ParsedChannelListInput& parsed) const;
    ChannelListInput _input() const;
    void _write();

    Preferences& m_preferences;
    Place m_centrePin;
    ChannelListRequest m_request;
    QLineEdit* m_place;
    QLineEdit* m_radius;
    QLineEdit* m_maxCount;
    ToggleSwitch* m_radioId;
    ToggleSwitch* m_repeaterBook;
    QRadioButton* m_chirp;
    QRadioButton* m_qdmr;
    QWidget* m_bandChoice;
    // One switch per band, in radioBands() order.
    QList<ToggleSwitch*> m_bands;
    ToggleSwitch* m_crossBand;
    QWidget* m_owner;
    QComboBox* m_radio;
    QLineEdit* m_dmrId;
    QLineEdit* m_callsign;
    std::optional<NearbySelection> m_selection;
    std::optional<NearbyQuery> m_selectedQuery;
    // What the file of the selection holds, counted after it.
    std::optional<ChannelListPreview> m_preview;
};
