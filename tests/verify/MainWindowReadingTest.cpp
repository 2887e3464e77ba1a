#include "Calcod1.h"
#include "ComuneRegister.h"
#include "PictureBox.h"
#include "PlaceWarning.h"
#include "StartOptions.h"
#include "VerifyWindow.h"
#include "WidgetReading.h"

#include "../RegisterBytes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Entry = RegisterEntry;

// The selector's order is the file's.
enum EntryIndex { Roma, CoriglianoRossano, Sovizzo, SovizzoUntil2024, Secondigliano, Jugoslavia };
const QList<Entry> Register = {
    {"ROMA", "RM", "H501"},
    {"CORIGLIANO-ROSSANO", "CS", "M403"},
    {"SOVIZZO", "VI", "M436"},
    {"SOVIZZO (-2024)", "VI", "I879"},
    {"SECONDIGLIANO", "NA", "I560"},
    {"JUGOSLAVIA", "EE", "Z118"},
};

bool writeRegister(const QString &name)
{
    const QByteArray bytes = RegisterBytes(Register);
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Right-clicks widget at point and picks the entry called choice from the
// menu that shows; returns the menu's entries, none when no menu showed.
QStringList chooseFromContextMenu(QWidget *widget, QPoint point, const QString &choice)
{
    QStringList entries;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            entries += action->text();
            if (action->text() == choice)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, widget->mapToGlobal(point));
    QApplication::sendEvent(widget, &event);
    return entries;
}

QList<VerifyWindow *> verifyWindows()
{
    QList<VerifyWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<VerifyWindow *>(widget); window && window->isVisible())
            windows += window;
    return windows;
}

const QString MenuEntry = u"Verifica un codice fiscale…"_s;

} // namespace

class MainWindowReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openFromContextMenu_data();
    void openFromContextMenu();
    void openWithShortcut();
    void oneWindowAtATime();
    void startOptions_data();
    void startOptions();
    void openFromCommandLine();
    void nothingStoredOnDisk();

    void comparison();

    void warningSign_data();
    void warningSign();
    void warningSignComesAndGoes();
    void warningSignInFreeSpace();

    void everyControlIsNamed();
    void unnamedControlIsFound();

private:
    bool showForm();
    void enterPerson(EntryIndex entry);
    void stepYears(int twentyYearSteps);

    QString m_startFolder;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TForm1> m_form;
};

void MainWindowReadingTest::initTestCase() { m_startFolder = QDir::currentPath(); }

void MainWindowReadingTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir::setCurrent(m_folder->path()));
    QVERIFY(writeRegister(QString::fromLatin1(ComuneRegisterFileName)));
    m_form = std::make_unique<TForm1>();
}

void MainWindowReadingTest::cleanup()
{
    // Destroying the window writes its position into the current folder.
    m_form.reset();
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
    QGuiApplication::clipboard()->clear();
}

bool MainWindowReadingTest::showForm()
{
    m_form->show();
    m_form->activateWindow();
    return QTest::qWaitForWindowActive(m_form.get());
}

void MainWindowReadingTest::enterPerson(EntryIndex entry)
{
    QTest::keyClicks(m_form->Edit2, u"rossi"_s);
    QTest::keyClicks(m_form->Edit1, u"mario"_s);
    m_form->ComboBox1->setCurrentIndex(entry);
}

// From 1960, by the "<<" and ">>" buttons.
void MainWindowReadingTest::stepYears(int twentyYearSteps)
{
    for (int i = 0; i < std::abs(twentyYearSteps); ++i)
        QTest::mouseClick(twentyYearSteps > 0 ? m_form->Button3 : m_form->Button1, Qt::LeftButton);
}

void MainWindowReadingTest::openFromContextMenu_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("cardFilled");
    QTest::addColumn<QString>("expectedWidget");

    QTest::newRow("card picture") << QPoint(20, 210) << false << u"Image1"_s;
    QTest::newRow("background between the boxes") << QPoint(100, 189) << false << u"Image2"_s;
    QTest::newRow("background beside the buttons") << QPoint(259, 370) << false << u"Image2"_s;
    QTest::newRow("code on the card") << QPoint(50, 274) << true << u"Label14"_s;
}

void MainWindowReadingTest::openFromContextMenu()
{
    QFETCH(QPoint, point);
    QFETCH(bool, cardFilled);
    QFETCH(QString, expectedWidget);

    QVERIFY(showForm());
    if (cardFilled)
        enterPerson(Roma);
    const QMap<QString, QWidget *> widgets = {{u"Image1"_s, static_cast<QWidget *>(m_form->Image1)},
        {u"Image2"_s, static_cast<QWidget *>(m_form->Image2)}, {u"Label14"_s, static_cast<QWidget *>(m_form->Label14)}};
    QWidget *hit = m_form->childAt(point);
    QCOMPARE(hit, widgets.value(expectedWidget));
    QVERIFY(verifyWindows().isEmpty());

    const QStringList entries = chooseFromContextMenu(hit, hit->mapFrom(m_form.get(), point), MenuEntry);
    QCOMPARE(entries, (QStringList{MenuEntry, u"Verifica un elenco di codici…"_s}));
    QTRY_COMPARE(verifyWindows().size(), 1);
    VerifyWindow *window = verifyWindows().first();
    QCOMPARE(window->parentWidget(), m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::focusWidget(), window->codeField);
}

void MainWindowReadingTest::openWithShortcut()
{
    QVERIFY(showForm());
    QCOMPARE(m_form->VerifyCodeAction->shortcut(), QKeySequence(u"Ctrl+D"_s));
    QTest::keyClick(m_form->Edit2, Qt::Key_D, Qt::ControlModifier);
    QTRY_COMPARE(verifyWindows().size(), 1);
    // The key went to the shortcut, not into the surname.
    QVERIFY(m_form->Edit2->text().isEmpty());
}

void MainWindowReadingTest::oneWindowAtATime()
{
    QVERIFY(showForm());
    VerifyWindow *first = m_form->OpenVerifyWindow(u"RSSMRA85T10A562S"_s);
    QVERIFY(QTest::qWaitForWindowActive(first));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(m_form->Edit2, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(verifyWindows(), QList<VerifyWindow *>{first});
    QVERIFY(QTest::qWaitForWindowActive(first));
    // Opened again without a code, it keeps the one it has; with one, shows that.
    QCOMPARE(first->codeField->text(), u"RSSMRA85T10A562S"_s);
    QCOMPARE(m_form->OpenVerifyWindow(u"RSSMRA63T27I560H"_s), first);
    QCOMPARE(first->codeField->text(), u"RSSMRA63T27I560H"_s);

    // Closed, it is gone; the next one starts empty.
    const QPointer<VerifyWindow> closed = first;
    QTest::keyClick(first->codeField, Qt::Key_Escape);
    QTRY_VERIFY(closed.isNull());
    VerifyWindow *next = m_form->OpenVerifyWindow();
    QVERIFY(next->codeField->text().isEmpty());
}

void MainWindowReadingTest::startOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("error");

    QTest::newRow("no options") << QStringList{u"calcod"_s} << false << QString() << false;
    QTest::newRow("window without a code") << QStringList{u"calcod"_s, u"--verifica"_s} << true << QString() << false;
    QTest::newRow("window with a code") << QStringList{u"calcod"_s, u"--verifica"_s, u"RSSMRA85T10A562S"_s} << true
                                        << u"RSSMRA85T10A562S"_s << false;
    QTest::newRow("code pasted with spaces")
        << QStringList{u"calcod"_s, u"--verifica"_s, u"rss"_s, u"mra"_s, u"85t10"_s, u"a562s"_s} << true
        << u"rss mra 85t10 a562s"_s << false;
    QTest::newRow("code without the option")
        << QStringList{u"calcod"_s, u"RSSMRA85T10A562S"_s} << false << QString() << true;
    QTest::newRow("unknown option") << QStringList{u"calcod"_s, u"--verify"_s} << false << QString() << true;
    QTest::newRow("self-test") << QStringList{u"calcod"_s, u"--self-test"_s} << false << QString() << false;
    QTest::newRow("self-test with a window")
        << QStringList{u"calcod"_s, u"--self-test"_s, u"--verifica"_s} << false << QString() << true;
}

void MainWindowReadingTest::startOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, verify);
    QFETCH(QString, code);
    QFETCH(bool, error);

    const StartOptions options = ReadStartOptions(arguments);
    QCOMPARE(options.error.isEmpty(), !error);
    if (!error) {
        QCOMPARE(options.verify, verify);
        QCOMPARE(options.code, code);
        QCOMPARE(options.selfTest, arguments.contains(u"--self-test"_s));
    }
}

// What the program entry does with "calcod --verifica rss mra 85t10 a562s".
void MainWindowReadingTest::openFromCommandLine()
{
    const StartOptions options
        = ReadStartOptions({u"calcod"_s, u"--verifica"_s, u"rss"_s, u"mra"_s, u"85t10"_s, u"a562s"_s});
    QVERIFY(showForm());
    QVERIFY(options.verify);
    m_form->OpenVerifyWindow(options.code);
    QCOMPARE(verifyWindows().size(), 1);
    VerifyWindow *window = verifyWindows().first();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->codeField->text(), u"RSSMRA85T10A562S"_s);
    QCOMPARE(window->verdictLabel->text(), u"Valido"_s);
    QVERIFY(StartOptionsHelp().contains(u"--verifica"_s));
}

void MainWindowReadingTest::nothingStoredOnDisk()
{
    QVERIFY(showForm());
    const QStringList before = QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    VerifyWindow *window = m_form->OpenVerifyWindow(u"RSSMRA85T10A562S"_s);
    QTest::mouseClick(window->variantsButton, Qt::LeftButton);
    window->comparisonCheck->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->comparisonCheck, Qt::Key_Space);
    QTest::keyClick(window->codeField, Qt::Key_Escape);
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(m_form->OpenVerifyWindow()->codeField->text().isEmpty());
}

void MainWindowReadingTest::comparison()
{
    QVERIFY(showForm());
    VerifyWindow *window = m_form->OpenVerifyWindow();
    QVERIFY(window->comparisonCheck->isVisible());
    QVERIFY(!window->comparisonCheck->isChecked());
    window->comparisonCheck->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->comparisonCheck, Qt::Key_Space);
    QCOMPARE(window->comparisonSummary->text(), u"I dati della finestra principale sono incompleti."_s);

    // The main window's own code, through its copy button, into this window.
    enterPerson(Roma);
    QTest::mouseClick(m_form->Button4, Qt::LeftButton);
    window->codeField->setFocus();
    QTest::keyClick(window->codeField, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->codeField->text(), QString(m_form->Label14->text()).remove(u' '));
    QVERIFY(window->codeField->text().startsWith(u"RSSMRA60A01H501"_s));
    QCOMPARE(window->comparisonSummary->text(), u"Il codice corrisponde ai dati della finestra principale."_s);
    for (QLabel *state : window->comparisonStates)
        QCOMPARE(state->text(), u"corrisponde"_s);

    // A change in the main window shows at once, field by field.
    QTest::mouseClick(m_form->RadioButton2, Qt::LeftButton);
    QCOMPARE(window->comparisonSummary->text(), u"Il codice non corrisponde ai dati della finestra principale."_s);
    const QStringList expected
        = {u"corrisponde"_s, u"corrisponde"_s, u"corrisponde"_s, u"non corrisponde"_s, u"corrisponde"_s};
    QStringList states;
    for (QLabel *state : window->comparisonStates)
        states += state->text();
    QCOMPARE(states, expected);
    QVERIFY(!window->comparisonHints[3]->text().isEmpty());
    QVERIFY(window->comparisonHints[0]->text().isEmpty());
}

void MainWindowReadingTest::warningSign_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("tooltipHas");

    QTest::newRow("code from 2018, born 1960")
        << int(CoriglianoRossano) << 0
        << QStringList{u"Il codice M403 non era valido il 01/01/1960."_s, u"CORIGLIANO-ROSSANO (CS) dal 31/03/2018"_s};
    QTest::newRow("code from 2018, born 2020") << int(CoriglianoRossano) << 3 << QStringList{};
    QTest::newRow("new code, born 2000: the old one of the same name")
        << int(Sovizzo) << 2
        << QStringList{u"M436"_s, u"SOVIZZO (VI) dal 22/01/2024"_s, u"Valido in quella data con lo stesso nome:"_s,
               u"I879 SOVIZZO (VI) dal 19/11/1866 al 21/01/2024"_s};
    QTest::newRow("old code, born 2000") << int(SovizzoUntil2024) << 2 << QStringList{};
    QTest::newRow("old code, born 2040: the new one of the same name")
        << int(SovizzoUntil2024) << 4 << QStringList{u"I879"_s, u"M436 SOVIZZO (VI) dal 22/01/2024"_s};
    QTest::newRow("ceased in 1926, born 1960")
        << int(Secondigliano) << 0 << QStringList{u"SECONDIGLIANO (NA) dal 17/03/1861 al 03/07/1926"_s};
    QTest::newRow("no known start, ceased in 2003, born 2020")
        << int(Jugoslavia) << 3
        << QStringList{u"Il codice Z118 non era valido il 01/01/2020."_s,
               u"\n  REPUBBLICA SOCIALISTA FEDERALE DI JUGOSLAVIA (EE) fino al 03/02/2003"_s};
    QTest::newRow("always valid") << int(Roma) << 0 << QStringList{};
}

void MainWindowReadingTest::warningSign()
{
    QFETCH(int, entry);
    QFETCH(int, steps);
    QFETCH(QStringList, tooltipHas);

    QVERIFY(showForm());
    enterPerson(static_cast<EntryIndex>(entry));
    stepYears(steps);
    PlaceWarning *sign = m_form->PlaceWarningSign;
    QCOMPARE(sign->isVisible(), !tooltipHas.isEmpty());
    for (const QString &part : tooltipHas)
        QVERIFY2(sign->toolTip().contains(part), qPrintable(sign->toolTip()));
    if (tooltipHas.isEmpty()) {
        QVERIFY(sign->toolTip().isEmpty());
    } else {
        // Only a name that had another code valid on that day lists one.
        QCOMPARE(sign->toolTip().contains(u"Valido in quella data con lo stesso nome:"_s),
            QString::fromLatin1(Register[entry].name).startsWith(u"SOVIZZO"_s));
        // A screen reader hears it from the selector, where the focus is.
        QCOMPARE(accessibleText(m_form->ComboBox1, QAccessible::Description), sign->toolTip());
        QCOMPARE(accessibleText(sign, QAccessible::Description), sign->toolTip());
    }
    // The code is still the chosen entry's.
    QCOMPARE(QString(m_form->Label14->text()).remove(u' ').mid(11, 4), QString::fromLatin1(Register[entry].code));
}

void MainWindowReadingTest::warningSignComesAndGoes()
{
    QVERIFY(showForm());
    PlaceWarning *sign = m_form->PlaceWarningSign;
    m_form->ComboBox1->setCurrentIndex(CoriglianoRossano);
    // Incomplete input: no sign yet.
    QVERIFY(!sign->isVisible());
    QTest::keyClicks(m_form->Edit2, u"rossi"_s);
    QVERIFY(!sign->isVisible());
    QTest::keyClicks(m_form->Edit1, u"mario"_s);
    QVERIFY(sign->isVisible());
    const QString in1960 = sign->toolTip();
    stepYears(1);
    QVERIFY(sign->isVisible());
    QVERIFY(sign->toolTip().contains(u"01/01/1980"_s));
    QVERIFY(sign->toolTip() != in1960);
    stepYears(2);
    QVERIFY(!sign->isVisible());
    stepYears(-1);
    QVERIFY(sign->isVisible());
    m_form->ComboBox1->setCurrentIndex(Roma);
    QVERIFY(!sign->isVisible());
    m_form->ComboBox1->setCurrentIndex(CoriglianoRossano);
    QVERIFY(sign->isVisible());
    // Emptying a name makes the input incomplete again.
    m_form->Edit1->clear();
    QVERIFY(!sign->isVisible());
    QVERIFY(accessibleText(m_form->ComboBox1, QAccessible::Description) == m_form->ComboBox1->toolTip());
    // Copy and print are untouched by it.
    QTest::keyClicks(m_form->Edit1, u"mario"_s);
    QVERIFY(sign->isVisible());
    QVERIFY(m_form->Button4->isEnabled());
    QVERIFY(m_form->Button5->isEnabled());
}

void MainWindowReadingTest::warningSignInFreeSpace()
{
    QVERIFY(showForm());
    enterPerson(CoriglianoRossano);
    PlaceWarning *sign = m_form->PlaceWarningSign;
    QVERIFY(sign->isVisible());
    QCOMPARE(sign->parentWidget(), m_form->GroupBox1);
    const QRect area = sign->geometry();
    QVERIFY(area.left() >= m_form->Edit6->geometry().right());
    QVERIFY(area.top() >= m_form->Edit6->geometry().top());
    QVERIFY(area.bottom() <= m_form->Edit6->geometry().bottom());
    for (QWidget *other : m_form->GroupBox1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (other != sign && other->isVisible())
            QVERIFY2(!other->geometry().intersects(area), other->metaObject()->className());
    QCOMPARE(QApplication::widgetAt(sign->mapToGlobal(sign->rect().center())), sign);
}

void MainWindowReadingTest::everyControlIsNamed()
{
    QVERIFY(showForm());
    enterPerson(CoriglianoRossano);
    QStringList unnamed = unnamedControls(m_form.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    QVERIFY(!accessibleText(m_form->PlaceWarningSign, QAccessible::Name).isEmpty());

    VerifyWindow *window = m_form->OpenVerifyWindow(u"RSSMRA85T10A562S"_s);
    QTest::mouseClick(window->variantsButton, Qt::LeftButton);
    window->comparisonCheck->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->comparisonCheck, Qt::Key_Space);
    unnamed = unnamedControls(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
}

// The walk would catch a control added later without a name.
void MainWindowReadingTest::unnamedControlIsFound()
{
    auto *unnamedButton = new QPushButton(u">"_s, m_form->GroupBox1);
    unnamedButton->setGeometry(70, 146, 20, 20);
    auto *unnamedField = new QLineEdit(m_form.get());
    QCOMPARE(unnamedControls(m_form.get()).size(), 2);
    unnamedButton->setAccessibleDescription(u"Passa al comune seguente"_s);
    unnamedField->setAccessibleName(u"Prova"_s);
    QVERIFY(unnamedControls(m_form.get()).isEmpty());
}

QTEST_MAIN(MainWindowReadingTest)
#include "MainWindowReadingTest.moc"
