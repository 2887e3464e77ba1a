// Runs the program the way an installation holds it (bin/calcod beside
// share/calcod/cdcmn.cff; on Windows calcod.exe beside data\cdcmn.cff), from a
// working folder of its own, and looks where its files were read and written.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

#ifdef Q_OS_WIN
const QString ProgramName = u"calcod.exe"_s;
const QString InstalledProgram = u"/calcod.exe"_s;
const QString InstalledRegister = u"/data/cdcmn.cff"_s;
#else
const QString ProgramName = u"calcod"_s;
const QString InstalledProgram = u"/bin/calcod"_s;
const QString InstalledRegister = u"/share/calcod/cdcmn.cff"_s;
#endif

// Windows programs end their lines with CR LF.
QString outputOf(QProcess &run) { return QString::fromLocal8Bit(run.readAllStandardOutput()).remove(u'\r'); }

QByteArray positionBytes(qint32 left, qint32 top)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(left, bytes.data());
    qToLittleEndian(top, bytes.data() + 4);
    return bytes;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool copyFile(const QString &from, const QString &to)
{
    return QDir().mkpath(QFileInfo(to).path()) && QFile::copy(from, to);
}

} // namespace

class InstalledFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void filesAreFoundWhereTheRunExpectsThem_data();
    void filesAreFoundWhereTheRunExpectsThem();
    void helpShowsTheCommand();
    void helpEndsInItalian_data();
    void helpEndsInItalian();
    void oneNameInTheBuild();
};

enum class Where { Working, Installed, Config };

void InstalledFilesTest::filesAreFoundWhereTheRunExpectsThem_data()
{
    QTest::addColumn<bool>("registerInWorkingFolder");
    QTest::addColumn<bool>("registerInstalled");
    QTest::addColumn<QByteArray>("storedPosition"); // in the configuration folder before the run
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("registerFolder");
    QTest::addColumn<int>("positionFolder");
    QTest::addColumn<QByteArray>("positionAfter");
    QTest::addColumn<bool>("relativeXdgFolders"); // XDG_CONFIG_HOME and XDG_DATA_HOME set to relative paths

    const QByteArray design = positionBytes(207, 105);
    QTest::newRow("started from the menu")
        << false << true << QByteArray() << 0 << int(Where::Installed) << int(Where::Config) << design << false;
    QTest::newRow("position kept in the configuration folder")
        << false << true << positionBytes(-40, 612) << 0 << int(Where::Installed) << int(Where::Config)
        << positionBytes(-40, 612) << false;
    QTest::newRow("portable copy") << true << false << QByteArray() << 0 << int(Where::Working) << int(Where::Working)
                                   << design << false;
    QTest::newRow("portable copy beside an installation")
        << true << true << positionBytes(10, 20) << 0 << int(Where::Working) << int(Where::Working) << design << false;
    QTest::newRow("register missing everywhere")
        << false << false << QByteArray() << 1 << int(Where::Installed) << int(Where::Config) << design << false;
    // Ignored, as the XDG rules say: the home's .config, nothing in the working folder.
    QTest::newRow("relative XDG folders")
        << false << true << QByteArray() << 0 << int(Where::Installed) << int(Where::Config) << design << true;
}

void InstalledFilesTest::filesAreFoundWhereTheRunExpectsThem()
{
    QFETCH(bool, registerInWorkingFolder);
    QFETCH(bool, registerInstalled);
    QFETCH(QByteArray, storedPosition);
    QFETCH(int, exitCode);
    QFETCH(int, registerFolder);
    QFETCH(int, positionFolder);
    QFETCH(QByteArray, positionAfter);
    QFETCH(bool, relativeXdgFolders);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString prefix = root.filePath(u"prefix"_s);
    const QString working = root.filePath(u"working"_s);
    const QString home = root.filePath(u"home"_s);
    const QString config = root.filePath(u"home/.config"_s);
#ifdef Q_OS_WIN
    if (positionFolder == int(Where::Config))
        QSKIP("Windows's configuration folder is the user's own AppData, which a test cannot move aside");
#endif
    const QString program = prefix + InstalledProgram;
    const QString installedRegister = prefix + InstalledRegister;
    QVERIFY(QDir().mkpath(working) && QDir().mkpath(home));
    QVERIFY(copyFile(QStringLiteral(CALCOD_PROGRAM), program));
    if (registerInstalled)
        QVERIFY(copyFile(QStringLiteral(REGISTER_FILE), installedRegister));
    if (registerInWorkingFolder)
        QVERIFY(copyFile(QStringLiteral(REGISTER_FILE), working + u"/cdcmn.cff"_s));
    const QString configPosition = config + u"/calcod/config.ini"_s;
    if (!storedPosition.isEmpty()) {
        QVERIFY(QDir().mkpath(config + u"/calcod"_s));
        QFile stored(configPosition);
        QVERIFY(stored.open(QIODevice::WriteOnly));
        stored.write(storedPosition);
    }

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home);
    environment.insert(u"XDG_CONFIG_HOME"_s, relativeXdgFolders ? u".config"_s : config);
    if (relativeXdgFolders)
        environment.insert(u"XDG_DATA_HOME"_s, u"share"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(working);
    run.start(program, {u"--self-test"_s});
    QVERIFY2(run.waitForFinished(60000), qPrintable(run.errorString()));
    const QString output = outputOf(run);
    const QString errors = QString::fromLocal8Bit(run.readAllStandardError()).remove(u'\r');
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.exitCode() == exitCode, qPrintable(output + errors));

    const QString workingFile = QDir(working).canonicalPath() + u"/"_s;
    const QString expectedRegister
        = registerFolder == int(Where::Working) ? workingFile + u"cdcmn.cff"_s : QDir::cleanPath(installedRegister);
    QVERIFY2(output.contains(u"register: "_s + QDir::toNativeSeparators(expectedRegister) + u'\n'), qPrintable(output));
    const QString entries = exitCode == 0 ? u"entries: 10061\n"_s : u"entries: 0\n"_s;
    QVERIFY2(output.contains(entries), qPrintable(output));
    if (exitCode != 0)
        QVERIFY2(errors.contains(u"calcod: File not found.\n"_s), qPrintable(errors));

    const QString expectedPosition
        = positionFolder == int(Where::Working) ? working + u"/config.ini"_s : configPosition;
    QCOMPARE(contents(expectedPosition), positionAfter);
    // Nothing lands in the home folder, nor in a working folder that is not a copy.
    QVERIFY(!QFile::exists(home + u"/config.ini"_s));
    if (positionFolder != int(Where::Working))
        QCOMPARE(QDir(working).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    // A portable copy keeps to itself and leaves the configuration folder alone.
    if (positionFolder == int(Where::Working) && storedPosition.isEmpty())
        QVERIFY(!QFileInfo::exists(config + u"/calcod"_s));
    if (!storedPosition.isEmpty() && positionFolder == int(Where::Working))
        QCOMPARE(contents(configPosition), storedPosition);
}

// The examples are typed as they stand: with the command's own name.
void InstalledFilesTest::helpShowsTheCommand()
{
    QProcess run;
    run.start(QStringLiteral(CALCOD_PROGRAM), {u"--help"_s});
    QVERIFY2(run.waitForFinished(60000), qPrintable(run.errorString()));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    const QString help = outputOf(run);
    const qsizetype examples = help.indexOf(u"Esempi:\n"_s);
    QVERIFY2(examples >= 0, qPrintable(help));
    const QStringList lines = help.mid(examples).split(u'\n', Qt::SkipEmptyParts).mid(1);
    QVERIFY(lines.size() >= 3);
    for (const QString &line : lines)
        QVERIFY2(line == u"  calcod"_s || line.startsWith(u"  calcod "_s), qPrintable(line));
}

void InstalledFilesTest::helpEndsInItalian_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("qtOptions");

    QTest::newRow("--help") << u"--help"_s << false;
    QTest::newRow("-h") << u"-h"_s << false;
    QTest::newRow("--help-all") << u"--help-all"_s << true;
}

// Every help prints, in Italian, and the program ends without a window.
void InstalledFilesTest::helpEndsInItalian()
{
    QFETCH(QString, option);
    QFETCH(bool, qtOptions);

    QProcess run;
    run.start(QStringLiteral(CALCOD_PROGRAM), {option});
    const bool ended = run.waitForFinished(30000);
    if (!ended)
        run.kill();
    QVERIFY2(ended, "the program did not end");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    const QString help = outputOf(run);
    QVERIFY2(help.contains(u"  -h, --help     Mostra questo aiuto ed esce.\n"_s), qPrintable(help));
    QVERIFY2(help.contains(u"--help-all     Mostra l'aiuto"_s), qPrintable(help));
    QCOMPARE(help.contains(u"Opzioni comuni ai programmi Qt:\n  -platform NOME"_s), qtOptions);
    for (const QString &english : {u"Displays"_s, u"Qt specific"_s, u"commandline"_s})
        QVERIFY2(!help.contains(english), qPrintable(help));
}

// Two programs whose names differ only in case would overwrite each other on
// a file system that ignores case.
void InstalledFilesTest::oneNameInTheBuild()
{
    const QFileInfo program(QStringLiteral(CALCOD_PROGRAM));
    QCOMPARE(program.fileName(), ProgramName);
    QStringList lowerCase;
    for (const QString &name : program.dir().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        lowerCase += name.toLower();
    QCOMPARE(lowerCase.count(ProgramName), 1);
}

QTEST_GUILESS_MAIN(InstalledFilesTest)
#include "InstalledFilesTest.moc"
