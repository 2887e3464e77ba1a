#include "CodeReading.h"
#include "Messages.h"
#include "TaxCodeCalculator.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace {

using namespace std::chrono;

constexpr reading::Date Today{year{2026}, December, day{15}};

// Places with long, short, broken and ended histories, Italian and foreign.
constexpr std::array<std::string_view, 14> PlaceCodes
    = {"H501", "F205", "A562", "G086", "B779", "I879", "M436", "D877", "Z135", "Z118", "Z404", "I603", "L885", "G371"};

struct Person
{
    std::string surname;
    std::string name;
    bool female;
    reading::Date birth;
    std::string placeCode;
};

std::string randomName(std::mt19937 &random)
{
    constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZAEIOU '";
    std::uniform_int_distribution<std::size_t> length(1, 14);
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    std::string name;
    for (std::size_t n = length(random); name.size() < n;)
        name += letters[letter(random)];
    return name;
}

// Born within the last hundred years, so that no later century is possible
// and the code must read back as exactly this day.
std::optional<Person> randomPerson(std::mt19937 &random)
{
    Person person;
    person.surname = randomName(random);
    person.name = randomName(random);
    person.female = std::bernoulli_distribution(0.5)(random);
    person.placeCode = PlaceCodes[std::uniform_int_distribution<std::size_t>(0, PlaceCodes.size() - 1)(random)];
    const auto periods = places::PeriodsOf(person.placeCode);
    if (periods.empty())
        return std::nullopt;
    const auto &period = periods[std::uniform_int_distribution<std::size_t>(0, periods.size() - 1)(random)];
    const sys_days earliest = sys_days{reading::Date{Today.year() - years{100}, Today.month(), Today.day()}} + days{1};
    const sys_days first = std::max(sys_days{period.first}, earliest);
    const sys_days last = std::min(sys_days{period.last}, sys_days{Today});
    if (first > last)
        return std::nullopt;
    const auto offset = std::uniform_int_distribution<long>(0, (last - first).count())(random);
    person.birth = reading::Date{first + days{offset}};
    return person;
}

std::string engineCode(const Person &person)
{
    TTaxCodeCalculator calculator;
    calculator.FSurname = person.surname;
    calculator.FGivenName = person.name;
    calculator.FFemale = person.female;
    calculator.FDay = static_cast<int>(static_cast<unsigned>(person.birth.day()));
    calculator.FMonth = static_cast<int>(static_cast<unsigned>(person.birth.month()));
    const std::string year = std::to_string(static_cast<int>(person.birth.year()));
    calculator.FYearDigits = std::string_view(year).substr(2);
    calculator.FPlaceCode = person.placeCode;
    calculator.ComputeCode();
    return calculator.codfi();
}

TEST(Property, EngineCodesReadBackAndSoDoTheirVariants)
{
    std::mt19937 random(20261215);
    int people = 0;
    while (people < 300) {
        const auto person = randomPerson(random);
        if (!person)
            continue;
        ++people;
        const std::string code = engineCode(*person);
        SCOPED_TRACE(code);

        const auto decoded = reading::Decode(code, Today);
        ASSERT_EQ(decoded.check.verdict, reading::Verdict::Valid)
            << (decoded.check.reasons.empty() ? reading::messages::Text(decoded.check.notes.at(0))
                                              : reading::messages::Text(decoded.check.reasons[0]));
        EXPECT_EQ(decoded.sex, person->female ? 'F' : 'M');
        EXPECT_EQ(decoded.birthDate, person->birth);
        EXPECT_EQ(decoded.placeCode, person->placeCode);
        ASSERT_NE(decoded.place, nullptr);
        EXPECT_TRUE(decoded.place->covers(person->birth));
        EXPECT_EQ(decoded.normalized, code);

        const auto variants = reading::Variants(code);
        ASSERT_EQ(variants.size(), 128u);
        for (unsigned i = 0; i < variants.size(); ++i) {
            const auto variant = reading::Decode(variants[i], Today);
            ASSERT_NE(variant.check.verdict, reading::Verdict::Invalid) << variants[i];
            EXPECT_EQ(variant.normalized, code) << variants[i];
            EXPECT_EQ(variant.omocodeLevel, std::popcount(i)) << variants[i];
            EXPECT_EQ(variant.birthDate, person->birth) << variants[i];
        }
    }
}

} // namespace
