// Checks the committed municipality register itself: what every record must
// look like, and entries a user would look for.

#include "ComuneRegister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::filesystem::path RegisterDir = REGISTER_DIR;

std::vector<unsigned char> registerBytes()
{
    std::ifstream file(RegisterDir / ComuneRegisterFileName, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open the register in " << RegisterDir;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<TComuneRecord> registerRecords()
{
    const std::vector<unsigned char> bytes = registerBytes();
    std::vector<TComuneRecord> records;
    for (std::size_t at = 0; at + TComuneRecord::Size <= bytes.size(); at += TComuneRecord::Size)
        records.push_back(TComuneRecord::fromBytes(bytes.data() + at));
    return records;
}

std::string recordText(const TComuneRecord &r) { return r.Name.str() + " " + r.Province.str() + " " + r.Code.str(); }

bool isUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The order an Italian reader expects: accented letters as their plain
// letter, apostrophes ignored, other punctuation a word break.
std::string sortText(std::string_view name)
{
    static const std::map<unsigned char, std::string> folds = [] {
        std::map<unsigned char, std::string> m;
        auto range = [&m](unsigned char from, unsigned char to, const char *plain) {
            for (unsigned c = from; c <= to; ++c)
                m[static_cast<unsigned char>(c)] = plain;
        };
        range(0xC0, 0xC5, "A");
        range(0xC6, 0xC6, "AE");
        range(0xC7, 0xC7, "C");
        range(0xC8, 0xCB, "E");
        range(0xCC, 0xCF, "I");
        range(0xD0, 0xD0, "D");
        range(0xD1, 0xD1, "N");
        range(0xD2, 0xD6, "O");
        range(0xD8, 0xD8, "O");
        range(0xD9, 0xDC, "U");
        range(0xDD, 0xDD, "Y");
        range(0x8A, 0x8A, "S");
        range(0x8C, 0x8C, "OE");
        range(0x8E, 0x8E, "Z");
        range(0x9F, 0x9F, "Y");
        return m;
    }();

    std::string spaced;
    for (unsigned char c : name) {
        if (c == '\'')
            continue;
        if (isUpper(c) || isDigit(c))
            spaced += static_cast<char>(c);
        else if (auto fold = folds.find(c); fold != folds.end())
            spaced += fold->second;
        else
            spaced += ' ';
    }
    std::string text;
    for (char c : spaced)
        if (c != ' ' || (!text.empty() && text.back() != ' '))
            text += c;
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

TEST(RegisterContent, EveryRecordIsWellFormed)
{
    const std::vector<unsigned char> bytes = registerBytes();
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.size() % TComuneRecord::Size, 0u) << "the register ends in an incomplete record";

    struct Field
    {
        std::size_t offset, capacity;
    };
    const Field fields[] = {{0, 20}, {21, 2}, {24, 4}};
    for (std::size_t at = 0; at < bytes.size(); at += TComuneRecord::Size) {
        const unsigned char *r = bytes.data() + at;
        const TComuneRecord record = TComuneRecord::fromBytes(r);
        SCOPED_TRACE("record " + std::to_string(at / TComuneRecord::Size) + ": " + recordText(record));

        for (const Field &f : fields) {
            const std::size_t length = r[f.offset];
            EXPECT_GE(length, 1u);
            ASSERT_LE(length, f.capacity);
            for (std::size_t k = length; k < f.capacity; ++k)
                EXPECT_EQ(r[f.offset + 1 + k], 0) << "unused byte " << k << " of the field at " << f.offset;
        }

        const std::string_view name = record.Name.view();
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        for (unsigned char c : name) {
            EXPECT_FALSE(c >= 'a' && c <= 'z') << "lower-case letter in the name";
            EXPECT_GE(c, 0x20) << "control character in the name";
        }

        const std::string_view province = record.Province.view();
        EXPECT_TRUE(province.size() == 2 && isUpper(province[0]) && isUpper(province[1]));

        const std::string_view code = record.Code.view();
        EXPECT_TRUE(code.size() == 4 && isUpper(code[0]) && isDigit(code[1]) && isDigit(code[2]) && isDigit(code[3]))
            << "a code is a letter and three digits";
    }
}

TEST(RegisterContent, EntriesAndCodesAreDistinct)
{
    std::vector<std::string> items;
    LoadComuneList(items, RegisterDir);
    const std::vector<TComuneRecord> records = registerRecords();
    ASSERT_EQ(items.size(), records.size());

    std::set<std::string> texts;
    for (const std::string &item : items)
        EXPECT_TRUE(texts.insert(item).second) << "two entries read '" << item << "'";

    std::set<std::string> codes;
    for (const TComuneRecord &r : records)
        EXPECT_TRUE(codes.insert(r.Code.str()).second) << "code twice: " << recordText(r);
}

TEST(RegisterContent, HoldsTheExpectedNumberOfEntries)
{
    const std::vector<TComuneRecord> records = registerRecords();
    const auto foreign = std::count_if(
        records.begin(), records.end(), [](const TComuneRecord &r) { return r.Province.view() == "EE"; });
    // about 7,900 municipalities of today, 1,900 suppressed ones, 220 states
    EXPECT_GE(records.size(), 9900u);
    EXPECT_LE(records.size(), 10300u);
    EXPECT_GE(foreign, 216);
    EXPECT_LE(foreign, 250);
}

TEST(RegisterContent, IsInReadingOrder)
{
    const std::vector<TComuneRecord> records = registerRecords();
    ASSERT_FALSE(records.empty());
    auto key = [](const TComuneRecord &r) {
        return std::make_tuple(sortText(r.Name.view()), r.Province.str(), r.Code.str());
    };
    for (std::size_t k = 1; k < records.size(); ++k)
        EXPECT_LT(key(records[k - 1]), key(records[k]))
            << recordText(records[k - 1]) << " comes before " << recordText(records[k]);
}

struct Expected
{
    const char *name;
    const char *province;
    const char *code;
};

void PrintTo(const Expected &e, std::ostream *out) { *out << e.name << ' ' << e.province << ' ' << e.code; }

class RegisterEntry : public testing::TestWithParam<Expected>
{
};

// What a user picks in the selector, found by its text, gives this code.
TEST_P(RegisterEntry, GivesItsCode)
{
    const Expected &e = GetParam();
    std::vector<std::string> items;
    LoadComuneList(items, RegisterDir);
    const std::string text = std::string(e.name) + "   " + e.province;
    const auto found = std::find(items.begin(), items.end(), text);
    ASSERT_NE(found, items.end()) << "no entry '" << text << "'";

    const TComuneRecord record = LookupComune(static_cast<std::size_t>(found - items.begin()), RegisterDir);
    EXPECT_EQ(record.Name.view(), e.name);
    EXPECT_EQ(record.Province.view(), e.province);
    EXPECT_EQ(record.Code.view(), e.code);
}

INSTANTIATE_TEST_SUITE_P(SpotChecks, RegisterEntry,
    testing::Values(Expected{"ROMA", "RM", "H501"}, Expected{"MILANO", "MI", "F205"},
        // a merger that kept the name: the old code stays findable, dated
        Expected{"SOVIZZO", "VI", "M436"}, Expected{"SOVIZZO (-2024)", "VI", "I879"},
        Expected{"BELLAGIO", "CO", "M335"}, Expected{"BELLAGIO (-2014)", "CO", "A744"},
        Expected{"SANT'OMOBON. (-2014)", "BG", "I349"},
        // suppressed and ceded municipalities
        Expected{"CORIGLIANO CALABRO", "CS", "D005"}, Expected{"CORIGLIANO-ROSSANO", "CS", "M403"},
        Expected{"POLA", "PL", "G778"}, Expected{"FIUME", "FU", "D620"},
        // a renamed municipality under its latest name
        Expected{"ABANO TERME", "PD", "A001"},
        // same name, different province
        Expected{"CASTRO", "BG", "C337"}, Expected{"CASTRO", "LE", "M261"}, Expected{"PATERN\xD2", "CT", "G371"},
        Expected{"PATERNO", "PZ", "M269"},
        // cut to 20 characters
        Expected{"SAN VALENTINO IN ABR", "PE", "I376"}, Expected{"SANTA MARG. STAFFORA", "PV", "I230"},
        Expected{"SANTA MARG. BOBBIO", "PV", "I227"},
        // foreign states, ceased ones and one only ANPR lists
        Expected{"FRANCIA", "EE", "Z110"}, Expected{"UNIONE SOVIETICA", "EE", "Z135"},
        Expected{"REP. DEM. DEL CONGO", "EE", "Z312"}, Expected{"REP. DEM. TEDESCA", "EE", "Z111"},
        Expected{"ISOLE F\xC6R \xD8"
                 "ER",
            "EE", "Z108"},
        Expected{"MARTINICA", "EE", "Z513"}),
    [](const testing::TestParamInfo<Expected> &info) { return std::string(info.param.code); });

} // namespace
