#include "CardPrinting.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CardPrintout)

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

// Bounding box of the dark pixels, in area or on the whole page.
QRect inkBox(const QImage &page, QRect area = {})
{
    area = area.isNull() ? page.rect() : area & page.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(line[x]) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

CardPrintout everydayCard()
{
    CardPrintout printout;
    // The size of the window's card picture, in one light colour that
    // survives the printer's compression.
    printout.card = QImage(249, 163, QImage::Format_RGB32);
    printout.card.fill(TopLeft);
    printout.font = labelFont();
    printout.displayCode = u"RSS MRA 60A01 H501 Q"_s;
    printout.surname = u"ROSSI"_s;
    printout.givenName = u"MARIO"_s;
    printout.municipality = u"ROMA"_s;
    printout.province = u"RM"_s;
    printout.sex = u"M"_s;
    printout.date = u"01/01/60"_s;
    return printout;
}

// Names as long as the fields take: twenty characters each.
CardPrintout longestCard()
{
    CardPrintout printout = everydayCard();
    printout.displayCode = u"DLL GMR 99B68 I879 W"_s;
    printout.surname = u"DELLA MONTAGNA VERDE"_s;
    printout.givenName = u"GIANMARIA ROSALBA MA"_s;
    printout.municipality = u"SAN GIORGIO DI NOGAR"_s;
    printout.province = u"UD"_s;
    printout.sex = u"F"_s;
    printout.date = u"28/02/99"_s;
    return printout;
}

struct PdfWord
{
    QString text;
    QRectF box; // in points from the page's top-left corner
};

// Runs one of poppler's tools and returns what it wrote on stdout.
QByteArray popplerOutput(const QString &tool, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QList<PdfWord> pdfWords(const QString &pdf)
{
    const QString html = QString::fromUtf8(popplerOutput(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}));
    static const QRegularExpression word(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<PdfWord> words;
    for (const QRegularExpressionMatch &match : word.globalMatch(html)) {
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({match.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The first page as poppler draws it, four pixels to the point.
constexpr int PixelsPerPoint = 4;

QImage renderedPage(const QString &pdf, const QString &folder)
{
    const QString stem = folder + u"/render"_s;
    popplerOutput(
        u"pdftoppm"_s, {u"-png"_s, u"-r"_s, QString::number(72 * PixelsPerPoint), u"-singlefile"_s, pdf, stem});
    return QImage(stem + u".png"_s).convertToFormat(QImage::Format_RGB32);
}

QRectF inPoints(const QRect &pixels)
{
    return {QPointF(pixels.topLeft()) / PixelsPerPoint, QSizeF(pixels.size()) / PixelsPerPoint};
}

QRect inPixels(const QRectF &points)
{
    return QRectF(points.topLeft() * PixelsPerPoint, points.size() * PixelsPerPoint).toAlignedRect();
}

// The card picture: the pixels of a colour, which neither the white paper nor
// black or grey text ink has.
QRectF cardBox(const QImage &page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = line[x];
            const int spread = qMax(qRed(c), qMax(qGreen(c), qBlue(c))) - qMin(qRed(c), qMin(qGreen(c), qBlue(c)));
            if (spread > 24)
                box |= QRect(x, y, 1, 1);
        }
    }
    return inPoints(box);
}

constexpr double MillimetresPerPoint = 25.4 / 72;

} // namespace

class Calcod1CardTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureFillsItsRectangle();
    void textsTopLeftAtTheirPoints_data();
    void textsTopLeftAtTheirPoints();
    void printedCardHasRealCardSize_data();
    void printedCardHasRealCardSize();
    void failedPrintIsReported_data();
    void failedPrintIsReported();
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

void Calcod1CardTest::printedCardHasRealCardSize_data()
{
    QTest::addColumn<int>("resolution"); // 0: the printer's own high resolution
    QTest::addColumn<CardPrintout>("printout");

    QTest::newRow("high resolution, everyday names") << 0 << everydayCard();
    QTest::newRow("high resolution, longest names") << 0 << longestCard();
    QTest::newRow("600 dpi, longest names") << 600 << longestCard();
    QTest::newRow("300 dpi, everyday names") << 300 << everydayCard();
}

// Printed as a person prints: the printer as the window makes it, to a PDF,
// and the PDF itself measured.
void Calcod1CardTest::printedCardHasRealCardSize()
{
    QFETCH(int, resolution);
    QFETCH(CardPrintout, printout);

    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()
        || QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
        QFAIL("poppler-utils (pdftotext, pdftoppm) is needed to read the printed PDF");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(u"card.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (resolution != 0)
        printer.setResolution(resolution);
    PrintCard(printer, printout);

    const QImage page = renderedPage(pdf, folder.path());
    const QRectF card = cardBox(page);
    QVERIFY(!card.isEmpty());
    const QString size = u"card %1 x %2 mm"_s.arg(card.width() * MillimetresPerPoint, 0, 'f', 1)
                             .arg(card.height() * MillimetresPerPoint, 0, 'f', 1);
    qInfo().noquote() << size << u"at"_s << card.topLeft();
    // 1000 x 650 at 300 dpi: the size of the real card, 85 x 55 mm.
    QVERIFY2(qAbs(card.width() * MillimetresPerPoint - 84.7) < 1, qPrintable(size));
    QVERIFY2(qAbs(card.height() * MillimetresPerPoint - 55.0) < 1, qPrintable(size));

    // Each text starts at its point, counted in 1/300 inch from the card's
    // corner at (100, 100).
    const QList<PdfWord> words = pdfWords(pdf);
    const QList<std::pair<QString, QPoint>> texts = {{printout.displayCode, {240, 395}}, {printout.surname, {240, 485}},
        {printout.givenName, {240, 530}}, {printout.municipality, {240, 575}}, {printout.province, {240, 620}},
        {printout.sex, {920, 530}}, {printout.date, {700, 620}}};
    QStringList expected;
    for (const auto &[text, point] : texts) {
        expected += text.split(u' ');
        const auto first = std::find_if(
            words.begin(), words.end(), [&](const PdfWord &word) { return word.text == text.section(u' ', 0, 0); });
        QVERIFY2(first != words.end(), qPrintable(text));
        const QPointF wanted = card.topLeft() + QPointF(point - QPoint(100, 100)) * 72 / 300;
        const QString where = u"%1 at %2,%3, expected %4,%5"_s.arg(text)
                                  .arg(first->box.left())
                                  .arg(first->box.top())
                                  .arg(wanted.x())
                                  .arg(wanted.y());
        QVERIFY2(qAbs(first->box.left() - wanted.x()) < 1, qPrintable(where));
        QVERIFY2(qAbs(first->box.top() - wanted.y()) < 1, qPrintable(where));
    }
    QStringList found;
    for (const PdfWord &word : words)
        found += word.text;
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    QCOMPARE(found, expected);

    // A word's box spans its font's whole height, more than the lines are
    // apart; its ink, capitals and digits, does not.
    QList<QRectF> inks;
    for (const PdfWord &word : words) {
        QVERIFY2(card.contains(word.box), qPrintable(word.text + u" leaves the card"_s));
        inks += inPoints(inkBox(page, inPixels(word.box)));
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = i + 1; j < words.size(); ++j)
            QVERIFY2(!inks[i].intersects(inks[j]), qPrintable(words[i].text + u" overlaps "_s + words[j].text));
    }
}

void Calcod1CardTest::failedPrintIsReported_data()
{
    QTest::addColumn<QString>("output"); // empty: a file in a fresh folder
    QTest::addColumn<int>("sizeLimit");  // bytes a file may grow to; 0: none

    QTest::newRow("every write fails") << u"/dev/full"_s << 0;
    QTest::newRow("disk fills up halfway") << QString() << 2048;
}

void Calcod1CardTest::failedPrintIsReported()
{
    QFETCH(QString, output);
    QFETCH(int, sizeLimit);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (output.isEmpty())
        output = folder.filePath(u"card.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);

    // A file-size limit fails writes as a full disk does, without one.
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    });
    if (sizeLimit > 0) {
        rlimit limited = saved;
        limited.rlim_cur = static_cast<rlim_t>(sizeLimit);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
    }

    bool reported = false;
    try {
        PrintCard(printer, everydayCard());
    } catch (const std::exception &error) {
        reported = true;
        QCOMPARE(QString::fromUtf8(error.what()), u"Stampa non riuscita"_s);
    }
    QVERIFY2(reported, "a print that reached no paper passed for done");
}

QTEST_MAIN(Calcod1CardTest)

#include "Calcod1CardTest.moc"
