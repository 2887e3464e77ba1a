#pragma once

#include "CodeReading.h"
#include "Text.h"

// The 11-digit codes of organisations and the provisional codes of persons.
namespace reading::numeric {

// The check digit of the first ten digits.
char CheckDigit(std::string_view first10);

// code: 11 characters, the first a digit. The result's code is left to the
// caller.
CheckResult Check(const text::CodeText &code);

} // namespace reading::numeric
