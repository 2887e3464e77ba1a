// The window itself: its controls and their order, the person they say and
// that person's card, where the window opens and what it keeps when closed.
#include "Calcod1.h"

#include "AccessibleFactory.h"
#include "AnsiText.h"
#include "ArchiveError.h"
#include "CardLayout.h"
#include "CaptionOnFrameStyle.h"
#include "CardPrinting.h"
#include "Century.h"
#include "ComuneList.h"
#include "ComuneRegister.h"
#include "DayGrid.h"
#include "ErrorReport.h"
#include "GivenNames.h"
#include "ListInUse.h"
#include "LiveLabel.h"
#include "Messages.h"
#include "PictureBox.h"
#include "PlaceHistory.h"
#include "PlaceStore.h"
#include "ScreenPlacement.h"
#include "SelectorAccessible.h"
#include "TaxCodeCalculator.h"
#include "WindowAccessible.h"
#include "WindowPosition.h"
#include "YearArrows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

TForm1 *Form1 = nullptr;

namespace {

constexpr TWindowPosition DesignPosition{207, 105};
// The earliest year a code is read as; none is born later than today.
const int MinimumYear = static_cast<int>(reading::century::Earliest.year());
constexpr int YearJump = 20;
constexpr int TitleLength = 26;

// The month's name as the caption above the days shows it: "Gennaio".
QString monthName(int month)
{
    QString name = QString::fromStdString(reading::messages::MonthName(static_cast<unsigned>(month)));
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// The layout was drawn for Windows fonts; the metric-compatible Liberation
// faces keep every text inside its control, and are asked for first on every
// system (the Windows program brings them along), so that the window looks the
// same everywhere. A missing first family sends fontconfig into a slow search
// for a substitute: the Windows faces come after. With fontconfig only the
// first installed one is asked for: each family after it would be looked up
// again, with its own substitutes, at every new size and weight of the
// window's start. On Windows the list stays whole: listing the installed
// families reads every font file there.
QStringList fontFamilies(const QStringList &windows, const QStringList &elsewhere)
{
    const QStringList families = elsewhere + windows;
#ifdef Q_OS_WIN
    return families;
#else
    static const QStringList installed = QFontDatabase::families();
    for (const QString &family : families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return {family};
    return families;
#endif
}

QFont pixelFont(const QStringList &families, QFont::StyleHint hint, int pixels, bool bold = false)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont sansFont(int pixels, bool bold = false)
{
    return pixelFont(fontFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")},
                         {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}),
        QFont::SansSerif, pixels, bold);
}

QFont selectorFont()
{
    return pixelFont(fontFamilies({QStringLiteral("Courier New")},
                         {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}),
        QFont::Monospace, 15);
}

// A picture compiled in by tools/pictures/picture_pixels: width and height,
// then 32-bit RGB rows, uncompressed. The image is the resource's own bytes:
// nothing is decoded, and no image plugin is asked about a format.
QImage builtInPicture(const QString &path)
{
    const QResource resource(path);
    std::array<quint32, 2> size{};
    if (resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < static_cast<qint64>(sizeof size))
        return {};
    std::memcpy(size.data(), resource.data(), sizeof size);
    const qint64 bytesPerLine = static_cast<qint64>(size[0]) * 4;
    if (size[0] > 0x7FFF || size[1] > 0x7FFF
        || resource.size() != static_cast<qint64>(sizeof size) + bytesPerLine * size[1])
        return {};
    const uchar *pixels = resource.data() + sizeof size;
    const QImage picture(
        pixels, static_cast<int>(size[0]), static_cast<int>(size[1]), bytesPerLine, QImage::Format_RGB32);
    // Rows must start on 32-bit boundaries, which the resource compiler does
    // not promise.
    return reinterpret_cast<quintptr>(pixels) % 4 == 0 ? picture : picture.copy();
}

// Control characters, and the separators a label breaks lines at.
bool breaksLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}

// A name is one line: whatever would break it becomes a space.
QString oneLine(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), breaksLine))
        return text;
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        if (!breaksLine(c))
            line += c;
        else if (!line.endsWith(u' '))
            line += u' ';
    }
    return line;
}

// Half of a character beyond 16 bits, which the field's length limit or a
// paste may leave: it is no character at all.
bool halfCharacter(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text.at(i + 1).isLowSurrogate();
    return c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate());
}

// Typed letters become capitals, accented ones too; one character stays one
// character (no "SS" for ß). Control characters, the line breaks and tabs of
// pasted text among them, are dropped: a name is one line. So is half of a
// character, so that the name is the same text wherever it goes.
class NameValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        const QString typed = input;
        qsizetype kept = 0;
        const int cursor = position;
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const QChar c = typed.at(i);
            if (breaksLine(c) || halfCharacter(typed, i)) {
                if (i < cursor)
                    --position;
                continue;
            }
            input[kept++] = c.toUpper();
        }
        input.truncate(kept);
        return Acceptable;
    }
};

// The selector's list rows are 17 pixels high.
class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 17};
    }
};

QLabel *makeLabel(QWidget *parent, int left, int top, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A card label's text before any cut, for the printer, which fits it anew.
constexpr const char *FullCardText = "fullCardText";

QString fullCardText(const QLabel *label) { return label->property(FullCardText).toString(); }

// Where the card picture lies in the window.
constexpr QPoint CardOrigin{8, 194};

QFont cardFont(CardField field) { return sansFont(field == CardField::Code ? 16 : 11, true); }

// A card label holds its text, on one line, in the text's box on the card,
// in a smaller font only when it would not fit; an empty one takes no room.
// Measuring is the costly part, so an unchanged text is left alone.
void setCardText(QLabel *label, CardField field, const QString &text)
{
    const QString line = oneLine(text);
    if (line == fullCardText(label))
        return;
    label->setProperty(FullCardText, line);
    if (line.isEmpty()) {
        label->clear();
        label->resize(0, 0);
        return;
    }
    const QRectF box = cardTextBox(field).translated(CardOrigin);
    const FittedText fitted = fitCardText(line, cardFont(field), box.size(), nullptr);
    label->setFont(fitted.font);
    label->setText(fitted.text);
    // The label draws its first line's baseline its font's ascent below its
    // top, and is transparent: only the text shows.
    const QFontMetrics metrics(fitted.font);
    label->setGeometry(qRound(box.left()), qRound(box.top() + fitted.baseline) - metrics.ascent(), qCeil(box.width()),
        metrics.height());
}

void setCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

template <typename Control>
Control *place(Control *control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
    return control;
}

} // namespace

TForm1::TForm1(const TFileFolders &folders, QWidget *parent)
    : QWidget(parent)
    , m_folders(folders)
{
    installAccessible<TForm1, WindowAccessible>();
    createControls();
    SetUpReading();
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
    NameControlsForScreenReaders();
    SetUpPlaces();
    connectHandlers();
    FormCreate();
}

TForm1::~TForm1()
{
    // A failed store is reported, and the program still ends.
    try {
        FormDestroy();
    } catch (const std::exception &error) {
        ShowErrorBox(ErrorText(error));
    }
}

void TForm1::createControls()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(505, 383);
    move(DesignPosition.Left, DesignPosition.Top);
    setWindowTitle(tr("Calcolo del codice fiscale"));
    setToolTip(tr("Codice fiscale"));
    setCursor(Qt::ForbiddenCursor);
    setFont(sansFont(11));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::WindowText, Qt::black);
    setPalette(windowPalette);

    // Siblings stack in the order they are made: pictures first, then the
    // card labels, then the controls above them all.
    Image2 = place(new PictureBox(this), 0, -8, 505, 393);
    Image2->setPicture(builtInPicture(QStringLiteral(":/pictures/background.pixels")));
    Image2->setStretch(true);

    Image1 = place(new PictureBox(this), 8, 194, 249, 158);
    Image1->setPicture(builtInPicture(QStringLiteral(":/pictures/card.pixels")));
    Image1->setToolTip(tr("Il risultato finale"));
    Image1->setCursor(Qt::ForbiddenCursor);

    auto cardLabel = [this](CardField field, const QString &tip) {
        auto *label = new QLabel(this);
        label->resize(0, 0);
        label->setFont(cardFont(field));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setToolTip(tip);
        label->setCursor(Qt::CrossCursor);
        return label;
    };
    Label14 = cardLabel(CardField::Code, {});
    Label15 = cardLabel(CardField::Surname, tr("Cognome"));
    Label16 = cardLabel(CardField::GivenName, tr("Nome"));
    Label17 = cardLabel(CardField::Municipality, tr("Luogo di nascita"));
    Label18 = cardLabel(CardField::Sex, tr("Sesso"));
    Label19 = cardLabel(CardField::Date, tr("Data di nascita"));
    Label20 = cardLabel(CardField::Province, tr("Provincia"));
    MissingLabel = cardLabel(CardField::Code, tr("Che cosa manca per il codice"));
    MissingLabel->setAccessibleName(tr("Codice fiscale"));

    GroupBox1 = place(new QGroupBox(tr("Dati anagrafici "), this), 8, 8, 489, 177);
    GroupBox1->setCursor(Qt::ForbiddenCursor);

    Label2 = makeLabel(GroupBox1, 8, 24, tr("Cognome"));
    Edit2 = place(new QLineEdit(GroupBox1), 8, 40, 129, 21);
    Edit2->setToolTip(tr("Inserire il cognome"));
    Edit2->setMaxLength(20);
    Edit2->setValidator(new NameValidator(Edit2));

    Label1 = makeLabel(GroupBox1, 152, 24, tr("Nome"));
    Edit1 = place(new QLineEdit(GroupBox1), 144, 40, 129, 21);
    Edit1->setToolTip(tr("Inserire il nome"));
    Edit1->setMaxLength(20);
    Edit1->setValidator(new NameValidator(Edit1));

    GroupBox2 = place(new QGroupBox(tr("Data di nascita"), GroupBox1), 280, 8, 201, 161);
    GroupBox2->setCursor(Qt::ForbiddenCursor);
    Label5 = makeLabel(GroupBox2, 16, 13, tr("Mese:"));
    Label4 = makeLabel(GroupBox2, 56, 13, QStringLiteral("Label4"));
    Label23 = makeLabel(GroupBox2, 128, 13, tr("Anno:"));
    Label3 = makeLabel(GroupBox2, 160, 13, QStringLiteral("Label3"));

    TrackBar1 = place(new QSlider(Qt::Horizontal, GroupBox2), 8, 30, 169, 20);
    TrackBar1->setToolTip(tr("Selezionare il mese"));
    TrackBar1->setCursor(Qt::PointingHandCursor);
    TrackBar1->setRange(1, 12);
    TrackBar1->setValue(1);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::NoTicks);

    UpDown1 = place(new YearArrows(GroupBox2), 177, 30, 15, 20);
    UpDown1->setToolTip(tr("Selezionare l'anno"));
    UpDown1->setCursor(Qt::PointingHandCursor);
    UpDown1->setRange(MinimumYear, QDate::currentDate().year());
    UpDown1->setValue(1960);

    Button1 = place(new QPushButton(QStringLiteral("<<"), GroupBox2), 8, 51, 92, 12);
    Button1->setToolTip(tr("Anno -20"));
    Button1->setCursor(Qt::PointingHandCursor);
    Button3 = place(new QPushButton(QStringLiteral(">>"), GroupBox2), 101, 51, 92, 12);
    Button3->setToolTip(tr("Anno +20"));
    Button3->setCursor(Qt::PointingHandCursor);

    Calendar1 = place(new DayGrid(GroupBox2), 8, 64, 185, 89);
    Calendar1->setToolTip(tr("Selezionare il giorno di nascita"));
    Calendar1->setCursor(Qt::PointingHandCursor);
    Calendar1->setFont(sansFont(11));

    Label6 = makeLabel(GroupBox1, 8, 72, tr("Comune di nascita"));
    ComboBox1 = place(new QComboBox(GroupBox1), 8, 88, 265, 25);
    KeepSelectorName(ComboBox1);
    ComboBox1->setToolTip(tr("Scegliere il comune di nascita"));
    ComboBox1->setCursor(Qt::ArrowCursor);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The field takes the selector's face after the first frame, or once it
    // is used or shows a text (SetUpSelector): until then it is empty, and
    // that face would be loaded for no text of the first frame.
    ComboBox1->lineEdit()->setFont(font());
    ComboBox1->setFont(selectorFont());
    // Measuring ten thousand entries for a size hint would slow the start.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setItemDelegate(new FixedHeightDelegate(ComboBox1));
    if (auto *list = qobject_cast<QListView *>(ComboBox1->view()))
        list->setUniformItemSizes(true);
    m_comuneModel = new ComuneListModel(ComboBox1);
    ComboBox1->setModel(m_comuneModel);
    // The finder comes with the register (FormCreate); until then none, not
    // even the default one.
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setCurrentIndex(-1);

    // Right of the caption, above the selector.
    PlaceNotFoundLabel = new LiveLabel(GroupBox1);
    PlaceNotFoundLabel->setGeometry(112, 72, 161, 14);
    PlaceNotFoundLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceNotFoundLabel->setTextFormat(Qt::PlainText);
    QPalette darkRed = PlaceNotFoundLabel->palette();
    darkRed.setColor(QPalette::WindowText, QColor(0xB0, 0, 0));
    PlaceNotFoundLabel->setPalette(darkRed);

    Label21 = makeLabel(GroupBox1, 8, 128, tr("Codice comune"));
    Edit6 = place(new QLineEdit(GroupBox1), 8, 144, 57, 21);
    Edit6->setToolTip(tr("Codice del comune di nascita"));
    Edit6->setCursor(Qt::ForbiddenCursor);
    // No upper-casing here: a damaged register code such as "h501" must stay
    // as stored and so leave the input incomplete. Read-only rather than
    // disabled, so that the code is read in the text's own colour; a click
    // may select it, Tab passes it by.
    Edit6->setReadOnly(true);
    Edit6->setFocusPolicy(Qt::ClickFocus);

    GroupBox3 = place(new QGroupBox(tr("Sesso"), GroupBox1), 96, 128, 177, 41);
    GroupBox3->setCursor(Qt::ArrowCursor);
    // A tab stop of its own, which shows its focus on the checked button
    // (GroupBox3Enter).
    GroupBox3->setFocusPolicy(Qt::TabFocus);
    RadioButton1 = place(new QRadioButton(tr("Maschio"), GroupBox3), 16, 16, 65, 17);
    RadioButton2 = place(new QRadioButton(tr("Femmina"), GroupBox3), 96, 16, 65, 17);
    // The titles on the frames' lines, as the boxes' first rows were placed
    // for: below them, the line would run through "Mese:" and "Anno:".
    auto *boxStyle = new CaptionOnFrameStyle;
    boxStyle->setParent(this);
    for (QGroupBox *box : {GroupBox1, GroupBox2, GroupBox3})
        box->setStyle(boxStyle);
    for (QRadioButton *radio : {RadioButton1, RadioButton2}) {
        radio->setToolTip(tr("Scegliere il sesso"));
        radio->setCursor(Qt::PointingHandCursor);
    }
    RadioButton1->setChecked(true);

    Button2 = place(new QPushButton(tr("Uscita"), this), 8, 360, 57, 17);
    Button2->setToolTip(tr("Premere per uscire dal programma"));
    Button2->setCursor(Qt::PointingHandCursor);
    Button4 = place(new QPushButton(tr("Copia negli appunti"), this), 72, 360, 113, 17);
    Button4->setToolTip(tr("Copia il codice fiscale nella clipboard"));
    Button4->setCursor(Qt::PointingHandCursor);
    Button4->setEnabled(false);
    Button5 = place(new QPushButton(tr("Stampa"), this), 192, 360, 65, 17);
    Button5->setToolTip(tr("Stampa"));
    Button5->setCursor(Qt::ArrowCursor);
    Button5->setEnabled(false);

    // Carries the code to the clipboard; never seen.
    Edit3 = place(new QLineEdit(this), 136, 16, 41, 21);
    Edit3->setVisible(false);
    Edit3->setEnabled(false);

    Panel1 = place(new QFrame(this), 264, 192, 233, 185);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setToolTip(tr("Informazioni"));
    Panel1->setCursor(Qt::ForbiddenCursor);
    auto panelLabel = [this](int left, int top, const QString &text, const QString &tip) {
        QLabel *label = makeLabel(Panel1, left, top, text);
        label->setToolTip(tip);
        return label;
    };
    Label7 = panelLabel(64, 8, QStringLiteral("OrlaMetra"), tr("Pseudonimo"));
    Label7->setFont(pixelFont(fontFamilies({QStringLiteral("Times New Roman")}, {QStringLiteral("Liberation Serif")}),
        QFont::Serif, 27, true));
    Label8 = panelLabel(32, 40, tr("Calcolo del codice fiscale"), tr("Titolo"));
    Label8->setFont(sansFont(16));
    Label22 = panelLabel(88, 64, tr("Ver %1").arg(u"1.0-32"_s), tr("Versione"));
    Label22->setFont(sansFont(11, true));
    Label9 = panelLabel(64, 80, tr("Autore: %1").arg(u"OrlaMetra"_s), tr("Autore"));
    Label9->setFont(sansFont(11));
    Label10 = panelLabel(72, 96, QStringLiteral("orlametra@example.org"), tr("Indirizzo E-mail dell'autore"));
    Label11 = panelLabel(56, 128, tr("Regole di calcolo del"), {});
    Label12 = panelLabel(32, 144, tr("Ministero delle Finanze, 1976"), {});
    Label13 = panelLabel(80, 160, tr("Uso libero"), {});
    for (QLabel *label : {Label7, Label8, Label22, Label9, Label10, Label11, Label12, Label13})
        label->adjustSize();
    QPalette red = Label7->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label7->setPalette(red);
    QPalette maroon = Label8->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label8->setPalette(maroon);

    // Between the author's lines and the rules', where nothing else is.
    StatusLine = new LiveLabel(Panel1);
    StatusLine->setGeometry(4, 111, 225, 15);
    StatusLine->setAlignment(Qt::AlignCenter);
    StatusLine->setFont(sansFont(11, true));
    StatusLine->setTextFormat(Qt::PlainText);
    QPalette navy = StatusLine->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    StatusLine->setPalette(navy);

    // A sex the window chose from the name is lit for a moment.
    for (QRadioButton *radio : {RadioButton1, RadioButton2}) {
        QPalette lit = radio->palette();
        lit.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0x70));
        radio->setPalette(lit);
        radio->setBackgroundRole(QPalette::Window);
    }
    m_codeSettled = new QTimer(this);
    m_codeSettled->setSingleShot(true);
    m_codeSettled->setInterval(800);
    connect(m_codeSettled, &QTimer::timeout, this, [this] {
        if (!m_person || m_coded.code == m_toldCode)
            return;
        m_toldCode = m_coded.code;
        StatusLine->announce(tr("Codice fiscale: %1").arg(QString::fromStdString(m_coded.code)));
    });
    m_sexHighlight = new QTimer(this);
    m_sexHighlight->setSingleShot(true);
    m_sexHighlight->setInterval(1500);
    connect(m_sexHighlight, &QTimer::timeout, this, [this] {
        for (QRadioButton *radio : {RadioButton1, RadioButton2})
            radio->setAutoFillBackground(false);
    });

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    QWidget::setTabOrder(Edit2, Edit1);
    QWidget::setTabOrder(Edit1, TrackBar1);
    QWidget::setTabOrder(TrackBar1, UpDown1);
    QWidget::setTabOrder(UpDown1, Button1);
    QWidget::setTabOrder(Button1, Button3);
    QWidget::setTabOrder(Button3, Calendar1);
    QWidget::setTabOrder(Calendar1, ComboBox1);
    QWidget::setTabOrder(ComboBox1, Edit6);
    QWidget::setTabOrder(Edit6, GroupBox3);
    QWidget::setTabOrder(GroupBox3, RadioButton1);
    QWidget::setTabOrder(RadioButton1, RadioButton2);
    QWidget::setTabOrder(RadioButton2, Button2);
    QWidget::setTabOrder(Button2, Button4);
    QWidget::setTabOrder(Button4, Button5);
    QWidget::setTabOrder(Button5, Edit3);
    Edit2->setFocus();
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

void TForm1::connectHandlers()
{
    // A handler's error ends that handler and is reported; it must not unwind
    // through the toolkit.
    auto handle = [this](auto member) {
        return guarded([this, member](auto &&...arguments) {
            if constexpr (std::is_invocable_v<decltype(member), TForm1 *, decltype(arguments)...>)
                (this->*member)(arguments...);
            else
                (this->*member)();
        });
    };
    connect(Edit2, &QLineEdit::textChanged, this, handle(&TForm1::Edit2Change));
    connect(Edit1, &QLineEdit::textChanged, this, handle(&TForm1::Edit1Change));
    connect(Edit6, &QLineEdit::textChanged, this, handle(&TForm1::Edit6Change));
    // A radio button's handler runs when it becomes checked, not when it is
    // unchecked or checked again.
    connect(RadioButton1, &QRadioButton::toggled, this, guarded([this](bool checked) {
        if (checked)
            RadioButton1Click();
    }));
    connect(RadioButton2, &QRadioButton::toggled, this, guarded([this](bool checked) {
        if (checked)
            RadioButton2Click();
    }));
    // clicked comes from the person only (mouse, space, arrow keys), never
    // from the guess.
    for (QRadioButton *radio : {RadioButton1, RadioButton2})
        connect(radio, &QRadioButton::clicked, this, [this] {
            m_sexChosenByHand = true;
            m_sexHighlight->stop();
            for (QRadioButton *button : {RadioButton1, RadioButton2})
                button->setAutoFillBackground(false);
        });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, handle(&TForm1::ComboBox1Change));
    // A text in the field is shown in the selector's face.
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { SetUpSelector(); });
    connect(TrackBar1, &QSlider::valueChanged, this, handle(&TForm1::TrackBar1Change));
    connect(UpDown1, &YearArrows::clicked, this, handle(&TForm1::UpDown1Click));
    connect(Button1, &QPushButton::clicked, this, handle(&TForm1::Button1Click));
    connect(Button3, &QPushButton::clicked, this, handle(&TForm1::Button3Click));
    connect(Calendar1, &DayGrid::dateChanged, this, handle(&TForm1::Calendar1Change));
    connect(Button4, &QPushButton::clicked, this, handle(&TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, handle(&TForm1::Button5Click));
    connect(Button2, &QPushButton::clicked, this, handle(&TForm1::Button2Click));
    connect(Timer1, &QTimer::timeout, this, handle(&TForm1::Timer1Timer));
    for (QWidget *watched :
        {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit1), static_cast<QWidget *>(TrackBar1),
            static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox1->lineEdit()),
            static_cast<QWidget *>(GroupBox3), static_cast<QWidget *>(Image2)})
        watched->installEventFilter(this);
    ComboBox1->view()->installEventFilter(this);
    // After the selector's own handling of the key, which may have picked
    // the finder's entry.
    connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, guarded([this] { ComboBox1Exit(false); }));
    Timer1->start();
}

namespace {

// What a person does to a control: the first of these on the selector gives
// its field its face, if the window has not yet.
bool isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    try {
        if (watched == Image2 && event->type() == QEvent::Paint) {
            // The background is painted first, in the window's first frame:
            // what that frame does not show follows it.
            Image2->removeEventFilter(this);
            QTimer::singleShot(0, this, guarded([this] { SetUpSelector(); }));
        } else if ((watched == ComboBox1 || watched == ComboBox1->lineEdit()) && isInput(event)) {
            SetUpSelector();
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (watched == Edit2)
                Edit2KeyPress(key);
            else if (watched == Edit1)
                Edit1KeyPress(key);
            else if (watched == TrackBar1)
                TrackBar1KeyPress(key);
        } else if (event->type() == QEvent::FocusOut && (watched == Edit1 || watched == ComboBox1)) {
            // Switching to another program, or to the finder's list, is not
            // leaving the field.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (watched == Edit1) {
                    Edit1Exit();
                } else {
                    ComboBox1Exit(true);
                    // A whole name may be longer than the field: left, it
                    // shows its start.
                    ComboBox1->lineEdit()->setCursorPosition(0);
                }
            }
        } else if (event->type() == QEvent::Show && watched == ComboBox1->view()) {
            // The whole names are longer than the field: the list opens as
            // wide as the longest.
            QAbstractItemView *list = ComboBox1->view();
            QWidget *popup = list->window();
            const int wanted = m_comuneModel->widestEntry(list->fontMetrics()) + 2 * list->frameWidth()
                + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
            if (popup != this && popup->width() < wanted)
                popup->resize(wanted, popup->height());
        } else if (event->type() == QEvent::FocusIn && watched == GroupBox3) {
            GroupBox3Enter(static_cast<QFocusEvent *>(event)->reason());
        }
    } catch (const std::exception &error) {
        ReportErrorLater(error);
    }
    // The key goes on to the control as usual.
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormCreate()
{
    // A failed step is reported and the others still run, so that the window
    // is in its usual state whatever happened.
    auto step = [](auto &&action) {
        try {
            action();
        } catch (const std::exception &error) {
            ReportErrorLater(error);
        }
    };
    step([this] {
        // The file holds screen pixels; the window is placed in Qt's scaled
        // ones. A stored place where the window could not be seen is not used.
        const QList<ScreenArea> screens = availableScreens();
        // On a screen too small for it, seen whole or not, the window scrolls.
        if (const QScreen *shown = screen())
            scrollWhenTooBig(this, shown->availableGeometry());
        QPoint design = fromScreenPixels({DesignPosition.Left, DesignPosition.Top}, screens);
        // On a small or scaled screen the design place would put the window
        // partly off it: it moves left and up just as far as it must.
        const QMargins frame = windowFrame(this, nullptr);
        for (const ScreenArea &screen : screens) {
            if (!screen.available.contains(design))
                continue;
            design.setX(std::max(screen.available.left(),
                std::min(design.x(), screen.available.right() + 1 - width() - frame.left() - frame.right())));
            design.setY(std::max(screen.available.top(),
                std::min(design.y(), screen.available.bottom() + 1 - height() - TopAreaHeight)));
            break;
        }
        move(design);
        const TWindowPosition stored = ReadWindowPosition(DesignPosition, m_folders.Position);
        // The design place itself, stored by a first run, moves as it does.
        const bool designStored = stored.Left == DesignPosition.Left && stored.Top == DesignPosition.Top;
        const std::optional<QPoint> placed
            = designStored ? std::optional(design) : placeOnScreens({stored.Left, stored.Top}, size(), screens);
        move(placed.value_or(design));
        if (placed)
            m_openedAt = {stored, pos()};
    });
    step([this] {
        // Read when a code is first read, not before the first paint; a
        // damaged list is reported then and the shipped one stays.
        const std::filesystem::path folder = m_folders.Places;
        places::UseListWhenAsked([folder]() -> std::shared_ptr<const places::PlaceList> {
            try {
                return archive::ReadImportedPlaces(folder);
            } catch (const archive::ArchiveError &error) {
                ReportErrorLater(
                    std::runtime_error(tr("Elenco dei comuni aggiornato illeggibile, in uso quello fornito: %1")
                                           .arg(QString::fromUtf8(error.what()))
                                           .toStdString()));
                return nullptr;
            }
        });
        ShowPlacesOrigin();
    });
    step([this] {
        std::vector<TComuneRecord> records;
        // Entries read before a failure stay in the selector.
        const auto fill = qScopeGuard([&] {
            // An editable combo selects its first entry when filled; the
            // window must open with none, and without a lookup.
            const QSignalBlocker blocker(ComboBox1);
            m_comuneModel->setRecords(std::move(records));
            ComboBox1->setCurrentIndex(-1);
            // Only now: a finder present during the fill would search all
            // the entries for that passing first one, at start-up.
            auto *finder = new ComuneFinder(m_comuneModel, ComboBox1);
            finder->popup()->setFont(ComboBox1->font());
            finder->popup()->setItemDelegate(new FixedHeightDelegate(ComboBox1));
            ComboBox1->setCompleter(finder);
            // The matches are made before the line edit asks the finder.
            connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, finder, &ComuneFinder::setTypedText);
        });
        LoadComuneList(records, m_folders.Register);
    });
    step([this] { SetUpTitleAnimation(); });
    step([this] {
        Calendar1->setDay(1);
        SyncDate();
    });
}

void TForm1::SetUpSelector()
{
    if (std::exchange(m_selectorFaced, true))
        return;
    // The field takes the selector's face again, as its list has.
    ComboBox1->lineEdit()->setFont(QFont());
}

void TForm1::FormDestroy()
{
    const ScreenArea screen = screenArea(this->screen());
    // At a fractional scale not every screen pixel has a position of its own
    // in Qt's pixels, and Qt's own rounding may shift the window by one of
    // them as it shows it. A window within that pixel of where it was placed
    // has not moved: the stored position is kept as it was, so that the
    // window does not creep from run to run.
    const qreal scale = screen.devicePixelRatio;
    const int slack = scale == std::floor(scale) ? 0 : 1;
    if (m_openedAt && std::abs(pos().x() - m_openedAt->second.x()) <= slack
        && std::abs(pos().y() - m_openedAt->second.y()) <= slack) {
        WriteWindowPosition(m_openedAt->first, m_folders.Position);
        return;
    }
    const QPoint stored = toScreenPixels(pos(), screen);
    WriteWindowPosition({stored.x(), stored.y()}, m_folders.Position);
}

void TForm1::Button2Click() { close(); }

namespace {

// Characters as the person typed them: a letter and its mark are one, as is
// a character beyond 16 bits.
qsizetype characterCount(const QString &text) { return text.normalized(QString::NormalizationForm_C).toUcs4().size(); }

} // namespace

void TForm1::CollectInput()
{
    const QString givenName = Edit1->text();
    const QString surname = Edit2->text();
    const QString placeCode = Edit6->text();
    reading::PersonQuery person;
    person.surname = surname.toStdString();
    person.name = givenName.toStdString();
    person.sex = RadioButton2->isChecked() ? 'F' : 'M';
    person.birthDate = places::Date{std::chrono::year{UpDown1->value()},
        std::chrono::month{static_cast<unsigned>(TrackBar1->value())},
        std::chrono::day{static_cast<unsigned>(Calendar1->day())}};
    person.place = placeCode.toStdString();
    // What a letter is, the reading floor says, for codfisc as for the window.
    const reading::person::EngineNames names = reading::person::NamesForEngine(person);
    const bool complete = characterCount(givenName) >= 2 && characterCount(surname) >= 2
        && reading::person::HasLetter(names.surname) && reading::person::HasLetter(names.name)
        && IsValidPlaceCode(person.place);
    if (complete) {
        m_coded = reading::person::Encode(person, names, person.place);
        m_person = std::move(person);
    } else {
        m_person.reset();
        m_coded = {};
    }
    InputCollected();
    if (!complete) {
        Button5->setEnabled(false);
        Button4->setEnabled(false);
        ClearCard(MissingInput(givenName, surname, names, placeCode));
        m_codeSettled->stop();
        m_toldCode.clear();
        return;
    }
    Button4->setEnabled(true);
    Button5->setEnabled(true);
    MissingLabel->clear();
    MissingLabel->hide();

    const reading::person::CardTexts card = reading::person::Card(*m_person);
    setCardText(Label14, CardField::Code, QString::fromStdString(m_coded.display));
    setCardText(Label15, CardField::Surname, QString::fromStdString(card.surname));
    setCardText(Label16, CardField::GivenName, QString::fromStdString(card.name));
    setCardText(Label19, CardField::Date, QString::fromStdString(card.date));
    setCardText(Label18, CardField::Sex, QString::fromStdString(card.sex));
    if (m_coded.code != m_toldCode)
        m_codeSettled->start();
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

// The first thing the code lacks, in the window's order.
QString TForm1::MissingInput(const QString &givenName, const QString &surname,
    const reading::person::EngineNames &names, const QString &placeCode) const
{
    if (characterCount(surname) < 2)
        return tr("Cognome: servono almeno 2 caratteri");
    if (!reading::person::HasLetter(names.surname))
        return tr("Cognome: nessuna lettera per il codice");
    if (characterCount(givenName) < 2)
        return tr("Nome: servono almeno 2 caratteri");
    if (!reading::person::HasLetter(names.name))
        return tr("Nome: nessuna lettera per il codice");
    if (placeCode.isEmpty())
        return ComboBox1->currentIndex() == -1 ? tr("Comune di nascita: sceglierlo dall'elenco")
                                               : tr("Codice comune mancante nell'elenco");
    return tr("Codice comune «%1» non valido").arg(placeCode);
}

// No code is shown or kept for input that gives none: the previous person's
// would be taken for this one's.
void TForm1::ClearCard(const QString &missing)
{
    for (const auto &[label, field] : {std::pair{Label14, CardField::Code}, std::pair{Label15, CardField::Surname},
             std::pair{Label16, CardField::GivenName}, std::pair{Label18, CardField::Sex},
             std::pair{Label19, CardField::Date}})
        setCardText(label, field, {});
    MissingLabel->show();
    if (MissingLabel->text() == missing)
        return;
    const QRectF box = cardTextBox(CardField::Code).translated(CardOrigin);
    const FittedText fitted = fitCardText(missing, sansFont(11), box.size(), nullptr);
    MissingLabel->setFont(fitted.font);
    MissingLabel->setText(fitted.text);
    const QFontMetrics metrics(fitted.font);
    MissingLabel->setGeometry(qRound(box.left()), qRound(box.top() + fitted.baseline) - metrics.ascent(),
        qCeil(box.width()), metrics.height());
}

void TForm1::Edit2Change() { CollectInput(); }

void TForm1::Edit2KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Edit1->setFocus(Qt::TabFocusReason);
}

// The name's sex by the tables of names while it is typed, so that a name
// half typed guesses nothing; on leaving, the rule of thumb too for a name
// in no table. A sex chosen by hand stands.
void TForm1::GuessSex(bool leaving)
{
    if (m_sexChosenByHand)
        return;
    const std::string name = Edit1->text().toStdString();
    const GivenNameSex sex = leaving ? GuessGivenNameSex(name) : LookUpGivenName(name);
    if (sex != GivenNameSex::Male && sex != GivenNameSex::Female)
        return;
    QRadioButton *chosen = sex == GivenNameSex::Female ? RadioButton2 : RadioButton1;
    if (chosen->isChecked())
        return;
    chosen->setChecked(true);
    HighlightSex(chosen);
    StatusLine->announce(tr("Sesso: %1, dal nome").arg(chosen->text()));
}

void TForm1::HighlightSex(QRadioButton *chosen)
{
    for (QRadioButton *radio : {RadioButton1, RadioButton2})
        radio->setAutoFillBackground(radio == chosen);
    m_sexHighlight->start();
}

void TForm1::Edit1Change()
{
    // An emptied name is a new person: the guess starts again.
    if (Edit1->text().isEmpty())
        m_sexChosenByHand = false;
    GuessSex(false);
    CollectInput();
}

void TForm1::Edit1Exit() { GuessSex(true); }

void TForm1::Edit1KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        TrackBar1->setFocus(Qt::TabFocusReason);
}

void TForm1::TrackBar1KeyPress(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        UpDown1->setFocus(Qt::TabFocusReason);
}

void TForm1::RadioButton1Click() { CollectInput(); }

void TForm1::RadioButton2Click() { CollectInput(); }

void TForm1::ComboBox1Change()
{
    const int index = ComboBox1->currentIndex();
    if (index == -1)
        return;
    PlaceNotFoundLabel->clear();
    // The entry as listed, never a record of a list taken in since.
    const TComuneRecord &record = m_comuneModel->record(index);
    const std::string pickedCode = record.Code.str();
    setCardText(Label20, CardField::Province, m_comuneModel->province(index));
    setCardText(Label17, CardField::Municipality, m_comuneModel->placeName(index));
    // The same code again is no change and computes nothing.
    const QString code = fromAnsi(pickedCode);
    if (Edit6->text() != code)
        Edit6->setText(code);
    if (PlacesTakenInElsewhere())
        TakeInListOfElsewhere(pickedCode);
}

// Leaving the selector, or Enter, with typed text takes the best match, as
// Enter in the finder's list does. Text that matches nothing stays for the
// person to mend, and no place is in use: never the one chosen before.
void TForm1::ComboBox1Exit(bool leaving)
{
    const int index = ComboBox1->currentIndex();
    const QString selected = index == -1 ? QString() : ComboBox1->itemText(index);
    const QString typed = ComboBox1->currentText();
    auto *finder = qobject_cast<ComuneFinder *>(ComboBox1->completer());
    // Enter with the finder's list open is the list's: it takes the row.
    const bool listOpen = finder && finder->popup()->isVisible();
    if (typed == selected || (listOpen && !leaving))
        return;
    const int best = typed.trimmed().isEmpty() || !finder ? -1 : finder->entryToTake(typed);
    if (listOpen)
        finder->popup()->hide();
    if (best >= 0) {
        if (best == index)
            ComboBox1->setEditText(selected);
        else
            ComboBox1->setCurrentIndex(best);
        return;
    }
    {
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(typed);
    }
    setCardText(Label17, CardField::Municipality, {});
    setCardText(Label20, CardField::Province, {});
    const QString shown = typed.trimmed();
    const QString why = shown.isEmpty() ? tr("Nessun comune scelto") : tr("Nessun comune «%1»").arg(shown);
    PlaceNotFoundLabel->setToolTip(why);
    PlaceNotFoundLabel->announce(QFontMetrics(PlaceNotFoundLabel->font())
                                     .elidedText(why, Qt::ElideMiddle, PlaceNotFoundLabel->width()));
    Edit6->clear();
}

void TForm1::Edit6Change() { CollectInput(); }

// The group is a stop in the tab order; a person sees it on its checked
// button, where the arrow keys change the choice. Going backwards, the stop
// was the button, so the focus goes on to the control before the group.
void TForm1::GroupBox3Enter(Qt::FocusReason reason)
{
    if (reason == Qt::TabFocusReason) {
        (RadioButton2->isChecked() ? RadioButton2 : RadioButton1)->setFocus(reason);
    } else if (reason == Qt::BacktabFocusReason) {
        QWidget *before = GroupBox3->previousInFocusChain();
        while (before != GroupBox3
            && !(before->isEnabled() && before->isVisible() && (before->focusPolicy() & Qt::TabFocus)))
            before = before->previousInFocusChain();
        before->setFocus(reason);
    }
}

void TForm1::SyncDate()
{
    const QDate today = QDate::currentDate();
    // The program may run past midnight of a new year.
    if (UpDown1->maximum() != today.year())
        UpDown1->setRange(MinimumYear, today.year());
    const int year = UpDown1->value();
    // Months still to come cannot be chosen.
    const int lastMonth = year == today.year() ? today.month() : 12;
    if (TrackBar1->maximum() != lastMonth) {
        const QSignalBlocker blocker(TrackBar1);
        TrackBar1->setMaximum(lastMonth);
    }
    const int month = TrackBar1->value();
    Calendar1->setLatest(today);
    const int lastDay = year == today.year() && month == today.month() ? today.day() : daysInMonth(year, month);
    // The day is limited first, so the grid never holds an invalid date.
    const int wanted = Calendar1->day();
    const int day = std::min(wanted, lastDay);
    Calendar1->setDate(QDate(year, month, day));
    setCaption(Label3, QString::number(year));
    setCaption(Label4, monthName(month));
    CollectInput();
    if (day != wanted) {
        StatusLine->announce(lastDay == daysInMonth(year, month)
                ? tr("Giorno portato al %1: %2 %3 ne ha %1").arg(day).arg(monthName(month).toLower()).arg(year)
                : tr("Giorno portato al %1: una data futura non si può scegliere").arg(day));
    }
}

void TForm1::TrackBar1Change() { SyncDate(); }

void TForm1::UpDown1Click() { SyncDate(); }

// A jump that would leave the years the selector holds stops at the nearest
// end.
void TForm1::Button1Click()
{
    UpDown1->setValue(std::max(UpDown1->value() - YearJump, UpDown1->minimum()));
    SyncDate();
}

void TForm1::Button3Click()
{
    UpDown1->setValue(std::min(UpDown1->value() + YearJump, UpDown1->maximum()));
    SyncDate();
}

void TForm1::Calendar1Change() { SyncDate(); }

void TForm1::Button4Click()
{
    Edit3->setText(QString::fromStdString(m_coded.code));
    Edit3->selectAll();
    Edit3->copy();
    StatusLine->announce(tr("Copiato negli appunti: %1").arg(QString::fromStdString(m_coded.code)));
}

void TForm1::Button5Click()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!PrintDialog1)
        PrintDialog1 = new QPrintDialog(m_printer.get(), this);
    if (PrintDialog1->exec() != QDialog::Accepted)
        return;
    PrintCardOn(*m_printer);
}

void TForm1::PrintCardOn(QPrinter &printer)
{
    printer.setDocName(tr("Codice fiscale"));
    PrintCard(printer,
        {Image1->picture(), cardFont(CardField::Code), QString::fromStdString(m_coded.display), fullCardText(Label15),
            fullCardText(Label16), fullCardText(Label17), fullCardText(Label20), Label18->text(), Label19->text()});
}

void TForm1::SetUpTitleAnimation()
{
    FTitleText = QStringLiteral("Orlametra");
    setWindowTitle(QString(TitleLength, u' '));
    FTitleIndex = 1;
    FTitleForward = true;
}

void TForm1::Timer1Timer()
{
    if (FTitleText.isEmpty())
        return; // never animate before the set-up
    QString title = windowTitle();
    const int length = static_cast<int>(FTitleText.size());
    // A translated title may be longer than the Italian one.
    title.resize(std::max(TitleLength, length), u' ');
    if (FTitleForward) {
        title[FTitleIndex - 1] = FTitleText[FTitleIndex - 1];
        ++FTitleIndex;
        if (FTitleIndex > length) {
            --FTitleIndex;
            FTitleForward = false;
        }
    } else {
        title[length - FTitleIndex] = u' ';
        if (FTitleIndex > 1) {
            --FTitleIndex;
        } else {
            FTitleForward = true;
            FTitleText = FTitleText == QStringLiteral("Orlametra") ? tr("Calcolo del codice fiscale")
                                                                   : QStringLiteral("Orlametra");
        }
    }
    setWindowTitle(title);
}
