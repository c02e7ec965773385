#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QToolButton;

// The row of tabs at the bottom of the main window: an icon above a label each, the selected
// one highlighted.
class BottomNavigationBar : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString label;
        QString iconName;
    };

    explicit BottomNavigationBar(const QList<Item>& items, QWidget* parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    QToolButton* button(int index) const { return m_buttons.value(index); }

signals:
    void tapped(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* m_group;
    QList<QToolButton*> m_buttons;
};
