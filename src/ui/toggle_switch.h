#pragma once

#include <QAbstractButton>

// A labelled on/off switch filling a row: the label at the left, the switch at the right, with a
// green track when on. The whole row toggles it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
