/*
 * Collects a callsign and a comment and sends them as a winner registration. The constructor
 * builds the form and stores the device's description, which _register sends along with the two
 * texts. The outcome arrives later, as a success message or an error dialog. Success and Cancel
 * both lead back to the root screen, while an error leaves the form open for another try.
 */
#include "foxhunt/screens/register_screen.h"

#include "platform/app_context.h"
#include "ui/accessibility.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/field_style.h"
#include "ui/fitted_picture.h"
#include "ui/message_dialog.h"
#include "ui/navigator.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kButtonHeight = 48;
// On a wide window the form keeps the width of a phone's rather than stretching its buttons.
constexpr int kFormMaxWidth = 560;

// A labelled input of the form; the label names the field for screen readers too.
QLineEdit* addField(QVBoxLayout* form, const QString& objectName, const QString& label)
{
    auto* caption = textLabel(label, 14, AppTheme::subtitleGrey());
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    field->setFont(AppTheme::font(16));
    field->setMinimumHeight(44);
    field->setStyleSheet(fieldStyle("QLineEdit", {.text = Qt::black,
                                                  .border = AppTheme::outlineGrey(),
                                                  .focus = AppTheme::blueAccent(),
                                                  .problem = AppTheme::red()}));
    caption->setBuddy(field);
    form->addWidget(caption);
    form->addWidget(field);
    form->addSpacing(8);
    return field;
}

} // namespace

RegisterScreen::RegisterScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("Foxhunt Winner Registration"), BackArrow::None, parent)
    , m_context(context)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("registerScreen"));
    auto* picture = plainLabel();
    picture->setObjectName(QStringLiteral("registerPicture"));
    Accessibility::hideDecoration(picture);
    picture->setPixmap(
        fittedPicture(QStringLiteral(":/images/register.png"), QSize(240, 180), devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);

    ScrollColumn* scroll = scrollingBody();
    scroll->addWidget(picture);
    scroll->addSpacing(8);
    scroll->addCentred(_buildForm());

    // Fills m_device before the constructor returns, so it is ready by the time the player can
    // press Register.
    _getDeviceInfo();
}

QWidget* RegisterScreen::_buildForm()
{
    // Stays null until Card::withColumn sets it to the column inside the card, so the fields can
    // be added only after that call.
    QVBoxLayout* form = nullptr;
    Card* card = Card::withColumn(12, 4, form);
    m_callsign = addField(form, QStringLiteral("callsignField"), QStringLiteral("Callsign"));
    m_comment = addField(form, QStringLiteral("commentField"), QStringLiteral("Comment"));

    auto* cancel = actionButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"),
                                QStringLiteral("close"), AppTheme::redAccent(), kButtonHeight);
    auto* submit = actionButton(QStringLiteral("registerButton"), QStringLiteral("Register"),
                                QStringLiteral("how_to_reg"), AppTheme::green(), kButtonHeight);
    connect(cancel, &QPushButton::clicked, this, &RegisterScreen::_showMainScreen);
    connect(submit, &QPushButton::clicked, this, &RegisterScreen::_register);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Equal stretch factors give both buttons the same share of the spare width.
    buttons->addWidget(cancel, 1);
    buttons->addWidget(submit, 1);
    form->addLayout(buttons);
    card->setMaximumWidth(kFormMaxWidth);
    return card;
}

void RegisterScreen::_getDeviceInfo()
{
    m_device = Foxhunt::describeDevice();
}

void RegisterScreen::_register()
{
    // Ignores a second press while a request is running; otherwise a double tap would send the
    // registration twice. Both handlers below clear the flag, so a failed attempt can be repeated.
    if (m_registering)
        return;
    m_registering = true;
    // Takes the texts as they are at the press, so typing during the request does not change what
    // is sent.
    const Foxhunt::RegistrationForm form{m_callsign->text(), m_comment->text(), {}, {}};
    // With the screen as context, the handlers run in its thread and are dropped if it is
    // destroyed first, so they can use this without a QPointer.
    Foxhunt::registerWinner(m_context.http(), m_context.config(), m_context.preferences(), form, m_device,
                            QDate::currentDate())
        .then(this,
              [this](const Foxhunt::RegistrationOutcome& outcome) {
                  m_registering = false;
                  if (outcome.accepted)
                      _showSuccessMessage();
                  else
                      _showErrorDialog(outcome.errorText);
              })
        .onFailed(this, [this] {
            // Only an exception leads here. A refused registration comes as an ordinary outcome
            // with its own error text and is handled above.
            m_registering = false;
            _showErrorDialog(Foxhunt::unexpectedFailureText());
        });
}

void RegisterScreen::_showErrorDialog(const QString& message)
{
    showMessage(this, QStringLiteral("Registration Failed"), message, QStringLiteral("OK"));
}

void RegisterScreen::_showSuccessMessage()
{
    // The way back is passed as a callback, so the screen stays until the message has been dealt
    // with.
    showMessage(this, QStringLiteral("Success"), QStringLiteral("Winner Registration successful!"),
                QStringLiteral("OK"), [this] { _showMainScreen(); });
}

// Shared by Cancel and the success message. Popping one screen would only uncover the one below
// the form, such as the Foxhunt page.
void RegisterScreen::_showMainScreen()
{
    // The registration took the final screen's place above the main window.
    m_navigator.popToRoot();
}
