#include "YearArrows.h"

#include "AccessibleFactory.h"
#include "ValueAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

// Same pacing as QAbstractButton's auto-repeat.
constexpr int RepeatDelayMs = 300;
constexpr int RepeatIntervalMs = 100;

} // namespace

int steppedYear(int value, int step, int minimum, int maximum)
{
    if (maximum <= minimum)
        return minimum;
    // 64-bit so that a range spanning all of int cannot overflow.
    const long long moved = static_cast<long long>(std::clamp(value, minimum, maximum)) + step;
    return static_cast<int>(std::clamp<long long>(moved, minimum, maximum));
}

namespace {

// A screen reader meets the arrows as a spin box and reads the year as its
// value.
class YearArrowsAccessible : public ValueAccessible
{
public:
    explicit YearArrowsAccessible(YearArrows *arrows)
        : ValueAccessible(arrows, QAccessible::SpinBox)
    {
    }

    QVariant currentValue() const override { return arrows()->value(); }
    void setCurrentValue(const QVariant &value) override { arrows()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return arrows()->maximum(); }
    QVariant minimumValue() const override { return arrows()->minimum(); }

protected:
    QString valueText() const override { return QString::number(arrows()->value()); }

private:
    YearArrows *arrows() const { return static_cast<YearArrows *>(widget()); }
};

} // namespace

YearArrows::YearArrows(QWidget *parent)
    : QWidget(parent)
{
    installAccessible<YearArrows, YearArrowsAccessible>();
    connect(this, &YearArrows::valueChanged, this, [this](int value) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    });
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_repeat, &QTimer::timeout, this, &YearArrows::repeatStep);
}

int YearArrows::value() const { return m_value; }

void YearArrows::setValue(int value)
{
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_value);
}

int YearArrows::minimum() const { return m_minimum; }

int YearArrows::maximum() const { return m_maximum; }

void YearArrows::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}

QSize YearArrows::sizeHint() const { return {15, 20}; }

void YearArrows::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const Arrow arrow : {Arrow::Up, Arrow::Down}) {
        const bool sunken = m_pressed == arrow && m_pressedUnderMouse;

        QStyleOptionButton bevel;
        bevel.initFrom(this);
        bevel.rect = arrowRect(arrow);
        // The whole control gets one focus frame, drawn below.
        bevel.state &= ~QStyle::State_HasFocus;
        bevel.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &bevel, &painter, this);

        QStyleOption glyph(bevel);
        glyph.rect = bevel.rect.adjusted(3, 2, -3, -2);
        if (sunken) {
            glyph.rect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &bevel, this),
                style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &bevel, this));
        }
        style()->drawPrimitive(
            arrow == Arrow::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &glyph, &painter, this);
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void YearArrows::mousePressEvent(QMouseEvent *event)
{
    const Arrow arrow = event->button() == Qt::LeftButton ? arrowAt(event->position().toPoint()) : Arrow::None;
    if (arrow == Arrow::None || m_pressed != Arrow::None) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = arrow;
    m_pressedUnderMouse = true;
    m_repeat.start(RepeatDelayMs);
    update();
    step(arrow == Arrow::Up ? Direction::Up : Direction::Down);
}

void YearArrows::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed == Arrow::None)
        return;
    const bool under = arrowAt(event->position().toPoint()) == m_pressed;
    if (under != m_pressedUnderMouse) {
        m_pressedUnderMouse = under;
        update();
    }
}

void YearArrows::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        release();
}

void YearArrows::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        step(Direction::Up);
        break;
    case Qt::Key_Down:
        step(Direction::Down);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void YearArrows::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void YearArrows::focusOutEvent(QFocusEvent *event)
{
    // A dialog opened from clicked() takes the focus and swallows the release.
    release();
    update();
    QWidget::focusOutEvent(event);
}

void YearArrows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        release();
    QWidget::changeEvent(event);
}

void YearArrows::hideEvent(QHideEvent *event)
{
    release();
    QWidget::hideEvent(event);
}

YearArrows::Arrow YearArrows::arrowAt(const QPoint &pos) const
{
    if (arrowRect(Arrow::Up).contains(pos))
        return Arrow::Up;
    if (arrowRect(Arrow::Down).contains(pos))
        return Arrow::Down;
    return Arrow::None;
}

QRect YearArrows::arrowRect(Arrow arrow) const
{
    const int split = height() / 2;
    switch (arrow) {
    case Arrow::Up:
        return {0, 0, width(), split};
    case Arrow::Down:
        return {0, split, width(), height() - split};
    case Arrow::None:
        break;
    }
    return {};
}

void YearArrows::step(Direction direction)
{
    const int moved = steppedYear(m_value, direction == Direction::Up ? 1 : -1, m_minimum, m_maximum);
    if (moved != m_value) {
        m_value = moved;
        emit valueChanged(m_value);
    }
    emit clicked(direction);
}

void YearArrows::repeatStep()
{
    m_repeat.setInterval(RepeatIntervalMs);
    if (m_pressed != Arrow::None && m_pressedUnderMouse)
        step(m_pressed == Arrow::Up ? Direction::Up : Direction::Down);
}

void YearArrows::release()
{
    m_repeat.stop();
    if (m_pressed == Arrow::None)
        return;
    m_pressed = Arrow::None;
    m_pressedUnderMouse = false;
    update();
}
