// How long "Annulla" takes to answer while the list window reads a file.
// The file is read once whole, to learn how long a reading lasts; then it is
// opened again and again, and at moments spread over the reading another
// thread presses and releases the mouse on "Annulla", as the window system
// would deliver a click. Printed, one per line as name=value: the reading's
// length; how many clicks were sent while the window was reading, and of
// those how many the end of the reading overtook (the window answered only
// once it had read all); and the slowest and median time from a click sent
// while reading to the end of its handling.
//
//     cancel_probe FILE [CLICKS]
//
// Run on the files bench/hostile_workbooks.py writes (see BENCHMARKS.md).
#include "ListWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

QMouseEvent *mouse(QEvent::Type type, const QPushButton &button)
{
    const QPointF at = QRectF(button.rect()).center();
    return new QMouseEvent(type, at, at, button.mapToGlobal(at), Qt::LeftButton,
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
}

// Whether the window was still reading when the click's release came.
class ReleaseWatch : public QObject
{
public:
    explicit ReleaseWatch(const ListWindow &window)
        : m_window(window)
    {
    }
    bool whileReading = false;
    std::chrono::steady_clock::time_point released;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            released = std::chrono::steady_clock::now();
            whileReading = m_window.isLoading() && m_window.cancelButton->isVisible();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const ListWindow &m_window;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: cancel_probe FILE [CLICKS]\n", stderr);
        return 2;
    }
    const QString path = arguments[1];
    const int clicks = arguments.size() > 2 ? arguments[2].toInt() : 40;

    ListWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QSignalSpy loaded(&window, &ListWindow::loadFinished);
    QElapsedTimer whole;
    whole.start();
    window.open(path);
    if (!loaded.wait(600000))
        return 1;
    const double readingMs = static_cast<double>(whole.nsecsElapsed()) / 1e6;

    ReleaseWatch release(window);
    window.cancelButton->installEventFilter(&release);
    std::atomic<bool> reading{false};
    QObject::connect(&window, &ListWindow::loadFinished, &window, [&reading] { reading = false; });
    std::vector<double> waits;
    int late = 0;      // the reading had ended before the click was sent
    int overtaken = 0; // the reading ended while the click waited

    for (int i = 0; i < clicks; ++i) {
        const auto offset = std::chrono::duration<double, std::milli>(readingMs * i / clicks);
        Clock::time_point sent;
        Clock::time_point handled;
        bool cancelled = false;
        bool sentWhileReading = false;
        const QMetaObject::Connection watch
            = QObject::connect(window.cancelButton, &QPushButton::clicked, &window, [&] { handled = Clock::now(); });
        loaded.clear();
        release.whileReading = false;
        release.released = {};
        handled = {};
        reading = true;
        window.open(path);
        const Clock::time_point opened = Clock::now();
        std::thread clicker([&] {
            std::this_thread::sleep_until(opened + std::chrono::duration_cast<Clock::duration>(offset));
            sent = Clock::now();
            sentWhileReading = reading;
            QCoreApplication::postEvent(window.cancelButton, mouse(QEvent::MouseButtonPress, *window.cancelButton));
            QCoreApplication::postEvent(
                window.cancelButton, mouse(QEvent::MouseButtonRelease, *window.cancelButton));
        });
        if (loaded.isEmpty())
            loaded.wait(600000);
        clicker.join();
        // The click's events still queued land on a hidden button, or on none.
        QCoreApplication::processEvents();
        QObject::disconnect(watch);
        cancelled = window.messageLabel->isVisible() && window.messageLabel->text().contains(u"annullata"_s);
        if (!sentWhileReading) {
            ++late;
            continue;
        }
        overtaken += !(cancelled && release.whileReading);
        waits.push_back(std::chrono::duration<double, std::milli>(std::max(handled, release.released) - sent).count());
    }
    std::sort(waits.begin(), waits.end());
    std::printf("reading_ms=%.0f\n", readingMs);
    std::printf("clicks=%d\n", clicks);
    std::printf("sent_while_reading=%zu\n", waits.size());
    std::printf("sent_after_the_end=%d\n", late);
    std::printf("overtaken_by_the_end=%d\n", overtaken);
    std::printf("answer_max_ms=%.1f\n", waits.empty() ? 0.0 : waits.back());
    std::printf("answer_median_ms=%.1f\n", waits.empty() ? 0.0 : waits[waits.size() / 2]);
    return 0;
}
