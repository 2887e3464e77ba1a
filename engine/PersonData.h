#pragma once

#include "CountedString.h"

#include <cstdint>

// The person fields the computation reads, in the order the window holds them.
struct TPersonData
{
    TCountedString<20> FGivenName; // upper case, as entered
    TCountedString<20> FSurname;
    std::int32_t FMonth = 1;       // 1..12
    TCountedString<2> FYearDigits; // "60" for 1960
    std::int32_t FDay = 1;         // 1..31; ComputeCode adds 40 in place for a female
    bool FFemale = false;
    TCountedString<4> FPlaceCode; // from the municipality register
};
