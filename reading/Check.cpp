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
    static constexpr unsigned char days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1];
}

Verdict verdictOf(const CheckResult &check)
{
    if (!check.reasons.empty())
        return Verdict::Invalid;
    return check.notes.empty() ? Verdict::Valid : Verdict::Note;
}

// 0x80 in each byte of a word of the code that is a capital letter, and in
// each that is a digit: eight characters a word.
struct Classes
{
    std::uint64_t letters[2] = {};
    std::uint64_t digits[2] = {};
};

// 0x80 in the bytes of the positions, of the word holding half of the code.
constexpr std::uint64_t positionFlags(std::span<const std::size_t> positions, std::size_t half)
{
    std::uint64_t flags = 0;
    for (const std::size_t i : positions) {
        if (i / 8 == half)
            flags |= std::uint64_t{0x80} << 8 * (i % 8);
    }
    return flags;
}

// Bit i for each character i.
constexpr std::uint16_t positionBits(std::span<const std::size_t> positions)
{
    std::uint16_t bits = 0;
    for (const std::size_t i : positions)
        bits = static_cast<std::uint16_t>(bits | 1u << i);
    return bits;
}

constexpr std::uint64_t LetterFlags[2] = {positionFlags(LetterPositions, 0), positionFlags(LetterPositions, 1)};
constexpr std::uint64_t DigitFlags[2] = {positionFlags(DigitPositions, 0), positionFlags(DigitPositions, 1)};
constexpr std::uint16_t DigitBits = positionBits(DigitPositions);
constexpr std::uint16_t LetterBits = positionBits(LetterPositions);

// The flags of a word (each byte 0x80 or 0) as eight bits, byte 0 as bit 0.
constexpr unsigned gathered(std::uint64_t flags)
{
    return static_cast<unsigned>(((flags >> 7) * 0x0102040810204080u) >> 56);
}

std::uint64_t wordOf(std::string_view code, std::size_t half)
{
    std::uint64_t word;
    std::memcpy(&word, code.data() + 8 * half, sizeof word);
    return word;
}

// The classes of a code of any bytes, one a character: those outside ASCII
// are neither, their low seven bits looked at alone so that no byte carries
// into the next.
Classes classesOf(std::string_view code)
{
    using namespace ::text::words;
    Classes classes;
    for (std::size_t half = 0; half < 2; ++half) {
        const std::uint64_t word = wordOf(code, half);
        const std::uint64_t ascii = ~word & HighBits;
        const std::uint64_t low = word & ~HighBits;
        classes.letters[half] = BytesBetween(low, 'A', 'Z') & ascii;
        classes.digits[half] = BytesBetween(low, '0', '9') & ascii;
    }
    return classes;
}

// Where characters of the code are out of place, and where letters stand for
// digits, a bit per character.
struct Placing
{
    std::uint16_t wrong = 0;
    std::uint16_t omocodic = 0;
};

// Letters and digits each where they belong, as in nearly every code: then
// nothing is out of place and no letter stands for a digit.
bool inPlace(const Classes &classes)
{
    return classes.letters[0] == LetterFlags[0] && classes.letters[1] == LetterFlags[1]
        && classes.digits[0] == DigitFlags[0] && classes.digits[1] == DigitFlags[1];
}

Placing placingOf(std::string_view code, const Classes &classes)
{
    using namespace ::text::words;
    if (inPlace(classes))
        return {};
    unsigned letters = 0, digits = 0, omocodic = 0;
    for (std::size_t half = 0; half < 2; ++half) {
        const std::uint64_t low = wordOf(code, half) & ~HighBits;
        const std::uint64_t letterFlags = classes.letters[half];
        // LMNPQRSTUV
        const std::uint64_t omocodeFlags = (BytesBetween(low, 'L', 'N') | BytesBetween(low, 'P', 'V')) & letterFlags;
        letters |= gathered(letterFlags) << 8 * half;
        digits |= gathered(classes.digits[half]) << 8 * half;
        omocodic |= gathered(omocodeFlags) << 8 * half;
    }
    Placing placing;
    placing.omocodic = static_cast<std::uint16_t>(omocodic & DigitBits);
    // A digit position holds a digit or a letter for one.
    placing.wrong = static_cast<std::uint16_t>((LetterBits & ~letters) | (DigitBits & ~(digits | placing.omocodic)));
    return placing;
}

Date dateOf(int year, unsigned month, unsigned day)
{
    return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

int twoDigits(std::string_view code, std::size_t at) { return DigitOf(code[at]) * 10 + DigitOf(code[at + 1]); }

// One pass over a 16-character code fills the check and, when wanted, the
// decoded fields; check alone skips what only decode shows. The characters
// are looked at one by one only when one is out of place.
// code: one byte per character, as text::CodeText::characters; classes: its
// classes; typed: the code as read when it held characters outside ASCII,
// else null. InPlace: inPlace(classes) is known to hold, so that the
// compiler drops what only a code out of place needs.
template <bool InPlace>
void readPersonCode(DecodedCode &out, std::string_view code, const Classes &classes, const text::CodeText *typed,
    Date today, bool decode, Normalize normalize)
{
    CheckResult &check = out.check;
    const Placing placing = InPlace ? Placing{} : placingOf(code, classes);
    const std::uint16_t wrong = placing.wrong;
    const unsigned month = MonthOf(code[MonthPosition]);
    const bool allReadable = wrong == 0;
    if (!allReadable || month == 0) [[unlikely]] {
        const auto at = [&](std::size_t i) {
            return typed != nullptr ? typed->at(i) : char32_t{static_cast<unsigned char>(code[i])};
        };
        for (std::size_t i = 0; i < CodeLength; ++i) {
            if ((wrong >> i & 1u) != 0)
                check.reasons.push_back(
                    findings::Character(i, at(i), IsDigitPosition(i) ? Wanted::DigitOrOmocodeLetter : Wanted::Letter));
            else if (i == MonthPosition && month == 0)
                check.reasons.push_back(findings::Month(code[i]));
        }
    }
    const auto readable = [wrong](std::size_t at) { return (wrong >> at & 3u) == 0; }; // at and the next
    const bool yearReadable = readable(6);
    const bool dayReadable = readable(DayPosition);
    const bool placeReadable = (wrong >> PlacePosition & 0xFu) == 0;
    const bool digitsReadable = (wrong & DigitBits) == 0;

    const DayField dayField{dayReadable ? twoDigits(code, DayPosition) : -1};
    const bool dayValid = dayField.valid();
    if (dayReadable && !dayValid)
        check.reasons.push_back(findings::Day(dayField.value));

    const int year = yearReadable ? twoDigits(code, 6) : -1;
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

    char placeCode[4] = {};
    std::span<const places::PlacePeriod> periods;
    if (placeReadable) {
        // "Z1Q4" stands for Z114.
        const int hundreds = DigitOf(code[PlacePosition + 1]);
        const int tens = DigitOf(code[PlacePosition + 2]);
        const int units = DigitOf(code[PlacePosition + 3]);
        placeCode[0] = code[PlacePosition];
        placeCode[1] = static_cast<char>('0' + hundreds);
        placeCode[2] = static_cast<char>('0' + tens);
        placeCode[3] = static_cast<char>('0' + units);
        periods = places::PeriodsOf(placeCode[0], static_cast<unsigned>(hundreds * 100 + tens * 10 + units));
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

    const int level = placing.omocodic == 0 ? 0 : std::popcount(placing.omocodic);
    if (digitsReadable && level > 0)
        check.notes.push_back(findings::Omocode(level, placing.omocodic));

    century::Choice choice;
    if (dateValid && yearReadable) {
        choice = century::Settle(year, month, dayOfMonth, periods, today);
        if (!periods.empty() && !choice.fitsPlace && choice.birthYear != 0)
            check.notes.push_back(
                findings::PlaceNotValidOnDate(std::string_view(placeCode, 4), dateOf(choice.birthYear, month, dayOfMonth)));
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
    if (choice.birthYear != 0)
        out.birthDate = dateOf(choice.birthYear, month, dayOfMonth);
    if (choice.otherYear != 0)
        out.otherBirthDate = dateOf(choice.otherYear, month, dayOfMonth);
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

void readPersonCode(DecodedCode &out, std::string_view code, const Classes &classes, const text::CodeText *typed,
    Date today, bool decode, Normalize normalize)
{
    if (inPlace(classes)) [[likely]]
        readPersonCode<true>(out, code, classes, typed, today, decode, normalize);
    else
        readPersonCode<false>(out, code, classes, typed, today, decode, normalize);
}

// Sixteen ASCII letters and digits, nearly every code of a list, go into
// code upper-cased, their classes into classes, without the general
// reading; false for any other text.
bool readPlainCode(std::string &code, Classes &classes, std::string_view given)
{
    using namespace ::text::words;
    if (given.size() != CodeLength || std::endian::native != std::endian::little)
        return false;
    std::uint64_t words[2];
    std::memcpy(words, given.data(), CodeLength);
    for (std::size_t half = 0; half < 2; ++half) {
        std::uint64_t &word = words[half];
        if ((word & HighBits) != 0)
            return false;
        const std::uint64_t lower = BytesBetween(word, 'a', 'z');
        classes.letters[half] = lower | BytesBetween(word, 'A', 'Z');
        classes.digits[half] = BytesBetween(word, '0', '9');
        if ((classes.letters[half] | classes.digits[half]) != HighBits)
            return false;
        word -= lower >> 2; // 0x80 >> 2 is the distance from a to A
    }
    // Written in place once the string has its size: no allocation, no resize.
    if (code.size() != CodeLength)
        code.resize(CodeLength);
    // A word at a time: one copy of both would be read back whole from the
    // two stores just made, which the processor cannot forward, and waits.
    std::memcpy(code.data(), &words[0], sizeof words[0]);
    std::memcpy(code.data() + 8, &words[1], sizeof words[1]);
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
    Classes classes;
    if (readPlainCode(out.check.code, classes, given)) {
        readPersonCode(out, out.check.code, classes, nullptr, today, decode, normalize);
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
        readPersonCode(out, code, classesOf(code), typed.others.empty() ? nullptr : &typed, today, decode, normalize);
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
