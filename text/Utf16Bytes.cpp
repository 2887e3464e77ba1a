#include "Utf16Bytes.h"

#include "Unicode.h"

namespace text {

namespace {

constexpr bool IsHigh(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLow(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::optional<ByteOrder> Utf16ByteOrder(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE"))
        return ByteOrder::LittleEndian;
    if (bytes.starts_with("\xFE\xFF"))
        return ByteOrder::BigEndian;
    return std::nullopt;
}

void Utf16Decoder::appendUnit(char16_t unit, std::string &out)
{
    if (m_high != 0) {
        const char32_t high = m_high;
        m_high = 0;
        if (IsLow(unit)) {
            AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00u));
            return;
        }
        AppendUtf8(out, Replacement);
    }
    if (IsHigh(unit))
        m_high = unit;
    else if (IsLow(unit))
        AppendUtf8(out, Replacement);
    else
        AppendUtf8(out, unit);
}

void Utf16Decoder::append(std::string_view bytes, std::string &out)
{
    const auto unitOf = [this](unsigned char first, unsigned char second) {
        return static_cast<char16_t>(m_little ? first | second << 8 : first << 8 | second);
    };
    std::size_t at = 0;
    if (m_halfUnit && !bytes.empty()) {
        m_halfUnit = false;
        appendUnit(unitOf(m_firstByte, static_cast<unsigned char>(bytes[0])), out);
        at = 1;
    }
    out.reserve(out.size() + bytes.size());
    for (; at + 1 < bytes.size(); at += 2)
        appendUnit(unitOf(static_cast<unsigned char>(bytes[at]), static_cast<unsigned char>(bytes[at + 1])), out);
    if (at < bytes.size()) {
        m_halfUnit = true;
        m_firstByte = static_cast<unsigned char>(bytes[at]);
    }
}

void Utf16Decoder::finish(std::string &out)
{
    if (m_high != 0)
        AppendUtf8(out, Replacement);
    m_high = 0;
    m_halfUnit = false;
}

} // namespace text
