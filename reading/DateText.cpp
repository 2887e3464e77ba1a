#include "DateText.h"

#include "Dates.h"

namespace reading::dates {

ReadDate Read(std::string_view text)
{
    bool twoDigitYear = false;
    if (const auto date = places::ParseDate(text, places::DateForm::AsTyped, &twoDigitYear))
        return {date, DateFault::None};
    return {std::nullopt, twoDigitYear ? DateFault::TwoDigitYear : DateFault::Unreadable};
}

} // namespace reading::dates
