// Taking in ANPR's archive of municipalities (19,000 rows; goal: at most
// 0.5 s for the whole import), loading a list taken in (done at every start
// of codfisc and of the window), and checking a code against an imported list
// compared with the shipped one (goal: ratio at most 1.1).
#include "Archive.h"
#include "CodeReading.h"
#include "ForeignStates.h"
#include "ListInUse.h"
#include "PlaceHistory.h"
#include "PlaceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

const std::filesystem::path Archive2026 = std::filesystem::path(SOURCES_DIR) / "ANPR_archivio_comuni_2026-06-04.csv";

std::filesystem::path scratch()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("bench-import-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void ImportWholeArchive(benchmark::State &state)
{
    for (auto _ : state) {
        places::UseList(nullptr);
        benchmark::DoNotOptimize(archive::ImportArchive(Archive2026, scratch(), false));
    }
    places::UseList(nullptr);
}
BENCHMARK(ImportWholeArchive)->Unit(benchmark::kMillisecond);

void LoadImportedList(benchmark::State &state)
{
    archive::ImportArchive(Archive2026, scratch(), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(archive::UseImportedPlaces(scratch()));
    places::UseList(nullptr);
}
BENCHMARK(LoadImportedList)->Unit(benchmark::kMillisecond);

// Codes of people born in every place, checked in an order no cache learns.
std::vector<std::string> someCodes()
{
    std::vector<std::string> codes;
    for (const places::PlacePeriod &p : places::AllPeriods())
        codes.push_back("RSSMRA85T10" + std::string(p.code()) + "X");
    std::shuffle(codes.begin(), codes.end(), std::mt19937{1});
    codes.resize(2000);
    return codes;
}

void checkCodes(benchmark::State &state)
{
    const auto codes = someCodes();
    const reading::Date today{std::chrono::year{2026}, std::chrono::December, std::chrono::day{15}};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reading::Check(codes[next], today));
        next = next + 1 == codes.size() ? 0 : next + 1;
    }
}

void CheckCodeShipped(benchmark::State &state)
{
    places::UseList(nullptr);
    checkCodes(state);
}
BENCHMARK(CheckCodeShipped);

void CheckCodeImported(benchmark::State &state)
{
    archive::ImportArchive(Archive2026, scratch(), false);
    checkCodes(state);
    places::UseList(nullptr);
}
BENCHMARK(CheckCodeImported);

} // namespace

int main(int argc, char **argv)
{
    if (!std::filesystem::exists(Archive2026)) {
        std::fprintf(stderr, "bench_import: the archive is not at %s\n", Archive2026.c_str());
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(scratch());
    return 0;
}
