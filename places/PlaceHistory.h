#pragma once

#include <chrono>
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

struct PlacePeriod
{
    std::string_view code; // "H501"
    Date first;
    Date last;
    std::string_view name;          // UTF-8 capitals with their accents: "PATERNÒ"
    std::string_view province;      // "CT"; "EE" for a foreign state
    std::string_view alternative{}; // the name in a second official language: "BOZEN"; empty when none

    bool covers(Date day) const { return first <= day && day <= last; }
    bool isOpen() const { return last == OpenEnd; }
};

// The periods of code, oldest first; empty when no place ever had it.
std::span<const PlacePeriod> PeriodsOf(std::string_view code);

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
