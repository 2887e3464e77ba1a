#pragma once

// What the start-up probes share: when a window was first painted and the
// process's peak memory until then, printed as one line of "name value"
// pairs for startup_harness.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

// The same clock in every process, so that the harness can subtract the
// moment it started this one.
inline double monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Processor time (user and system) and peak memory of this process so far.
struct ProcessUsage
{
    double cpuMs = 0;
    long peakKb = 0;
};

inline ProcessUsage processUsage()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME &time) {
        return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime)
            / 1e4;
    };
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return {ms(kernel) + ms(user), static_cast<long>(memory.PeakWorkingSetSize / 1024)};
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss};
#endif
}

// The window's first paint: the first paint event of any of its widgets (a
// picture covering the window leaves the window itself without one), and
// the return to the event loop once that whole frame is drawn. Given what
// says the window is ready for use, also when that first holds, looked at on
// every return to the event loop after the frame. Then the program quits.
class FirstPaint : public QObject
{
public:
    // entries: what the window shows of a register, reported as it is.
    FirstPaint(double entered, const QWidget *window, int entries, std::function<bool()> ready = {})
        : m_entered(entered)
        , m_window(window)
        , m_entries(entries)
        , m_ready(std::move(ready))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_seen = true;
            m_painted = monotonicMilliseconds();
            m_cpu = processUsage().cpuMs;
            QTimer::singleShot(0, this, [this] { drawn(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void drawn()
    {
        m_drawn = monotonicMilliseconds();
        m_drawnPeakKb = processUsage().peakKb;
        waitUntilReady();
    }

    void waitUntilReady()
    {
        if (m_ready && !m_ready()) {
            QTimer::singleShot(0, this, [this] { waitUntilReady(); });
            return;
        }
        const double ready = monotonicMilliseconds();
        const ProcessUsage usage = processUsage();
        std::printf("main %.3f paint %.3f drawn %.3f cpu_ms %.3f maxrss_kb %ld platform %s entries %d", m_entered,
            m_painted, m_drawn, m_cpu, m_drawnPeakKb, qPrintable(QGuiApplication::platformName()), m_entries);
        if (m_ready)
            std::printf(" ready %.3f ready_cpu_ms %.3f ready_maxrss_kb %ld", ready, usage.cpuMs, usage.peakKb);
        std::printf("\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    double m_entered;
    const QWidget *m_window;
    int m_entries;
    std::function<bool()> m_ready;
    double m_painted = 0;
    double m_cpu = 0; // user and system time up to the first paint
    double m_drawn = 0;
    long m_drawnPeakKb = 0;
    bool m_seen = false;
};
