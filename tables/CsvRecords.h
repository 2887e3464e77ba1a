#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reading delimited text record by record through one fixed buffer, so that
// memory stays the same however long the file is. Quoted fields may hold the
// delimiter, doubled quotes and line breaks; a UTF-8 byte order mark at the
// start and CR before LF are dropped. Faults throw TableError naming the file.
namespace tables {

class CsvRecords
{
public:
    // name is for messages.
    CsvRecords(std::FILE *file, std::string name);
    // A text already in memory, such as a whole file read and converted.
    CsvRecords(std::string_view text, std::string name);

    // The start of the file, read ahead to find its delimiter and encoding;
    // call before next().
    std::string_view peek();
    void setDelimiter(char delimiter)
    {
        m_delimiter = delimiter;
        settle();
    }
    bool hadByteOrderMark() const { return m_byteOrderMark; }
    // Whether the first line ended in CR LF.
    bool crlf() const { return m_crlf; }

    // The next record, an empty line too; false at the end. Throws
    // TableError for a malformed record.
    bool next() { return (m_plainLines && nextPlainLine()) || nextRecord(); }
    // The next record only when it is a plain line already read, found
    // without moving the records before it: they stay valid.
    bool nextPlain() { return m_plainLines && nextPlainLine(); }

    // The record as it stood in the file, lines joined by LF.
    std::string_view text() const { return m_text; }
    // The line the record starts on, from 1.
    std::size_t line() const { return m_firstLine; }
    std::size_t fieldCount() const { return m_fieldCount; }
    // Field column of the record, its quotes taken off; empty past the last.
    std::string_view field(std::size_t column) const
    {
        if (column >= m_spans.size())
            return {};
        return valueOf(m_spans[column]);
    }
    // Of a plain record only this field is found (field() gives nothing,
    // wantedValue() this one); a record that is not plain is read whole.
    void setWantedField(std::size_t column)
    {
        m_wanted = column;
        settle();
    }
    std::size_t wantedField() const { return m_wanted; }
    // Whether only the wanted field was found of this record.
    bool onlyWantedField() const { return m_plain && m_wanted != NoField; }
    std::string_view wantedValue() const { return valueOf(m_wantedSpan); }
    // Every field of the record after all, for a reader asked for the whole.
    void findEveryField();
    // Whether the record is ASCII without quotes, its fields as they stand.
    bool plain() const { return m_plain; }
    // A field's doubled quotes made single, once it is taken as a value.
    static void UndoubleQuotes(std::string &field);
    // Only fieldCount() is wanted of a plain record, and field() is not
    // asked: its fields are counted, not found.
    void setCountOnly(bool countOnly)
    {
        m_countOnly = countOnly;
        settle();
    }

    std::size_t bytesRead() const { return m_bytesRead; }

    // Longest record accepted: an unclosed quote must not swallow the file.
    static constexpr std::size_t MaxRecordBytes = 1 << 20;
    static constexpr std::size_t PeekBytes = 1 << 16;
    // Bytes kept readable after the last one read, so that the scans may
    // load a whole word where a line ends.
    static constexpr std::size_t Slack = 8;

private:
    static constexpr std::size_t NoField = static_cast<std::size_t>(-1);

    std::string_view valueOf(std::pair<std::size_t, std::size_t> span) const
    {
        const std::string_view value(m_text.data() + span.first, span.second - span.first);
        // A plain field with no blank at its ends, as most are, is as it stands.
        if (m_plain && (value.empty() || (!isBlank(value.front()) && !isBlank(value.back()))))
            return value;
        return unquoted(value);
    }
    bool nextRecord();
    bool readLine(std::string_view &line);
    // The next record when it is a plain line already wholly in the buffer,
    // read eight bytes at a time for its line end, its delimiters and the
    // wanted field at once; false, nothing taken, for any other.
    bool nextPlainLine();
    // Whether nextPlainLine may be tried, from the settings.
    void settle();
    bool fill();
    enum class Scan { Complete, Open };
    Scan scan();

    // A tab is a blank around a quoted field, unless it is the delimiter.
    bool isBlank(char c) const { return c == ' ' || (c == '\t' && m_delimiter != '\t'); }
    // A field's text, blanks around it and its quotes taken off.
    std::string_view unquoted(std::string_view value) const;
    [[noreturn]] void fail(std::size_t line, const std::string &message) const;

    std::FILE *m_file;
    std::string m_name;
    char m_delimiter = ',';
    bool m_byteOrderMark = false;
    bool m_crlf = false;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_atStart = true;
    std::size_t m_bytesRead = 0;
    std::size_t m_lineNumber = 0;

    std::string_view m_text; // into m_buffer or m_joined
    std::string m_joined;    // a record of several lines
    std::size_t m_firstLine = 0;
    std::size_t m_fieldCount = 0;
    bool m_plain = false;
    bool m_countOnly = false;
    bool m_plainLines = false;
    std::size_t m_wanted = NoField;
    std::pair<std::size_t, std::size_t> m_wantedSpan{0, 0};
    std::vector<std::pair<std::size_t, std::size_t>> m_spans; // of each field in m_text, quotes included
};

} // namespace tables
