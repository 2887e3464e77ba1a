// Lists as offices keep them, through the real window and the real codfisc: a
// title and a group row above the header, a title line without the
// delimiter, blank rows, a row wider than the header, an instructions sheet
// first with a header merged over two rows, a late Windows-1252 byte, UTF-16.
// Each file is opened as a person opens it (Ctrl+O, the name typed in the
// dialog); the window's counts must equal codfisc's and the count of what the
// file was made of, and the window's export must hold what codfisc writes,
// cell by cell, its titles and blank rows where they stood.
#include "CodeShape.h"
#include "ListWindow.h"
#include "ListWindowDriving.h"
#include "TableReader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Title, Header, Valid, Noted, Invalid, Blank };

struct Line
{
    Kind kind;
    QList<QByteArray> cells;
};

struct Counts
{
    int valid = 0;
    int noted = 0;
    int invalid = 0;
    int blank = 0;
    bool operator==(const Counts &) const = default;
};

QString shown(const Counts &counts)
{
    return u"%1 valide, %2 con note, %3 non valide, %4 vuote"_s.arg(counts.valid)
        .arg(counts.noted)
        .arg(counts.invalid)
        .arg(counts.blank);
}

// What the file was made of, counted from how it was made.
Counts madeOf(const QList<Line> &lines)
{
    Counts counts;
    for (const Line &line : lines) {
        counts.valid += line.kind == Kind::Valid;
        counts.noted += line.kind == Kind::Noted;
        counts.invalid += line.kind == Kind::Invalid;
        counts.blank += line.kind == Kind::Blank;
    }
    return counts;
}

QByteArray delimited(const QList<Line> &lines, char delimiter, const QByteArray &end = "\n")
{
    QByteArray text;
    for (const Line &line : lines)
        text += line.cells.join(delimiter) + end;
    return text;
}

// Excel's "Testo Unicode": UTF-16 with its byte order mark, tabs, CR LF.
QByteArray unicodeText(const QList<Line> &lines)
{
    const QString text = QString::fromUtf8(delimited(lines, '\t', "\r\n"));
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

QByteArray odsRow(const QList<QByteArray> &cells)
{
    QByteArray row = "<table:table-row>";
    for (const QByteArray &cell : cells)
        row += cell.isEmpty() ? QByteArray("<table:table-cell/>")
                              : "<table:table-cell><text:p>" + cell + "</text:p></table:table-cell>";
    return row + "</table:table-row>";
}

// A workbook whose first sheet is its instructions; on the list's sheet a
// title merged across the columns, a group merged over three of them, and
// "Nato il" and "Codice Fiscale" merged down over the two rows of the header.
QByteArray officeBook(const QList<Line> &rows)
{
    QByteArray list;
    for (const Line &line : rows)
        list += odsRow(line.cells);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
           "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body><office:spreadsheet>"
           "<table:table table:name=\"Istruzioni\">"
        + odsRow({"Una riga per persona"}) + odsRow({"Il codice fiscale nella colonna E"})
        + "</table:table><table:table table:name=\"Dipendenti\"><table:table-row>"
          "<table:table-cell table:number-columns-spanned=\"5\"><text:p>Elenco del personale al 31/12/2024</text:p>"
          "</table:table-cell><table:covered-table-cell table:number-columns-repeated=\"4\"/></table:table-row>"
          "<table:table-row><table:table-cell table:number-columns-spanned=\"3\"><text:p>Dati anagrafici</text:p>"
          "</table:table-cell><table:covered-table-cell table:number-columns-repeated=\"2\"/>"
          "<table:table-cell table:number-rows-spanned=\"2\"><text:p>Nato il</text:p></table:table-cell>"
          "<table:table-cell table:number-rows-spanned=\"2\"><text:p>Codice Fiscale</text:p></table:table-cell>"
          "</table:table-row><table:table-row><table:table-cell><text:p>Cognome</text:p></table:table-cell>"
          "<table:table-cell><text:p>Nome</text:p></table:table-cell><table:table-cell><text:p>Sesso</text:p>"
          "</table:table-cell><table:covered-table-cell table:number-columns-repeated=\"2\"/></table:table-row>"
        + list + "</table:table></office:spreadsheet></office:body></office:document>\n";
}

// Every row of a file as a reader of tables gives it: the title, the header,
// then the rows, blank ones included; a delimited file's lines as they stand.
struct Read
{
    QList<QStringList> rows;
    QList<QByteArray> sources; // of the title and the blank rows
    QList<bool> kept;          // a title or a blank row: written as it was
    int headerAt = -1;
};

QStringList texts(const std::vector<std::string> &cells)
{
    QStringList list;
    for (const std::string &cell : cells)
        list += QString::fromStdString(cell);
    return list;
}

Read readBack(const QString &path)
{
    Read read;
    tables::Options options;
    options.code = reading::LooksLikeCode; // as the window and codfisc read
    const auto reader = tables::OpenTable(QFile::encodeName(path).toStdString(), options);
    for (std::size_t i = 0; i < reader->titleRows().size(); ++i) {
        read.rows += texts(reader->titleRows()[i].cells);
        read.sources += QByteArray::fromStdString(std::string(reader->titleSource(i)));
        read.kept += true;
    }
    read.headerAt = static_cast<int>(read.rows.size());
    read.rows += texts(reader->header());
    read.sources += QByteArray();
    read.kept += false;
    tables::Row row;
    while (reader->next(row)) {
        read.rows += texts(row.cells);
        read.sources += row.blank ? QByteArray::fromStdString(std::string(reader->sourceText())) : QByteArray();
        read.kept += row.blank;
    }
    return read;
}

// codfisc's counts, from the verdicts it wrote and the blank rows it kept.
Counts countedBy(const Read &read)
{
    Counts counts;
    const int verdict = static_cast<int>(read.rows.at(read.headerAt).indexOf(u"verdict"_s));
    for (qsizetype i = read.headerAt + 1; i < read.rows.size(); ++i) {
        const QStringList &cells = read.rows[i];
        const QString word = cells.value(verdict);
        if (std::all_of(cells.begin(), cells.end(), [](const QString &cell) { return cell.trimmed().isEmpty(); }))
            ++counts.blank;
        counts.valid += word == u"valid"_s;
        counts.noted += word == u"note"_s;
        counts.invalid += word == u"invalid"_s;
    }
    return counts;
}

} // namespace

class ListCasesTest : public QObject, private listdriving::WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void countsAndExportAgreeWithCodfisc_data();
    void countsAndExportAgreeWithCodfisc();

private:
    bool openThroughTheDialog(const QString &path);
};

void ListCasesTest::init() { showWindow(); }

void ListCasesTest::cleanup() { closeWindow(); }

// Ctrl+O, the name typed in the dialog's field, its Open button clicked.
bool ListCasesTest::openThroughTheDialog(const QString &path)
{
    QSignalSpy finished(m_window.get(), &ListWindow::loadFinished);
    QTimer answer;
    answer.setInterval(10);
    bool pressing = false;
    connect(&answer, &QTimer::timeout, &answer, [&path, &pressing] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            listdriving::answerFileDialog(*dialog, path, QDialogButtonBox::Open, pressing);
    });
    answer.start();
    m_window->activateWindow();
    QTest::keyClick(m_window.get(), Qt::Key_O, Qt::ControlModifier);
    answer.stop();
    return !finished.isEmpty() || finished.wait(60000);
}

void ListCasesTest::countsAndExportAgreeWithCodfisc_data()
{
    const listdriving::Codes &c = listdriving::codes();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("convertTo"); // for soffice; empty: the file as written
    QTest::addColumn<QList<Line>>("lines");
    const auto person = [](Kind kind, const QByteArray &surname, const QByteArray &name, const QByteArray &code) {
        return Line{kind, {surname, name, "10/12/1985", code}};
    };

    const QList<Line> titled = {{Kind::Title, {"Elenco del personale al 31/12/2024", "", "", ""}},
        {Kind::Title, {"Dati anagrafici", "", "", "Dati fiscali"}},
        {Kind::Header, {"Cognome", "Nome", "Nato il", "Codice Fiscale"}},
        person(Kind::Valid, "Rossi", "Mario", c.valid), {Kind::Blank, {"", "", "", ""}}, {Kind::Blank, {}},
        person(Kind::Invalid, "Verdi", "Luca", c.invalid), person(Kind::Noted, "Neri", "Sara", c.noted),
        {Kind::Blank, {"", "", "", ""}}, {Kind::Blank, {"", "", "", ""}},
        person(Kind::Valid, "Bianchi", "Anna", c.other), {Kind::Blank, {}}};
    QTest::newRow("title and group row above the header, blank rows")
        << u"titolo.csv"_s << delimited(titled, ';') << QString() << titled;

    const QList<Line> bareTitle
        = {{Kind::Title, {"Dipendenti, sede di Pisa"}}, {Kind::Header, {"Cognome", "Codice Fiscale"}},
            {Kind::Valid, {"Rossi", c.valid}}, {Kind::Noted, {"Neri", c.noted}}, {Kind::Invalid, {"Verdi", c.invalid}}};
    QTest::newRow("a title line without the delimiter")
        << u"sede.csv"_s << delimited(bareTitle, ';') << QString() << bareTitle;

    const QList<Line> wide = {{Kind::Header, {"cf", "nome"}}, {Kind::Valid, {c.valid, "Mario"}},
        {Kind::Invalid, {c.invalid, "Anna", "una nota", "e un'altra"}}, {Kind::Valid, {c.other, "Luca"}}};
    QTest::newRow("a row wider than the header") << u"larga.csv"_s << delimited(wide, ',') << QString() << wide;

    // Past the start the reader looks at to settle the encoding.
    QList<Line> late = {{Kind::Header, {"cognome", "cf"}}};
    for (int i = 0; i < 3000; ++i)
        late += Line{i % 7 == 3 ? Kind::Invalid : Kind::Valid, {"Nicol\xC3\xB2", i % 7 == 3 ? c.invalid : c.valid}};
    late += Line{Kind::Invalid, {"Fabbr\xE8", c.invalid}};
    late += Line{Kind::Valid, {"Nicol\xC3\xB2", c.valid}};
    late += Line{Kind::Blank, {"", ""}};
    late += Line{Kind::Noted, {"Nicol\xC3\xB2", c.noted}};
    QTest::newRow("a late Windows-1252 byte in UTF-8") << u"tardi.csv"_s << delimited(late, ';') << QString() << late;

    const QList<Line> unicode = {{Kind::Title, {"Iscritti al corso", ""}}, {Kind::Header, {"Cognome", "C.F."}},
        {Kind::Valid, {"Niccol\xC3\xB2", c.valid}}, {Kind::Blank, {"", ""}}, {Kind::Invalid, {"D’Amico", c.invalid}}};
    QTest::newRow("UTF-16 with tabs, as Excel's Unicode text")
        << u"unicode.txt"_s << unicodeText(unicode) << QString() << unicode;

    // The header in two rows comes from the merged cells; the blank row and
    // the instructions are LibreOffice's own.
    const QList<Line> office = {{Kind::Valid, {"Rossi", "Mario", "M", "10/12/1985", c.valid}},
        {Kind::Blank, {"", "", "", "", ""}}, {Kind::Invalid, {"Verdi", "Luca", "M", "02/01/1970", c.invalid}},
        {Kind::Noted, {"Neri", "Sara", "F", "15/07/2001", c.noted}}};
    for (const QString &format : {u"xlsx"_s, u"ods"_s})
        QTest::addRow("an instructions sheet first, a header merged over two rows: LibreOffice %s", qPrintable(format))
            << u"ufficio.fods"_s << officeBook(office) << format << office;
}

void ListCasesTest::countsAndExportAgreeWithCodfisc()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, convertTo);
    QFETCH(QList<Line>, lines);
    QString path = listdriving::writeFile(m_folder, name, bytes);
    if (!convertTo.isEmpty()) {
        const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice, libreoffice-calc-nogui) is not installed");
        QProcess convert;
        convert.start(soffice,
            {u"-env:UserInstallation=file://"_s + m_folder.filePath(u"profile"_s), u"--headless"_s, u"--convert-to"_s,
                convertTo, u"--outdir"_s, m_folder.path(), path});
        QVERIFY(convert.waitForFinished(120000));
        QCOMPARE(convert.exitCode(), 0);
        path = m_folder.filePath(QFileInfo(name).completeBaseName() + u'.' + convertTo);
    }
    const Counts made = madeOf(lines);

    QVERIFY(openThroughTheDialog(path));
    QVERIFY2(m_window->messageLabel->isHidden(), qPrintable(m_window->messageLabel->text()));
    // "N righe: V valide, X con note, I non valide (B righe vuote non contate)"
    QList<int> numbers;
    for (const QRegularExpressionMatch &number :
        QRegularExpression(u"\\d[\\d.]*"_s).globalMatch(m_window->summaryLabel->text()))
        numbers += number.captured().remove(u'.').toInt();
    QVERIFY2(numbers.size() == 4 || numbers.size() == 5, qPrintable(m_window->summaryLabel->text()));
    const Counts window{numbers[1], numbers[2], numbers[3], numbers.value(4)};
    QCOMPARE(numbers[0], made.valid + made.noted + made.invalid);
    QCOMPARE(shown(window), shown(made));

    QProcess codfisc;
    codfisc.setStandardOutputFile(m_folder.filePath(u"codfisc.csv"_s));
    codfisc.start(QStringLiteral(CODFISC_PATH), {u"check"_s, u"--csv"_s, path});
    QVERIFY(codfisc.waitForFinished(60000));
    QCOMPARE(codfisc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(codfisc.exitCode(), 1); // some codes are invalid
    const Read checked = readBack(m_folder.filePath(u"codfisc.csv"_s));
    Counts byCodfisc = countedBy(checked);
    // A sheet's empty rows are counted, not written: its CSV has none.
    if (!convertTo.isEmpty()) {
        QCOMPARE(byCodfisc.blank, 0);
        byCodfisc.blank = made.blank;
    }
    QCOMPARE(shown(byCodfisc), shown(made));

    // The export: codfisc's cells, then the sentences; the title and the
    // blank rows as they were.
    const QString exportPath = m_folder.filePath(u"esportato.csv"_s);
    m_window->exportTo(exportPath, false);
    const Read exported = readBack(exportPath);
    QCOMPARE(exported.headerAt, checked.headerAt);
    QCOMPARE(exported.rows.size(), checked.rows.size());
    for (qsizetype i = 0; i < checked.rows.size(); ++i) {
        const QStringList &ours = exported.rows[i];
        const QStringList &theirs = checked.rows[i];
        QCOMPARE(exported.kept[i], checked.kept[i]);
        if (checked.kept[i]) {
            QCOMPARE(ours, theirs);
            QCOMPARE(exported.sources[i], checked.sources[i]);
        } else {
            QCOMPARE(ours.mid(0, theirs.size()), theirs);
            QCOMPARE(ours.size(), theirs.size() + 1);
            if (i == checked.headerAt)
                QCOMPARE(ours.last(), u"messages"_s);
        }
    }
}

QTEST_MAIN(ListCasesTest)
#include "ListCasesTest.moc"
