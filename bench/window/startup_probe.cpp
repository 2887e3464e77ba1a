// Starts the program as app/main.cpp does, in the working directory it is
// given, and prints when its window was first painted and its peak memory
// until then; startup_harness runs it and compares the registers.
#include "Application.h"
#include "Calcod1.h"

#include <QComboBox>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace {

// The same clock in every process, so that the harness can subtract the
// moment it started this one.
double monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The window's first paint: the first paint event of any of its widgets (the
// background picture covers the window itself, which then gets none), and
// the return to the event loop once that whole frame is drawn.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(double entered)
        : m_entered(entered)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == Form1) {
            m_seen = true;
            m_painted = monotonicMilliseconds();
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            m_cpu = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        const double drawn = monotonicMilliseconds();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("main %.3f paint %.3f drawn %.3f cpu_ms %.3f maxrss_kb %ld platform %s entries %d\n", m_entered,
            m_painted, drawn, m_cpu, usage.ru_maxrss, qPrintable(QGuiApplication::platformName()),
            Form1->ComboBox1->count());
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    static double milliseconds(const timeval &time)
    {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    }

    double m_entered;
    double m_painted = 0;
    double m_cpu = 0; // user and system time up to the first paint
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const double entered = monotonicMilliseconds();
    TApplication application(argc, argv);
    Form1 = new TForm1;
    FirstPaint watcher(entered);
    application.installEventFilter(&watcher);
    Form1->show();
    const int result = TApplication::exec();
    delete Form1;
    Form1 = nullptr;
    return result;
}
