#pragma once

#include "CodeReading.h"
#include "ComuneRegister.h"
#include "FileFolders.h"
#include "PersonCode.h"
#include "WindowPosition.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class DayGrid;
class LiveLabel;
class ListWindow;
class PictureBox;
class PlaceWarning;
class VerifyWindow;
class YearArrows;
class ComuneListModel;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrintDialog;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

// The calculator's one window. It owns every control, the person they say
// and that person's code, which the reading floor computes.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // The register and the position file are looked for in folders; by
    // default in the working directory.
    explicit TForm1(const TFileFolders &folders = {}, QWidget *parent = nullptr);
    ~TForm1() override;

    // Paints the card on a printer that is ready: what "Stampa" does after
    // the printer dialog.
    void PrintCardOn(QPrinter &printer);

    // Opens the verification window over this one, or brings forward the one
    // already open; a code given replaces the one it shows.
    VerifyWindow *OpenVerifyWindow(const QString &code = {});
    // Opens a list window on file, named as the system names it
    // (FileNames.h); without one, asks for the file first.
    // Null when nothing was chosen.
    ListWindow *OpenListWindow(const QByteArray &file = {});
    // Fills the window with a person of a list: names, sex and date, and the
    // place as the list writes it in the selector, for the user to choose.
    void ShowPerson(const reading::PersonQuery &person);

    // The code on the card; empty while the input gives none.
    const std::string &codfi() const { return m_coded.code; }

    QGroupBox *GroupBox1;
    QLineEdit *Edit1;
    QLabel *Label1;
    QLineEdit *Edit2;
    QLabel *Label2;
    QLabel *Label6;
    QPushButton *Button2;
    QLineEdit *Edit6;
    QLabel *Label21;
    QTimer *Timer1;
    QGroupBox *GroupBox2;
    DayGrid *Calendar1;
    QSlider *TrackBar1;
    YearArrows *UpDown1;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label23;
    QPushButton *Button1;
    QPushButton *Button3;
    QPushButton *Button4;
    QLineEdit *Edit3;
    QPushButton *Button5;
    QComboBox *ComboBox1;
    QGroupBox *GroupBox3;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    PictureBox *Image2;
    PictureBox *Image1;
    QLabel *Label14;
    QLabel *Label15;
    QLabel *Label16;
    QLabel *Label17;
    QLabel *Label18;
    QLabel *Label19;
    QLabel *Label20;
    QPrintDialog *PrintDialog1 = nullptr;
    QFrame *Panel1;
    QLabel *Label7;
    QLabel *Label8;
    QLabel *Label22;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label11;
    QLabel *Label12;
    QLabel *Label13;

    QAction *VerifyCodeAction;
    QAction *VerifyListAction;
    PlaceWarning *PlaceWarningSign;
    QAction *UpdatePlacesAction;
    QAction *ResetPlacesAction;
    QLabel *PlacesLabel; // in the About panel: the date and source of the places in use
    // What the window did unasked, or was asked and did: seen in the About
    // panel, spoken by screen readers.
    LiveLabel *StatusLine;
    // Beside the selector: why typed text gave no place.
    LiveLabel *PlaceNotFoundLabel;
    // In the card's code cell while the input is incomplete: what it lacks.
    QLabel *MissingLabel;

    // Takes in the archive of municipalities at file, as "Aggiorna elenco dei
    // comuni…" does once the file is chosen; a refused file changes nothing
    // and is reported.
    // takeOlder: an archive older than the list in use is taken too; without
    // it the window asks first, naming both dates.
    void UpdatePlacesFrom(const QString &file, bool takeOlder = false);
    // Goes back to the list of places the program came with.
    void ResetPlaces();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectHandlers();

    void FormCreate();
    void FormDestroy();
    void Button2Click();

    void CollectInput();
    void Edit2Change();
    void Edit2KeyPress(int key);
    void Edit1Change();
    void Edit1Exit();
    void Edit1KeyPress(int key);
    void TrackBar1KeyPress(int key);
    void RadioButton1Click();
    void RadioButton2Click();
    void ComboBox1Change();
    void ComboBox1Exit(bool leaving);
    void Edit6Change();
    void GroupBox3Enter(Qt::FocusReason reason);

    void SyncDate();
    void TrackBar1Change();
    void UpDown1Click();
    void Button1Click();
    void Button3Click();
    void Calendar1Change();

    void Button4Click();
    void Button5Click();

    void SetUpTitleAnimation();
    void Timer1Timer();

    void GuessSex(bool leaving);
    void HighlightSex(QRadioButton *chosen);

    void SetUpReading();
    // The selector's field in the selector's face, once.
    void SetUpSelector();
    void SetUpPlaces();
    void ShowPlacesOrigin();
    void ReloadComuneList();
    // Another program took in a list since the selector was filled.
    bool PlacesTakenInElsewhere() const;
    // Then that list, the pick kept, and the person told.
    void TakeInListOfElsewhere(const std::string &pickedCode);
    void SetUpListChecking();
    // The list action in window's context menu, and files dropped on it.
    void OfferListChecking(QWidget *window);
    void NameControlsForScreenReaders();
    void InputCollected();
    QString MissingInput(const QString &givenName, const QString &surname, const reading::person::EngineNames &names,
        const QString &placeCode) const;
    void ClearCard(const QString &missing);
    std::optional<reading::PersonQuery> PersonData() const;

    QString FTitleText;
    std::uint8_t FTitleIndex = 0;
    bool FTitleForward = false;

    TFileFolders m_folders;
    std::filesystem::path m_shippedRegister; // where the register was before any import
    std::string m_listedStamp; // of the list kept when the selector was filled; empty for the shipped one
    ComuneListModel *m_comuneModel;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<VerifyWindow> m_verifyWindow;
    // Each verification window made is offered the list checking too.
    std::function<void(QWidget *)> m_offerListChecking;
    // The person the controls say, read once at each change; none while the
    // input gives no code. Its place is the code of the entry chosen.
    std::optional<reading::PersonQuery> m_person;
    reading::person::Coded m_coded;
    // A sex chosen by hand is never guessed over, until the name is cleared.
    bool m_sexChosenByHand = false;
    QTimer *m_sexHighlight = nullptr;
    bool m_selectorFaced = false;
    // The code is told to screen readers once it has settled, not at every
    // keystroke.
    QTimer *m_codeSettled = nullptr;
    std::string m_toldCode;
    // The stored position the window opened at, when it was used, and the
    // position in Qt's pixels it gave.
    std::optional<std::pair<TWindowPosition, QPoint>> m_openedAt;
};

// The program's one window, made by the program entry.
extern TForm1 *Form1;
