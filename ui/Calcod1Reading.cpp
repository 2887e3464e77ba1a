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
    VerifyCodeAction = new QAction(u"Verifica un codice fiscale…"_s, this);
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
    setAccessibleName(u"Calcolo del codice fiscale"_s);
    GroupBox1->setAccessibleName(u"Dati anagrafici"_s);
    GroupBox2->setAccessibleName(u"Data di nascita"_s);
    Label14->setAccessibleDescription(u"Codice fiscale"_s);
    Edit2->setAccessibleName(u"Cognome"_s);
    Edit1->setAccessibleName(u"Nome"_s);
    TrackBar1->setAccessibleName(u"Mese di nascita"_s);
    UpDown1->setAccessibleName(u"Anno di nascita"_s);
    UpDown1->setAccessibleDescription(u"Freccia su e giù cambiano l'anno di uno"_s);
    Button1->setAccessibleName(u"Anno meno venti"_s);
    Button1->setAccessibleDescription(u"Porta l'anno di nascita indietro di vent'anni"_s);
    Button3->setAccessibleName(u"Anno più venti"_s);
    Button3->setAccessibleDescription(u"Porta l'anno di nascita avanti di vent'anni"_s);
    Calendar1->setAccessibleName(u"Giorno di nascita"_s);
    ComboBox1->setAccessibleName(u"Comune di nascita"_s);
    if (QLineEdit *finder = ComboBox1->lineEdit())
        finder->setAccessibleName(u"Comune di nascita"_s);
    Edit6->setAccessibleName(u"Codice comune"_s);
    GroupBox3->setAccessibleName(u"Sesso"_s);
    RadioButton1->setAccessibleName(u"Maschio"_s);
    RadioButton2->setAccessibleName(u"Femmina"_s);
    Button2->setAccessibleName(u"Uscita"_s);
    Button2->setAccessibleDescription(u"Chiude il programma"_s);
    Button4->setAccessibleName(u"Copia negli appunti"_s);
    Button4->setAccessibleDescription(u"Copia il codice fiscale negli appunti"_s);
    Button5->setAccessibleName(u"Stampa"_s);
    Button5->setAccessibleDescription(u"Stampa la tessera con il codice fiscale"_s);
    Edit3->setAccessibleName(u"Codice per gli appunti"_s);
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
