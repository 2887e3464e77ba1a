// The municipality register as the window uses it: the whole list once, to
// fill the selector (goal: at most 3 ms), and one record per pick (goal: at
// most 15 us), first and last. Runs on the register in resources/ when it is
// there, else on a made-up one of 10,000 records.
#include "ComuneRegister.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path registerFolder;
std::size_t recordCount = 0;

std::filesystem::path makeSyntheticRegister()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "calcod-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    std::ofstream out(std::filesystem::path(pattern) / ComuneRegisterFileName, std::ios::binary);
    for (int i = 0; i < 10000; ++i) {
        TComuneRecord record;
        const std::string number = std::to_string(10000 + i).substr(1);
        record.Name = "COMUNE DI PROVA " + number;
        record.Province = std::string(1, static_cast<char>('A' + i % 26)) + static_cast<char>('A' + i / 26 % 26);
        record.Code = static_cast<char>('A' + i / 1000) + number.substr(1);
        const auto bytes = record.toBytes();
        out.write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    }
    if (!out)
        throw std::runtime_error("cannot write the made-up register");
    return pattern;
}

void LoadWholeList(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<std::string> items;
        LoadComuneList(items, registerFolder);
        benchmark::DoNotOptimize(items.data());
        if (items.size() != recordCount)
            state.SkipWithError("the list lost records");
    }
    state.counters["records"] = static_cast<double>(recordCount);
}
BENCHMARK(LoadWholeList)->Unit(benchmark::kMillisecond);

void LookupFirst(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LookupComune(0, registerFolder));
}
BENCHMARK(LookupFirst)->Unit(benchmark::kMicrosecond);

void LookupLast(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LookupComune(recordCount - 1, registerFolder));
}
BENCHMARK(LookupLast)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::filesystem::path installed = REGISTER_DIR;
    const bool real = std::filesystem::exists(installed / ComuneRegisterFileName);
    registerFolder = real ? installed : makeSyntheticRegister();
    recordCount = std::filesystem::file_size(registerFolder / ComuneRegisterFileName) / TComuneRecord::Size;
    benchmark::AddCustomContext("register", (registerFolder / ComuneRegisterFileName).string());
    benchmark::AddCustomContext("register_records", std::to_string(recordCount));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (!real) {
        std::error_code ignored;
        std::filesystem::remove_all(registerFolder, ignored);
    }
    return 0;
}
