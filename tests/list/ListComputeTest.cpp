// "Calcola i codici" in the list window, clicked as a person would: every
// code the window computes must be the one codfisc encode gives for that
// person, and the window's export the same cells as codfisc encode --csv.
#include "Calcod1.h"
#include "CodeShape.h"
#include "DayGrid.h"
#include "FileNames.h"
#include "ListModel.h"
#include "ListWindow.h"
#include "ListWindowDriving.h"
#include "MadeUpPersons.h"
#include "TableReader.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using codfisc_test::Person;
using listdriving::listOptions;
// The tests below reach into this list by row number: 2 is Ferri, 4 Bruni, 6 Neri. Reordering it,
// or changing how many have a code, breaks those indexes and the expected "7 persone: 5 ... 2"
// summaries.
const std::vector<Person> &People = codfisc_test::PersonsSomeWithout;

// Runs codfisc once for a single person and returns the trimmed output. A failure comes back as
// text that no cell will equal, so the caller's QCOMPARE fails and prints what codfisc wrote to
// its error output.
QString encodedAlone(const Person &p)
{
    QProcess codfisc;
    codfisc.start(QStringLiteral(CODFISC_PATH),
        {u"encode"_s, u"--surname"_s, QString::fromStdString(p.surname), u"--name"_s, QString::fromStdString(p.name),
            u"--sex"_s, QString::fromStdString(p.letter), u"--date"_s, QString::fromStdString(codfisc_test::isoDate(p)),
            u"--place"_s, QString::fromStdString(p.typed)});
    // waitForFinished also returns false when the program could not start, so the exit code is
    // read only after a run that ended within 20 seconds.
    if (!codfisc.waitForFinished(20000) || codfisc.exitCode() != 0)
        return u"codfisc failed: "_s + QString::fromUtf8(codfisc.readAllStandardError());
    return QString::fromUtf8(codfisc.readAllStandardOutput()).trimmed();
}

std::string semicolonCsv() { return codfisc_test::personsSemicolonCsv(People); }

// Every cell of a table, the header first.
QList<QStringList> tableCells(const QString &path)
{
    QList<QStringList> rows;
    const auto reader = tables::OpenTable(QFile::encodeName(path).toStdString(), listOptions());
    QStringList header;
    for (const auto &cell : reader->header())
        header += QString::fromStdString(cell);
    rows += header;
    tables::Row row;
    while (reader->next(row)) {
        QStringList cells;
        for (const auto &cell : row.cells)
            cells += QString::fromStdString(cell);
        // A sheet leaves empty cells at the end out.
        while (cells.size() < header.size())
            cells += QString();
        // Short rows have been padded to the header's width, so a CSV and a sheet compare equal. A
        // row wider than the header keeps its extra cells and shows up as a difference.
        rows += cells;
    }
    return rows;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every run
// gets a new window. The folder belongs to the test object and outlives them: files written by one
// test are still there for the next.
class ListComputeTest : public QObject, private listdriving::DrivingFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void computesWhatEncodeGives_data();
    void computesWhatEncodeGives();
    void filterShowsTheRowsWithoutACode();
    void sheetsOfAWorkbookAreOffered();
    void doubleClickOpensThePersonInTheMainWindow();
    void computingShowsProgressAndCancels();

private:
    bool computeAndWait();
};

void ListComputeTest::init() { showWindow(); }

void ListComputeTest::cleanup() { closeWindow(); }

// Computing reports its end through loadFinished, the same signal as opening. The spy must exist
// before the click, and is checked before waiting, because wait() sees only signals that arrive
// after it is called. False means 20 seconds passed without it.
bool ListComputeTest::computeAndWait()
{
    QSignalSpy finished(m_window.get(), &ListWindow::loadFinished);
    QTest::mouseClick(m_window->computeButton, Qt::LeftButton);
    return !finished.isEmpty() || finished.wait(20000);
}

void ListComputeTest::computesWhatEncodeGives_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("semicolon CSV, Italian headers, province column") << u"iscritti.csv"_s;
    QTest::newRow("xlsx with date cells") << u"iscritti.xlsx"_s;
    QTest::newRow("ods with date cells") << u"iscritti.ods"_s;
}

void ListComputeTest::computesWhatEncodeGives()
{
    // The extension of the row's file name picks the writer, so the same persons go through each
    // format and must give the same results.
    QFETCH(QString, fileName);
    const QString path = m_folder.filePath(fileName);
    if (fileName.endsWith(u".csv"_s))
        write(fileName, QByteArray::fromStdString(semicolonCsv()));
    else if (fileName.endsWith(u".xlsx"_s))
        codfisc_test::writePersonsXlsx(QFile::encodeName(path).toStdString(), People);
    else
        codfisc_test::writePersonsOds(QFile::encodeName(path).toStdString(), People);

    QVERIFY(openAndWait(path));
    QVERIFY(m_window->computeButton->isVisible());
    QVERIFY(computeAndWait());
    QVERIFY(!m_window->computeButton->isVisible());
    QCOMPARE(m_window->summaryLabel->text(), u"7 persone: 5 codici calcolati, 2 non calcolabili"_s);

    // columnNamed gives -1 for a header that is not there, so the checks below stop the test
    // before a wrong column is read.
    const int computed = columnNamed(u"Codice calcolato"_s);
    const int findings = columnNamed(u"Motivi e note"_s);
    QVERIFY(computed > 0);
    QVERIFY(findings > 0);
    QCOMPARE(m_window->table->model()->rowCount(), static_cast<int>(People.size()));
    for (int row = 0; row < static_cast<int>(People.size()); ++row) {
        const Person &p = People[static_cast<std::size_t>(row)];
        // An empty typed place marks a person for whom no code is expected; for the others codfisc
        // is started once per row.
        if (!p.typed.empty())
            QCOMPARE(shown(row, computed), encodedAlone(p));
        else
            QCOMPARE(shown(row, computed), u"non calcolabile"_s);
    }
    // Row 4 has a birthplace name shared by two municipalities, so the reason must list both with
    // their codes; row 6 has a sex that is neither M nor F.
    QVERIFY(shown(4, findings).contains(u"CASTRO (BG) C337, CASTRO (LE) M261"_s));
    QVERIFY(shown(6, findings).contains(u"Il sesso «X» non si legge"_s));

    // The export is what codfisc encode --csv --messages writes, cell by cell.
    const QString exported = m_folder.filePath(u"esportato.csv"_s);
    m_window->exportTo(exported, false);
    QProcess codfisc;
    codfisc.start(QStringLiteral(CODFISC_PATH), {u"encode"_s, u"--csv"_s, u"--messages"_s, path});
    QVERIFY(codfisc.waitForFinished(20000));
    QCOMPARE(codfisc.exitCode(), 1); // two persons have no code
    // Saved to a file so that both outputs pass through tableCells: what is compared is the cells,
    // not the quoting or line ends.
    write(u"codfisc.csv"_s, codfisc.readAllStandardOutput());
    const QList<QStringList> fromWindow = tableCells(exported);
    QCOMPARE(fromWindow.size(), static_cast<int>(People.size()) + 1);
    // The file's own six columns come first, at 0 to 5, and the added ones follow from 6. Naming
    // them here catches a wrong header that window and codfisc might share.
    QCOMPARE(
        fromWindow.first().mid(6), (QStringList{u"code"_s, u"place_code"_s, u"errors"_s, u"notes"_s, u"messages"_s}));
    QCOMPARE(fromWindow, tableCells(m_folder.filePath(u"codfisc.csv"_s)));
}

// Written here rather than by LibreOffice, so that it runs on every system.
void ListComputeTest::sheetsOfAWorkbookAreOffered()
{
    using codfisc_test::odsCell;
    const QString path = m_folder.filePath(u"iscritti.ods"_s);
    // The first sheet holds one sentence and no header; the list is on the second. The window has
    // to settle on the second by itself, while still offering both.
    std::string tables = "<table:table table:name=\"Istruzioni\"><table:table-row>" + odsCell("Una persona per riga")
        + "</table:table-row></table:table><table:table table:name=\"Iscritti\"><table:table-row>"
        + odsCell("Cognome") + odsCell("Nome") + odsCell("Sesso") + odsCell("Nato il") + odsCell("Nato a")
        + "</table:table-row>";
    for (const Person &p : People)
        tables += "<table:table-row>" + odsCell(p.surname) + odsCell(p.name) + odsCell(p.sex)
            + odsCell(codfisc_test::italianDate(p)) + odsCell(p.place) + "</table:table-row>";
    codfisc_test::writeOds(QFile::encodeName(path).toStdString(), tables + "</table:table>");

    QVERIFY(openAndWait(path));
    QVERIFY(m_window->computeButton->isVisible());
    // Polled, unlike the button above, so the combo may appear a little after loadFinished.
    QTRY_VERIFY(m_window->sheetCombo->isVisible());
    QCOMPARE(m_window->sheetCombo->count(), 2);
    QCOMPARE(m_window->sheetCombo->itemText(0), u"Istruzioni"_s);
    QCOMPARE(m_window->sheetCombo->currentText(), u"Iscritti"_s);
}

void ListComputeTest::filterShowsTheRowsWithoutACode()
{
    QVERIFY(openAndWait(write(u"iscritti.csv"_s, QByteArray::fromStdString(semicolonCsv()))));
    QVERIFY(computeAndWait());
    QCOMPARE(m_window->showCombo->itemText(1), u"Solo le non calcolabili"_s);
    // Moves from the first entry to the second by keyboard, so the filter is reached through the
    // combo's own signals, as a person would.
    m_window->showCombo->setFocus();
    QTest::keyClick(m_window->showCombo, Qt::Key_Down);
    QCOMPARE(m_window->showCombo->currentIndex(), 1);
    QCOMPARE(m_window->table->model()->rowCount(), 2);
    // The model now counts just the rows shown, so Bruni and Neri, rows 4 and 6 of the whole list,
    // are 0 and 1. fileColumn turns a column of the file into its place in the table.
    QCOMPARE(shown(0, m_window->model->fileColumn(0)), u"Bruni"_s);
    QCOMPARE(shown(1, m_window->model->fileColumn(0)), u"Neri"_s);
}

void ListComputeTest::doubleClickOpensThePersonInTheMainWindow()
{
    const QString list = write(u"iscritti.csv"_s, QByteArray::fromStdString(semicolonCsv()));
    // Its destructor closes the main window and restores the current folder, even when a QVERIFY
    // below returns early.
    listdriving::StartedMainWindow started;
    QVERIFY(started.start(QStringLiteral(REGISTER_FILE)));
    TForm1 &form = *started.form;
    // This list window belongs to the main window. The fixture's helpers act on m_window, a
    // different one, so the steps here use the pointer directly.
    ListWindow *window = form.OpenListWindow(SystemFileName(list));
    QVERIFY(window);
    QTRY_VERIFY(window->computeButton->isVisible());
    QTest::mouseClick(window->computeButton, Qt::LeftButton);
    // Waits for the final summary, so the rows clicked below are those left by a finished
    // computation.
    QTRY_COMPARE(window->summaryLabel->text(), u"7 persone: 5 codici calcolati, 2 non calcolabili"_s);

    // Bruni, born in one of two Castros.
    const QModelIndex row = window->table->model()->index(4, 0);
    // visualRect is in the viewport's coordinates, so the clicks go to the viewport and not to the
    // table itself.
    const QPoint where = window->table->visualRect(row).center();
    QTest::mouseClick(window->table->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(window->table->viewport(), Qt::LeftButton, {}, where);
    // The fields write names in capitals, as the card does.
    QCOMPARE(form.Edit2->text(), u"BRUNI"_s);
    QCOMPARE(form.Edit1->text(), u"SARA"_s);
    QVERIFY(form.RadioButton2->isChecked());
    QCOMPARE(form.Calendar1->date(), QDate(1990, 5, 5));
    // Bruni has no code, yet her row still opens, with the shared place name filled in.
    QCOMPARE(form.ComboBox1->currentText(), u"Castro"_s);

    // Ferri, born on a 31st: the day survives the month being set.
    const QModelIndex ferri = window->table->model()->index(2, 0);
    const QPoint at = window->table->visualRect(ferri).center();
    QTest::mouseClick(window->table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window->table->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(form.Calendar1->date(), QDate(1970, 1, 31));
    QVERIFY(form.RadioButton2->isChecked());
}

void ListComputeTest::computingShowsProgressAndCancels()
{
    std::string text = "Cognome,Nome,Sesso,Data di nascita,Luogo di nascita\n";
    // Large enough that the cancel button can be seen and clicked before the work ends: 400000
    // lines of 49 bytes, about 19.6 MB.
    constexpr int Persons = 400000;
    for (int i = 0; i < Persons; ++i)
        text += "Rossi,Mario,M,10/12/1985,San Giuliano Terme (PI)\n";
    QVERIFY(openAndWait(write(u"grande.csv"_s, QByteArray::fromStdString(text))));
    QSignalSpy finished(m_window.get(), &ListWindow::loadFinished);
    QTest::mouseClick(m_window->computeButton, Qt::LeftButton);
    QTRY_VERIFY(m_window->cancelButton->isVisible());
    QVERIFY(m_window->progressBar->isVisible());
    QTest::mouseClick(m_window->cancelButton, Qt::LeftButton);
    // A cancelled computation emits loadFinished too; the message and the row count are settled
    // only after it.
    QVERIFY(!finished.isEmpty() || finished.wait(20000));
    QVERIFY(m_window->messageLabel->text().startsWith(u"Lettura annullata"_s));
    // Cancelling leaves a shorter table, and the summary still speaks of computed codes, not of a
    // list merely opened.
    QVERIFY(m_window->table->model()->rowCount() < Persons);
    QVERIFY(m_window->summaryLabel->text().contains(u"codici calcolati"_s));
}

// Supplies a main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ListComputeTest)
#include "ListComputeTest.moc"
