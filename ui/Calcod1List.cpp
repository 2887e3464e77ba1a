// The main window's ways into checking a list: the context menu, a file
// dropped on it or on the verification window, the command line.
#include "Calcod1.h"

#include "ErrorReport.h"
#include "FileNames.h"
#include "ListExport.h"
#include "ListWindow.h"

#include "DayGrid.h"
#include "YearArrows.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

using namespace Qt::StringLiterals;

void TForm1::SetUpListChecking()
{
    VerifyListAction = new QAction(tr("Verifica un elenco di codici…"), this);
    VerifyListAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    VerifyListAction->setShortcutContext(Qt::WindowShortcut);
    connect(VerifyListAction, &QAction::triggered, this, guarded([this](bool) { OpenListWindow(); }));
    addAction(VerifyListAction);
    AcceptListDrops(this, [this](const QByteArray &file) { OpenListWindow(file); });
    m_offerListChecking = [this](QWidget *window) { OfferListChecking(window); };
}

void TForm1::OfferListChecking(QWidget *window)
{
    window->addAction(VerifyListAction);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    AcceptListDrops(window, [this](const QByteArray &file) { OpenListWindow(file); });
}

ListWindow *TForm1::OpenListWindow(const QByteArray &file)
{
    QByteArray chosen = file;
    if (chosen.isEmpty())
        chosen = SystemFileName(
            QFileDialog::getOpenFileName(this, tr("Verifica un elenco di codici"), {}, ListFileFilter()));
    if (chosen.isEmpty())
        return nullptr;
    auto *window = new ListWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setCodeOpener([this](const QString &code) { OpenVerifyWindow(code); });
    window->setPersonOpener([this](const reading::PersonQuery &person) { ShowPerson(person); });
    window->show();
    window->open(chosen);
    return window;
}

void TForm1::ShowPerson(const reading::PersonQuery &person)
{
    Edit2->setText(QString::fromStdString(person.surname));
    Edit1->setText(QString::fromStdString(person.name));
    if (person.sex == 'F')
        RadioButton2->setChecked(true);
    else if (person.sex == 'M')
        RadioButton1->setChecked(true);
    if (person.birthDate.ok()) {
        // Year, month and day set together: one at a time, a day 31 would be
        // cut to the length of the month still shown.
        {
            const QSignalBlocker year(UpDown1);
            const QSignalBlocker month(TrackBar1);
            const QSignalBlocker day(Calendar1);
            UpDown1->setValue(static_cast<int>(person.birthDate.year()));
            TrackBar1->setValue(static_cast<int>(static_cast<unsigned>(person.birthDate.month())));
            Calendar1->setDate(QDate(static_cast<int>(person.birthDate.year()),
                static_cast<int>(static_cast<unsigned>(person.birthDate.month())),
                static_cast<int>(static_cast<unsigned>(person.birthDate.day()))));
        }
        SyncDate();
    }
    ComboBox1->setEditText(QString::fromStdString(person.place));
    raise();
    activateWindow();
    ComboBox1->setFocus(Qt::OtherFocusReason);
    ComboBox1->lineEdit()->selectAll();
}
