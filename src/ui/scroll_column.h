#pragma once

#include <QScrollArea>

class QLayout;
class QVBoxLayout;

// A vertically scrolling column that lets the screen's gradient show through, with a 16-unit
// margin around its content. What is added goes to the top; a short column leaves the rest of the
// height empty below it.
class ScrollColumn : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollColumn(QWidget* parent = nullptr);

    void addWidget(QWidget* widget, Qt::Alignment alignment = {});
    void addLayout(QLayout* layout);
    void addSpacing(int size);
    // Room that grows with the window: a stretch above the content centres it vertically.
    void addStretch(int stretch);
    // Centred on a wide window; the widget takes the whole width up to its own maximum.
    void addCentred(QWidget* widget);
    // The gap between the items of the column.
    void setSpacing(int spacing);

    // Removes and deletes every widget of the column.
    void clear();

private:
    // Where the next item goes: above the stretch that keeps a short column at the top.
    int end() const;

    QVBoxLayout* m_column;
};
