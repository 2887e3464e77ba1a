#include "LiveLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Speaks as a notification: the role screen readers present by themselves
// when one is shown, wherever the focus is.
class LiveLabelAccessible : public QAccessibleWidget
{
public:
    explicit LiveLabelAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        const auto *label = static_cast<const QLabel *>(object());
        if (which != QAccessible::Name || !label->accessibleName().isEmpty())
            return QAccessibleWidget::text(which);
        if (!Qt::mightBeRichText(label->text()))
            return label->text();
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
};

QAccessibleInterface *liveLabelInterface(const QString &className, QObject *object)
{
    if (className == "LiveLabel"_L1 && object->isWidgetType())
        return new LiveLabelAccessible(static_cast<LiveLabel *>(object));
    return nullptr;
}

} // namespace

LiveLabel::LiveLabel(QWidget *parent)
    : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(liveLabelInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void LiveLabel::announce(const QString &text, const QString &spoken)
{
    setText(text);
    // The name is what a screen reader says of a notification.
    setAccessibleName(spoken);
    const QString said = spoken.isEmpty() ? text : spoken;
    if (said.isEmpty() || !isVisible())
        return;
    // Qt 6.4 has no announcement event (QAccessibleAnnouncementEvent came in
    // 6.8) and no live regions on AT-SPI; a notification shown anew is what
    // Orca speaks.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(said);
}
