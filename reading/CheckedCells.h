#pragma once

#include "CodeReading.h"
#include "Dates.h"

#include <array>
#include <string>
#include <string_view>

namespace reading {

// The columns a checked list gets after a row's own, in codfisc's order and
// the list export's alike.
inline constexpr std::array<std::string_view, 6> CheckedColumnTitles
    = {"verdict", "reasons", "sex", "birth_date", "place_code", "notes"};

// The cells of those columns for one decoded code, as views: into buffers
// kept from row to row, so that a large list allocates nothing per row, and
// into decoded, which must outlive them.
class CheckedCells
{
public:
    const std::array<std::string_view, 6> &of(const DecodedCode &decoded);
    // Whether the cells given last hold nothing a delimited file with this
    // delimiter must quote: they are ASCII letters, digits, '-' and the ';'
    // between ids.
    bool needNoQuotes(char delimiter) const;
    // The same cells, each after delimiter, put in out (emptied first) when
    // none needs quotes with it: one copy for the row instead of six. False,
    // out untouched, when some would need them.
    static bool Join(const DecodedCode &decoded, char delimiter, std::string &out);

private:
    std::string m_reasons;
    char m_date[places::IsoDateLength] = {};
    std::string m_notes;
    std::array<std::string_view, 6> m_cells;
    bool m_joined = false; // an id list of more than one
};

} // namespace reading
