// Loads a list in the list window, as `calcod --elenco` does, while a typist
// on another thread presses a key in a field of another window every 20 ms,
// and prints, one per line as name=value: the time to the summary of the
// whole file, the slowest and the 99th-percentile wait of a key press, the
// processor time of the window's thread in all and of its longest event, and
// the memory the rows took (resident growth, and the bytes the rows hold).
//
//     list_probe FILE
//     list_probe --xlsx-from CSV   (exports CSV to a workbook first, then loads that)
//     list_probe --compute FILE    (loads a list of persons untimed, then times "Calcola i codici")
//
// Run by bench/list_ratio.py, which compares it with codfisc on the same file.
#include "ListModel.h"
#include "ListWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

using Clock = std::chrono::steady_clock;

// A key press that knows when it was sent.
class StampedKey : public QKeyEvent
{
public:
    StampedKey()
        : QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s)
    {
    }
    const Clock::time_point sent = Clock::now();
};

// Measures each key press's wait when the field gets it.
class KeyWatch : public QObject
{
public:
    std::vector<double> waits;  // ms
    std::vector<double> slowAt; // ms from the start, of presses that waited past 30 ms
    Clock::time_point start = Clock::now();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (const auto *key = dynamic_cast<const StampedKey *>(event)) {
            waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - key->sent).count());
            if (waits.back() > 30)
                slowAt.push_back(std::chrono::duration<double, std::milli>(key->sent - start).count());
        }
        return QObject::eventFilter(watched, event);
    }
};

// The processor time this thread has had, in ms: on a loaded machine an event
// can take long on the clock while the thread waits for a core.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The processor time of the whole process (every thread), in seconds.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Records the events that kept the window's thread busy longest, to tell
// the window's own work from the machine's load.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    std::vector<std::pair<double, QString>> slowEvents; // ms, what
    double mostProcessorMs = 0;                         // of one event, on the window's thread

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool outermost = ++m_depth == 1;
        const auto start = Clock::now();
        const double processorStart = outermost ? threadMilliseconds() : 0;
        const QEvent::Type type = event->type();
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        if (outermost) {
            const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const double processor = threadMilliseconds() - processorStart;
            mostProcessorMs = std::max(mostProcessorMs, processor);
            if (took > 20 || processor > 5)
                slowEvents.emplace_back(took, QString::number(processor, 'f', 0) + u" ms processor, event "_s
                                                  + QString::number(type) + u' '
                                                  + QString::fromLatin1(receiver->metaObject()->className()));
        }
        return result;
    }

private:
    int m_depth = 0;
};

double percentile(std::vector<double> values, double part)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(part * static_cast<double>(values.size())))];
}

} // namespace

int main(int argc, char *argv[])
{
    TimedApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: list_probe FILE | list_probe --xlsx-from CSV | list_probe --compute FILE\n", stderr);
        return 2;
    }
    QString path = arguments.last();
    QTemporaryDir folder;
    if (arguments.size() == 3 && arguments[1] == u"--xlsx-from"_s) {
        ListWindow exporter;
        QSignalSpy loaded(&exporter, &ListWindow::loadFinished);
        exporter.open(path);
        if (!loaded.wait(600000))
            return 1;
        path = folder.filePath(u"list.xlsx"_s);
        exporter.exportTo(path, false);
    }

    const bool compute = arguments.size() == 3 && arguments[1] == u"--compute"_s;

    QLineEdit other;
    other.show();
    KeyWatch watch;
    other.installEventFilter(&watch);
    ListWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    if (compute) {
        QSignalSpy read(&window, &ListWindow::loadFinished);
        window.open(path);
        if (!read.wait(600000) || !window.computeButton->isVisible()) {
            std::fputs("list_probe: the file offers no \"Calcola i codici\"\n", stderr);
            return 1;
        }
    }
    const long residentBefore = residentKiB();

    // The first key event makes the keyboard device, a child of the
    // application, which must happen on its thread.
    QInputDevice::primaryKeyboard();
    std::atomic<bool> typing{true};
    std::thread typist([&] {
        while (typing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QCoreApplication::postEvent(&other, new StampedKey);
        }
    });
    QElapsedTimer timer;
    QSignalSpy loaded(&window, &ListWindow::loadFinished);
    timer.start();
    const double windowProcessorStart = threadMilliseconds();
    const double processStart = processSeconds();
    watch.start = Clock::now();
    if (compute)
        QTest::mouseClick(window.computeButton, Qt::LeftButton);
    else
        window.open(path);
    const bool finished = loaded.wait(600000);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const double windowProcessorMs = threadMilliseconds() - windowProcessorStart;
    const double processorSeconds = processSeconds() - processStart;
    typing = false;
    typist.join();
    QCoreApplication::processEvents();
    if (!finished)
        return 1;
    std::printf("rows=%d\n", window.model->rowCount());
    std::printf("summary=%s\n", qPrintable(window.summaryLabel->text()));
    std::printf("seconds=%.3f\n", seconds);
    // Every thread's, the typist's few key presses included.
    std::printf("processor_seconds=%.3f\n", processorSeconds);
    std::printf("key_presses=%zu\n", watch.waits.size());
    std::printf("key_wait_max_ms=%.1f\n", percentile(watch.waits, 1.0));
    std::printf("key_wait_p99_ms=%.1f\n", percentile(watch.waits, 0.99));
    std::printf("slow_presses_at_ms=");
    for (const double at : watch.slowAt)
        std::printf("%.0f ", at);
    std::printf("\n");
    std::printf("window_processor_ms=%.0f\n", windowProcessorMs);
    std::printf("event_processor_max_ms=%.1f\n", application.mostProcessorMs);
    std::printf("slow_events=");
    for (const auto &[took, what] : application.slowEvents)
        std::printf("%.0f ms %s; ", took, qPrintable(what));
    std::printf("\n");
    std::printf("resident_growth_kib=%ld\n", residentKiB() - residentBefore);
    std::printf("rows_bytes=%zu\n", window.model->rows().byteSize());
    return 0;
}
