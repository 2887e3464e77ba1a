#include "Messages.h"

#include "CodeLayout.h"
#include "Dates.h"
#include "PlaceQuery.h"
#include "Text.h"
#include "Wording.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <ostream>

namespace reading {

std::string_view VerdictWord(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Valid:
        return "valid";
    case Verdict::Note:
        return "note";
    case Verdict::Invalid:
        break;
    }
    return "invalid";
}

namespace messages {

using places::DateText;

namespace {

std::string said(const char *text, std::initializer_list<std::string_view> values = {})
{
    return ::text::Said("reading", text, values);
}

constexpr std::array<const char *, 12> MonthNames = {CALCOD_WORDING("reading", "gennaio"),
    CALCOD_WORDING("reading", "febbraio"), CALCOD_WORDING("reading", "marzo"), CALCOD_WORDING("reading", "aprile"),
    CALCOD_WORDING("reading", "maggio"), CALCOD_WORDING("reading", "giugno"), CALCOD_WORDING("reading", "luglio"),
    CALCOD_WORDING("reading", "agosto"), CALCOD_WORDING("reading", "settembre"),
    CALCOD_WORDING("reading", "ottobre"), CALCOD_WORDING("reading", "novembre"),
    CALCOD_WORDING("reading", "dicembre")};

std::string ordinal(std::size_t position)
{
    return said(CALCOD_WORDING("reading", "%1°"), {std::to_string(position + 1)});
}

// "Il 7° carattere", but "L'8° carattere" and "L'11° carattere".
bool elided(std::size_t position) { return position + 1 == 8 || position + 1 == 11; }

std::string hex(unsigned value, int digits)
{
    char number[16];
    std::snprintf(number, sizeof number, "%0*X", digits, value);
    return number;
}

// A character as a reader can see it: the control characters and the bytes
// that are not UTF-8 by their numbers, a character outside ASCII with its
// number too, since a Cyrillic А looks like a Latin A.
std::string quoted(char32_t c)
{
    if (c >= text::BadByte)
        return said(CALCOD_WORDING("reading", "il byte 0x%1 (non UTF-8)"),
            {hex(static_cast<unsigned>(c - text::BadByte), 2)});
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return said(CALCOD_WORDING("reading", "il carattere di controllo U+%1"), {hex(static_cast<unsigned>(c), 4)});
    std::string character;
    text::AppendUtf8(character, c);
    std::string shown = said(CALCOD_WORDING("reading", "«%1»"), {character});
    if (c >= 0x80)
        shown += " (U+" + hex(static_cast<unsigned>(c), 4) + ")";
    return shown;
}

} // namespace

std::string Said(const char *text, std::initializer_list<std::string_view> values) { return said(text, values); }

std::string MonthName(unsigned month) { return said(MonthNames.at(month - 1)); }

std::string PlaceText(const places::PlacePeriod &period)
{
    return std::string(period.name()) + " (" + std::string(period.province()) + ")";
}

namespace {

// "dal 19/11/1866 al 21/01/2024", "dal 22/01/2024", "fino al 03/02/2003", or
// nothing for a place whose sources give neither end.
std::string spanText(places::Date first, places::Date last)
{
    const bool knownStart = first != places::UnknownStart;
    const bool open = last == places::OpenEnd;
    if (knownStart && open)
        return said(CALCOD_WORDING("reading", " dal %1"), {DateText(first)});
    if (knownStart)
        return said(CALCOD_WORDING("reading", " dal %1 al %2"), {DateText(first), DateText(last)});
    if (!open)
        return said(CALCOD_WORDING("reading", " fino al %1"), {DateText(last)});
    return {};
}

} // namespace

std::string PeriodText(const places::PlacePeriod &period)
{
    return PlaceText(period) + spanText(period.first, period.last);
}

std::string IsoPeriodText(const places::PlacePeriod &period)
{
    std::string text = std::string(period.code()) + " " + PlaceText(period);
    const bool knownStart = period.first != places::UnknownStart;
    if (knownStart || !period.isOpen()) {
        text += knownStart ? " " + places::IsoDateText(period.first) : std::string(" ...");
        text += " - ";
        text += period.isOpen() ? std::string("...") : places::IsoDateText(period.last);
    }
    return text;
}

// Neighbouring periods under the same name and province read as one.
std::string PeriodsText(std::span<const places::PlacePeriod> periods)
{
    std::string text;
    std::size_t i = 0;
    while (i < periods.size()) {
        const auto &first = periods[i];
        std::size_t j = i;
        while (j + 1 < periods.size() && periods[j + 1].name() == first.name() && periods[j + 1].province() == first.province()
            && std::chrono::sys_days(periods[j].last) + std::chrono::days(1)
                == std::chrono::sys_days(periods[j + 1].first))
            ++j;
        if (!text.empty())
            text += ", ";
        text += PlaceText(first) + spanText(first.first, periods[j].last);
        i = j + 1;
    }
    return text;
}

namespace {

std::string twoDigits(int value)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", value);
    return digits;
}

std::string lengthText(std::size_t length)
{
    const std::string count = length == 1
        ? said(CALCOD_WORDING("reading", "%1 carattere"), {std::to_string(length)})
        : said(CALCOD_WORDING("reading", "%1 caratteri"), {std::to_string(length)});
    if (length > layout::CodeLength)
        return said(CALCOD_WORDING("reading", "Il codice è troppo lungo: ha %1, ne servono 16."), {count});
    if (length == 0)
        return said(CALCOD_WORDING("reading", "Il codice è vuoto: servono 16 caratteri (11 per un codice numerico)."));
    if (length == layout::NumericLength)
        return said(
            CALCOD_WORDING("reading", "Il codice ha %1: un codice di persona ne ha 16, uno numerico ha 11 cifre."),
            {count});
    return said(CALCOD_WORDING("reading", "Il codice ha %1: ne servono 16 (11 per un codice numerico)."), {count});
}

std::string wantedText(Wanted wanted)
{
    switch (wanted) {
    case Wanted::Digit:
        return said(CALCOD_WORDING("reading", "una cifra"));
    case Wanted::Letter:
        return said(CALCOD_WORDING("reading", "una lettera"));
    case Wanted::DigitOrOmocodeLetter:
        break;
    }
    return said(CALCOD_WORDING("reading", "una cifra o una delle lettere L M N P Q R S T U V"));
}

std::string omocodeText(int level, std::uint16_t positions)
{
    std::string where;
    int count = 0;
    for (std::size_t position = 0; position < layout::CodeLength; ++position) {
        if ((positions & (1u << position)) == 0)
            continue;
        if (!where.empty())
            where += ", ";
        where += ordinal(position);
        ++count;
    }
    return count == 1
        ? said(CALCOD_WORDING("reading", "Codice omocodico di livello %1: una lettera al posto della cifra nel carattere %2."),
            {std::to_string(level), where})
        : said(CALCOD_WORDING("reading", "Codice omocodico di livello %1: lettere al posto delle cifre nei caratteri %2."),
            {std::to_string(level), where});
}

// "SAN GIORGIO (MN) E897, SAN GIORGIO (PD) H897"
std::string placesText(const std::vector<NamedPlace> &found)
{
    std::string list;
    for (const auto &place : found) {
        if (!list.empty())
            list += ", ";
        list += place.name + " (" + std::string(place.province) + ") " + std::string(place.code);
    }
    return list;
}

std::string placeNotFoundText(const Finding &finding)
{
    std::string message = placequery::Parse(finding.text).code.empty()
        ? said(CALCOD_WORDING("reading", "Nessun luogo si chiama «%1»."), {finding.text})
        : said(CALCOD_WORDING("reading", "Nessun luogo ha il codice «%1»."), {finding.text});
    if (!finding.places.empty())
        message += said(CALCOD_WORDING("reading", " Forse: %1?"), {placesText(finding.places)});
    return message;
}

// The period a code names for a day: the one in use then, else its latest.
const places::PlacePeriod *periodFor(std::string_view code, Date day)
{
    const places::PlacePeriod *period = places::PeriodOn(code, day);
    const auto periods = places::PeriodsOf(code);
    if (period == nullptr && !periods.empty())
        period = &periods.back();
    return period;
}

// The place of the data by name, province and code, as it was chosen:
// "CORIGLIANO-ROSSANO (CS), codice M403"; a name that had several codes is
// named as written, with all of them.
std::string placeOfData(const Finding &finding)
{
    if (finding.places.size() == 1) {
        const std::string_view code = finding.places.front().code;
        if (const places::PlacePeriod *period = periodFor(code, finding.given))
            return said(CALCOD_WORDING("reading", "%1, codice %2"), {PlaceText(*period), code});
    }
    std::string list;
    for (std::size_t i = 0; i < finding.places.size(); ++i)
        list += (i == 0 ? "" : ", ") + std::string(finding.places[i].code);
    return said(CALCOD_WORDING("reading", "«%1», codici %2"), {finding.text, list});
}

std::string placeDiffersText(const Finding &finding)
{
    const std::string_view code = finding.placeCode();
    if (const places::PlacePeriod *coded = periodFor(code, finding.given))
        return said(CALCOD_WORDING("reading", "Il codice indica %1, codice %2; i dati indicano %3."),
            {PlaceText(*coded), code, placeOfData(finding)});
    return said(CALCOD_WORDING("reading", "Il codice indica %1; i dati indicano %2."), {code, placeOfData(finding)});
}

std::string lettersDifferText(const Finding &finding)
{
    const std::string_view letters(finding.text);
    const auto count = static_cast<std::size_t>(finding.number);
    return said(finding.field == PersonField::Surname ? CALCOD_WORDING("reading", "Il codice ha %1, il cognome dà %2.")
                                                      : CALCOD_WORDING("reading", "Il codice ha %1, il nome dà %2."),
        {letters.substr(0, count), letters.substr(count)});
}

std::string dateDiffersText(const Finding &finding)
{
    const int year = static_cast<int>(finding.date.year());
    return said(CALCOD_WORDING("reading", "Il codice dà il giorno %1/%2 di un anno che finisce per %3, i dati il %4."),
        {std::to_string(static_cast<unsigned>(finding.date.day())),
            std::to_string(static_cast<unsigned>(finding.date.month())),
            (year < 10 ? "0" : "") + std::to_string(year), DateText(finding.given)});
}

const char *missingText(PersonField field)
{
    switch (field) {
    case PersonField::Surname:
        return CALCOD_WORDING("reading", "Manca il cognome.");
    case PersonField::Name:
        return CALCOD_WORDING("reading", "Manca il nome.");
    case PersonField::Sex:
        return CALCOD_WORDING("reading", "Manca il sesso.");
    case PersonField::Date:
        return CALCOD_WORDING("reading", "Manca la data di nascita.");
    case PersonField::Place:
        break;
    }
    return CALCOD_WORDING("reading", "Manca il luogo di nascita.");
}

const char *cellErrorText(PersonField field)
{
    switch (field) {
    case PersonField::Surname:
        return CALCOD_WORDING("reading", "La cella del cognome ha l'errore «%1» del foglio di calcolo.");
    case PersonField::Name:
        return CALCOD_WORDING("reading", "La cella del nome ha l'errore «%1» del foglio di calcolo.");
    case PersonField::Sex:
        return CALCOD_WORDING("reading", "La cella del sesso ha l'errore «%1» del foglio di calcolo.");
    case PersonField::Date:
        return CALCOD_WORDING("reading", "La cella della data di nascita ha l'errore «%1» del foglio di calcolo.");
    case PersonField::Place:
        break;
    }
    return CALCOD_WORDING("reading", "La cella del luogo di nascita ha l'errore «%1» del foglio di calcolo.");
}

} // namespace

std::string Text(const Finding &finding)
{
    const std::string code(finding.placeCode());
    const std::size_t position = finding.position ? static_cast<std::size_t>(*finding.position) : 0;
    const std::string number = std::to_string(position + 1);
    switch (finding.kind) {
    case FindingKind::Length:
        return lengthText(static_cast<std::size_t>(finding.number));
    case FindingKind::Character:
        return elided(position)
            ? said(CALCOD_WORDING("reading", "L'%1° carattere è %2: qui va %3."),
                {number, quoted(finding.character), wantedText(finding.wanted)})
            : said(CALCOD_WORDING("reading", "Il %1° carattere è %2: qui va %3."),
                {number, quoted(finding.character), wantedText(finding.wanted)});
    case FindingKind::StrayCharacter:
        return elided(position)
            ? said(CALCOD_WORDING("reading", "L'%1° carattere è %2: un codice ha solo lettere e cifre."),
                {number, quoted(finding.character)})
            : said(CALCOD_WORDING("reading", "Il %1° carattere è %2: un codice ha solo lettere e cifre."),
                {number, quoted(finding.character)});
    case FindingKind::Month:
        return said(CALCOD_WORDING("reading", "La lettera del mese %1 non è una di A B C D E H L M P R S T."),
            {quoted(finding.character)});
    case FindingKind::Day:
        return said(CALCOD_WORDING("reading",
                        "Il giorno %1 non esiste: va da 01 a 31 per gli uomini e da 41 a 71 per le donne."),
            {twoDigits(finding.number)});
    case FindingKind::ImpossibleDate:
        return said(CALCOD_WORDING("reading", "Il %1 %2 non esiste."),
            {std::to_string(static_cast<unsigned>(finding.date.day())),
                MonthName(static_cast<unsigned>(finding.date.month()))});
    case FindingKind::NoLeapYear:
        return said(CALCOD_WORDING("reading", "Il 29 febbraio non esiste in nessun anno che finisca per %1 tra il 1870 e oggi."),
            {twoDigits(finding.number)});
    case FindingKind::PlaceUnknown:
        return said(CALCOD_WORDING("reading", "Il codice catastale %1 non è di nessun comune né stato."), {code});
    case FindingKind::PlaceUnknownAbroad:
        return said(
            CALCOD_WORDING("reading", "Il codice catastale %1 è di uno stato o territorio estero che non è negli elenchi."),
            {code});
    case FindingKind::CheckCharacter:
        return said(CALCOD_WORDING("reading", "Il carattere di controllo è %1, ma dovrebbe essere %2."),
            {quoted(finding.character), std::string(1, finding.expected)});
    case FindingKind::Omocode:
        return omocodeText(finding.number, finding.positions);
    case FindingKind::PlaceNotValidOnDate:
        return said(CALCOD_WORDING("reading", "Il codice catastale %1 non era in uso il %2: %3."),
            {code, DateText(finding.date), PeriodsText(places::PeriodsOf(code))});
    case FindingKind::EmptyName:
        return finding.field == PersonField::Surname
            ? said(CALCOD_WORDING("reading", "Il cognome non contiene nessuna lettera."))
            : said(CALCOD_WORDING("reading", "Il nome non contiene nessuna lettera."));
    case FindingKind::BadSex:
        return said(CALCOD_WORDING("reading", "Il sesso va indicato con M o F."));
    case FindingKind::BadDate:
        return said(CALCOD_WORDING("reading", "La data di nascita non esiste."));
    case FindingKind::PlaceNotFound:
        return placeNotFoundText(finding);
    case FindingKind::PlaceAmbiguous:
        return said(CALCOD_WORDING("reading",
                        "Alla data di nascita più luoghi si chiamavano «%1»: %2; indicare «NOME (PR)» o il codice."),
            {finding.text, placesText(finding.places)});
    case FindingKind::CellMissing:
        return said(missingText(finding.field));
    case FindingKind::CellError:
        return said(cellErrorText(finding.field), {finding.text});
    case FindingKind::SexUnreadable:
        return said(CALCOD_WORDING("reading", "Il sesso «%1» non si legge: va indicato con M o F."), {finding.text});
    case FindingKind::DateUnreadable:
        return said(
            CALCOD_WORDING("reading", "La data di nascita «%1» non si legge: va scritta GG/MM/AAAA o AAAA-MM-GG."),
            {finding.text});
    case FindingKind::DateTwoDigitYear:
        return said(CALCOD_WORDING("reading",
                        "La data di nascita «%1» ha l'anno di due cifre e non dice il secolo: va scritto con quattro cifre."),
            {finding.text});
    case FindingKind::DateInFuture:
        return said(CALCOD_WORDING("reading", "La data di nascita %1 è nel futuro."), {DateText(finding.date)});
    case FindingKind::DateTooEarly:
        return said(CALCOD_WORDING("reading", "La data di nascita %1 è prima del %2."),
            {DateText(finding.date), std::to_string(finding.number)});
    case FindingKind::CodeLettersUnreadable:
        return finding.field == PersonField::Surname
            ? said(CALCOD_WORDING("reading", "Il codice non ha lettere leggibili per il cognome."))
            : said(CALCOD_WORDING("reading", "Il codice non ha lettere leggibili per il nome."));
    case FindingKind::LettersDiffer:
        return lettersDifferText(finding);
    case FindingKind::CodeDateUnreadable:
        return said(CALCOD_WORDING("reading", "Il codice non ha una data leggibile."));
    case FindingKind::BirthDateInvalid:
        return said(CALCOD_WORDING("reading", "La data di nascita indicata non esiste."));
    case FindingKind::DateDiffers:
        return dateDiffersText(finding);
    case FindingKind::CodeDayUnreadable:
        return said(CALCOD_WORDING("reading", "Il codice non ha un giorno leggibile."));
    case FindingKind::SexInvalid:
        return said(CALCOD_WORDING("reading", "Il sesso indicato non è M né F."));
    case FindingKind::SexDiffers:
        return finding.character == U'F' ? said(CALCOD_WORDING("reading", "Il codice è di una donna (giorno più 40)."))
                                         : said(CALCOD_WORDING("reading", "Il codice è di un uomo."));
    case FindingKind::CodePlaceUnreadable:
        return said(CALCOD_WORDING("reading", "Il codice non ha un codice catastale leggibile."));
    case FindingKind::PlaceDiffers:
        return placeDiffersText(finding);
    case FindingKind::RepeatedHeader:
        break;
    }
    return said(CALCOD_WORDING("reading", "La riga ripete l'intestazione: non è una persona."));
}

std::string Text(const MatchHint &hint) { return hint.finding ? Text(*hint.finding) : std::string(); }

void AppendTexts(std::string &out, const std::vector<Finding> &findings, std::string_view separator)
{
    for (const auto &finding : findings) {
        if (!out.empty())
            out += separator;
        out += Text(finding);
    }
}

} // namespace messages

bool operator==(const MatchHint &hint, std::string_view words) { return messages::Text(hint) == words; }

std::ostream &operator<<(std::ostream &out, const MatchHint &hint) { return out << messages::Text(hint); }

} // namespace reading
