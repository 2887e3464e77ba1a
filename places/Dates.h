#pragma once

#include "PlaceHistory.h"

#include <optional>
#include <string>
#include <string_view>

// Every day the program writes or reads as text.
namespace places {

// "10/12/1985", as an Italian reader writes a date.
std::string DateText(Date day);

// "1985-12-10", for machines and files.
std::string IsoDateText(Date day);
// The same at the end of out, without a temporary: it runs once per row of
// a large list.
void AppendIsoDate(std::string &out, Date day);
inline constexpr std::size_t IsoDateLength = 10;
// The same into ten bytes of the caller's.
void WriteIsoDate(char *out, Date day);
// The same of a date's parts, for a caller that has them apart: a date just
// stored field by field and read back whole keeps the processor waiting.
void WriteIsoDate(char *out, int year, unsigned month, unsigned day);

enum class DateForm {
    Iso,    // 1985-12-10 only
    Exact,  // 1985-12-10 or 10/12/1985, every digit there
    AsTyped // as people and sheets write it: 31/03/1985, 1/3/1985, 31-03-1985,
            // 31.03.1985, 1985-03-31, blanks around, a time after it
};

// A day that exists, written in form; nothing otherwise. twoDigitYear, when
// given, tells a date refused for a year of two digits ("31/03/85": which
// century is not said).
std::optional<Date> ParseDate(std::string_view text, DateForm form, bool *twoDigitYear = nullptr);

} // namespace places
