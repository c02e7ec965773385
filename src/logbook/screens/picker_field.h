#pragma once

#include <QLineEdit>

// A read-only text field whose value comes from a picker: a click, Enter, Space or F4 asks for
// the picker; typing does nothing.
class PickerField : public QLineEdit {
    Q_OBJECT
public:
    explicit PickerField(QWidget* parent = nullptr);

signals:
    void pickRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
