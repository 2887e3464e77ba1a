#include "Wording.h"

#include <atomic>

namespace text {

namespace {

std::atomic<Translation> translation{nullptr};

} // namespace

void UseTranslation(Translation translate) { translation.store(translate, std::memory_order_relaxed); }

Translation TranslationInUse() { return translation.load(std::memory_order_relaxed); }

std::string Said(const char *context, const char *text, std::initializer_list<std::string_view> values)
{
    const Translation translate = translation.load(std::memory_order_relaxed);
    // Untranslated, the text is read where it stands, not copied first.
    std::string translated;
    std::string_view pattern = text;
    if (translate) {
        translated = translate(context, text);
        pattern = translated;
    }
    if (values.size() == 0) {
        if (translate)
            return translated;
        return std::string(pattern);
    }
    std::string out;
    out.reserve(pattern.size() + 32);
    // The text between the values in one piece each.
    std::size_t from = 0;
    for (std::size_t at = pattern.find('%'); at != std::string_view::npos; at = pattern.find('%', at + 1)) {
        if (at + 1 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[at + 1] - '1');
            if (n < values.size()) {
                out.append(pattern.substr(from, at - from));
                out += values.begin()[n];
                from = at + 2;
                ++at;
            }
        }
    }
    out.append(pattern.substr(from));
    return out;
}

} // namespace text
