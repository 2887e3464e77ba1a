// Any person fields, of any length and value, through the computation. It
// must never throw, and for fields inside its contract the code must be well
// formed, carry the fields where they belong and end in the right check
// character.
//
// Input layout: month (4 bytes, little-endian), day (4 bytes), sex (1 byte,
// odd is female), then surname, given name, year digits and place code, each
// a length byte followed by that many bytes. Missing bytes read as zero.
#include "FuzzCheck.h"
#include "TaxCodeCalculator.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

class Reader
{
public:
    Reader(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    std::int32_t int32()
    {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return static_cast<std::int32_t>(u);
    }

    std::string text()
    {
        const std::size_t wanted = byte();
        const std::size_t length = std::min(wanted, m_size - m_at);
        std::string result(reinterpret_cast<const char *>(m_data + m_at), length);
        m_at += length;
        return result;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The published check rule, written apart from the engine: characters in odd
// positions (from 1) weigh by the odd table, digits as the letter at the same
// place in the alphabet; even positions weigh their rank.
char checkCharacter(std::string_view first15)
{
    static constexpr std::array<int, 26> OddWeight
        = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    int sum = 0;
    for (std::size_t i = 0; i < first15.size(); ++i) {
        const char c = first15[i];
        const int rank = isDigit(c) ? c - '0' : c - 'A';
        sum += (i % 2 == 0) ? OddWeight[static_cast<std::size_t>(rank)] : rank;
    }
    return static_cast<char>('A' + sum % 26);
}

bool withinContract(const TPersonData &person)
{
    const std::string_view year = person.FYearDigits;
    return person.FMonth >= 1 && person.FMonth <= 12 && person.FDay >= 1 && person.FDay <= 31 && year.size() == 2
        && isDigit(year[0]) && isDigit(year[1]) && IsValidPlaceCode(person.FPlaceCode);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The rule as written here must reproduce published codes before it may
    // judge the engine.
    FUZZ_CHECK(checkCharacter("MRTMTT25D09F205") == 'Z');
    FUZZ_CHECK(checkCharacter("RSSMRA80A01H501") == 'U');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Reader in(data, size);
    TTaxCodeCalculator calculator;
    calculator.FMonth = in.int32();
    calculator.FDay = in.int32();
    calculator.FFemale = (in.byte() & 1) != 0;
    calculator.FSurname = in.text();
    calculator.FGivenName = in.text();
    calculator.FYearDigits = in.text();
    calculator.FPlaceCode = in.text();

    const TPersonData before = calculator;
    try {
        calculator.ComputeCode();
    } catch (...) {
        FUZZ_CHECK(!"ComputeCode threw");
    }
    const std::string &code = calculator.codfi();

    // The name letters are always three plus three, whatever the names hold.
    FUZZ_CHECK(code.size() >= 6);
    for (std::size_t i = 0; i < 6; ++i)
        FUZZ_CHECK(isUpper(code[i]));

    const std::uint32_t femaleOffset = before.FFemale ? 40u : 0u;
    FUZZ_CHECK(calculator.FDay == static_cast<std::int32_t>(static_cast<std::uint32_t>(before.FDay) + femaleOffset));

    if (!withinContract(before))
        return 0;

    FUZZ_CHECK(code.size() == 16);
    for (char c : code)
        FUZZ_CHECK(isUpper(c) || isDigit(c));
    FUZZ_CHECK(code.substr(6, 2) == before.FYearDigits.view());
    FUZZ_CHECK(code[8] == "ABCDEHLMPRST"[before.FMonth - 1]);
    const int day = before.FDay + static_cast<int>(femaleOffset);
    FUZZ_CHECK(code[9] == '0' + day / 10 && code[10] == '0' + day % 10);
    FUZZ_CHECK(code.substr(11, 4) == before.FPlaceCode.view());
    FUZZ_CHECK(code[15] == checkCharacter(std::string_view(code).substr(0, 15)));

    const std::string display = calculator.displayCode();
    FUZZ_CHECK(display.size() == 20);
    FUZZ_CHECK(display
        == code.substr(0, 3) + ' ' + code.substr(3, 3) + ' ' + code.substr(6, 5) + ' ' + code.substr(11, 4) + ' '
            + code.substr(15, 1));
    return 0;
}
