#include "CardPrinting.h"

#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace {

// Like a Windows canvas, the point is the text's top-left corner, not its
// baseline.
void drawTextAt(QPainter &painter, int x, int y, const QString &text)
{
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

} // namespace

void PaintCard(QPainter &painter, const CardPrintout &printout)
{
    QFont font = printout.font;
    font.setPointSize(16);
    painter.setFont(font);
    painter.setPen(Qt::black);

    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(100, 100, 1000, 650), printout.card);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    drawTextAt(painter, 240, 395, printout.displayCode);

    font.setPointSize(10);
    painter.setFont(font);
    drawTextAt(painter, 240, 485, printout.surname);
    drawTextAt(painter, 240, 530, printout.givenName);
    drawTextAt(painter, 240, 575, printout.municipality);
    drawTextAt(painter, 240, 620, printout.province);
    drawTextAt(painter, 920, 530, printout.sex);
    drawTextAt(painter, 700, 620, printout.date);
}

void PrintCard(QPrinter &printer, const CardPrintout &printout)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Stampa non riuscita");
    PaintCard(painter, printout);
    if (!painter.end())
        throw std::runtime_error("Stampa non riuscita");
}
