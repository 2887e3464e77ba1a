#pragma once

#include "CodeReading.h"
#include "PlaceHistory.h"

#include <QColor>
#include <QDate>
#include <QPixmap>
#include <QString>

#include <span>
#include <string_view>
#include <vector>

QDate toQDate(places::Date date);
places::Date toPlacesDate(QDate date);

QString fromUtf8(std::string_view text);

// "Valido", "Valido, con note", "Non valido".
QString verdictText(reading::Verdict verdict);
QColor verdictColor(reading::Verdict verdict);
// The verdict's colour for text on a light background, dark enough to read.
QColor verdictTextColor(reading::Verdict verdict);

// The reasons or notes as a titled HTML list; empty when there are none.
QString findingListHtml(const QString &title, const std::vector<reading::Finding> &findings);

// "Cognome", "Data di nascita", ...: the name of a field that Match compares
// ("surname", "date", ...).
QString matchFieldName(std::string_view field);
// "corrisponde", "non corrisponde", "non verificabile".
QString fieldStateText(reading::FieldState state);

// A sign that tells the verdicts apart by its shape as well as its colour: a
// tick in a green disc, "!" in an amber triangle, a cross in a red square.
QPixmap verdictPixmap(reading::Verdict verdict, int side, qreal devicePixelRatio = 1.0);
