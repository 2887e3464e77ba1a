#include "YearArrows.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr int FirstYear = 1880;
constexpr int LastYear = 2999;

// Centre of the upper or lower half, where a person would aim.
QPoint arrowCentre(const QWidget &widget, bool up)
{
    return {widget.width() / 2, up ? widget.height() / 4 : widget.height() * 3 / 4};
}

} // namespace

class YearArrowsTest : public QObject
{
    Q_OBJECT

private slots:
    void steppedYearStopsAtTheEnds_data();
    void steppedYearStopsAtTheEnds();
    void stepStopsAtTheEnds_data();
    void stepStopsAtTheEnds();
    void holdingAnArrowRepeats();
    void setValueClampsWithoutClicked_data();
    void setValueClampsWithoutClicked();
    void narrowingRangePullsValueIn();
    void tabReachesIt();
};

void YearArrowsTest::steppedYearStopsAtTheEnds_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");

    QTest::newRow("up inside") << 1960 << 1 << 1961;
    QTest::newRow("down inside") << 1960 << -1 << 1959;
    QTest::newRow("up from last stays at last") << LastYear << 1 << LastYear;
    QTest::newRow("down from first stays at first") << FirstYear << -1 << FirstYear;
    QTest::newRow("several up across the end") << LastYear - 1 << 3 << LastYear;
    QTest::newRow("several down across the start") << FirstYear + 1 << -3 << FirstYear;
    QTest::newRow("whole range up") << 1960 << (LastYear - FirstYear + 1) << LastYear;
    QTest::newRow("no step") << 1960 << 0 << 1960;
    QTest::newRow("outside value is clamped first") << LastYear + 100 << -1 << LastYear - 1;
    QTest::newRow("below, clamped first") << FirstYear - 100 << 1 << FirstYear + 1;
}

void YearArrowsTest::steppedYearStopsAtTheEnds()
{
    QFETCH(int, value);
    QFETCH(int, step);
    QFETCH(int, expected);

    QCOMPARE(steppedYear(value, step, FirstYear, LastYear), expected);
}

void YearArrowsTest::stepStopsAtTheEnds_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<int>("expected");

    QTest::newRow("mouse up") << 1960 << true << false << 1961;
    QTest::newRow("mouse down") << 1960 << false << false << 1959;
    QTest::newRow("mouse up at last") << LastYear << true << false << LastYear;
    QTest::newRow("mouse down at first") << FirstYear << false << false << FirstYear;
    QTest::newRow("key up") << 1960 << true << true << 1961;
    QTest::newRow("key up at last") << LastYear << true << true << LastYear;
    QTest::newRow("key down at first") << FirstYear << false << true << FirstYear;
}

void YearArrowsTest::stepStopsAtTheEnds()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(bool, byKey);
    QFETCH(int, expected);

    YearArrows arrows;
    arrows.resize(15, 20);
    arrows.setRange(FirstYear, LastYear);
    arrows.setValue(start);
    arrows.show();
    QVERIFY(QTest::qWaitForWindowExposed(&arrows));
    QSignalSpy clicked(&arrows, &YearArrows::clicked);
    QSignalSpy changed(&arrows, &YearArrows::valueChanged);

    if (byKey)
        QTest::keyClick(&arrows, up ? Qt::Key_Up : Qt::Key_Down);
    else
        QTest::mouseClick(&arrows, Qt::LeftButton, {}, arrowCentre(arrows, up));

    QCOMPARE(arrows.value(), expected);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<YearArrows::Direction>(),
        up ? YearArrows::Direction::Up : YearArrows::Direction::Down);
    // At an end the value stays, and says no change.
    QCOMPARE(changed.count(), start == expected ? 0 : 1);
    if (start != expected)
        QCOMPARE(changed.at(0).at(0).toInt(), expected);
}

void YearArrowsTest::holdingAnArrowRepeats()
{
    YearArrows arrows;
    arrows.resize(15, 20);
    arrows.setRange(FirstYear, LastYear);
    arrows.setValue(LastYear - 1);
    arrows.show();
    QVERIFY(QTest::qWaitForWindowExposed(&arrows));
    QSignalSpy clicked(&arrows, &YearArrows::clicked);

    QTest::mousePress(&arrows, Qt::LeftButton, {}, arrowCentre(arrows, true));
    QTRY_VERIFY(clicked.count() >= 3);
    QTest::mouseRelease(&arrows, Qt::LeftButton, {}, arrowCentre(arrows, true));

    // Every repeat is a step of its own, stopping at the end.
    QCOMPARE(arrows.value(), steppedYear(LastYear - 1, int(clicked.count()), FirstYear, LastYear));
}

void YearArrowsTest::setValueClampsWithoutClicked_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside") << 2000 << 2000;
    QTest::newRow("below first") << 1700 << FirstYear;
    QTest::newRow("above last") << 3500 << LastYear;
    QTest::newRow("unchanged") << 1960 << 1960;
}

void YearArrowsTest::setValueClampsWithoutClicked()
{
    QFETCH(int, value);
    QFETCH(int, expected);

    YearArrows arrows;
    arrows.setRange(FirstYear, LastYear);
    arrows.setValue(1960);
    QSignalSpy clicked(&arrows, &YearArrows::clicked);
    QSignalSpy changed(&arrows, &YearArrows::valueChanged);

    arrows.setValue(value);

    QCOMPARE(arrows.value(), expected);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(changed.count(), expected == 1960 ? 0 : 1);
}

void YearArrowsTest::narrowingRangePullsValueIn()
{
    YearArrows arrows;
    arrows.setRange(FirstYear, LastYear);
    arrows.setValue(2500);
    QSignalSpy changed(&arrows, &YearArrows::valueChanged);

    arrows.setRange(1900, 2000);

    QCOMPARE(arrows.minimum(), 1900);
    QCOMPARE(arrows.maximum(), 2000);
    QCOMPARE(arrows.value(), 2000);
    QCOMPARE(changed.count(), 1);
}

void YearArrowsTest::tabReachesIt()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *arrows = new YearArrows(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(arrows);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QTest::keyClick(edit, Qt::Key_Tab);

    QTRY_VERIFY(arrows->hasFocus());
}

QTEST_MAIN(YearArrowsTest)
#include "YearArrowsTest.moc"
