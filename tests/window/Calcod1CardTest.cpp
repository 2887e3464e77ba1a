#include "CardPrinting.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// 300 dots per inch.
constexpr int DotsPerMeter = 11811;

// Light, so that text ink stands out from every part of the card.
const QColor TopLeft(0xC0, 0xE0, 0xFF);
const QColor TopRight(0xFF, 0xE0, 0xC0);
const QColor BottomLeft(0xE0, 0xFF, 0xC0);
const QColor BottomRight(0xF0, 0xD0, 0xF0);

QImage quarteredCard()
{
    QImage card(2, 2, QImage::Format_RGB32);
    card.setPixelColor(0, 0, TopLeft);
    card.setPixelColor(1, 0, TopRight);
    card.setPixelColor(0, 1, BottomLeft);
    card.setPixelColor(1, 1, BottomRight);
    return card;
}

QImage blankPage()
{
    QImage page(1300, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(DotsPerMeter);
    page.setDotsPerMeterY(DotsPerMeter);
    return page;
}

// The window's code label font: its pixel size must not reach the paper.
QFont labelFont()
{
    QFont font(u"Liberation Sans"_s);
    font.setBold(true);
    font.setPixelSize(16);
    return font;
}

QImage painted(const CardPrintout &printout)
{
    QImage page = blankPage();
    QPainter painter(&page);
    PaintCard(painter, printout);
    painter.end();
    return page;
}

// Bounding box of the dark pixels.
QRect inkBox(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(line[x]) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class Calcod1CardTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureFillsItsRectangle();
    void textsTopLeftAtTheirPoints_data();
    void textsTopLeftAtTheirPoints();
};

void Calcod1CardTest::pictureFillsItsRectangle()
{
    CardPrintout printout;
    printout.card = quarteredCard();
    printout.font = labelFont();
    const QImage page = painted(printout);

    QCOMPARE(page.pixelColor(100, 100), TopLeft);
    QCOMPARE(page.pixelColor(1099, 100), TopRight);
    QCOMPARE(page.pixelColor(100, 749), BottomLeft);
    QCOMPARE(page.pixelColor(1099, 749), BottomRight);
    QCOMPARE(page.pixelColor(590, 415), TopLeft);
    QCOMPARE(page.pixelColor(610, 435), BottomRight);
    const QColor white(Qt::white);
    for (const QPoint outside : {QPoint(99, 100), QPoint(100, 99), QPoint(1100, 100), QPoint(1099, 99), QPoint(99, 749),
             QPoint(100, 750), QPoint(1100, 749), QPoint(1099, 750)})
        QVERIFY2(page.pixelColor(outside) == white, qPrintable(u"%1,%2"_s.arg(outside.x()).arg(outside.y())));
    QVERIFY(inkBox(page).isNull());
}

void Calcod1CardTest::textsTopLeftAtTheirPoints_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("text");

    QTest::newRow("code") << u"code"_s << QPoint(240, 395) << 16 << u"RSS MRA 60A01 H501 Q"_s;
    QTest::newRow("surname") << u"surname"_s << QPoint(240, 485) << 10 << u"ROSSI"_s;
    QTest::newRow("given name") << u"givenName"_s << QPoint(240, 530) << 10 << u"MARIO"_s;
    QTest::newRow("municipality") << u"municipality"_s << QPoint(240, 575) << 10 << u"ROMA"_s;
    QTest::newRow("province") << u"province"_s << QPoint(240, 620) << 10 << u"RM"_s;
    QTest::newRow("sex") << u"sex"_s << QPoint(920, 530) << 10 << u"M"_s;
    QTest::newRow("date") << u"date"_s << QPoint(700, 620) << 10 << u"01/01/60"_s;
}

void Calcod1CardTest::textsTopLeftAtTheirPoints()
{
    QFETCH(QString, field);
    QFETCH(QPoint, corner);
    QFETCH(int, points);
    QFETCH(QString, text);

    CardPrintout printout;
    printout.card = quarteredCard();
    printout.font = labelFont();
    QString *slot = field == u"code"_s ? &printout.displayCode
        : field == u"surname"_s        ? &printout.surname
        : field == u"givenName"_s      ? &printout.givenName
        : field == u"municipality"_s   ? &printout.municipality
        : field == u"province"_s       ? &printout.province
        : field == u"sex"_s            ? &printout.sex
                                       : &printout.date;
    *slot = text;
    const QImage page = painted(printout);

    // Where the ink of text drawn at that size with its top-left corner (not
    // its baseline) at corner must be.
    QFont font = labelFont();
    font.setPointSize(points);
    const QFontMetrics metrics(font, &page);
    const QRect glyphs = metrics.tightBoundingRect(text);
    const QRect expected = glyphs.translated(corner.x(), corner.y() + metrics.ascent());
    QVERIFY(expected.top() >= corner.y());

    const QRect ink = inkBox(page);
    QVERIFY(!ink.isNull());
    // Anti-aliased edges fall either side of the ink threshold.
    const auto near = [](int actual, int wanted) { return qAbs(actual - wanted) <= 2; };
    const auto similar = [](int actual, int wanted) { return qAbs(actual - wanted) <= 4; };
    const QString where = u"ink %1,%2 %3x%4, expected %5,%6 %7x%8"_s.arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(expected.x())
                              .arg(expected.y())
                              .arg(expected.width())
                              .arg(expected.height());
    QVERIFY2(near(ink.left(), expected.left()), qPrintable(where));
    QVERIFY2(near(ink.top(), expected.top()), qPrintable(where));
    QVERIFY2(similar(ink.height(), expected.height()), qPrintable(where));
    QVERIFY2(similar(ink.width(), expected.width()), qPrintable(where));
    // The text lies on the card.
    const QPoint beside(ink.left() - 3, ink.top() - 3);
    const QColor quarter
        = beside.y() < 425 ? (beside.x() < 600 ? TopLeft : TopRight) : (beside.x() < 600 ? BottomLeft : BottomRight);
    QCOMPARE(page.pixelColor(beside), quarter);
}

QTEST_MAIN(Calcod1CardTest)

#include "Calcod1CardTest.moc"
