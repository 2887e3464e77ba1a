#include "DayGrid.h"

#include "../Contrast.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize WindowSize{185, 89};
constexpr int Rows = 7;

// Centre of a cell of the widget, header row being row 0.
QPoint cellCentre(int row, int column)
{
    const int left = bandStart(WindowSize.width(), DayGridColumns, column);
    const int right = bandStart(WindowSize.width(), DayGridColumns, column + 1);
    const int top = bandStart(WindowSize.height(), Rows, row);
    const int bottom = bandStart(WindowSize.height(), Rows, row + 1);
    return {(left + right) / 2, (top + bottom) / 2};
}

// A grid as the main window sets it up, showing date.
void prepare(DayGrid &grid, QDate date)
{
    QFont font;
    font.setPixelSize(11);
    grid.setFont(font);
    grid.resize(WindowSize);
    grid.setDate(date);
}

} // namespace

class DayGridTest : public QObject
{
    Q_OBJECT

private slots:
    void daysInMonthFollowsLeapRule_data();
    void daysInMonthFollowsLeapRule();
    void dayCellIndexStartsWeeksOnMonday_data();
    void dayCellIndexStartsWeeksOnMonday();
    void dayAtCellInvertsDayCellIndex();
    void bands_data();
    void bands();
    void clickSelectsDayCellsOnly_data();
    void clickSelectsDayCellsOnly();
    void settersKeepDateValid_data();
    void settersKeepDateValid();
    void keysStayInsideMonth_data();
    void keysStayInsideMonth();
    void highlightsOnlySelectedDay();
    void tabReachesIt();
    void focusIsPlainToSee();
};

void DayGridTest::daysInMonthFollowsLeapRule_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("expected");

    QTest::newRow("1900 February, century") << 1900 << 2 << 28;
    QTest::newRow("2000 February, fourth century") << 2000 << 2 << 29;
    QTest::newRow("1960 February") << 1960 << 2 << 29;
    QTest::newRow("1961 February") << 1961 << 2 << 28;
    QTest::newRow("April") << 2021 << 4 << 30;
    QTest::newRow("January") << 1880 << 1 << 31;
    QTest::newRow("December") << 2999 << 12 << 31;
    QTest::newRow("no month 0") << 1960 << 0 << 0;
    QTest::newRow("no month 13") << 1960 << 13 << 0;
}

void DayGridTest::daysInMonthFollowsLeapRule()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, expected);

    QCOMPARE(daysInMonth(year, month), expected);
}

void DayGridTest::dayCellIndexStartsWeeksOnMonday_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("expected");

    QTest::newRow("1 Jan 1960, Friday") << 1960 << 1 << 1 << 4;
    QTest::newRow("1 Feb 2021, Monday") << 2021 << 2 << 1 << 0;
    QTest::newRow("28 Feb 2021 ends the fourth week") << 2021 << 2 << 28 << 27;
    QTest::newRow("1 Mar 1880, Monday") << 1880 << 3 << 1 << 0;
    QTest::newRow("1 Jan 1880, Thursday") << 1880 << 1 << 1 << 3;
    QTest::newRow("31 Aug 2020 opens the sixth week") << 2020 << 8 << 31 << 35;
    QTest::newRow("31 Dec 2999, Tuesday of the sixth week") << 2999 << 12 << 31 << 36;
    QTest::newRow("29 Feb 1960, Monday of the fifth week") << 1960 << 2 << 29 << 28;
    QTest::newRow("no 29 Feb 1900") << 1900 << 2 << 29 << -1;
    QTest::newRow("no day 0") << 1960 << 1 << 0 << -1;
}

void DayGridTest::dayCellIndexStartsWeeksOnMonday()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, expected);

    QCOMPARE(dayCellIndex(year, month, day), expected);
}

void DayGridTest::dayAtCellInvertsDayCellIndex()
{
    for (int year = 1880; year <= 2999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            int shown = 0;
            for (int cell = 0; cell < DayGridCells; ++cell) {
                const int day = dayAtCell(year, month, cell);
                if (day == 0)
                    continue;
                ++shown;
                if (dayCellIndex(year, month, day) != cell)
                    QFAIL(qPrintable(QStringLiteral("%1-%2 cell %3").arg(year).arg(month).arg(cell)));
            }
            if (shown != daysInMonth(year, month))
                QFAIL(qPrintable(QStringLiteral("%1-%2 shows %3 days").arg(year).arg(month).arg(shown)));
        }
    }
    QCOMPARE(dayAtCell(1960, 1, -1), 0);
    QCOMPARE(dayAtCell(1960, 1, DayGridCells), 0);
}

void DayGridTest::bands_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");

    // 89 px in 7 rows start at 0, 12, 25, 38, 50, 63, 76.
    QTest::newRow("top edge") << 0 << 0;
    QTest::newRow("last of first") << 11 << 0;
    QTest::newRow("first of second") << 12 << 1;
    QTest::newRow("first of last") << 76 << 6;
    QTest::newRow("bottom edge") << 88 << 6;
    QTest::newRow("below") << 89 << -1;
    QTest::newRow("above") << -1 << -1;
}

void DayGridTest::bands()
{
    QFETCH(int, position);
    QFETCH(int, expected);

    QCOMPARE(bandAt(89, 7, position), expected);
    if (expected >= 0) {
        QVERIFY(bandStart(89, 7, expected) <= position);
        QVERIFY(position < bandStart(89, 7, expected + 1));
    }
}

void DayGridTest::clickSelectsDayCellsOnly_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QDate>("expected");

    // January 1960 starts on a Friday: its first row is blank up to column 4.
    QTest::newRow("first day") << QDate(1960, 1, 15) << 1 << 4 << QDate(1960, 1, 1);
    QTest::newRow("mid month") << QDate(1960, 1, 15) << 3 << 2 << QDate(1960, 1, 13);
    QTest::newRow("sixth week") << QDate(2020, 8, 1) << 6 << 0 << QDate(2020, 8, 31);
    QTest::newRow("selected day again") << QDate(1960, 1, 15) << 3 << 4 << QDate(1960, 1, 15);
    QTest::newRow("blank before the first") << QDate(1960, 1, 15) << 1 << 0 << QDate(1960, 1, 15);
    QTest::newRow("blank after the last") << QDate(2021, 2, 10) << 5 << 3 << QDate(2021, 2, 10);
    QTest::newRow("header") << QDate(1960, 1, 15) << 0 << 3 << QDate(1960, 1, 15);
}

void DayGridTest::clickSelectsDayCellsOnly()
{
    QFETCH(QDate, start);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QDate, expected);

    DayGrid grid;
    prepare(grid, start);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy changed(&grid, &DayGrid::dateChanged);

    QTest::mouseClick(&grid, Qt::LeftButton, {}, cellCentre(row, column));

    QCOMPARE(grid.date(), expected);
    QCOMPARE(changed.count(), expected == start ? 0 : 1);
    if (expected != start)
        QCOMPARE(changed.at(0).at(0).toDate(), expected);
}

void DayGridTest::settersKeepDateValid_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("day") << QDate(1960, 4, 10) << u"day"_s << QVariant(30) << QDate(1960, 4, 30);
    QTest::newRow("same day") << QDate(1960, 4, 10) << u"day"_s << QVariant(10) << QDate(1960, 4, 10);
    QTest::newRow("day past month end ignored") << QDate(1960, 4, 10) << u"day"_s << QVariant(31) << QDate(1960, 4, 10);
    QTest::newRow("day 0 ignored") << QDate(1960, 4, 10) << u"day"_s << QVariant(0) << QDate(1960, 4, 10);
    QTest::newRow("month keeps day") << QDate(1960, 1, 20) << u"month"_s << QVariant(3) << QDate(1960, 3, 20);
    QTest::newRow("month clamps day") << QDate(1960, 1, 31) << u"month"_s << QVariant(2) << QDate(1960, 2, 29);
    QTest::newRow("month 13 ignored") << QDate(1960, 1, 31) << u"month"_s << QVariant(13) << QDate(1960, 1, 31);
    QTest::newRow("same month") << QDate(1960, 1, 31) << u"month"_s << QVariant(1) << QDate(1960, 1, 31);
    QTest::newRow("year clamps 29 February") << QDate(1960, 2, 29) << u"year"_s << QVariant(1961) << QDate(1961, 2, 28);
    QTest::newRow("year keeps day") << QDate(1960, 2, 29) << u"year"_s << QVariant(2000) << QDate(2000, 2, 29);
    QTest::newRow("same year") << QDate(1960, 2, 29) << u"year"_s << QVariant(1960) << QDate(1960, 2, 29);
    QTest::newRow("date") << QDate(1960, 1, 1) << u"date"_s << QVariant(QDate(2999, 12, 31)) << QDate(2999, 12, 31);
    QTest::newRow("same date") << QDate(1960, 1, 1) << u"date"_s << QVariant(QDate(1960, 1, 1)) << QDate(1960, 1, 1);
    QTest::newRow("invalid date ignored")
        << QDate(1960, 1, 1) << u"date"_s << QVariant(QDate(1960, 2, 30)) << QDate(1960, 1, 1);
}

void DayGridTest::settersKeepDateValid()
{
    QFETCH(QDate, start);
    QFETCH(QString, setter);
    QFETCH(QVariant, argument);
    QFETCH(QDate, expected);

    DayGrid grid;
    grid.setDate(start);
    QCOMPARE(grid.date(), start);
    QSignalSpy changed(&grid, &DayGrid::dateChanged);

    if (setter == u"day")
        grid.setDay(argument.toInt());
    else if (setter == u"month")
        grid.setMonth(argument.toInt());
    else if (setter == u"year")
        grid.setYear(argument.toInt());
    else
        grid.setDate(argument.toDate());

    QCOMPARE(grid.date(), expected);
    QVERIFY(grid.date().isValid());
    QCOMPARE(changed.count(), expected == start ? 0 : 1);
    if (expected != start)
        QCOMPARE(changed.at(0).at(0).toDate(), expected);
}

void DayGridTest::keysStayInsideMonth_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("right") << QDate(1960, 4, 10) << int(Qt::Key_Right) << QDate(1960, 4, 11);
    QTest::newRow("left") << QDate(1960, 4, 10) << int(Qt::Key_Left) << QDate(1960, 4, 9);
    QTest::newRow("down") << QDate(1960, 4, 10) << int(Qt::Key_Down) << QDate(1960, 4, 17);
    QTest::newRow("up") << QDate(1960, 4, 10) << int(Qt::Key_Up) << QDate(1960, 4, 3);
    QTest::newRow("left from the first stays") << QDate(1960, 4, 1) << int(Qt::Key_Left) << QDate(1960, 4, 1);
    QTest::newRow("right from the last stays") << QDate(1960, 4, 30) << int(Qt::Key_Right) << QDate(1960, 4, 30);
    QTest::newRow("up in the first week stays") << QDate(1960, 4, 5) << int(Qt::Key_Up) << QDate(1960, 4, 5);
    QTest::newRow("down in the last week stays") << QDate(1960, 4, 25) << int(Qt::Key_Down) << QDate(1960, 4, 25);
    QTest::newRow("home") << QDate(1960, 2, 10) << int(Qt::Key_Home) << QDate(1960, 2, 1);
    QTest::newRow("end in a leap February") << QDate(1960, 2, 10) << int(Qt::Key_End) << QDate(1960, 2, 29);
    QTest::newRow("enter keeps the day") << QDate(1960, 2, 10) << int(Qt::Key_Return) << QDate(1960, 2, 10);
    QTest::newRow("space keeps the day") << QDate(1960, 2, 10) << int(Qt::Key_Space) << QDate(1960, 2, 10);
}

void DayGridTest::keysStayInsideMonth()
{
    QFETCH(QDate, start);
    QFETCH(int, key);
    QFETCH(QDate, expected);

    DayGrid grid;
    prepare(grid, start);
    QSignalSpy changed(&grid, &DayGrid::dateChanged);

    QTest::keyClick(&grid, Qt::Key(key));

    QCOMPARE(grid.date(), expected);
    QCOMPARE(changed.count(), expected == start ? 0 : 1);
}

void DayGridTest::highlightsOnlySelectedDay()
{
    // Shown in today's month with another day selected, today must not stand out.
    const QDate today = QDate::currentDate();
    const QDate selected(today.year(), today.month(), today.day() == 1 ? 2 : 1);
    DayGrid grid;
    prepare(grid, selected);

    const QImage image = grid.grab().toImage();
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    QList<int> highlighted;
    for (int cell = 0; cell < DayGridCells; ++cell) {
        // Near a cell corner, clear of the digits and of a focus frame.
        const QPoint corner = cellCentre(1 + cell / DayGridColumns, cell % DayGridColumns) - QPoint(8, 3);
        if (image.pixelColor(corner) == highlight)
            highlighted.append(cell);
    }

    QCOMPARE(highlighted, QList<int>{dayCellIndex(selected.year(), selected.month(), selected.day())});
}

void DayGridTest::tabReachesIt()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *grid = new DayGrid(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(grid);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QTest::keyClick(edit, Qt::Key_Tab);

    QTRY_VERIFY(grid->hasFocus());
}

// Reached with Tab, the grid must show where the keys act: the pixels that
// change stand out from what they were as much as a control's edge must
// (3:1), and are at least a ring round the day.
void DayGridTest::focusIsPlainToSee()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *grid = new DayGrid(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(grid);
    prepare(*grid, QDate(1960, 3, 15));
    grid->setFixedSize(WindowSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    const QImage before = grid->grab().toImage();

    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(grid->hasFocus());
    const QImage after = grid->grab().toImage();

    QCOMPARE(after.size(), before.size());
    int plain = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (contrastRatio(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3)
                ++plain;
        }
    }
    const int cellWidth = WindowSize.width() / DayGridColumns;
    const int cellHeight = WindowSize.height() / Rows;
    QVERIFY2(plain >= 2 * (cellWidth + cellHeight), qPrintable(QString::number(plain)));
}

QTEST_MAIN(DayGridTest)
#include "DayGridTest.moc"
