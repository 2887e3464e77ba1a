// The main window's ways into reading a code: the verification window, the
// warning sign beside the municipality code, and names for screen readers.
#include "Calcod1.h"

#include "DayGrid.h"
#include "ErrorReport.h"
#include "PictureBox.h"
#include "PlaceWarning.h"
#include "ReadingText.h"
#include "VerifyWindow.h"
#include "YearArrows.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using namespace Qt::StringLiterals;

void TForm1::SetUpReading()
{
    VerifyCodeAction = new QAction(tr("Verifica un codice fiscale…"), this);
    VerifyCodeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    VerifyCodeAction->setShortcutContext(Qt::WindowShortcut);
    connect(VerifyCodeAction, &QAction::triggered, this, guarded([this](bool) { OpenVerifyWindow(); }));
    addAction(VerifyCodeAction);
    SetUpListChecking();
    // The card's labels lie on the card picture and belong to it for a click.
    for (QWidget *picture :
        {static_cast<QWidget *>(Image2), static_cast<QWidget *>(Image1), static_cast<QWidget *>(Label14),
            static_cast<QWidget *>(Label15), static_cast<QWidget *>(Label16), static_cast<QWidget *>(Label17),
            static_cast<QWidget *>(Label18), static_cast<QWidget *>(Label19), static_cast<QWidget *>(Label20)}) {
        picture->addAction(VerifyCodeAction);
        picture->addAction(VerifyListAction);
        picture->setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    // In the free space right of the municipality code.
    PlaceWarningSign = new PlaceWarning(GroupBox1);
    PlaceWarningSign->setGeometry(72, 146, 17, 17);

    NameControlsForScreenReaders();
}

void TForm1::NameControlsForScreenReaders()
{
    // The title bar's animation is for the eye; a screen reader hears the
    // window's name once.
    setAccessibleName(tr("Calcolo del codice fiscale"));
    GroupBox1->setAccessibleName(tr("Dati anagrafici"));
    GroupBox2->setAccessibleName(tr("Data di nascita"));
    Label14->setAccessibleDescription(tr("Codice fiscale"));
    Edit2->setAccessibleName(tr("Cognome"));
    Edit1->setAccessibleName(tr("Nome"));
    TrackBar1->setAccessibleName(tr("Mese di nascita"));
    UpDown1->setAccessibleName(tr("Anno di nascita"));
    UpDown1->setAccessibleDescription(tr("Freccia su e giù cambiano l'anno di uno"));
    Button1->setAccessibleName(tr("Anno meno venti"));
    Button1->setAccessibleDescription(tr("Porta l'anno di nascita indietro di vent'anni"));
    Button3->setAccessibleName(tr("Anno più venti"));
    Button3->setAccessibleDescription(tr("Porta l'anno di nascita avanti di vent'anni"));
    Calendar1->setAccessibleName(tr("Giorno di nascita"));
    ComboBox1->setAccessibleName(tr("Comune di nascita"));
    if (QLineEdit *finder = ComboBox1->lineEdit())
        finder->setAccessibleName(tr("Comune di nascita"));
    Edit6->setAccessibleName(tr("Codice comune"));
    GroupBox3->setAccessibleName(tr("Sesso"));
    RadioButton1->setAccessibleName(tr("Maschio"));
    RadioButton2->setAccessibleName(tr("Femmina"));
    Button2->setAccessibleName(tr("Uscita"));
    Button2->setAccessibleDescription(tr("Chiude il programma"));
    Button4->setAccessibleName(tr("Copia negli appunti"));
    Button4->setAccessibleDescription(tr("Copia il codice fiscale negli appunti"));
    Button5->setAccessibleName(tr("Stampa"));
    Button5->setAccessibleDescription(tr("Stampa la tessera con il codice fiscale"));
    Edit3->setAccessibleName(tr("Codice per gli appunti"));
}

VerifyWindow *TForm1::OpenVerifyWindow(const QString &code)
{
    if (!m_verifyWindow) {
        m_verifyWindow = new VerifyWindow(this);
        m_verifyWindow->setAttribute(Qt::WA_DeleteOnClose);
        // Closed, it is gone at once for the next opening, whenever it is deleted.
        connect(m_verifyWindow, &QDialog::finished, this, [this] { m_verifyWindow = nullptr; });
        m_verifyWindow->setPersonSource([this] { return PersonData(); });
        OfferListChecking(m_verifyWindow);
    }
    if (!code.isEmpty())
        m_verifyWindow->setCode(code);
    m_verifyWindow->show();
    m_verifyWindow->raise();
    m_verifyWindow->activateWindow();
    return m_verifyWindow;
}

void TForm1::InputCollected(bool complete)
{
    m_inputComplete = complete;
    PlaceWarningSign->showFor(complete ? Edit6->text() : QString(), Calendar1->date());
    // Keyboard users never reach the sign; the selector they are on says it.
    if (ComboBox1->accessibleDescription() != PlaceWarningSign->toolTip())
        ComboBox1->setAccessibleDescription(PlaceWarningSign->toolTip());
    if (m_verifyWindow)
        m_verifyWindow->refreshComparison();
}

std::optional<reading::PersonQuery> TForm1::PersonData() const
{
    if (!m_inputComplete)
        return std::nullopt;
    reading::PersonQuery person;
    person.surname = Edit2->text().toStdString();
    person.name = Edit1->text().toStdString();
    person.sex = RadioButton2->isChecked() ? 'F' : 'M';
    person.birthDate = toPlacesDate(Calendar1->date());
    person.place = Edit6->text().toStdString();
    return person;
}
