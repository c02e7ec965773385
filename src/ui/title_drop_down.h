#pragma once

#include <QComboBox>

// A drop-down for the blue title bar: the chosen entry in white with a white arrow after it, no
// frame and no underline; the list it opens is the usual white one.
class TitleDropDown : public QComboBox {
    Q_OBJECT
public:
    explicit TitleDropDown(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
