#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Every cadastral code with the periods in which it stood for a place,
// compiled into the library so that no program needs a data file for it.
namespace places {

using Date = std::chrono::year_month_day;

// Both days inclusive. A period still running ends on OpenEnd; one whose
// first day the sources do not give starts on UnknownStart.
inline constexpr Date OpenEnd{std::chrono::year{9999}, std::chrono::December, std::chrono::day{31}};
inline constexpr Date UnknownStart{std::chrono::year{1800}, std::chrono::January, std::chrono::day{1}};

namespace table {
// The texts of the compiled-in list, one block: its periods hold offsets into
// it, not pointers, so that the loader has nothing to rewrite at start.
extern const char Texts[];
} // namespace table

struct PlacePeriod
{
    Date first;
    Date last;
    // Where the texts are: the address of their block, or 0 for table::Texts;
    // then each text's offset into it and its size, in the order of Part.
    std::uintptr_t block = 0;
    std::uint32_t at[4]{};
    std::uint16_t size[4]{};

    enum Part { Code, Name, Province, Alternative };

    constexpr std::string_view text(Part part) const
    {
        const char *start = block ? reinterpret_cast<const char *>(block) : table::Texts;
        return {start + at[part], size[part]};
    }
    constexpr std::string_view code() const { return text(Code); } // "H501"
    constexpr std::string_view name() const { return text(Name); } // UTF-8 capitals with their accents: "PATERNÒ"
    constexpr std::string_view province() const { return text(Province); } // "CT"; "EE" for a foreign state
    // The name in a second official language: "BOZEN"; empty when none.
    constexpr std::string_view alternative() const { return text(Alternative); }

    bool covers(Date day) const { return first <= day && day <= last; }
    bool isOpen() const { return last == OpenEnd; }
};

// A period whose texts lie in block, which must outlive it: each of code,
// name, province and alternative a view into block. Throws
// std::invalid_argument when one is not, or is longer than 65,535 bytes.
PlacePeriod PeriodIn(std::string_view block, std::string_view code, Date first, Date last, std::string_view name,
    std::string_view province, std::string_view alternative);

// The periods of code, oldest first; empty when no place ever had it.
std::span<const PlacePeriod> PeriodsOf(std::string_view code);
// The same for a code already read as its capital letter and its number, 0
// to 999 ("H501": 'H', 501); empty for any other letter or number.
std::span<const PlacePeriod> PeriodsOf(char letter, unsigned number);

// Every period of every code, by code, then by first day.
std::span<const PlacePeriod> AllPeriods();

// The period of code that covers day, or nullptr.
const PlacePeriod *PeriodOn(std::string_view code, Date day);

// Every period, of any code, whose name is name, ignoring case and accents
// ("paterno" finds PATERNÒ); only those of province when it is not empty.
// Ordered by code, then by first day.
std::vector<const PlacePeriod *> PeriodsNamed(std::string_view name, std::string_view province = {});

// name as PeriodsNamed compares it: capitals without their marks (PATERNÒ and
// paterno both give PATERNO), spaces trimmed and single. Letters outside the
// Latin alphabets are kept as they are.
std::string FoldName(std::string_view name);

// The number of distinct codes and of periods, for the curious and the tests.
std::size_t CodeCount();
std::size_t PeriodCount();

} // namespace places
