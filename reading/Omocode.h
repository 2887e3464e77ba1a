#pragma once

#include <string>
#include <string_view>

// Omocodic codes: when two people would get the same code, offices replace
// digits with letters, from the rightmost digit position leftwards.
namespace reading::omocode {

// code: 16 upper-case characters, each allowed at its position. Every letter
// of a digit position turned back into its digit, check character recomputed.
std::string Normalized(std::string_view code);

// How many of the seven digit positions hold letters.
int Level(std::string_view code);

} // namespace reading::omocode
