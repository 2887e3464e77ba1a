// Any bytes as a code through check, decode and variants. Nothing may crash;
// check and decode must agree; whatever is not invalid normalises to a code
// that is itself valid and normalises to itself, and is the first of its
// variants.
//
// Input layout: two bytes (little-endian) give today as days after
// 1 January 1990, so that the century rules meet every today; the rest is the
// code.
#include "CodeReading.h"
#include "FuzzCheck.h"
#include "Messages.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

using namespace std::chrono;

// A position counts characters of the text as given, and each takes a byte
// at least.
std::vector<std::string> idsOf(const std::vector<reading::Finding> &findings, std::size_t textBytes)
{
    std::vector<std::string> ids;
    for (const auto &finding : findings) {
        FUZZ_CHECK(!finding.id.empty());
        FUZZ_CHECK(!reading::messages::Text(finding).empty());
        FUZZ_CHECK(
            !finding.position || (*finding.position >= 0 && static_cast<std::size_t>(*finding.position) < textBytes));
        ids.emplace_back(finding.id);
    }
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const reading::Date today{sys_days{year{1990} / January / 1} + days{data[0] | data[1] << 8}};
    const std::string_view code(reinterpret_cast<const char *>(data + 2), size - 2);

    const auto checked = reading::Check(code, today);
    const auto decoded = reading::Decode(code, today);
    FUZZ_CHECK(checked.verdict == decoded.check.verdict);
    FUZZ_CHECK(idsOf(checked.reasons, code.size()) == idsOf(decoded.check.reasons, code.size()));
    FUZZ_CHECK(idsOf(checked.notes, code.size()) == idsOf(decoded.check.notes, code.size()));
    FUZZ_CHECK((checked.verdict == reading::Verdict::Invalid) == !checked.reasons.empty());
    FUZZ_CHECK((checked.verdict == reading::Verdict::Note) == (checked.reasons.empty() && !checked.notes.empty()));

    if (checked.verdict == reading::Verdict::Invalid) {
        FUZZ_CHECK(decoded.normalized.empty());
        return 0;
    }
    FUZZ_CHECK(decoded.normalized.size() == 16 || decoded.normalized.size() == 11);
    const auto again = reading::Decode(decoded.normalized, today);
    FUZZ_CHECK(again.check.verdict != reading::Verdict::Invalid);
    FUZZ_CHECK(again.normalized == decoded.normalized);
    if (decoded.normalized.size() == 16) {
        // A foreign code in no list is valid with a note, and names no place.
        const auto notes = idsOf(decoded.check.notes, code.size());
        const bool abroadUnlisted = std::find(notes.begin(), notes.end(), "place-unknown-abroad") != notes.end();
        FUZZ_CHECK(decoded.sex && decoded.birthDate && (decoded.place != nullptr || abroadUnlisted));
        FUZZ_CHECK(again.birthDate == decoded.birthDate && again.sex == decoded.sex);
        FUZZ_CHECK(again.omocodeLevel == 0);
        const auto variants = reading::Variants(code);
        FUZZ_CHECK(variants.size() == 128);
        FUZZ_CHECK(variants.front() == decoded.normalized);
    }
    return 0;
}
