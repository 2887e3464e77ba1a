#include "Commands.h"

#include "Input.h"
#include "Messages.h"
#include "Output.h"
#include "Printable.h"
#include "StandardOutput.h"
#include "Usage.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <iostream>

namespace cli {

namespace {

int worse(int a, int b) { return std::max(a, b); }

bool isJson(Format format) { return format == Format::Json || format == Format::JsonLines; }

int statusOf(const reading::CheckResult &check)
{
    return check.verdict == reading::Verdict::Invalid ? ExitInvalid : ExitOk;
}

// Objects for arguments go into one array, written at the end; those for the
// lines of standard input are written one per line as they come.
class JsonAnswers
{
public:
    explicit JsonAnswers(bool perLine)
        : m_perLine(perLine)
    {
    }
    void add(Json object)
    {
        if (m_perLine)
            Write(DumpJson(object, -1) + '\n');
        else
            m_list.push_back(std::move(object));
    }
    void finish()
    {
        if (!m_perLine)
            Write(DumpJson(m_list, 2) + '\n');
    }

private:
    bool m_perLine;
    Json m_list = Json::array();
};

} // namespace

namespace {

// The answers' lines, gathered to be written many at a time, a megabyte a
// write (each write costs the system something besides its bytes): a line is
// put together in place, not appended piece by piece.
class AnswerLines
{
public:
    static constexpr std::size_t Gathered = 1 << 20;

    // Where the next n bytes go, with 16 more to spare; what is gathered is
    // written first when there is no room.
    char *room(std::size_t n)
    {
        if (m_used + n + Spare > m_buffer.size()) {
            flush();
            if (n + Spare > m_buffer.size())
                m_buffer.resize(n + Spare);
        }
        return m_buffer.data() + m_used;
    }
    void added(std::size_t n) { m_used += n; }
    void add(std::string_view text)
    {
        std::memcpy(room(text.size()), text.data(), text.size());
        m_used += text.size();
    }
    std::size_t size() const { return m_used; }
    void flush()
    {
        // Emptied first: a failed write is not tried again with the same bytes.
        const std::size_t used = std::exchange(m_used, 0);
        Write(std::string_view(m_buffer.data(), used));
    }

private:
    static constexpr std::size_t Spare = 16;
    std::vector<char> m_buffer = std::vector<char>(Gathered + 4096);
    std::size_t m_used = 0;
};

// A verdict between its tabs, in 16 bytes: copied whole, counted by size.
struct VerdictPiece
{
    char text[16] = {};
    std::size_t size = 0;
};

VerdictPiece pieceOf(reading::Verdict verdict)
{
    VerdictPiece piece;
    const std::string_view word = reading::VerdictWord(verdict);
    piece.text[0] = '\t';
    std::copy(word.begin(), word.end(), piece.text + 1);
    piece.text[word.size() + 1] = '\t';
    piece.size = word.size() + 2;
    return piece;
}

} // namespace

int CheckCodes(const std::vector<std::string> &arguments, Format format, bool lineBuffered)
{
    const auto today = Today();
    Codes codes(arguments, lineBuffered);
    JsonAnswers json(format == Format::JsonLines || codes.readsInput());
    int status = ExitOk;
    // Answers nobody waits for go out many at a time.
    const bool gathered = !codes.answersAwaited();
    AnswerLines lines;
    const VerdictPiece pieces[] = {
        pieceOf(reading::Verdict::Invalid), pieceOf(reading::Verdict::Valid), pieceOf(reading::Verdict::Note)};
    std::string escaped;
    std::string messages;
    // Kept from code to code, so that a long list allocates nothing per code.
    reading::DecodedCode decoded;
    const reading::CheckResult &check = decoded.check;
    try {
        for (std::string_view code; codes.next(code);) {
            reading::Decode(code, today, reading::Normalize::No, decoded);
            status = worse(status, statusOf(check));
            if (format == Format::Quiet) {
                // Like grep -q: the first invalid code settles the answer.
                if (status != ExitOk)
                    break;
            } else if (isJson(format)) {
                json.add(CheckJson(code, check));
            } else {
                std::string_view shown = code;
                if (!IsPrintable(code)) {
                    escaped.clear();
                    AppendPrintable(escaped, code);
                    shown = escaped;
                }
                const VerdictPiece &piece = pieces[static_cast<std::size_t>(check.verdict)];
                char *at = lines.room(shown.size() + piece.size + 1);
                // A code's sixteen bytes in a copy of fixed size, nearly every line.
                if (shown.size() == 16)
                    std::memcpy(at, shown.data(), 16);
                else
                    std::memcpy(at, shown.data(), shown.size());
                std::memcpy(at + shown.size(), piece.text, sizeof piece.text);
                const bool said = !check.reasons.empty() || !check.notes.empty();
                at[shown.size() + piece.size] = '\n';
                lines.added(shown.size() + piece.size + (said ? 0 : 1));
                // Worded only when there is something to say.
                if (said) {
                    escaped.clear();
                    messages = MessagesLine(check);
                    AppendPrintable(escaped, messages);
                    escaped += '\n';
                    lines.add(escaped);
                }
                if (!gathered || lines.size() >= AnswerLines::Gathered)
                    lines.flush();
            }
        }
    } catch (const WriteError &) {
        throw;
    } catch (...) {
        // What was answered before a fault is written before it is told.
        lines.flush();
        throw;
    }
    lines.flush();
    if (isJson(format))
        json.finish();
    return status;
}

int DecodeCodes(const std::vector<std::string> &arguments, Format format, bool lineBuffered)
{
    const auto today = Today();
    Codes codes(arguments, lineBuffered);
    JsonAnswers json(format == Format::JsonLines || codes.readsInput());
    int status = ExitOk;
    bool first = true;
    for (std::string_view code; codes.next(code);) {
        const auto decoded = reading::Decode(code, today);
        status = worse(status, statusOf(decoded.check));
        if (isJson(format)) {
            json.add(DecodedJson(code, decoded));
        } else {
            Write((first ? "" : "\n") + DecodedText(code, decoded));
            first = false;
        }
    }
    if (isJson(format))
        json.finish();
    return status;
}

int PrintVariants(const std::vector<std::string> &arguments, Format format, bool lineBuffered)
{
    const auto today = Today();
    Codes codes(arguments, lineBuffered);
    JsonAnswers json(format == Format::JsonLines || codes.readsInput());
    int status = ExitOk;
    for (std::string_view code; codes.next(code);) {
        const auto check = reading::Check(code, today);
        std::vector<std::string> variants;
        if (check.kind == reading::CodeKind::Numeric && check.verdict != reading::Verdict::Invalid) {
            std::cerr << "codfisc: " << Printable(code) << ": un codice numerico non ha varianti omocodiche.\n";
            status = worse(status, ExitUsage);
        } else if (check.verdict == reading::Verdict::Invalid) {
            if (format == Format::Text)
                std::cerr << "codfisc: " << Printable(code) << ": " << Printable(MessagesLine(check)) << '\n';
            status = worse(status, ExitInvalid);
        } else {
            variants = reading::Variants(code);
        }
        if (isJson(format)) {
            Json object = CheckJson(code, check);
            object["variants"] = variants;
            json.add(std::move(object));
        } else {
            std::string out;
            for (const auto &variant : variants) {
                out += variant;
                out += '\n';
            }
            Write(out);
        }
    }
    if (isJson(format))
        json.finish();
    return status;
}

int EncodePerson(const reading::PersonQuery &person, bool json)
{
    const auto encoded = reading::Encode(person);
    // Data that cannot be anybody's, or a place that names none or several, is a
    // wrong command, not a wrong code.
    int status = encoded.code.empty() ? ExitInvalid : ExitOk;
    for (const auto &error : encoded.errors) {
        if (error.id == "surname" || error.id == "name" || error.id == "date" || error.id == "sex"
            || error.id == "place-unknown" || error.id == "place-ambiguous")
            status = ExitUsage;
    }
    if (json) {
        Write(DumpJson(EncodedJson(encoded), 2) + '\n');
        return status;
    }
    for (const auto &error : encoded.errors) {
        if (status == ExitUsage)
            std::cerr << UsageMessage(Printable(reading::messages::Text(error)));
        else
            std::cerr << "codfisc: " << Printable(reading::messages::Text(error)) << '\n';
    }
    if (encoded.code.empty())
        return status;
    // The code alone on standard output, for cf=$(codfisc encode ...).
    Write(encoded.code + '\n');
    // The code first: what follows on stderr is about it.
    FlushOutput();
    if (!encoded.olderPracticeCode.empty())
        std::cerr << "codice secondo l'uso prima del 2011 (lettere accentate omesse): " << encoded.olderPracticeCode
                  << '\n';
    std::cerr << "luogo: " << reading::messages::IsoPeriodText(*encoded.place) << '\n';
    for (const auto *other : encoded.otherPlaces)
        std::cerr << "altro codice dello stesso nome: " << reading::messages::IsoPeriodText(*other) << '\n';
    for (const auto &note : encoded.notes)
        std::cerr << "nota: " << Printable(reading::messages::Text(note)) << '\n';
    return status;
}

int MatchPerson(const std::string &code, const reading::PersonQuery &person, bool json)
{
    const auto match = reading::Match(code, person);
    if (json) {
        Write(DumpJson(MatchJson(code, match), 2) + '\n');
    } else {
        std::string out = Printable(code) + '\t' + std::string(reading::VerdictWord(match.check.verdict)) + '\t'
            + Printable(MessagesLine(match.check)) + '\n';
        for (const auto &field : match.fields) {
            const char *state = field.state == reading::FieldState::Matched ? "matched"
                : field.state == reading::FieldState::Mismatched            ? "mismatched"
                                                                            : "unknown";
            out += field.field + '\t' + state + '\t' + Printable(reading::messages::Text(field.hint)) + '\n';
        }
        Write(out);
    }
    return match.matches() ? ExitOk : ExitInvalid;
}

} // namespace cli
