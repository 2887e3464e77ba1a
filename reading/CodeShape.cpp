#include "CodeShape.h"

#include "CodeLayout.h"
#include "Unicode.h"

#include <algorithm>
#include <cctype>

namespace reading {

namespace {

bool isAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

} // namespace

bool LooksLikeCode(std::string_view cell)
{
    cell = ::text::Trimmed(cell);
    if (cell.size() == layout::NumericLength)
        return std::all_of(cell.begin(), cell.end(), layout::IsDigit);
    if (cell.size() != layout::CodeLength || !std::all_of(cell.begin(), cell.end(), isAlnum))
        return false;
    if (std::any_of(cell.begin(), cell.end(), layout::IsDigit))
        return true;
    // Sixteen letters are a code only with omocodic letters where digits stand.
    return std::all_of(layout::DigitPositions.begin(), layout::DigitPositions.end(),
        [cell](std::size_t i) { return layout::DigitOf(static_cast<char>(std::toupper(cell[i]))) >= 0; });
}

} // namespace reading
