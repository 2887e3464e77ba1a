#include "CodeShape.h"
#include "ListWindow.h"
#include "ListWindowDriving.h"
#include "Calcod1.h"
#include "ErrorReport.h"
#include "FileNames.h"
#include "ListModel.h"
#include "StartOptions.h"
#include "TableReader.h"
#include "VerifyWindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <memory>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

using listdriving::broken;
using listdriving::codes;
using listdriving::Codes;
using listdriving::listOptions;

} // namespace

class ListWindowTest : public QObject, private listdriving::DrivingFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countsAndRows_data();
    void countsAndRows();
    void wideRowKeepsEachCellInItsColumn();
    void longCellShowsItsStartWithoutCuttingALetter();
    void rowWiderThanASheetShowsASheetAndExportsWhole();
    void screenReaderReadsEveryHeader();
    void headerRowChosenReadsAgain();
    void sheetOfAWorkbookIsChosen();
    void summaryHasThousands();
    void filterShowsOnlyInvalid();
    void codeColumnCanBeChanged();
    void comparisonSaysWhichFieldDiffers();
    void comparisonAgreesWithItsTooltip_data();
    void comparisonAgreesWithItsTooltip();
    void doubleClickOpensCode();
    void tabLeavesTheTable();
    void laterVerdictIsNotCut();
    void exportReadsBackTheSame_data();
    void exportReadsBackTheSame();
    void failedExportSaysWhyAndKeepsTheOldFile_data();
    void failedExportSaysWhyAndKeepsTheOldFile();
    void badInputNamesFileAndLine_data();
    void badInputNamesFileAndLine();
    void largeFileShowsProgressAndCancels();
    void openedFromTheMainWindow();
    void fileNamedInAnyBytesOpens_data();
    void fileNamedInAnyBytesOpens();
    void fitsSmallAndScaledScreens_data();
    void fitsSmallAndScaledScreens();
};

void ListWindowTest::init() { showWindow(); }

void ListWindowTest::cleanup() { closeWindow(); }

void ListWindowTest::countsAndRows_data()
{
    const Codes &c = codes();
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("codeHeader");
    QTest::addColumn<QString>("firstSurname"); // the second column of the first row
    QTest::addColumn<int>("firstLine");

    QTest::newRow("comma") << "id,cognome,codice_fiscale\n1,ROSSI," + c.valid + "\n2,VERDI," + c.invalid + "\n"
                           << u"2 righe: 1 valida, 0 con note, 1 non valida"_s << u"codice_fiscale"_s << u"ROSSI"_s
                           << 2;
    QTest::newRow("semicolon, as Italian spreadsheets save")
        << "Cognome;Nome;Codice Fiscale\nRossi;Mario;" + c.valid + "\nNeri;Sara;" + c.noted + "\nVerdi;Luca;"
            + c.invalid + "\n"
        << u"3 righe: 1 valida, 1 con note, 1 non valida"_s << u"Codice Fiscale"_s << u"Mario"_s << 2;
    QTest::newRow("tab") << "CF\tcognome\n" + c.valid + "\tROSSI\n" + c.other + "\tBIANCHI\n"
                         << u"2 righe: 2 valide, 0 con note, 0 non valide"_s << u"CF"_s << u"ROSSI"_s << 2;
    QTest::newRow("quoted delimiter and line break")
        << "cognome;cf\n\"Rossi; Mario\";" + c.valid + "\n\"Neri\nSara\";" + c.noted + "\n"
        << u"2 righe: 1 valida, 1 con note, 0 non valide"_s << u"cf"_s << QString::fromLatin1(c.valid) << 2;
    QTest::newRow("byte order mark and CRLF")
        << "\xEF\xBB\xBF"
           "cognome,C.F.\r\nROSSI,"
            + c.valid + "\r\nVERDI," + c.invalid + "\r\n"
        << u"2 righe: 1 valida, 0 con note, 1 non valida"_s << u"C.F."_s << QString::fromLatin1(c.valid) << 2;
    QTest::newRow("Windows-1252") << "cognome;codice fiscale\nNicol\xF2;" + c.valid + "\n"
                                  << u"1 riga: 1 valida, 0 con note, 0 non valide"_s << u"codice fiscale"_s
                                  << QString::fromLatin1(c.valid) << 2;
    QTest::newRow("title and group row above the header, a blank row")
        << "Elenco del personale al 31/12/2024;;;\nDati anagrafici;;;Dati fiscali\nCognome;Nome;Nato il;Codice "
           "Fiscale\n"
           "Rossi;Mario;10/12/1985;"
            + c.valid + "\n;;;\n\nVerdi;Luca;;" + c.invalid + "\n"
        << u"2 righe: 1 valida, 0 con note, 1 non valida (2 righe vuote non contate)"_s << u"Codice Fiscale"_s
        << u"Mario"_s << 4;
    QTest::newRow("a title line without the delimiter")
        << "Dipendenti, sede di Pisa\nCognome;Codice Fiscale\nRossi;" + c.valid + "\nNeri;" + c.noted + "\n"
        << u"2 righe: 1 valida, 1 con note, 0 non valide"_s << u"Codice Fiscale"_s << QString::fromLatin1(c.valid) << 3;
    QTest::newRow("codes alone, no header") << c.valid + "\n" + c.invalid + "\n" + c.other + "\n"
                                            << u"3 righe: 2 valide, 0 con note, 1 non valida"_s << u""_s << u""_s << 1;
}

void ListWindowTest::countsAndRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, summary);
    QFETCH(QString, codeHeader);
    QFETCH(QString, firstSurname);
    QFETCH(int, firstLine);
    QVERIFY(openAndWait(write(u"list.csv"_s, bytes)));
    QCOMPARE(m_window->summaryLabel->text(), summary);
    QVERIFY(m_window->messageLabel->isHidden());
    QVERIFY(m_window->progressBar->isHidden());
    if (!codeHeader.isEmpty())
        QCOMPARE(m_window->codeColumnCombo->currentText(), codeHeader);
    QCOMPARE(shown(0, 0), QString::number(firstLine));
    if (!firstSurname.isEmpty())
        QCOMPARE(shown(0, 2), firstSurname);
    // Every row's verdict in its own column, worded as the verification window words it.
    const int verdicts = columnNamed(u"Esito"_s);
    QVERIFY(verdicts > 0);
    QStringList words;
    for (int row = 0; row < m_window->table->model()->rowCount(); ++row)
        words += shown(row, verdicts);
    const int invalid = static_cast<int>(words.count(u"Non valido"_s));
    QCOMPARE(summary.contains(u"0 non valide"_s), invalid == 0);
    QVERIFY(!m_window->table->model()->index(0, verdicts).data(Qt::DecorationRole).value<QPixmap>().isNull());
}

// The table's headers as a screen reader walks them, the corner above the row
// numbers first: it asks the model for a section that is no column.
void ListWindowTest::screenReaderReadsEveryHeader()
{
    QVERIFY(openAndWait(write(u"list.csv"_s, "Cognome;Codice\nROSSI;" + codes().valid + "\n")));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_window->table);
    QVERIFY(table);
    QStringList names;
    for (int i = 0; i < table->childCount(); ++i)
        if (QAccessibleInterface *child = table->child(i); child && child->role() == QAccessible::ColumnHeader)
            names += child->text(QAccessible::Name);
    const QAbstractItemModel *model = m_window->table->model();
    QCOMPARE(model->headerData(-1, Qt::Horizontal), QVariant());
    QCOMPARE(model->headerData(model->columnCount(), Qt::Horizontal), QVariant());
    QVERIFY2(names.contains(u"Cognome"_s) && names.contains(u"Esito"_s), qPrintable(names.join(u", "_s)));
}

// A row of many cells, wider than its header: each cell under its own column.
void ListWindowTest::wideRowKeepsEachCellInItsColumn()
{
    const Codes &c = codes();
    QByteArray row = c.valid;
    for (int i = 1; i < 40; ++i)
        row += ";c" + QByteArray::number(i);
    QVERIFY(openAndWait(write(u"wide.csv"_s, "cf;nome\n" + row + "\n" + c.invalid + ";Anna\n")));
    QCOMPARE(m_window->summaryLabel->text(), u"2 righe: 1 valida, 0 con note, 1 non valida"_s);
    for (int i = 1; i < 40; ++i)
        QCOMPARE(shown(0, 1 + i), u"c"_s + QString::number(i));
    QCOMPARE(shown(1, 2), u"Anna"_s);
    QCOMPARE(shown(1, 3), QString());
    QCOMPARE(shown(0, columnNamed(u"Esito"_s)), u"Valido"_s);
}

// A cell too long to lay out shows its start and "…"; the cut falls between
// two letters of two bytes, not inside one, and the tooltip holds more.
void ListWindowTest::longCellShowsItsStartWithoutCuttingALetter()
{
    const Codes &c = codes();
    const QString note = u"a"_s + QString(1000, u'ò');
    QVERIFY(openAndWait(write(u"long.csv"_s, "cf;nota\n" + c.valid + ";" + note.toUtf8() + "\n")));
    QCOMPARE(shown(0, 2), u"a"_s + QString(511, u'ò') + u"…"_s);
    QCOMPARE(m_window->table->model()->index(0, 2).data(Qt::ToolTipRole).toString(), note);
}

// A row of more cells than a sheet has columns shows as many as a sheet, so
// that the window's header stays quick, and is exported whole.
void ListWindowTest::rowWiderThanASheetShowsASheetAndExportsWhole()
{
    const Codes &c = codes();
    constexpr int Cells = ListModel::MostShownColumns + 3616;
    QByteArray row = c.invalid;
    for (int i = 1; i < Cells; ++i)
        row += ",c" + QByteArray::number(i);
    QVERIFY(openAndWait(write(u"wider.csv"_s, "cf\n" + c.valid + "\n" + row + "\n")));
    QCOMPARE(m_window->summaryLabel->text(), u"2 righe: 1 valida, 0 con note, 1 non valida"_s);
    QCOMPARE(m_window->model->fileColumnCount(), ListModel::MostShownColumns);
    QCOMPARE(shown(1, ListModel::MostShownColumns), u"c%1"_s.arg(ListModel::MostShownColumns - 1));
    QCOMPARE(shown(1, columnNamed(u"Esito"_s)), u"Non valido"_s);

    const QString path = m_folder.filePath(u"wider-out.csv"_s);
    m_window->exportTo(path, false);
    tables::Options options = listOptions();
    const auto exported = tables::OpenTable(QFile::encodeName(path).toStdString(), options);
    QCOMPARE(exported->header().size(), static_cast<std::size_t>(Cells) + 7);
    QCOMPARE(QString::fromStdString(exported->header()[Cells]), u"verdict"_s);
    tables::Row read;
    QVERIFY(exported->next(read));
    QCOMPARE(QString::fromStdString(read.cells.at(Cells)), u"valid"_s);
    QVERIFY(exported->next(read));
    QCOMPARE(QString::fromStdString(read.cells.at(Cells - 1)), u"c%1"_s.arg(Cells - 1));
    QCOMPARE(QString::fromStdString(read.cells.at(Cells)), u"invalid"_s);
}

// The header guessed wrong is said with the keys: the rows above it become
// the title, and the counts follow.
void ListWindowTest::headerRowChosenReadsAgain()
{
    const Codes &c = codes();
    QVERIFY(openAndWait(write(u"title.csv"_s,
        "Elenco;;\nnome;codice;altro codice\nRossi;" + c.valid + ";" + c.invalid + "\nNeri;" + c.other + ";" + c.invalid
            + "\n")));
    QCOMPARE(m_window->headerRowSpin->value(), 2);
    QCOMPARE(m_window->summaryLabel->text(), u"2 righe: 2 valide, 0 con note, 0 non valide"_s);
    QVERIFY(m_window->delimiterCombo->isVisible());
    QVERIFY(!m_window->sheetCombo->isVisible());
    // Row 1 as the header: the name row becomes a row like the others.
    QSignalSpy finished(m_window.get(), &ListWindow::loadFinished);
    m_window->headerRowSpin->setFocus();
    QTest::keyClick(m_window->headerRowSpin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m_window->headerRowSpin, u"1"_s);
    QTest::keyClick(m_window->headerRowSpin, Qt::Key_Return);
    QVERIFY(finished.wait(20000));
    QCOMPARE(m_window->headerRowSpin->value(), 1);
    QCOMPARE(m_window->summaryLabel->text(), u"3 righe: 2 valide, 0 con note, 1 non valida"_s);
    QCOMPARE(shown(0, 0), u"2"_s);
    // The third column by hand, with the header row kept.
    m_window->codeColumnCombo->setFocus();
    QTest::keyClick(m_window->codeColumnCombo, Qt::Key_End);
    QVERIFY(finished.wait(20000));
    QCOMPARE(m_window->summaryLabel->text(), u"3 righe: 0 valide, 0 con note, 3 non valide"_s);
    QCOMPARE(m_window->headerRowSpin->value(), 1);
}

// A workbook whose first sheet is its instructions opens on the list, and
// the instructions are a choice away. LibreOffice makes the workbook.
void ListWindowTest::sheetOfAWorkbookIsChosen()
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice, libreoffice-calc-nogui) is not installed");
    const Codes &c = codes();
    const auto row = [](const QList<QByteArray> &cells) {
        QByteArray text = "<table:table-row>";
        for (const QByteArray &cell : cells)
            text += "<table:table-cell><text:p>" + cell + "</text:p></table:table-cell>";
        return text + "</table:table-row>";
    };
    const QString book = write(u"book.fods"_s,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"Istruzioni\">"
            + row({"Una riga per persona"}) + row({"Il codice nella colonna C"})
            + "</table:table><table:table table:name=\"Dipendenti\">" + row({"Elenco del personale"})
            + row({"Cognome", "Nome", "Codice Fiscale"}) + row({"Rossi", "Mario", c.valid})
            + "<table:table-row><table:table-cell table:number-columns-repeated=\"3\"/></table:table-row>"
            + row({"Verdi", "Luca", c.invalid}) + row({"Neri", "Sara", c.other})
            + "</table:table></office:spreadsheet></office:body></office:document>\n");
    QProcess convert;
    convert.start(soffice,
        {u"-env:UserInstallation=file://"_s + m_folder.filePath(u"profile"_s), u"--headless"_s, u"--convert-to"_s,
            u"xlsx"_s, u"--outdir"_s, m_folder.path(), book});
    QVERIFY(convert.waitForFinished(120000));
    QCOMPARE(convert.exitCode(), 0);
    QVERIFY(openAndWait(m_folder.filePath(u"book.xlsx"_s)));
    QCOMPARE(
        m_window->summaryLabel->text(), u"3 righe: 2 valide, 0 con note, 1 non valida (1 riga vuota non contata)"_s);
    QCOMPARE(m_window->codeColumnCombo->currentText(), u"Codice Fiscale"_s);
    QTRY_VERIFY(m_window->sheetCombo->isVisible());
    QCOMPARE(m_window->sheetCombo->count(), 2);
    QCOMPARE(m_window->sheetCombo->currentText(), u"Dipendenti"_s);
    QVERIFY(!m_window->delimiterCombo->isVisible());
    QSignalSpy finished(m_window.get(), &ListWindow::loadFinished);
    m_window->sheetCombo->setFocus();
    QTest::keyClick(m_window->sheetCombo, Qt::Key_Home);
    QVERIFY(finished.wait(20000));
    QCOMPARE(m_window->sheetCombo->currentText(), u"Istruzioni"_s);
    QCOMPARE(m_window->summaryLabel->text(), u"2 righe: 0 valide, 0 con note, 2 non valide"_s);
}

void ListWindowTest::summaryHasThousands()
{
    list::Counts counts;
    counts.valid = 12301;
    counts.noted = 95;
    counts.invalid = 84;
    QCOMPARE(ListWindow::summaryText(counts), u"12.480 righe: 12.301 valide, 95 con note, 84 non valide"_s);
}

void ListWindowTest::filterShowsOnlyInvalid()
{
    const Codes &c = codes();
    QVERIFY(openAndWait(write(u"list.csv"_s,
        "cognome,cf\nROSSI," + c.valid + "\nVERDI," + c.invalid + "\nNERI," + c.noted + "\nBIANCHI," + c.invalid
            + "\n")));
    QCOMPARE(m_window->table->model()->rowCount(), 4);
    m_window->showCombo->setFocus();
    QTest::keyClick(m_window->showCombo, Qt::Key_Down);
    QCOMPARE(m_window->table->model()->rowCount(), 2);
    QCOMPARE(shown(0, 0), u"3"_s);
    QCOMPARE(shown(1, 0), u"5"_s);
    QTest::keyClick(m_window->showCombo, Qt::Key_Down);
    QCOMPARE(m_window->table->model()->rowCount(), 1);
    QCOMPARE(shown(0, 1), u"NERI"_s);
    // The summary counts the file, not what the filter shows.
    QCOMPARE(m_window->summaryLabel->text(), u"4 righe: 1 valida, 1 con note, 2 non valide"_s);
}

void ListWindowTest::codeColumnCanBeChanged()
{
    const Codes &c = codes();
    // The codes in the first column are wrong; the right ones are under a name not recognised.
    QVERIFY(openAndWait(write(u"list.csv"_s,
        "codice fiscale,vecchio\n" + c.invalid + "," + c.valid + "\n" + c.invalid + "," + c.other + "\n")));
    QCOMPARE(m_window->summaryLabel->text(), u"2 righe: 0 valide, 0 con note, 2 non valide"_s);
    QSignalSpy finished(m_window.get(), &ListWindow::loadFinished);
    m_window->codeColumnCombo->setFocus();
    QTest::keyClick(m_window->codeColumnCombo, Qt::Key_Down);
    QVERIFY(finished.wait(20000));
    QCOMPARE(m_window->codeColumnCombo->currentText(), u"vecchio"_s);
    QCOMPARE(m_window->summaryLabel->text(), u"2 righe: 2 valide, 0 con note, 0 non valide"_s);
}

void ListWindowTest::comparisonSaysWhichFieldDiffers()
{
    const Codes &c = codes();
    QVERIFY(openAndWait(write(u"people.csv"_s,
        "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Codice fiscale\n"
        "Rossi;Mario;M;10/12/1985;H501;"
            + c.valid
            + "\n"
              "Rossi;Mario;M;11/12/1985;H501;"
            + c.valid + "\n")));
    QVERIFY(m_window->comparisonCheck->isVisible());
    QCOMPARE(columnNamed(u"Confronto"_s), -1);
    QTest::mouseClick(m_window->comparisonCheck, Qt::LeftButton);
    const int comparison = columnNamed(u"Confronto"_s);
    QVERIFY(comparison > 0);
    QCOMPARE(shown(0, comparison), u"corrisponde"_s);
    QCOMPARE(shown(1, comparison), u"non corrisponde"_s);
    const QString fields = m_window->table->model()->index(1, comparison).data(Qt::ToolTipRole).toString();
    QVERIFY2(fields.contains(u"Data di nascita: non corrisponde"_s), qPrintable(fields));
    QVERIFY2(fields.contains(u"Cognome: corrisponde"_s), qPrintable(fields));
}

void ListWindowTest::comparisonAgreesWithItsTooltip_data()
{
    QTest::addColumn<QByteArray>("row"); // surname;name;sex;date;place;code
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("tipLine"); // one line the tooltip holds

    QTest::newRow("all fields match") << QByteArray("Rossi;Mario;M;10/12/1985;A562;RSSMRA85T10A562S") << u"corrisponde"_s
                                      << u"Cognome: corrisponde"_s;
    QTest::newRow("date differs") << QByteArray("Rossi;Mario;M;11/12/1985;A562;RSSMRA85T10A562S")
                                  << u"non corrisponde"_s << u"Data di nascita: non corrisponde"_s;
    QTest::newRow("wrong check character, fields match")
        << QByteArray("Rossi;Mario;M;10/12/1985;A562;RSSMRA85T10A562X") << u"codice non valido"_s
        << u"Il codice non è valido: i campi non bastano a dire che corrisponde."_s;
    QTest::newRow("short code") << QByteArray("Rossi;Mario;M;10/12/1985;A562;RSSMRA85") << u"codice non valido"_s
                                << u"Data di nascita: non verificabile"_s;
    QTest::newRow("place ceased before the birth")
        << QByteArray("Rossi;Mario;M;01/01/1984;SECONDIGLIANO;RSSMRA84A01I560G") << u"corrisponde, con nota"_s
        << u"Nota: Il codice catastale I560 non era in uso il 01/01/1984: SECONDIGLIANO (NA) dal 17/03/1861 al "
           "03/07/1926."_s;
}

// The word in the comparison column and its tooltip never say two things.
void ListWindowTest::comparisonAgreesWithItsTooltip()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, word);
    QFETCH(QString, tipLine);

    QVERIFY(openAndWait(
        write(u"people.csv"_s, "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Codice fiscale\n" + row + "\n")));
    QTest::mouseClick(m_window->comparisonCheck, Qt::LeftButton);
    const int comparison = columnNamed(u"Confronto"_s);
    QVERIFY(comparison > 0);
    QCOMPARE(shown(0, comparison), word);
    const QStringList tip
        = m_window->table->model()->index(0, comparison).data(Qt::ToolTipRole).toString().split(u'\n');
    QVERIFY2(std::any_of(tip.begin(), tip.end(), [&](const QString &line) { return line.startsWith(tipLine); }),
        qPrintable(tip.join(u" | "_s)));
    const bool anyDiffers = std::any_of(
        tip.begin(), tip.end(), [](const QString &line) { return line.contains(u": non corrisponde"_s); });
    QCOMPARE(anyDiffers, word == u"non corrisponde"_s);
}

void ListWindowTest::doubleClickOpensCode()
{
    const Codes &c = codes();
    QVERIFY(openAndWait(write(u"list.csv"_s, "cognome,cf\nROSSI," + c.valid + "\nVERDI," + c.invalid + "\n")));
    QString opened;
    m_window->setCodeOpener([&opened](const QString &code) { opened = code; });
    const QModelIndex second = m_window->table->model()->index(1, 0);
    const QPoint where = m_window->table->visualRect(second).center();
    // An item view takes a double click only after the press that begins it.
    QTest::mouseClick(m_window->table->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(m_window->table->viewport(), Qt::LeftButton, {}, where);
    QCOMPARE(opened, QString::fromLatin1(c.invalid));
}

// A person on the keyboard alone gets out of the table as out of any other
// control: the arrows move among the cells, Tab goes on, Shift+Tab goes back.
void ListWindowTest::tabLeavesTheTable()
{
    const Codes &c = codes();
    QVERIFY(openAndWait(write(u"list.csv"_s, "cognome,cf\nROSSI," + c.valid + "\nVERDI," + c.invalid + "\n")));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->table->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), m_window->table);
    m_window->table->setCurrentIndex(m_window->table->model()->index(0, 0));
    QTest::keyClick(m_window->table, Qt::Key_Right);
    QCOMPARE(m_window->table->currentIndex().column(), 1);
    QTest::keyClick(m_window->table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_window->exportButton);
    QTest::keyClick(m_window->exportButton, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), m_window->table);
    QTest::keyClick(m_window->table, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != m_window->table);
    QVERIFY(m_window->isAncestorOf(QApplication::focusWidget()));
    // Ctrl+Tab, as in Qt's own item views, leaves it too.
    m_window->table->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_window->table, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), m_window->exportButton);
}

// The columns are sized from the first rows; a verdict first met further
// down still shows whole ("Valido, con note", not "Valido, c…").
void ListWindowTest::laterVerdictIsNotCut()
{
    const Codes &c = codes();
    QByteArray file = "cognome;cf\n";
    for (int row = 0; row < 300; ++row)
        file += "ROSSI;" + c.valid + "\n";
    file += "NERI;" + c.noted + "\n";
    QVERIFY(openAndWait(write(u"list.csv"_s, file)));
    const int verdict = columnNamed(u"Esito"_s);
    QVERIFY(verdict >= 0);
    const QModelIndex noted = m_window->table->model()->index(300, verdict);
    QCOMPARE(noted.data().toString(), u"Valido, con note"_s);
    QVERIFY2(m_window->table->columnWidth(verdict) >= m_window->table->sizeHintForIndex(noted).width(),
        qPrintable(QString::number(m_window->table->columnWidth(verdict)) + u" < "_s
            + QString::number(m_window->table->sizeHintForIndex(noted).width())));
}

void ListWindowTest::exportReadsBackTheSame_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("onlyShown");
    QTest::addColumn<int>("rows");
    QTest::newRow("CSV, semicolon kept") << u"list.csv"_s << u"out.csv"_s << false << 4;
    QTest::newRow("CSV, only the invalid rows") << u"list.csv"_s << u"out.csv"_s << true << 2;
    QTest::newRow("xlsx") << u"list.csv"_s << u"out.xlsx"_s << false << 4;
}

void ListWindowTest::exportReadsBackTheSame()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(bool, onlyShown);
    QFETCH(int, rows);
    const Codes &c = codes();
    QVERIFY(openAndWait(write(input,
        "cognome;nome;cf\n\"Rossi; detto Mario\";Mario;" + c.valid + "\nVerdi;Luca;" + c.invalid + "\nNeri;Sara;"
            + c.noted + "\nBianchi;Anna;" + broken(c.other) + "\n")));
    if (onlyShown)
        m_window->showCombo->setCurrentIndex(1);
    // A name of its own for each case: under Wine a file that codfisc.exe read
    // in the case before could not be replaced at once.
    const QString path = m_folder.filePath(QString::fromLatin1(QTest::currentDataTag()).remove(u' ') + output);
    m_window->exportTo(path, onlyShown);

    // The file as it was, with the verdicts after it.
    const auto exported = tables::OpenTable(QFile::encodeName(path).toStdString(), listOptions());
    QCOMPARE(exported->dialect().delimiter, output.endsWith(u".csv"_s) ? ';' : exported->dialect().delimiter);
    const std::vector<std::string> &header = exported->header();
    QVERIFY(header.size() >= 4);
    QCOMPARE(QString::fromStdString(header[0]), u"cognome"_s);
    QCOMPARE(QString::fromStdString(header[3]), u"verdict"_s);
    // codfisc's own columns, each cell under its name: verdict to notes.
    constexpr std::size_t Added = 6;
    const auto addedCells = [](const std::vector<std::string> &cells, std::size_t from) {
        QStringList added;
        for (std::size_t i = from; i < from + Added; ++i)
            added += i < cells.size() ? QString::fromStdString(cells[i]) : QString(); // a sheet leaves empty cells out
        return added;
    };
    tables::Row row;
    QStringList verdicts;
    QList<QStringList> exportedAdded;
    QVERIFY(exported->next(row));
    if (!onlyShown) {
        QCOMPARE(QString::fromStdString(row.cells.at(0)), u"Rossi; detto Mario"_s);
        QCOMPARE(QString::fromStdString(row.cells.at(2)), QString::fromLatin1(c.valid));
    }
    do {
        verdicts += QString::fromStdString(row.cells.at(3));
        exportedAdded += addedCells(row.cells, 3);
    } while (exported->next(row));
    QCOMPARE(verdicts.size(), rows);
    QCOMPARE(verdicts.first(), onlyShown ? u"invalid"_s : u"valid"_s);

    // codfisc reads the exported file and finds the same verdicts.
    QProcess codfisc;
    codfisc.start(QStringLiteral(CODFISC_PATH), {u"check"_s, u"--csv"_s, path});
    QVERIFY(codfisc.waitForFinished(20000));
    QCOMPARE(codfisc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(codfisc.exitCode(), 1); // some codes are invalid
    const QString checked = m_folder.filePath(u"checked.csv"_s);
    write(u"checked.csv"_s, codfisc.readAllStandardOutput());
    const auto again = tables::OpenTable(QFile::encodeName(checked).toStdString(), listOptions());
    const auto verdictAt = std::find(again->header().rbegin(), again->header().rend(), "verdict");
    QVERIFY(verdictAt != again->header().rend());
    const auto codfiscVerdict = static_cast<std::size_t>(again->header().rend() - verdictAt - 1);
    QCOMPARE(addedCells(again->header(), codfiscVerdict), addedCells(header, 3));
    QStringList rechecked;
    QList<QStringList> recheckedAdded;
    while (again->next(row)) {
        rechecked += QString::fromStdString(row.cells.at(codfiscVerdict));
        recheckedAdded += addedCells(row.cells, codfiscVerdict);
    }
    QCOMPARE(rechecked, verdicts);
    QCOMPARE(recheckedAdded, exportedAdded);

    // The workbook opens in the window as the file it came from did.
    if (output.endsWith(u".xlsx"_s)) {
        const QString summary = m_window->summaryLabel->text();
        QVERIFY(openAndWait(path));
        QCOMPARE(m_window->summaryLabel->text(), summary);
        QCOMPARE(m_window->codeColumnCombo->currentText(), u"cf"_s);
    }
}

void ListWindowTest::failedExportSaysWhyAndKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<bool>("longCell");
    QTest::addColumn<bool>("sizeLimit");
    QTest::addColumn<QString>("error");

    QTest::newRow("CSV into a folder that is not there")
        << u"nessuna/out.csv"_s << QByteArray() << false << false << u"out.csv: file o cartella inesistente."_s;
    QTest::newRow("workbook into a folder that is not there")
        << u"nessuna/out.xlsx"_s << QByteArray() << false << false << u"out.xlsx: file o cartella inesistente."_s;
    QTest::newRow("workbook with a cell too long, over an old file")
        << u"long.xlsx"_s << QByteArray("the old file") << true << false
        << u"long.xlsx: una cella ha più di 32767 caratteri, il massimo di un foglio Excel; esportare in CSV."_s;
    QTest::newRow("CSV past the file-size limit, over an old file")
        << u"limited.csv"_s << QByteArray("the old file") << false << true
        << u"limited.csv: scrittura non riuscita: file troppo grande."_s;
}

// Through the export menu and the file dialog, as a person exports.
void ListWindowTest::failedExportSaysWhyAndKeepsTheOldFile()
{
    QFETCH(QString, output);
    QFETCH(QByteArray, old);
    QFETCH(bool, longCell);
    QFETCH(bool, sizeLimit);
    QFETCH(QString, error);
#if !defined(Q_OS_UNIX)
    if (sizeLimit)
        QSKIP("a file-size limit is a POSIX facility");
#endif
    const Codes &c = codes();
    QByteArray list = "cognome;nome;cf\n";
    for (int i = 0; i < 200; ++i)
        list += "Rossi;" + (longCell && i == 0 ? QByteArray(40000, 'M') : QByteArray("Mario")) + ';' + c.valid + '\n';
    QVERIFY(openAndWait(write(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + u".csv"_s, list)));
    const QString path = m_folder.filePath(output);
    if (!old.isNull())
        write(output, old);
    const QStringList before = QDir(m_folder.path()).entryList(QDir::Files);

    QStringList errors;
    ShowErrorsIn([&errors](const QString &text) { errors << text; });
    // The dialog takes the name typed; replacing a file is confirmed.
    QTimer answer;
    answer.setInterval(10);
    bool pressing = false;
    connect(&answer, &QTimer::timeout, &answer, [&path, &pressing] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            listdriving::answerFileDialog(*dialog, path, QDialogButtonBox::Save, pressing);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->button(QMessageBox::Yes)) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        }
    });
    answer.start();
#if defined(Q_OS_UNIX)
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit unlimited = limit;
    const auto noSignal = std::signal(SIGXFSZ, SIG_IGN);
    if (sizeLimit) {
        limit.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
#endif
    m_window->exportAllAction->trigger();
    QTRY_VERIFY(!errors.isEmpty());
#if defined(Q_OS_UNIX)
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, noSignal);
#endif
    answer.stop();
    ShowErrorsIn(nullptr);

    QCOMPARE(errors, QStringList{error});
    QCOMPARE(QFile::exists(path), !old.isNull());
    if (!old.isNull()) {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
    }
    // Nothing left beside it.
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), before);
}

void ListWindowTest::badInputNamesFileAndLine_data()
{
    const Codes &c = codes();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // a part of it
    QTest::addColumn<int>("rowsShown");
    QTest::newRow("unclosed quote") << u"quote.csv"_s
                                    << "cognome,cf\nROSSI," + c.valid + "\nVERDI," + c.invalid + "\n\"NERI," + c.noted
            + "\n" << u"quote.csv: riga 4"_s
                                    << 2;
    QTest::newRow("workbook that is a renamed text file")
        << u"renamed.xlsx"_s << QByteArray("PK\x03\x04 not really a zip file") << u"renamed.xlsx"_s << 0;
    QTest::newRow("missing") << u"missing.csv"_s << QByteArray() << u"missing.csv"_s << 0;
#ifndef Q_OS_WIN // Windows has no FIFO
    QTest::newRow("pipe") << u"pipe.csv"_s << QByteArray("fifo") << u"pipe.csv: non è un file ordinario"_s << 0;
#endif
}

void ListWindowTest::badInputNamesFileAndLine()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, rowsShown);
    QString path = m_folder.filePath(name);
#ifndef Q_OS_WIN
    if (bytes == "fifo")
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else
#endif
        if (!bytes.isEmpty())
        write(name, bytes);
    QVERIFY(openAndWait(path));
    QVERIFY(m_window->messageLabel->isVisible());
    QVERIFY2(m_window->messageLabel->text().contains(message), qPrintable(m_window->messageLabel->text()));
    QCOMPARE(m_window->table->model()->rowCount(), rowsShown);
    QVERIFY(m_window->progressBar->isHidden());
}

void ListWindowTest::largeFileShowsProgressAndCancels()
{
    const Codes &c = codes();
    QByteArray bytes = "id,codice_fiscale\n";
    constexpr int Rows = 400000;
    bytes.reserve(Rows * 26);
    for (int row = 1; row <= Rows; ++row)
        bytes += QByteArray::number(row) + ',' + (row % 10 == 0 ? c.invalid : c.valid) + '\n';
    const QString path = write(u"large.csv"_s, bytes);

    QSignalSpy finished(m_window.get(), &ListWindow::loadFinished);
    // Cancelled as the first rows arrive, as a person would who saw the bar.
    bool sawProgress = false;
    connect(m_window->model, &QAbstractItemModel::rowsInserted, m_window.get(), [&] {
        if (sawProgress)
            return;
        sawProgress = m_window->progressBar->isVisible() && m_window->cancelButton->isVisible();
        QTest::mouseClick(m_window->cancelButton, Qt::LeftButton);
    });
    m_window->open(path);
    QVERIFY(finished.wait(20000));
    QVERIFY(sawProgress);
    QVERIFY(m_window->progressBar->isHidden());
    const int shownRows = m_window->table->model()->rowCount();
    QVERIFY(shownRows > 0);
    QVERIFY2(shownRows < Rows, qPrintable(QString::number(shownRows)));
    QVERIFY(m_window->messageLabel->text().contains(u"annullata"_s));
    QVERIFY(m_window->summaryLabel->text().startsWith(QLocale(QLocale::Italian).toString(shownRows) + u" righe"_s));
    // Nothing more arrives after the cancel.
    QTest::qWait(200);
    QCOMPARE(m_window->table->model()->rowCount(), shownRows);
    QCOMPARE(finished.count(), 1);
}

// calcod --elenco FILE, a file dropped on the verification window, and a
// double-click that shows a row's code in the verification window.
void ListWindowTest::openedFromTheMainWindow()
{
    const Codes &c = codes();
    const QString list = write(u"staff.csv"_s, "cognome;cf\nROSSI;" + c.valid + "\nVERDI;" + c.invalid + "\n");
    listdriving::StartedMainWindow started;
    QVERIFY(started.start(QStringLiteral(REGISTER_FILE)));
    TForm1 &form = *started.form;
    const StartOptions options = ReadStartOptions({u"calcod"_s, u"--elenco"_s, list});
    QVERIFY(options.error.isEmpty());
    QVERIFY(options.list);
    ListWindow *window = form.OpenListWindow(options.listFile);
    QVERIFY(window);
    QTRY_COMPARE(window->summaryLabel->text(), u"2 righe: 1 valida, 0 con note, 1 non valida"_s);
    QVERIFY(form.actions().contains(form.VerifyListAction));

    const QModelIndex second = window->table->model()->index(1, 0);
    const QPoint where = window->table->visualRect(second).center();
    QTest::mouseClick(window->table->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(window->table->viewport(), Qt::LeftButton, {}, where);
    auto *verify = form.findChild<VerifyWindow *>();
    QVERIFY(verify);
    QTRY_VERIFY(verify->isVisible());
    QCOMPARE(verify->codeField->text(), QString::fromLatin1(c.invalid));
    QVERIFY(verify->actions().contains(form.VerifyListAction));

    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(list)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(verify, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(verify, &drop);
    QTRY_COMPARE(form.findChildren<ListWindow *>().size(), 2);
}

void ListWindowTest::fileNamedInAnyBytesOpens_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("dropped");
    for (const bool dropped : {false, true}) {
        const char *how = dropped ? "dropped on the main window" : "calcod --elenco";
        QTest::addRow("an accent in UTF-8, %s", how) << QByteArray("Dipend\xC3\xA8nti.csv") << dropped;
#ifndef Q_OS_WIN // a name there is UTF-16, and always Unicode
        QTest::addRow("a Windows-1252 byte that is not UTF-8, %s", how) << QByteArray("\xE8lenco.csv") << dropped;
#endif
    }
}

// A name is the system's bytes, whatever they spell: the window opens the
// file by them, from the command line and from a file manager's drop, and
// reads it again by them.
void ListWindowTest::fileNamedInAnyBytesOpens()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, dropped);
    const Codes &c = codes();
    const QByteArray file = SystemFileName(m_folder.path()) + '/' + name;
    {
        std::ofstream out(FileSystemPath(file), std::ios::binary);
        out << "cognome;cf\nROSSI;" << c.valid.constData() << "\nVERDI;" << c.invalid.constData() << "\n";
        out.close();
        QVERIFY(out.good());
    }
    // QDir does not see a name it cannot decode, nor remove it with the folder.
    const auto removed = qScopeGuard([&file] {
        std::error_code unused;
        std::filesystem::remove(FileSystemPath(file), unused);
    });
    listdriving::StartedMainWindow started;
    QVERIFY(started.start(QStringLiteral(REGISTER_FILE)));
    TForm1 &form = *started.form;
    if (dropped) {
        // As a file manager sends it: the name's bytes percent-encoded.
        QMimeData data;
#ifdef Q_OS_WIN
        data.setData(u"text/uri-list"_s, QUrl::fromLocalFile(ShownFileName(file)).toEncoded() + "\r\n");
#else
        data.setData(u"text/uri-list"_s, "file://" + file.toPercentEncoding("/") + "\r\n");
#endif
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &drop);
    } else {
        // What main() hands over: Qt's arguments, and the same as bytes.
        const QList<QByteArray> names = {"calcod", "--elenco", file};
        QStringList arguments;
        for (const QByteArray &argument : names)
            arguments += ShownFileName(argument);
        const StartOptions options = ReadStartOptions(arguments, names);
        QVERIFY(options.error.isEmpty());
        QCOMPARE(options.listFile, file);
        QVERIFY(form.OpenListWindow(options.listFile));
    }
    QTRY_COMPARE(form.findChildren<ListWindow *>().size(), 1);
    ListWindow *window = form.findChildren<ListWindow *>().first();
    QTRY_COMPARE(window->summaryLabel->text(), u"2 righe: 1 valida, 0 con note, 1 non valida"_s);
    QVERIFY2(window->messageLabel->isHidden(), qPrintable(window->messageLabel->text()));
    QVERIFY(window->windowTitle().endsWith(ShownFileName(name)));
    // Read again with another code column, by the same bytes.
    QSignalSpy finished(window, &ListWindow::loadFinished);
    window->codeColumnCombo->setFocus();
    QTest::keyClick(window->codeColumnCombo, Qt::Key_Home);
    QVERIFY(finished.wait(20000));
    QCOMPARE(window->summaryLabel->text(), u"2 righe: 0 valide, 0 con note, 2 non valide"_s);
    QVERIFY2(window->messageLabel->isHidden(), qPrintable(window->messageLabel->text()));
}

void ListWindowTest::fitsSmallAndScaledScreens_data()
{
    // The room a screen leaves in Qt's scaled pixels, less a window
    // manager's frame (a title bar and thin borders).
    QTest::addColumn<QSize>("room");
    QTest::newRow("1024x768 at 1.5") << QSize(1024 * 2 / 3, 768 * 2 / 3) - QSize(8, 36);
    QTest::newRow("1024x768 at 2") << QSize(1024 / 2, 768 / 2) - QSize(8, 36);
    QTest::newRow("1366x768 at 2") << QSize(1366 / 2, 768 / 2) - QSize(8, 36);
    QTest::newRow("1920x1080 at 2") << QSize(1920 / 2, 1080 / 2) - QSize(8, 36);
}

void ListWindowTest::fitsSmallAndScaledScreens()
{
    QFETCH(QSize, room);
    // Every control shown: persons' fields for the comparison, a delimited
    // file for the delimiter and the encoding, a long code column name.
    const Codes &c = codes();
    QVERIFY(openAndWait(write(u"persone.csv"_s,
        "Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Codice fiscale del dipendente o del collaboratore\n"
        "Rossi;Mario;M;10/12/1985;Roma;"
            + c.valid + "\n")));
    QVERIFY(m_window->comparisonCheck->isVisible());
    QVERIFY(m_window->delimiterCombo->isVisible());
    m_window->resize(room);
    QTRY_COMPARE(m_window->size(), room);
    QCoreApplication::sendPostedEvents();
    const QRect inside = m_window->rect();
    for (QWidget *control : std::initializer_list<QWidget *>{m_window->headerRowSpin, m_window->delimiterCombo,
             m_window->encodingCombo, m_window->showCombo, m_window->codeColumnCombo, m_window->comparisonCheck,
             m_window->table, m_window->exportButton, m_window->closeButton, m_window->summaryLabel}) {
        const QRect place(control->mapTo(m_window.get(), QPoint(0, 0)), control->size());
        QVERIFY2(inside.contains(place),
            qPrintable(control->accessibleName() + u" at "_s + QString::number(place.x()) + u","_s
                + QString::number(place.y()) + u" "_s + QString::number(place.width()) + u"x"_s
                + QString::number(place.height()) + u" outside "_s + QString::number(room.width()) + u"x"_s
                + QString::number(room.height())));
        QVERIFY2(place.width() >= control->minimumSizeHint().width(), qPrintable(control->accessibleName()));
    }
    QVERIFY(m_window->table->height() >= 3 * m_window->table->verticalHeader()->defaultSectionSize());
    // Those controls do not overlap.
    QVERIFY(m_window->closeButton->geometry().top() >= m_window->table->geometry().bottom());
    QVERIFY(m_window->table->geometry().top()
        >= m_window->comparisonCheck->mapTo(m_window.get(), QPoint(0, m_window->comparisonCheck->height())).y());
}

QTEST_MAIN(ListWindowTest)
#include "ListWindowTest.moc"
