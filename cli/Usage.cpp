#include "Usage.h"

#include "NameIndex.h"
#include "Printable.h"

#include <algorithm>

namespace cli {

namespace {

// The group names CLI11 gives by itself, in Italian: subcommands added by
// anyone get them too.
class ItalianFormatter : public CLI::Formatter
{
public:
    ItalianFormatter()
    {
        label("Usage", "Uso");
        label("OPTIONS", "OPZIONI");
        label("SUBCOMMAND", "COMANDO");
        label("SUBCOMMANDS", "COMANDI");
        label("Positionals", "Argomenti");
        label("REQUIRED", "(obblig.)");
        label("TEXT", "TESTO");
        label("Needs", "richiede");
        label("Excludes", "esclude");
        column_width(34);
    }
    std::string make_group(
        std::string group, bool isPositional, std::vector<const CLI::Option *> options) const override
    {
        return CLI::Formatter::make_group(group == "Options" ? "Opzioni" : group, isPositional, std::move(options));
    }
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits from a to b in any case, a swap of neighbours counting one.
std::size_t distance(std::string_view a, std::string_view b)
{
    std::string lowerA(a), lowerB(b);
    std::transform(lowerA.begin(), lowerA.end(), lowerA.begin(), lower);
    std::transform(lowerB.begin(), lowerB.end(), lowerB.begin(), lower);
    return placesearch::EditDistance(lowerA, lowerB);
}

std::string inGuillemets(std::string_view text) { return "«" + std::string(text) + "»"; }

std::string withNearest(std::string text, std::string_view word, const std::vector<std::string> &names)
{
    const std::string nearest = Nearest(word, names);
    return nearest.empty() ? text : text + ": forse " + inGuillemets(nearest) + "?";
}

std::vector<std::string> namesOf(const CLI::App &app)
{
    std::vector<std::string> names;
    for (const CLI::Option *option : app.get_options()) {
        for (const auto &name : option->get_lnames())
            names.push_back("--" + name);
        for (const auto &name : option->get_snames())
            names.push_back("-" + name);
    }
    return names;
}

// The options that can stand where word stood: a parent's count after a
// subcommand only when the subcommand lets them fall through.
std::vector<std::string> optionNames(const CLI::App &app)
{
    std::vector<std::string> names;
    for (const CLI::App *owner = &app; owner != nullptr; owner = owner->get_parent()) {
        const auto own = namesOf(*owner);
        names.insert(names.end(), own.begin(), own.end());
        if (!owner->get_fallthrough())
            break;
    }
    return names;
}

// The commands below app that take option, by their full names ("places info").
std::vector<std::string> commandsTaking(const CLI::App &app, const std::string &option, const std::string &prefix = "")
{
    std::vector<std::string> found;
    for (const CLI::App *command : app.get_subcommands({})) {
        const std::string name = prefix + command->get_name();
        const auto names = namesOf(*command);
        if (std::find(names.begin(), names.end(), option) != names.end())
            found.push_back(name);
        const auto inner = commandsTaking(*command, option, name + " ");
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

std::vector<std::string> commandNames(const CLI::App &app)
{
    std::vector<std::string> names;
    for (const CLI::App *command : app.get_subcommands({}))
        names.push_back(command->get_name());
    return names;
}

std::string listed(const std::vector<std::string> &names, const char *last)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    return text;
}

// The one thing wrong, found from what CLI11 parsed rather than from its
// English message.
std::string problem(const CLI::App &top, const CLI::Error &error, const std::vector<std::string> &arguments)
{
    const auto parsed = top.get_subcommands();
    const CLI::App *command = parsed.empty() ? nullptr : parsed.front();
    // The innermost command given: "places import" is where a FILE is missing.
    while (command != nullptr) {
        const auto inner = command->get_subcommands([](const CLI::App *sub) { return sub->parsed(); });
        if (inner.empty())
            break;
        command = inner.front();
    }

    if (dynamic_cast<const CLI::ArgumentMismatch *>(&error) != nullptr && !arguments.empty()) {
        const std::string &last = arguments.back();
        if (last.size() > 1 && last.front() == '-')
            return "l'opzione " + last + " vuole un valore";
        return "argomento in più: " + inGuillemets(last);
    }
    if (dynamic_cast<const CLI::ConversionError *>(&error) != nullptr) {
        for (const auto &argument : arguments) {
            if (argument.starts_with("--") && argument.find('=') != std::string::npos)
                return "l'opzione " + argument.substr(0, argument.find('=')) + " non vuole un valore";
        }
    }

    for (const CLI::App *where : {command, &top}) {
        if (where == nullptr)
            continue;
        const auto extra = where->remaining(false);
        if (extra.empty())
            continue;
        const std::string &word = extra.front();
        const std::string option = word.substr(0, word.find('='));
        if (word.size() > 1 && word.front() == '-' && where == &top) {
            // "codfisc --json check": CLI11 takes a command's options only after it.
            const auto takers = commandsTaking(top, option);
            if (!takers.empty()) {
                std::string given;
                for (const CLI::App *at = command; at != nullptr && at != &top; at = at->get_parent())
                    given = at->get_name() + (given.empty() ? "" : " " + given);
                const bool givenTakes = std::find(takers.begin(), takers.end(), given) != takers.end();
                return "l'opzione " + inGuillemets(option) + " va dopo il comando: codfisc "
                    + (givenTakes ? given : takers.front()) + " " + option;
            }
        }
        if (word.size() > 1 && word.front() == '-')
            return withNearest("opzione sconosciuta " + inGuillemets(word.substr(0, word.find('='))),
                word.substr(0, word.find('=')), optionNames(*where));
        if (where == &top && command == nullptr)
            return withNearest("comando sconosciuto " + inGuillemets(word), word, commandNames(top));
        return "argomento in più: " + inGuillemets(word);
    }

    if (command == nullptr)
        return "manca il comando: " + listed(commandNames(top), " o ");

    if (dynamic_cast<const CLI::ExcludesError *>(&error) != nullptr) {
        std::vector<std::string> given;
        for (const CLI::Option *option : command->get_options()) {
            if (option->count() > 0 && !option->get_excludes().empty())
                given.push_back(option->get_name());
        }
        if (!given.empty())
            return "le opzioni " + listed(given, " e ") + " non vanno insieme";
    }
    if (dynamic_cast<const CLI::ValidationError *>(&error) != nullptr) {
        // CLI11 names the option first: "--encoding: ...".
        for (const CLI::Option *option : command->get_options()) {
            const std::string name = option->get_name();
            if (!std::string_view(error.what()).starts_with(name + ":"))
                continue;
            std::string value;
            for (std::size_t i = 0; i < arguments.size(); ++i) {
                if (arguments[i] == name && i + 1 < arguments.size())
                    value = arguments[i + 1];
                else if (arguments[i].starts_with(name + "="))
                    value = arguments[i].substr(name.size() + 1);
            }
            std::string expected = option->get_type_name();
            for (std::size_t bar = expected.find('|'); bar != std::string::npos; bar = expected.find('|'))
                expected.replace(bar, 1, " o ");
            return "valore non valido per " + name + ": " + inGuillemets(value)
                + (expected.empty() ? std::string() : " (atteso: " + expected + ")");
        }
    }
    for (const CLI::Option *option : command->get_options()) {
        if (option->get_required() && option->count() == 0)
            return option->get_positional() ? "manca il " + option->get_name()
                                            : "manca l'opzione " + option->get_name();
    }
    return "argomenti non validi per " + command->get_name();
}

} // namespace

void SpeakItalian(CLI::App &app, int argc, const char *const *argv)
{
    app.formatter(std::make_shared<ItalianFormatter>());
    app.set_help_flag("-h,--help", "mostra questo aiuto ed esce");
    app.group("Comandi");
    std::vector<std::string> arguments(argv + 1, argv + argc);
    app.failure_message([arguments](const CLI::App *top, const CLI::Error &error) {
        return UsageMessage(problem(*top, error, arguments));
    });
}

std::string UsageMessage(std::string_view problem)
{
    // The problem may echo what was typed: one line, whatever it holds.
    return "codfisc: " + Printable(problem) + "\nPer l'aiuto: codfisc --help\n";
}

std::string Nearest(std::string_view word, const std::vector<std::string> &names)
{
    std::string best;
    std::size_t bestDistance = std::max<std::size_t>(1, word.size() / 3) + 1;
    std::vector<std::string> startingSo;
    for (const auto &name : names) {
        const std::size_t d = distance(word, name);
        if (d < bestDistance) {
            best = name;
            bestDistance = d;
        }
        if (word.size() >= 2 && name.size() > word.size() && distance(word, name.substr(0, word.size())) == 0)
            startingSo.push_back(name);
    }
    if (best.empty() && startingSo.size() == 1)
        best = startingSo.front();
    return best;
}

} // namespace cli
