#include "NumericCode.h"

#include "CodeLayout.h"
#include "Findings.h"

namespace reading::numeric {

// Digits in odd places count as they are, those in even places doubled, less
// 9 when the double has two digits; the check digit brings the sum to a
// multiple of ten.
char CheckDigit(std::string_view first10)
{
    int sum = 0;
    for (std::size_t i = 0; i < 10 && i < first10.size(); ++i) {
        const int digit = first10[i] - '0';
        if (i % 2 == 0) {
            sum += digit;
        } else {
            const int doubled = digit * 2;
            sum += doubled > 9 ? doubled - 9 : doubled;
        }
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

CheckResult Check(const text::CodeText &code)
{
    CheckResult result;
    result.kind = CodeKind::Numeric;
    const std::string_view digits = code.characters;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (!layout::IsDigit(digits[i]))
            result.reasons.push_back(findings::Character(i, code.at(i), Wanted::Digit));
    }
    if (result.reasons.empty()) {
        const char expected = CheckDigit(digits);
        const char found = digits[layout::NumericLength - 1];
        if (found != expected)
            result.reasons.push_back(findings::CheckCharacter(found, expected, layout::NumericLength - 1));
    }
    result.verdict = result.reasons.empty() ? Verdict::Valid : Verdict::Invalid;
    return result;
}

} // namespace reading::numeric
