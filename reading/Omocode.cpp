#include "Omocode.h"

#include "CodeLayout.h"
#include "CodeReading.h"
#include "TaxCodeCalculator.h"
#include "Text.h"

namespace reading {

namespace omocode {

std::string Normalized(std::string_view code)
{
    std::string normal(code);
    for (std::size_t position : layout::DigitPositions)
        normal[position] = static_cast<char>('0' + layout::DigitOf(normal[position]));
    normal[layout::CheckPosition] = CheckCharacter(std::string_view(normal).substr(0, layout::CheckPosition));
    return normal;
}

} // namespace omocode

namespace {

// Letters where letters belong and digits or their letters where digits do;
// the month and check letters need only be letters.
bool readable(std::string_view code)
{
    if (code.size() != layout::CodeLength)
        return false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const bool ok = layout::IsDigitPosition(i) ? layout::DigitOf(code[i]) >= 0 : layout::IsLetter(code[i]);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

std::vector<std::string> Variants(std::string_view code)
{
    const std::string characters = text::ReadCode(code).characters;
    if (!readable(characters))
        return {};
    const std::string normal = omocode::Normalized(characters);
    std::vector<std::string> variants;
    variants.reserve(128);
    for (unsigned i = 0; i < 128; ++i) {
        std::string variant = normal;
        for (std::size_t bit = 0; bit < layout::SubstitutionOrder.size(); ++bit) {
            if ((i >> bit) & 1u) {
                char &c = variant[layout::SubstitutionOrder[bit]];
                c = layout::OmocodeLetters[static_cast<std::size_t>(c - '0')];
            }
        }
        variant[layout::CheckPosition] = CheckCharacter(std::string_view(variant).substr(0, layout::CheckPosition));
        variants.push_back(std::move(variant));
    }
    return variants;
}

} // namespace reading
