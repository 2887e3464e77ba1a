#include "Application.h"
#include "Calcod1.h"
#include "ComuneRegister.h"
#include "SelectorKeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

// The selector on the shipped register, typed into as a person would.
class ComuneSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void findsAsPeopleWrite_data();
    void findsAsPeopleWrite();
    void startingRowsStayFirst();
    void leavingTakesWhatEnterTakes_data();
    void leavingTakesWhatEnterTakes();
    void nonsenseOpensNoList();
    void longNamesShownWhole();

private:
    QComboBox *typeIntoSelector(const QString &typed);

    QString m_startFolder;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TForm1> m_form;
};

void ComuneSearchTest::init()
{
    m_startFolder = QDir::currentPath();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(
        QFile::copy(QStringLiteral(FULL_REGISTER), m_folder->filePath(QString::fromLatin1(ComuneRegisterFileName))));
    QVERIFY(QDir::setCurrent(m_folder->path()));
    m_form = std::make_unique<TForm1>();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void ComuneSearchTest::cleanup()
{
    m_form.reset();
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

QComboBox *ComuneSearchTest::typeIntoSelector(const QString &typed)
{
    QComboBox *combo = m_form->ComboBox1;
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    typeText(combo->lineEdit(), typed);
    return combo;
}

void ComuneSearchTest::findsAsPeopleWrite_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("row");   // the row to take, as the list shows it
    QTest::addColumn<int>("first");     // at most this far down the list
    QTest::addColumn<QString>("entry"); // what the selector then holds
    QTest::addColumn<QString>("code");

    QTest::newRow("German name") << u"bozen"_s << u"BOZEN → BOLZANO/BOZEN   BZ"_s << 0 << u"BOLZANO   BZ"_s
                                 << u"A952"_s;
    QTest::newRow("German name, Brixen") << u"Brixen"_s << u"BRIXEN → BRESSANONE/BRIXEN   BZ"_s << 0
                                         << u"BRESSANONE   BZ"_s << u"B160"_s;
    QTest::newRow("Slovene name") << u"gorica"_s << u"GORICA → GORIZIA/GORICA   GO"_s << 0 << u"GORIZIA   GO"_s
                                  << u"E098"_s;
    QTest::newRow("French name") << u"aoste"_s << u"AOSTE → AOSTA/AOSTE   AO"_s << 0 << u"AOSTA   AO"_s << u"A326"_s;
    QTest::newRow("Reggio Emilia") << u"reggio emilia"_s << u"REGGIO EMILIA → REGGIO NELL'EMILIA   RE"_s << 0
                                   << u"REGGIO NELL'EMILIA   RE"_s << u"H223"_s;
    QTest::newRow("Reggio Calabria") << u"Reggio Calabria"_s << u"REGGIO CALABRIA → REGGIO DI CALABRIA   RC"_s << 0
                                     << u"REGGIO DI CALABRIA   RC"_s << u"H224"_s;
    QTest::newRow("Forlì, as always") << u"forlì"_s << u"FORLÌ   FC"_s << 0 << u"FORLÌ   FC"_s << u"D704"_s;
    QTest::newRow("Pesaro, as always") << u"pesaro"_s << u"PESARO   PU"_s << 0 << u"PESARO   PU"_s << u"G479"_s;
    QTest::newRow("one typo") << u"sovizo"_s << u"SOVIZZO   VI"_s << 1 << u"SOVIZZO   VI"_s << u"M436"_s;
    QTest::newRow("one typo, the code before the merger")
        << u"sovizo"_s << u"SOVIZZO → SOVIZZO (-2024)   VI"_s << 2 << u"SOVIZZO (-2024)   VI"_s << u"I879"_s;
    QTest::newRow("one typo, a letter doubled")
        << u"bressanonne"_s << u"BRESSANONE   BZ"_s << 0 << u"BRESSANONE   BZ"_s << u"B160"_s;
    QTest::newRow("name with province") << u"monza (mb)"_s << u"MONZA   MB"_s << 0 << u"MONZA   MB"_s << u"F704"_s;
    QTest::newRow("name with a province it had")
        << u"monza (mi)"_s << u"MONZA   MB"_s << 0 << u"MONZA   MB"_s << u"F704"_s;
    // The register keeps 20 characters of a name; the list and the field show it whole.
    QTest::newRow("whole of a name the register cuts") << u"san felice del benaco"_s << u"SAN FELICE DEL BENACO   BS"_s
                                                       << 0 << u"SAN FELICE DEL BENACO   BS"_s << u"H838"_s;
    QTest::newRow("a cut name found by its start") << u"sant'agata di mil"_s << u"SANT'AGATA DI MILITELLO   ME"_s << 0
                                                   << u"SANT'AGATA DI MILITELLO   ME"_s << u"I199"_s;
    QTest::newRow("San Felice, exact first")
        << u"san felice"_s << u"SAN FELICE   BZ"_s << 0 << u"SAN FELICE   BZ"_s << u"H837"_s;
    QTest::newRow("a former name of a state") << u"persia"_s << u"PERSIA → IRAN   EE"_s << 0 << u"IRAN   EE"_s
                                              << u"Z224"_s;
    QTest::newRow("a common name of a state") << u"gran bretagna"_s << u"GRAN BRETAGNA → REGNO UNITO   EE"_s << 0
                                              << u"REGNO UNITO   EE"_s << u"Z114"_s;
    QTest::newRow("a territory of the agency's codes") << u"tokelau"_s << u"TOKELAU   EE"_s << 0 << u"TOKELAU   EE"_s
                                                       << u"Z727"_s;
    QTest::newRow("a place name typed with a decomposed accent")
        << u"paterno\u0300"_s << u"PATERNÒ   CT"_s << 0 << u"PATERNÒ   CT"_s << u"G371"_s;
}

void ComuneSearchTest::findsAsPeopleWrite()
{
    QFETCH(QString, typed);
    QFETCH(QString, row);
    QFETCH(int, first);
    QFETCH(QString, entry);
    QFETCH(QString, code);

    QComboBox *combo = typeIntoSelector(typed);
    QAbstractItemView *list = combo->completer()->popup();
    QTRY_VERIFY(list->isVisible());
    const QStringList rows = offered(*combo);
    const int at = static_cast<int>(rows.indexOf(row));
    QVERIFY2(at >= 0 && at <= first, qPrintable(rows.mid(0, 8).join(u" | "_s)));
    // Return alone takes the first row; Down first highlights the first row.
    for (int i = 0; i < (at == 0 ? 0 : at + 1); ++i)
        QTest::keyClick(keyTarget(combo->lineEdit()), Qt::Key_Down);
    QTest::keyClick(keyTarget(combo->lineEdit()), Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentText(), entry);
    QCOMPARE(m_form->Edit6->text(), code);
}

void ComuneSearchTest::leavingTakesWhatEnterTakes_data()
{
    QTest::addColumn<QString>("before"); // a place chosen first, or none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");

    QTest::newRow("Secondigliano after Roma") << u"roma"_s << u"Secondigliano"_s << u"SECONDIGLIANO   NA"_s << u"I560"_s;
    QTest::newRow("Roma on a fresh window") << QString() << u"Roma"_s << u"ROMA   RM"_s << u"H501"_s;
    QTest::newRow("one typo") << u"roma"_s << u"secondiglano"_s << u"SECONDIGLIANO   NA"_s << u"I560"_s;
    QTest::newRow("a name the register cuts, typed whole")
        << QString() << u"Sant'Agata di Militello"_s << u"SANT'AGATA DI MILITELLO   ME"_s << u"I199"_s;
}

// A whole name typed and left with Tab is taken, whatever was chosen before.
void ComuneSearchTest::leavingTakesWhatEnterTakes()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    QFETCH(QString, code);

    QComboBox *combo = m_form->ComboBox1;
    if (!before.isEmpty()) {
        typeIntoSelector(before);
        QTRY_VERIFY(combo->completer()->popup()->isVisible());
        QTest::keyClick(keyTarget(combo->lineEdit()), Qt::Key_Return);
        QTRY_VERIFY(!m_form->Edit6->text().isEmpty());
        QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    } else {
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    }
    typeText(combo->lineEdit(), typed);
    QTest::keyClick(keyTarget(combo->lineEdit()), Qt::Key_Tab);
    QTRY_VERIFY(!combo->hasFocus());
    QTRY_VERIFY(!combo->completer()->popup()->isVisible());
    QCOMPARE(combo->currentText(), entry);
    QCOMPARE(m_form->Edit6->text(), code);
    QCOMPARE(m_form->Label17->text(), entry.section(u"   "_s, 0, 0));
    // Longer than the field, the name left shows its start.
    QCOMPARE(combo->lineEdit()->cursorPosition(), 0);
}

// Names the register cuts at 20 characters are whole in the finder's list
// and in the selector's own, each row as wide as its text.
void ComuneSearchTest::longNamesShownWhole()
{
    QComboBox *combo = typeIntoSelector(u"san giorgio della"_s);
    QAbstractItemView *finder = combo->completer()->popup();
    QTRY_VERIFY(finder->isVisible());
    const QStringList rows = offered(*combo);
    QVERIFY2(rows.contains(u"SAN GIORGIO DELLA RICHINVELDA   PN"_s), qPrintable(rows.join(u" | "_s)));
    for (const QString &row : rows)
        QVERIFY2(finder->viewport()->width() >= finder->fontMetrics().horizontalAdvance(row), qPrintable(row));
    QTest::keyClick(keyTarget(combo->lineEdit()), Qt::Key_Escape);
    QTRY_VERIFY(!finder->isVisible());

    // The arrow opens the whole list.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    int longest = 0;
    for (int row = 0; row < combo->count(); ++row)
        longest = std::max(longest, list->fontMetrics().horizontalAdvance(combo->itemText(row)));
    QVERIFY(combo->findText(u"SAN GIORGIO DELLA RICHINVELDA   PN"_s) >= 0);
    QVERIFY(combo->findText(u"SANT'AGATA DI MILITELLO   ME"_s) >= 0);
    QVERIFY2(
        list->viewport()->width() >= longest, qPrintable(u"%1 < %2"_s.arg(list->viewport()->width()).arg(longest)));
    QTest::keyClick(list, Qt::Key_Escape);
}

// What "roma" found before the other names came in still comes first: the
// exact name, then those that start with it.
void ComuneSearchTest::startingRowsStayFirst()
{
    QComboBox *combo = typeIntoSelector(u"roma"_s);
    QTRY_VERIFY(combo->completer()->popup()->isVisible());
    const QStringList rows = offered(*combo);
    QVERIFY(rows.size() > 10);
    QCOMPARE(rows.first(), u"ROMA   RM"_s);
    qsizetype lastStarting = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].startsWith(u"ROMA"_s) && !rows[i].contains(u'→'))
            lastStarting = i;
    for (qsizetype i = 1; i <= lastStarting; ++i)
        QVERIFY2(rows[i].startsWith(u"ROMA"_s), qPrintable(rows[i]));
}

void ComuneSearchTest::nonsenseOpensNoList()
{
    QComboBox *combo = typeIntoSelector(u"xyzzyq"_s);
    QTest::qWait(50);
    QVERIFY(!combo->completer()->popup()->isVisible());
    QCOMPARE(combo->currentIndex(), -1);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    ComuneSearchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ComuneSearchTest.moc"
