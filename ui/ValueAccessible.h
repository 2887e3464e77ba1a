#pragma once

#include <QAccessibleWidget>

// A control of our own as a screen reader meets it: a role, and what it is
// set to as its value, as a number and as text.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    ValueAccessible(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface *>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text part) const override
    {
        return part == QAccessible::Value ? valueText() : QAccessibleWidget::text(part);
    }

    QVariant minimumStepSize() const override { return 1; }

protected:
    virtual QString valueText() const = 0;
};
