#include "DayGrid.h"

#include "AccessibleFactory.h"
#include "Messages.h"
#include "ValueAccessible.h"

#include <QDate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <array>

namespace {

// Header row plus the weeks.
constexpr int Rows = 1 + DayGridWeeks;

constexpr std::array<const char *, DayGridColumns> WeekdayNames{QT_TRANSLATE_NOOP("DayGrid", "Lu"),
    QT_TRANSLATE_NOOP("DayGrid", "Ma"), QT_TRANSLATE_NOOP("DayGrid", "Me"), QT_TRANSLATE_NOOP("DayGrid", "Gi"),
    QT_TRANSLATE_NOOP("DayGrid", "Ve"), QT_TRANSLATE_NOOP("DayGrid", "Sa"), QT_TRANSLATE_NOOP("DayGrid", "Do")};

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

} // namespace

int daysInMonth(int year, int month)
{
    switch (month) {
    case 2:
        return isLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        return 0;
    }
}

int dayCellIndex(int year, int month, int day)
{
    if (day < 1 || day > daysInMonth(year, month))
        return -1;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return -1;
    // dayOfWeek() counts Monday as 1.
    return first.dayOfWeek() - 1 + day - 1;
}

int dayAtCell(int year, int month, int cell)
{
    if (cell < 0 || cell >= DayGridCells)
        return 0;
    const int firstCell = dayCellIndex(year, month, 1);
    if (firstCell < 0)
        return 0;
    const int day = cell - firstCell + 1;
    return day >= 1 && day <= daysInMonth(year, month) ? day : 0;
}

int bandStart(int length, int parts, int band)
{
    if (parts <= 0)
        return 0;
    return band * length / parts;
}

int bandAt(int length, int parts, int position)
{
    if (parts <= 0 || position < 0 || position >= length)
        return -1;
    int band = 0;
    while (band + 1 < parts && bandStart(length, parts, band + 1) <= position)
        ++band;
    return band;
}

namespace {

// A screen reader reads the chosen day as the grid's value, and the whole
// date as its text, since the month and year are shown beside it.
class DayGridAccessible : public ValueAccessible
{
public:
    explicit DayGridAccessible(DayGrid *grid)
        : ValueAccessible(grid, QAccessible::SpinBox)
    {
    }

    QVariant currentValue() const override { return grid()->day(); }
    void setCurrentValue(const QVariant &value) override { grid()->setDay(value.toInt()); }
    QVariant maximumValue() const override { return grid()->lastDay(); }
    QVariant minimumValue() const override { return 1; }

protected:
    QString valueText() const override
    {
        const QDate date = grid()->date();
        //: day, name of the month, year
        return DayGrid::tr("%1 %2 %3")
            .arg(date.day())
            .arg(QString::fromStdString(reading::messages::MonthName(static_cast<unsigned>(date.month()))))
            .arg(date.year());
    }

private:
    DayGrid *grid() const { return static_cast<DayGrid *>(widget()); }
};

} // namespace

DayGrid::DayGrid(QWidget *parent)
    : QWidget(parent)
{
    installAccessible<DayGrid, DayGridAccessible>();
    connect(this, &DayGrid::dateChanged, this, [this](QDate date) {
        QAccessibleValueChangeEvent event(this, date.day());
        QAccessible::updateAccessibility(&event);
    });
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QDate DayGrid::date() const { return m_date; }

void DayGrid::setDate(QDate date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    update();
    emit dateChanged(m_date);
}

int DayGrid::year() const { return m_date.year(); }

int DayGrid::month() const { return m_date.month(); }

int DayGrid::day() const { return m_date.day(); }

void DayGrid::setYear(int year) { setDate(QDate(year, month(), std::min(day(), daysInMonth(year, month())))); }

void DayGrid::setMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    setDate(QDate(year(), month, std::min(day(), daysInMonth(year(), month))));
}

void DayGrid::setDay(int day)
{
    if (day < 1 || day > lastDay())
        return;
    setDate(QDate(year(), month(), day));
}

void DayGrid::setLatest(QDate latest)
{
    if (latest == m_latest)
        return;
    m_latest = latest;
    update();
}

int DayGrid::lastDay() const
{
    const int days = daysInMonth(year(), month());
    if (!m_latest.isValid() || QDate(year(), month(), 1) > m_latest)
        return m_latest.isValid() ? 0 : days;
    if (year() == m_latest.year() && month() == m_latest.month())
        return std::min(days, m_latest.day());
    return days;
}

QSize DayGrid::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    int textWidth = metrics.horizontalAdvance(QStringLiteral("00"));
    for (const char *name : WeekdayNames)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(tr(name)));
    return {DayGridColumns * (textWidth + 8), Rows * (metrics.height() + 2)};
}

void DayGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.fillRect(rect(), colours.base());

    painter.setPen(colours.color(QPalette::WindowText));
    for (int column = 0; column < DayGridColumns; ++column)
        painter.drawText(cellRect(0, column), Qt::AlignCenter, tr(WeekdayNames.at(static_cast<std::size_t>(column))));
    // Separates the names from the days without a frame round the widget.
    const QRect header = cellRect(0, 0);
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(0, header.bottom(), width() - 1, header.bottom());

    for (int cell = 0; cell < DayGridCells; ++cell) {
        const int shown = dayAtCell(year(), month(), cell);
        if (shown == 0)
            continue;
        const QRect box = cellRect(1 + cell / DayGridColumns, cell % DayGridColumns);
        if (shown == day()) {
            painter.fillRect(box, colours.highlight());
            painter.setPen(colours.color(QPalette::HighlightedText));
        } else if (shown > lastDay()) {
            painter.setPen(colours.color(QPalette::Disabled, QPalette::Text));
        } else {
            painter.setPen(colours.color(QPalette::Text));
        }
        painter.drawText(box, Qt::AlignCenter, QString::number(shown));
    }

    // The style's dotted focus frame vanishes on the highlighted day: a ring
    // in the text colour, two pixels wide, shows where the keys act.
    if (hasFocus()) {
        const int cell = dayCellIndex(year(), month(), day());
        const QRect box = cellRect(1 + cell / DayGridColumns, cell % DayGridColumns);
        painter.setPen(QPen(colours.color(QPalette::Text), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(box).adjusted(1, 1, -1, -1));
    }
}

void DayGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    selectDayAt(event->position().toPoint());
}

void DayGrid::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging with the button held follows the pointer, as in a grid.
    if (event->buttons() & Qt::LeftButton)
        selectDayAt(event->position().toPoint());
}

void DayGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveDay(-1);
        break;
    case Qt::Key_Right:
        moveDay(1);
        break;
    case Qt::Key_Up:
        moveDay(-DayGridColumns);
        break;
    case Qt::Key_Down:
        moveDay(DayGridColumns);
        break;
    case Qt::Key_Home:
        setDay(1);
        break;
    case Qt::Key_End:
        setDay(lastDay());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Confirms the day in place; kept from reaching a default button.
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

QRect DayGrid::cellRect(int row, int column) const
{
    const int left = bandStart(width(), DayGridColumns, column);
    const int top = bandStart(height(), Rows, row);
    return QRect(QPoint(left, top),
        QPoint(bandStart(width(), DayGridColumns, column + 1) - 1, bandStart(height(), Rows, row + 1) - 1));
}

void DayGrid::selectDayAt(const QPoint &pos)
{
    const int row = bandAt(height(), Rows, pos.y());
    const int column = bandAt(width(), DayGridColumns, pos.x());
    if (row < 1 || column < 0)
        return;
    const int clicked = dayAtCell(year(), month(), (row - 1) * DayGridColumns + column);
    if (clicked != 0)
        setDay(clicked);
}

void DayGrid::moveDay(int delta)
{
    const int target = day() + delta;
    if (target >= 1 && target <= lastDay())
        setDay(target);
}
