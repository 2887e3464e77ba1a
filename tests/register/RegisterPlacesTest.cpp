// The window's register and the dated places come from one converter: a code
// the window can put into a tax code must be one a reader of it knows.

#include "ComuneRegister.h"
#include "PlaceHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path RegisterDir = REGISTER_DIR;

TEST(RegisterAndPlaces, EveryEntryIsAPlaceUnderItsLatestProvince)
{
    std::ifstream file(RegisterDir / ComuneRegisterFileName, std::ios::binary);
    ASSERT_TRUE(file) << "cannot open the register in " << RegisterDir;
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), TComuneRecord::Size);

    std::size_t entries = 0;
    for (std::size_t at = 0; at + TComuneRecord::Size <= bytes.size(); at += TComuneRecord::Size, ++entries) {
        const TComuneRecord record = TComuneRecord::fromBytes(bytes.data() + at);
        SCOPED_TRACE(ComuneEntryText(record) + " " + record.Code.str());
        const auto periods = places::PeriodsOf(record.Code.view());
        ASSERT_FALSE(periods.empty()) << "the register offers a code no reader knows";
        EXPECT_EQ(periods.back().province(), record.Province.view());
    }
    // every code of the register, and more: codes that ended before 1880
    EXPECT_LT(entries, places::CodeCount());
}

} // namespace
