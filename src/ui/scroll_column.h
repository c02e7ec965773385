#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A vertically scrolling column that lets the screen's gradient show through, with a 16-unit
// margin around its content.
class ScrollColumn : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollColumn(QWidget* parent = nullptr);

    QVBoxLayout* column() const { return m_column; }
    // Removes and deletes every widget of the column.
    void clear();

private:
    QVBoxLayout* m_column;
};
