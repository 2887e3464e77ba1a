#include "ListPeople.h"

#include "Columns.h"

#include <array>
#include <charconv>

namespace list {

namespace {

bool readNumber(std::string_view text, int &number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

PersonColumns FindPersonColumns(const std::vector<std::string> &header)
{
    PersonColumns columns;
    columns.surname = tables::FindColumn(header, tables::Field::Surname);
    columns.name = tables::FindColumn(header, tables::Field::Name);
    columns.birthDate = tables::FindColumn(header, tables::Field::BirthDate);
    columns.birthPlace = tables::FindColumn(header, tables::Field::BirthPlace);
    columns.sex = tables::FindColumn(header, tables::Field::Sex);
    return columns;
}

std::optional<reading::Date> ReadDate(std::string_view text)
{
    std::array<std::string_view, 3> parts;
    std::size_t count = 0;
    while (count < parts.size()) {
        const std::size_t separator = text.find_first_of("/-.");
        parts[count++] = text.substr(0, separator);
        if (separator == std::string_view::npos) {
            text = {};
            break;
        }
        text.remove_prefix(separator + 1);
    }
    if (count != 3 || !text.empty())
        return std::nullopt;
    int day = 0, month = 0, year = 0;
    const bool yearFirst = parts[0].size() == 4;
    if (!readNumber(parts[yearFirst ? 2 : 0], day) || !readNumber(parts[1], month)
        || !readNumber(parts[yearFirst ? 0 : 2], year) || parts[yearFirst ? 0 : 2].size() != 4)
        return std::nullopt;
    const reading::Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
        std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::optional<char> ReadSex(std::string_view text)
{
    const std::string word = tables::FoldedHeader(text);
    if (word == "M" || word == "MASCHIO" || word == "MALE" || word == "UOMO")
        return 'M';
    if (word == "F" || word == "FEMMINA" || word == "FEMALE" || word == "DONNA")
        return 'F';
    return std::nullopt;
}

} // namespace list
