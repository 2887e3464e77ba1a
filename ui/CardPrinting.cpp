#include "CardPrinting.h"

#include "CardCells.h"
#include "CardLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace {

// The layout was drawn for a 300-dpi printer, where the card comes out the
// size of the real one; other resolutions scale the places, not the fonts,
// which are in points already.
constexpr qreal LayoutDotsPerInch = 300;
constexpr int CardLeft = 100;
constexpr int CardTop = 100;
constexpr int CardWidth = 1000;
constexpr int CardHeight = 650;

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

    // A box in the card picture's pixels, on the card as printed.
    QRectF onCard(const QRectF &box) const
    {
        const qreal perPixelX = qreal(CardWidth) / CardPictureWidth;
        const qreal perPixelY = qreal(CardHeight) / CardPictureHeight;
        return {(CardLeft + box.left() * perPixelX) * m_scaleX, (CardTop + box.top() * perPixelY) * m_scaleY,
            box.width() * perPixelX * m_scaleX, box.height() * perPixelY * m_scaleY};
    }

    // The text in its box, in the font at the given size or as much smaller
    // as it must be to fit.
    void drawText(CardField field, QFont font, int points, const QString &text) const
    {
        if (text.isEmpty())
            return;
        font.setPointSize(points);
        const QRectF box = onCard(cardTextBox(field));
        const FittedText fitted = fitCardText(text, font, box.size(), m_painter.device());
        m_painter.setFont(fitted.font);
        m_painter.drawText(QPointF(box.left(), box.top() + fitted.baseline), fitted.text);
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
    painter.setPen(Qt::black);

    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(layout.rect(CardLeft, CardTop, CardWidth, CardHeight), printout.card);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    layout.drawText(CardField::Code, printout.font, 16, printout.displayCode);
    layout.drawText(CardField::Surname, printout.font, 10, printout.surname);
    layout.drawText(CardField::GivenName, printout.font, 10, printout.givenName);
    layout.drawText(CardField::Municipality, printout.font, 10, printout.municipality);
    layout.drawText(CardField::Province, printout.font, 10, printout.province);
    layout.drawText(CardField::Sex, printout.font, 10, printout.sex);
    layout.drawText(CardField::Date, printout.font, 10, printout.date);
}

void PrintCard(QPrinter &printer, const CardPrintout &printout)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(QCoreApplication::translate("CardPrinting", "Stampa non riuscita").toStdString());
    PaintCard(painter, printout);
    if (!painter.end() || printer.printerState() == QPrinter::Error || !outputFileComplete(printer))
        throw std::runtime_error(QCoreApplication::translate("CardPrinting", "Stampa non riuscita").toStdString());
}
