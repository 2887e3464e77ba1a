// The computation as the window runs it on every keystroke: the fields are
// filled again, then the code is computed. Goal: at most 150 ns a call.
#include "TaxCodeCalculator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace {

struct Person
{
    std::string_view surname;
    std::string_view givenName;
    std::int32_t month;
    std::string_view yearDigits;
    std::int32_t day;
    bool female;
    std::string_view placeCode;
};

// Typical names: ordinary, short, long, accented, and a woman's.
constexpr std::array<Person, 6> People = {{
    {"ROSSI", "MARIO", 1, "80", 1, false, "H501"},
    {"BIANCHI", "ANNA MARIA", 4, "75", 9, true, "F205"},
    {"FO", "AL", 12, "01", 31, false, "Z404"},
    {"DELLA VALLE DI SOPRA", "GIAN CARLO ALBERTO", 7, "63", 15, false, "L219"},
    {"D'ANNUNZIO", "NICOL\xD2", 3, "63", 12, false, "G482"},
    {"ESPOSITO", "GIULIA", 10, "99", 28, true, "F839"},
}};

void fill(TTaxCodeCalculator &calculator, const Person &person)
{
    calculator.FSurname = person.surname;
    calculator.FGivenName = person.givenName;
    calculator.FMonth = person.month;
    calculator.FYearDigits = person.yearDigits;
    calculator.FDay = person.day;
    calculator.FFemale = person.female;
    calculator.FPlaceCode = person.placeCode;
}

void ComputeCodeTypical(benchmark::State &state)
{
    TTaxCodeCalculator calculator;
    std::size_t next = 0;
    for (auto _ : state) {
        fill(calculator, People[next]);
        next = (next + 1) % People.size();
        calculator.ComputeCode();
        benchmark::DoNotOptimize(calculator.codfi().data());
        benchmark::DoNotOptimize(calculator.displayCode().data());
    }
}
BENCHMARK(ComputeCodeTypical);

// One person only: the cost of the common case with warm branches.
void ComputeCodeOnePerson(benchmark::State &state)
{
    TTaxCodeCalculator calculator;
    for (auto _ : state) {
        fill(calculator, People[0]);
        calculator.ComputeCode();
        benchmark::DoNotOptimize(calculator.codfi().data());
        benchmark::DoNotOptimize(calculator.displayCode().data());
    }
}
BENCHMARK(ComputeCodeOnePerson);

} // namespace
