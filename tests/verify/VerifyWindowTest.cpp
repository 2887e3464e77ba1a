#include "VerifyWindow.h"
#include "WidgetReading.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class VerifyWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsEmpty();
    void reading_data();
    void reading();
    void typedTextIsCleaned_data();
    void typedTextIsCleaned();
    void pastedCodeIsCleaned();
    void otherCenturyIsNamed();
    void copyCopiesNormalizedCode();
    void variantsOnRequest();
    void variantsCopySelected();
    void unreadableCodeHasNoVariants();
    void tabOrder();
    void escapeCloses();
    void everyControlIsNamed();

private:
    bool showWindow();
    void type(const QString &text);

    std::unique_ptr<VerifyWindow> m_window;
};

void VerifyWindowTest::init() { m_window = std::make_unique<VerifyWindow>(); }

void VerifyWindowTest::cleanup()
{
    m_window.reset();
    QGuiApplication::clipboard()->clear();
}

bool VerifyWindowTest::showWindow()
{
    m_window->show();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
}

void VerifyWindowTest::type(const QString &text) { QTest::keyClicks(m_window->codeField, text); }

void VerifyWindowTest::startsEmpty()
{
    QVERIFY(showWindow());
    QCOMPARE(m_window->windowTitle(), u"Verifica codice fiscale"_s);
    QCOMPARE(QApplication::focusWidget(), m_window->codeField);
    QVERIFY(m_window->codeField->text().isEmpty());
    QVERIFY(m_window->verdictIcon->pixmap().isNull());
    QVERIFY(!m_window->copyButton->isEnabled());
    QVERIFY(!m_window->variantsButton->isEnabled());
    QVERIFY(m_window->variantsList->isHidden());
    // Without a main window there is nothing to compare with.
    QVERIFY(m_window->comparisonCheck->isHidden());
}

void VerifyWindowTest::reading_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("omocode");
    QTest::addColumn<QString>("normalized");

    QTest::newRow("valid") << u"RSSMRA85T10A562S"_s << u"Valido"_s << QList<int>{} << QString() << u"Maschio"_s
                           << u"10/12/1985, oppure 10/12/1885: il codice comune era valido in entrambe le date"_s
                           << u"SAN GIULIANO TERME (PI), codice A562"_s << u"nessuna (livello 0)"_s
                           << u"RSSMRA85T10A562S"_s;
    QTest::newRow("omocodic, level 1")
        << u"RSSMRA85T10A56NH"_s << u"Valido, con note"_s << QList<int>{14} << u"livello 1"_s << u"Maschio"_s
        << u"10/12/1985, oppure 10/12/1885: il codice comune era valido in entrambe le date"_s
        << u"SAN GIULIANO TERME (PI), codice A562"_s << u"livello 1: una cifra sostituita da una lettera"_s
        << u"RSSMRA85T10A562S"_s;
    QTest::newRow("omocodic, level 7")
        << u"RSSMRAURTMLARSNL"_s << u"Valido, con note"_s << QList<int>{6, 7, 9, 10, 12, 13, 14} << u"livello 7"_s
        << u"Maschio"_s << u"10/12/1985, oppure 10/12/1885: il codice comune era valido in entrambe le date"_s
        << u"SAN GIULIANO TERME (PI), codice A562"_s << u"livello 7: 7 cifre sostituite da lettere"_s
        << u"RSSMRA85T10A562S"_s;
    QTest::newRow("noted: place code ceased before the birth")
        << u"RSSMRA63T27I560H"_s << u"Valido, con note"_s << QList<int>{11} << u"I560"_s << u"Maschio"_s
        << u"27/12/1963"_s << u"SECONDIGLIANO (NA), codice I560"_s << u"nessuna (livello 0)"_s << u"RSSMRA63T27I560H"_s;
    QTest::newRow("invalid check character")
        << u"RSSMRA85T10A562X"_s << u"Non valido"_s << QList<int>{15} << u"S"_s << u"Maschio"_s
        << u"10/12/1985, oppure 10/12/1885: il codice comune era valido in entrambe le date"_s
        << u"SAN GIULIANO TERME (PI), codice A562"_s << u"nessuna (livello 0)"_s << QString();
    QTest::newRow("invalid character") << u"RSSMRA85T10A5A2M"_s << u"Non valido"_s << QList<int>{13} << u"14°"_s
                                       << u"Maschio"_s << u"10/12/1985"_s << u"—"_s << u"—"_s << QString();
    QTest::newRow("invalid: 30 February")
        << u"RSSMRA85B30H501C"_s << u"Non valido"_s << QList<int>{9} << u"30 febbraio"_s << u"Maschio"_s << u"—"_s
        << u"ROMA (RM), codice H501"_s << u"nessuna (livello 0)"_s << QString();
    QTest::newRow("too short") << u"RSSMRA85"_s << u"Non valido"_s << QList<int>{} << u"16"_s << u"—"_s << u"—"_s
                               << u"—"_s << u"—"_s << QString();
    QTest::newRow("numeric code") << u"12345678903"_s << u"Valido"_s << QList<int>{} << QString() << u"—"_s << u"—"_s
                                  << u"—"_s << u"—"_s << u"12345678903"_s;
}

void VerifyWindowTest::reading()
{
    QFETCH(QString, code);
    QFETCH(QString, verdict);
    QFETCH(QList<int>, marked);
    QFETCH(QString, finding);
    QFETCH(QString, sex);
    QFETCH(QString, birthDate);
    QFETCH(QString, place);
    QFETCH(QString, omocode);
    QFETCH(QString, normalized);

    QVERIFY(showWindow());
    type(code);
    VerifyWindow &window = *m_window;
    QCOMPARE(window.verdictLabel->text(), verdict);
    // The verdict is told by an icon and in words, not only by colour.
    QVERIFY(!window.verdictIcon->pixmap().isNull());
    QCOMPARE(accessibleText(window.verdictIcon, QAccessible::Name), verdict);
    QCOMPARE(plainText(window.codeView), code);
    QCOMPARE(markedPositions(window.codeView), marked);
    if (marked.isEmpty())
        QVERIFY(accessibleText(window.codeView, QAccessible::Description).isEmpty());
    else
        QVERIFY(accessibleText(window.codeView, QAccessible::Description)
                    .contains(u"%1 (%2)"_s.arg(marked.first() + 1).arg(code[marked.first()])));
    QCOMPARE(window.findingsLabel->isVisibleTo(&window), !finding.isEmpty());
    if (!finding.isEmpty()) {
        const QString findings = plainText(window.findingsLabel);
        QVERIFY2(findings.contains(finding), qPrintable(findings));
        QVERIFY(findings.startsWith(verdict == u"Non valido"_s ? u"Motivi"_s : u"Note"_s));
    }
    QCOMPARE(window.sexValue->text(), sex);
    QCOMPARE(window.birthDateValue->text(), birthDate);
    QCOMPARE(window.placeValue->text(), place);
    QCOMPARE(window.omocodeValue->text(), omocode);
    QCOMPARE(window.normalizedField->text(), normalized);
    QCOMPARE(window.copyButton->isEnabled(), !normalized.isEmpty());
}

void VerifyWindowTest::typedTextIsCleaned_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("lower case") << u"rssmra85t10a562s"_s << u"RSSMRA85T10A562S"_s;
    QTest::newRow("spaces and dots") << u"RSS MRA.85T10-A562S"_s << u"RSSMRA85T10A562S"_s;
    QTest::newRow("cut at 16") << u"RSSMRA85T10A562SXYZ"_s << u"RSSMRA85T10A562S"_s;
    QTest::newRow("numeric cut at 11") << u"123456789031"_s << u"12345678903"_s;
}

void VerifyWindowTest::typedTextIsCleaned()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    QVERIFY(showWindow());
    type(typed);
    QCOMPARE(m_window->codeField->text(), kept);
}

void VerifyWindowTest::pastedCodeIsCleaned()
{
    QVERIFY(showWindow());
    QGuiApplication::clipboard()->setText(u" rss mra 85t10 a56nh \n"_s);
    QTest::keyClick(m_window->codeField, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_window->codeField->text(), u"RSSMRA85T10A56NH"_s);
    QCOMPARE(m_window->verdictLabel->text(), u"Valido, con note"_s);
}

void VerifyWindowTest::otherCenturyIsNamed()
{
    // Rome's code fits 1907 as well as 2007.
    QVERIFY(showWindow());
    type(u"RSSMRA07A01H501J"_s);
    QCOMPARE(m_window->birthDateValue->text(),
        u"01/01/2007, oppure 01/01/1907: il codice comune era valido in entrambe le date"_s);
}

void VerifyWindowTest::copyCopiesNormalizedCode()
{
    QVERIFY(showWindow());
    type(u"RSSMRAURTMLARSNL"_s);
    QTest::mouseClick(m_window->copyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"RSSMRA85T10A562S"_s);

    // Enter in the code field does the same.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(m_window->codeField, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"RSSMRA85T10A562S"_s);
}

void VerifyWindowTest::variantsOnRequest()
{
    QVERIFY(showWindow());
    type(u"RSSMRA85T10A56NH"_s);
    QVERIFY(m_window->variantsList->isHidden());
    m_window->variantsButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window->variantsButton, Qt::Key_Space);
    QListWidget *list = m_window->variantsList;
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 128);
    QCOMPARE(list->item(0)->text(), u"RSSMRA85T10A562S"_s);
    QCOMPARE(list->item(1)->text(), u"RSSMRA85T10A56NH"_s);
    QCOMPARE(list->item(127)->text(), u"RSSMRAURTMLARSNL"_s);
    // The code as typed is where the list starts.
    QCOMPARE(list->currentRow(), 1);

    // A new code shows its own variants; while it cannot be read, none.
    m_window->codeField->selectAll();
    type(u"RSSMRA63T27I560H"_s);
    QCOMPARE(list->count(), 128);
    QCOMPARE(list->item(0)->text(), u"RSSMRA63T27I560H"_s);
    QCOMPARE(list->currentRow(), 0);
    QTest::keyClick(m_window->codeField, Qt::Key_Backspace);
    QVERIFY(list->isHidden());
    QTest::keyClick(m_window->codeField, Qt::Key_H);
    QVERIFY(list->isVisible());

    QTest::keyClick(m_window->variantsButton, Qt::Key_Space);
    QVERIFY(list->isHidden());
}

void VerifyWindowTest::variantsCopySelected()
{
    QVERIFY(showWindow());
    type(u"RSSMRA85T10A562S"_s);
    QTest::mouseClick(m_window->variantsButton, Qt::LeftButton);
    QListWidget *list = m_window->variantsList;
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    list->setFocus(Qt::TabFocusReason);
    list->scrollToItem(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(list->selectedItems().size(), 2);

    QVERIFY(list->item(2)->text().startsWith(u"RSSMRA85T10A5S2"_s));
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"RSSMRA85T10A56NH\n"_s + list->item(2)->text());

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), list->item(1)->text() + u'\n' + list->item(2)->text());

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(m_window->copyVariantsButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), list->item(1)->text() + u'\n' + list->item(2)->text());
    // The window is still open: Enter in the list was not the default button's.
    QVERIFY(m_window->isVisible());
}

void VerifyWindowTest::unreadableCodeHasNoVariants()
{
    QVERIFY(showWindow());
    type(u"RSSMRA85T10A562S"_s);
    QTest::mouseClick(m_window->variantsButton, Qt::LeftButton);
    QVERIFY(m_window->variantsList->isVisible());
    m_window->codeField->selectAll();
    type(u"RSS"_s);
    QVERIFY(!m_window->variantsButton->isEnabled());
    QVERIFY(m_window->variantsList->isHidden());
    QVERIFY(!m_window->copyButton->isEnabled());
}

void VerifyWindowTest::tabOrder()
{
    m_window->setPersonSource([] { return std::optional<reading::PersonQuery>(); });
    QVERIFY(showWindow());
    type(u"RSSMRA85T10A562S"_s);
    QTest::mouseClick(m_window->variantsButton, Qt::LeftButton);
    m_window->codeField->setFocus(Qt::TabFocusReason);
    const QList<QWidget *> expected = {m_window->normalizedField, m_window->copyButton, m_window->variantsButton,
        m_window->variantsList, m_window->copyVariantsButton, m_window->comparisonCheck, m_window->closeButton};
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void VerifyWindowTest::escapeCloses()
{
    QVERIFY(showWindow());
    type(u"RSSMRA85T10A562S"_s);
    QTest::keyClick(m_window->codeField, Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

void VerifyWindowTest::everyControlIsNamed()
{
    m_window->setPersonSource([] { return std::optional<reading::PersonQuery>(); });
    QVERIFY(showWindow());
    type(u"RSSMRA85T10A562S"_s);
    QTest::mouseClick(m_window->variantsButton, Qt::LeftButton);
    m_window->comparisonCheck->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window->comparisonCheck, Qt::Key_Space);
    const QStringList unnamed = unnamedControls(m_window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
}

QTEST_MAIN(VerifyWindowTest)
#include "VerifyWindowTest.moc"
