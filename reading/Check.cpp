#include "Century.h"
#include "CodeLayout.h"
#include "CodeReading.h"
#include "Findings.h"
#include "NumericCode.h"
#include "Omocode.h"
#include "TaxCodeCalculator.h"
#include "Text.h"

#include "AsciiWords.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ctime>
#include <utility>

namespace reading {

namespace {

using namespace layout;

unsigned lastDayOf(unsigned month)
{
    constexpr unsigned days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1];
}

Verdict verdictOf(const CheckResult &check)
{
    if (!check.reasons.empty())
        return Verdict::Invalid;
    return check.notes.empty() ? Verdict::Valid : Verdict::Note;
}

// One pass over a 16-character code fills the check and, when wanted, the
// decoded fields; check alone skips what only decode shows.
// code: one byte per character, as text::CodeText::characters; typed: the
// code as read when it held characters outside ASCII, else null.
void readPersonCode(
    DecodedCode &out, std::string_view code, const text::CodeText *typed, Date today, bool decode, Normalize normalize)
{
    CheckResult &check = out.check;
    const auto at = [&](std::size_t i) {
        return typed != nullptr ? typed->at(i) : char32_t{static_cast<unsigned char>(code[i])};
    };

    // The digit each digit position stands for, -1 where it stands for none.
    int digits[CodeLength];
    bool allReadable = true;
    int level = 0;
    // Nearly every code has its letters and digits in place: seen at once,
    // position by position without a loop, and the findings looked for only
    // when one is not.
    const bool inPlace = [&]<std::size_t... L, std::size_t... D>(std::index_sequence<L...>, std::index_sequence<D...>)
    {
        ((digits[DigitPositions[D]] = DigitOf(code[DigitPositions[D]])), ...);
        level = (int{IsLetter(code[DigitPositions[D]])} + ...);
        // & rather than &&: no branch per position.
        return ((int{IsLetter(code[LetterPositions[L]])}) & ...) & ((int{digits[DigitPositions[D]] >= 0}) & ...)
            & int{MonthOf(code[MonthPosition]) != 0};
    }
    (std::make_index_sequence<LetterPositions.size()>(), std::make_index_sequence<DigitPositions.size()>());
    for (std::size_t i = 0; i < CodeLength && !inPlace; ++i) {
        const char c = code[i];
        if (IsDigitPosition(i)) {
            if (digits[i] < 0) {
                check.reasons.push_back(findings::Character(i, at(i), Wanted::DigitOrOmocodeLetter));
                allReadable = false;
            }
        } else if (!IsLetter(c)) {
            check.reasons.push_back(findings::Character(i, at(i), Wanted::Letter));
            allReadable = false;
        } else if (i == MonthPosition && MonthOf(c) == 0) {
            check.reasons.push_back(findings::Month(c));
        }
    }

    const bool yearReadable = digits[6] >= 0 && digits[7] >= 0;
    const bool dayReadable = digits[9] >= 0 && digits[10] >= 0;
    const bool placeDigitsReadable = digits[12] >= 0 && digits[13] >= 0 && digits[14] >= 0;
    char placeCode[4] = {};
    const bool placeReadable = ReadPlaceCode(code, placeCode);
    const unsigned month = MonthOf(code[MonthPosition]);

    const DayField dayField{dayReadable ? digits[9] * 10 + digits[10] : -1};
    const bool dayValid = dayField.valid();
    if (dayReadable && !dayValid)
        check.reasons.push_back(findings::Day(dayField.value));

    const int year = yearReadable ? digits[6] * 10 + digits[7] : -1;
    const unsigned dayOfMonth = dayValid ? dayField.day() : 0;
    bool dateValid = false;
    if (month != 0 && dayValid) {
        if (dayOfMonth > lastDayOf(month))
            check.reasons.push_back(findings::ImpossibleDate(dayOfMonth, month));
        else if (month == 2 && dayOfMonth == 29 && yearReadable && !century::HasCandidate(year, 2, 29, today))
            check.reasons.push_back(findings::NoLeapYear(year));
        else
            dateValid = true;
    }

    std::span<const places::PlacePeriod> periods;
    if (placeReadable) {
        periods = places::PeriodsOf(std::string_view(placeCode, 4));
        if (periods.empty() && placeCode[0] == 'Z')
            check.notes.push_back(findings::PlaceUnknownAbroad(std::string_view(placeCode, 4)));
        else if (periods.empty())
            check.reasons.push_back(findings::PlaceUnknown(std::string_view(placeCode, 4)));
    }

    // A code with a character out of place cannot be read, so no check
    // letter can be said to be the right one.
    if (allReadable) {
        const char expected = CheckCharacter(code.substr(0, CheckPosition));
        if (expected != code[CheckPosition])
            check.reasons.push_back(findings::CheckCharacter(code[CheckPosition], expected, CheckPosition));
    }

    const bool digitsReadable = yearReadable && dayReadable && placeDigitsReadable;
    if (digitsReadable) {
        if (level > 0) {
            std::uint16_t where = 0;
            for (std::size_t position : DigitPositions) {
                if (IsLetter(code[position]))
                    where |= static_cast<std::uint16_t>(1u << position);
            }
            check.notes.push_back(findings::Omocode(level, where));
        }
    }

    century::Choice choice;
    if (dateValid && yearReadable) {
        choice = century::Settle(year, month, dayOfMonth, periods, today);
        if (!periods.empty() && !choice.fitsPlace && choice.birth)
            check.notes.push_back(findings::PlaceNotValidOnDate(std::string_view(placeCode, 4), *choice.birth));
    }

    // Reasons read left to right, whichever rule found them.
    if (check.reasons.size() > 1)
        std::stable_sort(check.reasons.begin(), check.reasons.end(),
            [](const Finding &a, const Finding &b) { return a.position.value_or(99) < b.position.value_or(99); });
    check.verdict = verdictOf(check);

    if (!decode) {
        out.placeCode.clear();
        return;
    }
    if (dayValid)
        out.sex = dayField.sex();
    out.birthDate = choice.birth;
    out.otherBirthDate = choice.other;
    if (!placeReadable)
        out.placeCode.clear();
    else if (out.placeCode.size() == 4)
        std::memcpy(out.placeCode.data(), placeCode, 4);
    else
        out.placeCode.assign(placeCode, 4);
    if (!periods.empty())
        out.place = choice.period != nullptr ? choice.period : &periods.back();
    if (digitsReadable)
        out.omocodeLevel = level;
    if (normalize == Normalize::Yes && check.verdict != Verdict::Invalid && allReadable)
        out.normalized = omocode::Normalized(code);
}

// Eight letters and digits of ASCII upper-cased in word; false when word
// holds any other byte.
bool upperPlainWord(std::uint64_t &word)
{
    using namespace ::text::words;
    if ((word & HighBits) != 0)
        return false;
    const std::uint64_t lower = BytesBetween(word, 'a', 'z');
    if ((lower | BytesBetween(word, 'A', 'Z') | BytesBetween(word, '0', '9')) != HighBits)
        return false;
    word -= lower >> 2; // 0x80 >> 2 is the distance from a to A
    return true;
}

// Sixteen ASCII letters and digits, nearly every code of a list, go into
// code upper-cased, without the general reading; false for any other text.
bool readPlainCode(std::string &code, std::string_view given)
{
    if (given.size() != CodeLength || std::endian::native != std::endian::little)
        return false;
    std::uint64_t words[2];
    std::memcpy(words, given.data(), CodeLength);
    if (!upperPlainWord(words[0]) || !upperPlainWord(words[1]))
        return false;
    // Written in place once the string has its size: no allocation, no resize.
    if (code.size() != CodeLength)
        code.resize(CodeLength);
    std::memcpy(code.data(), words, CodeLength);
    return true;
}

void read(DecodedCode &out, std::string_view given, Date today, bool decode, Normalize normalize)
{
    out.check.verdict = Verdict::Invalid;
    out.check.kind = CodeKind::Person;
    out.check.reasons.clear();
    out.check.notes.clear();
    out.sex.reset();
    out.birthDate.reset();
    out.otherBirthDate.reset();
    out.place = nullptr;
    out.omocodeLevel.reset();
    out.normalized.clear();
    if (readPlainCode(out.check.code, given)) {
        readPersonCode(out, out.check.code, nullptr, today, decode, normalize);
        return;
    }
    out.placeCode.clear();
    text::CodeText typed = text::ReadCode(given);
    const std::string_view code = typed.characters;
    // Eleven characters mostly digits are a numeric code, perhaps mistyped
    // (an O for a 0, even at the start); mostly letters, a person's code cut
    // short.
    const auto digits = std::count_if(code.begin(), code.end(), [](char c) { return IsDigit(c); });
    if (code.size() == NumericLength && (IsDigit(code.front()) || 2 * digits > static_cast<long>(code.size()))) {
        out.check = numeric::Check(typed);
    } else if (code.size() != CodeLength) {
        out.check.reasons.push_back(findings::Length(code.size()));
        // Which characters are too many cannot be said, but a character no
        // code has anywhere can.
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (!IsLetter(code[i]) && !IsDigit(code[i]))
                out.check.reasons.push_back(findings::StrayCharacter(i, typed.at(i)));
        }
        out.check.verdict = Verdict::Invalid;
    } else {
        readPersonCode(out, code, typed.others.empty() ? nullptr : &typed, today, decode, normalize);
    }
    out.check.code = typed.others.empty() ? std::move(typed.characters) : text::Shown(typed);
    if (decode && normalize == Normalize::Yes && out.check.kind == CodeKind::Numeric
        && out.check.verdict == Verdict::Valid)
        out.normalized = out.check.code;
}

} // namespace

// The day on the person's calendar, as the window's own date limits take it:
// in Italy the UTC day is still yesterday until one or two in the morning.
Date Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return Date{std::chrono::year{local.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
        std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

CheckResult Check(std::string_view code, Date today)
{
    DecodedCode out;
    read(out, code, today, false, Normalize::No);
    return std::move(out.check);
}

CheckResult Check(std::string_view code) { return Check(code, Today()); }

DecodedCode Decode(std::string_view code, Date today) { return Decode(code, today, Normalize::Yes); }

DecodedCode Decode(std::string_view code, Date today, Normalize normalize)
{
    DecodedCode out;
    read(out, code, today, true, normalize);
    return out;
}

void Decode(std::string_view code, Date today, Normalize normalize, DecodedCode &out)
{
    read(out, code, today, true, normalize);
}

DecodedCode Decode(std::string_view code) { return Decode(code, Today()); }

} // namespace reading
