// Drives the real window through a long random sequence of what a person can
// do with it, and after every step checks what the window must show. The
// expected code is worked out here from the visible inputs, never asked of
// the engine.

#include "Calcod1.h"
#include "DayGrid.h"
#include "GivenNames.h"
#include "PlaceHistory.h"
#include "YearArrows.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 DefaultSeed = 20240531;
constexpr int DefaultSteps = 4000;
constexpr int LoggedActions = 10;
// Births from the earliest year a code is read as, to today.
constexpr int FirstYear = 1870;
const int LastYear = QDate::currentDate().year();

// Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
// clang-format off
constexpr std::array<char16_t, 32> CodePageRow80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// clang-format on

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += QChar(b >= 0x80 && b <= 0x9F ? CodePageRow80[b - 0x80] : char16_t(b));
    }
    return text;
}

struct RegisterEntry
{
    QString name;
    QString province;
    QString code;
};

// Records of 29 bytes: name (length byte + 20), province (1 + 2), code (1 + 4).
std::vector<RegisterEntry> readRegister(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<RegisterEntry> entries;
    for (qsizetype at = 0; at + 29 <= bytes.size(); at += 29) {
        auto field = [&](qsizetype offset, int capacity) {
            const int length = std::min<int>(static_cast<unsigned char>(bytes[at + offset]), capacity);
            return decodeWindows1252(QByteArrayView(bytes).sliced(at + offset + 1, length));
        };
        entries.push_back({field(0, 20), field(21, 2), field(24, 4)});
    }
    return entries;
}

// The letters a character of a name stands for: A..Z themselves, accented
// letters of either case the letters they are read as; anything else none.
struct Transliteration
{
    QStringView from;
    QStringView letters;
};
constexpr std::array<Transliteration, 12> Transliterations = {{
    {u"ÀÁÂàáâ", u"A"},
    {u"ÄÆäæ", u"AE"},
    {u"ÇçČč", u"C"},
    {u"ÈÉÊËèéêë", u"E"},
    {u"ÌÍÎÏìíîï", u"I"},
    {u"ÒÓÔòóô", u"O"},
    {u"ÖŒöœ", u"OE"},
    {u"ÙÚÛùúû", u"U"},
    {u"Üü", u"UE"},
    {u"Šš", u"S"},
    {u"Žž", u"Z"},
    {u"ß", u"SS"},
}};

QString lettersOf(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return QString(QChar(static_cast<char16_t>(c)));
    for (const Transliteration &rule : Transliterations) {
        if (c <= 0xFFFF && rule.from.contains(QChar(static_cast<char16_t>(c))))
            return rule.letters.toString();
    }
    return {};
}

struct NameLetters
{
    QString vowels;
    QString consonants;
};

NameLetters splitName(const QString &name)
{
    NameLetters letters;
    for (const char32_t c : name.toUcs4()) {
        for (const QChar letter : lettersOf(c)) {
            QString &bucket = u"AEIOU"_s.contains(letter) ? letters.vowels : letters.consonants;
            if (bucket.size() < 20)
                bucket += letter;
        }
    }
    return letters;
}

QString threeLetters(const NameLetters &letters) { return (letters.consonants + letters.vowels + u"XXX"_s).left(3); }

QString surnamePart(const QString &surname)
{
    const NameLetters letters = splitName(surname);
    return letters.consonants.size() >= 3 ? letters.consonants.left(3) : threeLetters(letters);
}

QString givenNamePart(const QString &givenName)
{
    const NameLetters letters = splitName(givenName);
    if (letters.consonants.size() >= 4)
        return QString(letters.consonants[0]) + letters.consonants[2] + letters.consonants[3];
    return threeLetters(letters);
}

QChar checkLetter(const QString &first15)
{
    static constexpr std::array<int, 10> OddDigits = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
    const QString oddLetters = u"BAKPLCQDREVOSFTGUHMINJWZYX"_s;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = first15[i];
        const bool odd = i % 2 == 0; // positions count from 1
        if (c.isDigit())
            sum += odd ? OddDigits[c.digitValue()] : c.digitValue();
        else
            sum += odd ? static_cast<int>(oddLetters.indexOf(c)) : c.unicode() - u'A';
    }
    return QChar(u'A' + sum % 26);
}

struct VisibleInput
{
    QString surname;
    QString givenName;
    bool female = false;
    int day = 0;
    int month = 0;
    int year = 0;
    QString placeCode;
};

QString expectedCode(const VisibleInput &in)
{
    const QString monthLetters = u"ABCDEHLMPRST"_s;
    QString code = surnamePart(in.surname) + givenNamePart(in.givenName);
    code += u"%1"_s.arg(in.year % 100, 2, 10, QChar(u'0'));
    code += monthLetters[in.month - 1];
    code += u"%1"_s.arg(in.day + (in.female ? 40 : 0), 2, 10, QChar(u'0'));
    code += in.placeCode;
    return code + checkLetter(code);
}

QString grouped(const QString &code)
{
    return code.mid(0, 3) + u' ' + code.mid(3, 3) + u' ' + code.mid(6, 5) + u' ' + code.mid(11, 4) + u' '
        + code.mid(15);
}

bool isPlaceCode(const QString &text)
{
    if (text.size() != 4)
        return false;
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); });
}


// Upper case without accents, as the municipality finder compares.
QString foldedForSearch(const QString &text)
{
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c.toUpper();
    }
    return folded;
}

QString describe(const QString &text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            shown += c;
        else
            shown += u"<"_s + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') + u'>';
    }
    return u"\""_s + shown + u"\""_s;
}

// clang-format off
const std::array<QString, 12> MonthNames = {
    u"Gennaio"_s, u"Febbraio"_s, u"Marzo"_s, u"Aprile"_s, u"Maggio"_s, u"Giugno"_s,
    u"Luglio"_s, u"Agosto"_s, u"Settembre"_s, u"Ottobre"_s, u"Novembre"_s, u"Dicembre"_s,
};
// clang-format on

// Characters a person might type into a name, one code point each: plain
// letters, Italian and foreign accents, what the code page holds beyond
// Latin-1, and what it cannot hold at all.
const QList<uint> PlainLetters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s.toUcs4();
const QList<uint> AccentedLetters = u"àèìòùéçäöüßÀÈÉÌÒÙÇÄÖÜáâêëíîïóôúûæÆñØÿýõå"_s.toUcs4();
const QList<uint> OtherCharacters = u"01479' -.’€µ§"_s.toUcs4();
const QList<uint> BeyondLatin1 = u"ŒœŠšŽžŸ"_s.toUcs4();
const QList<uint> OutsideCodePage = u"ČčŁő中文Ж😀👍𝐀"_s.toUcs4();

// Whole names typed at once, so that complete inputs come often and the
// rules' corners (few consonants, no vowels, accents, other scripts) do too.
// clang-format off
const QStringList Names = {
    u"ROSSI"_s, u"MARIO"_s, u"MARIA"_s, u"DANIELE"_s, u"D'ANGELO"_s, u"DE LUCA"_s, u"NICCOLÒ"_s,
    u"bianchi"_s, u"Müller"_s, u"STRAUß"_s, u"CHLOÉ"_s, u"ZOË"_s, u"FRANÇOIS"_s, u"ŽIŽEK"_s, u"ŒDIPE"_s,
    u"ČAPEK"_s, u"LI 中文"_s, u"EMMA😀"_s, u"FO"_s, u"UE"_s, u"IA"_s, u"AEIOUA"_s, u"STRNDMKBLR"_s, u"ÄÖÜß"_s,
    u"X"_s, u"GIOVANNI"_s, u"ANNA"_s, u"ÉLODIE"_s, u"MARIAANTONIETTAROSSI"_s,
};
// clang-format on

} // namespace

class WindowStressTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomUse();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Action = void (WindowStressTest::*)();

    quint32 pick(quint32 count) { return m_random() % count; }
    bool chance(int percent) { return static_cast<int>(pick(100)) < percent; }
    QString randomCharacter();
    QLineEdit *randomNameField();
    void log(const QString &what);
    QString report(const QString &problem) const;

    // One user event each, followed by the checks that hold after any event:
    // a key or a click can pass through a state no later check would see.
    template <typename Event>
    void userEvent(Event &&event);
    void click(QWidget *widget, QPoint at = {});
    void key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void typeText(QWidget *target, const QString &text);
    void focusByClick(QWidget *field);
    QWidget *keyTarget(QWidget *widget) const;

    // The actions a person takes, each of one or more events.
    void typeInName();
    void typeWholeName();
    void deleteInName();
    void clearName();
    void pressEnter();
    void pickMunicipalityByIndex();
    void pickMunicipalityByTyping();
    void pickMunicipalityFromList();
    void moveSliderByKey();
    void setSlider();
    void stepYearByMouse();
    void stepYearByKey();
    void jumpYears();
    void clickDay();
    void moveDayByKey();
    void clickSex();
    void pressCopy();

    void checkSexGuess(QWidget *focusBefore, bool givenNameChanged);
    void checkWindow(bool actionDone);
    VisibleInput visibleInput() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_startFolder;
    std::unique_ptr<TForm1> m_form;
    std::vector<RegisterEntry> m_register;
    std::mt19937 m_random;
    int m_step = 0;
    int m_event = 0;
    std::deque<QString> m_log;
    QString m_errorBox;

    int m_givenNameChanges = 0;
    bool m_clickingSex = false;
    bool m_sexByHand = false; // a sex clicked, not guessed over until the name is emptied
    int m_completeChecks = 0;
};

// A failed check names the step, the seed and the actions that led there.
#define STRESS_VERIFY(condition, problem)                                                                              \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            QFAIL(qPrintable(report(problem)));                                                                        \
    } while (false)

#define STRESS_COMPARE(actual, expected, what)                                                                         \
    do {                                                                                                               \
        const auto stressActual = (actual);                                                                            \
        const auto stressExpected = (expected);                                                                        \
        if (!(stressActual == stressExpected))                                                                         \
            QFAIL(qPrintable(report(u"%1: got %2, expected %3"_s.arg(                                                  \
                what, QVariant(stressActual).toString(), QVariant(stressExpected).toString()))));                      \
    } while (false)

// Ends the calling action as soon as a check inside has failed.
#define STRESS_DO(call)                                                                                                \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

bool WindowStressTest::eventFilter(QObject *watched, QEvent *event)
{
    // An error box or any other dialog would wait for a person; it is noted
    // and closed so that the run fails instead of hanging.
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QDialog *>(watched)) {
            const auto *box = qobject_cast<QMessageBox *>(dialog);
            m_errorBox = box ? box->text() : u"a dialog: "_s + dialog->windowTitle();
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowStressTest::initTestCase()
{
    // Thousands of synthetic keys and clicks that a control ignores (Enter in
    // a line edit, say), and every popup on the offscreen platform, would
    // each print a warning.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (message.contains(u"event not accepted by receiving widget"_s)
            || message.startsWith(u"This plugin does not support"_s))
            return;
        previous(type, context, message);
    });

    quint32 seed = DefaultSeed;
    if (qEnvironmentVariableIsSet("CALCOD_STRESS_SEED")) {
        bool valid = false;
        seed = qEnvironmentVariable("CALCOD_STRESS_SEED").toUInt(&valid);
        QVERIFY2(valid, "CALCOD_STRESS_SEED is not a number from 0 to 4294967295");
    }
    m_random.seed(seed);
    qInfo("seed %u (replay with CALCOD_STRESS_SEED=%u)", seed, seed);

    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QFile::copy(QStringLiteral(FULL_REGISTER), m_folder->filePath(u"cdcmn.cff"_s)));
    m_register = readRegister(m_folder->filePath(u"cdcmn.cff"_s));
    QVERIFY(m_register.size() > 10000);
    m_startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder->path()));

    qApp->installEventFilter(this);
    m_form = std::make_unique<TForm1>();
    connect(m_form->Edit1, &QLineEdit::textChanged, this, [this](const QString &text) {
        ++m_givenNameChanges;
        if (text.isEmpty())
            m_sexByHand = false;
    });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(m_form->ComboBox1->count(), static_cast<int>(m_register.size()));
}

void WindowStressTest::cleanupTestCase()
{
    // The window stores its position in the working directory as it goes.
    m_form.reset();
    qApp->removeEventFilter(this);
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

void WindowStressTest::log(const QString &what)
{
    m_log.push_back(u"step %1: %2"_s.arg(m_step).arg(what));
    if (m_log.size() > LoggedActions)
        m_log.pop_front();
}

QString WindowStressTest::report(const QString &problem) const
{
    QString text = u"step %1, event %2 of it: %3\nlast actions (replay with the same CALCOD_STRESS_SEED):"_s.arg(m_step)
                       .arg(m_event)
                       .arg(problem);
    for (const QString &line : m_log)
        text += u"\n  "_s + line;
    if (m_form) {
        text += u"\nnow: Edit2 %1, Edit1 %2, Edit6 %3, %4"_s.arg(describe(m_form->Edit2->text()),
            describe(m_form->Edit1->text()), describe(m_form->Edit6->text()),
            m_form->Calendar1->date().toString(Qt::ISODate));
    }
    return text;
}

QString WindowStressTest::randomCharacter()
{
    const quint32 kind = pick(100);
    const QList<uint> &pool = kind < 55 ? PlainLetters
        : kind < 75                     ? AccentedLetters
        : kind < 85                     ? OtherCharacters
        : kind < 92                     ? BeyondLatin1
                                        : OutsideCodePage;
    const char32_t c = pool[pick(static_cast<quint32>(pool.size()))];
    return QString::fromUcs4(&c, 1);
}

QLineEdit *WindowStressTest::randomNameField() { return chance(50) ? m_form->Edit1 : m_form->Edit2; }

template <typename Event>
void WindowStressTest::userEvent(Event &&event)
{
    QWidget *focusBefore = QApplication::focusWidget();
    const int givenNameChanges = m_givenNameChanges;
    ++m_event;
    event();
    // Queued work, an error box included, runs before the next event, as it
    // does between two events from a window system.
    QCoreApplication::processEvents();
    STRESS_DO(checkSexGuess(focusBefore, m_givenNameChanges != givenNameChanges));
    checkWindow(false);
}

void WindowStressTest::click(QWidget *widget, QPoint at)
{
    if (at.isNull())
        at = widget->rect().center();
    userEvent([&] { QTest::mouseClick(widget, Qt::LeftButton, {}, at); });
}

void WindowStressTest::key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    userEvent([&] { QTest::keyClick(keyTarget(widget), key, modifiers); });
}

// Keys go where the toolkit would send them: to an open popup first.
QWidget *WindowStressTest::keyTarget(QWidget *widget) const
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return widget;
}

// One key event per character, even one made of two UTF-16 units, as a
// keyboard or an input method delivers it. Latin-1 letters have keys of
// their own; anything further has none.
void WindowStressTest::typeText(QWidget *target, const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        Qt::Key code = Qt::Key_unknown;
        if (c < 0x80)
            code = static_cast<Qt::Key>(QChar(static_cast<char16_t>(c)).toUpper().unicode());
        else if (c <= 0xFF && QChar(static_cast<char16_t>(c)).isLetter())
            code = static_cast<Qt::Key>(QChar(static_cast<char16_t>(c)).toUpper().unicode());
        STRESS_DO(
            userEvent([&] { QTest::sendKeyEvent(QTest::Click, keyTarget(target), code, character, Qt::NoModifier); }));
    }
}

void WindowStressTest::focusByClick(QWidget *field)
{
    STRESS_DO(click(field));
    // The selector's edit field hands its focus to the selector.
    QWidget *expected = field->focusProxy() ? field->focusProxy() : field;
    STRESS_VERIFY(QApplication::focusWidget() == expected, u"a click did not focus a field"_s);
}

void WindowStressTest::typeInName()
{
    QLineEdit *field = randomNameField();
    QString typed;
    for (quint32 n = 1 + pick(4); n > 0; --n)
        typed += randomCharacter();
    const int cursorMove = static_cast<int>(pick(4));
    log(u"type %1 into %2%3"_s.arg(describe(typed), field == m_form->Edit1 ? u"Edit1"_s : u"Edit2"_s,
        cursorMove == 1       ? u" at the start"_s
            : cursorMove == 2 ? u" one to the left"_s
                              : u""_s));
    STRESS_DO(focusByClick(field));
    STRESS_DO(key(field, cursorMove == 1 ? Qt::Key_Home : cursorMove == 2 ? Qt::Key_Left : Qt::Key_End));
    typeText(field, typed);
}

void WindowStressTest::typeWholeName()
{
    QLineEdit *field = randomNameField();
    const QString name = Names[pick(static_cast<quint32>(Names.size()))];
    log(u"replace %1 with %2"_s.arg(field == m_form->Edit1 ? u"Edit1"_s : u"Edit2"_s, describe(name)));
    STRESS_DO(focusByClick(field));
    STRESS_DO(key(field, Qt::Key_A, Qt::ControlModifier));
    typeText(field, name);
}

void WindowStressTest::deleteInName()
{
    QLineEdit *field = randomNameField();
    const int count = 1 + static_cast<int>(pick(3));
    log(u"%1 x Backspace in %2"_s.arg(count).arg(field == m_form->Edit1 ? u"Edit1"_s : u"Edit2"_s));
    STRESS_DO(focusByClick(field));
    STRESS_DO(key(field, Qt::Key_End));
    for (int i = 0; i < count; ++i)
        STRESS_DO(key(field, Qt::Key_Backspace));
}

void WindowStressTest::clearName()
{
    QLineEdit *field = randomNameField();
    log(u"select all and Backspace in %1"_s.arg(field == m_form->Edit1 ? u"Edit1"_s : u"Edit2"_s));
    STRESS_DO(focusByClick(field));
    STRESS_DO(key(field, Qt::Key_A, Qt::ControlModifier));
    STRESS_DO(key(field, Qt::Key_Backspace));
    STRESS_VERIFY(field->text().isEmpty(), u"select all and Backspace left %1"_s.arg(describe(field->text())));
}

void WindowStressTest::pressEnter()
{
    struct Hop
    {
        QWidget *from;
        QWidget *to;
        const char *name;
    };
    const std::array<Hop, 3> hops = {{
        {m_form->Edit2, m_form->Edit1, "Edit2"},
        {m_form->Edit1, m_form->TrackBar1, "Edit1"},
        {m_form->TrackBar1, m_form->UpDown1, "TrackBar1"},
    }};
    const Hop &hop = hops[pick(3)];
    const bool keypad = chance(30);
    log(u"Enter%1 in %2"_s.arg(keypad ? u" (keypad)"_s : u""_s, QLatin1StringView(hop.name)));
    if (hop.from == m_form->TrackBar1)
        STRESS_DO(userEvent([&] { hop.from->setFocus(Qt::TabFocusReason); }));
    else
        STRESS_DO(focusByClick(hop.from));
    STRESS_DO(key(hop.from, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad ? Qt::KeypadModifier : Qt::NoModifier));
    STRESS_VERIFY(QApplication::focusWidget() == hop.to,
        u"Enter in %1 did not move the focus on"_s.arg(QLatin1StringView(hop.name)));
}

void WindowStressTest::pickMunicipalityByIndex()
{
    const int index = static_cast<int>(pick(static_cast<quint32>(m_register.size())));
    log(u"ComboBox1->setCurrentIndex(%1) %2"_s.arg(index).arg(m_register[index].name));
    STRESS_DO(userEvent([&] { m_form->ComboBox1->setCurrentIndex(index); }));
    STRESS_COMPARE(m_form->ComboBox1->currentIndex(), index, u"selected entry"_s);
}

void WindowStressTest::pickMunicipalityByTyping()
{
    QComboBox *combo = m_form->ComboBox1;
    QLineEdit *edit = combo->lineEdit();
    const RegisterEntry &source = m_register[pick(static_cast<quint32>(m_register.size()))];
    const int length = static_cast<int>(std::min<qsizetype>(2 + pick(3), source.name.size()));
    const int start = static_cast<int>(pick(static_cast<quint32>(source.name.size() - length + 1)));
    QString typed = source.name.mid(start, length);
    // A piece of no letter (" (" of "SOVIZZO (-2024)") names nothing: the whole name then.
    if (std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        typed = source.name;
    if (chance(40))
        typed = typed.toLower();
    const bool choose = chance(85);
    // Return with no row highlighted takes the first match; Down highlights
    // the first row, then the next.
    const int downs = static_cast<int>(pick(3));
    log(u"type %1 in the selector, then %2"_s.arg(
        describe(typed), !choose ? u"Escape"_s : QString(u"Down, "_s).repeated(downs) + u"Return"_s));

    const int before = combo->currentIndex();
    const QString codeBefore = m_form->Edit6->text();
    STRESS_DO(focusByClick(edit));
    STRESS_DO(key(edit, Qt::Key_A, Qt::ControlModifier));
    STRESS_DO(typeText(edit, typed));

    // The finder's ranking has its own tests; here what counts is that the keys
    // take the row they highlight. The rows are read from the finder's model,
    // and only the exact name coming first is checked against a rule of ours.
    QAbstractItemView *popup = combo->completer()->popup();
    const auto *offered = qobject_cast<const QAbstractProxyModel *>(combo->completer()->model());
    STRESS_VERIFY(offered != nullptr, u"the finder's model maps no rows to entries"_s);
    QList<int> matches;
    for (int row = 0; row < offered->rowCount(); ++row)
        matches.append(offered->mapToSource(offered->index(row, 0)).row());
    const QString folded = foldedForSearch(edit->text());
    int exact = -1;
    for (int row = 0; row < combo->count() && exact < 0; ++row) {
        const QString entry = foldedForSearch(combo->itemText(row));
        if (entry == folded || entry.startsWith(folded + u"   "_s))
            exact = row;
    }
    STRESS_VERIFY(!matches.isEmpty(), u"no entry offered for %1, typed from one"_s.arg(describe(edit->text())));
    if (exact >= 0)
        STRESS_COMPARE(matches.first(), exact, u"first row for an exact name"_s);
    STRESS_VERIFY(popup->isVisible(), u"the finder did not open for %1"_s.arg(describe(edit->text())));

    if (!choose) {
        STRESS_DO(key(edit, Qt::Key_Escape));
        STRESS_VERIFY(!popup->isVisible(), u"Escape left the finder open"_s);
        STRESS_COMPARE(combo->currentIndex(), before, u"selected entry after Escape"_s);
        STRESS_COMPARE(m_form->Edit6->text(), codeBefore, u"Edit6 after Escape"_s);
        return;
    }
    for (int i = 0; i < downs; ++i)
        STRESS_DO(key(edit, Qt::Key_Down));
    STRESS_DO(key(edit, Qt::Key_Return));
    STRESS_VERIFY(!popup->isVisible(), u"Return left the finder open"_s);
    // Down past the last match goes back to the field, where no row is
    // highlighted and Return takes the first.
    const qsizetype highlighted = downs == 0 ? -1 : (downs - 1) % (matches.size() + 1);
    const int chosen = highlighted >= 0 && highlighted < matches.size() ? matches[highlighted] : matches.first();
    STRESS_COMPARE(combo->currentIndex(), chosen, u"entry chosen from the finder"_s);
    STRESS_COMPARE(
        edit->text(), chosen == -1 ? QString() : combo->itemText(chosen), u"selector text after the choice"_s);
}

void WindowStressTest::pickMunicipalityFromList()
{
    QComboBox *combo = m_form->ComboBox1;
    const int downs = static_cast<int>(pick(4));
    log(u"F4 in the selector, %1 x Down, Return"_s.arg(downs));
    const int before = combo->currentIndex();
    STRESS_DO(focusByClick(combo->lineEdit()));
    STRESS_DO(key(combo, Qt::Key_F4));
    QAbstractItemView *view = combo->view();
    STRESS_VERIFY(view->isVisible(), u"the drop-down did not open"_s);
    for (int i = 0; i < downs; ++i)
        STRESS_DO(key(view, Qt::Key_Down));
    STRESS_DO(key(view, Qt::Key_Return));
    STRESS_VERIFY(!view->isVisible(), u"Return left the drop-down open"_s);
    if (before >= 0)
        STRESS_COMPARE(
            combo->currentIndex(), std::min(before + downs, combo->count() - 1), u"entry chosen in the drop-down"_s);
}

void WindowStressTest::moveSliderByKey()
{
    static constexpr std::array<Qt::Key, 8> Keys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
        Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    const Qt::Key pressed = Keys[pick(Keys.size())];
    log(u"key %1 on TrackBar1"_s.arg(QKeySequence(pressed).toString()));
    const int before = m_form->TrackBar1->value();
    STRESS_DO(userEvent([&] { m_form->TrackBar1->setFocus(Qt::TabFocusReason); }));
    STRESS_DO(key(m_form->TrackBar1, pressed));
    // In this year, the months still to come are not there.
    const QDate today = QDate::currentDate();
    const int lastMonth = m_form->UpDown1->value() == today.year() ? today.month() : 12;
    int expected = lastMonth;
    switch (pressed) {
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        expected = std::min(before + 1, lastMonth);
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        expected = std::max(before - 1, 1);
        break;
    case Qt::Key_Home:
        expected = 1;
        break;
    default:
        break;
    }
    STRESS_COMPARE(m_form->TrackBar1->value(), expected, u"month after the key"_s);
}

void WindowStressTest::setSlider()
{
    const int month = 1 + static_cast<int>(pick(12));
    log(u"TrackBar1->setValue(%1)"_s.arg(month));
    userEvent([&] { m_form->TrackBar1->setValue(month); });
}

namespace {

int steppedYear(int year, int step) { return std::clamp(year + step, FirstYear, LastYear); }

} // namespace

void WindowStressTest::stepYearByMouse()
{
    YearArrows *arrows = m_form->UpDown1;
    const bool up = chance(50);
    // Now and then a long run of clicks, so that the ends of the range are
    // crossed.
    const int clicks = chance(10) ? 1 + static_cast<int>(pick(60)) : 1;
    log(u"%1 click(s) on the %2 arrow"_s.arg(clicks).arg(up ? u"upper"_s : u"lower"_s));
    const int before = arrows->value();
    const QPoint where(arrows->width() / 2, up ? arrows->height() / 4 : arrows->height() * 3 / 4);
    for (int i = 0; i < clicks; ++i)
        STRESS_DO(click(arrows, where));
    STRESS_COMPARE(arrows->value(), steppedYear(before, up ? clicks : -clicks), u"year after the clicks"_s);
}

void WindowStressTest::stepYearByKey()
{
    YearArrows *arrows = m_form->UpDown1;
    const bool up = chance(50);
    const int presses = chance(10) ? 1 + static_cast<int>(pick(60)) : 1;
    log(u"%1 x %2 on UpDown1"_s.arg(presses).arg(up ? u"Up"_s : u"Down"_s));
    const int before = arrows->value();
    STRESS_DO(userEvent([&] { arrows->setFocus(Qt::TabFocusReason); }));
    for (int i = 0; i < presses; ++i)
        STRESS_DO(key(arrows, up ? Qt::Key_Up : Qt::Key_Down));
    STRESS_COMPARE(arrows->value(), steppedYear(before, up ? presses : -presses), u"year after the keys"_s);
}

void WindowStressTest::jumpYears()
{
    const bool forward = chance(50);
    const int clicks = 1 + static_cast<int>(pick(chance(10) ? 60 : 2));
    log(u"%1 click(s) on %2"_s.arg(clicks).arg(forward ? u"Button3 >>"_s : u"Button1 <<"_s));
    QPushButton *button = forward ? m_form->Button3 : m_form->Button1;
    int expected = m_form->UpDown1->value();
    for (int i = 0; i < clicks; ++i) {
        STRESS_DO(click(button));
        expected = forward ? std::min(expected + 20, LastYear) : std::max(expected - 20, FirstYear);
    }
    STRESS_COMPARE(m_form->UpDown1->value(), expected, u"year after the jump"_s);
}

void WindowStressTest::clickDay()
{
    DayGrid *grid = m_form->Calendar1;
    const int year = m_form->UpDown1->value();
    const int month = m_form->TrackBar1->value();
    const int day = 1 + static_cast<int>(pick(static_cast<quint32>(QDate(year, month, 1).daysInMonth())));
    log(u"click day %1 in Calendar1"_s.arg(day));
    const int cell = dayCellIndex(year, month, day);
    STRESS_VERIFY(cell >= 0, u"no cell for day %1"_s.arg(day));
    const int row = 1 + cell / DayGridColumns; // row 0 holds the weekday names
    const int column = cell % DayGridColumns;
    const int rows = DayGridWeeks + 1;
    const QPoint centre(
        (bandStart(grid->width(), DayGridColumns, column) + bandStart(grid->width(), DayGridColumns, column + 1)) / 2,
        (bandStart(grid->height(), rows, row) + bandStart(grid->height(), rows, row + 1)) / 2);
    const int before = grid->day();
    STRESS_DO(click(grid, centre));
    // A day still to come cannot be chosen.
    STRESS_COMPARE(grid->day(), QDate(year, month, day) > QDate::currentDate() ? before : day, u"day after the click"_s);
}

void WindowStressTest::moveDayByKey()
{
    static constexpr std::array<Qt::Key, 6> Keys
        = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
    const Qt::Key pressed = Keys[pick(Keys.size())];
    log(u"key %1 on Calendar1"_s.arg(QKeySequence(pressed).toString()));
    STRESS_DO(userEvent([&] { m_form->Calendar1->setFocus(Qt::TabFocusReason); }));
    key(m_form->Calendar1, pressed);
}

void WindowStressTest::clickSex()
{
    QRadioButton *radio = chance(50) ? m_form->RadioButton1 : m_form->RadioButton2;
    log(u"click %1"_s.arg(radio->text()));
    m_clickingSex = true;
    // On the round indicator, which is always part of the clickable area.
    click(radio, QPoint(6, radio->height() / 2));
    m_clickingSex = false;
    if (QTest::currentTestFailed())
        return;
    m_sexByHand = true;
    STRESS_VERIFY(radio->isChecked(), u"%1 is not checked after a click on it"_s.arg(radio->text()));
}

void WindowStressTest::pressCopy()
{
    const QString sentinel = u"before copy %1"_s.arg(m_step);
    QApplication::clipboard()->setText(sentinel);
    log(u"click Button4 (%1)"_s.arg(m_form->Button4->isEnabled() ? u"enabled"_s : u"disabled"_s));
    STRESS_DO(click(m_form->Button4));
    if (!m_form->Button4->isEnabled()) {
        STRESS_COMPARE(QApplication::clipboard()->text(), sentinel, u"clipboard after a disabled Copy"_s);
        return;
    }
    STRESS_COMPARE(QApplication::clipboard()->text(), expectedCode(visibleInput()), u"clipboard after Copy"_s);
}

VisibleInput WindowStressTest::visibleInput() const
{
    return {m_form->Edit2->text(), m_form->Edit1->text(), m_form->RadioButton2->isChecked(), m_form->Calendar1->day(),
        m_form->TrackBar1->value(), m_form->UpDown1->value(), m_form->Edit6->text()};
}

// While the given name is typed a name in the tables decides; when the focus
// leaves the field, the rule of thumb too for a name in none. A sex clicked
// stands until the name is emptied.
void WindowStressTest::checkSexGuess(QWidget *focusBefore, bool givenNameChanged)
{
    const QString givenName = m_form->Edit1->text();
    if (givenName.isEmpty() || m_clickingSex || m_sexByHand)
        return;
    // A popup borrows the focus and gives it back; that is not leaving.
    QWidget *focus = QApplication::focusWidget();
    const bool focusLeft
        = focusBefore == m_form->Edit1 && focus && focus != m_form->Edit1 && focus->window() == m_form.get();
    const std::string name = givenName.toStdString();
    const GivenNameSex sex = focusLeft ? GuessGivenNameSex(name) : LookUpGivenName(name);
    if (sex != GivenNameSex::Male && sex != GivenNameSex::Female)
        return;
    if (focusLeft) {
        STRESS_COMPARE(m_form->RadioButton2->isChecked(), sex == GivenNameSex::Female,
            u"Femmina after leaving %1"_s.arg(describe(givenName)));
    } else if (givenNameChanged) {
        STRESS_COMPARE(m_form->RadioButton2->isChecked(), sex == GivenNameSex::Female,
            u"Femmina after typing %1"_s.arg(describe(givenName)));
    }
}

void WindowStressTest::checkWindow(bool actionDone)
{
    TForm1 &form = *m_form;
    STRESS_VERIFY(m_errorBox.isEmpty(), u"an error box appeared: "_s + m_errorBox);
    STRESS_VERIFY(QApplication::activeModalWidget() == nullptr, u"a modal window is open"_s);
    if (actionDone)
        STRESS_VERIFY(QApplication::activePopupWidget() == nullptr, u"a popup is left open"_s);

    // The date, in every place that shows it.
    const int year = form.UpDown1->value();
    const int month = form.TrackBar1->value();
    const int day = form.Calendar1->day();
    STRESS_VERIFY(year >= FirstYear && year <= LastYear, u"year %1 out of range"_s.arg(year));
    STRESS_VERIFY(month >= 1 && month <= 12, u"month %1 out of range"_s.arg(month));
    const QDate date(year, month, day);
    STRESS_VERIFY(date.isValid(), u"invalid date %1-%2-%3"_s.arg(year).arg(month).arg(day));
    STRESS_VERIFY(date <= QDate::currentDate(), u"a birth still to come, %1"_s.arg(date.toString(Qt::ISODate)));
    STRESS_COMPARE(form.Calendar1->date(), date, u"Calendar1 date"_s);
    STRESS_COMPARE(form.Label3->text(), QString::number(year), u"Label3 (year)"_s);
    STRESS_COMPARE(form.Label4->text(), MonthNames[month - 1], u"Label4 (month)"_s);

    STRESS_VERIFY(form.RadioButton1->isChecked() != form.RadioButton2->isChecked(), u"both or no sex checked"_s);

    // The selected entry's record fills the code field and its two card
    // labels, whether the names are complete or not.
    const int index = form.ComboBox1->currentIndex();
    if (index >= 0) {
        const RegisterEntry &entry = m_register[static_cast<std::size_t>(index)];
        STRESS_COMPARE(form.Edit6->text(), entry.code, u"Edit6 for entry %1"_s.arg(index));
        // The place's whole name, which the register's 20 characters begin.
        STRESS_VERIFY(places::FoldName(form.Label17->text().toStdString()).starts_with(
                          places::FoldName(entry.name.toStdString())),
            u"Label17 for entry %1: %2"_s.arg(index).arg(form.Label17->text()));
        STRESS_COMPARE(form.Label20->text(), entry.province, u"Label20 for entry %1"_s.arg(index));
    } else {
        STRESS_VERIFY(form.Edit6->text().isEmpty(), u"a code without a selected entry"_s);
    }

    const VisibleInput in = visibleInput();
    // Characters as typed: one that needs two UTF-16 units is still one. A
    // name with no letter the code can take gives no code, as in codfisc.
    const auto hasLetter = [](const QString &name) {
        const NameLetters letters = splitName(name);
        return !letters.vowels.isEmpty() || !letters.consonants.isEmpty();
    };
    const bool complete = in.surname.toUcs4().size() >= 2 && in.givenName.toUcs4().size() >= 2 && hasLetter(in.surname)
        && hasLetter(in.givenName) && isPlaceCode(in.placeCode);
    STRESS_COMPARE(form.Button4->isEnabled(), complete, u"Button4 enabled"_s);
    STRESS_COMPARE(form.Button5->isEnabled(), complete, u"Button5 enabled"_s);

    const std::array<QLabel *, 5> card = {form.Label14, form.Label15, form.Label16, form.Label18, form.Label19};
    static const std::array<QString, 5> cardNames
        = {u"Label14"_s, u"Label15"_s, u"Label16"_s, u"Label18"_s, u"Label19"_s};
    if (complete) {
        ++m_completeChecks;
        const QString code = expectedCode(in);
        STRESS_COMPARE(QString::fromStdString(form.codfi()), code, u"codfi()"_s);
        STRESS_COMPARE(QString(form.Label14->text()).remove(u' '), code, u"Label14 without spaces"_s);
        STRESS_COMPARE(form.Label14->text(), grouped(code), u"Label14"_s);
        // The card shows the names as typed, every letter; the code follows
        // the code page.
        STRESS_COMPARE(form.Label15->text(), in.surname, u"Label15 (surname)"_s);
        STRESS_COMPARE(form.Label16->text(), in.givenName, u"Label16 (given name)"_s);
        STRESS_COMPARE(form.Label18->text(), form.RadioButton1->isChecked() ? u"M"_s : u"F"_s, u"Label18 (sex)"_s);
        STRESS_COMPARE(form.Label19->text(), date.toString(u"dd/MM/yy"_s), u"Label19 (date)"_s);
        STRESS_VERIFY(form.MissingLabel->text().isEmpty(), u"a word on what is lacking beside a code"_s);
    } else {
        // Input that gives no code shows none, the previous person's neither.
        STRESS_VERIFY(form.codfi().empty(), u"codfi() kept while incomplete"_s);
        for (std::size_t i = 0; i < card.size(); ++i)
            STRESS_VERIFY(card[i]->text().isEmpty(), u"%1 filled while incomplete"_s.arg(cardNames[i]));
        STRESS_VERIFY(!form.MissingLabel->text().isEmpty(), u"no word on what the input lacks"_s);
    }
}

void WindowStressTest::randomUse()
{
    struct Choice
    {
        int weight;
        Action action;
    };
    static const std::array<Choice, 17> Choices = {{
        {18, &WindowStressTest::typeInName},
        {6, &WindowStressTest::typeWholeName},
        {10, &WindowStressTest::deleteInName},
        {2, &WindowStressTest::clearName},
        {4, &WindowStressTest::pressEnter},
        {8, &WindowStressTest::pickMunicipalityByIndex},
        {5, &WindowStressTest::pickMunicipalityByTyping},
        {1, &WindowStressTest::pickMunicipalityFromList},
        {5, &WindowStressTest::moveSliderByKey},
        {4, &WindowStressTest::setSlider},
        {6, &WindowStressTest::stepYearByMouse},
        {3, &WindowStressTest::stepYearByKey},
        {3, &WindowStressTest::jumpYears},
        {7, &WindowStressTest::clickDay},
        {3, &WindowStressTest::moveDayByKey},
        {6, &WindowStressTest::clickSex},
        {5, &WindowStressTest::pressCopy},
    }};
    int totalWeight = 0;
    for (const Choice &choice : Choices)
        totalWeight += choice.weight;

    int steps = DefaultSteps;
    if (qEnvironmentVariableIsSet("CALCOD_STRESS_STEPS")) {
        bool valid = false;
        steps = qEnvironmentVariable("CALCOD_STRESS_STEPS").toInt(&valid);
        QVERIFY2(valid && steps > 0, "CALCOD_STRESS_STEPS is not a positive number");
    }

    QElapsedTimer clock;
    clock.start();
    m_step = 0;
    STRESS_DO(checkWindow(true));
    for (m_step = 1; m_step <= steps; ++m_step) {
        int roll = static_cast<int>(pick(static_cast<quint32>(totalWeight)));
        const Choice *choice = Choices.data();
        while (roll >= choice->weight) {
            roll -= choice->weight;
            ++choice;
        }
        m_event = 0;
        STRESS_DO((this->*choice->action)());

        // The offscreen platform activates every popup it shows and leaves
        // the activation there once the popup is closed; a window system
        // gives it back to the window. (qWaitForWindowActive would not wait:
        // a popup's parent counts as active.)
        if (QApplication::activeWindow() != m_form.get()) {
            m_form->activateWindow();
            QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_form.get(); }));
        }
        STRESS_DO(checkWindow(true));
    }
    qInfo("%d steps in %lld ms; the code was checked in %d states", steps, static_cast<long long>(clock.elapsed()),
        m_completeChecks);
    // A run that never reached a complete input would have checked no code.
    QVERIFY2(m_completeChecks > steps / 10, "too few states with a complete input");
}

QTEST_MAIN(WindowStressTest)
#include "WindowStressTest.moc"
