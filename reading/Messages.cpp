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

namespace {

std::string twoDigits(int value)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", value);
    return digits;
}

std::string lengthText(std::size_t length)
{
    const std::string count = std::to_string(length) + (length == 1 ? " carattere" : " caratteri");
    if (length > layout::CodeLength)
        return "Il codice è troppo lungo: ha " + count + ", ne servono 16.";
    if (length == 0)
        return "Il codice è vuoto: servono 16 caratteri (11 per un codice numerico).";
    if (length == layout::NumericLength)
        return "Il codice ha " + count + ": un codice di persona ne ha 16, uno numerico ha 11 cifre.";
    return "Il codice ha " + count + ": ne servono 16 (11 per un codice numerico).";
}

std::string_view wantedText(Wanted wanted)
{
    switch (wanted) {
    case Wanted::Digit:
        return "una cifra";
    case Wanted::Letter:
        return "una lettera";
    case Wanted::DigitOrOmocodeLetter:
        break;
    }
    return "una cifra o una delle lettere L M N P Q R S T U V";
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
    return "Codice omocodico di livello " + std::to_string(level)
        + (count == 1 ? ": una lettera al posto della cifra nel carattere "
                      : ": lettere al posto delle cifre nei caratteri ")
        + where + ".";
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
        ? "Nessun luogo si chiama «" + finding.text + "»."
        : "Nessun luogo ha il codice «" + finding.text + "».";
    if (!finding.places.empty())
        message += " Forse: " + placesText(finding.places) + "?";
    return message;
}

// "il cognome" or, with of, "del cognome".
std::string_view fieldName(PersonField field, bool of = false)
{
    switch (field) {
    case PersonField::Surname:
        return of ? "del cognome" : "il cognome";
    case PersonField::Name:
        return of ? "del nome" : "il nome";
    case PersonField::Sex:
        return of ? "del sesso" : "il sesso";
    case PersonField::Date:
        return of ? "della data di nascita" : "la data di nascita";
    case PersonField::Place:
        break;
    }
    return of ? "del luogo di nascita" : "il luogo di nascita";
}

} // namespace

std::string Text(const Finding &finding)
{
    const std::string code(finding.placeCode());
    const std::size_t position = finding.position ? static_cast<std::size_t>(*finding.position) : 0;
    switch (finding.kind) {
    case FindingKind::Length:
        return lengthText(static_cast<std::size_t>(finding.number));
    case FindingKind::Character:
        return theOrdinal(position) + " carattere è " + quoted(finding.character) + ": qui va "
            + std::string(wantedText(finding.wanted)) + ".";
    case FindingKind::StrayCharacter:
        return theOrdinal(position) + " carattere è " + quoted(finding.character)
            + ": un codice ha solo lettere e cifre.";
    case FindingKind::Month:
        return "La lettera del mese " + quoted(finding.character) + " non è una di A B C D E H L M P R S T.";
    case FindingKind::Day:
        return "Il giorno " + twoDigits(finding.number)
            + " non esiste: va da 01 a 31 per gli uomini e da 41 a 71 per le donne.";
    case FindingKind::ImpossibleDate:
        return "Il " + std::to_string(static_cast<unsigned>(finding.date.day())) + " "
            + std::string(MonthNames[static_cast<unsigned>(finding.date.month()) - 1]) + " non esiste.";
    case FindingKind::NoLeapYear:
        return "Il 29 febbraio non esiste in nessun anno che finisca per " + twoDigits(finding.number)
            + " tra il 1870 e oggi.";
    case FindingKind::PlaceUnknown:
        return "Il codice catastale " + code + " non è di nessun comune né stato.";
    case FindingKind::PlaceUnknownAbroad:
        return "Il codice catastale " + code + " è di uno stato o territorio estero che non è negli elenchi.";
    case FindingKind::CheckCharacter:
        return "Il carattere di controllo è " + quoted(finding.character) + ", ma dovrebbe essere "
            + std::string(1, finding.expected) + ".";
    case FindingKind::Omocode:
        return omocodeText(finding.number, finding.positions);
    case FindingKind::PlaceNotValidOnDate:
        return "Il codice catastale " + code + " non era in uso il " + DateText(finding.date) + ": "
            + PeriodsText(places::PeriodsOf(code)) + ".";
    case FindingKind::EmptyName:
        return std::string(finding.field == PersonField::Surname ? "Il cognome" : "Il nome")
            + " non contiene nessuna lettera.";
    case FindingKind::BadSex:
        return "Il sesso va indicato con M o F.";
    case FindingKind::BadDate:
        return "La data di nascita non esiste.";
    case FindingKind::PlaceNotFound:
        return placeNotFoundText(finding);
    case FindingKind::PlaceAmbiguous:
        return "Alla data di nascita più luoghi si chiamavano «" + finding.text + "»: " + placesText(finding.places)
            + "; indicare «NOME (PR)» o il codice.";
    case FindingKind::CellMissing:
        return "Manca " + std::string(fieldName(finding.field)) + ".";
    case FindingKind::CellError:
        return "La cella " + std::string(fieldName(finding.field, true)) + " ha l'errore «" + finding.text
            + "» del foglio di calcolo.";
    case FindingKind::SexUnreadable:
        return "Il sesso «" + finding.text + "» non si legge: va indicato con M o F.";
    case FindingKind::DateUnreadable:
        return "La data di nascita «" + finding.text + "» non si legge: va scritta GG/MM/AAAA o AAAA-MM-GG.";
    case FindingKind::DateTwoDigitYear:
        return "La data di nascita «" + finding.text
            + "» ha l'anno di due cifre e non dice il secolo: va scritto con quattro cifre.";
    case FindingKind::DateInFuture:
        return "La data di nascita " + DateText(finding.date) + " è nel futuro.";
    case FindingKind::DateTooEarly:
        return "La data di nascita " + DateText(finding.date) + " è prima del " + std::to_string(finding.number) + ".";
    case FindingKind::RepeatedHeader:
        break;
    }
    return "La riga ripete l'intestazione: non è una persona.";
}

void AppendTexts(std::string &out, const std::vector<Finding> &findings, std::string_view separator)
{
    for (const auto &finding : findings) {
        if (!out.empty())
            out += separator;
        out += Text(finding);
    }
}

} // namespace messages
} // namespace reading
