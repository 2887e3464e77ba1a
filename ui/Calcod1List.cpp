// The main window's ways into checking a list: the context menu, a file
// dropped on it or on the verification window, the command line.
#include "Calcod1.h"

#include "ErrorReport.h"
#include "FileNames.h"
#include "ListExport.h"
#include "ListWindow.h"
#include "ScreenPlacement.h"

#include <QAction>
#include <QFileDialog>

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
    showOnScreen(window, this);
    window->open(chosen);
    return window;
}
