#pragma once

#include "ui/screen.h"

class QLabel;
class QVBoxLayout;

// The app's privacy policy on one scrolling card.
class PrivacyScreen : public Screen {
    Q_OBJECT
public:
    explicit PrivacyScreen(QWidget* parent = nullptr);

private:
    QLabel* _buildSectionTitle(const QString& text);
    QLabel* _buildSubSectionTitle(const QString& text);
    QLabel* _buildText(const QString& text);
};
