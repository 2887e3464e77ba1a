#include "CardPrinting.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace {

// The layout was drawn for a 300-dpi printer, where the card comes out the
// size of the real one; other resolutions scale the places, not the fonts,
// which are in points already.
constexpr qreal LayoutDotsPerInch = 300;

class CardLayout
{
public:
    explicit CardLayout(QPainter &painter)
        : m_painter(painter)
        , m_scaleX(painter.device()->logicalDpiX() / LayoutDotsPerInch)
        , m_scaleY(painter.device()->logicalDpiY() / LayoutDotsPerInch)
    {
    }

    QRectF rect(int left, int top, int width, int height) const
    {
        return {left * m_scaleX, top * m_scaleY, width * m_scaleX, height * m_scaleY};
    }

    // Like a Windows canvas, the point is the text's top-left corner, not
    // its baseline.
    void drawTextAt(int x, int y, const QString &text) const
    {
        const QFontMetricsF metrics(m_painter.font(), m_painter.device());
        m_painter.drawText(QPointF(x * m_scaleX, y * m_scaleY + metrics.ascent()), text);
    }

private:
    QPainter &m_painter;
    qreal m_scaleX;
    qreal m_scaleY;
};

// The PDF writer reports no failed write: a full disk leaves a file that is
// empty or cut short of the end every PDF has.
bool outputFileComplete(const QPrinter &printer)
{
    if (printer.outputFileName().isEmpty())
        return true;
    QFile file(printer.outputFileName());
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    constexpr qint64 TailSize = 32;
    if (file.size() > TailSize && !file.seek(file.size() - TailSize))
        return false;
    return file.read(TailSize).contains("%%EOF");
}

} // namespace

void PaintCard(QPainter &painter, const CardPrintout &printout)
{
    const CardLayout layout(painter);
    QFont font = printout.font;
    font.setPointSize(16);
    painter.setFont(font);
    painter.setPen(Qt::black);

    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(layout.rect(100, 100, 1000, 650), printout.card);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    layout.drawTextAt(240, 395, printout.displayCode);

    font.setPointSize(10);
    painter.setFont(font);
    layout.drawTextAt(240, 485, printout.surname);
    layout.drawTextAt(240, 530, printout.givenName);
    layout.drawTextAt(240, 575, printout.municipality);
    layout.drawTextAt(240, 620, printout.province);
    layout.drawTextAt(920, 530, printout.sex);
    layout.drawTextAt(700, 620, printout.date);
}

void PrintCard(QPrinter &printer, const CardPrintout &printout)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Stampa non riuscita");
    PaintCard(painter, printout);
    if (!painter.end() || printer.printerState() == QPrinter::Error || !outputFileComplete(printer))
        throw std::runtime_error("Stampa non riuscita");
}
