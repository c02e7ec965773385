#pragma once

#include "contact/testers.h"
#include "ui/screen.h"

class Card;

// The thanks to the people who tested the app: one card per test stage, listing its testers.
class TestersScreen : public Screen {
    Q_OBJECT
public:
    explicit TestersScreen(const QList<Testers::Tester>& testers = Testers::all(), QWidget* parent = nullptr);

private:
    Card* _buildTesterCard(const Testers::Group& group);
    QWidget* _buildMemberRow(const Testers::Tester& tester);

    QList<Testers::Tester> m_testers;
};
