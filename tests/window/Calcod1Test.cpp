#include "Calcod1.h"
#include "Application.h"
#include "ComuneRegister.h"
#include "DayGrid.h"
#include "ErrorReport.h"
#include "LiveLabel.h"
#include "PictureBox.h"
#include "ScreenPlacement.h"
#include "SelectorKeys.h"
#include "WindowPosition.h"
#include "YearArrows.h"

#include "CardInk.h"

#include "../Contrast.h"
#include "../RegisterBytes.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Entry = RegisterEntry;

// ROMA2 shares ROMA's code; PATERNÒ needs accent folding to be found.
const QList<Entry> StandardRegister = {
    {"ROMA", "RM", "H501"},
    {"MILANO", "MI", "F205"},
    {"TORINO", "TO", "L219"},
    {"ROMA2", "RM", "H501"},
    {"PATERN\xD2", "CT", "G371"},
};

const QStringList StandardEntries
    = {u"ROMA   RM"_s, u"MILANO   MI"_s, u"TORINO   TO"_s, u"ROMA2   RM"_s, u"PATERNÒ   CT"_s};

const QString RegisterName = QString::fromLatin1(ComuneRegisterFileName);
const QString PositionName = QString::fromLatin1(WindowPositionFileName);

QByteArray positionBytes(qint32 left, qint32 top)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(left, bytes.data());
    qToLittleEndian(top, bytes.data() + 4);
    return bytes;
}

bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString spaces(int count) { return QString(count, u' '); }

QString MonthName(int month)
{
    static const QStringList names = {u"Gennaio"_s, u"Febbraio"_s, u"Marzo"_s, u"Aprile"_s, u"Maggio"_s, u"Giugno"_s,
        u"Luglio"_s, u"Agosto"_s, u"Settembre"_s, u"Ottobre"_s, u"Novembre"_s, u"Dicembre"_s};
    return names.value(month - 1);
}

QPoint dayCentre(const DayGrid &grid, int day)
{
    const int cell = dayCellIndex(grid.year(), grid.month(), day);
    if (cell < 0)
        return {-1, -1};
    const int rows = 1 + DayGridWeeks; // the weekday names take the first row
    const int row = 1 + cell / DayGridColumns;
    const int column = cell % DayGridColumns;
    return {(bandStart(grid.width(), DayGridColumns, column) + bandStart(grid.width(), DayGridColumns, column + 1)) / 2,
        (bandStart(grid.height(), rows, row) + bandStart(grid.height(), rows, row + 1)) / 2};
}

// Where a person aims at the upper or lower arrow.
QPoint arrowPoint(const YearArrows &arrows, bool up)
{
    return {arrows.width() / 2, up ? arrows.height() / 4 : arrows.height() * 3 / 4};
}

// The slider's handle where it would stand at value.
QRect handleAt(const QSlider &slider, int value)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.subControls = QStyle::SC_None;
    option.orientation = slider.orientation();
    if (slider.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.upsideDown = slider.invertedAppearance();
    option.direction = slider.layoutDirection();
    option.sliderPosition = value;
    option.sliderValue = value;
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

// Every text a dialog holds: captions, buttons, group titles, tabs and the
// choices of its lists, shown or on a page not yet opened.
QStringList dialogTexts(const QWidget *dialog)
{
    QStringList texts;
    auto add = [&texts](QString text) {
        text.remove(u'&');
        if (!text.trimmed().isEmpty() && !texts.contains(text))
            texts += text;
    };
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        add(label->text());
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        add(button->text());
    for (const QGroupBox *group : dialog->findChildren<QGroupBox *>())
        add(group->title());
    for (const QTabWidget *tabs : dialog->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            add(tabs->tabText(i));
    for (const QComboBox *combo : dialog->findChildren<QComboBox *>())
        for (int i = 0; i < combo->count(); ++i)
            add(combo->itemText(i));
    return texts;
}

// Closes every modal box as soon as it shows. The boxes run their own event
// loop, so only a timer can reach them; anything not expected would otherwise
// hang the suite.
class ModalCloser : public QObject
{
public:
    ModalCloser()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ModalCloser::poll);
        m_timer.start();
    }

    QList<SeenBox> takeBoxes() { return std::exchange(m_boxes, {}); }
    qsizetype boxCount() const { return m_boxes.size(); }

    // For modal dialogs other than message boxes; unset, they are rejected.
    std::function<void(QDialog *)> dialogHandler;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_boxes.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            if (dialogHandler)
                dialogHandler(dialog);
            else
                dialog->reject();
        }
    }

    QTimer m_timer;
    QList<SeenBox> m_boxes;
};

} // namespace

class Calcod1Test : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonTextsFitTheirButtons();

    void errorBoxText_data();
    void errorBoxText();
    void applicationTitle();

    void startUpState();
    void startPosition_data();
    void startPosition();
    void placementOnTwoScreens_data();
    void placementOnTwoScreens();
    void startUpRegisterErrors_data();
    void startUpRegisterErrors();
    void closingStoresPosition();
    void positionRoundTrip_data();
    void positionRoundTrip();
    void failedStoreOnClosingIsReported();

    void liveCode();
    void shortNameDisablesOutputOnly_data();
    void shortNameDisablesOutputOnly();
    void typedTextIsUpperCase_data();
    void typedTextIsUpperCase();
    void municipalityBeforeNames();
    void damagedPlaceCodeIsIncomplete_data();
    void damagedPlaceCodeIsIncomplete();
    void sameCodeAgainComputesNothing();
    void placeCodeIsReadable();
    void pickTakesTheListedRecord_data();
    void pickTakesTheListedRecord();
    void pickByTyping_data();
    void pickByTyping();
    void matchOrder_data();
    void matchOrder();
    void enterPicksHighlightedMatch_data();
    void enterPicksHighlightedMatch();
    void typedTextGivesWayToSelection_data();
    void typedTextGivesWayToSelection();
    void controlCharactersDropped_data();
    void controlCharactersDropped();
    void registerNameOnOneLine();
    void cardTextsInsideTheirBoxes_data();
    void cardTextsInsideTheirBoxes();
    void nameWithoutLetters_data();
    void nameWithoutLetters();
    void characterBeyond16BitsAtTheLimit_data();
    void characterBeyond16BitsAtTheLimit();
    void letterCFromCaron_data();
    void letterCFromCaron();
    void tabOrder_data();
    void tabOrder();

    void sexGuessWhileTyping_data();
    void sexGuessWhileTyping();
    void manualSexChoice_data();
    void manualSexChoice();
    void enterMovesOn();

    void dateRules_data();
    void dateRules();
    void movedDayIsTold_data();
    void movedDayIsTold();

    void copyPutsBareCode();
    void codeAndCopyAreTold();
    void cancelledPrintPrintsNothing();
    void qtDialogsSpeakItalian();
    void acceptedPrintPrints();
    void printCardOnPdf();
    void everyLetterOnCardAndPaper_data();
    void everyLetterOnCardAndPaper();
    void failedPrintShowsTheErrorBox();

    void titleAnimation_data();
    void titleAnimation();

    void screenReaderNamesAndValues_data();
    void screenReaderNamesAndValues();
    void windowNameStaysWhileTitleMoves();

private:
    void createForm();
    bool showForm();
    void enterPerson();
    void perform(const QString &step);
    void checkErrorBox(const QString &text);

    QString m_startFolder;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TForm1> m_form;
    ModalCloser m_closer;
};

void Calcod1Test::initTestCase() { m_startFolder = QDir::currentPath(); }

void Calcod1Test::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir::setCurrent(m_folder->path()));
    QVERIFY(writeFile(RegisterName, RegisterBytes(StandardRegister)));
}

void Calcod1Test::cleanup()
{
    // Destroying the window writes config.ini, so the folder is still current.
    m_form.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    m_closer.dialogHandler = nullptr;
    const QList<SeenBox> unexpected = m_closer.takeBoxes();
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(u"unexpected error box: "_s + unexpected.value(0).text));
}

void Calcod1Test::createForm() { m_form = std::make_unique<TForm1>(); }

bool Calcod1Test::showForm()
{
    m_form->show();
    m_form->activateWindow();
    return QTest::qWaitForWindowActive(m_form.get());
}

// Names that ROMA finds in several ways, in register order.
const QList<Entry> RomanRegister = {
    {"ARCINAZZO ROMANO", "RM", "A370"},
    {"ROMANO D'EZZELINO", "VI", "H512"},
    {"ROMA", "RM", "H501"},
    {"PATERN\xD2", "CT", "G371"},
    {"ROMAGNANO SESIA", "NO", "H502"},
};

// ROSSI MARIO, born in ROMA, with the date as the window starts.
void Calcod1Test::enterPerson()
{
    QTest::keyClicks(m_form->Edit2, u"rossi"_s);
    QTest::keyClicks(m_form->Edit1, u"mario"_s);
    m_form->ComboBox1->setCurrentIndex(0);
}

// Waits for the one error box the last action caused and checks it.
void Calcod1Test::checkErrorBox(const QString &text)
{
    QVERIFY(QTest::qWaitFor([this] { return m_closer.boxCount() > 0; }, 5000));
    const QList<SeenBox> boxes = m_closer.takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].title, u"Calcod1test"_s);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void Calcod1Test::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letter gets a full stop") << u"File not found"_s << u"File not found."_s;
    QTest::newRow("full stop kept single") << u"Fine."_s << u"Fine."_s;
    QTest::newRow("'!' sorts before '.'") << u"x!"_s << u"x!"_s;
    QTest::newRow("digit sorts after '.'") << u"I/O error 5"_s << u"I/O error 5."_s;
    QTest::newRow("empty stays empty") << QString() << QString();
}

void Calcod1Test::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);

    QCOMPARE(ErrorBoxText(message), expected);
}

void Calcod1Test::applicationTitle() { QCOMPARE(ApplicationTitle(), u"Calcod1test"_s); }

// Each button's words with the style's margins on both sides, in the faces
// the window is drawn in: "Copia negli appunti" touched both edges, and under
// Windows's FreeType drawing lost its last letter.
void Calcod1Test::buttonTextsFitTheirButtons()
{
    createForm();
    QVERIFY(showForm());
    const QList<QPushButton *> buttons = m_form->findChildren<QPushButton *>();
    QVERIFY(buttons.size() >= 5);
    for (const QPushButton *button : buttons) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text()) + 2 * margin;
        QVERIFY2(needed <= button->width(),
            qPrintable(u"«%1»: %2 px for %3"_s.arg(button->text()).arg(needed).arg(button->width())));
    }
}

void Calcod1Test::startUpState()
{
    QVERIFY(!QFile::exists(PositionName));
    createForm();
    TForm1 &form = *m_form;
    // Before the first tick of the animation.
    QCOMPARE(form.windowTitle(), spaces(26));
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.Timer1->interval(), 100);

    QCOMPARE(readFile(PositionName), positionBytes(207, 105));
    QCOMPARE(form.pos(), QPoint(207, 105));
    QCOMPARE(form.size(), QSize(505, 383));
    QCOMPARE(form.minimumSize(), QSize(505, 383));
    QCOMPARE(form.maximumSize(), QSize(505, 383));

    QVERIFY(form.Edit2->text().isEmpty());
    QVERIFY(form.Edit1->text().isEmpty());
    QStringList entries;
    for (int i = 0; i < form.ComboBox1->count(); ++i)
        entries += form.ComboBox1->itemText(i);
    QCOMPARE(entries, StandardEntries);
    QCOMPARE(form.ComboBox1->currentIndex(), -1);
    QVERIFY(form.ComboBox1->currentText().isEmpty());
    QVERIFY(form.Edit6->text().isEmpty());
    QVERIFY(form.RadioButton1->isChecked());
    QVERIFY(!form.RadioButton2->isChecked());
    QCOMPARE(form.TrackBar1->value(), 1);
    QCOMPARE(form.UpDown1->value(), 1960);
    QCOMPARE(form.Label3->text(), u"1960"_s);
    QCOMPARE(form.Label4->text(), u"Gennaio"_s);
    QCOMPARE(form.Calendar1->date(), QDate(1960, 1, 1));
    // An empty card label would show as a white patch on the card.
    for (QLabel *label :
        {form.Label14, form.Label15, form.Label16, form.Label17, form.Label18, form.Label19, form.Label20}) {
        QVERIFY(label->text().isEmpty());
        QVERIFY(label->size().isEmpty());
    }
    QVERIFY(!form.Button4->isEnabled());
    QVERIFY(!form.Button5->isEnabled());
    // The pictures the window carries are the committed ones, pixel for pixel.
    const QString pictures = QStringLiteral(PICTURES_DIR);
    QCOMPARE(form.Image2->picture(), QImage(pictures + u"/background.png"_s).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(form.Image1->picture(), QImage(pictures + u"/card.png"_s).convertToFormat(QImage::Format_RGB32));

    QVERIFY(showForm());
    QCOMPARE(QApplication::focusWidget(), form.Edit2);
    QVERIFY(form.Edit2->hasFocus());
    QCOMPARE(form.size(), QSize(505, 383));
}

// The suite runs unscaled and again with QT_SCALE_FACTOR=1.5: the file holds
// screen pixels, the window's position is in Qt's scaled ones.
QPoint atScale(QPoint unscaled, QPoint atOneAndAHalf)
{
    return QGuiApplication::primaryScreen()->devicePixelRatio() == 1.5 ? atOneAndAHalf : unscaled;
}

void Calcod1Test::startPosition_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<QByteArray>("storedAfter");

    // At 1.5 the design place, 138, 70, would leave the window's right part
    // off the 533 pixels of the screen: it moves left to fit, with the
    // borders a window manager draws at its sides (4 pixels each, until one
    // has framed a window).
    const QPoint design = atScale({207, 105}, {533 - 505 - 8, 70});
    QTest::newRow("missing file is created") << false << QByteArray() << design << positionBytes(207, 105);
    QTest::newRow("stored place is used")
        << true << positionBytes(321, 123) << atScale({321, 123}, {214, 82}) << positionBytes(321, 123);
    QTest::newRow("short file is rewritten")
        << true << QByteArray("\x01\x02\x03", 3) << design << positionBytes(207, 105);

    // The offscreen screen is 800 x 800 pixels. Places in multiples of 3 keep
    // Qt's own rounding at 1.5 out of the comparison.
    QTest::newRow("far off every screen")
        << true << positionBytes(-100000, -100000) << design << positionBytes(-100000, -100000);
    QTest::newRow("right of the screen") << true << positionBytes(800, 100) << design << positionBytes(800, 100);
    QTest::newRow("below the screen") << true << positionBytes(99, 801) << design << positionBytes(99, 801);
    QTest::newRow("top area above the screen, the rest on it")
        << true << positionBytes(100, -200) << design << positionBytes(100, -200);
    QTest::newRow("left part off the screen")
        << true << positionBytes(-399, 51) << atScale({-399, 51}, {-266, 34}) << positionBytes(-399, 51);
    // Enough of the top area to grab: its full height, 100 pixels wide.
    QTest::newRow("top area 100 wide on the screen")
        << true << positionBytes(648, 51) << atScale({648, 51}, {432, 34}) << positionBytes(648, 51);
    QTest::newRow("top area less than 100 wide on the screen")
        << true << positionBytes(702, 51) << design << positionBytes(702, 51);
    QTest::newRow("top area's full height on the screen")
        << true << positionBytes(99, 759) << atScale({99, 759}, {66, 506}) << positionBytes(99, 759);
    QTest::newRow("only the top area's edge on the screen")
        << true << positionBytes(99, 789) << design << positionBytes(99, 789);
    QTest::newRow("top edge a little above the screen")
        << true << positionBytes(99, -9) << design << positionBytes(99, -9);
    QTest::newRow("a corner on the screen") << true << positionBytes(780, 780) << design << positionBytes(780, 780);
}

void Calcod1Test::startPosition()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, stored);
    QFETCH(QPoint, expected);
    QFETCH(QByteArray, storedAfter);

    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    QVERIFY2(scale == 1 || scale == 1.5, qPrintable(QString::number(scale)));
    if (present)
        QVERIFY(writeFile(PositionName, stored));
    createForm();
    QCOMPARE(m_form->pos(), expected);
    QCOMPARE(readFile(PositionName), storedAfter);
    QVERIFY(showForm());
    QCOMPARE(m_form->pos(), expected);
}

void Calcod1Test::placementOnTwoScreens_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("expected"); // (-1, -1): the design position

    // 1920 x 1080 unscaled, and right of it a 3840 x 2160 screen at 2, which
    // Qt lays out from (1920, 0) with half its pixels.
    const QPoint none(-1, -1);
    QTest::newRow("first screen") << QPoint(100, 100) << QPoint(100, 100);
    QTest::newRow("scaled screen") << QPoint(2320, 200) << QPoint(2120, 100);
    QTest::newRow("scaled screen, 100 wide of the top on it") << QPoint(5480, 100) << QPoint(3700, 50);
    QTest::newRow("scaled screen, 20 wide of the top on it") << QPoint(5720, 100) << none;
    QTest::newRow("right of both") << QPoint(5760, 100) << none;
    QTest::newRow("partly left of the first") << QPoint(-400, 100) << QPoint(-400, 100);
    QTest::newRow("wholly left of the first") << QPoint(-600, 100) << none;
    QTest::newRow("below the first, beside the scaled one") << QPoint(100, 1080) << none;
    QTest::newRow("scaled screen, top area's edge on it") << QPoint(2000, 2150) << none;
    QTest::newRow("scaled screen, top area's full height on it") << QPoint(2000, 2112) << QPoint(1960, 1056);
}

void Calcod1Test::placementOnTwoScreens()
{
    QFETCH(QPoint, stored);
    QFETCH(QPoint, expected);

    const QList<ScreenArea> screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1050), 1},
        {QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1080), 2}};
    const std::optional<QPoint> placed = placeOnScreens(stored, QSize(505, 383), screens);
    QCOMPARE(placed.value_or(QPoint(-1, -1)), expected);
    if (placed && placed->x() >= 1920)
        QCOMPARE(toScreenPixels(*placed, screens[1]), stored);
}

void Calcod1Test::startUpRegisterErrors_data()
{
    QTest::addColumn<QByteArray>("registerContent");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");

    const QByteArray two = RegisterBytes({StandardRegister[0], StandardRegister[1]});
    QTest::newRow("register missing") << QByteArray() << false << QStringList() << u"File not found."_s;
    QTest::newRow("register cut inside a record") << two + RegisterBytes({StandardRegister[2]}).left(10) << true
                                                  << StandardEntries.mid(0, 2) << u"Read beyond end of file."_s;
}

void Calcod1Test::startUpRegisterErrors()
{
    QFETCH(QByteArray, registerContent);
    QFETCH(bool, present);
    QFETCH(QStringList, entries);
    QFETCH(QString, message);

    QVERIFY(QFile::remove(RegisterName));
    if (present)
        QVERIFY(writeFile(RegisterName, registerContent));
    QVERIFY(writeFile(PositionName, positionBytes(150, 90)));
    createForm();
    TForm1 &form = *m_form;
    form.Timer1->stop(); // the ticks below are counted
    form.Timer1->setSingleShot(true);

    checkErrorBox(message);
    QStringList shown;
    for (int i = 0; i < form.ComboBox1->count(); ++i)
        shown += form.ComboBox1->itemText(i);
    QCOMPARE(shown, entries);
    QCOMPARE(form.ComboBox1->currentIndex(), -1);
    QVERIFY(form.Edit6->text().isEmpty());

    // The steps after the register still ran.
    QCOMPARE(form.pos(), QPoint(150, 90));
    QCOMPARE(form.Label3->text(), u"1960"_s);
    QCOMPARE(form.Label4->text(), u"Gennaio"_s);
    QCOMPARE(form.windowTitle(), spaces(26));
    QSignalSpy ticks(form.Timer1, &QTimer::timeout);
    form.Timer1->start(0);
    QTRY_COMPARE(ticks.size(), 1);
    QCOMPARE(form.windowTitle(), u"O"_s + spaces(25));
}

void Calcod1Test::closingStoresPosition()
{
    createForm();
    QVERIFY(showForm());
    m_form->move(300, 200);
    QTRY_COMPARE(m_form->pos(), QPoint(300, 200));
    QSignalSpy destroyed(m_form.get(), &QObject::destroyed);
    m_form.reset();
    QCOMPARE(destroyed.size(), 1);
    const QPoint stored = atScale({300, 200}, {450, 300});
    QCOMPARE(readFile(PositionName), positionBytes(stored.x(), stored.y()));

    createForm();
    QCOMPARE(m_form->pos(), QPoint(300, 200));
    QVERIFY(showForm());
    QCOMPARE(m_form->pos(), QPoint(300, 200));
}

void Calcod1Test::positionRoundTrip_data()
{
    QTest::addColumn<QPoint>("stored");

    // At 1.5, every third screen pixel has no position of Qt's own.
    QTest::newRow("101, 101") << QPoint(101, 101);
    QTest::newRow("7, 9") << QPoint(7, 9);
    QTest::newRow("100, 103") << QPoint(100, 103);
    QTest::newRow("left part off the screen") << QPoint(-401, 52);
}

// Opened and closed without a move, the window stores the position it was
// given, to the pixel, at any scale.
void Calcod1Test::positionRoundTrip()
{
    QFETCH(QPoint, stored);

    QVERIFY(writeFile(PositionName, positionBytes(stored.x(), stored.y())));
    for (int run = 0; run < 2; ++run) {
        createForm();
        QVERIFY(showForm());
        m_form.reset();
        QCOMPARE(readFile(PositionName), positionBytes(stored.x(), stored.y()));
    }
}

void Calcod1Test::failedStoreOnClosingIsReported()
{
#ifdef Q_OS_WIN
    QSKIP("a full disk is made with POSIX's file-size limit, which Windows has not");
#else
    createForm();
    QVERIFY(showForm());
    m_form->move(300, 200);
    const QByteArray before = readFile(PositionName);
    // A file-size limit fails every write past it, as a full disk does;
    // the signal it sends is the program's to ignore, not the test's.
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    {
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &saved); });
        rlimit limited = saved;
        limited.rlim_cur = 4;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);

        QSignalSpy destroyed(m_form.get(), &QObject::destroyed);
        m_form.reset(); // the box is shown, and closed, during the deletion
        QCOMPARE(destroyed.size(), 1);
    }
    checkErrorBox(u"Disk full."_s);
    // The position stored before is still there for the next start.
    QCOMPARE(readFile(PositionName), before);
    QCOMPARE(QDir().entryList(QDir::Files), (QStringList{RegisterName, PositionName}));
#endif
}

void Calcod1Test::liveCode()
{
    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    QTest::keyClicks(form.Edit2, u"ROSSI"_s);
    QTest::keyClicks(form.Edit1, u"MARIO"_s);
    QVERIFY(!form.Button4->isEnabled()); // no municipality yet
    form.ComboBox1->setCurrentIndex(0);

    QCOMPARE(form.Edit6->text(), u"H501"_s);
    QCOMPARE(QString::fromStdString(form.codfi()), u"RSSMRA60A01H501Q"_s);
    QCOMPARE(form.Label14->text(), u"RSS MRA 60A01 H501 Q"_s);
    QCOMPARE(form.Label15->text(), u"ROSSI"_s);
    QCOMPARE(form.Label16->text(), u"MARIO"_s);
    QCOMPARE(form.Label17->text(), u"ROMA"_s);
    QCOMPARE(form.Label18->text(), u"M"_s);
    QCOMPARE(form.Label19->text(), u"01/01/60"_s);
    QCOMPARE(form.Label20->text(), u"RM"_s);
    for (QLabel *label :
        {form.Label14, form.Label15, form.Label16, form.Label17, form.Label18, form.Label19, form.Label20})
        QVERIFY2(!label->size().isEmpty(), qPrintable(label->text()));
    QVERIFY(form.Button4->isEnabled());
    QVERIFY(form.Button5->isEnabled());
}

void Calcod1Test::shortNameDisablesOutputOnly_data()
{
    QTest::addColumn<bool>("surname");
    QTest::addColumn<QString>("codeAtTwo");
    QTest::addColumn<QString>("why");

    QTest::newRow("surname") << true << u"ROX MRA 60A01 H501"_s << u"Cognome: servono almeno 2 caratteri"_s;
    QTest::newRow("given name, MA guesses nothing")
        << false << u"RSS MAX 60A01 H501"_s << u"Nome: servono almeno 2 caratteri"_s;
}

void Calcod1Test::shortNameDisablesOutputOnly()
{
    QFETCH(bool, surname);
    QFETCH(QString, codeAtTwo);
    QFETCH(QString, why);

    createForm();
    enterPerson();
    QLineEdit *edit = surname ? m_form->Edit2 : m_form->Edit1;
    QLabel *nameLabel = surname ? m_form->Label15 : m_form->Label16;
    QTest::keyClick(edit, Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text().size(), 2);
    QVERIFY(m_form->Button4->isEnabled());
    QVERIFY2(m_form->Label14->text().startsWith(codeAtTwo), qPrintable(m_form->Label14->text()));
    const QString code = m_form->Label14->text();
    const QString name = nameLabel->text();
    QCOMPARE(name, edit->text());

    QVERIFY(m_form->MissingLabel->text().isEmpty());

    // One character: no code, the previous one's neither, and the reason.
    const QString removed = edit->text().right(1);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text().size(), 1);
    QVERIFY(!m_form->Button4->isEnabled());
    QVERIFY(!m_form->Button5->isEnabled());
    for (QLabel *label : {m_form->Label14, m_form->Label15, m_form->Label16, m_form->Label18, m_form->Label19})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->text()));
    QCOMPARE(QString::fromStdString(m_form->codfi()), QString());
    QCOMPARE(m_form->MissingLabel->text(), why);
    QVERIFY(!m_form->MissingLabel->size().isEmpty());

    // Two again: the code is back and the reason gone.
    QTest::keyClicks(edit, removed);
    QCOMPARE(m_form->Label14->text(), code);
    QCOMPARE(nameLabel->text(), name);
    QVERIFY(m_form->MissingLabel->text().isEmpty());
}

void Calcod1Test::typedTextIsUpperCase_data()
{
    QTest::addColumn<bool>("surname");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    for (const bool surname : {true, false}) {
        const char *field = surname ? "surname" : "given name";
        QTest::addRow("%s: lower case", field) << surname << u"rossi"_s << u"ROSSI"_s;
        QTest::addRow("%s: accented", field) << surname << u"niccolò dè"_s << u"NICCOLÒ DÈ"_s;
        QTest::addRow("%s: at most 20", field)
            << surname << u"abcdefghijklmnopqrstuvwxyz"_s << u"ABCDEFGHIJKLMNOPQRST"_s;
    }
}

void Calcod1Test::typedTextIsUpperCase()
{
    QFETCH(bool, surname);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    createForm();
    QLineEdit *edit = surname ? m_form->Edit2 : m_form->Edit1;
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
}

void Calcod1Test::municipalityBeforeNames()
{
    createForm();
    TForm1 &form = *m_form;
    form.ComboBox1->setCurrentIndex(1);
    QCOMPARE(form.Label17->text(), u"MILANO"_s);
    QCOMPARE(form.Label20->text(), u"MI"_s);
    QCOMPARE(form.Edit6->text(), u"F205"_s);
    QVERIFY(form.Label14->text().isEmpty());
    QVERIFY(!form.Button4->isEnabled());

    QTest::keyClicks(form.Edit2, u"BI"_s);
    QTest::keyClicks(form.Edit1, u"A"_s);
    QVERIFY(form.Label14->text().isEmpty());
    QVERIFY(!form.Button4->isEnabled());
    QVERIFY(!form.Button5->isEnabled());

    QTest::keyClicks(form.Edit1, u"L"_s);
    QVERIFY(form.Button4->isEnabled());
    QVERIFY(form.Button5->isEnabled());
    QVERIFY(form.Label14->text().startsWith(u"BIX LAX 60A01 F205 "_s));
    QCOMPARE(QString::fromStdString(form.codfi()).left(15), u"BIXLAX60A01F205"_s);
}

void Calcod1Test::damagedPlaceCodeIsIncomplete_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");

    QTest::newRow("two characters") << 1 << u"DANNO1"_s << u"Codice comune «H5» non valido"_s;
    QTest::newRow("lower-case letter") << 2 << u"DANNO2"_s << u"Codice comune «h501» non valido"_s;
    QTest::newRow("punctuation") << 3 << u"DANNO3"_s << u"Codice comune «H-01» non valido"_s;
    QTest::newRow("no code") << 4 << u"DANNO4"_s << u"Codice comune mancante nell'elenco"_s;
}

void Calcod1Test::damagedPlaceCodeIsIncomplete()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, why);

    QVERIFY(writeFile(RegisterName,
        RegisterBytes({{"ROMA", "RM", "H501"}, {"DANNO1", "XX", "H5"}, {"DANNO2", "XX", "h501"},
            {"DANNO3", "XX", "H-01"}, {"DANNO4", "XX", ""}})));
    createForm();
    TForm1 &form = *m_form;
    enterPerson();
    QVERIFY(form.Button4->isEnabled());
    const QString code = form.Label14->text();
    QVERIFY(!code.isEmpty());

    form.ComboBox1->setCurrentIndex(index);
    QCOMPARE(form.Label17->text(), name);
    QVERIFY(!form.Button4->isEnabled());
    QVERIFY(!form.Button5->isEnabled());
    QCOMPARE(form.Label14->text(), QString());
    QCOMPARE(form.MissingLabel->text(), why);
}

// The municipality code is read-only, and read as easily as any text: at
// least 4.5:1 against its background.
void Calcod1Test::placeCodeIsReadable()
{
    createForm();
    QVERIFY(showForm());
    enterPerson();
    QLineEdit *code = m_form->Edit6;
    QCOMPARE(code->text(), u"H501"_s);
    const QImage image = code->grab().toImage();
    QHash<QRgb, int> counts;
    const QRect inside = image.rect().adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    double strongest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, contrastRatio(QColor(background), QColor(it.key())));
    QVERIFY2(strongest >= 4.5, qPrintable(u"contrast %1:1"_s.arg(strongest, 0, 'f', 1)));

    QTest::mouseClick(code, Qt::LeftButton);
    QTest::keyClicks(code, u"X"_s);
    QTest::keyClick(code, Qt::Key_Backspace);
    QCOMPARE(code->text(), u"H501"_s);
}

void Calcod1Test::sameCodeAgainComputesNothing()
{
    createForm();
    TForm1 &form = *m_form;
    enterPerson();
    const QString code = form.Label14->text();
    QSignalSpy codeChanges(form.Edit6, &QLineEdit::textChanged);

    form.ComboBox1->setCurrentIndex(3);
    QCOMPARE(form.Label17->text(), u"ROMA2"_s);
    QCOMPARE(form.Label20->text(), u"RM"_s);
    QCOMPARE(form.Edit6->text(), u"H501"_s);
    QCOMPARE(codeChanges.size(), 0);
    QCOMPARE(form.Label14->text(), code);

    // A different code is a change, as a contrast.
    form.ComboBox1->setCurrentIndex(1);
    QCOMPARE(codeChanges.size(), 1);
    QVERIFY(form.Label14->text().contains(u"F205"_s));
}

void Calcod1Test::pickTakesTheListedRecord_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("code");

    QTest::newRow("register cut short") << false << 2 << u"TORINO"_s << u"L219"_s;
    QTest::newRow("register deleted") << true << 1 << u"MILANO"_s << u"F205"_s;
}

// The selector keeps the records it lists: a pick reads nothing again, so a
// register changed on disk since neither fails it nor gives another entry.
void Calcod1Test::pickTakesTheListedRecord()
{
    QFETCH(bool, deleted);
    QFETCH(int, index);
    QFETCH(QString, place);
    QFETCH(QString, code);

    createForm();
    TForm1 &form = *m_form;
    enterPerson();
    if (deleted)
        QVERIFY(QFile::remove(RegisterName));
    else
        QVERIFY(QFile::resize(RegisterName, 2 * TComuneRecord::Size));

    form.ComboBox1->setCurrentIndex(index);
    QCOMPARE(form.ComboBox1->currentText(), StandardEntries[index]);
    QCOMPARE(form.Label17->text(), place);
    QCOMPARE(form.Edit6->text(), code);
    QVERIFY(form.Label14->text().contains(code));
    QVERIFY(form.Button4->isEnabled());
    QTest::qWait(50);
    QCOMPARE(m_closer.boxCount(), 0);
}

void Calcod1Test::pickByTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");

    QTest::newRow("accent folded") << u"paterno"_s << 4 << u"PATERNÒ"_s << u"G371"_s;
    QTest::newRow("inside the name") << u"lan"_s << 1 << u"MILANO"_s << u"F205"_s;
    QTest::newRow("lower case") << u"torino"_s << 2 << u"TORINO"_s << u"L219"_s;
}

void Calcod1Test::pickByTyping()
{
    QFETCH(QString, typed);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, code);

    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    QLineEdit *edit = form.ComboBox1->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, typed);
    QCompleter *finder = form.ComboBox1->completer();
    QTRY_VERIFY(finder->popup()->isVisible());
    QCOMPARE(finder->completionCount(), 1);
    QAbstractItemView *list = finder->popup();
    const QModelIndex offered = list->model()->index(0, 0);
    QCOMPARE(offered.data().toString(), StandardEntries[index]);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(offered).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(form.ComboBox1->currentIndex(), index);
    QCOMPARE(form.Label17->text(), name);
    QCOMPARE(form.Edit6->text(), code);
}

void Calcod1Test::matchOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("exact name, then starting with it, then the rest")
        << u"roma"_s
        << QStringList{
               u"ROMA   RM"_s, u"ROMANO D'EZZELINO   VI"_s, u"ROMAGNANO SESIA   NO"_s, u"ARCINAZZO ROMANO   RM"_s};
    QTest::newRow("no exact name") << u"romano"_s
                                   << QStringList{u"ROMANO D'EZZELINO   VI"_s, u"ARCINAZZO ROMANO   RM"_s};
    QTest::newRow("province only, register order")
        << u"rm"_s << QStringList{u"ARCINAZZO ROMANO   RM"_s, u"ROMA   RM"_s};
    QTest::newRow("accent folded, exact") << u"paterno"_s << QStringList{u"PATERNÒ   CT"_s};
    // ROMA is one letter from "roman": found last, as a typo.
    QTest::newRow("matching nothing, then one letter less")
        << u"romanx\b"_s << QStringList{u"ROMANO D'EZZELINO   VI"_s, u"ARCINAZZO ROMANO   RM"_s, u"ROMA   RM"_s};
}

void Calcod1Test::matchOrder()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);

    QVERIFY(writeFile(RegisterName, RegisterBytes(RomanRegister)));
    createForm();
    QVERIFY(showForm());
    QComboBox *combo = m_form->ComboBox1;
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(combo->lineEdit(), typed);
    QAbstractItemView *list = combo->completer()->popup();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(offered(*combo), rows);
    // The first is the one Enter takes.
    QCOMPARE(list->currentIndex().row(), 0);
    // Typing alone selects nothing.
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(m_form->Edit6->text().isEmpty());
}

void Calcod1Test::enterPicksHighlightedMatch_data()
{
    QTest::addColumn<QString>("keys"); // ↓ Down, ↑ Up, ⏎ Enter, ⌤ keypad Enter, ⎋ Escape
    QTest::addColumn<int>("index");    // -1: nothing chosen
    QTest::addColumn<QString>("field");

    // "roma" offers ROMA, ROMANO D'EZZELINO, ROMAGNANO SESIA, ARCINAZZO ROMANO.
    QTest::newRow("ROMA⏎: the best match") << u"roma⏎"_s << 2 << u"ROMA   RM"_s;
    QTest::newRow("ROMA↓⏎: Down goes to the first row") << u"roma↓⏎"_s << 2 << u"ROMA   RM"_s;
    QTest::newRow("ROMA↓↓⏎: the second row") << u"roma↓↓⏎"_s << 1 << u"ROMANO D'EZZELINO   VI"_s;
    QTest::newRow("ROMA↓↓↓⏎: the third row") << u"roma↓↓↓⏎"_s << 4 << u"ROMAGNANO SESIA   NO"_s;
    QTest::newRow("ROMA↓↑⏎: back to the field, then the best") << u"roma↓↑⏎"_s << 2 << u"ROMA   RM"_s;
    QTest::newRow("one match ⌤") << u"paterno⌤"_s << 3 << u"PATERNÒ   CT"_s;
    QTest::newRow("one match ↓⏎") << u"paterno↓⏎"_s << 3 << u"PATERNÒ   CT"_s;
    QTest::newRow("one match ↓↓⏎") << u"paterno↓↓⏎"_s << 3 << u"PATERNÒ   CT"_s;
    // Escape closes the list and gives back what was typed; nothing is chosen.
    QTest::newRow("ROMA⎋") << u"roma⎋"_s << -1 << u"roma"_s;
    QTest::newRow("ROMA↓↓⎋") << u"roma↓↓⎋"_s << -1 << u"roma"_s;
}

// Keys as a person presses them, each where the toolkit sends it.
void Calcod1Test::enterPicksHighlightedMatch()
{
    QFETCH(QString, keys);
    QFETCH(int, index);
    QFETCH(QString, field);

    QVERIFY(writeFile(RegisterName, RegisterBytes(RomanRegister)));
    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    QLineEdit *edit = form.ComboBox1->lineEdit();
    QAbstractItemView *list = form.ComboBox1->completer()->popup();
    QTest::mouseClick(edit, Qt::LeftButton);
    for (const QChar c : keys) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(keyTarget(edit), c.toLatin1());
            QTRY_VERIFY(list->isVisible());
            continue;
        }
        const Qt::Key key = c == u'↓' ? Qt::Key_Down
            : c == u'↑'               ? Qt::Key_Up
            : c == u'⏎'               ? Qt::Key_Return
            : c == u'⌤'               ? Qt::Key_Enter
                                      : Qt::Key_Escape;
        QTest::keyClick(keyTarget(edit), key);
    }
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(form.ComboBox1->currentIndex(), index);
    QCOMPARE(form.ComboBox1->currentText(), field);
    const bool chosen = index >= 0;
    QCOMPARE(form.Label17->text(), chosen ? QString::fromLatin1(RomanRegister[index].name).toUpper() : QString());
    QCOMPARE(form.Edit6->text(), chosen ? QString::fromLatin1(RomanRegister[index].code) : QString());
}

void Calcod1Test::typedTextGivesWayToSelection_data()
{
    QTest::addColumn<bool>("chosenBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("taken"); // -1: nothing matches

    // Leaving the selector takes what Enter takes; "no list" types text that
    // matches nothing, so no list opens, and the text stays.
    for (const bool chosen : {true, false}) {
        const char *before = chosen ? "PATERNÒ chosen" : "nothing chosen";
        QTest::addRow("%s, Enter after Escape", before) << chosen << u"roma"_s << u"escape, enter"_s << 0;
        QTest::addRow("%s, Enter, no list", before) << chosen << u"xyz"_s << u"enter"_s << -1;
        QTest::addRow("%s, click elsewhere after Escape", before) << chosen << u"roma"_s << u"escape, click"_s << 0;
        QTest::addRow("%s, Tab, no list", before) << chosen << u"xyz"_s << u"tab"_s << -1;
        QTest::addRow("%s, Tab with the list open", before) << chosen << u"roma"_s << u"list, tab"_s << 0;
        QTest::addRow("%s, Tab with the list open, other name", before)
            << chosen << u"tori"_s << u"list, tab"_s << 2;
        QTest::addRow("%s, Shift+Tab with the list open", before) << chosen << u"mil"_s << u"list, backtab"_s << 1;
    }
}

void Calcod1Test::typedTextGivesWayToSelection()
{
    QFETCH(bool, chosenBefore);
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(int, taken);

    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    enterPerson();
    const int selected = chosenBefore ? 4 : -1;
    form.ComboBox1->setCurrentIndex(selected);
    const QString shown = chosenBefore ? StandardEntries[4] : QString();
    QCOMPARE(form.ComboBox1->currentText(), shown);

    QLineEdit *edit = form.ComboBox1->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    // Typing alone selects nothing.
    QCOMPARE(form.ComboBox1->currentIndex(), selected);
    for (const QString &step : then.split(u", "_s)) {
        if (step == u"list"_s) {
            QTRY_VERIFY(form.ComboBox1->completer()->popup()->isVisible());
        } else if (step == u"escape"_s) {
            QTRY_VERIFY(form.ComboBox1->completer()->popup()->isVisible());
            QTest::keyClick(keyTarget(edit), Qt::Key_Escape);
            QTRY_VERIFY(!form.ComboBox1->completer()->popup()->isVisible());
            QCOMPARE(edit->text(), typed); // Escape only closes the list
        } else if (step == u"enter"_s) {
            QVERIFY(!form.ComboBox1->completer()->popup()->isVisible());
            QTest::keyClick(keyTarget(edit), Qt::Key_Return);
        } else if (step == u"click"_s) {
            QTest::mouseClick(form.Edit2, Qt::LeftButton);
            QTRY_VERIFY(form.Edit2->hasFocus());
        } else if (step == u"tab"_s || step == u"backtab"_s) {
            QTest::keyClick(keyTarget(edit), step == u"tab"_s ? Qt::Key_Tab : Qt::Key_Backtab,
                step == u"tab"_s ? Qt::NoModifier : Qt::ShiftModifier);
            QTRY_VERIFY(!form.ComboBox1->hasFocus());
        }
    }
    QTRY_VERIFY(!form.ComboBox1->completer()->popup()->isVisible());
    QCOMPARE(form.ComboBox1->currentIndex(), taken);
    if (taken >= 0) {
        QCOMPARE(form.ComboBox1->currentText(), StandardEntries[taken]);
        QCOMPARE(form.Edit6->text(), QString::fromLatin1(StandardRegister[taken].code));
        QCOMPARE(form.Label17->text(), QString::fromLatin1(StandardRegister[taken].name));
        QVERIFY(form.Label14->text().endsWith(QString::fromLatin1(StandardRegister[taken].code).insert(0, u' ')
            + form.Label14->text().right(2)));
        QVERIFY(form.PlaceNotFoundLabel->text().isEmpty());
    } else {
        // The text stays to be mended; no place, no code, and the reason.
        QCOMPARE(form.ComboBox1->currentText(), typed);
        QCOMPARE(form.Edit6->text(), QString());
        QCOMPARE(form.Label17->text(), QString());
        QCOMPARE(form.Label14->text(), QString());
        QVERIFY(!form.Button4->isEnabled());
        QCOMPARE(form.PlaceNotFoundLabel->text(), u"Nessun comune «xyz»"_s);
        QCOMPARE(form.MissingLabel->text(), u"Comune di nascita: sceglierlo dall'elenco"_s);
    }
}

void Calcod1Test::controlCharactersDropped_data()
{
    QTest::addColumn<bool>("surname");
    QTest::addColumn<bool>("pasted"); // else committed by an input method
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    for (const bool surname : {true, false}) {
        const char *field = surname ? "surname" : "given name";
        QTest::addRow("%s: CR LF", field) << surname << true << u"ro\r\nssi"_s << u"ROSSI"_s;
        QTest::addRow("%s: tab", field) << surname << true << u"RO\tSSI"_s << u"ROSSI"_s;
        QTest::addRow("%s: line feed at the end", field) << surname << true << u"ROSSI\n"_s << u"ROSSI"_s;
        QTest::addRow("%s: escape, delete and C1", field) << surname << true << u"\x1bRO\x7fSS\u0085I"_s << u"ROSSI"_s;
        QTest::addRow("%s: line separator", field) << surname << true << u"RO\u2028SSI"_s << u"ROSSI"_s;
        QTest::addRow("%s: typed through an input method", field) << surname << false << u"RO\nSSI"_s << u"ROSSI"_s;
        QTest::addRow("%s: spaces stay", field) << surname << true << u"DE LUCA"_s << u"DE LUCA"_s;
    }
}

void Calcod1Test::controlCharactersDropped()
{
    QFETCH(bool, surname);
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    enterPerson();
    QLineEdit *edit = surname ? form.Edit2 : form.Edit1;
    QLabel *label = surname ? form.Label15 : form.Label16;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    }
    QCOMPARE(edit->text(), shown);
    // The cursor stays after the pasted text.
    QCOMPARE(edit->cursorPosition(), shown.size());
    QCOMPARE(label->text(), shown);
    // One line, as high as the province beside it.
    QCOMPARE(label->height(), form.Label20->height());
}

void Calcod1Test::registerNameOnOneLine()
{
    QVERIFY(writeFile(RegisterName,
        RegisterBytes({{"ROMA", "RM", "H501"}, {"SAN\r\nMARCO", "XX", "H502"}, {"SAN\t\x81PIETRO", "XX", "H503"}})));
    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    enterPerson();
    const int oneLine = form.Label17->height();
    QCOMPARE(form.Label17->text(), u"ROMA"_s);
    form.ComboBox1->setCurrentIndex(1);
    QCOMPARE(form.Label17->text(), u"SAN MARCO"_s);
    QCOMPARE(form.Label17->height(), oneLine);
    form.ComboBox1->setCurrentIndex(2);
    QCOMPARE(form.Label17->text(), u"SAN PIETRO"_s);
    QCOMPARE(form.Label17->height(), oneLine);
}

void Calcod1Test::cardTextsInsideTheirBoxes_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("givenName");
    QTest::addColumn<QByteArray>("place"); // Windows-1252, as the register stores it
    QTest::addColumn<QByteArray>("province");

    QTest::newRow("everyday names") << u"rossi"_s << u"mario"_s << QByteArray("ROMA") << QByteArray("RM");
    QTest::newRow("twenty of the widest letter") << u"wwwwwwwwwwwwwwwwwwww"_s << u"wwwwwwwwwwwwwwwwwwww"_s
                                                 << QByteArray("WWWWWWWWWWWWWWWWWWWW") << QByteArray("WW");
    QTest::newRow("long names") << u"della montagna verde"_s << u"gianmaria rosalba ma"_s
                                << QByteArray("SAN GIORGIO DI NOGAR") << QByteArray("UD");
    QTest::newRow("accented capitals, tails below the line")
        << u"àèìòùçàèìòùçàèìòùçàè"_s << u"qqqqqqqqqqjjjjjjjjjj"_s << QByteArray("\xC0\xC8\xCC\xD2\xD9\xC7 \xC7\xD9\xD2")
        << QByteArray("QJ");
}

// Each card text shows whole inside its white box on the card, clear of the
// others, whatever the names' length: compared with the card before any text,
// every pixel a text changes is in a cell that was white.
void Calcod1Test::cardTextsInsideTheirBoxes()
{
    QFETCH(QString, surname);
    QFETCH(QString, givenName);
    QFETCH(QByteArray, place);
    QFETCH(QByteArray, province);

    QVERIFY(writeFile(RegisterName, RegisterBytes({{place.constData(), province.constData(), "H501"}})));
    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    const QRect card = form.Image1->geometry();
    // Without the words on what the input lacks, which the code replaces.
    form.MissingLabel->hide();
    const QImage bare = form.grab(card).toImage().convertToFormat(QImage::Format_RGB32);
    form.MissingLabel->show();
    typeText(form.Edit2, surname);
    typeText(form.Edit1, givenName);
    form.ComboBox1->setCurrentIndex(0);
    QVERIFY(form.Button5->isEnabled());

    const QList<QLabel *> labels
        = {form.Label14, form.Label15, form.Label16, form.Label17, form.Label18, form.Label19, form.Label20};
    const QStringList texts = {form.Label14->text(), surname.toUpper(), givenName.toUpper(), QString::fromLatin1(place),
        form.RadioButton2->isChecked() ? u"F"_s : u"M"_s, u"01/01/60"_s, QString::fromLatin1(province)};
    QList<QRect> inks;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QLabel *label = labels[i];
        // Whole: no ellipsis, and the label has the room it asks for.
        QCOMPARE(label->text(), texts[i]);
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(texts[i]));
        for (QLabel *other : labels)
            other->setVisible(other == label);
        const QImage shown = form.grab(card).toImage().convertToFormat(QImage::Format_RGB32);
        for (QLabel *other : labels)
            other->setVisible(true);
        const QRect ink = cardink::InkOf(shown, bare);
        QVERIFY2(!ink.isEmpty(), qPrintable(texts[i]));
        const QString offWhite = cardink::InkOffWhite(
            texts[i], ink, [&bare](int x, int y) { return bare.pixel(x, y) == qRgb(255, 255, 255); });
        QVERIFY2(offWhite.isEmpty(), qPrintable(offWhite));
        for (qsizetype j = 0; j < inks.size(); ++j)
            QVERIFY2(!inks[j].intersects(ink), qPrintable(texts[i] + u" overlaps "_s + texts[j]));
        inks += ink;
    }
}

void Calcod1Test::nameWithoutLetters_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("givenName");
    QTest::addColumn<QString>("why");

    QTest::newRow("surname of Ñ alone") << u"ÑÑ"_s << u"MARIO"_s << u"Cognome: nessuna lettera per il codice"_s;
    QTest::newRow("surname of apostrophes") << u"’’"_s << u"MARIO"_s << u"Cognome: nessuna lettera per il codice"_s;
    QTest::newRow("given name of letters the code page lacks")
        << u"ROSSI"_s << u"ŁŁ"_s << u"Nome: nessuna lettera per il codice"_s;
}

// What a letter is has one answer: a name with none the code can take gets
// no code in the window, none from codfisc encode, and no comparison from
// codfisc match.
void Calcod1Test::nameWithoutLetters()
{
    QFETCH(QString, surname);
    QFETCH(QString, givenName);
    QFETCH(QString, why);

    createForm();
    TForm1 &form = *m_form;
    form.ComboBox1->setCurrentIndex(0);
    typeText(form.Edit2, surname);
    typeText(form.Edit1, givenName);
    QCOMPARE(form.Edit2->text(), surname);
    QVERIFY(!form.Button4->isEnabled());
    QCOMPARE(QString::fromStdString(form.codfi()), QString());
    QVERIFY(form.Label14->text().isEmpty());
    QCOMPARE(form.MissingLabel->text(), why);

    const QStringList person = {u"--surname"_s, surname, u"--name"_s, givenName, u"--sex"_s, u"M"_s, u"--date"_s,
        u"1960-01-01"_s, u"--place"_s, u"H501"_s};
    QProcess encode;
    encode.start(QStringLiteral(CODFISC_PATH), QStringList{u"encode"_s} + person);
    QVERIFY(encode.waitForFinished(20000));
    QCOMPARE(encode.exitCode(), 2);
    QVERIFY(encode.readAllStandardOutput().isEmpty());
    QVERIFY2(
        QString::fromUtf8(encode.readAllStandardError()).contains(u"non contiene nessuna lettera"_s), qPrintable(why));

    QProcess match;
    match.start(QStringLiteral(CODFISC_PATH), QStringList{u"match"_s, u"XXXMRA60A01H501K"_s} + person);
    QVERIFY(match.waitForFinished(20000));
    const QString field = why.startsWith(u"Cognome"_s) ? u"surname"_s : u"name"_s;
    const QString compared = QString::fromUtf8(match.readAllStandardOutput());
    QVERIFY2(compared.contains(field + u"\tunknown\t"_s), qPrintable(compared));
}

void Calcod1Test::characterBeyond16BitsAtTheLimit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("kept");

    // The field holds 20 UTF-16 units: 😀 needs two.
    QTest::newRow("room for it") << u"ROSSIROSSIROSSIROS"_s << u"ROSSIROSSIROSSIROS😀"_s;
    QTest::newRow("room for half of it") << u"ROSSIROSSIROSSIROSS"_s << u"ROSSIROSSIROSSIROSS"_s;
}

// The field's limit never leaves half of a character in a name: the card,
// the code and the verification window get the name the field shows.
void Calcod1Test::characterBeyond16BitsAtTheLimit()
{
    QFETCH(QString, before);
    QFETCH(QString, kept);

    createForm();
    TForm1 &form = *m_form;
    QTest::keyClicks(form.Edit1, u"mario"_s);
    form.ComboBox1->setCurrentIndex(0);
    QTest::keyClicks(form.Edit2, before);
    QTest::sendKeyEvent(QTest::Click, form.Edit2, Qt::Key_unknown, u"😀"_s, Qt::NoModifier);
    QCOMPARE(form.Edit2->text(), kept);
    QCOMPARE(form.Label15->text(), kept);
    QVERIFY(form.Button4->isEnabled());
    QCOMPARE(QString::fromStdString(form.codfi()).left(3), u"RSS"_s);
}

void Calcod1Test::letterCFromCaron_data()
{
    QTest::addColumn<bool>("surname");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("segment");

    QTest::newRow("surname ČUK") << true << u"ČUK"_s << u"CKU"_s;
    QTest::newRow("surname typed in lower case") << true << u"čuk"_s << u"CKU"_s;
    QTest::newRow("Č inside the surname") << true << u"KOVAČ"_s << u"KVC"_s;
    QTest::newRow("given name ČEDOMIR") << false << u"ČEDOMIR"_s << u"CMR"_s;
    QTest::newRow("other letters the code page lacks still count for nothing") << true << u"ŁUK"_s << u"KUX"_s;
    // As for codfisc encode, which refuses a surname of these alone.
    QTest::newRow("Ñ counts for nothing") << true << u"ÑUÑEZ"_s << u"ZUE"_s;
    QTest::newRow("an apostrophe counts for nothing") << true << u"D’ALÌ"_s << u"DLA"_s;
    // A letter sent as the letter and a combining mark counts as the letter with it.
    QTest::newRow("surname with a decomposed accent") << true << u"LA\u0308"_s << u"LAE"_s;
    QTest::newRow("surname with a composed accent") << true << u"LÄ"_s << u"LAE"_s;
    QTest::newRow("given name with a decomposed accent") << false << u"jose\u0301"_s << u"JSO"_s;
    QTest::newRow("capital sharp s") << true << u"GROẞMANN"_s << u"GRS"_s;
    QTest::newRow("small sharp s") << true << u"großmann"_s << u"GRS"_s;
}

void Calcod1Test::letterCFromCaron()
{
    QFETCH(bool, surname);
    QFETCH(QString, typed);
    QFETCH(QString, segment);

    createForm();
    TForm1 &form = *m_form;
    QTest::keyClicks(form.Edit2, u"ROSSI"_s);
    QTest::keyClicks(form.Edit1, u"MARIO"_s);
    form.ComboBox1->setCurrentIndex(0);
    QLineEdit *edit = surname ? form.Edit2 : form.Edit1;
    edit->clear();
    typeText(edit, typed);
    QVERIFY(form.Button4->isEnabled());
    const QString code = QString::fromStdString(form.codfi());
    QCOMPARE(code.mid(surname ? 0 : 3, 3), segment);
    QCOMPARE(form.Label14->text().section(u' ', surname ? 0 : 1, surname ? 0 : 1), segment);
}

void Calcod1Test::tabOrder_data()
{
    QTest::addColumn<bool>("female");

    QTest::newRow("Maschio checked") << false;
    QTest::newRow("Femmina checked") << true;
}

void Calcod1Test::tabOrder()
{
    QFETCH(bool, female);

    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    if (female)
        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
    QRadioButton *checked = female ? form.RadioButton2 : form.RadioButton1;
    const QList<QObject *> named = {form.Edit2, form.Edit1, form.TrackBar1, form.UpDown1, form.Button1, form.Button3,
        form.Calendar1, form.ComboBox1, form.GroupBox3, form.RadioButton1, form.RadioButton2, form.Button2,
        form.Button4, form.Button5};
    const QStringList names = {u"Edit2"_s, u"Edit1"_s, u"TrackBar1"_s, u"UpDown1"_s, u"Button1"_s, u"Button3"_s,
        u"Calendar1"_s, u"ComboBox1"_s, u"GroupBox3"_s, u"RadioButton1"_s, u"RadioButton2"_s, u"Button2"_s,
        u"Button4"_s, u"Button5"_s};
    auto name = [&](QObject *object) {
        const qsizetype at = named.indexOf(object);
        return at < 0 ? u"other"_s : names[at];
    };
    // Every widget that receives the focus, in turn.
    QStringList focused;
    struct FocusLog : QObject
    {
        std::function<void(QObject *)> seen;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusIn && watched->isWidgetType())
                seen(watched);
            return false;
        }
    } log;
    log.seen = [&](QObject *widget) { focused += name(widget); };

    form.Edit2->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(form.Edit2->hasFocus());
    qApp->installEventFilter(&log);
    const QStringList forward = {u"Edit1"_s, u"TrackBar1"_s, u"UpDown1"_s, u"Button1"_s, u"Button3"_s, u"Calendar1"_s,
        u"ComboBox1"_s, u"GroupBox3"_s, name(checked), u"Button2"_s, u"Edit2"_s};
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused, forward);
    QCOMPARE(QApplication::focusWidget(), form.Edit2);

    // Backwards the group is its button alone.
    form.Button2->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(form.Button2->hasFocus());
    focused.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), checked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.ComboBox1);
    qApp->removeEventFilter(&log);
    QCOMPARE(checked->isChecked(), true);
}

void Calcod1Test::sexGuessWhileTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("whileTyping"); // one letter per typed character
    QTest::addColumn<QChar>("afterLeaving");

    QTest::newRow("GIUSEPPE") << u"GIUSEPPE"_s << u"MMMMMMMM"_s << QChar(u'M');
    QTest::newRow("DANIELE") << u"DANIELE"_s << u"MMMMMMM"_s << QChar(u'M');
    QTest::newRow("MICHELE") << u"MICHELE"_s << u"MMMMMMM"_s << QChar(u'M');
    QTest::newRow("SIMONE") << u"SIMONE"_s << u"MMMMMM"_s << QChar(u'M');
    QTest::newRow("ANDREA") << u"ANDREA"_s << u"MMMMMM"_s << QChar(u'M');
    QTest::newRow("NICOLA") << u"NICOLA"_s << u"MMMMMM"_s << QChar(u'M');
    QTest::newRow("MATTIA") << u"MATTIA"_s << u"MMMMMM"_s << QChar(u'M');
    QTest::newRow("CARLO MARIA") << u"CARLO MARIA"_s << u"MMMMMMMMMMM"_s << QChar(u'M');
    QTest::newRow("MARIA") << u"MARIA"_s << u"MMMMF"_s << QChar(u'F');
    QTest::newRow("BEATRICE") << u"BEATRICE"_s << u"MMMMMMMF"_s << QChar(u'F');
    QTest::newRow("MARIO") << u"MARIO"_s << u"MMMMM"_s << QChar(u'M');
    QTest::newRow("in no table, ending in A") << u"ZORBALINA"_s << u"MMMMMMMMM"_s << QChar(u'F');
    QTest::newRow("typed in lower case") << u"luca"_s << u"MMMM"_s << QChar(u'M');
}

void Calcod1Test::sexGuessWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, whileTyping);
    QFETCH(QChar, afterLeaving);

    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    QSignalSpy spoken(form.StatusLine, &LiveLabel::announced);
    // Exactly one of the two is checked, or neither letter matches.
    auto shown = [&form] {
        if (form.RadioButton1->isChecked() == form.RadioButton2->isChecked())
            return QChar(u'?');
        return QChar(form.RadioButton2->isChecked() ? u'F' : u'M');
    };
    QTest::mouseClick(form.Edit1, Qt::LeftButton);
    QVERIFY(form.Edit1->hasFocus());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClicks(form.Edit1, typed.mid(i, 1));
        QVERIFY2(shown() == whileTyping[i], qPrintable(form.Edit1->text()));
    }
    QTest::keyClick(form.Edit1, Qt::Key_Tab);
    QVERIFY(!form.Edit1->hasFocus());
    QCOMPARE(shown(), afterLeaving);

    // Each change the window made is lit and told; none, nothing.
    if (afterLeaving == u'F') {
        QCOMPARE(spoken.size(), 1);
        QCOMPARE(spoken.at(0).at(0).toString(), u"Sesso: Femmina, dal nome"_s);
        QCOMPARE(form.StatusLine->text(), u"Sesso: Femmina, dal nome"_s);
        QVERIFY(form.StatusLine->isVisible());
        // Seen in the window, right of the button's text.
        auto litColour = [&form] {
            const QPoint point = form.RadioButton2->mapTo(&form, QPoint(form.RadioButton2->width() - 2, 1));
            return form.grab(QRect(point, QSize(1, 1))).toImage().pixelColor(0, 0);
        };
        const QColor lit(0xFF, 0xE0, 0x70);
        QCOMPARE(litColour(), lit);
        QTRY_VERIFY_WITH_TIMEOUT(litColour() != lit, 4000);
    } else {
        QCOMPARE(spoken.size(), 0);
    }
}

void Calcod1Test::manualSexChoice_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("choice"); // "click F", "click M" or "key F"
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("femaleAtEnd");

    QTest::newRow("Femmina for MARIO, field left again") << u"MARIO"_s << u"click F"_s << u"leave"_s << true;
    QTest::newRow("Femmina for MARIO, back in the field") << u"MARIO"_s << u"click F"_s << u"enter"_s << true;
    QTest::newRow("Femmina for MARIO, name changed") << u"MARIO"_s << u"click F"_s << u"edit"_s << true;
    QTest::newRow("Maschio for MARIA, field left again") << u"MARIA"_s << u"click M"_s << u"leave"_s << false;
    QTest::newRow("Maschio for ZORBALINA, field left") << u"ZORBALINA"_s << u"click M"_s << u"leave"_s << false;
    QTest::newRow("Femmina by arrow key for LUCA, field left")
        << u"LUCA"_s << u"key F"_s << u"leave"_s << true;
    QTest::newRow("Femmina for MARIO, name cleared and typed again")
        << u"MARIO"_s << u"click F"_s << u"retype"_s << false;
}

void Calcod1Test::manualSexChoice()
{
    QFETCH(QString, typed);
    QFETCH(QString, choice);
    QFETCH(QString, then);
    QFETCH(bool, femaleAtEnd);

    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    QTest::keyClicks(form.Edit2, u"ROSSI"_s);
    form.ComboBox1->setCurrentIndex(0);
    QTest::mouseClick(form.Edit1, Qt::LeftButton);
    QTest::keyClicks(form.Edit1, typed);

    const bool chooseFemale = choice.endsWith(u'F');
    if (choice.startsWith(u"key"_s)) {
        // From the name, Tab on to the sex, then the arrow key.
        form.GroupBox3->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(form.RadioButton1->hasFocus());
        QTest::keyClick(form.RadioButton1, Qt::Key_Right);
    } else {
        // Clicking the button takes the focus from the field first.
        QTest::mouseClick(chooseFemale ? form.RadioButton2 : form.RadioButton1, Qt::LeftButton);
    }
    QCOMPARE(form.RadioButton2->isChecked(), chooseFemale);
    QCOMPARE(form.Label18->text(), chooseFemale ? u"F"_s : u"M"_s);

    QTest::mouseClick(form.Edit1, Qt::LeftButton);
    QVERIFY(form.Edit1->hasFocus());
    if (then == u"leave"_s) {
        QTest::keyClick(form.Edit1, Qt::Key_Tab);
        QVERIFY(!form.Edit1->hasFocus());
    } else if (then == u"edit"_s) {
        QTest::keyClick(form.Edit1, Qt::Key_End);
        QTest::keyClick(form.Edit1, Qt::Key_Backspace);
        QTest::keyClicks(form.Edit1, u"A"_s);
        QTest::keyClick(form.Edit1, Qt::Key_Tab);
    } else if (then == u"retype"_s) {
        QTest::keyClick(form.Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.Edit1, Qt::Key_Delete);
        QTest::keyClicks(form.Edit1, typed);
        QTest::keyClick(form.Edit1, Qt::Key_Tab);
    }
    QCOMPARE(form.RadioButton2->isChecked(), femaleAtEnd);
    QCOMPARE(form.RadioButton1->isChecked(), !femaleAtEnd);
    QCOMPARE(form.Label18->text(), femaleAtEnd ? u"F"_s : u"M"_s);
}

void Calcod1Test::enterMovesOn()
{
    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    QCOMPARE(QApplication::focusWidget(), form.Edit2);
    QTest::keyClick(form.Edit2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.Edit1);
    QTest::keyClick(form.Edit1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), form.TrackBar1);
    QTest::keyClick(form.TrackBar1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.UpDown1);
    QCOMPARE(form.TrackBar1->value(), 1);
}

// One thing a person does to the date or sex: "up", "down", "<<", ">>",
// "month N" (arrow keys), "right" (one arrow key), "drag N" (the slider's
// handle), "day N", "last day",
// "female"; "*N" repeats it.
void Calcod1Test::perform(const QString &step)
{
    TForm1 &form = *m_form;
    const QStringList parts = step.split(u'*');
    const int times = parts.size() > 1 ? parts[1].toInt() : 1;
    const QString action = parts[0];
    for (int i = 0; i < times; ++i) {
        if (action == u"up"_s || action == u"down"_s) {
            QTest::mouseClick(form.UpDown1, Qt::LeftButton, {}, arrowPoint(*form.UpDown1, action == u"up"_s));
        } else if (action == u"<<"_s) {
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        } else if (action == u">>"_s) {
            QTest::mouseClick(form.Button3, Qt::LeftButton);
        } else if (action.startsWith(u"month "_s)) {
            const int month = action.mid(6).toInt();
            while (form.TrackBar1->value() != month) {
                const int before = form.TrackBar1->value();
                QTest::keyClick(form.TrackBar1, before < month ? Qt::Key_Right : Qt::Key_Left);
                QVERIFY(form.TrackBar1->value() != before);
            }
        } else if (action.startsWith(u"drag "_s)) {
            // One quick move: the months in between are never shown.
            const int month = action.mid(5).toInt();
            QSlider *slider = form.TrackBar1;
            QTest::mousePress(slider, Qt::LeftButton, {}, handleAt(*slider, slider->value()).center());
            QTest::mouseMove(slider, handleAt(*slider, month).center());
            QTest::mouseRelease(slider, Qt::LeftButton, {}, handleAt(*slider, month).center());
            QCOMPARE(slider->value(), month);
        } else if (action.startsWith(u"day "_s)) {
            const QPoint where = dayCentre(*form.Calendar1, action.mid(4).toInt());
            QVERIFY2(where.x() >= 0, qPrintable(step));
            QTest::mouseClick(form.Calendar1, Qt::LeftButton, {}, where);
        } else if (action == u"right"_s) {
            // One step of the slider to the right, which may be its end.
            QTest::keyClick(form.TrackBar1, Qt::Key_Right);
        } else if (action == u"last day"_s) {
            QTest::keyClick(form.Calendar1, Qt::Key_End);
        } else if (action == u"female"_s) {
            QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
        } else {
            QFAIL(qPrintable(u"unknown step "_s + step));
        }
    }
}

void Calcod1Test::dateRules_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("codeDate");

    QTest::newRow("31 January, 1961, February") << QStringList{u"up"_s, u"day 31"_s, u"month 2"_s} << QDate(1961, 2, 28)
                                                << u"Febbraio"_s << u"28/02/61"_s << u"61B28"_s;
    QTest::newRow("31 January, February 1961 by dragging")
        << QStringList{u"up"_s, u"day 31"_s, u"drag 2"_s} << QDate(1961, 2, 28) << u"Febbraio"_s << u"28/02/61"_s
        << u"61B28"_s;
    QTest::newRow("31 January, dragged to April")
        << QStringList{u"day 31"_s, u"drag 4"_s} << QDate(1960, 4, 30) << u"Aprile"_s << u"30/04/60"_s << u"60D30"_s;
    QTest::newRow("29 February 1960, year up") << QStringList{u"month 2"_s, u"day 29"_s, u"up"_s} << QDate(1961, 2, 28)
                                               << u"Febbraio"_s << u"28/02/61"_s << u"61B28"_s;
    QTest::newRow("February 1900 has 28 days") << QStringList{u"<<*3"_s, u"month 2"_s, u"last day"_s}
                                               << QDate(1900, 2, 28) << u"Febbraio"_s << u"28/02/00"_s << u"00B28"_s;
    QTest::newRow("February 2000 has 29 days") << QStringList{u">>*2"_s, u"month 2"_s, u"last day"_s}
                                               << QDate(2000, 2, 29) << u"Febbraio"_s << u"29/02/00"_s << u"00B29"_s;
    QTest::newRow("<< goes back twenty years")
        << QStringList{u"<<"_s} << QDate(1940, 1, 1) << u"Gennaio"_s << u"01/01/40"_s << u"40A01"_s;
    QTest::newRow(">> goes twenty years on")
        << QStringList{u">>"_s} << QDate(1980, 1, 1) << u"Gennaio"_s << u"01/01/80"_s << u"80A01"_s;
    QTest::newRow("<< from 1890 stops at 1870") << QStringList{u"<<*3"_s, u"down*10"_s, u"<<"_s} << QDate(1870, 1, 1)
                                                << u"Gennaio"_s << u"01/01/70"_s << u"70A01"_s;
    QTest::newRow("arrow down at 1870 stays") << QStringList{u"<<*5"_s, u"down"_s} << QDate(1870, 1, 1)
                                              << u"Gennaio"_s << u"01/01/70"_s << u"70A01"_s;
    // Births are in the past: the year stops at this one, the month and the
    // day at today's.
    const QDate today = QDate::currentDate();
    const QString monthLetters = u"ABCDEHLMPRST"_s;
    auto codeDate = [&](QDate date) {
        return date.toString(u"yy"_s) + monthLetters[date.month() - 1] + date.toString(u"dd"_s);
    };
    const QDate newYear(today.year(), 1, 1);
    QTest::newRow(">> stops at this year") << QStringList{u">>*4"_s} << newYear << u"Gennaio"_s
                                           << newYear.toString(u"dd/MM/yy"_s) << codeDate(newYear);
    QTest::newRow("arrow up at this year stays") << QStringList{u">>*5"_s, u"up"_s} << newYear << u"Gennaio"_s
                                                 << newYear.toString(u"dd/MM/yy"_s) << codeDate(newYear);
    const QDate thisMonth(today.year(), today.month(), 1);
    QTest::newRow("no month after this one") << QStringList{u">>*5"_s, u"right*12"_s} << thisMonth
                                             << MonthName(today.month()) << thisMonth.toString(u"dd/MM/yy"_s)
                                             << codeDate(thisMonth);
    QTest::newRow("no day after today") << QStringList{u">>*5"_s, u"right*12"_s, u"last day"_s} << today
                                        << MonthName(today.month()) << today.toString(u"dd/MM/yy"_s) << codeDate(today);
    QTest::newRow("this day last year, then a year on")
        << QStringList{u">>*5"_s, u"down"_s, u"right*12"_s, u"last day"_s, u"up"_s} << today
        << MonthName(today.month()) << today.toString(u"dd/MM/yy"_s) << codeDate(today);
    QTest::newRow("day 15") << QStringList{u"day 15"_s} << QDate(1960, 1, 15) << u"Gennaio"_s << u"15/01/60"_s
                            << u"60A15"_s;
    QTest::newRow("day 15, female") << QStringList{u"female"_s, u"day 15"_s} << QDate(1960, 1, 15) << u"Gennaio"_s
                                    << u"15/01/60"_s << u"60A55"_s;
    QTest::newRow("5 March, female") << QStringList{u"female"_s, u"month 3"_s, u"day 5"_s} << QDate(1960, 3, 5)
                                     << u"Marzo"_s << u"05/03/60"_s << u"60C45"_s;
    QTest::newRow("31 December") << QStringList{u"month 12"_s, u"day 31"_s} << QDate(1960, 12, 31) << u"Dicembre"_s
                                 << u"31/12/60"_s << u"60T31"_s;
}

void Calcod1Test::dateRules()
{
    QFETCH(QStringList, steps);
    QFETCH(QDate, date);
    QFETCH(QString, month);
    QFETCH(QString, card);
    QFETCH(QString, codeDate);

    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    enterPerson();
    for (const QString &step : steps) {
        perform(step);
        if (QTest::currentTestFailed())
            return;
    }

    QCOMPARE(form.Calendar1->date(), date);
    QCOMPARE(form.UpDown1->value(), date.year());
    QCOMPARE(form.TrackBar1->value(), date.month());
    QCOMPARE(form.Label3->text(), QString::number(date.year()));
    QCOMPARE(form.Label4->text(), month);
    QCOMPARE(form.Label19->text(), card);
    QCOMPARE(QString::fromStdString(form.codfi()).mid(6, 5), codeDate);
    QCOMPARE(form.Label14->text().section(u' ', 2, 2), codeDate);
    QCOMPARE(form.Label18->text(), codeDate.right(2).toInt() > 40 ? u"F"_s : u"M"_s);
}

void Calcod1Test::movedDayIsTold_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("31 January to February 1960")
        << QStringList{u"day 31"_s, u"month 2"_s} << QStringList{u"Giorno portato al 29: febbraio 1960 ne ha 29"_s};
    QTest::newRow("31 January dragged to April")
        << QStringList{u"day 31"_s, u"drag 4"_s} << QStringList{u"Giorno portato al 30: aprile 1960 ne ha 30"_s};
    QTest::newRow("29 February 1960, year up")
        << QStringList{u"month 2"_s, u"day 29"_s, u"up"_s}
        << QStringList{u"Giorno portato al 28: febbraio 1961 ne ha 28"_s};
    QTest::newRow("15 January to February: nothing moves")
        << QStringList{u"day 15"_s, u"month 2"_s} << QStringList{};
    const QDate today = QDate::currentDate();
    QTest::newRow("31 December last year, a year on")
        << QStringList{u">>*5"_s, u"down"_s, u"right*12"_s, u"last day"_s, u"up"_s}
        << (today.day() == 31 ? QStringList{}
                              : QStringList{u"Giorno portato al %1: una data futura non si può scegliere"_s.arg(
                                  today.day())});
}

// A day the window moves is seen in the grid and heard.
void Calcod1Test::movedDayIsTold()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, told);

    createForm();
    QVERIFY(showForm());
    enterPerson();
    QSignalSpy spoken(m_form->StatusLine, &LiveLabel::announced);
    for (const QString &step : steps) {
        perform(step);
        if (QTest::currentTestFailed())
            return;
    }
    QStringList said;
    for (const QList<QVariant> &arguments : spoken)
        said += arguments.at(0).toString();
    QCOMPARE(said, told);
}

void Calcod1Test::copyPutsBareCode()
{
    createForm();
    QVERIFY(showForm());
    enterPerson();
    QGuiApplication::clipboard()->setText(u"stale"_s);
    QTest::mouseClick(m_form->Button4, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"RSSMRA60A01H501Q"_s);
}

// Screen readers hear the code once it has settled, and each copy.
void Calcod1Test::codeAndCopyAreTold()
{
    createForm();
    QVERIFY(showForm());
    QSignalSpy spoken(m_form->StatusLine, &LiveLabel::announced);
    auto said = [&spoken] {
        QStringList texts;
        for (const QList<QVariant> &arguments : spoken)
            texts += arguments.at(0).toString();
        return texts;
    };
    enterPerson();
    QTRY_COMPARE(said(), QStringList{u"Codice fiscale: RSSMRA60A01H501Q"_s});
    // Each keystroke changes the code; only the last one is told.
    QTest::keyClick(m_form->Edit1, Qt::Key_End);
    QTest::keyClicks(m_form->Edit1, u"lino"_s);
    QTRY_COMPARE(said().size(), 2);
    QCOMPARE(said().back(), u"Codice fiscale: "_s + QString::fromStdString(m_form->codfi()));
    QCOMPARE(said().back().left(22), u"Codice fiscale: RSSMLN"_s);
    QTest::qWait(1200);
    QCOMPARE(said().size(), 2);

    QTest::mouseClick(m_form->Button4, Qt::LeftButton);
    QCOMPARE(said().size(), 3);
    QCOMPARE(said().back(), u"Copiato negli appunti: "_s + QString::fromStdString(m_form->codfi()));
    QCOMPARE(m_form->StatusLine->text(), said().back());
    QCOMPARE(QAccessible::queryAccessibleInterface(m_form->StatusLine)->role(), QAccessible::Notification);
}

void Calcod1Test::cancelledPrintPrintsNothing()
{
#ifdef Q_OS_WIN
    QSKIP("the print dialog on Windows is the system's own, which a test cannot reach");
#endif
    createForm();
    QVERIFY(showForm());
    enterPerson();
    const QString output = m_folder->filePath(u"cancelled.pdf"_s);
    int shown = 0;
    m_closer.dialogHandler = [&](QDialog *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        QVERIFY(print);
        ++shown;
        // Were the cancel ignored, the card would land in this file.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(output);
        print->reject();
    };
    QTest::mouseClick(m_form->Button5, Qt::LeftButton);
    QTRY_COMPARE(shown, 1);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!QFile::exists(output));
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->Button5->isEnabled());
}

// The print dialog is Qt's own: its words come from Qt's translations.
void Calcod1Test::qtDialogsSpeakItalian()
{
#ifdef Q_OS_WIN
    QSKIP("the print dialog on Windows is the system's own, which a test cannot reach");
#endif
    createForm();
    QVERIFY(showForm());
    enterPerson();
    QStringList texts;
    QStringList buttons;
    QString title;
    m_closer.dialogHandler = [&](QDialog *dialog) {
        title = dialog->windowTitle();
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && !button->text().isEmpty())
                buttons += QString(button->text()).remove(u'&');
        }
        texts = dialogTexts(dialog);
        dialog->reject();
    };
    QTest::mouseClick(m_form->Button5, Qt::LeftButton);
    QTRY_VERIFY(!title.isEmpty());
    QCOMPARE(title, u"Stampa"_s);
    QVERIFY2(buttons.contains(u"Stampa"_s) && buttons.contains(u"Annulla"_s), qPrintable(buttons.join(u", "_s)));
    QVERIFY2(!buttons.contains(u"Cancel"_s) && !buttons.contains(u"Print"_s), qPrintable(buttons.join(u", "_s)));
    // Every text of every page, also those not shown until asked for.
    for (const QString &english : {u"Double Sided Printing"_s, u"Off"_s, u"Long side binding"_s,
             u"Short side binding"_s, u"Pages"_s, u"Advanced"_s, u"Properties"_s, u"Options >>"_s})
        QVERIFY2(!texts.contains(english), qPrintable(english + u" in "_s + texts.join(u" | "_s)));
    QVERIFY2(texts.contains(u"Stampa fronte-retro"_s), qPrintable(texts.join(u" | "_s)));
}

void Calcod1Test::acceptedPrintPrints()
{
    createForm();
    QVERIFY(showForm());
    enterPerson();
    const QString output = m_folder->filePath(u"printed.pdf"_s);
    bool typed = false;
    m_closer.dialogHandler = [&](QDialog *dialog) {
        // Printing to a file is what the dialog offers without printers.
        if (auto *fileName = dialog->findChild<QLineEdit *>(u"filename"_s); fileName && fileName->isVisible()) {
            fileName->selectAll();
            QTest::keyClicks(fileName, output);
            typed = fileName->text() == output;
        }
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (typed && buttons && buttons->button(QDialogButtonBox::Ok))
            buttons->button(QDialogButtonBox::Ok)->click();
        else
            dialog->reject();
    };
    QTest::mouseClick(m_form->Button5, Qt::LeftButton);
    QVERIFY(m_form->PrintDialog1);
    if (!typed)
        QSKIP("this print dialog has no file name field to aim it at a file");
    QVERIFY(readFile(output).startsWith("%PDF"));
}

void Calcod1Test::printCardOnPdf()
{
    createForm();
    enterPerson();
    const QString output = m_folder->filePath(u"card.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    m_form->PrintCardOn(printer);
    const QByteArray pdf = readFile(output);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdf.count("/Type /Page\n"), 1);
}

void Calcod1Test::everyLetterOnCardAndPaper_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("givenName");
    QTest::addColumn<QByteArray>("place"); // Windows-1252, as the register stores it
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QStringList>("card"); // surname, given name, place

    QTest::newRow("Serbian surname") << u"živković"_s << u"ana"_s << QByteArray("ROMA") << QByteArray("H501")
                                     << QStringList{u"ŽIVKOVIĆ"_s, u"ANA"_s, u"ROMA"_s};
    QTest::newRow("Turkish names") << u"şahin"_s << u"ayşe"_s << QByteArray("ROMA") << QByteArray("H501")
                                   << QStringList{u"ŞAHIN"_s, u"AYŞE"_s, u"ROMA"_s};
    QTest::newRow("a place the register cuts")
        << u"rossi"_s << u"mario"_s << QByteArray("SANT'AGATA DI MILITE") << QByteArray("I199")
        << QStringList{u"ROSSI"_s, u"MARIO"_s, u"SANT'AGATA DI MILITELLO"_s};
    QTest::newRow("a place with its accent") << u"rossi"_s << u"mario"_s << QByteArray("PATERN\xD2")
                                             << QByteArray("G371") << QStringList{u"ROSSI"_s, u"MARIO"_s, u"PATERNÒ"_s};
}

// The card and the printed card show the names as typed and the place's
// whole name; printed through "Stampa" and its dialog, read back from the PDF.
void Calcod1Test::everyLetterOnCardAndPaper()
{
    QFETCH(QString, surname);
    QFETCH(QString, givenName);
    QFETCH(QByteArray, place);
    QFETCH(QByteArray, code);
    QFETCH(QStringList, card);

#ifdef Q_OS_WIN
    QSKIP("printed through Windows's own print dialog, which a test cannot reach, and read with poppler's Linux "
          "tools, which a Windows process under Wine cannot wait for");
#endif
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QFAIL("poppler-utils (pdftotext) is needed to read the printed PDF");
    QVERIFY(writeFile(RegisterName, RegisterBytes({{place.constData(), "XX", code.constData()}})));
    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    typeText(form.Edit2, surname);
    typeText(form.Edit1, givenName);
    form.ComboBox1->setCurrentIndex(0);
    QVERIFY(form.Button5->isEnabled());
    QCOMPARE(form.Label15->text(), card[0]);
    QCOMPARE(form.Label16->text(), card[1]);
    QCOMPARE(form.Label17->text(), card[2]);
    for (QLabel *label : {form.Label15, form.Label16, form.Label17})
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));

    const QString output = m_folder->filePath(u"card.pdf"_s);
    m_closer.dialogHandler = [&](QDialog *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        QVERIFY(print);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(output);
        print->done(QDialog::Accepted);
    };
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(output));
    QProcess text;
    text.start(u"pdftotext"_s, {output, u"-"_s});
    QVERIFY(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString &line : card)
        QVERIFY2(printed.contains(line), qPrintable(line + u" not in: "_s + printed));
    QVERIFY2(!printed.contains(u'?'), qPrintable(printed));
}

// The PDF writer itself says nothing when every write fails.
void Calcod1Test::failedPrintShowsTheErrorBox()
{
#ifdef Q_OS_WIN
    QSKIP("the print dialog on Windows is the system's own, which a test cannot reach");
#endif
    createForm();
    QVERIFY(showForm());
    enterPerson();
    int shown = 0;
    m_closer.dialogHandler = [&](QDialog *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        QVERIFY(print);
        ++shown;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(u"/dev/full"_s);
        // Accepted as it stands: the dialog's own accept would ask first
        // whether to overwrite the existing file.
        print->done(QDialog::Accepted);
    };
    QTest::mouseClick(m_form->Button5, Qt::LeftButton);
    QCOMPARE(shown, 1);
    checkErrorBox(u"Stampa non riuscita."_s);
    QVERIFY(m_form->Button5->isEnabled());
}

void Calcod1Test::titleAnimation_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("title");

    const QString name = u"Orlametra"_s;
    const QString heading = u"Calcolo del codice fiscale"_s;
    QTest::newRow("first letter") << 1 << u"O"_s + spaces(25);
    QTest::newRow("name written") << 9 << name + spaces(17);
    QTest::newRow("name wiped from the left") << 12 << spaces(3) + name.mid(3) + spaces(17);
    QTest::newRow("name gone") << 18 << spaces(26);
    QTest::newRow("heading begins") << 19 << u"C"_s + spaces(25);
    QTest::newRow("heading written") << 44 << heading;
    QTest::newRow("heading wiped from the left") << 45 << u" "_s + heading.mid(1);
    QTest::newRow("heading gone") << 70 << spaces(26);
    QTest::newRow("cycle restarts") << 71 << u"O"_s + spaces(25);
}

void Calcod1Test::titleAnimation()
{
    QFETCH(int, ticks);
    QFETCH(QString, title);

    createForm();
    QTimer *timer = m_form->Timer1;
    timer->stop();
    timer->setSingleShot(true);
    QSignalSpy spy(timer, &QTimer::timeout);
    for (int tick = 1; tick <= ticks; ++tick) {
        timer->start(0);
        QVERIFY(QTest::qWaitFor([&] { return spy.size() == tick; }, 5000));
    }
    QCOMPARE(m_form->windowTitle(), title);
}

void Calcod1Test::screenReaderNamesAndValues_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");

    QTest::newRow("window") << u"form"_s << int(QAccessible::Window) << u"Calcolo del codice fiscale"_s << QString()
                            << u"Codice fiscale"_s;
    QTest::newRow("person group") << u"GroupBox1"_s << int(QAccessible::Grouping) << u"Dati anagrafici"_s << QString()
                                  << QString();
    QTest::newRow("birth-date group") << u"GroupBox2"_s << int(QAccessible::Grouping) << u"Data di nascita"_s
                                      << QString() << QString();
    QTest::newRow("year arrows") << u"UpDown1"_s << int(QAccessible::SpinBox) << u"Anno di nascita"_s << u"1961"_s
                                 << u"Freccia su e giù cambiano l'anno di uno"_s;
    QTest::newRow("day grid") << u"Calendar1"_s << int(QAccessible::SpinBox) << u"Giorno di nascita"_s
                              << u"5 gennaio 1961"_s << u"Selezionare il giorno di nascita"_s;
    QTest::newRow("municipality selector") << u"ComboBox1"_s << int(QAccessible::ComboBox) << u"Comune di nascita"_s
                                           << u"PATERNÒ   CT"_s << u"Scegliere il comune di nascita"_s;
    QTest::newRow("code on the card") << u"Label14"_s << int(QAccessible::StaticText) << u"RSS MRA 61A05 G371 E"_s
                                      << QString() << u"Codice fiscale"_s;
    QTest::newRow("province on the card")
        << u"Label20"_s << int(QAccessible::StaticText) << u"CT"_s << QString() << u"Provincia"_s;
}

// What a screen reader asks each control for, after a person chose a year,
// a day and a municipality with the keys.
void Calcod1Test::screenReaderNamesAndValues()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, description);

    createForm();
    QVERIFY(showForm());
    TForm1 &form = *m_form;
    QTest::keyClicks(form.Edit2, u"rossi"_s);
    QTest::keyClicks(form.Edit1, u"mario"_s);
    form.UpDown1->setFocus();
    QTest::keyClick(form.UpDown1, Qt::Key_Up);
    form.Calendar1->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form.Calendar1, Qt::Key_Right);
    QLineEdit *edit = form.ComboBox1->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, u"paterno"_s);
    QTest::keyClick(keyTarget(edit), Qt::Key_Return);
    QTRY_COMPARE(form.ComboBox1->currentIndex(), 4);

    const QHash<QString, QWidget *> controls = {{u"form"_s, &form}, {u"GroupBox1"_s, form.GroupBox1},
        {u"GroupBox2"_s, form.GroupBox2}, {u"UpDown1"_s, form.UpDown1}, {u"Calendar1"_s, form.Calendar1},
        {u"ComboBox1"_s, form.ComboBox1}, {u"Label14"_s, form.Label14}, {u"Label20"_s, form.Label20}};
    QVERIFY(controls.contains(control));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(controls.value(control));
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    if (!value.isEmpty()) {
        QCOMPARE(accessible->text(QAccessible::Value), value);
        if (role == int(QAccessible::SpinBox)) {
            QVERIFY(accessible->valueInterface());
            QCOMPARE(accessible->valueInterface()->currentValue().toInt(),
                control == u"UpDown1"_s ? form.UpDown1->value() : form.Calendar1->day());
        }
    }
}

// The title bar's text moves; the name a screen reader reads for the window
// does not.
void Calcod1Test::windowNameStaysWhileTitleMoves()
{
    createForm();
    QVERIFY(showForm());
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_form.get());
    QVERIFY(window);
    QStringList titles;
    QTimer *timer = m_form->Timer1;
    timer->stop();
    QSignalSpy ticks(timer, &QTimer::timeout);
    for (int tick = 1; tick <= 12; ++tick) {
        timer->start(0);
        QVERIFY(QTest::qWaitFor([&] { return ticks.size() == tick; }, 5000));
        timer->stop();
        titles += m_form->windowTitle();
        QCOMPARE(window->text(QAccessible::Name), u"Calcolo del codice fiscale"_s);
    }
    titles.removeDuplicates();
    QVERIFY2(titles.size() > 5, "the title did not move");
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    Calcod1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "Calcod1Test.moc"
