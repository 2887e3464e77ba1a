// "Calcola i codici" in the list window, clicked as a person would: every
// code the window computes must be the one codfisc encode gives for that
// person, and the window's export the same cells as codfisc encode --csv.
#include "Calcod1.h"
#include "DayGrid.h"
#include "ListModel.h"
#include "ListWindow.h"
#include "ListWindowDriving.h"
#include "TableReader.h"
#include "Workbooks.h"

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

#include <xlsxwriter.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Made-up persons; the places as people write them.
struct Person
{
    const char *surname;
    const char *name;
    const char *sex;      // as the file has it
    const char *letter;   // for codfisc encode
    int year, month, day; // of birth
    const char *place;
    const char *province;
    const char *typed; // the place for codfisc encode --place; empty when no code can be computed
};

const std::vector<Person> People = {
    {"Rossi", "Mario", "M", "M", 1985, 12, 10, "San Giuliano Terme", "PI", "San Giuliano Terme (PI)"},
    {"Bianchi", "Laura", "Femmina", "F", 2000, 3, 1, "Bozen", "", "Bozen"},
    {"Ferri", "Nadia", "F", "F", 1970, 1, 31, "Corigliano Calabro", "CS", "Corigliano Calabro (CS)"},
    {"Gialli", "Piero", "maschio", "M", 1950, 2, 1, "Parigi", "Francia", "Francia"},
    {"Bruni", "Sara", "F", "F", 1990, 5, 5, "Castro", "", ""},
    {"Russo", "Ugo", "M", "M", 1990, 5, 5, "Castro", "LE", "Castro (LE)"},
    {"Neri", "Luca", "X", "", 1991, 4, 2, "Milano", "MI", ""},
};

QString isoDate(const Person &p) { return QDate(p.year, p.month, p.day).toString(Qt::ISODate); }
QString italianDate(const Person &p) { return QDate(p.year, p.month, p.day).toString(u"dd/MM/yyyy"_s); }

QString encodedAlone(const Person &p)
{
    QProcess codfisc;
    codfisc.start(QStringLiteral(CODFISC_PATH),
        {u"encode"_s, u"--surname"_s, QString::fromUtf8(p.surname), u"--name"_s, QString::fromUtf8(p.name), u"--sex"_s,
            QString::fromUtf8(p.letter), u"--date"_s, isoDate(p), u"--place"_s, QString::fromUtf8(p.typed)});
    if (!codfisc.waitForFinished(20000) || codfisc.exitCode() != 0)
        return u"codfisc failed: "_s + QString::fromUtf8(codfisc.readAllStandardError());
    return QString::fromUtf8(codfisc.readAllStandardOutput()).trimmed();
}

std::string semicolonCsv()
{
    std::string text = "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Prov.\r\n";
    for (const auto &p : People)
        text += std::string(p.surname) + ';' + p.name + ';' + p.sex + ';' + italianDate(p).toStdString() + ';' + p.place
            + ';' + p.province + "\r\n";
    return text;
}

void writeXlsx(const std::string &path)
{
    lxw_workbook *book = workbook_new(path.c_str());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Iscritti");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    const char *titles[] = {"Surname", "Name", "Sex", "Birth date", "Birthplace", "Provincia"};
    for (lxw_col_t c = 0; c < 6; ++c)
        worksheet_write_string(sheet, 0, c, titles[c], nullptr);
    lxw_row_t r = 1;
    for (const auto &p : People) {
        worksheet_write_string(sheet, r, 0, p.surname, nullptr);
        worksheet_write_string(sheet, r, 1, p.name, nullptr);
        worksheet_write_string(sheet, r, 2, p.sex, nullptr);
        lxw_datetime born = {p.year, p.month, p.day, 0, 0, 0};
        worksheet_write_datetime(sheet, r, 3, &born, date);
        worksheet_write_string(sheet, r, 4, p.place, nullptr);
        worksheet_write_string(sheet, r, 5, p.province, nullptr);
        ++r;
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("cannot write %s", path.c_str());
}

std::string odsCell(const std::string &text)
{
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text + "</text:p></table:table-cell>";
}

void writeOds(const std::string &path)
{
    std::string rows = "<table:table table:name=\"Foglio1\"><table:table-row>" + odsCell("COGNOME") + odsCell("NOMI")
        + odsCell("M/F") + odsCell("Nato il") + odsCell("Nato a") + odsCell("Stato") + "</table:table-row>";
    for (const auto &p : People)
        rows += "<table:table-row>" + odsCell(p.surname) + odsCell(p.name) + odsCell(p.sex)
            + "<table:table-cell office:value-type=\"date\" office:date-value=\"" + isoDate(p).toStdString()
            + "\"><text:p>" + italianDate(p).toStdString() + "</text:p></table:table-cell>" + odsCell(p.place)
            + odsCell(p.province) + "</table:table-row>";
    codfisc_test::writeOds(path, rows + "</table:table>");
}

// Every cell of a table, the header first.
QList<QStringList> tableCells(const QString &path)
{
    QList<QStringList> rows;
    const auto reader = tables::OpenTable(QFile::encodeName(path).toStdString());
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
        rows += cells;
    }
    return rows;
}

} // namespace

class ListComputeTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void computesWhatEncodeGives_data();
    void computesWhatEncodeGives();
    void filterShowsTheRowsWithoutACode();
    void doubleClickOpensThePersonInTheMainWindow();
    void computingShowsProgressAndCancels();

private:
    QString write(const QString &name, const QByteArray &bytes);
    bool openAndWait(const QString &path);
    bool computeAndWait();
    QString shown(int row, int column) const;
    int columnNamed(const QString &name) const;

    QTemporaryDir m_folder;
    std::unique_ptr<ListWindow> m_window;
};

void ListComputeTest::init()
{
    m_window = std::make_unique<ListWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ListComputeTest::cleanup() { m_window.reset(); }

QString ListComputeTest::write(const QString &name, const QByteArray &bytes)
{
    return listdriving::writeFile(m_folder, name, bytes);
}

bool ListComputeTest::openAndWait(const QString &path) { return listdriving::openAndWait(*m_window, path); }

bool ListComputeTest::computeAndWait()
{
    QSignalSpy finished(m_window.get(), &ListWindow::loadFinished);
    QTest::mouseClick(m_window->computeButton, Qt::LeftButton);
    return !finished.isEmpty() || finished.wait(20000);
}

QString ListComputeTest::shown(int row, int column) const { return listdriving::shown(*m_window, row, column); }

int ListComputeTest::columnNamed(const QString &name) const { return listdriving::columnNamed(*m_window, name); }

void ListComputeTest::computesWhatEncodeGives_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("semicolon CSV, Italian headers, province column") << u"iscritti.csv"_s;
    QTest::newRow("xlsx with date cells") << u"iscritti.xlsx"_s;
    QTest::newRow("ods with date cells") << u"iscritti.ods"_s;
}

void ListComputeTest::computesWhatEncodeGives()
{
    QFETCH(QString, fileName);
    const QString path = m_folder.filePath(fileName);
    if (fileName.endsWith(u".csv"_s))
        write(fileName, QByteArray::fromStdString(semicolonCsv()));
    else if (fileName.endsWith(u".xlsx"_s))
        writeXlsx(QFile::encodeName(path).toStdString());
    else
        writeOds(QFile::encodeName(path).toStdString());

    QVERIFY(openAndWait(path));
    QVERIFY(m_window->computeButton->isVisible());
    QVERIFY(computeAndWait());
    QVERIFY(!m_window->computeButton->isVisible());
    QCOMPARE(m_window->summaryLabel->text(), u"7 persone: 5 codici calcolati, 2 non calcolabili"_s);

    const int computed = columnNamed(u"Codice calcolato"_s);
    const int findings = columnNamed(u"Motivi e note"_s);
    QVERIFY(computed > 0);
    QVERIFY(findings > 0);
    QCOMPARE(m_window->table->model()->rowCount(), static_cast<int>(People.size()));
    for (int row = 0; row < static_cast<int>(People.size()); ++row) {
        const Person &p = People[static_cast<std::size_t>(row)];
        if (*p.typed)
            QCOMPARE(shown(row, computed), encodedAlone(p));
        else
            QCOMPARE(shown(row, computed), u"non calcolabile"_s);
    }
    QVERIFY(shown(4, findings).contains(u"CASTRO (BG) C337, CASTRO (LE) M261"_s));
    QVERIFY(shown(6, findings).contains(u"Il sesso «X» non si legge"_s));

    // The export is what codfisc encode --csv --messages writes, cell by cell.
    const QString exported = m_folder.filePath(u"esportato.csv"_s);
    m_window->exportTo(exported, false);
    QProcess codfisc;
    codfisc.start(QStringLiteral(CODFISC_PATH), {u"encode"_s, u"--csv"_s, u"--messages"_s, path});
    QVERIFY(codfisc.waitForFinished(20000));
    QCOMPARE(codfisc.exitCode(), 1); // two persons have no code
    write(u"codfisc.csv"_s, codfisc.readAllStandardOutput());
    const QList<QStringList> fromWindow = tableCells(exported);
    QCOMPARE(fromWindow.size(), static_cast<int>(People.size()) + 1);
    QCOMPARE(
        fromWindow.first().mid(6), (QStringList{u"code"_s, u"place_code"_s, u"errors"_s, u"notes"_s, u"messages"_s}));
    QCOMPARE(fromWindow, tableCells(m_folder.filePath(u"codfisc.csv"_s)));
}

void ListComputeTest::filterShowsTheRowsWithoutACode()
{
    QVERIFY(openAndWait(write(u"iscritti.csv"_s, QByteArray::fromStdString(semicolonCsv()))));
    QVERIFY(computeAndWait());
    QCOMPARE(m_window->showCombo->itemText(1), u"Solo le non calcolabili"_s);
    m_window->showCombo->setFocus();
    QTest::keyClick(m_window->showCombo, Qt::Key_Down);
    QCOMPARE(m_window->showCombo->currentIndex(), 1);
    QCOMPARE(m_window->table->model()->rowCount(), 2);
    QCOMPARE(shown(0, m_window->model->fileColumn(0)), u"Bruni"_s);
    QCOMPARE(shown(1, m_window->model->fileColumn(0)), u"Neri"_s);
}

void ListComputeTest::doubleClickOpensThePersonInTheMainWindow()
{
    const QString list = write(u"iscritti.csv"_s, QByteArray::fromStdString(semicolonCsv()));
    const QString startFolder = QDir::currentPath();
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    QVERIFY(QFile::copy(QStringLiteral(REGISTER_FILE), folder.filePath(u"cdcmn.cff"_s)));
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ListWindow *window = form.OpenListWindow(list);
        QVERIFY(window);
        QTRY_VERIFY(window->computeButton->isVisible());
        QTest::mouseClick(window->computeButton, Qt::LeftButton);
        QTRY_COMPARE(window->summaryLabel->text(), u"7 persone: 5 codici calcolati, 2 non calcolabili"_s);

        // Bruni, born in one of two Castros.
        const QModelIndex row = window->table->model()->index(4, 0);
        const QPoint where = window->table->visualRect(row).center();
        QTest::mouseClick(window->table->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(window->table->viewport(), Qt::LeftButton, {}, where);
        // The fields write names in capitals, as the card does.
        QCOMPARE(form.Edit2->text(), u"BRUNI"_s);
        QCOMPARE(form.Edit1->text(), u"SARA"_s);
        QVERIFY(form.RadioButton2->isChecked());
        QCOMPARE(form.Calendar1->date(), QDate(1990, 5, 5));
        QCOMPARE(form.ComboBox1->currentText(), u"Castro"_s);

        // Ferri, born on a 31st: the day survives the month being set.
        const QModelIndex ferri = window->table->model()->index(2, 0);
        const QPoint at = window->table->visualRect(ferri).center();
        QTest::mouseClick(window->table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window->table->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(form.Calendar1->date(), QDate(1970, 1, 31));
        QVERIFY(form.RadioButton2->isChecked());
    }
    QVERIFY(QDir::setCurrent(startFolder));
}

void ListComputeTest::computingShowsProgressAndCancels()
{
    std::string text = "Cognome,Nome,Sesso,Data di nascita,Luogo di nascita\n";
    constexpr int Persons = 400000;
    for (int i = 0; i < Persons; ++i)
        text += "Rossi,Mario,M,10/12/1985,San Giuliano Terme (PI)\n";
    QVERIFY(openAndWait(write(u"grande.csv"_s, QByteArray::fromStdString(text))));
    QSignalSpy finished(m_window.get(), &ListWindow::loadFinished);
    QTest::mouseClick(m_window->computeButton, Qt::LeftButton);
    QTRY_VERIFY(m_window->cancelButton->isVisible());
    QVERIFY(m_window->progressBar->isVisible());
    QTest::mouseClick(m_window->cancelButton, Qt::LeftButton);
    QVERIFY(!finished.isEmpty() || finished.wait(20000));
    QVERIFY(m_window->messageLabel->text().startsWith(u"Lettura annullata"_s));
    QVERIFY(m_window->table->model()->rowCount() < Persons);
    QVERIFY(m_window->summaryLabel->text().contains(u"codici calcolati"_s));
}

QTEST_MAIN(ListComputeTest)
#include "ListComputeTest.moc"
