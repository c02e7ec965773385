#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

// A turning arc that says "loading" while a screen waits for its data. It turns only while it is
// visible, so a hidden spinner costs nothing.
class BusySpinner : public QWidget {
    Q_OBJECT
public:
    explicit BusySpinner(const QColor& color = Qt::white, int diameter = 40, QWidget* parent = nullptr);

    bool isTurning() const { return m_turn.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    QVariantAnimation m_turn;
};
