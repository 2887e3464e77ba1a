#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;

// The texts of the card, each with a box of its own inside a white cell.
enum class CardField { Code, Surname, GivenName, Municipality, Province, Sex, Date };

// The field's box in the card picture's pixels: its cell, or its third of
// the cell of three rows, less a margin.
QRectF cardTextBox(CardField field);

struct FittedText
{
    QFont font;
    QString text;
    qreal baseline = 0; // from the box's top
};

// The text as it fits the box on device (the screen when null): in font
// when there is room, else in a smaller size, down to a floor where it stays
// legible, and cut with an ellipsis only when even that is too wide. The
// baseline centres capitals and digits in the box's height.
FittedText fitCardText(const QString &text, const QFont &font, const QSizeF &box, const QPaintDevice *device);
