#include "Compose.h"

#include "Unicode.h"

#include <algorithm>
#include <vector>

namespace text {
namespace {

// Unicode's combining classes of the marks that compose a Latin letter: the
// order in which a run of marks is composed. 0 for anything else.
int combiningClass(char32_t c)
{
    if (c < 0x0300 || c > 0x036F)
        return 0;
    if (c == 0x031B)
        return 216; // horn
    if (c == 0x0327 || c == 0x0328)
        return 202; // cedilla, ogonek
    if ((c >= 0x0316 && c <= 0x0319) || (c >= 0x031C && c <= 0x0320) || (c >= 0x0323 && c <= 0x0326)
        || (c >= 0x0329 && c <= 0x0333))
        return 220; // below
    return 230;     // above
}

char32_t composed(char32_t letter, char32_t mark)
{
    const auto &table = compose::Compositions;
    const auto found = std::lower_bound(table.begin(), table.end(), compose::Composition{letter, mark, 0},
        [](const compose::Composition &a, const compose::Composition &b) {
            return a.letter != b.letter ? a.letter < b.letter : a.mark < b.mark;
        });
    return found != table.end() && found->letter == letter && found->mark == mark ? found->composed : 0;
}

} // namespace

std::string ComposedText(std::string_view utf8)
{
    const bool hasMarks = utf8.find("\xCC") != std::string_view::npos || utf8.find("\xCD") != std::string_view::npos;
    if (!hasMarks || !IsUtf8(utf8))
        return std::string(utf8);
    std::u32string points;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t letter = static_cast<unsigned char>(utf8[at]);
        at += letter < 0x80 ? 1 : DecodeUtf8(utf8, at, letter);
        points += letter;
    }
    std::u32string out;
    for (std::size_t at = 0; at < points.size();) {
        if (combiningClass(points[at]) != 0) {
            out += points[at++];
            continue;
        }
        // A letter and the run of marks after it, the marks in their canonical order.
        char32_t base = points[at++];
        std::size_t end = at;
        while (end < points.size() && combiningClass(points[end]) != 0)
            ++end;
        std::u32string marks(points.begin() + static_cast<std::ptrdiff_t>(at),
            points.begin() + static_cast<std::ptrdiff_t>(end));
        std::stable_sort(marks.begin(), marks.end(),
            [](char32_t a, char32_t b) { return combiningClass(a) < combiningClass(b); });
        std::u32string left;
        int blocked = -1; // the class of the last mark left, which blocks others of its class
        for (const char32_t mark : marks) {
            const char32_t joined = combiningClass(mark) != blocked ? composed(base, mark) : 0;
            if (joined != 0) {
                base = joined;
            } else {
                left += mark;
                blocked = combiningClass(mark);
            }
        }
        out += base;
        out += left;
        at = end;
    }
    std::string text;
    text.reserve(utf8.size());
    for (const char32_t letter : out)
        AppendUtf8(text, letter);
    return text;
}

} // namespace text
