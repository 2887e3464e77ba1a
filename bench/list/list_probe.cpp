// Loads a list in the list window, as `calcod --elenco` does, while a typist
// on another thread presses a key in a field of another window every 20 ms,
// and prints, one per line as name=value: the time to the summary of the
// whole file, the slowest and the 99th-percentile wait of a key press, and
// the memory the rows took (resident growth, and the bytes the rows hold).
//
//     list_probe FILE
//     list_probe --xlsx-from CSV   (exports CSV to a workbook first, then loads that)
//
// Run by bench/list_ratio.py, which compares it with codfisc on the same file.
#include "ListModel.h"
#include "ListWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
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
    std::vector<double> waits; // ms

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (const auto *key = dynamic_cast<const StampedKey *>(event))
            waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - key->sent).count());
        return QObject::eventFilter(watched, event);
    }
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
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: list_probe FILE | list_probe --xlsx-from CSV\n", stderr);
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

    QLineEdit other;
    other.show();
    KeyWatch watch;
    other.installEventFilter(&watch);
    ListWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const long residentBefore = residentKiB();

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
    window.open(path);
    const bool finished = loaded.wait(600000);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    typing = false;
    typist.join();
    QCoreApplication::processEvents();
    if (!finished)
        return 1;
    std::printf("rows=%d\n", window.model->rowCount());
    std::printf("summary=%s\n", qPrintable(window.summaryLabel->text()));
    std::printf("seconds=%.3f\n", seconds);
    std::printf("key_presses=%zu\n", watch.waits.size());
    std::printf("key_wait_max_ms=%.1f\n", percentile(watch.waits, 1.0));
    std::printf("key_wait_p99_ms=%.1f\n", percentile(watch.waits, 0.99));
    std::printf("resident_growth_kib=%ld\n", residentKiB() - residentBefore);
    std::printf("rows_bytes=%zu\n", window.model->rows().byteSize());
    return 0;
}
