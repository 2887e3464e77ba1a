// Reading codes somebody else wrote. Goal: checking one code in at most 100 ns.
#include "CodeReading.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

using namespace std::chrono;

constexpr reading::Date Today{year{2026}, December, day{15}};

// Made-up valid codes: men and women, Italian places and a foreign state,
// places with long histories.
constexpr std::array<std::string_view, 6> ValidCodes = {"RSSMRA85T10A562S", "RSSMRA68A01H501Y", "RSSMRA61B15Z135Z",
    "RSSMRA60A41G371U", "BNCLRA00D50I879C", "RSSMRA07A01D877J"};

void CheckValid(benchmark::State &state)
{
    std::size_t next = 0;
    for (auto _ : state) {
        auto result = reading::Check(ValidCodes[next], Today);
        benchmark::DoNotOptimize(result);
        next = (next + 1) % ValidCodes.size();
    }
}
BENCHMARK(CheckValid);

void CheckWithSystemClock(benchmark::State &state)
{
    for (auto _ : state) {
        auto result = reading::Check(ValidCodes[0]);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CheckWithSystemClock);

// A note or a reason costs a message.
void CheckOmocode(benchmark::State &state)
{
    for (auto _ : state) {
        auto result = reading::Check("RSSMRA85T10A56NH", Today);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CheckOmocode);

void CheckWrongCheckCharacter(benchmark::State &state)
{
    for (auto _ : state) {
        auto result = reading::Check("RSSMRA85T10A562X", Today);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CheckWrongCheckCharacter);

void DecodeValid(benchmark::State &state)
{
    std::size_t next = 0;
    for (auto _ : state) {
        auto result = reading::Decode(ValidCodes[next], Today);
        benchmark::DoNotOptimize(result);
        next = (next + 1) % ValidCodes.size();
    }
}
BENCHMARK(DecodeValid);

void AllVariants(benchmark::State &state)
{
    for (auto _ : state) {
        auto variants = reading::Variants(ValidCodes[0]);
        benchmark::DoNotOptimize(variants);
    }
}
BENCHMARK(AllVariants);

} // namespace
