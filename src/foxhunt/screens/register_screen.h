#pragma once

#include "foxhunt/winner_registration.h"
#include "ui/screen.h"

class AppContext;
class Navigator;
class QLineEdit;
class QPushButton;

// The Foxhunt's winner registration: callsign and comment go to the maker's service with a
// description of the device; an accepted registration completes the hunt and leads back to the
// main window.
class RegisterScreen : public Screen {
    Q_OBJECT
public:
    RegisterScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    bool isRegistering() const { return m_registering; }

private:
    QWidget* _buildForm();
    void _getDeviceInfo();
    void _register();
    void _showErrorDialog(const QString& message);
    void _showSuccessMessage();
    void _showMainScreen();

    AppContext& m_context;
    Navigator& m_navigator;
    Foxhunt::DeviceDescription m_device = Foxhunt::DeviceDescription::unanswered();
    // Presses while the service has not yet answered are ignored: one registration at a time.
    bool m_registering = false;
    QLineEdit* m_callsign = nullptr;
    QLineEdit* m_comment = nullptr;
};
