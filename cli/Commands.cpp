#include "Commands.h"

#include "Output.h"

#include <algorithm>
#include <iostream>

namespace cli {

reading::Date Today() { return reading::Date{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}; }

int CheckCodes(const std::vector<std::string> &codes)
{
    const auto today = Today();
    bool anyInvalid = false;
    std::string out;
    for (const auto &code : codes) {
        const auto check = reading::Check(code, today);
        anyInvalid = anyInvalid || check.verdict == reading::Verdict::Invalid;
        out += code;
        out += '\t';
        out += reading::VerdictWord(check.verdict);
        out += '\t';
        out += MessagesLine(check);
        out += '\n';
    }
    std::cout << out << std::flush;
    return anyInvalid ? ExitInvalid : ExitOk;
}

int DecodeCodes(const std::vector<std::string> &codes, bool json)
{
    const auto today = Today();
    bool anyInvalid = false;
    Json list = Json::array();
    std::string text;
    for (const auto &code : codes) {
        const auto decoded = reading::Decode(code, today);
        anyInvalid = anyInvalid || decoded.check.verdict == reading::Verdict::Invalid;
        if (json) {
            list.push_back(DecodedJson(code, decoded));
        } else {
            if (!text.empty())
                text += '\n';
            text += DecodedText(code, decoded);
        }
    }
    if (json)
        std::cout << list.dump(2) << '\n';
    else
        std::cout << text;
    std::cout << std::flush;
    return anyInvalid ? ExitInvalid : ExitOk;
}

int PrintVariants(const std::string &code)
{
    const auto check = reading::Check(code, Today());
    if (check.verdict == reading::Verdict::Invalid) {
        std::cerr << "codfisc: " << code << ": " << MessagesLine(check) << '\n';
        return ExitInvalid;
    }
    std::string out;
    for (const auto &variant : reading::Variants(code)) {
        out += variant;
        out += '\n';
    }
    std::cout << out << std::flush;
    return ExitOk;
}

int EncodePerson(const reading::PersonQuery &person, bool json)
{
    const auto encoded = reading::Encode(person);
    if (json) {
        std::cout << EncodedJson(encoded).dump(2) << '\n' << std::flush;
    } else if (encoded.code.empty()) {
        for (const auto &error : encoded.errors)
            std::cerr << "codfisc: " << error.message << '\n';
    } else {
        std::cout << encoded.code << '\n';
        if (!encoded.olderPracticeCode.empty())
            std::cout << "older practice (before 2011, accented letters left out): " << encoded.olderPracticeCode
                      << '\n';
        std::cout << "place: " << PeriodText(*encoded.place) << '\n';
        for (const auto *other : encoded.otherPlaces)
            std::cout << "other code of the name: " << PeriodText(*other) << '\n';
        for (const auto &note : encoded.notes)
            std::cout << "note: " << note.id << ": " << note.message << '\n';
        std::cout << std::flush;
    }
    // A place that names none or several is the command to mend, as a usage error is.
    const bool placeUnclear = std::any_of(encoded.errors.begin(), encoded.errors.end(),
        [](const reading::Finding &error) { return error.id == "place-unknown" || error.id == "place-ambiguous"; });
    return placeUnclear ? ExitUsage : encoded.code.empty() ? ExitInvalid : ExitOk;
}

int MatchPerson(const std::string &code, const reading::PersonQuery &person, bool json)
{
    const auto match = reading::Match(code, person);
    if (json) {
        std::cout << MatchJson(code, match).dump(2) << '\n';
    } else {
        std::cout << code << '\t' << reading::VerdictWord(match.check.verdict) << '\t' << MessagesLine(match.check)
                  << '\n';
        for (const auto &field : match.fields) {
            const char *state = field.state == reading::FieldState::Matched ? "matched"
                : field.state == reading::FieldState::Mismatched            ? "mismatched"
                                                                            : "unknown";
            std::cout << field.field << '\t' << state << '\t' << field.hint << '\n';
        }
    }
    std::cout << std::flush;
    return match.matches() ? ExitOk : ExitInvalid;
}

} // namespace cli
