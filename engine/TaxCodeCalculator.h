#pragma once

#include "CountedString.h"
#include "PersonData.h"

#include <string>
#include <string_view>
#include <utility>

// The codice fiscale computation: the person fields, the scratch buffers and
// the results. Everything above reaches it through reading::person, which
// fills the fields from a person.
class TTaxCodeCalculator : public TPersonData
{
public:
    // Fills FVowels and FConsonants with the letters of name in order.
    void SplitLetters(std::string_view name);
    // Appends the segment of a name with fewer than three consonants.
    void FillSegment();
    // Turns a..z into A..Z in place; every other byte stays.
    static void UpperCaseCode(std::string &s);
    // Sets FTaxCode (through codfi) and leaves the display form in FDisplayCode.
    void ComputeCode();

    const std::string &codfi() const { return FTaxCode; }
    void setCodfi(const std::string &code) { FTaxCode = code; }

    const std::string &displayCode() const { return FDisplayCode; }
    // The results moved out, from a calculator used for one code.
    std::string takeCodfi() { return std::move(FTaxCode); }
    std::string takeDisplayCode() { return std::move(FDisplayCode); }

protected:
    TCountedString<20> FVowels;
    TCountedString<20> FConsonants;
    std::string FTaxCode;
    std::string FDisplayCode;
};

// The letters a Windows-1252 byte of a name counts as ("A" for À, "AE" for
// Ä); empty for a byte the code takes no letter from.
std::string_view LettersOf(char byte);

// The check character of the first 15 characters of a code.
char CheckCharacter(std::string_view first15);

// True when code is four characters, each A..Z or 0..9: the only place codes
// the computation is defined for.
bool IsValidPlaceCode(std::string_view code);
