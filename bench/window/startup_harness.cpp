// Start-up and peak memory of the window with the full register against an
// empty one (goals: time ratio at most 1.10, memory ratio at most 1.15), and
// against a bare Qt window of the same size and flags (goal: time to the
// first paint at most 1.40 times as long). Runs startup_probe in two
// folders, each holding one of the registers, and bare_probe, in turn, and
// prints the medians and the ratios.
//
//     startup_harness [--before=PROBE] [runs each, default 15] [probe program] [bare probe] [comuni.tsv]
//
// Given a list of places taken in (comuni.tsv, as `codfisc places import`
// writes it), a fourth series starts beside the full register and that list,
// as a portable copy that took in a newer archive (goal: at most 1.05 times
// the start-up with the shipped list).
//
// Another probe, built from other sources, compares before and after: as the
// probe program, or given with --before, as one more series on the full
// register in the same rounds, with the ratios of the probe to it.
// A probe that says when the window was ready for use (the selector's finder
// made) adds the medians until then. The probes inherit QT_QPA_PLATFORM
// (offscreen when unset) and DISPLAY.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

double monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Sample
{
    double fromStart = 0; // process start to the first paint event, ms
    double fromMain = 0;  // main() entry to the first paint event, ms
    double drawn = 0;     // process start to that frame drawn, ms
    double cpu = 0;       // processor time up to the first paint event, ms
    double peakKb = 0;
    double ready = 0;    // process start to the window ready for use, ms
    double readyCpu = 0; // processor time until then, ms
    double readyPeakKb = 0;
};

struct Series
{
    const char *name;
    QString probe;
    QString folder;
    std::vector<Sample> samples;
    QString platform;
    int entries = 0;
    bool saysReady = false;
};

bool runProbe(Series &series, bool keep)
{
    QProcess probe;
    probe.setWorkingDirectory(series.folder);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double started = monotonicMilliseconds();
    probe.start(series.probe, {});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        std::fprintf(stderr, "the probe failed in %s\n", qPrintable(series.folder));
        return false;
    }
    // "name value" pairs on one line.
    const QList<QByteArray> words = probe.readAllStandardOutput().simplified().split(' ');
    auto value = [&words](const char *name) -> QByteArray {
        for (qsizetype i = 0; i + 1 < words.size(); i += 2) {
            if (words[i] == name)
                return words[i + 1];
        }
        return {};
    };
    if (value("paint").isEmpty() || value("maxrss_kb").isEmpty()) {
        std::fprintf(stderr, "the probe printed no measurement\n");
        return false;
    }
    const double painted = value("paint").toDouble();
    series.saysReady = !value("ready").isEmpty();
    if (keep) {
        series.samples.push_back({painted - started, painted - value("main").toDouble(),
            value("drawn").toDouble() - started, value("cpu_ms").toDouble(), value("maxrss_kb").toDouble(),
            series.saysReady ? value("ready").toDouble() - started : 0, value("ready_cpu_ms").toDouble(),
            value("ready_maxrss_kb").toDouble()});
    }
    series.platform = QString::fromLatin1(value("platform"));
    series.entries = value("entries").toInt();
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianOf(const Series &series, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample &sample : series.samples)
        values.push_back(sample.*field);
    return median(values);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QString beforePath;
    std::vector<QString> arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(u"--before="_s))
            beforePath = QFileInfo(argument.mid(9)).absoluteFilePath();
        else
            arguments.push_back(argument);
    }
    const auto given = [&](std::size_t index) { return index < arguments.size(); };
    const int runs = given(0) ? std::max(1, arguments[0].toInt()) : 15;
    const auto program = [&](std::size_t index, const char *builtIn) {
        return given(index) ? QFileInfo(arguments[index]).absoluteFilePath() : QString::fromLocal8Bit(builtIn);
    };
    const QString probePath = program(1, PROBE_PATH);
    const QString bareProbePath = program(2, BARE_PROBE_PATH);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir fullFolder;
    QTemporaryDir emptyFolder;
    QFile empty(emptyFolder.filePath(u"cdcmn.cff"_s));
    if (!fullFolder.isValid() || !emptyFolder.isValid()
        || !QFile::copy(QStringLiteral(FULL_REGISTER), fullFolder.filePath(u"cdcmn.cff"_s))
        || !empty.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot prepare the two folders\n");
        return 1;
    }
    empty.close();

    Series full{"full register", probePath, fullFolder.path(), {}, {}, 0};
    Series none{"empty register", probePath, emptyFolder.path(), {}, {}, 0};
    Series bare{"bare Qt window", bareProbePath, emptyFolder.path(), {}, {}, 0};
    Series before{"before, full", beforePath, fullFolder.path(), {}, {}, 0};
    QTemporaryDir importedFolder;
    Series imported{"imported list", probePath, importedFolder.path(), {}, {}, 0};
    std::vector<Series *> order = {&full, &none, &bare};
    if (!beforePath.isEmpty())
        order.push_back(&before);
    const bool withImported = given(3);
    if (withImported) {
        if (!QFile::copy(QStringLiteral(FULL_REGISTER), importedFolder.filePath(u"cdcmn.cff"_s))
            || !QFile::copy(arguments[3], importedFolder.filePath(u"comuni.tsv"_s))) {
            std::fprintf(stderr, "cannot prepare the folder with the imported list\n");
            return 1;
        }
        order.push_back(&imported);
    }
    // One unmeasured start each fills the file cache; then the order turns
    // every round so that no series always goes first.
    for (Series *series : order) {
        if (!runProbe(*series, false))
            return 1;
    }
    for (int round = 0; round < runs; ++round) {
        for (Series *series : order) {
            if (!runProbe(*series, true))
                return 1;
        }
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }

    std::printf("platform %s, %d runs each, probe %s, bare probe %s\n", qPrintable(full.platform), runs,
        qPrintable(probePath), qPrintable(bareProbePath));
    if (!beforePath.isEmpty())
        std::printf("before: %s\n", qPrintable(beforePath));
    std::printf("medians (ms, KiB)  entries  start to paint  main to paint  start to drawn  CPU to paint  peak RSS"
                "  start to ready  CPU to ready  peak RSS then\n");
    for (const Series *series : order) {
        std::printf("%-18s %7d %15.1f %14.1f %15.1f %13.1f %9.0f", series->name, series->entries,
            medianOf(*series, &Sample::fromStart), medianOf(*series, &Sample::fromMain),
            medianOf(*series, &Sample::drawn), medianOf(*series, &Sample::cpu), medianOf(*series, &Sample::peakKb));
        if (series->saysReady) {
            std::printf(" %15.1f %13.1f %13.0f", medianOf(*series, &Sample::ready),
                medianOf(*series, &Sample::readyCpu), medianOf(*series, &Sample::readyPeakKb));
        }
        std::printf("\n");
    }
    if (withImported) {
        auto ratio = [&](double Sample::*field) { return medianOf(imported, field) / medianOf(full, field); };
        std::printf("%-18s %7s %15.3f %14.3f %15.3f %13.3f %9.3f\n", "ratio imported/full", "",
            ratio(&Sample::fromStart), ratio(&Sample::fromMain), ratio(&Sample::drawn), ratio(&Sample::cpu),
            ratio(&Sample::peakKb));
    }
    const auto printRatio = [](const char *name, const Series &of, const Series &against) {
        auto ratio = [&](double Sample::*field) { return medianOf(of, field) / medianOf(against, field); };
        std::printf("%-18s %7s %15.3f %14.3f %15.3f %13.3f %9.3f\n", name, "", ratio(&Sample::fromStart),
            ratio(&Sample::fromMain), ratio(&Sample::drawn), ratio(&Sample::cpu), ratio(&Sample::peakKb));
    };
    printRatio("ratio full/empty", full, none);
    printRatio("ratio full/bare", full, bare);
    if (!beforePath.isEmpty()) {
        printRatio("ratio before/bare", before, bare);
        printRatio("ratio full/before", full, before);
    }
    // The window ready for use against the bare window's first paint: the
    // bare window is ready as soon as it is seen.
    if (full.saysReady) {
        std::printf("%-18s %7s %15.3f %14s %15s %13.3f %9.3f\n", "ratio ready/bare", "",
            medianOf(full, &Sample::ready) / medianOf(bare, &Sample::fromStart), "", "",
            medianOf(full, &Sample::readyCpu) / medianOf(bare, &Sample::cpu),
            medianOf(full, &Sample::readyPeakKb) / medianOf(bare, &Sample::peakKb));
    }
    return 0;
}
