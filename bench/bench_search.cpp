// The place search behind the selector, encode and codfisc places: one
// keystroke's search over every name of every code (a larger index than the
// selector's own), with and without the typo pass; and a process's first
// look-up, which goes through the names without the index.
#include "NameIndex.h"
#include "PlaceNames.h"

#include <benchmark/benchmark.h>

namespace {

// The index is made at a process's second look-up, once, outside the loop.
void warm()
{
    benchmark::DoNotOptimize(placesearch::FindPlaces("warm"));
    benchmark::DoNotOptimize(placesearch::FindPlaces("warm"));
}

void FindPlaces(benchmark::State &state, const char *typed)
{
    warm();
    std::size_t found = 0;
    for (auto _ : state) {
        const auto matches = placesearch::FindPlaces(typed);
        found = matches.size();
        benchmark::DoNotOptimize(matches.data());
    }
    state.counters["matches"] = static_cast<double>(found);
}
// Three letters: no typo pass.
BENCHMARK_CAPTURE(FindPlaces, san, "san")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, zzo, "zzo")->Unit(benchmark::kMicrosecond);
// Four letters and more: the typo pass runs over every name.
BENCHMARK_CAPTURE(FindPlaces, sovi, "sovi")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, sovizo_typo, "sovizo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, bozen, "bozen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FindPlaces, san_felice, "san felice")->Unit(benchmark::kMicrosecond);

// What a name that finds nothing costs before its suggestions: encode only.
void NearestPlaces(benchmark::State &state)
{
    warm();
    for (auto _ : state)
        benchmark::DoNotOptimize(placesearch::NearestPlaces("Xyzzyq", 5).data());
}
BENCHMARK(NearestPlaces)->Unit(benchmark::kMillisecond);

// A process's first look-up, through every name without the index
// (codfisc encode --place NAME), and what making the index costs instead.
void ScanPlaces(benchmark::State &state, const char *typed)
{
    std::size_t found = 0;
    for (auto _ : state) {
        const auto matches = placesearch::ScanPlaces(typed);
        found = matches.size();
        benchmark::DoNotOptimize(matches.data());
    }
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(ScanPlaces, roma, "Roma")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScanPlaces, san_felice, "san felice")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScanPlaces, bozen, "bozen")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ScanPlaces, monza_mb, "Monza (MB)")->Unit(benchmark::kMicrosecond);

void ScanNearestPlaces(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(placesearch::ScanNearestPlaces("Xyzzyq", 5).data());
}
BENCHMARK(ScanNearestPlaces)->Unit(benchmark::kMillisecond);

// The typo pass alone: every name's key against a typed one.
void OneTypoApart(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(placesearch::OneTypoApart("SOVIZZO", "SOVIZO"));
}
BENCHMARK(OneTypoApart);

} // namespace

BENCHMARK_MAIN();
