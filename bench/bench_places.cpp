// Looking up a birthplace code's periods, done on every code a reader checks;
// the whole check has 100 ns, so the lookup should take a small part of it.
#include "PlaceHistory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Every code of the table, in an order no cache or predictor can learn.
std::vector<std::string> shuffledCodes()
{
    std::vector<std::string> codes;
    std::string code = "A000";
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (int number = 0; number < 1000; ++number) {
            code = {letter, static_cast<char>('0' + number / 100), static_cast<char>('0' + number / 10 % 10),
                static_cast<char>('0' + number % 10)};
            if (!places::PeriodsOf(code).empty())
                codes.push_back(code);
        }
    std::shuffle(codes.begin(), codes.end(), std::mt19937{1});
    return codes;
}

void PeriodsOfKnownCode(benchmark::State &state)
{
    const std::vector<std::string> codes = shuffledCodes();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(places::PeriodsOf(codes[next]));
        next = next + 1 == codes.size() ? 0 : next + 1;
    }
}
BENCHMARK(PeriodsOfKnownCode);

void PeriodsOfUnknownCode(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(places::PeriodsOf("Z999"));
}
BENCHMARK(PeriodsOfUnknownCode);

void PeriodOnBirthDay(benchmark::State &state)
{
    const std::vector<std::string> codes = shuffledCodes();
    constexpr places::Date birthDay{std::chrono::year{1963}, std::chrono::December, std::chrono::day{27}};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(places::PeriodOn(codes[next], birthDay));
        next = next + 1 == codes.size() ? 0 : next + 1;
    }
}
BENCHMARK(PeriodOnBirthDay);

void PeriodsNamedTyped(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(places::PeriodsNamed("Paternò", "CT"));
}
BENCHMARK(PeriodsNamedTyped);

} // namespace

BENCHMARK_MAIN();
