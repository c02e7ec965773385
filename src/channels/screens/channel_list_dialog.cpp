/*
 * Asks for a place, limits, sources and a file format, and shows while the user edits what the
 * file would hold. An edit that affects the selection drops the old results; countChoice then
 * selects the repeaters, and _preview works out what the file takes of them, both under one
 * request number. _showOutcome derives the labels and the button from the current input,
 * m_selection and m_preview, so it runs after each change to them. _write parses the input once
 * more, leaves the result in m_request, stores the choices and accepts.
 */
#include "channels/screens/channel_list_dialog.h"

#include "channels/channel_list_preview.h"
#include "channels/remembered_channel_list.h"
#include "platform/failure_text.h"
#include "radiodb/database_helper.h"
#include "ui/app_theme.h"
#include "ui/dialog_fields.h"
#include "ui/toggle_switch.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kPadding = 20;

// The button is created without a parent; it gets one when _buildFields adds it to a layout.
QRadioButton* choice(const QString& objectName, const QString& text)
{
    auto* button = new QRadioButton(text);
    button->setObjectName(objectName);
    button->setFont(AppTheme::font(15));
    button->setStyleSheet(QStringLiteral("QRadioButton { color: %1; spacing: 10px; min-height: 32px; }")
                              .arg(AppTheme::darkText().name()));
    return button;
}

} // namespace

// Builds the fields, fills them from the remembered choices, and only then connects their signals.
// The single _selectionChanged at the end starts the first count from the complete input.
ChannelListDialog::ChannelListDialog(Preferences& preferences, const Place& centrePin,
                                     RepeaterSource mapSource, QWidget* parent)
    : ChoiceDialog({.dialog = QStringLiteral("channelListDialog"),
                    .title = QStringLiteral("Program these repeaters"),
                    .problem = QStringLiteral("channelListProblem"),
                    .count = QStringLiteral("selectedRepeaters"),
                    .detail = QStringLiteral("fileContents"),
                    .cancel = QStringLiteral("cancelChannelsButton"),
                    .take = QStringLiteral("writeChannelsButton"),
                    .takeText = QStringLiteral("Write file")},
                   parent)
    , m_preferences(preferences)
    , m_centrePin(centrePin)
    , m_place(dialogTextField(QStringLiteral("placeField"),
                              QStringLiteral("The map's centre pin, %1").arg(centrePin.label),
                              QStringLiteral("Place")))
    , m_radius(dialogTextField(QStringLiteral("radiusField"), QStringLiteral("Any distance"),
                               QStringLiteral("Radius in km")))
    , m_maxCount(dialogTextField(QStringLiteral("maxCountField"), QStringLiteral("No limit"),
                                 QStringLiteral("Most repeaters")))
    , m_radioId(new ToggleSwitch(QStringLiteral("RadioID")))
    , m_repeaterBook(new ToggleSwitch(QStringLiteral("RepeaterBook")))
    , m_chirp(choice(QStringLiteral("chirpChoice"), QStringLiteral("CHIRP CSV (FM repeaters)")))
    , m_qdmr(choice(QStringLiteral("qdmrChoice"), QStringLiteral("qdmr codeplug (DMR and FM)")))
    , m_bandChoice(new QWidget)
    , m_crossBand(new ToggleSwitch(QStringLiteral("Cross-band repeaters too")))
    , m_owner(new QWidget)
    , m_radio(dialogChoiceField(QStringLiteral("radioChoice"), QStringLiteral("Radio")))
    , m_dmrId(dialogTextField(QStringLiteral("dmrIdField"), QStringLiteral("My DMR ID"),
                              QStringLiteral("My DMR ID")))
    , m_callsign(dialogTextField(QStringLiteral("callsignField"), QStringLiteral("My callsign"),
                                 QStringLiteral("My callsign")))
{
    // A summary of what was left out can run to several lines.
    countLabel()->setWordWrap(true);
    connect(takeButton(), &QPushButton::clicked, this, &ChannelListDialog::_write);
    // The restoring below depends on this call: _buildFields creates the band switches and fills
    // the radio list, and before that m_bands is empty and findData has nothing to find.
    arrange({.fields = _buildFields(), .firstField = m_place});

    const ChannelListInput remembered = rememberedChannelListInput(preferences, mapSource);
    m_place->setText(remembered.place);
    m_radius->setText(remembered.radiusKm);
    m_maxCount->setText(remembered.maxCount);
    m_radioId->setChecked(remembered.radioId);
    m_repeaterBook->setChecked(remembered.repeaterBook);
    (remembered.format == ChannelListFormat::Qdmr ? m_qdmr : m_chirp)->setChecked(true);
    m_dmrId->setText(remembered.dmrId);
    m_callsign->setText(remembered.callsign);
    // findData gives -1 for a radio key that is not in the list, and the maximum turns that into
    // the first entry, "Any of these radios".
    m_radio->setCurrentIndex(std::max(0, m_radio->findData(remembered.radio)));
    // Switch i belongs to radioBands()[i], because _buildFields appended them in that order;
    // _input relies on the same pairing.
    for (qsizetype i = 0; i < m_bands.size(); ++i)
        m_bands[i]->setChecked(remembered.bands.contains(radioBands()[i]));
    m_crossBand->setChecked(remembered.crossBand);
    // Set by hand here because _formatChanged is not connected yet and would not hear the format
    // being restored.
    m_owner->setHidden(!m_qdmr->isChecked());
    m_bandChoice->setHidden(m_qdmr->isChecked());

    // Connected after the values are set: the switches and the radio list also signal changes made
    // by code, so connecting earlier would start the selection afresh for each restored value.
    for (QLineEdit* field : {m_place, m_radius, m_maxCount})
        connect(field, &QLineEdit::textEdited, this, &ChannelListDialog::_selectionChanged);
    for (ToggleSwitch* toggle : QList{m_radioId, m_repeaterBook, m_crossBand} + m_bands)
        connect(toggle, &ToggleSwitch::toggled, this, &ChannelListDialog::_selectionChanged);
    connect(m_radio, &QComboBox::currentIndexChanged, this, &ChannelListDialog::_selectionChanged);
    // Typing an ID or callsign keeps the selection and preview already made and only checks the
    // input again, which can enable or disable the button.
    for (QLineEdit* field : {m_dmrId, m_callsign})
        connect(field, &QLineEdit::textEdited, this, &ChannelListDialog::_showOutcome);
    // One of the two format buttons is enough: they exclude each other, so choosing either toggles
    // this one, and the handler runs once per change.
    connect(m_qdmr, &QRadioButton::toggled, this, &ChannelListDialog::_formatChanged);

    _selectionChanged();
}

// Lays out the fields in one column and sets object names on those that have none yet. It must run
// once only, since it appends to m_bands and to the radio list.
QWidget* ChannelListDialog::_buildFields()
{
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("channelListFields"));
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(kPadding, 0, kPadding, 0);
    column->setSpacing(6);
    column->addWidget(dialogCaption(QStringLiteral("Place: a locator or latitude, longitude")));
    column->addWidget(m_place);
    column->addWidget(dialogCaption(QStringLiteral("Radius in km")));
    column->addWidget(m_radius);
    column->addWidget(dialogCaption(QStringLiteral("Most repeaters, nearest first")));
    column->addWidget(m_maxCount);
    column->addSpacing(6);
    column->addWidget(dialogCaption(QStringLiteral("Repeaters from")));
    m_radioId->setObjectName(QStringLiteral("radioIdSource"));
    m_repeaterBook->setObjectName(QStringLiteral("repeaterBookSource"));
    column->addWidget(m_radioId);
    column->addWidget(m_repeaterBook);
    column->addSpacing(6);
    column->addWidget(dialogCaption(QStringLiteral("File")));
    // The group makes the two formats exclusive and belongs to the fields widget, which deletes
    // it.
    auto* formats = new QButtonGroup(fields);
    formats->addButton(m_chirp);
    formats->addButton(m_qdmr);
    column->addWidget(m_chirp);
    column->addWidget(m_qdmr);

    // A CHIRP list is for whatever radio CHIRP programs: its bands are chosen instead.
    m_bandChoice->setObjectName(QStringLiteral("bandChoice"));
    auto* bands = new QVBoxLayout(m_bandChoice);
    bands->setContentsMargins(0, 6, 0, 0);
    bands->setSpacing(6);
    bands->addWidget(dialogCaption(QStringLiteral("Bands your radio transmits on")));
    for (const RadioBand band : radioBands()) {
        auto* toggle = new ToggleSwitch(radioBandLabel(band));
        toggle->setObjectName(QStringLiteral("band_") + radioBandKey(band));
        // The order of appending is the link between a switch and its band; nothing else records
        // which band a switch stands for.
        m_bands.append(toggle);
        bands->addWidget(toggle);
    }
    column->addWidget(m_bandChoice);

    m_owner->setObjectName(QStringLiteral("codeplugOwner"));
    auto* owner = new QVBoxLayout(m_owner);
    owner->setContentsMargins(0, 6, 0, 0);
    owner->setSpacing(6);
    owner->addWidget(dialogCaption(QStringLiteral("Radio")));
    // Must stay the first entry, as the constructor falls back to index 0 when the remembered
    // radio is not found.
    m_radio->addItem(QStringLiteral("Any of these radios"), QString());
    for (const DmrRadio& radio : dmrRadios())
        m_radio->addItem(radio.name, radio.key);
    owner->addWidget(m_radio);
    owner->addWidget(dialogCaption(QStringLiteral("Your radio's DMR ID and callsign")));
    owner->addWidget(m_dmrId);
    owner->addWidget(m_callsign);
    column->addWidget(m_owner);
    column->addSpacing(6);
    m_crossBand->setObjectName(QStringLiteral("crossBandSwitch"));
    column->addWidget(m_crossBand);
    column->addStretch(1);
    return fields;
}

ChannelListInput ChannelListDialog::_input() const
{
    QList<RadioBand> bands;
    for (qsizetype i = 0; i < m_bands.size(); ++i) {
        if (m_bands[i]->isChecked())
            bands.append(radioBands()[i]);
    }
    // The values are matched to the members of ChannelListInput by position, so a member added or
    // moved there needs the same change here. Neighbouring members of the same type, such as the
    // texts, would be swapped without an error.
    return {m_place->text(),
            m_radius->text(),
            m_maxCount->text(),
            m_radioId->isChecked(),
            m_repeaterBook->isChecked(),
            m_qdmr->isChecked() ? ChannelListFormat::Qdmr : ChannelListFormat::Chirp,
            m_dmrId->text(),
            m_callsign->text(),
            m_radio->currentData().toString(),
            bands,
            m_crossBand->isChecked()};
}

void ChannelListDialog::_selectionChanged()
{
    // Both results belong to the input before this change. Dropping them first makes _canWrite
    // refuse and lets _showOutcome say "Counting…" instead of showing old numbers.
    m_selection.reset();
    m_preview.reset();
    // A query is enough to count the repeaters; the rest of the input, such as what a codeplug
    // needs of its owner, may still be incomplete.
    choiceChanged(parseChannelListInput(_input(), m_centrePin).query.has_value());
    _showOutcome();
}

void ChannelListDialog::_formatChanged()
{
    m_owner->setHidden(!m_qdmr->isChecked());
    m_bandChoice->setHidden(m_qdmr->isChecked());
    // A CHIRP file holds FM repeaters only, so the nearest are chosen among those.
    _selectionChanged();
}

// Runs the first of two steps: it selects the repeaters for the current input and, when they
// arrive, hands them to _preview. The callback holds copies of the query, format and radio, so
// both steps use the same choices even if the fields have changed in the meantime.
void ChannelListDialog::countChoice()
{
    const ParsedChannelListInput parsed = parseChannelListInput(_input(), m_centrePin);
    if (!parsed.query)
        return;
    const quint64 request = startCount();
    const ChannelListInput input = _input();
    const ChannelListFormat format = input.format;
    const NearbyQuery query = queryForFormat(*parsed.query, input);
    const DmrRadio radio = parsed.request ? parsed.request->radio : everyDmrRadio();
    awaitCount(
        request, selectNearbyRepeaters(DatabaseHelper::instance(), query),
        [this, request, query, format, radio](const NearbySelection& selection) {
            m_selection = selection;
            // Kept beside the selection because the summary describes both together. It is not
            // cleared in _selectionChanged, so it may be read only while m_selection is set.
            m_selectedQuery = query;
            // Shows the summary at once, while the file's contents still read "Counting…" until
            // the preview is done.
            _showOutcome();
            _preview(request, format, selection, radio);
        },
        [this](const std::exception& error) { _showFailure(error); });
}

void ChannelListDialog::_preview(quint64 request, ChannelListFormat format, const NearbySelection& selection,
                                 const DmrRadio& radio)
{
    // A later keystroke's selection may replace the one this counts before it is done.
    awaitCount(
        request, previewChannelList(format, selection, radio),
        [this](const ChannelListPreview& preview) {
            // From here on _canWrite can say yes, so the outcome is shown again to enable the
            // button along with the contents.
            m_preview = preview;
            _showOutcome();
        },
        [this](const std::exception& error) { _showFailure(error); });
}

// Both steps end here when they fail. The error takes the place of the count, and the contents are
// cleared so that no "Counting…" stays behind.
void ChannelListDialog::_showFailure(const std::exception& error)
{
    countLabel()->setText(QStringLiteral("The repeaters cannot be read: ") + failureText(error));
    detailLabel()->clear();
}

bool ChannelListDialog::_canWrite(const ParsedChannelListInput& parsed) const
{
    // Until the count has come, whether anything fits is not known.
    return parsed.request && m_preview && m_preview->repeatersInFile > 0;
}

// Goes through the states in order: input without a query shows only the problem, a query without
// a selection shows "Counting…", a selection shows its summary, and the preview adds the contents.
// It only reads the results, so it can be called at any time.
void ChannelListDialog::_showOutcome()
{
    const ParsedChannelListInput parsed = parseChannelListInput(_input(), m_centrePin);
    problemLabel()->setText(parsed.problem);
    problemLabel()->setHidden(parsed.problem.isEmpty());
    // Set before the early returns below, so the button is right in each of these states.
    takeButton()->setEnabled(_canWrite(parsed));
    if (!parsed.query) {
        // The message takes the count's place rather than leaving an empty line under it.
        countLabel()->clear();
        detailLabel()->clear();
        countLabel()->hide();
        return;
    }
    // Undoes the hiding from an earlier call in which the input had no query.
    countLabel()->show();
    if (!m_selection) {
        countLabel()->setText(QStringLiteral("Counting…"));
        detailLabel()->clear();
        return;
    }
    countLabel()->setText(nearbySelectionSummary(*m_selectedQuery, *m_selection));
    detailLabel()->setText(m_preview ? m_preview->contents : QStringLiteral("Counting…"));
}

void ChannelListDialog::_write()
{
    const ChannelListInput input = _input();
    const ParsedChannelListInput parsed = parseChannelListInput(input, m_centrePin);
    // The input is parsed afresh and checked again at the click, so what is written follows from
    // the fields as they are now. If it no longer passes, the labels are brought up to date and
    // the dialog stays open.
    if (!_canWrite(parsed)) {
        _showOutcome();
        return;
    }
    // The request is stored before accept() closes the dialog, so it is complete by the time the
    // dialog reports success. The choices are remembered at this point only, and a dialog that is
    // cancelled leaves the stored ones alone.
    m_request = *parsed.request;
    rememberChannelListInput(m_preferences, input, m_request);
    accept();
}
