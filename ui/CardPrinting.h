#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

// What goes on the printed card.
struct CardPrintout
{
    QImage card;
    QFont font; // the code label's font; printed at 16 and 10 points
    QString displayCode;
    QString surname;
    QString givenName;
    QString municipality;
    QString province;
    QString sex;
    QString date;
};

// Paints the card from the painter's origin in 1/300 inch: the picture
// stretched to 1000 x 650 at (100, 100), the size of the real card, and each
// text in its white box, at 16 (the code) and 10 points, or smaller where a
// long text would not fit.
void PaintCard(QPainter &painter, const CardPrintout &printout);

// One page on the printer; throws when the printing system fails, or when the
// file it prints to is missing or incomplete afterwards.
void PrintCard(QPrinter &printer, const CardPrintout &printout);
