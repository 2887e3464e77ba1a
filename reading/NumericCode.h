#pragma once

#include "CodeReading.h"

// The 11-digit codes of organisations and the provisional codes of persons.
namespace reading::numeric {

// The check digit of the first ten digits.
char CheckDigit(std::string_view first10);

// code: trimmed and upper-cased, 11 characters.
CheckResult Check(std::string code);

} // namespace reading::numeric
