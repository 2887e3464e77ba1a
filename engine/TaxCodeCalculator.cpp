#include "TaxCodeCalculator.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view VowelList = "AEIOUaeiou";
constexpr std::string_view MonthLetters = "ABCDEHLMPRST";
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view OddLetterOrder = "BAKPLCQDREVOSFTGUHMINJWZYX";
constexpr std::array<int, 10> OddDigitValues = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};

// The letters a Windows-1252 byte stands for in a name. Accented letters count
// as their base letters (circular 34/E of 2011, with the Interior Ministry's
// transliteration: Ä is AE, ß is SS); any other byte outside A..Z counts as
// nothing.
constexpr std::array<std::string_view, 256> makeLetterTable()
{
    std::array<std::string_view, 256> table{};
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table['A' + i] = Alphabet.substr(i, 1);
    auto set = [&table](std::initializer_list<unsigned char> bytes, std::string_view letters) {
        for (unsigned char b : bytes)
            table[b] = letters;
    };
    set({0xC0, 0xC1, 0xC2, 0xE0, 0xE1, 0xE2}, "A");
    set({0xC4, 0xC6, 0xE4, 0xE6}, "AE");
    set({0xC7, 0xE7}, "C");
    set({0xC8, 0xC9, 0xCA, 0xCB, 0xE8, 0xE9, 0xEA, 0xEB}, "E");
    set({0xCC, 0xCD, 0xCE, 0xCF, 0xEC, 0xED, 0xEE, 0xEF}, "I");
    set({0xD2, 0xD3, 0xD4, 0xF2, 0xF3, 0xF4}, "O");
    set({0xD6, 0x8C, 0xF6, 0x9C}, "OE");
    set({0xD9, 0xDA, 0xDB, 0xF9, 0xFA, 0xFB}, "U");
    set({0xDC, 0xFC}, "UE");
    set({0x8A, 0x9A}, "S");
    set({0x8E, 0x9E}, "Z");
    set({0xDF}, "SS");
    return table;
}

constexpr auto LetterTable = makeLetterTable();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Byte-indexed tables, so that the per-keystroke work does no searching.
using ByteTable = std::array<int, 256>;

constexpr ByteTable makeVowelTable()
{
    ByteTable table{};
    for (char c : VowelList)
        table[static_cast<unsigned char>(c)] = 1;
    return table;
}

// A character outside A..Z and 0..9 has no value in the tables; it is worth 0
// here so that the sum can never go negative.
constexpr ByteTable makeOddValues()
{
    ByteTable table{};
    for (std::size_t i = 0; i < OddLetterOrder.size(); ++i)
        table[static_cast<unsigned char>(OddLetterOrder[i])] = static_cast<int>(i);
    for (std::size_t d = 0; d < OddDigitValues.size(); ++d)
        table['0' + d] = OddDigitValues[d];
    return table;
}

constexpr ByteTable makeEvenValues()
{
    ByteTable table{};
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int>(i);
    for (std::size_t d = 0; d < 10; ++d)
        table['0' + d] = static_cast<int>(d);
    return table;
}

constexpr ByteTable IsVowel = makeVowelTable();
constexpr ByteTable OddValues = makeOddValues();
constexpr ByteTable EvenValues = makeEvenValues();

int oddValue(char c) { return OddValues[static_cast<unsigned char>(c)]; }
int evenValue(char c) { return EvenValues[static_cast<unsigned char>(c)]; }

// code with a space inserted before each of positions (counted from 1 in
// the text as it grows), as Pascal's Insert does one by one: a position past
// the end appends. Built in one pass.
std::string spaced(std::string_view code, std::initializer_list<std::size_t> positions)
{
    std::string text;
    text.reserve(code.size() + positions.size());
    std::size_t copied = 0;
    std::size_t inserted = 0;
    for (const std::size_t position : positions) {
        const std::size_t at = std::min(position - 1 - inserted, code.size());
        text.append(code.substr(copied, at - copied));
        copied = at;
        text += ' ';
        ++inserted;
    }
    text.append(code.substr(copied));
    return text;
}

} // namespace

std::string_view LettersOf(char byte) { return LetterTable[static_cast<unsigned char>(byte)]; }

char CheckCharacter(std::string_view first15)
{
    int sum = 0;
    const std::size_t count = std::min<std::size_t>(first15.size(), 15);
    if (count == 15) {
        // Spelled out: this runs for every code a list holds.
        const auto at = [&first15](std::size_t i) { return static_cast<unsigned char>(first15[i]); };
        sum = OddValues[at(0)] + EvenValues[at(1)] + OddValues[at(2)] + EvenValues[at(3)] + OddValues[at(4)]
            + EvenValues[at(5)] + OddValues[at(6)] + EvenValues[at(7)] + OddValues[at(8)] + EvenValues[at(9)]
            + OddValues[at(10)] + EvenValues[at(11)] + OddValues[at(12)] + EvenValues[at(13)] + OddValues[at(14)];
        return Alphabet[static_cast<std::size_t>(sum % 26)];
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Position i + 1 counts from 1: index 0 is an odd position.
        sum += (i % 2 == 0) ? oddValue(first15[i]) : evenValue(first15[i]);
    }
    return Alphabet[static_cast<std::size_t>(sum % 26)];
}

bool IsValidPlaceCode(std::string_view code)
{
    if (code.size() != 4)
        return false;
    for (char c : code) {
        if (!isDigit(c) && !(c >= 'A' && c <= 'Z'))
            return false;
    }
    return true;
}

void TTaxCodeCalculator::SplitLetters(std::string_view name)
{
    FVowels.clear();
    FConsonants.clear();
    const auto add = [this](char letter) {
        if (IsVowel[static_cast<unsigned char>(letter)] != 0)
            FVowels.append(letter);
        else
            FConsonants.append(letter);
    };
    for (char byte : name) {
        // Most bytes of a name are its own capital.
        if (byte >= 'A' && byte <= 'Z')
            add(byte);
        else
            for (char letter : LettersOf(byte))
                add(letter);
    }
}

void TTaxCodeCalculator::FillSegment()
{
    const std::size_t n = FConsonants.size();
    const std::size_t v = FVowels.size();
    if (n == 2 && v >= 1) {
        FDisplayCode += FConsonants.view();
        FDisplayCode += FVowels[0];
    } else if (n + v < 3) {
        FDisplayCode += FConsonants.view();
        FDisplayCode += FVowels.view();
        FDisplayCode.append(3 - n - v, 'x');
    } else {
        FDisplayCode += FConsonants.view();
        FDisplayCode += FVowels.view().substr(0, 3 - n);
    }
}

void TTaxCodeCalculator::UpperCaseCode(std::string &s)
{
    for (char &c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

// Outside its contract (a month outside 1..12, a place code that is not four
// characters of A..Z and 0..9, and so on) the computation stays defined: a
// month without a letter adds none, characters without a table value are
// worth 0, and the check covers the characters there are. The result is then
// not a valid code, which is why the window never asks for one.
void TTaxCodeCalculator::ComputeCode()
{
    FDisplayCode.clear();

    SplitLetters(FSurname);
    if (FConsonants.size() >= 3)
        FDisplayCode += FConsonants.view().substr(0, 3);
    else
        FillSegment();

    SplitLetters(FGivenName);
    if (FConsonants.size() >= 4) {
        FDisplayCode += FConsonants[0];
        FDisplayCode += FConsonants[2];
        FDisplayCode += FConsonants[3];
    } else if (FConsonants.size() == 3) {
        FDisplayCode += FConsonants.view();
    } else {
        FillSegment();
    }

    FDisplayCode += FYearDigits.view();
    if (FMonth >= 1 && FMonth <= 12)
        FDisplayCode += MonthLetters[static_cast<std::size_t>(FMonth - 1)];

    if (FFemale) {
        // Wraps instead of overflowing for a day far outside 1..31.
        FDay = static_cast<std::int32_t>(static_cast<std::uint32_t>(FDay) + 40u);
    }
    if (FDay >= 0 && FDay <= 99) {
        FDisplayCode += static_cast<char>('0' + FDay / 10);
        FDisplayCode += static_cast<char>('0' + FDay % 10);
    } else {
        std::string day = std::to_string(FDay);
        if (day.size() < 2)
            day.insert(0, 1, '0');
        FDisplayCode += day;
    }

    FDisplayCode += FPlaceCode.view();
    // Once, over the letters' filler 'x' too; the check character is a capital.
    UpperCaseCode(FDisplayCode);

    FDisplayCode += CheckCharacter(FDisplayCode);

    FTaxCode = std::move(FDisplayCode);
    FDisplayCode = spaced(FTaxCode, {4, 8, 14, 19});
}
