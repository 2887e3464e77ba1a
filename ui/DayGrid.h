#pragma once

#include <QDate>
#include <QWidget>

inline constexpr int DayGridColumns = 7;
// Enough weeks for a 31-day month starting on a Sunday.
inline constexpr int DayGridWeeks = 6;
inline constexpr int DayGridCells = DayGridColumns * DayGridWeeks;

// Gregorian rule for every year; 0 for a month outside 1..12.
int daysInMonth(int year, int month);

// Cell of the week grid (week * 7 + weekday, Monday first) showing day, or -1
// when the month has no such day.
int dayCellIndex(int year, int month, int day);

// The day shown in cell, 0 for a blank cell or one outside the grid.
int dayAtCell(int year, int month, int cell);

// Where band number band starts when length is cut into parts bands of
// near-equal size; band == parts gives length.
int bandStart(int length, int parts, int band);

// The band holding position, -1 when position falls outside 0..length - 1.
int bandAt(int length, int parts, int position);

// The days of one month under a row of weekday names, with one day selected.
// The held date is always valid and its month is the one shown; every change
// of it emits dateChanged(), whoever makes it.
class DayGrid : public QWidget
{
    Q_OBJECT

public:
    explicit DayGrid(QWidget *parent = nullptr);

    QDate date() const;
    // An invalid date is ignored.
    void setDate(QDate date);

    int year() const;
    int month() const;
    int day() const;

    // Ignored unless the year has such a date; 29 February becomes the 28th.
    void setYear(int year);
    // Ignored outside 1..12; a day past the end of the new month becomes its
    // last day.
    void setMonth(int month);
    // Ignored outside 1..lastDay().
    void setDay(int day);

    // Days after latest cannot be chosen, and are drawn as such.
    void setLatest(QDate latest);
    // The last day of the month shown that can be chosen.
    int lastDay() const;

    QSize sizeHint() const override;

signals:
    void dateChanged(QDate date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Rows count the weekday header as row 0.
    QRect cellRect(int row, int column) const;
    void selectDayAt(const QPoint &pos);
    // Moves by delta days when that stays inside the month.
    void moveDay(int delta);

    QDate m_date{1960, 1, 1};
    QDate m_latest;
};
