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
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a screen reader was told unasked, in order.
QStringList said(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &call : spy)
        texts += call.at(0).toString();
    return texts;
}

reading::Date on(int year, unsigned month, unsigned day)
{
    return reading::Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

} // namespace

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
    void pasteIsJudgedAsPasted_data();
    void pasteIsJudgedAsPasted();
    void incompleteWhileTyping_data();
    void incompleteWhileTyping();
    void givenCodeIsJudgedAtOnce();
    void otherCenturyIsNamed();
    void numericCodeIsExplained_data();
    void numericCodeIsExplained();
    void copyCopiesTheCodeAsGiven_data();
    void copyCopiesTheCodeAsGiven();
    void copySaysWhatWasCopied();
    void variantsOnRequest();
    void variantsOnlyOfReadableCodes_data();
    void variantsOnlyOfReadableCodes();
    void variantsCopySelected();
    void unreadableCodeHasNoVariants();
    void comparisonNamesThePlace();
    void periodsReadAsCodfiscReadsThem_data();
    void periodsReadAsCodfiscReadsThem();
    void fitsTheScreen();
    void verdictAnnouncedOncePerChange();
    void readingAnnouncedOnceSettled_data();
    void readingAnnouncedOnceSettled();
    void windowNameStaysPut();
    void tabOrder();
    void escapeCloses();
    void everyControlIsNamed();
    void controlsHaveTheirOwnNames();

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

// Letters beyond ASCII come as a keyboard layout sends them: a key Qt does
// not know, with its text.
void VerifyWindowTest::type(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(m_window->codeField, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, m_window->codeField, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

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
    // Moving on from the field judges whatever it holds.
    QTest::keyClick(m_window->codeField, Qt::Key_Tab);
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
    QTest::newRow("no-break space and en dash") << u"RSS\u00A0MRA\u2013 85T10A562S"_s << u"RSSMRA85T10A562S"_s;
    QTest::newRow("longer than a code stays") << u"RSSMRA85T10A562SXYZ"_s << u"RSSMRA85T10A562SXYZ"_s;
    QTest::newRow("numeric longer than 11 stays") << u"123456789031"_s << u"123456789031"_s;
    QTest::newRow("other characters stay") << u"rssmra85t10a5@2s"_s << u"RSSMRA85T10A5@2S"_s;
    QTest::newRow("accented letter stays") << u"RSSMRA85T10A5é2S"_s << u"RSSMRA85T10A5É2S"_s;
    QTest::newRow("a pasted page is cut at 64") << QString(100, u'A') << QString(64, u'A');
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

void VerifyWindowTest::copyCopiesTheCodeAsGiven_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("normalized");

    QTest::newRow("omocodic") << u"RSSMRA85T10A56NH"_s << u"RSSMRA85T10A56NH"_s << u"RSSMRA85T10A562S"_s;
    QTest::newRow("omocodic, every digit a letter")
        << u"RSSMRAURTMLARSNL"_s << u"RSSMRAURTMLARSNL"_s << u"RSSMRA85T10A562S"_s;
    QTest::newRow("blanks and small letters") << u"rssmra 85t10 a56nh"_s << u"RSSMRA85T10A56NH"_s
                                              << u"RSSMRA85T10A562S"_s;
    QTest::newRow("not omocodic") << u"RSSMRA85T10A562S"_s << u"RSSMRA85T10A562S"_s << u"RSSMRA85T10A562S"_s;
}

// Enter and "Copia" copy the code the person gave; only the command that says
// so copies the normalised one, which may be another person's.
void VerifyWindowTest::copyCopiesTheCodeAsGiven()
{
    QFETCH(QString, typed);
    QFETCH(QString, given);
    QFETCH(QString, normalized);

    QVERIFY(showWindow());
    type(typed);
    QCOMPARE(m_window->normalizedField->text(), normalized);

    QTest::keyClick(m_window->codeField, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), given);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(m_window->copyWrittenButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), given);
    QCOMPARE(m_window->copyWrittenButton->text(), u"&Copia"_s);
    QCOMPARE(m_window->statusLine->text(), u"Copiato negli appunti: "_s + given);

    QTest::mouseClick(m_window->copyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), normalized);
    QCOMPARE(m_window->copyButton->text(), u"Copia il codice &normalizzato"_s);
    if (normalized == given)
        QCOMPARE(m_window->statusLine->text(), u"Copiato negli appunti: "_s + normalized);
    else
        QCOMPARE(m_window->statusLine->text(),
            u"Copiato negli appunti il codice normalizzato: %1; non è il codice scritto, e può essere di un'altra "
            "persona"_s.arg(normalized));
}

void VerifyWindowTest::copySaysWhatWasCopied()
{
    QVERIFY(showWindow());
    type(u"RSSMRA85T10A56NH"_s);
    VerifyWindow &window = *m_window;
    QSignalSpy spoken(window.statusLine, &LiveLabel::announced);

    QTest::mouseClick(window.copyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"RSSMRA85T10A562S"_s);
    const QString normalizedSaid = u"Copiato negli appunti il codice normalizzato: RSSMRA85T10A562S; non è il codice "
                                   "scritto, e può essere di un'altra persona"_s;
    QCOMPARE(window.statusLine->text(), normalizedSaid);

    // The code as written, omocodic letters and all.
    QTest::mouseClick(window.copyWrittenButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"RSSMRA85T10A56NH"_s);
    QCOMPARE(window.statusLine->text(), u"Copiato negli appunti: RSSMRA85T10A56NH"_s);
    window.copyWrittenButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.copyWrittenButton, Qt::Key_Space);

    // Said every time, the same copy too.
    QCOMPARE(said(spoken),
        QStringList({normalizedSaid, u"Copiato negli appunti: RSSMRA85T10A56NH"_s,
            u"Copiato negli appunti: RSSMRA85T10A56NH"_s}));
    QCOMPARE(QAccessible::queryAccessibleInterface(window.statusLine)->role(), QAccessible::Notification);
}

void VerifyWindowTest::variantsOnlyOfReadableCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("offered");

    QTest::newRow("valid") << u"RSSMRA85T10A562S"_s << true;
    QTest::newRow("omocodic") << u"RSSMRA85T10A56NH"_s << true;
    QTest::newRow("with a note") << u"RSSMRA63T27I560H"_s << true;
    QTest::newRow("wrong check character") << u"RSSMRA85T10A562X"_s << false;
    QTest::newRow("30 February") << u"RSSMRA85B30H501C"_s << false;
    QTest::newRow("numeric") << u"12345678903"_s << false;
}

void VerifyWindowTest::variantsOnlyOfReadableCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, offered);

    QVERIFY(showWindow());
    // Asked for with a valid code, the list follows the code typed next.
    type(u"RSSMRA85T10A562S"_s);
    QTest::mouseClick(m_window->variantsButton, Qt::LeftButton);
    m_window->codeField->selectAll();
    type(code);
    QCOMPARE(m_window->variantsButton->isEnabled(), offered);
    QCOMPARE(m_window->variantsList->isVisibleTo(m_window.get()), offered);
    QCOMPARE(m_window->variantsList->count(), offered ? 128 : 0);
}

void VerifyWindowTest::comparisonNamesThePlace()
{
    m_window->setPersonSource([] {
        return std::optional<reading::PersonQuery>(
            reading::PersonQuery{"Rossi", "Mario", 'M', on(1985, 12, 10), "M403"});
    });
    QVERIFY(showWindow());
    type(u"RSSMRA85T10A562S"_s);
    m_window->comparisonCheck->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window->comparisonCheck, Qt::Key_Space);
    QCOMPARE(m_window->comparisonStates[4]->text(), u"non corrisponde"_s);
    QCOMPARE(m_window->comparisonHints[4]->text(),
        u"Il codice indica SAN GIULIANO TERME (PI), codice A562; i dati indicano CORIGLIANO-ROSSANO (CS), codice M403."_s);
}

void VerifyWindowTest::periodsReadAsCodfiscReadsThem_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QString>("periods");

    QTest::newRow("no known start, an end")
        << u"Z118"_s << u"Jugoslavia"_s << u"REPUBBLICA SOCIALISTA FEDERALE DI JUGOSLAVIA (EE) fino al 03/02/2003"_s;
    QTest::newRow("no known start, no end") << u"Z100"_s << u"Albania"_s << u"ALBANIA (EE)"_s;
    QTest::newRow("a start and an end") << u"I560"_s << u"Secondigliano"_s
                                        << u"SECONDIGLIANO (NA) dal 17/03/1861 al 03/07/1926"_s;
}

// The window and codfisc word a place's period alike.
void VerifyWindowTest::periodsReadAsCodfiscReadsThem()
{
    QFETCH(QString, place);
    QFETCH(QString, searched);
    QFETCH(QString, periods);

    const std::string code
        = reading::Encode(reading::PersonQuery{"Bianchi", "Anna", 'F', on(1925, 5, 2), place.toStdString()}).code;
    QVERIFY(!code.empty());
    QVERIFY(showWindow());
    type(QString::fromStdString(code));
    QTest::keyClick(m_window->codeField, Qt::Key_Tab);
    QCOMPARE(m_window->periodsValue->text(), periods);

    QProcess codfisc;
    codfisc.start(QStringLiteral(CODFISC_PATH), {u"places"_s, searched});
    QVERIFY(codfisc.waitForFinished(20000));
    QCOMPARE(codfisc.exitCode(), 0);
    QString listed;
    for (const QString &line : QString::fromUtf8(codfisc.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(place + u'\t'))
            listed = line.section(u'\t', 2, 2);
    QCOMPARE(listed, periods);
}

// With the variants and the comparison shown the window outgrows a small
// screen: it stops at the screen's free area and scrolls, and shrinks back
// when they go. Run at scale 1.5 as well.
void VerifyWindowTest::fitsTheScreen()
{
    m_window->setPersonSource([] {
        return std::optional<reading::PersonQuery>(
            reading::PersonQuery{"Rossi", "Mario", 'M', on(1985, 12, 10), "M403"});
    });
    QVERIFY(showWindow());
    VerifyWindow &window = *m_window;
    const QRect available = window.screen()->availableGeometry();
    auto onScreen
        = [&](QWidget *widget) { return available.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())); };
    type(u"RSSMRA85T10A562S"_s);
    QTRY_VERIFY(available.contains(window.frameGeometry()));
    QCoreApplication::processEvents();
    const QSize plain = window.size();

    QTest::mouseClick(window.variantsButton, Qt::LeftButton);
    window.comparisonCheck->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.comparisonCheck, Qt::Key_Space);
    QVERIFY(window.comparisonPanel->isVisibleTo(&window));
    QTRY_VERIFY2(available.contains(window.frameGeometry()),
        qPrintable(u"%1x%2 on %3x%4"_s.arg(window.frameGeometry().width())
                       .arg(window.frameGeometry().height())
                       .arg(available.width())
                       .arg(available.height())));
    QVERIFY(window.height() > plain.height());
    QVERIFY(onScreen(window.closeButton));
    QVERIFY(onScreen(window.statusLine));
    // Nothing is squeezed: what does not fit scrolls, and the keyboard
    // brings it into view.
    QVERIFY(window.comparisonPanel->height() >= window.comparisonPanel->minimumSizeHint().height());
    QVERIFY(window.decodedBox->height() >= window.decodedBox->minimumSizeHint().height());
    window.comparisonCheck->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.comparisonCheck, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.closeButton);
    QTest::keyClick(window.closeButton, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(window.scrollArea->viewport()->rect().contains(
        window.comparisonCheck->mapTo(window.scrollArea->viewport(), QPoint(0, 0))));

    QTest::keyClick(window.comparisonCheck, Qt::Key_Space);
    QTest::mouseClick(window.variantsButton, Qt::LeftButton);
    QTRY_COMPARE(window.size(), plain);
}

void VerifyWindowTest::verdictAnnouncedOncePerChange()
{
    QVERIFY(showWindow());
    VerifyWindow &window = *m_window;
    QCOMPARE(QAccessible::queryAccessibleInterface(window.verdictLabel)->role(), QAccessible::Notification);
    QSignalSpy spoken(window.verdictLabel, &LiveLabel::announced);

    type(u"RSSMRA85T10A562"_s);
    QCOMPARE(said(spoken), QStringList());
    type(u"S"_s);
    type(u"X"_s);
    type(u"Y"_s);
    QTest::keyClick(window.codeField, Qt::Key_Backspace);
    QTest::keyClick(window.codeField, Qt::Key_Backspace);
    QTest::keyClick(window.codeField, Qt::Key_Backspace);
    type(u"X"_s);
    QCOMPARE(said(spoken), QStringList({u"Valido"_s, u"Non valido"_s, u"Valido"_s, u"Non valido"_s}));
}

void VerifyWindowTest::readingAnnouncedOnceSettled_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("valid") << u"RSSMRA85T10A562S"_s
                           << u"Valido. Sesso: Maschio. Data di nascita: 10/12/1985, oppure 10/12/1885: il codice comune "
                              "era valido in entrambe le date. Luogo di nascita: SAN GIULIANO TERME (PI), codice A562."_s;
    QTest::newRow("invalid check character")
        << u"RSSMRA85T10A562X"_s
        << u"Non valido. Motivi: Il carattere di controllo è «X», ma dovrebbe essere S. Sesso: Maschio. Data di "
           "nascita: 10/12/1985, oppure 10/12/1885: il codice comune era valido in entrambe le date. Luogo di "
           "nascita: SAN GIULIANO TERME (PI), codice A562."_s;
    QTest::newRow("noted: place code ceased before the birth")
        << u"RSSMRA63T27I560H"_s
        << u"Valido, con note. Note: "_s;
}

// The reasons and what the code says reach a screen reader with the verdict,
// once the code has stayed as it is for a moment: the decoded rows are
// labels, which Tab never reaches.
void VerifyWindowTest::readingAnnouncedOnceSettled()
{
    QFETCH(QString, code);
    QFETCH(QString, sentence);
    QVERIFY(showWindow());
    QSignalSpy spoken(m_window->verdictLabel, &LiveLabel::announced);
    type(code);
    QTRY_COMPARE(spoken.size(), 2);
    const QStringList words = said(spoken);
    QCOMPARE(words.first(), m_window->verdictLabel->text());
    QVERIFY2(words.last().startsWith(sentence), qPrintable(words.last()));
    QCOMPARE(accessibleText(m_window->verdictLabel, QAccessible::Name), words.last());
    // Said once: nothing new, nothing said again.
    QTest::qWait(1200);
    QCOMPARE(spoken.size(), 2);
    // A new code is a new reading; the screen reader hears the verdict
    // again, and the verdict alone is the label's name until it settles.
    QTest::keyClick(m_window->codeField, Qt::Key_Backspace);
    QCOMPARE(accessibleText(m_window->verdictLabel, QAccessible::Name).startsWith(u"Incompleto"_s), true);
}

// The title bar may show what it likes; a screen reader keeps one name.
void VerifyWindowTest::windowNameStaysPut()
{
    QVERIFY(showWindow());
    QCOMPARE(accessibleText(m_window.get(), QAccessible::Name), u"Verifica codice fiscale"_s);
    m_window->setWindowTitle(u"Verif"_s);
    QCOMPARE(accessibleText(m_window.get(), QAccessible::Name), u"Verifica codice fiscale"_s);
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
    QCOMPARE(m_window->statusLine->text(), u"Copiate negli appunti: RSSMRA85T10A56NH, "_s + list->item(2)->text());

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
    const QList<QWidget *> expected
        = {m_window->copyWrittenButton, m_window->normalizedField, m_window->copyButton, m_window->variantsButton,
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

void VerifyWindowTest::pasteIsJudgedAsPasted_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("marked"); // as the screen reader's description lists them
    QTest::addColumn<QString>("reason");

    QTest::newRow("one character too many") << u"RSSMRA85T10A562SX"_s << u"RSSMRA85T10A562SX"_s << u"Non valido"_s
                                            << QString() << u"troppo lungo: ha 17 caratteri"_s;
    QTest::newRow("two codes") << u"RSSMRA85T10A562S RSSMRA85T10A56NH"_s << u"RSSMRA85T10A562SRSSMRA85T10A56NH"_s
                               << u"Non valido"_s << QString() << u"troppo lungo: ha 32 caratteri"_s;
    QTest::newRow("with a caption") << u"C.F.: RSSMRA85T10A562S"_s << u"CF:RSSMRA85T10A562S"_s << u"Non valido"_s
                                    << u"3 (:)"_s << u"troppo lungo: ha 19 caratteri"_s;
    QTest::newRow("a character that is no letter nor digit")
        << u"RSSMRA85T10A5@2S"_s << u"RSSMRA85T10A5@2S"_s << u"Non valido"_s << u"14 (@)"_s << u"14° carattere è «@»"_s;
    QTest::newRow("accented letter: 16 characters")
        << u"RSSMRA85T10A5É2S"_s << u"RSSMRA85T10A5É2S"_s << u"Non valido"_s << u"14 (É)"_s << u"14° carattere"_s;
    QTest::newRow("full-width letter: one character")
        << u"RSSMRA85T10A562Ｓ"_s << u"RSSMRA85T10A562Ｓ"_s << u"Non valido"_s << u"16 (Ｓ)"_s << u"16° carattere"_s;
    QTest::newRow("a character beyond 16 bits")
        << u"RSSMRA85T10A5😀2S"_s << u"RSSMRA85T10A5😀2S"_s << u"Non valido"_s << u"14 (😀)"_s << u"14° carattere"_s;
    QTest::newRow("15 characters, one accented, is a length")
        << u"RSSMRA85T10A56À"_s << u"RSSMRA85T10A56À"_s << u"Non valido"_s << u"15 (À)"_s << u"ha 15 caratteri"_s;
    QTest::newRow("one character") << u"R"_s << u"R"_s << u"Non valido"_s << QString() << u"ha 1 carattere:"_s;
    QTest::newRow("groups of the card, no-break spaces")
        << u" rss\u00A0mra 85t10 a562s \n"_s << u"RSSMRA85T10A562S"_s << u"Valido"_s << QString() << QString();
}

// Through the clipboard and Ctrl+V, as a person pastes, and Tab on.
void VerifyWindowTest::pasteIsJudgedAsPasted()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, verdict);
    QFETCH(QString, marked);
    QFETCH(QString, reason);

    QVERIFY(showWindow());
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(m_window->codeField, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_window->codeField->text(), kept);
    QTest::keyClick(m_window->codeField, Qt::Key_Tab);
    QCOMPARE(m_window->verdictLabel->text(), verdict);
    QCOMPARE(plainText(m_window->codeView), kept);
    const QString description = accessibleText(m_window->codeView, QAccessible::Description);
    QCOMPARE(description.isEmpty(), marked.isEmpty());
    QVERIFY2(description.contains(marked), qPrintable(description));
    const QString findings = plainText(m_window->findingsLabel);
    QCOMPARE(findings.isEmpty(), reason.isEmpty());
    QVERIFY2(findings.contains(reason), qPrintable(findings));
    QCOMPARE(m_window->normalizedField->text().isEmpty(), verdict == u"Non valido"_s);
}

void VerifyWindowTest::incompleteWhileTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("incomplete");
    QTest::addColumn<int>("finishingKey");

    QTest::newRow("one character, Enter") << u"R"_s << u"Incompleto: 1 carattere su 16"_s << int(Qt::Key_Return);
    QTest::newRow("eight characters, Tab") << u"RSSMRA85"_s << u"Incompleto: 8 caratteri su 16"_s << int(Qt::Key_Tab);
    QTest::newRow("a person's code of eleven, Enter")
        << u"RSSMRA85T10"_s << u"Incompleto: 11 caratteri su 16"_s << int(Qt::Key_Enter);
}

// The choice: while the code is being typed, the panel says it is
// incomplete in a neutral colour; Enter or leaving the field judges it.
void VerifyWindowTest::incompleteWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, incomplete);
    QFETCH(int, finishingKey);

    QVERIFY(showWindow());
    type(typed);
    VerifyWindow &window = *m_window;
    QCOMPARE(window.verdictLabel->text(), incomplete);
    QVERIFY(window.verdictIcon->pixmap().isNull());
    QCOMPARE(window.verdictPanel->palette().color(QPalette::Window), window.palette().color(QPalette::Window));
    QCOMPARE(window.verdictLabel->palette().color(QPalette::WindowText), window.palette().color(QPalette::WindowText));
    QVERIFY(window.findingsLabel->isHidden());
    QCOMPARE(plainText(window.codeView), typed);

    QTest::keyClick(window.codeField, static_cast<Qt::Key>(finishingKey));
    QCOMPARE(window.verdictLabel->text(), u"Non valido"_s);
    QVERIFY(!window.verdictIcon->pixmap().isNull());
    QVERIFY(plainText(window.findingsLabel).contains(u"16"_s));

    // Typing again is typing: incomplete once more.
    window.codeField->setFocus();
    QTest::keyClick(window.codeField, Qt::Key_A);
    QVERIFY(window.verdictLabel->text().startsWith(u"Incompleto"_s));
}

// A code given whole (the command line) is judged even while the field has
// the focus.
void VerifyWindowTest::givenCodeIsJudgedAtOnce()
{
    QVERIFY(showWindow());
    m_window->setCode(u"RSSMRA85"_s);
    QCOMPARE(m_window->verdictLabel->text(), u"Non valido"_s);
}

void VerifyWindowTest::numericCodeIsExplained_data()
{
    QTest::addColumn<bool>("given");
    QTest::newRow("typed") << false;
    QTest::newRow("given on the command line") << true;
}

void VerifyWindowTest::numericCodeIsExplained()
{
    QFETCH(bool, given);
    if (given)
        m_window->setCode(u"12345678903"_s);
    QVERIFY(showWindow());
    if (!given)
        type(u"12345678903"_s);
    VerifyWindow &window = *m_window;
    QCOMPARE(window.verdictLabel->text(), u"Valido"_s);
    QVERIFY(window.kindValue->isVisibleTo(&window));
    const QString kind = window.kindValue->text();
    QVERIFY2(kind.contains(u"società"_s) && kind.contains(u"provvisorio"_s), qPrintable(kind));
    QVERIFY2(kind.contains(u"cifra di controllo"_s), qPrintable(kind));
    // Laid out, not only shown: room for every line of it.
    QTRY_VERIFY(window.kindValue->height() >= window.kindValue->heightForWidth(window.kindValue->width()));
    QVERIFY(window.decodedBox->rect().contains(window.kindValue->geometry()));
    // No column of dashes for what a numeric code does not hold.
    for (QLabel *personValue :
        {window.sexValue, window.birthDateValue, window.placeValue, window.periodsValue, window.omocodeValue})
        QVERIFY(!personValue->isVisibleTo(&window));

    // A person's code brings the person's rows back.
    window.codeField->selectAll();
    type(u"RSSMRA85T10A562S"_s);
    QVERIFY(!window.kindValue->isVisibleTo(&window));
    QVERIFY(window.sexValue->isVisibleTo(&window));
    QTRY_VERIFY(window.periodsValue->height() >= window.periodsValue->heightForWidth(window.periodsValue->width()));
}

// No two controls share a name, and each says what it holds as its value.
void VerifyWindowTest::controlsHaveTheirOwnNames()
{
    m_window->setPersonSource([] { return std::optional<reading::PersonQuery>(); });
    QVERIFY(showWindow());
    type(u"RSSMRA85T10A56NH"_s);
    QTest::mouseClick(m_window->variantsButton, Qt::LeftButton);
    QStringList names;
    const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(m_window.get()))
            names += accessibleText(widget, QAccessible::Name);
    QStringList twice;
    for (const QString &name : std::as_const(names))
        if (names.count(name) > 1 && !twice.contains(name))
            twice += name;
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(u", "_s)));
    QCOMPARE(accessibleText(m_window->variantsList, QAccessible::Name), u"Elenco delle varianti omocodiche"_s);
    QCOMPARE(accessibleText(m_window->variantsButton, QAccessible::Name), u"Mostra le varianti omocodiche"_s);
    QCOMPARE(accessibleText(m_window->codeField, QAccessible::Value), u"RSSMRA85T10A56NH"_s);
    QCOMPARE(accessibleText(m_window->normalizedField, QAccessible::Value), u"RSSMRA85T10A562S"_s);
    QCOMPARE(accessibleText(m_window->codeView, QAccessible::Name), u"Codice come scritto: RSSMRA85T10A56NH"_s);
}

QTEST_MAIN(VerifyWindowTest)
#include "VerifyWindowTest.moc"
