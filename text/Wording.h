#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text of the floors below the window for the program's catalogue:
// lupdate takes CALCOD_WORDING(context, text) as it takes QT_TRANSLATE_NOOP
// (cmake/Catalogue.cmake). Here the text stays what it is, in Italian.
#define CALCOD_WORDING(context, text) text

namespace text {

// A program with a translation gives it for the marked texts: translate gets
// a text with its context as marked and gives it back in the language shown.
// Without one, the Italian. Set before anything is worded.
using Translation = std::string (*)(const char *context, const char *text);
void UseTranslation(Translation translate);
// The translation given, or nullptr.
Translation TranslationInUse();

// A marked text in the language shown, its %1 … %9 replaced by values in one
// pass (a value that holds "%1" stays as it is), in whatever order the
// language puts them.
std::string Said(const char *context, const char *text, std::initializer_list<std::string_view> values = {});

} // namespace text
