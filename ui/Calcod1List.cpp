// The main window's ways into checking a list: the context menu, a file
// dropped on it or on the verification window, the command line.
#include "Calcod1.h"

#include "ErrorReport.h"
#include "ListExport.h"
#include "ListWindow.h"

#include <QAction>
#include <QFileDialog>

using namespace Qt::StringLiterals;

void TForm1::SetUpListChecking()
{
    VerifyListAction = new QAction(u"Verifica un elenco di codici…"_s, this);
    VerifyListAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    VerifyListAction->setShortcutContext(Qt::WindowShortcut);
    connect(VerifyListAction, &QAction::triggered, this, guarded([this](bool) { OpenListWindow(); }));
    addAction(VerifyListAction);
    AcceptListDrops(this, [this](const QString &path) { OpenListWindow(path); });
}

void TForm1::OfferListChecking(QWidget *window)
{
    window->addAction(VerifyListAction);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    AcceptListDrops(window, [this](const QString &path) { OpenListWindow(path); });
}

ListWindow *TForm1::OpenListWindow(const QString &path)
{
    QString chosen = path;
    if (chosen.isEmpty())
        chosen = QFileDialog::getOpenFileName(this, u"Verifica un elenco di codici"_s, {}, ListFileFilter());
    if (chosen.isEmpty())
        return nullptr;
    auto *window = new ListWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setCodeOpener([this](const QString &code) { OpenVerifyWindow(code); });
    window->show();
    window->open(chosen);
    return window;
}
