#include "CountedString.h"

#include <gtest/gtest.h>

TEST(CountedString, AssignmentKeepsTheFirstCharacters)
{
    TCountedString<4> code("H501X");
    EXPECT_EQ(code.view(), "H501");
    code = "F2";
    EXPECT_EQ(code.view(), "F2");
}

TEST(CountedString, AppendToAFullStringIsDropped)
{
    TCountedString<2> digits;
    for (char c : {'6', '0', '1'})
        digits.append(c);
    EXPECT_EQ(digits.view(), "60");
}

TEST(CountedString, StoredFormIsLengthThenZeroFilledCharacters)
{
    const TCountedString<4> code("AB");
    unsigned char bytes[5];
    std::fill(std::begin(bytes), std::end(bytes), 0xFF);
    code.writeTo(bytes);
    const unsigned char expected[5] = {2, 'A', 'B', 0, 0};
    EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), std::begin(expected)));
}

TEST(CountedString, LengthByteOverCapacityIsClamped)
{
    const unsigned char bytes[] = {200, 'R', 'M'};
    TCountedString<2> province;
    province.readFrom(bytes);
    EXPECT_EQ(province.view(), "RM");
}
