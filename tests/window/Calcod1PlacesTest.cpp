// The window with a newer list of places: taken in, the selector offers the
// new municipality and the About panel says the list's date; a broken file is
// reported and changes nothing.
#include "Calcod1.h"
#include "ErrorReport.h"
#include "ListInUse.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class Calcod1PlacesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newerListIsOffered();
    void brokenFileChangesNothing_data();
    void brokenFileChangesNothing();
    void olderArchiveIsAskedFor_data();
    void olderArchiveIsAskedFor();
    void pickAfterAnotherProgramTookInAList();

private:
    QStringList offeredFor(const QString &typed);
    QMessageBox *boxSaying(const QString &text) const;

    QString m_startFolder = QDir::currentPath();
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
};

void Calcod1PlacesTest::init()
{
    if (!QFile::exists(QStringLiteral(ARCHIVE_2026)))
        QSKIP("the register sources are not at hand");
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir::setCurrent(m_folder->path()));
    // A portable copy: the shipped register in the working directory.
    QVERIFY(QFile::copy(QStringLiteral(REGISTER_DIR "/cdcmn.cff"), u"cdcmn.cff"_s));
    QFile::setPermissions(u"cdcmn.cff"_s, QFile::ReadOwner | QFile::WriteOwner);
    m_errors.clear();
    ShowErrorsIn([this](const QString &text) { m_errors << text; });
    m_form = std::make_unique<TForm1>(TFileFolders{{}, {}, {}, true});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void Calcod1PlacesTest::cleanup()
{
    m_form.reset();
    ShowErrorsIn(nullptr);
    places::UseList(nullptr);
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

QStringList Calcod1PlacesTest::offeredFor(const QString &typed)
{
    QLineEdit *edit = m_form->ComboBox1->lineEdit();
    edit->clear();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, typed);
    QCompleter *finder = m_form->ComboBox1->completer();
    QStringList rows;
    if (!QTest::qWaitFor([&] { return finder->popup()->isVisible(); }, 2000))
        return rows;
    for (int row = 0; row < finder->popup()->model()->rowCount(); ++row)
        rows << finder->popup()->model()->index(row, 0).data().toString();
    QTest::keyClick(finder->popup(), Qt::Key_Escape);
    return rows;
}

void Calcod1PlacesTest::newerListIsOffered()
{
    QCOMPARE(m_form->PlacesLabel->text(), u"Comuni al 04/06/2026 (ANPR, ISTAT)"_s);
    QVERIFY(!offeredFor(u"nuovo borg"_s).contains(u"NUOVO BORGO   VI"_s));

    QFile archive(QStringLiteral(ARCHIVE_2026));
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QFile newer(u"newer.csv"_s);
    QVERIFY(newer.open(QIODevice::WriteOnly));
    newer.write(archive.readAll());
    newer.write("90001,2026-09-01,9999-12-31,024999,M999,NUOVO BORGO,NUOVO BORGO,,,90001,024,05,VI,A,VI,,2026-09-01,\n");
    newer.close();

    m_form->UpdatePlacesFrom(m_folder->filePath(u"newer.csv"_s));
    // The confirmation, shown without stopping the window.
    QMessageBox *box = m_form->findChild<QMessageBox *>();
    QVERIFY(box);
    QVERIFY(box->text().contains(u"01/09/2026"_s));
    box->close();

    QCOMPARE(m_form->PlacesLabel->text(), u"Comuni al 01/09/2026, da newer.csv"_s);
    QCOMPARE(offeredFor(u"nuovo borg"_s), QStringList{u"NUOVO BORGO   VI"_s});
    QVERIFY(QFile::exists(u"cdcmn.cff.bak"_s));
    QVERIFY(m_errors.isEmpty());

    m_form->ResetPlaces();
    QCOMPARE(m_form->PlacesLabel->text(), u"Comuni al 04/06/2026 (ANPR, ISTAT)"_s);
    QVERIFY(!offeredFor(u"nuovo borg"_s).contains(u"NUOVO BORGO   VI"_s));
}

void Calcod1PlacesTest::brokenFileChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");
#ifndef Q_OS_WIN // Windows has no /dev
    QTest::newRow("a device") << u"/dev/zero"_s << u"non è un file normale"_s;
#endif
    QTest::newRow("no such file") << u"missing.csv"_s << u"lettura non riuscita"_s;
    QTest::newRow("not the archive") << QStringLiteral(REGISTER_DIR "/cdcmn.cff")
                                     << u"non è l'archivio dei comuni dell'ANPR"_s;
}

void Calcod1PlacesTest::brokenFileChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, said);
    const QString label = m_form->PlacesLabel->text();
    const QStringList before = offeredFor(u"roma"_s);

    m_form->UpdatePlacesFrom(file);
    QTRY_COMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.front().contains(u"Elenco dei comuni non aggiornato"_s), qPrintable(m_errors.front()));
    QVERIFY2(m_errors.front().contains(said), qPrintable(m_errors.front()));
    QCOMPARE(m_form->PlacesLabel->text(), label);
    QCOMPARE(offeredFor(u"roma"_s), before);
    QVERIFY(!QFile::exists(u"comuni.tsv"_s));
    m_errors.clear();
}

QMessageBox *Calcod1PlacesTest::boxSaying(const QString &text) const
{
    for (QMessageBox *box : m_form->findChildren<QMessageBox *>())
        if (box->isVisible() && box->text().contains(text))
            return box;
    return nullptr;
}

void Calcod1PlacesTest::olderArchiveIsAskedFor_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("declined") << false;
    QTest::newRow("confirmed") << true;
}

// An archive older than the list in use is taken only when confirmed, in a
// question that names both dates.
void Calcod1PlacesTest::olderArchiveIsAskedFor()
{
    QFETCH(bool, confirmed);
    QVERIFY(QFile::copy(QStringLiteral(ARCHIVE_2024), u"older.csv"_s));
    const QString label = m_form->PlacesLabel->text();

    m_form->UpdatePlacesFrom(m_folder->filePath(u"older.csv"_s));
    QMessageBox *question = nullptr;
    QTRY_VERIFY((question = boxSaying(u"più vecchio"_s)) != nullptr);
    QVERIFY2(question->text().contains(u"31/05/2024"_s), qPrintable(question->text()));
    QVERIFY2(question->text().contains(u"04/06/2026"_s), qPrintable(question->text()));
    QCOMPARE(m_form->PlacesLabel->text(), label);
    QVERIFY(!QFile::exists(u"comuni.tsv"_s));

    QTest::mouseClick(question->button(confirmed ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
    if (!confirmed) {
        QTRY_VERIFY(boxSaying(u"più vecchio"_s) == nullptr);
        QCOMPARE(m_form->PlacesLabel->text(), label);
        QVERIFY(!QFile::exists(u"comuni.tsv"_s));
    } else {
        QTRY_COMPARE(m_form->PlacesLabel->text(), u"Comuni al 31/05/2024, da older.csv"_s);
        // M439, which the older archive lacks, stays and is named.
        QMessageBox *summary = nullptr;
        QTRY_VERIFY((summary = boxSaying(u"aggiornato al 31/05/2024"_s)) != nullptr);
        QVERIFY2(summary->text().contains(u"Il codice M439, che l'archivio non ha, resta"_s), qPrintable(summary->text()));
        QCOMPARE(offeredFor(u"castegnero n"_s), QStringList{u"CASTEGNERO NANTO   VI"_s});
    }
    QVERIFY(m_errors.isEmpty());
}

// Another program takes in a list while the window is open: the next pick
// is the entry listed, never a record of the other list, and the window says
// so and takes that list in.
void Calcod1PlacesTest::pickAfterAnotherProgramTookInAList()
{
    QFile archive(QStringLiteral(ARCHIVE_2026));
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QFile newer(u"newer.csv"_s);
    QVERIFY(newer.open(QIODevice::WriteOnly));
    newer.write(archive.readAll());
    // Early in the register's order: every later record moves one place on.
    newer.write("90001,2026-09-01,9999-12-31,024999,M999,ABACO NUOVO,ABACO NUOVO,,,90001,024,05,VI,A,VI,,2026-09-01,\n");
    newer.close();

    QProcess codfisc;
    codfisc.setWorkingDirectory(m_folder->path());
    codfisc.start(QStringLiteral(CODFISC_PATH), {u"places"_s, u"import"_s, u"newer.csv"_s});
    QVERIFY(codfisc.waitForFinished(30000));
    QCOMPARE(codfisc.exitCode(), 0);
    QVERIFY(QFile::exists(u"comuni.tsv"_s));

    QLineEdit *edit = m_form->ComboBox1->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, u"melito irpino"_s);
    QCompleter *finder = m_form->ComboBox1->completer();
    QTRY_VERIFY(finder->popup()->isVisible());
    QTest::keyClick(finder->popup(), Qt::Key_Down);
    QTest::keyClick(finder->popup(), Qt::Key_Return);

    QTRY_COMPARE(m_form->Edit6->text(), u"F110"_s);
    QCOMPARE(m_form->Label17->text(), u"MELITO IRPINO"_s);
    QCOMPARE(m_form->ComboBox1->currentText(), u"MELITO IRPINO   AV"_s);
    QTRY_VERIFY(boxSaying(u"Un altro programma ha preso un altro elenco dei comuni, al 01/09/2026"_s) != nullptr);
    QCOMPARE(m_form->PlacesLabel->text(), u"Comuni al 01/09/2026, da newer.csv"_s);
    QCOMPARE(offeredFor(u"abaco nuov"_s), QStringList{u"ABACO NUOVO   VI"_s});
    QVERIFY(m_errors.isEmpty());
}

QTEST_MAIN(Calcod1PlacesTest)
#include "Calcod1PlacesTest.moc"
