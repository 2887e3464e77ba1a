#include "Unicode.h"

#include <gtest/gtest.h>

namespace {

struct StartCase
{
    const char *name;
    const char *text;
    std::size_t most;
    const char *start;
};

class Utf8Start : public testing::TestWithParam<StartCase>
{
};

TEST_P(Utf8Start, CutsNoCharacterInTwo)
{
    const auto &[name, text, most, start] = GetParam();
    EXPECT_EQ(text::Utf8Start(text, most), start);
}

// ò is two bytes, € three, 😀 four.
INSTANTIATE_TEST_SUITE_P(Text, Utf8Start,
    testing::Values(StartCase{"short enough", "Paternò", 8, "Paternò"}, StartCase{"ASCII cut", "Rossi", 3, "Ros"},
        StartCase{"cut after a character", "aò€", 3, "aò"}, StartCase{"cut inside ò", "aò€", 2, "a"},
        StartCase{"cut inside €", "a€b", 3, "a"}, StartCase{"cut inside 😀", "😀x", 3, ""},
        StartCase{"cut after 😀", "😀x", 4, "😀"}, StartCase{"nothing wanted", "abc", 0, ""}),
    [](const testing::TestParamInfo<StartCase> &info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace
