// Any text as a list of persons: the first line the header, the others rows,
// cells split at commas (a few rows: an unknown place costs a search of every
// name). Nothing may crash; a row gets a code or the reasons
// it has none, never both; a row read with the searches kept gives what it
// gives read alone; a date read is one that exists.
#include "DateText.h"
#include "FuzzCheck.h"
#include "Messages.h"
#include "PersonRows.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono;

std::vector<std::string> cellsOf(std::string_view line)
{
    std::vector<std::string> cells(1);
    for (const char c : line) {
        if (c == ',')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

std::vector<std::string> ids(const std::vector<reading::Finding> &findings)
{
    std::vector<std::string> found;
    for (const auto &finding : findings) {
        FUZZ_CHECK(!finding.id.empty());
        FUZZ_CHECK(!reading::messages::Text(finding).empty());
        found.emplace_back(finding.id);
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = 0; at <= text.size() && rows.size() < 9;) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        rows.push_back(cellsOf(text.substr(at, end - at)));
        at = end + 1;
    }
    const std::vector<std::string> header = rows.front();
    reading::PersonColumns columns = reading::FindPersonColumns(header);
    if (!columns.complete())
        columns = {0, 1, 2, 3, 4, header.size() > 5 ? 5 : -1};
    const reading::Date today{year{2026} / June / 1};
    reading::placequery::Searches searches;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto &cells = rows[i];
        for (const auto &cell : cells) {
            const auto date = reading::dates::Read(cell);
            FUZZ_CHECK(!date.date || date.date->ok());
            FUZZ_CHECK(!date.date == (date.fault != reading::dates::DateFault::None));
        }
        const auto alone = reading::EncodeRow(cells, columns, header, today);
        const auto kept = reading::EncodeRow(cells, columns, header, today, &searches);
        FUZZ_CHECK(alone.code == kept.code);
        FUZZ_CHECK(ids(alone.errors) == ids(kept.errors));
        FUZZ_CHECK(ids(alone.notes) == ids(kept.notes));
        FUZZ_CHECK(alone.code.empty() != alone.errors.empty() || (alone.code.empty() && !alone.notes.empty()));
        FUZZ_CHECK(alone.code.empty() || alone.code.size() == 16);
        const auto cellsOut = reading::EncodedCells(alone, true);
        FUZZ_CHECK(cellsOut.size() == reading::EncodedTitles(true).size());
        const auto matched = reading::MatchRow(cells, columns, 0, header, today);
        FUZZ_CHECK(reading::MatchedCells(matched, true).size() == reading::MatchedTitles(true).size());
    }
    return 0;
}
