#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A string of at most N single-byte characters, laid out as it is stored in
// the program's files: a length byte, then N character bytes of which only
// the first "length" count.
template <std::size_t N>
class TCountedString
{
    static_assert(N > 0 && N < 256, "the length must fit in one byte");

public:
    static constexpr std::size_t Capacity = N;

    TCountedString() = default;
    TCountedString(std::string_view text) { assign(text); } // NOLINT: reads like the assignment it is

    TCountedString &operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }

    // A longer text keeps its first N characters.
    void assign(std::string_view text)
    {
        m_length = static_cast<std::uint8_t>(std::min(text.size(), N));
        std::copy_n(text.begin(), m_length, m_chars.begin());
    }

    // An append to a full string is dropped.
    void append(char c)
    {
        if (m_length < N)
            m_chars[m_length++] = c;
    }

    void clear() { m_length = 0; }

    std::size_t size() const { return m_length; }
    bool empty() const { return m_length == 0; }
    bool full() const { return m_length == N; }
    char operator[](std::size_t i) const { return m_chars[i]; }

    std::string_view view() const { return {m_chars.data(), m_length}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); } // NOLINT: lets it stand where text is expected

    // The stored form: length byte, then all N character bytes. A length byte
    // larger than N is taken as N, so nothing beyond the field is ever read.
    void readFrom(const unsigned char *bytes)
    {
        m_length = std::min<std::uint8_t>(bytes[0], N);
        std::copy_n(bytes + 1, N, m_chars.begin());
    }
    void writeTo(unsigned char *bytes) const
    {
        bytes[0] = m_length;
        std::fill_n(bytes + 1, N, 0);
        std::copy_n(m_chars.begin(), m_length, bytes + 1);
    }

    friend bool operator==(const TCountedString &a, const TCountedString &b) { return a.view() == b.view(); }

private:
    std::uint8_t m_length = 0;
    std::array<char, N> m_chars{};
};
