#include "PlaceWarning.h"

#include "Dates.h"
#include "Messages.h"
#include "PersonCode.h"
#include "ReadingText.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

QString placeWarningText(std::string_view code, places::Date day)
{
    const std::span<const places::PlacePeriod> periods = places::PeriodsOf(code);
    QString text
        = PlaceWarning::tr("Il codice %1 non era valido il %2.").arg(fromUtf8(code), fromUtf8(places::DateText(day)));
    text += u'\n' + PlaceWarning::tr("Periodi del codice:");
    for (const places::PlacePeriod &period : periods)
        text += u"\n  "_s + fromUtf8(reading::messages::PeriodText(period));

    const std::vector<const places::PlacePeriod *> sameName = reading::person::SameNameInUse(code, day);
    if (!sameName.empty())
        text += u'\n' + PlaceWarning::tr("Valido in quella data con lo stesso nome:");
    for (const places::PlacePeriod *other : sameName)
        text += u"\n  "_s + fromUtf8(other->code()) + u' ' + fromUtf8(reading::messages::PeriodText(*other));
    return text;
}

PlaceWarning::PlaceWarning(QWidget *parent)
    : QLabel(parent)
{
    setPixmap(verdictPixmap(reading::Verdict::Note, 16, devicePixelRatioF()));
    setAccessibleName(tr("Avviso sul codice comune"));
    setCursor(Qt::WhatsThisCursor);
    hide();
}

void PlaceWarning::showFor(
    const std::optional<reading::PersonQuery> &person, const std::vector<reading::Finding> &notes)
{
    const bool noted = person && std::any_of(notes.begin(), notes.end(), [](const reading::Finding &note) {
        return note.id == "place-not-valid-on-date";
    });
    const QString text = noted ? placeWarningText(person->place, person->birthDate) : QString();
    // Qt tells screen readers of every description set, changed or not.
    if (text != accessibleDescription()) {
        setToolTip(text);
        setAccessibleDescription(text);
    }
    setVisible(!text.isEmpty());
}
