#include "CardInk.h"
#include "CardPrinting.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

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
    void printedCardHasRealCardSize_data();
    void printedCardHasRealCardSize();
    void printedTextsInsideTheirBoxes_data();
    void printedTextsInsideTheirBoxes();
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

#ifdef Q_OS_WIN
    QSKIP("poppler's tools are Linux programs, which a Windows process under Wine can start but not wait for: "
          "the printed card is measured in the Linux build");
#endif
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

    const QList<PdfWord> words = pdfWords(pdf);
    QStringList expected;
    for (const QString &text : {printout.displayCode, printout.surname, printout.givenName, printout.municipality,
             printout.province, printout.sex, printout.date})
        expected += text.split(u' ');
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

// Names of twenty characters, as long as the fields take, in the widest
// letters.
CardPrintout widestCard()
{
    CardPrintout printout = everydayCard();
    printout.displayCode = u"WWW WWW 60A01 H501 W"_s;
    printout.surname = u"WWWWWWWWWWWWWWWWWWWW"_s;
    printout.givenName = u"MMMMMMMMMMMMMMMMMMMM"_s;
    printout.municipality = u"WWWWWWWWWWWWWWWWWWWW"_s;
    printout.province = u"WW"_s;
    printout.sex = u"M"_s;
    printout.date = u"00/00/00"_s;
    return printout;
}

QString printed(QPrinter::PrinterMode mode, int resolution, const CardPrintout &printout, const QString &pdf)
{
    QPrinter printer(mode);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    if (resolution != 0)
        printer.setResolution(resolution);
    PrintCard(printer, printout);
    return pdf;
}

void Calcod1CardTest::printedTextsInsideTheirBoxes_data()
{
    QTest::addColumn<int>("resolution"); // 0: the printer's own high resolution
    QTest::addColumn<CardPrintout>("printout");

    QTest::newRow("high resolution, everyday names") << 0 << everydayCard();
    QTest::newRow("high resolution, longest names") << 0 << longestCard();
    QTest::newRow("high resolution, widest letters") << 0 << widestCard();
    QTest::newRow("300 dpi, widest letters") << 300 << widestCard();
    QTest::newRow("600 dpi, accented capitals") << 600 << [] {
        CardPrintout printout = longestCard();
        printout.surname = u"ÀÈÌÒÙÇ ÀÈÌÒÙÇ ÀÈÌÒÙÇ"_s;
        printout.givenName = u"QQQQQQQQQQJJJJJJJJJJ"_s;
        return printout;
    }();
}

// The card's white cells as the PDF holds the picture: a little off white
// here and there, where the picture was compressed.
bool nearWhite(QRgb pixel) { return qRed(pixel) >= 240 && qGreen(pixel) >= 240 && qBlue(pixel) >= 240; }

// The card part of a printed page, as poppler draws it.
QImage renderedCard(const QString &pdf, const QString &folder, const QRect &card)
{
    const QString stem = folder + u"/crop"_s;
    popplerOutput(u"pdftoppm"_s,
        {u"-png"_s, u"-r"_s, QString::number(72 * PixelsPerPoint), u"-x"_s, QString::number(card.x()), u"-y"_s,
            QString::number(card.y()), u"-W"_s, QString::number(card.width()), u"-H"_s, QString::number(card.height()),
            u"-singlefile"_s, pdf, stem});
    return QImage(stem + u".png"_s).convertToFormat(QImage::Format_RGB32);
}

// On paper, from the real card picture: printed alone and compared with the
// card printed without texts, each text's ink lies where the card was white,
// clear of the other texts; and every word is printed, whole.
void Calcod1CardTest::printedTextsInsideTheirBoxes()
{
    QFETCH(int, resolution);
    QFETCH(CardPrintout, printout);

#ifdef Q_OS_WIN
    QSKIP("poppler's tools are Linux programs, which a Windows process under Wine can start but not wait for: "
          "the printed card is measured in the Linux build");
#endif
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()
        || QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
        QFAIL("poppler-utils (pdftotext, pdftoppm) is needed to read the printed PDF");
    printout.card = QImage(QStringLiteral(PICTURES_DIR) + u"/card.png"_s).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!printout.card.isNull());
    CardPrintout blank;
    blank.card = printout.card;
    blank.font = printout.font;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto print = [&](const CardPrintout &card, const QString &name) {
        return printed(QPrinter::HighResolution, resolution, card, folder.filePath(name));
    };

    // The card is what the blank page holds that is not white paper.
    const QString blankPdf = print(blank, u"blank.pdf"_s);
    const QImage blankPage = renderedPage(blankPdf, folder.path());
    QRect card;
    for (int y = 0; y < blankPage.height(); ++y) {
        for (int x = 0; x < blankPage.width(); ++x) {
            if (blankPage.pixel(x, y) != qRgb(255, 255, 255))
                card |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!card.isEmpty());
    // A little paper round it, where a text leaving the card would show.
    card.adjust(-40, -40, 40, 40);
    const QImage bare = renderedCard(blankPdf, folder.path(), card);

    const QList<std::pair<QString, QString CardPrintout::*>> fields
        = {{u"code"_s, &CardPrintout::displayCode}, {u"surname"_s, &CardPrintout::surname},
            {u"given name"_s, &CardPrintout::givenName}, {u"municipality"_s, &CardPrintout::municipality},
            {u"province"_s, &CardPrintout::province}, {u"sex"_s, &CardPrintout::sex}, {u"date"_s, &CardPrintout::date}};
    QList<QRect> inks;
    for (const auto &[name, field] : fields) {
        CardPrintout alone = blank;
        alone.*field = printout.*field;
        const QImage shown = renderedCard(print(alone, name + u".pdf"_s), folder.path(), card);
        QCOMPARE(shown.size(), bare.size());
        const QRect ink = cardink::InkOf(shown, bare);
        QVERIFY2(!ink.isEmpty(), qPrintable(name));
        const QString offWhite = cardink::InkOffWhite(name, ink, [&bare](int x, int y) {
            return nearWhite(bare.pixel(x, y)) && x >= 40 && y >= 40 && x < bare.width() - 40 && y < bare.height() - 40;
        });
        QVERIFY2(offWhite.isEmpty(), qPrintable(offWhite));
        for (qsizetype j = 0; j < inks.size(); ++j)
            QVERIFY2(!inks[j].intersects(ink), qPrintable(name + u" overlaps the "_s + fields[j].first));
        inks += ink;
    }

    // Whole: every word, none cut short.
    QStringList expected;
    for (const auto &[name, field] : fields)
        expected += (printout.*field).split(u' ');
    QStringList found;
    for (const PdfWord &word : pdfWords(print(printout, u"card.pdf"_s)))
        found += word.text;
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    QCOMPARE(found, expected);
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
#ifdef Q_OS_WIN
    QSKIP("/dev/full and POSIX's file-size limit make the disk full; Windows has neither");
#else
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
#endif
}

QTEST_MAIN(Calcod1CardTest)

#include "Calcod1CardTest.moc"
