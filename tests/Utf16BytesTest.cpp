#include "Utf16Bytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using text::ByteOrder;
using text::Utf16Decoder;

namespace {

using namespace std::string_literals;

struct Utf16Case
{
    const char *name;
    ByteOrder order;
    std::string bytes;
    std::string utf8;
};

const char *const Replacement = "\xEF\xBF\xBD";
const char *const Grinning = "\xF0\x9F\x98\x80"; // U+1F600, the pair D83D DE00

std::string decoded(ByteOrder order, const std::vector<std::string_view> &pieces)
{
    Utf16Decoder decoder(order);
    std::string out;
    for (const auto piece : pieces)
        decoder.append(piece, out);
    decoder.finish(out);
    return out;
}

class Utf16Pieces : public testing::TestWithParam<Utf16Case>
{
};

// Whole, cut once at every byte, cut twice at every pair of bytes, and a byte
// at a time: the pieces a read can leave must not change the text.
TEST_P(Utf16Pieces, ReadsTheSameHoweverTheBytesAreCut)
{
    const auto &[name, order, bytes, utf8] = GetParam();
    const std::string_view all = bytes;
    EXPECT_EQ(decoded(order, {all}), utf8) << "whole";
    for (std::size_t cut = 0; cut <= all.size(); ++cut)
        EXPECT_EQ(decoded(order, {all.substr(0, cut), all.substr(cut)}), utf8) << "cut at " << cut;
    for (std::size_t first = 0; first <= all.size(); ++first) {
        for (std::size_t second = first; second <= all.size(); ++second) {
            EXPECT_EQ(
                decoded(order, {all.substr(0, first), all.substr(first, second - first), all.substr(second)}), utf8)
                << "cut at " << first << " and " << second;
        }
    }
    std::vector<std::string_view> bytewise;
    for (std::size_t at = 0; at < all.size(); ++at)
        bytewise.push_back(all.substr(at, 1));
    EXPECT_EQ(decoded(order, bytewise), utf8) << "a byte at a time";
}

INSTANTIATE_TEST_SUITE_P(Utf16, Utf16Pieces,
    testing::Values(Utf16Case{"ASCII little endian", ByteOrder::LittleEndian, "A\0b\0\r\0\n\0"s, "Ab\r\n"},
        Utf16Case{"ASCII big endian", ByteOrder::BigEndian, "\0A\0b\0\r\0\n"s, "Ab\r\n"},
        Utf16Case{"ò little endian", ByteOrder::LittleEndian, "\xF2\0"s, "ò"},
        Utf16Case{"ò big endian", ByteOrder::BigEndian, "\0\xF2"s, "ò"},
        // The same two bytes the other way round are U+F200.
        Utf16Case{"bytes of ò read in the other order", ByteOrder::LittleEndian, "\0\xF2"s, "\xEF\x88\x80"},
        Utf16Case{"euro sign, three bytes of UTF-8", ByteOrder::BigEndian, "\x20\xAC"s, "€"},
        Utf16Case{"NUL unit", ByteOrder::LittleEndian, "a\0\0\0b\0"s, "a\0b"s},
        Utf16Case{"pair little endian", ByteOrder::LittleEndian, "x\0\x3D\xD8\x00\xDEy\0"s, "x"s + Grinning + "y"},
        Utf16Case{"pair big endian", ByteOrder::BigEndian, "\0x\xD8\x3D\xDE\x00\0y"s, "x"s + Grinning + "y"},
        Utf16Case{"high surrogate then a letter", ByteOrder::LittleEndian,
            "\x3D\xD8"
            "A\0"s,
            Replacement + "A"s},
        Utf16Case{"high surrogate at the end", ByteOrder::BigEndian, "\0A\xD8\x3D"s, "A"s + Replacement},
        Utf16Case{"low surrogate alone", ByteOrder::BigEndian, "\xDE\x00\0A"s, Replacement + "A"s},
        Utf16Case{"two high surrogates, then a low one", ByteOrder::LittleEndian, "\x3D\xD8\x3D\xD8\x00\xDE"s,
            Replacement + std::string(Grinning)},
        Utf16Case{"odd last byte", ByteOrder::LittleEndian, "A\0B"s, "A"},
        Utf16Case{"odd last byte after a high surrogate", ByteOrder::BigEndian, "\xD8\x3D\xDE"s, Replacement},
        Utf16Case{"one byte", ByteOrder::BigEndian, "\xD8"s, ""},
        Utf16Case{"nothing", ByteOrder::LittleEndian, ""s, ""}),
    [](const testing::TestParamInfo<Utf16Case> &info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Utf16ByteOrder, TheMarkTellsTheOrder)
{
    EXPECT_EQ(text::Utf16ByteOrder("\xFF\xFE"
                                   "A\0"s),
        ByteOrder::LittleEndian);
    EXPECT_EQ(text::Utf16ByteOrder("\xFE\xFF\0A"s), ByteOrder::BigEndian);
    EXPECT_EQ(text::Utf16ByteOrder("\xFF"), std::nullopt);
    EXPECT_EQ(text::Utf16ByteOrder("\xEF\xBB\xBF"
                                   "A"),
        std::nullopt);
    EXPECT_EQ(text::Utf16ByteOrder("AB"), std::nullopt);
}

TEST(Utf16Decoder, StartsAfreshAfterItsEnd)
{
    // A high surrogate and a half unit left at one end do not reach the next text.
    Utf16Decoder decoder(ByteOrder::LittleEndian);
    std::string out;
    decoder.append("\x3D\xD8"
                   "A"s,
        out);
    decoder.finish(out);
    EXPECT_EQ(out, Replacement);
    out.clear();
    decoder.append("\x00\xDE"s, out);
    decoder.finish(out);
    EXPECT_EQ(out, Replacement);
}

} // namespace
