#pragma once

#include "PlaceHistory.h"

#include <QDate>
#include <QLabel>
#include <QString>

#include <string_view>

// What the warning sign's tooltip says when code did not stand for a place on
// day: the code's periods and the codes of the same name that did. Empty when
// the code was valid on day, or when the dated places do not know it.
QString placeWarningText(std::string_view code, places::Date day);

// The small sign beside the municipality code of the main window.
class PlaceWarning : public QLabel
{
    Q_OBJECT

public:
    explicit PlaceWarning(QWidget *parent = nullptr);

    // Shows the sign when code was not valid on day, hides it otherwise.
    void showFor(const QString &code, QDate day);
};
