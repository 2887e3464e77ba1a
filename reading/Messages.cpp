#include "Messages.h"

#include "CodeLayout.h"
#include "Dates.h"
#include "PlaceQuery.h"
#include "Text.h"

#include <array>
#include <cstdio>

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

constexpr std::array<std::string_view, 12> MonthNames = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
    "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};

std::string ordinal(std::size_t position) { return std::to_string(position + 1) + "°"; }

// "il 7° carattere", but "l'8° carattere" and "l'11° carattere".
std::string theOrdinal(std::size_t position)
{
    const std::size_t n = position + 1;
    return (n == 8 || n == 11 ? "L'" : "Il ") + ordinal(position);
}

// A character as a reader can see it: the control characters and the bytes
// that are not UTF-8 by their numbers, a character outside ASCII with its
// number too, since a Cyrillic А looks like a Latin A.
std::string quoted(char32_t c)
{
    char number[40];
    if (c >= text::BadByte) {
        std::snprintf(number, sizeof number, "il byte 0x%02X (non UTF-8)", static_cast<unsigned>(c - text::BadByte));
        return number;
    }
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        std::snprintf(number, sizeof number, "il carattere di controllo U+%04X", static_cast<unsigned>(c));
        return number;
    }
    std::string shown = "«";
    text::AppendUtf8(shown, c);
    shown += "»";
    if (c >= 0x80) {
        std::snprintf(number, sizeof number, " (U+%04X)", static_cast<unsigned>(c));
        shown += number;
    }
    return shown;
}

std::string quoted(char c) { return quoted(char32_t{static_cast<unsigned char>(c)}); }

} // namespace

std::string PlaceText(const places::PlacePeriod &period)
{
    return std::string(period.name) + " (" + std::string(period.province) + ")";
}

namespace {

// "dal 19/11/1866 al 21/01/2024", "dal 22/01/2024", "fino al 03/02/2003", or
// nothing for a place whose sources give neither end.
std::string spanText(places::Date first, places::Date last)
{
    const bool knownStart = first != places::UnknownStart;
    const bool open = last == places::OpenEnd;
    if (knownStart && open)
        return " dal " + DateText(first);
    if (knownStart)
        return " dal " + DateText(first) + " al " + DateText(last);
    if (!open)
        return " fino al " + DateText(last);
    return {};
}

} // namespace

std::string PeriodText(const places::PlacePeriod &period)
{
    return PlaceText(period) + spanText(period.first, period.last);
}

// Neighbouring periods under the same name and province read as one.
std::string PeriodsText(std::span<const places::PlacePeriod> periods)
{
    std::string text;
    std::size_t i = 0;
    while (i < periods.size()) {
        const auto &first = periods[i];
        std::size_t j = i;
        while (j + 1 < periods.size() && periods[j + 1].name == first.name && periods[j + 1].province == first.province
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

Finding Length(std::size_t length)
{
    const std::string count = std::to_string(length) + (length == 1 ? " carattere" : " caratteri");
    if (length > layout::CodeLength)
        return {"length", std::nullopt, "Il codice è troppo lungo: ha " + count + ", ne servono 16."};
    if (length == 0)
        return {"length", std::nullopt, "Il codice è vuoto: servono 16 caratteri (11 per un codice numerico)."};
    if (length == layout::NumericLength)
        return {"length", std::nullopt,
            "Il codice ha " + count + ": un codice di persona ne ha 16, uno numerico ha 11 cifre."};
    return {"length", std::nullopt, "Il codice ha " + count + ": ne servono 16 (11 per un codice numerico)."};
}

Finding Character(std::size_t position, char32_t found, bool wantsLetter, bool numericCode)
{
    std::string wanted;
    if (numericCode)
        wanted = "una cifra";
    else if (wantsLetter)
        wanted = "una lettera";
    else
        wanted = "una cifra o una delle lettere L M N P Q R S T U V";
    return {"character", static_cast<int>(position),
        theOrdinal(position) + " carattere è " + quoted(found) + ": qui va " + wanted + "."};
}

Finding StrayCharacter(std::size_t position, char32_t found)
{
    return {"character", static_cast<int>(position),
        theOrdinal(position) + " carattere è " + quoted(found) + ": un codice ha solo lettere e cifre."};
}

Finding Month(char found)
{
    return {"month", 8, "La lettera del mese " + quoted(found) + " non è una di A B C D E H L M P R S T."};
}

Finding Day(int day)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", day);
    return {"day", 9,
        std::string("Il giorno ") + digits + " non esiste: va da 01 a 31 per gli uomini e da 41 a 71 per le donne."};
}

Finding ImpossibleDate(unsigned day, unsigned month)
{
    return {"date", 9, "Il " + std::to_string(day) + " " + std::string(MonthNames[month - 1]) + " non esiste."};
}

Finding NoLeapYear(int twoDigitYear)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", twoDigitYear);
    return {"date", 9,
        std::string("Il 29 febbraio non esiste in nessun anno che finisca per ") + digits + " tra il 1870 e oggi."};
}

Finding PlaceUnknown(std::string_view code)
{
    return {"place-unknown", 11, "Il codice catastale " + std::string(code) + " non è di nessun comune né stato."};
}

Finding PlaceUnknownAbroad(std::string_view code)
{
    return {"place-unknown-abroad", 11,
        "Il codice catastale " + std::string(code) + " è di uno stato o territorio estero che non è negli elenchi."};
}

Finding CheckCharacter(char found, char expected, std::size_t position)
{
    return {"check-character", static_cast<int>(position),
        "Il carattere di controllo è " + quoted(found) + ", ma dovrebbe essere " + std::string(1, expected) + "."};
}

Finding Omocode(int level, std::span<const std::size_t> positions)
{
    std::string where;
    for (std::size_t position : positions) {
        if (!where.empty())
            where += ", ";
        where += ordinal(position);
    }
    return {"omocode", std::nullopt,
        "Codice omocodico di livello " + std::to_string(level)
            + (positions.size() == 1 ? ": una lettera al posto della cifra nel carattere "
                                     : ": lettere al posto delle cifre nei caratteri ")
            + where + "."};
}

Finding PlaceNotValidOnDate(std::string_view code, std::span<const places::PlacePeriod> periods, Date day)
{
    return {"place-not-valid-on-date", 11,
        "Il codice catastale " + std::string(code) + " non era in uso il " + DateText(day) + ": " + PeriodsText(periods)
            + "."};
}

Finding EmptyName(std::string_view field)
{
    const bool surname = field == "surname";
    return {std::string(field), std::nullopt,
        std::string(surname ? "Il cognome" : "Il nome") + " non contiene nessuna lettera."};
}

Finding BadSex() { return {"sex", std::nullopt, "Il sesso va indicato con M o F."}; }

Finding BadDate() { return {"date", std::nullopt, "La data di nascita non esiste."}; }

Finding PlaceNotFound(std::string_view place, std::span<const placesearch::PlaceMatch> suggestions)
{
    std::string message = placequery::Parse(place).code.empty()
        ? "Nessun luogo si chiama «" + std::string(place) + "»."
        : "Nessun luogo ha il codice «" + std::string(place) + "».";
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
        const auto &suggestion = suggestions[i];
        message += i == 0 ? " Forse: " : ", ";
        message += suggestion.shown + " (" + std::string(places::PeriodsOf(suggestion.code).back().province) + ") "
            + std::string(suggestion.code);
    }
    if (!suggestions.empty())
        message += '?';
    return {"place-unknown", std::nullopt, message};
}

Finding PlaceAmbiguous(std::string_view place, std::span<const places::PlacePeriod *const> choices)
{
    std::string list;
    for (const auto *period : choices) {
        if (!list.empty())
            list += ", ";
        list += PlaceText(*period) + " " + std::string(period->code);
    }
    const std::string said = "Alla data di nascita più luoghi si chiamavano «" + std::string(place) + "»: ";
    return {"place-ambiguous", std::nullopt, said + list + "; indicare «NOME (PR)» o il codice."};
}

namespace {

// "il cognome" or, with of, "del cognome".
std::string fieldName(std::string_view field, bool of = false)
{
    if (field == "surname")
        return of ? "del cognome" : "il cognome";
    if (field == "name")
        return of ? "del nome" : "il nome";
    if (field == "sex")
        return of ? "del sesso" : "il sesso";
    if (field == "date")
        return of ? "della data di nascita" : "la data di nascita";
    return of ? "del luogo di nascita" : "il luogo di nascita";
}

} // namespace

Finding CellMissing(std::string_view field)
{
    return {std::string(field) + "-missing", std::nullopt, "Manca " + fieldName(field) + "."};
}

Finding CellError(std::string_view field, std::string_view shown)
{
    return {std::string(field) + "-cell-error", std::nullopt,
        "La cella " + fieldName(field, true) + " ha l'errore «" + std::string(shown) + "» del foglio di calcolo."};
}

Finding SexUnreadable(std::string_view text)
{
    return {
        "sex-unreadable", std::nullopt, "Il sesso «" + std::string(text) + "» non si legge: va indicato con M o F."};
}

Finding DateUnreadable(std::string_view text)
{
    return {"date-unreadable", std::nullopt,
        "La data di nascita «" + std::string(text) + "» non si legge: va scritta GG/MM/AAAA o AAAA-MM-GG."};
}

Finding DateTwoDigitYear(std::string_view text)
{
    return {"date-two-digit-year", std::nullopt,
        "La data di nascita «" + std::string(text)
            + "» ha l'anno di due cifre e non dice il secolo: va scritto con quattro cifre."};
}

Finding DateInFuture(Date day)
{
    return {"date-future", std::nullopt, "La data di nascita " + DateText(day) + " è nel futuro."};
}

Finding DateTooEarly(Date day, int earliestYear)
{
    return {"date-too-early", std::nullopt,
        "La data di nascita " + DateText(day) + " è prima del " + std::to_string(earliestYear) + "."};
}

Finding RepeatedHeader()
{
    return {"repeated-header", std::nullopt, "La riga ripete l'intestazione: non è una persona."};
}

} // namespace messages
} // namespace reading
