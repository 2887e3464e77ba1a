// The window on the full register: a keystroke in a name field up to the
// updated card (goal: at most 200 us), opening the municipality drop-down
// and filtering the selector by three typed letters (goal: at most 30 ms
// each), the first time in a fresh window too. See BENCHMARKS.md for the
// figures and how to run it.
#include "Application.h"
#include "Calcod1.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

TForm1 *window = nullptr;

// Keys go where the toolkit sends them: to an open popup first.
QWidget *keyTarget(QWidget *widget)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return widget;
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClicks(keyTarget(widget), QString(c));
}

// A complete input, so that every keystroke recomputes and fills the card.
bool prepareCompleteInput()
{
    window->Edit2->setText(u"ROSSI"_s);
    window->Edit1->setText(u"MARIO"_s);
    window->ComboBox1->setCurrentIndex(window->ComboBox1->findText(u"ROMA"_s, Qt::MatchStartsWith));
    QCoreApplication::processEvents();
    return window->Button4->isEnabled();
}

// One key into a name field, the next one takes it back, so that the field
// keeps its length; each key runs the whole recomputation and card update.
void Keystroke(benchmark::State &state, QLineEdit *TForm1::*field, bool repaint)
{
    if (!prepareCompleteInput()) {
        state.SkipWithError("the input is not complete");
        return;
    }
    QLineEdit *edit = window->*field;
    edit->setFocus();
    edit->end(false);
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(edit, add ? Qt::Key_N : Qt::Key_Backspace);
        add = !add;
        // The card's labels drawn too, as the screen would show them.
        if (repaint)
            QCoreApplication::processEvents();
    }
    if (window->codfi().size() != 16)
        state.SkipWithError("no code computed");
}
BENCHMARK_CAPTURE(Keystroke, surname, &TForm1::Edit2, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Keystroke, given_name, &TForm1::Edit1, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Keystroke, surname_repainted, &TForm1::Edit2, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

// From the request to the list shown and drawn.
void OpenDropDown(benchmark::State &state)
{
    QComboBox *combo = window->ComboBox1;
    combo->setFocus();
    for (auto _ : state) {
        combo->showPopup();
        QCoreApplication::processEvents();
        if (!combo->view()->isVisible()) {
            state.SkipWithError("the drop-down did not open");
            return;
        }
        state.PauseTiming();
        combo->hidePopup();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["entries"] = combo->count();
}
BENCHMARK(OpenDropDown)->Unit(benchmark::kMillisecond)->UseRealTime();

// Three letters typed into the empty selector, each filtering the whole
// register, up to the finder's list shown and drawn.
void FilterThreeLetters(benchmark::State &state, const QString &letters)
{
    QComboBox *combo = window->ComboBox1;
    QLineEdit *edit = combo->lineEdit();
    QAbstractItemView *popup = combo->completer()->popup();
    combo->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        popup->hide();
        edit->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        typeText(edit, letters);
        QCoreApplication::processEvents();
        if (!popup->isVisible()) {
            state.SkipWithError("the finder did not open");
            return;
        }
    }
    state.counters["matches"] = combo->completer()->completionCount();
    popup->hide();
}
BENCHMARK_CAPTURE(FilterThreeLetters, san, u"san"_s)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FilterThreeLetters, ter, u"ter"_s)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FilterThreeLetters, zzo, u"zzo"_s)->Unit(benchmark::kMillisecond)->UseRealTime();
// Six letters, each from the fourth on with the typo pass over every name;
// "sovizo" finds by a typo only.
BENCHMARK_CAPTURE(FilterThreeLetters, sovizo_six_letters, u"sovizo"_s)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FilterThreeLetters, bozen_five_letters, u"bozen"_s)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first drop-down and the first search of a fresh window, which lay out
// the list and fold the entries for the search on the way.
std::unique_ptr<TForm1> freshWindow()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return {};
    form->ComboBox1->setFocus();
    QCoreApplication::processEvents();
    return form;
}

void FirstDropDown(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TForm1> form = freshWindow();
        if (!form) {
            state.SkipWithError("the window was never shown");
            return;
        }
        state.ResumeTiming();
        form->ComboBox1->showPopup();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const bool shown = form->ComboBox1->view()->isVisible();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the drop-down did not open");
            return;
        }
    }
}
BENCHMARK(FirstDropDown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void FirstSearch(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TForm1> form = freshWindow();
        if (!form) {
            state.SkipWithError("the window was never shown");
            return;
        }
        state.ResumeTiming();
        typeText(form->ComboBox1->lineEdit(), u"san"_s);
        QCoreApplication::processEvents();
        state.PauseTiming();
        const bool shown = form->ComboBox1->completer()->popup()->isVisible();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the finder did not open");
            return;
        }
    }
}
BENCHMARK(FirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char *argv[])
{
    // Runs without a display unless one is asked for.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    // Every popup on the offscreen platform says so.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.startsWith(u"This plugin does not support"_s))
            previous(type, context, message);
    });

    // The window reads the register from the working directory.
    QTemporaryDir folder;
    if (!folder.isValid() || !QFile::copy(QStringLiteral(FULL_REGISTER), folder.filePath(u"cdcmn.cff"_s))) {
        std::fprintf(stderr, "cannot copy the register into a temporary folder\n");
        return 1;
    }
    const QString startFolder = QDir::currentPath();
    QDir::setCurrent(folder.path());

    auto form = std::make_unique<TForm1>();
    window = form.get();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    form->activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); })) {
        std::fprintf(stderr, "the window never became active\n");
        return 1;
    }

    benchmark::AddCustomContext("platform", QGuiApplication::platformName().toStdString());
    benchmark::AddCustomContext("register entries", std::to_string(form->ComboBox1->count()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The window stores its position in the working directory on the way out.
    form.reset();
    QDir::setCurrent(startFolder);
    return 0;
}
