// The main window's ways into reading a code: the verification window, fed
// the person the window shows, and the warning sign beside the municipality
// code.
#include "Calcod1.h"

#include "ErrorReport.h"
#include "PlaceWarning.h"
#include "VerifyWindow.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>

using namespace Qt::StringLiterals;

void TForm1::SetUpReading()
{
    VerifyCodeAction = new QAction(tr("Verifica un codice fiscale…"), this);
    VerifyCodeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    VerifyCodeAction->setShortcutContext(Qt::WindowShortcut);
    connect(VerifyCodeAction, &QAction::triggered, this, guarded([this](bool) { OpenVerifyWindow(); }));
    addAction(VerifyCodeAction);

    // In the free space right of the municipality code.
    PlaceWarningSign = new PlaceWarning(GroupBox1);
    PlaceWarningSign->setGeometry(72, 146, 17, 17);
}

VerifyWindow *TForm1::OpenVerifyWindow(const QString &code)
{
    if (!m_verifyWindow) {
        m_verifyWindow = new VerifyWindow(this);
        m_verifyWindow->setAttribute(Qt::WA_DeleteOnClose);
        // Closed, it is gone at once for the next opening, whenever it is deleted.
        connect(m_verifyWindow, &QDialog::finished, this, [this] { m_verifyWindow = nullptr; });
        m_verifyWindow->setPersonSource([this] { return PersonData(); });
        if (m_offerListChecking)
            m_offerListChecking(m_verifyWindow);
    }
    if (!code.isEmpty())
        m_verifyWindow->setCode(code);
    m_verifyWindow->show();
    m_verifyWindow->raise();
    m_verifyWindow->activateWindow();
    return m_verifyWindow;
}

void TForm1::InputCollected()
{
    PlaceWarningSign->showFor(m_person, m_coded.notes);
    // Keyboard users never reach the sign; the selector they are on says it.
    if (ComboBox1->accessibleDescription() != PlaceWarningSign->toolTip())
        ComboBox1->setAccessibleDescription(PlaceWarningSign->toolTip());
    if (m_verifyWindow)
        m_verifyWindow->refreshComparison();
}

std::optional<reading::PersonQuery> TForm1::PersonData() const { return m_person; }
