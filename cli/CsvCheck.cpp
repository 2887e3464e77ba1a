#include "Commands.h"
#include "CsvRecords.h"
#include "System.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

constexpr std::string_view CodeColumnName = "codice_fiscale";
constexpr std::size_t FlushBytes = 1 << 16;
constexpr std::size_t ProgressEvery = 1 << 16; // records

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i])
            return false;
    }
    return true;
}

// By hand: printf's formatting was a quarter of the time of a large file.
void appendDate(std::string &out, reading::Date day)
{
    const auto year = static_cast<unsigned>(static_cast<int>(day.year()));
    const auto month = static_cast<unsigned>(day.month());
    const auto dayOfMonth = static_cast<unsigned>(day.day());
    const char text[10] = {static_cast<char>('0' + year / 1000 % 10), static_cast<char>('0' + year / 100 % 10),
        static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10), '-',
        static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10), '-',
        static_cast<char>('0' + dayOfMonth / 10), static_cast<char>('0' + dayOfMonth % 10)};
    out.append(text, sizeof text);
}

class Output
{
public:
    Output() { m_text.reserve(FlushBytes * 2); }
    ~Output() { flush(); }
    std::string &text() { return m_text; }
    void maybeFlush()
    {
        if (m_text.size() >= FlushBytes)
            flush();
    }
    void flush()
    {
        if (!m_text.empty())
            std::fwrite(m_text.data(), 1, m_text.size(), stdout);
        m_text.clear();
        std::fflush(stdout);
    }

private:
    std::string m_text;
};

// Shows how far the file is read, only to a person watching a terminal.
class Progress
{
public:
    Progress(std::FILE *file, bool wanted)
    {
        struct stat status
        {
        };
        if (wanted && isatty(STDERR_FILENO) && fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode))
            m_total = static_cast<std::size_t>(status.st_size);
    }
    ~Progress()
    {
        if (m_shown)
            std::fputs("\r\033[K", stderr);
    }
    void show(std::size_t records, std::size_t bytes)
    {
        if (m_total == 0 || records % ProgressEvery != 0)
            return;
        std::fprintf(stderr, "\rcodfisc: %zu rows, %zu%%", records, m_total ? bytes * 100 / m_total : 100);
        m_shown = true;
    }

private:
    std::size_t m_total = 0;
    bool m_shown = false;
};

struct FileCloser
{
    void operator()(std::FILE *file) const
    {
        if (file != stdin)
            std::fclose(file);
    }
};

} // namespace

int CheckCsv(const std::string &path)
{
    const bool fromStdin = path == "-";
    std::unique_ptr<std::FILE, FileCloser> file(fromStdin ? stdin : OpenForReading(path));
    if (!file) {
        std::cerr << "codfisc: cannot open " << path << ": " << std::strerror(errno) << '\n';
        return ExitUsage;
    }

    const auto today = Today();
    CsvRecords records(file.get());
    Output output;
    Progress progress(file.get(), !fromStdin);
    bool anyInvalid = false;
    try {
        if (!records.next()) {
            std::cerr << "codfisc: " << (fromStdin ? "standard input" : path) << ": no header row\n";
            return ExitUsage;
        }
        std::size_t column = 0;
        const auto header = records.fields();
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (sameIgnoringCase(header[i], CodeColumnName)) {
                column = i;
                break;
            }
        }
        auto &out = output.text();
        out += records.text();
        out += ",verdict,reasons,sex,birth_date,place_code\n";

        std::size_t count = 0;
        while (records.next()) {
            if (records.fieldCount() <= column)
                throw CsvError(records.line(),
                    "the row has " + std::to_string(records.fieldCount()) + " fields; the code is in field "
                        + std::to_string(column + 1));
            const auto decoded = reading::Decode(records.field(column), today);
            anyInvalid = anyInvalid || decoded.check.verdict == reading::Verdict::Invalid;
            out += records.text();
            out += ',';
            out += reading::VerdictWord(decoded.check.verdict);
            out += ',';
            for (std::size_t i = 0; i < decoded.check.reasons.size(); ++i) {
                if (i > 0)
                    out += ';';
                out += decoded.check.reasons[i].id;
            }
            out += ',';
            if (decoded.sex)
                out += *decoded.sex;
            out += ',';
            if (decoded.birthDate)
                appendDate(out, *decoded.birthDate);
            out += ',';
            out += decoded.placeCode;
            out += '\n';
            output.maybeFlush();
            progress.show(++count, records.bytesRead());
        }
    } catch (const std::runtime_error &error) { // a malformed record (CsvError) or a failed read
        output.flush();
        std::cerr << "codfisc: " << (fromStdin ? "standard input" : path) << ": " << error.what() << '\n';
        return ExitUsage;
    }
    return anyInvalid ? ExitInvalid : ExitOk;
}

} // namespace cli
