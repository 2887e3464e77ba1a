// Every window of the program started with a catalogue in which each text is
// its own source between [[ and ]], made at build time from what lupdate finds
// in the code. A text a person sees without the marks did not come from the
// catalogue: a translation would leave it in Italian.
#include "Application.h"
#include "Calcod1.h"
#include "CodeReading.h"
#include "ComuneList.h"
#include "DayGrid.h"
#include "ErrorReport.h"
#include "ListInUse.h"
#include "ListModel.h"
#include "ListWindow.h"
#include "LiveLabel.h"
#include "PersonRows.h"
#include "PlaceHistory.h"
#include "PlaceWarning.h"
#include "SystemErrorText.h"
#include "VerifyWindow.h"
#include "YearArrows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What is left of a text once its marked parts are taken out. A mark inside a
// mark, a text given as another's argument, belongs to the outer one.
QString unmarked(const QString &text)
{
    QString rest;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.mid(i, 2) == u"[["_s) {
            ++depth;
            ++i;
        } else if (depth > 0 && text.mid(i, 2) == u"]]"_s) {
            --depth;
            ++i;
        } else if (depth == 0) {
            rest += text.at(i);
        }
    }
    return rest;
}

// The words of a text that came from no catalogue and are not data. Data are
// what the test gave (names typed, a file's own column names), numbers, and
// words of capitals and digits only: codes, the register's names of places,
// provinces, the letter of a sex. The patterns of file names are not words.
QStringList escapedWords(const QString &text, const QStringList &data)
{
    QString rest = unmarked(text);
    for (const QString &value : data)
        rest.replace(value, u" "_s);
    static const QRegularExpression pattern(u"\\*\\.\\w+"_s);
    rest.replace(pattern, u" "_s);
    static const QRegularExpression word(u"[\\p{L}\\p{N}]+"_s);
    QStringList escaped;
    for (auto match = word.globalMatch(rest); match.hasNext();) {
        const QString found = match.next().captured();
        if (found != found.toUpper())
            escaped << found;
    }
    return escaped;
}

QString plainText(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString describe(const QObject *object)
{
    const QString name = object->objectName();
    return QString::fromLatin1(object->metaObject()->className()) + (name.isEmpty() ? QString() : u' ' + name);
}

// Every text a person can read in a window: what its widgets show and say in
// their tips, and what a screen reader hears of it.
class Texts
{
public:
    explicit Texts(QStringList data)
        : m_data(std::move(data))
    {
    }

    void add(const QString &where, const QString &text)
    {
        const QString plain = plainText(text);
        const QStringList escaped = escapedWords(plain, m_data);
        if (!escaped.isEmpty())
            m_escaped << where + u": «"_s + plain + u"» ("_s + escaped.join(u", "_s) + u')';
        ++m_seen;
    }

    void window(QWidget *window)
    {
        QList<QWidget *> widgets{window};
        widgets += window->findChildren<QWidget *>();
        for (QWidget *widget : widgets)
            if (widget == window || widget->isVisibleTo(window))
                this->widget(widget);
        accessible(QAccessible::queryAccessibleInterface(window), describe(window));
    }

    // Qt's file dialog: the program gives its title and the names of its
    // filters; the rest comes from Qt's own catalogue.
    void fileDialog(QFileDialog *dialog)
    {
        add(u"file dialog title"_s, dialog->windowTitle());
        for (const QString &filter : dialog->nameFilters())
            add(u"file dialog filter"_s, filter);
    }

    // A message box: its standard buttons speak Qt's catalogue.
    void messageBox(QMessageBox *box)
    {
        add(u"message box title"_s, box->windowTitle());
        add(u"message box text"_s, box->text());
        add(u"message box details"_s, box->informativeText());
        for (QAbstractButton *button : box->buttons())
            if (box->standardButton(button) == QMessageBox::NoButton)
                add(u"message box button"_s, button->text());
    }

    QStringList escaped() const { return m_escaped; }
    int seen() const { return m_seen; }

private:
    void widget(QWidget *widget)
    {
        const QString where = describe(widget);
        if (widget->isWindow())
            add(where + u" title"_s, widget->windowTitle());
        add(where + u" tip"_s, widget->toolTip());
        add(where + u" status tip"_s, widget->statusTip());
        add(where + u" what's this"_s, widget->whatsThis());
        add(where + u" accessible name"_s, widget->accessibleName());
        add(where + u" accessible description"_s, widget->accessibleDescription());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(where, label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(where, button->text());
        if (auto *button = qobject_cast<QPushButton *>(widget); button && button->menu())
            actions(button->menu()->actions(), where + u" menu"_s);
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(where, group->title());
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            add(where + u" placeholder"_s, edit->placeholderText());
            add(where, edit->text());
        }
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i) {
                add(where + u" item"_s, combo->itemText(i));
                add(where + u" item tip"_s, combo->itemData(i, Qt::ToolTipRole).toString());
            }
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
            add(where, spin->text());
        if (auto *spin = qobject_cast<QSpinBox *>(widget))
            add(where + u" special value"_s, spin->specialValueText());
        if (auto *edit = qobject_cast<QTextEdit *>(widget))
            add(where, edit->toPlainText());
        if (auto *bar = qobject_cast<QProgressBar *>(widget))
            add(where, bar->text());
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()
            && !qobject_cast<QComboBox *>(widget->parentWidget() ? widget->parentWidget()->parentWidget() : nullptr))
            model(view->model(), where);
        actions(widget->actions(), where);
    }

    void actions(const QList<QAction *> &actions, const QString &where)
    {
        for (const QAction *action : actions) {
            add(where + u" action"_s, action->text());
            add(where + u" action tip"_s, action->toolTip());
            add(where + u" action status tip"_s, action->statusTip());
        }
    }

    void model(const QAbstractItemModel *model, const QString &where)
    {
        for (int column = 0; column < model->columnCount(); ++column)
            for (int role : {Qt::DisplayRole, Qt::ToolTipRole})
                add(where + u" header"_s, model->headerData(column, Qt::Horizontal, role).toString());
        for (int row = 0; row < std::min(model->rowCount(), 50); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                for (int role :
                    {Qt::DisplayRole, Qt::ToolTipRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole})
                    add(where + u" cell"_s, model->index(row, column).data(role).toString());
    }

    void accessible(QAccessibleInterface *node, const QString &where, int depth = 0)
    {
        if (!node || node->state().invisible || depth > 12 || m_nodes++ > 5000)
            return;
        for (QAccessible::Text kind :
            {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
            add(where + u" (accessible "_s + QString::number(kind) + u')', node->text(kind));
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface *child = node->child(i))
                accessible(child, child->object() ? describe(child->object()) : where, depth + 1);
    }

    QStringList m_data;
    QStringList m_escaped;
    int m_seen = 0;
    int m_nodes = 0;
};

// Runs what a modal dialog needs while it is open, then closes it.
void whileModal(const std::function<void(QDialog *)> &look)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        look(dialog);
        dialog->reject();
    });
    timer->start();
}

// Whether text holds the marked text said, its %1, %2 filled with anything.
bool holds(const QString &text, const QString &said)
{
    QString pattern = QRegularExpression::escape(said);
    pattern.replace(QRegularExpression(u"\\\\?%[1-9]"_s), u".+"_s);
    return QRegularExpression(pattern).match(text).hasMatch();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class PseudoTranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void escapedWordsAreFound_data();
    void escapedWordsAreFound();

    void floorsBelowSpeakTheCatalogue();
    void mainWindow();
    void verifyWindow();
    void listWindow();
    void listWindowFailures_data();
    void listWindowFailures();
    void fileDialogs();
    void placesMessages();
    void placesImportFailures_data();
    void placesImportFailures();
    void damagedPlacesList();

private:
    void enterPerson();
    QString personCode() const;
    QString check(const std::function<void(Texts &)> &look, const QStringList &data = {}, int fewest = 10);
    // While the next modal dialog is up: its text into message, and what of it
    // escaped the catalogue into escaped ("no box" until one comes).
    void lookAtNextBox(QString &message, QString &escaped, const QStringList &data);

    QString m_startFolder;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TForm1> m_form;
};

void PseudoTranslationTest::initTestCase()
{
    // As a translation compiled into the program would be taken.
    QVERIFY(static_cast<TApplication *>(qApp)->UseTranslation(u":/translations/calcod_pseudo.qm"_s));
    m_startFolder = QDir::currentPath();
}

void PseudoTranslationTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir::setCurrent(m_folder->path()));
    QVERIFY(QFile::copy(QStringLiteral(REGISTER_FILE), m_folder->filePath(u"cdcmn.cff"_s)));
    m_form = std::make_unique<TForm1>();
    m_form->Timer1->stop(); // the moving title is cut anywhere
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void PseudoTranslationTest::cleanup()
{
    m_form.reset();
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

void PseudoTranslationTest::escapedWordsAreFound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("escaped");

    QTest::newRow("marked") << u"[[Cognome]]"_s << QStringList();
    QTest::newRow("not marked") << u"Cognome"_s << QStringList{u"Cognome"_s};
    QTest::newRow("data in a marked text") << u"[[Copiato negli appunti: RSSLCU90D41F205Z]]"_s << QStringList();
    QTest::newRow("text beside the marks") << u"[[Motivi]] del codice"_s << QStringList{u"del"_s, u"codice"_s};
    QTest::newRow("marked argument of a marked text") << u"[[Sesso: [[Maschio]], dal nome]]"_s << QStringList();
    QTest::newRow("unmarked argument of a marked text")
        << u"[[Sesso: Maschio]], dal nome"_s << QStringList{u"dal"_s, u"nome"_s};
    QTest::newRow("code, place, province, date") << u"RSSLCU90D41F205Z ROMA (RM) 01/04/1990"_s << QStringList();
    QTest::newRow("given data") << u"Lucia"_s << QStringList();
    QTest::newRow("file patterns") << u"[[CSV]] (*.csv *.txt)"_s << QStringList();
}

void PseudoTranslationTest::escapedWordsAreFound()
{
    QFETCH(QString, text);
    QFETCH(QStringList, escaped);

    QCOMPARE(escapedWords(text, {u"Lucia"_s}), escaped);
}

// Whatever look collects: the escaped texts, one a line, none when all is
// well. A look that saw nothing would prove nothing.
void PseudoTranslationTest::lookAtNextBox(QString &message, QString &escaped, const QStringList &data)
{
    escaped = u"no box"_s;
    whileModal([this, &message, &escaped, data](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box) {
            escaped = u"not a message box"_s;
            return;
        }
        message = box->text();
        escaped = check([box](Texts &texts) { texts.messageBox(box); }, data, 2);
    });
}

QString PseudoTranslationTest::check(const std::function<void(Texts &)> &look, const QStringList &data, int fewest)
{
    // The author's name and address, and the names of encodings.
    Texts texts(data + QStringList{u"OrlaMetra"_s, u"orlametra@example.org"_s, u"Windows-1252"_s});
    look(texts);
    if (texts.seen() < fewest)
        return u"only %1 texts seen"_s.arg(texts.seen());
    return texts.escaped().join(u'\n');
}

// The code of the person on the window, computed apart from it: the card may
// show it cut to fit.
QString PseudoTranslationTest::personCode() const
{
    reading::PersonQuery person;
    person.surname = "BIANCHI";
    person.name = "LUCIA";
    person.sex = 'F';
    person.birthDate = reading::Date{std::chrono::year{m_form->UpDown1->value()},
        std::chrono::month{static_cast<unsigned>(m_form->TrackBar1->value())},
        std::chrono::day{static_cast<unsigned>(m_form->Calendar1->day())}};
    person.place = "H501";
    return QString::fromStdString(reading::Encode(person).code);
}

void PseudoTranslationTest::enterPerson()
{
    QTest::keyClicks(m_form->Edit2, u"bianchi"_s);
    QTest::keyClicks(m_form->Edit1, u"lucia"_s);
    QTest::keyClick(m_form->Edit1, Qt::Key_Tab);
    const int roma = m_form->ComboBox1->findText(u"ROMA"_s, Qt::MatchStartsWith);
    QVERIFY(roma >= 0);
    m_form->ComboBox1->setCurrentIndex(roma);
}

// The texts the windows take from the floors below come from the same
// catalogue: a system error, a column the list lacks.
void PseudoTranslationTest::floorsBelowSpeakTheCatalogue()
{
    QCOMPARE(QString::fromStdString(SystemErrorText(ENOENT)), u"[[file o cartella inesistente]]"_s);
    QCOMPARE(QString::fromStdString(reading::FindPersonColumns({"Cognome", "Nome", "Sesso"}).missing()),
        u"[[Data di nascita]], [[Luogo di nascita]]"_s);
}

void PseudoTranslationTest::mainWindow()
{
    QCOMPARE(m_form->accessibleName(), u"[[Calcolo del codice fiscale]]"_s);
    QCOMPARE(check([this](Texts &texts) { texts.window(m_form.get()); }), QString());

    auto look = [this](Texts &texts) { texts.window(m_form.get()); };
    // Half a person: what the code still lacks.
    QTest::keyClicks(m_form->Edit2, u"bianchi"_s);
    QVERIFY(m_form->MissingLabel->isVisible());
    QCOMPARE(check(look), QString());
    m_form->Edit2->clear();

    enterPerson();
    QVERIFY(!m_form->Label14->text().isEmpty());
    QVERIFY(m_form->StatusLine->text().contains(m_form->RadioButton2->text()));
    QCOMPARE(check(look), QString());
    QTRY_VERIFY_WITH_TIMEOUT(m_form->StatusLine->text().contains(personCode()), 10000);
    QCOMPARE(check(look), QString());

    // A day the month does not have is moved, and the window says so.
    m_form->Calendar1->setDay(31);
    m_form->TrackBar1->setValue(2);
    QVERIFY(m_form->StatusLine->text().contains(u"29"_s));
    QCOMPARE(check(look), QString());

    // A place whose code was not in use on the day of birth.
    const places::Date day = reading::Date{std::chrono::year{m_form->UpDown1->value()},
        std::chrono::month{static_cast<unsigned>(m_form->TrackBar1->value())},
        std::chrono::day{static_cast<unsigned>(m_form->Calendar1->day())}};
    const auto *places = static_cast<const ComuneListModel *>(m_form->ComboBox1->model());
    int unused = -1;
    for (int row = 0; row < places->rowCount() && unused < 0; ++row) {
        const std::string placeCode = places->code(row);
        if (!places::PeriodsOf(placeCode).empty() && !places::PeriodOn(placeCode, day))
            unused = row;
    }
    QVERIFY(unused >= 0);
    m_form->ComboBox1->setCurrentIndex(unused);
    auto *warning = m_form->findChild<PlaceWarning *>();
    QVERIFY(warning && warning->isVisible());
    QCOMPARE(check(look), QString());
    const int roma = m_form->ComboBox1->findText(u"ROMA"_s, Qt::MatchStartsWith);
    m_form->ComboBox1->setCurrentIndex(roma);

    m_form->Button4->click();
    QVERIFY(m_form->StatusLine->text().contains(personCode()));
    QCOMPARE(check([this](Texts &texts) { texts.window(m_form.get()); }), QString());
}

namespace {

// The same code with another character at position (from 0).
QString changed(QString code, int position, QChar by)
{
    code[position] = by;
    return code;
}

} // namespace

void PseudoTranslationTest::verifyWindow()
{
    enterPerson();
    const QString code = personCode();
    QCOMPARE(code.size(), 16);
    VerifyWindow *window = m_form->OpenVerifyWindow(code);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto look = [window](Texts &texts) { texts.window(window); };
    QCOMPARE(check(look), QString());

    window->comparisonCheck->setChecked(true);
    QCOMPARE(check(look), QString());

    window->variantsButton->click();
    QCOMPARE(check(look), QString());

    // Codes that are not right, each for its own reasons, and one that is
    // right with a note.
    const QString wrongCheck = changed(code, 15, code[15] == u'Z' ? u'A' : u'Z');
    const QStringList others{wrongCheck, changed(code, 8, u'Z'), changed(code, 9, u'9'), changed(code, 11, u'Z'),
        changed(code, 3, u'1'), u"BNC"_s, code + u"X"_s, u"12345678901"_s,
        QString::fromStdString(reading::Variants(code.toStdString()).at(1))};
    for (const QString &other : others) {
        window->setCode(other);
        QVERIFY2(check(look).isEmpty(), qPrintable(other + u": "_s + check(look)));
    }
}

void PseudoTranslationTest::listWindow()
{
    enterPerson();
    const QString code = personCode();
    QCOMPARE(code.size(), 16);
    const QString path = m_folder->filePath(u"elenco.csv"_s);
    QVERIFY(writeFile(path,
        (u"Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;codice\nBIANCHI;LUCIA;F;01/01/1960;ROMA;"_s + code
            + u"\nVERDI;ANNA;F;01/01/1960;ROMA;"_s + code + u"\nNERI;SARA;X;31/02/1960;;BNC\n"_s
            + u"ROSSI;;F;01/01/2999;NESSUNLUOGO;"_s + changed(code, 15, code[15] == u'Z' ? u'A' : u'Z') + u"\n"_s)
            .toUtf8()));
    ListWindow *window = m_form->OpenListWindow(QFile::encodeName(path));
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 20000);
    QVERIFY(window->model->rowCount() > 0);
    // The file's own column names, and its name.
    const QStringList columns{
        u"Cognome"_s, u"Nome"_s, u"Sesso"_s, u"Data di nascita"_s, u"Luogo di nascita"_s, u"codice"_s, u"elenco.csv"_s};
    auto look = [window](Texts &texts) { texts.window(window); };
    QCOMPARE(check(look, columns), QString());

    window->comparisonCheck->setChecked(true);
    QCOMPARE(check(look, columns), QString());

    window->computeCodes();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 20000);
    QVERIFY(window->model->rowCount() > 0);
    QCOMPARE(check(look, columns), QString());
}

void PseudoTranslationTest::listWindowFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // none: a folder
    QTest::addColumn<QString>("said");

    QTest::newRow("a folder") << u"cartella"_s << QByteArray() << u"[[è una cartella, non una tabella]]"_s;
    QTest::newRow("binary data") << u"dati.csv"_s << QByteArray("Cognome;Nome\0\0\1\2\n", 17)
                                 << u"[[non è una tabella: contiene dati binari (o testo in UTF-16)]]"_s;
    QTest::newRow("a workbook that is no zip")
        << u"rotto.xlsx"_s << QByteArray("Cognome;Nome\n")
        << u"[[non è una cartella di lavoro: una cartella di lavoro è un archivio zip, e questo file non lo è]]"_s;
    // Read by the workbooks' module where there is one, which has its own
    // copy of the floors below: it speaks the same catalogue.
    QTest::newRow("a broken workbook") << u"tronco.xlsx"_s << QByteArray("PK\x03\x04 troncato qui")
                                       << u"[[cartella di lavoro illeggibile: %1]]"_s;
}

// A file the list window cannot read: the reason it gives, from the floor
// that read it, is in the catalogue as well.
void PseudoTranslationTest::listWindowFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);

    const QString path = m_folder->filePath(name);
    QVERIFY(bytes.isEmpty() ? QDir(m_folder->path()).mkdir(name) : writeFile(path, bytes));
    ListWindow *window = m_form->OpenListWindow(QFile::encodeName(path));
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 20000);
    QVERIFY(window->messageLabel->isVisible());
    const QString message = window->messageLabel->text();
    QVERIFY2(holds(message, said), qPrintable(message));
    QCOMPARE(check([window](Texts &texts) { texts.window(window); }, {name}), QString());
}

// The dialogs the program asks Qt for, with Qt's own widgets on every system.
void PseudoTranslationTest::fileDialogs()
{
    for (QAction *action : {m_form->VerifyListAction, m_form->UpdatePlacesAction}) {
        QString escaped = u"no dialog"_s;
        whileModal([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            escaped = files ? check([files](Texts &texts) { texts.fileDialog(files); }, {}, 2) : u"not a file dialog"_s;
        });
        action->trigger();
        QCOMPARE(escaped, QString());
    }
}

// The boxes that tell of a list of places taken in, and ask before an older
// one is.
void PseudoTranslationTest::placesMessages()
{
    if (!QFile::exists(QStringLiteral(ARCHIVE_2026)) || !QFile::exists(QStringLiteral(ARCHIVE_2024)))
        QSKIP("the register sources are not at hand");
    m_form.reset();
    QFile::setPermissions(u"cdcmn.cff"_s, QFile::ReadOwner | QFile::WriteOwner);
    m_form = std::make_unique<TForm1>(TFileFolders{{}, {}, {}, true});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    m_form->UpdatePlacesFrom(QStringLiteral(ARCHIVE_2024));
    auto *box = m_form->findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(check([box](Texts &texts) { texts.messageBox(box); }, {}, 2), QString());
    delete box;

    QFile archive(QStringLiteral(ARCHIVE_2026));
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QVERIFY(writeFile(u"newer.csv"_s,
        archive.readAll()
            + "90001,2026-09-01,9999-12-31,024999,M999,NUOVO BORGO,NUOVO BORGO,,,90001,024,05,VI,A,VI,,2026-09-01,\n"));
    m_form->UpdatePlacesFrom(m_folder->filePath(u"newer.csv"_s));
    box = m_form->findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(check([box](Texts &texts) { texts.messageBox(box); }, {}, 2), QString());
    delete box;
    // The About panel says where the places now come from.
    QCOMPARE(check([this](Texts &texts) { texts.window(m_form.get()); }, {u"newer.csv"_s}), QString());
    places::UseList(nullptr);
}

void PseudoTranslationTest::placesImportFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // none: a folder
    QTest::addColumn<QString>("said");

    QTest::newRow("a folder") << u"cartella"_s << QByteArray() << u"[[non è un file normale]]"_s;
    QTest::newRow("not the archive")
        << u"altro.csv"_s << QByteArray("Cognome,Nome\nBIANCHI,LUCIA\n")
        << u"[[riga 1: [[non è l'archivio dei comuni dell'ANPR: manca la colonna %1 o %2]]]]"_s;
    QTest::newRow("a row cut short")
        << u"tronco.csv"_s
        << QByteArray("ID,DATAISTITUZIONE,DATACESSAZIONE,CODCATASTALE,DENOMINAZIONE_IT,ALTRADENOMINAZIONE,STATO,"
                      "SIGLAPROVINCIA,DATAULTIMOAGG\n1,1861-03-17,9999-12-31,H501\n")
        << u"[[riga 2: [[4 campi dove l'intestazione ne ha 9: la riga è tronca o guasta]]]]"_s;
}

// An archive of places that cannot be taken in: the box says why, in words
// from the catalogue.
void PseudoTranslationTest::placesImportFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);

    m_form.reset();
    QFile::setPermissions(u"cdcmn.cff"_s, QFile::ReadOwner | QFile::WriteOwner);
    m_form = std::make_unique<TForm1>(TFileFolders{{}, {}, {}, true});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QString path = m_folder->filePath(name);
    QVERIFY(bytes.isEmpty() ? QDir(m_folder->path()).mkdir(name) : writeFile(path, bytes));

    QString message;
    QString escaped;
    // The box's title is the program's name.
    lookAtNextBox(message, escaped, {ApplicationTitle(), name});
    m_form->UpdatePlacesFrom(path);
    QTRY_VERIFY_WITH_TIMEOUT(escaped != u"no box"_s, 10000);
    QVERIFY2(message.startsWith(u"[[Elenco dei comuni non aggiornato: "_s), qPrintable(message));
    QVERIFY2(holds(message, said), qPrintable(message));
    QCOMPARE(escaped, QString());
    places::UseList(nullptr);
}

// A list of places taken in earlier and damaged since: the box that says the
// shipped one is used, and why.
void PseudoTranslationTest::damagedPlacesList()
{
    m_form.reset();
    QVERIFY(writeFile(u"comuni.tsv"_s, "# un elenco scritto a mano\nROMA\tH501\n"));
    QString message;
    QString escaped;
    lookAtNextBox(message, escaped, {ApplicationTitle()});
    m_form = std::make_unique<TForm1>(TFileFolders{{}, {}, {}, true});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    enterPerson();
    QTRY_VERIFY_WITH_TIMEOUT(escaped != u"no box"_s, 10000);
    QVERIFY2(holds(message, u"[[Elenco dei comuni aggiornato illeggibile, in uso quello fornito: [[%1: [[%2]]]]]]"_s),
        qPrintable(message));
    QCOMPARE(escaped, QString());
}

int main(int argc, char *argv[])
{
    // The native dialog of Windows would be out of the test's reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    TApplication application(argc, argv);
    PseudoTranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PseudoTranslationTest.moc"
