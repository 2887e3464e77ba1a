#pragma once

#include "CodeReading.h"
#include "PlaceHistory.h"

#include <QColor>
#include <QDate>
#include <QPixmap>
#include <QString>

#include <span>
#include <string_view>

QDate toQDate(places::Date date);
places::Date toPlacesDate(QDate date);

QString fromUtf8(std::string_view text);

// "31/03/2018", as the card writes a date.
QString formatDate(places::Date date);

// "SOVIZZO (VI) dal 19/11/1866 al 21/01/2024"; a period still running has no
// end, one whose start the sources lack has no start.
QString describePeriod(const places::PlacePeriod &period);

// "Valido", "Valido, con note", "Non valido".
QString verdictText(reading::Verdict verdict);
QColor verdictColor(reading::Verdict verdict);

// A sign that tells the verdicts apart by its shape as well as its colour: a
// tick in a green disc, "!" in an amber triangle, a cross in a red square.
QPixmap verdictPixmap(reading::Verdict verdict, int side, qreal devicePixelRatio = 1.0);
