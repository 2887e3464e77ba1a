#include "SelectorAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr const char *KeepsName = "keepsAccessibleName";

// What Qt's own interface for a combo box gives, but the name: the list and
// the line edit as children, opening the list as an action.
class SelectorAccessible : public QAccessibleWidget
{
public:
    explicit SelectorAccessible(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text part) const override
    {
        if (part == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(part);
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    // The combo box is its line edit's focus proxy: the line edit has the
    // keys.
    QAccessibleInterface *focusChild() const override { return combo()->isEditable() ? child(1) : nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.editable = combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *accessibleSelector(const QString &, QObject *object)
{
    auto *combo = qobject_cast<QComboBox *>(object);
    return combo && combo->property(KeepsName).toBool() ? new SelectorAccessible(combo) : nullptr;
}

} // namespace

void KeepSelectorName(QComboBox *combo)
{
    static const bool installed = (QAccessible::installFactory(accessibleSelector), true);
    Q_UNUSED(installed);
    combo->setProperty(KeepsName, true);
}
