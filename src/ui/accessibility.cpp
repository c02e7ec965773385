#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

// The role is kept on the widget, so that the interface Qt creates for it later (it makes them
// lazily and caches them) can read it.
constexpr char kRoleProperty[] = "vornalixAccessibleRole";
constexpr char kDecorationProperty[] = "vornalixDecoration";

// The texts a widget shows, in the order of its labels: what a sighted user reads on a card.
QStringList shownTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->isVisibleTo(widget) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

bool actsAsOneControl(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::Link || role == QAccessible::ListItem ||
           role == QAccessible::PageTab;
}

// A widget the app paints itself, described by the role it was given. A control is one thing to
// a screen reader: its labels are read as its name and description, not as children of their own.
class RoleInterface : public QAccessibleWidget {
public:
    RoleInterface(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString own = QAccessibleWidget::text(kind);
        if (!own.isEmpty() || !actsAsOneControl(role()))
            return own;
        const QStringList texts = shownTexts(widget());
        if (kind == QAccessible::Name)
            return texts.value(0);
        if (kind == QAccessible::Description)
            return texts.mid(1).join(QLatin1Char('\n'));
        return own;
    }

    int childCount() const override { return actsAsOneControl(role()) ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return actsAsOneControl(role()) ? nullptr : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return actsAsOneControl(role()) ? -1 : QAccessibleWidget::indexOfChild(child);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (actsAsOneControl(role()) && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    // A tab says whether it is the one shown.
    QAccessible::State state() const override
    {
        QAccessible::State own = QAccessibleWidget::state();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget());
            button && button->isCheckable()) {
            own.checkable = true;
            own.checked = button->isChecked();
            own.selected = button->isChecked();
            own.selectable = true;
        }
        return own;
    }

    // Pressed as a click presses it; a widget of the app's own answers Space as a click.
    void doAction(const QString& action) override
    {
        if (action != pressAction() || !actsAsOneControl(role()))
            return QAccessibleWidget::doAction(action);
        if (auto* button = qobject_cast<QAbstractButton*>(widget()))
            return button->click();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
    }
};

// A picture that only decorates: nameless and not shown, which screen readers pass over.
class DecorationInterface : public QAccessibleWidget {
public:
    explicit DecorationInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State hidden = QAccessibleWidget::state();
        hidden.invisible = true;
        hidden.focusable = false;
        return hidden;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

// Qt asks for each class of a widget from the most derived one up, so a marked widget is
// answered at its own class before Qt's interface for a base class would be.
QAccessibleInterface* appInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (widget->property(kDecorationProperty).toBool())
        return new DecorationInterface(widget);
    const QVariant role = widget->property(kRoleProperty);
    if (role.isValid())
        return new RoleInterface(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

void installFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(appInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

// Enter and Return click the button they are pressed on.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

// Qt makes a widget's interface on the first event about it (a name set, say) and keeps it: one
// made before the widget was marked is dropped, so that the next question makes the right one.
template <typename Interface> void dropEarlierInterface(QWidget* widget)
{
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<Interface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void Accessibility::setRole(QWidget* widget, QAccessible::Role role)
{
    installFactoryOnce();
    widget->setProperty(kRoleProperty, int(role));
    dropEarlierInterface<RoleInterface>(widget);
}

void Accessibility::hideDecoration(QWidget* widget)
{
    installFactoryOnce();
    widget->setProperty(kDecorationProperty, true);
    widget->setFocusPolicy(Qt::NoFocus);
    dropEarlierInterface<DecorationInterface>(widget);
}

void Accessibility::announce(QWidget* widget, const QString& text)
{
    widget->setAccessibleName(text);
    QAccessibleEvent alert(widget, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void Accessibility::pressOnEnter(QAbstractButton* button)
{
    button->installEventFilter(new EnterPresses(button));
}
