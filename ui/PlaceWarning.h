#pragma once

#include "CodeReading.h"
#include "PlaceHistory.h"

#include <QLabel>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

// What the warning sign's tooltip says of code, which did not stand for a
// place on day: the code's periods and the codes of the same name that did.
QString placeWarningText(std::string_view code, places::Date day);

// The small sign beside the municipality code of the main window.
class PlaceWarning : public QLabel
{
    Q_OBJECT

public:
    explicit PlaceWarning(QWidget *parent = nullptr);

    // Shows the sign when the person's code has the reading floor's note on
    // the place, hides it otherwise (and when there is no person).
    void showFor(const std::optional<reading::PersonQuery> &person, const std::vector<reading::Finding> &notes);
};
