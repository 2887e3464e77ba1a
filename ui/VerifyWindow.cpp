#include "VerifyWindow.h"

#include "Dates.h"
#include "Messages.h"
#include "PlaceNames.h"
#include "ReadingText.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace {

constexpr int PersonCodeLength = 16;
// Far beyond any code: the reading says "too long" rather than the field
// cutting a paste to size; only a pasted page is stopped.
constexpr int MostCharacters = 64;

const std::array<std::string_view, 5> FieldIds = {"surname", "name", "date", "sex", "place"};
const std::array<const char *, 5> FieldNames = {
    QT_TRANSLATE_NOOP("VerifyWindow", "Cognome"),
    QT_TRANSLATE_NOOP("VerifyWindow", "Nome"),
    QT_TRANSLATE_NOOP("VerifyWindow", "Data di nascita"),
    QT_TRANSLATE_NOOP("VerifyWindow", "Sesso"),
    QT_TRANSLATE_NOOP("VerifyWindow", "Luogo di nascita"),
};

const QString NoValue = u"—"_s;

// A code pasted from a letter or a spreadsheet comes in groups: the blanks,
// dots and dashes between them go and letters become capitals, as the
// reading takes them. Every other character stays, so that the verdict is
// about what was written.
class CodeValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        QString kept;
        int keptBeforeCursor = 0;
        int characters = 0;
        for (qsizetype i = 0; i < input.size();) {
            const qsizetype length
                = input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate() ? 2 : 1;
            const QChar first = input[i];
            const bool separator
                = length == 1 && (first.isSpace() || first == u'.' || first.category() == QChar::Punctuation_Dash);
            if (!separator && characters < MostCharacters) {
                kept += input.mid(i, length).toUpper();
                ++characters;
            }
            i += length;
            if (i <= position)
                keptBeforeCursor = static_cast<int>(kept.size());
        }
        input = kept;
        position = keptBeforeCursor;
        return Acceptable;
    }
};

QLabel *valueLabel(QWidget *parent)
{
    auto *label = new QLabel(NoValue, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

QString colourName(const QColor &colour) { return colour.name(QColor::HexRgb); }

// The verdict colour as text on a light background, dark enough to read.
QColor textColour(reading::Verdict verdict) { return verdictTextColor(verdict); }

// colour laid thinly over white, for a background that text reads well on.
QColor tint(const QColor &colour, double strength)
{
    auto blend = [strength](int channel) { return static_cast<int>(255 - (255 - channel) * strength); };
    return QColor(blend(colour.red()), blend(colour.green()), blend(colour.blue()));
}

QString findingList(const QString &title, const std::vector<reading::Finding> &findings)
{
    return findingListHtml(title, findings);
}

std::set<int> positionsOf(const std::vector<reading::Finding> &findings)
{
    std::set<int> positions;
    for (const reading::Finding &finding : findings)
        if (finding.position)
            positions.insert(*finding.position);
    return positions;
}

// The code as the reading read it, one character (code point) each: the
// positions of the findings count them so.
QStringList charactersOf(const reading::CheckResult &check)
{
    QStringList characters;
    for (const char32_t point : fromUtf8(check.code).toUcs4())
        characters += QString::fromUcs4(&point, 1);
    return characters;
}

// "RSSMRA85T10A562S", with the characters at fault marked by more than their
// colour: underlined and bold as well. Letters standing for digits are marked
// as a note.
QString markedCode(const QStringList &characters, const std::set<int> &faults, const std::set<int> &noted)
{
    QString html;
    for (int i = 0; i < characters.size(); ++i) {
        const QString character = characters[i].toHtmlEscaped();
        if (!faults.contains(i) && !noted.contains(i)) {
            html += character;
            continue;
        }
        const QColor colour
            = faults.contains(i) ? verdictColor(reading::Verdict::Invalid) : verdictColor(reading::Verdict::Note);
        html += u"<span style='background-color:%1; color:%2; font-weight:bold; text-decoration:underline'>%3</span>"_s
                    .arg(colourName(tint(colour, 0.45)), colourName(colour.darker(170)), character);
    }
    return html;
}

QString copiedText(const QStringList &codes)
{
    if (codes.size() == 1)
        return VerifyWindow::tr("Copiato negli appunti: %1").arg(codes.front());
    if (codes.size() <= 3)
        return VerifyWindow::tr("Copiate negli appunti: %1").arg(codes.join(u", "_s));
    return VerifyWindow::tr("Copiate negli appunti %1 varianti, da %2 a %3")
        .arg(codes.size())
        .arg(codes.front(), codes.back());
}

} // namespace

// The field loses the focus while its window is destroyed: its
// editingFinished must not reach a window that is no longer whole.
VerifyWindow::~VerifyWindow() { codeField->disconnect(this); }

VerifyWindow::VerifyWindow(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    showReading();
}

void VerifyWindow::createControls()
{
    setWindowTitle(tr("Verifica codice fiscale"));
    // A screen reader names the window by this, whatever the title bar shows.
    setAccessibleName(tr("Verifica codice fiscale"));
    // Over the calculator, whose background forbids the pointer.
    setCursor(Qt::ArrowCursor);
    const QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    // Everything but the closing row scrolls when the screen is too small.
    scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    // The focus goes from control to control, and the area follows it.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    m_content = new QWidget(scrollArea);

    auto *codeCaption = new QLabel(tr("Codice &fiscale:"), m_content);
    codeField = new QLineEdit(m_content);
    codeField->setValidator(new CodeValidator(codeField));
    codeField->setFont(fixedFont);
    codeField->setPlaceholderText(tr("16 caratteri, o 11 cifre"));
    codeField->setAccessibleName(tr("Codice fiscale"));
    codeField->setAccessibleDescription(
        tr("Il codice da verificare: 16 caratteri, o 11 cifre; spazi, punti e trattini sono ignorati"));
    codeCaption->setBuddy(codeField);
    // Enter copies the code the person gave: the normalised one of an
    // omocodic code is most likely another person's.
    copyWrittenButton = new QPushButton(tr("&Copia"), m_content);
    copyWrittenButton->setDefault(true);
    copyWrittenButton->setAccessibleName(tr("Copia il codice"));
    copyWrittenButton->setAccessibleDescription(tr("Copia negli appunti il codice come è scritto, senza correggerlo"));
    copyWrittenButton->setToolTip(tr("Copia negli appunti il codice come è scritto, senza correggerlo"));

    verdictPanel = new QFrame(m_content);
    verdictPanel->setFrameShape(QFrame::StyledPanel);
    verdictPanel->setAutoFillBackground(true);
    verdictIcon = new QLabel(verdictPanel);
    verdictIcon->setFixedSize(32, 32);
    verdictLabel = new LiveLabel(verdictPanel);
    QFont verdictFont = font();
    verdictFont.setBold(true);
    verdictFont.setPointSizeF(verdictFont.pointSizeF() * 1.3);
    verdictLabel->setFont(verdictFont);
    codeView = new QLabel(verdictPanel);
    codeView->setTextFormat(Qt::RichText);
    QFont codeFont = fixedFont;
    codeFont.setPointSizeF(codeFont.pointSizeF() * 1.4);
    codeView->setFont(codeFont);
    auto *verdictRow = new QHBoxLayout(verdictPanel);
    verdictRow->addWidget(verdictIcon);
    verdictRow->addWidget(verdictLabel);
    verdictRow->addStretch();
    verdictRow->addWidget(codeView);

    findingsLabel = new QLabel(m_content);
    findingsLabel->setTextFormat(Qt::RichText);
    findingsLabel->setWordWrap(true);
    findingsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    decodedBox = new QGroupBox(tr("Che cosa dice il codice"), m_content);
    // What an 11-digit code is stands above the rows of a person's code,
    // which it replaces. The rows are a widget of their own: QFormLayout 6.4
    // leaves a row shown again with too little height.
    kindValue = valueLabel(decodedBox);
    kindValue->hide();
    m_personRows = new QWidget(decodedBox);
    auto *personForm = new QFormLayout(m_personRows);
    personForm->setContentsMargins(0, 0, 0, 0);
    // Each caption is made before its value, so that a screen reader reads
    // them in that order.
    QList<QLabel *> captions;
    auto field = [rows = m_personRows, personForm, &captions](const QString &caption) {
        captions += new QLabel(caption, rows);
        QLabel *value = valueLabel(rows);
        personForm->addRow(captions.back(), value);
        return value;
    };
    sexValue = field(tr("Sesso:"));
    birthDateValue = field(tr("Data di nascita:"));
    placeValue = field(tr("Luogo di nascita:"));
    periodsValue = field(tr("Periodi del codice comune:"));
    omocodeValue = field(tr("Omocodia:"));
    auto *normalizedCaption = new QLabel(tr("Codice normalizzato:"), decodedBox);
    normalizedField = new QLineEdit(decodedBox);
    normalizedField->setReadOnly(true);
    normalizedField->setFont(fixedFont);
    normalizedField->setAccessibleName(tr("Codice normalizzato"));
    normalizedField->setAccessibleDescription(
        tr("Il codice con le cifre al loro posto e il carattere di controllo ricalcolato"));
    copyButton = new QPushButton(tr("Copia il codice &normalizzato"), decodedBox);
    copyButton->setAutoDefault(false);
    copyButton->setAccessibleName(tr("Copia il codice normalizzato"));
    copyButton->setAccessibleDescription(
        tr("Copia negli appunti il codice normalizzato, che per un codice omocodico può essere di un'altra persona"));
    copyButton->setToolTip(copyButton->accessibleDescription());
    auto *normalizedRow = new QHBoxLayout;
    normalizedRow->addWidget(normalizedField);
    normalizedRow->addWidget(copyButton);
    auto *normalizedForm = new QFormLayout;
    normalizedForm->addRow(normalizedCaption, normalizedRow);
    // The two forms' values in one column.
    captions += normalizedCaption;
    int captionWidth = 0;
    for (const QLabel *caption : std::as_const(captions))
        captionWidth = std::max(captionWidth, caption->sizeHint().width());
    for (QLabel *caption : std::as_const(captions))
        caption->setMinimumWidth(captionWidth);
    auto *decodedLayout = new QVBoxLayout(decodedBox);
    decodedLayout->addWidget(kindValue);
    decodedLayout->addWidget(m_personRows);
    decodedLayout->addLayout(normalizedForm);

    variantsButton = new QPushButton(tr("Mostra le &varianti omocodiche"), m_content);
    variantsButton->setCheckable(true);
    variantsButton->setAutoDefault(false);
    variantsButton->setAccessibleName(tr("Mostra le varianti omocodiche"));
    variantsButton->setAccessibleDescription(tr("Mostra o nasconde l'elenco delle 128 forme omocodiche del codice"));
    variantsList = new QListWidget(m_content);
    variantsList->setFont(fixedFont);
    variantsList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    variantsList->setAccessibleName(tr("Elenco delle varianti omocodiche"));
    variantsList->setAccessibleDescription(tr("Invio o Ctrl+C copia le varianti selezionate"));
    variantsList->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copyVariantsAction = new QAction(tr("Copia"), variantsList);
    variantsList->addAction(copyVariantsAction);
    variantsList->installEventFilter(this);
    variantsList->setMinimumHeight(variantsList->fontMetrics().lineSpacing() * 10);
    variantsList->hide();
    copyVariantsButton = new QPushButton(tr("Copia le s&elezionate"), m_content);
    copyVariantsButton->setAutoDefault(false);
    copyVariantsButton->setAccessibleName(tr("Copia le varianti selezionate"));
    copyVariantsButton->hide();

    comparisonCheck = new QCheckBox(tr("C&onfronta con i dati della finestra principale"), m_content);
    comparisonCheck->setAccessibleName(tr("Confronta con i dati della finestra principale"));
    comparisonCheck->setAccessibleDescription(
        tr("Confronta il codice, campo per campo, con i dati scritti nella finestra principale"));
    comparisonCheck->hide();
    comparisonPanel = new QFrame(m_content);
    comparisonPanel->setFrameShape(QFrame::StyledPanel);
    comparisonPanel->hide();
    auto *comparisonLayout = new QVBoxLayout(comparisonPanel);
    comparisonSummary = new QLabel(comparisonPanel);
    comparisonSummary->setWordWrap(true);
    m_comparisonRows = new QWidget(comparisonPanel);
    auto *rowsLayout = new QGridLayout(m_comparisonRows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t row = 0; row < FieldNames.size(); ++row) {
        const int line = static_cast<int>(row);
        rowsLayout->addWidget(new QLabel(tr("%1:").arg(tr(FieldNames[row])), m_comparisonRows), line, 0);
        comparisonStates[row] = new QLabel(m_comparisonRows);
        comparisonHints[row] = valueLabel(m_comparisonRows);
        rowsLayout->addWidget(comparisonStates[row], line, 1);
        rowsLayout->addWidget(comparisonHints[row], line, 2);
    }
    rowsLayout->setColumnStretch(2, 1);
    comparisonLayout->addWidget(comparisonSummary);
    comparisonLayout->addWidget(m_comparisonRows);

    m_readingSettled = new QTimer(this);
    m_readingSettled->setSingleShot(true);
    m_readingSettled->setInterval(800);
    connect(m_readingSettled, &QTimer::timeout, this, &VerifyWindow::tellReading);

    statusLine = new LiveLabel(this);
    statusLine->setWordWrap(true);
    statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *buttons = new QDialogButtonBox(this);
    closeButton = buttons->addButton(tr("C&hiudi"), QDialogButtonBox::RejectRole);
    closeButton->setAutoDefault(false);
    closeButton->setAccessibleName(tr("Chiudi"));

    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(codeCaption);
    codeRow->addWidget(codeField, 1);
    codeRow->addWidget(copyWrittenButton);
    auto *variantsRow = new QHBoxLayout;
    variantsRow->addWidget(variantsButton);
    variantsRow->addStretch();
    variantsRow->addWidget(copyVariantsButton);
    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(codeRow);
    contentLayout->addWidget(verdictPanel);
    contentLayout->addWidget(findingsLabel);
    contentLayout->addWidget(decodedBox);
    contentLayout->addLayout(variantsRow);
    contentLayout->addWidget(variantsList, 1);
    contentLayout->addWidget(comparisonCheck);
    contentLayout->addWidget(comparisonPanel);
    // Room to spare goes below the form, not into the verdict.
    contentLayout->addStretch();
    scrollArea->setWidget(m_content);
    m_content->installEventFilter(this);
    auto *closingRow = new QHBoxLayout;
    closingRow->addWidget(statusLine, 1);
    closingRow->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scrollArea, 1);
    layout->addLayout(closingRow);

    setTabOrder(codeField, copyWrittenButton);
    setTabOrder(copyWrittenButton, normalizedField);
    setTabOrder(normalizedField, copyButton);
    setTabOrder(copyButton, variantsButton);
    setTabOrder(variantsButton, variantsList);
    setTabOrder(variantsList, copyVariantsButton);
    setTabOrder(copyVariantsButton, comparisonCheck);
    setTabOrder(comparisonCheck, closeButton);

    connect(codeField, &QLineEdit::textChanged, this, [this] {
        m_finished = false;
        showReading();
    });
    connect(codeField, &QLineEdit::editingFinished, this, [this] {
        m_finished = true;
        showReading();
    });
    connect(copyWrittenButton, &QPushButton::clicked, this, &VerifyWindow::copyWritten);
    connect(copyButton, &QPushButton::clicked, this, &VerifyWindow::copyNormalized);
    connect(variantsButton, &QPushButton::toggled, this, [this] {
        showVariants();
        fitToScreen();
    });
    connect(copyVariantsButton, &QPushButton::clicked, this, &VerifyWindow::copySelectedVariants);
    connect(copyVariantsAction, &QAction::triggered, this, &VerifyWindow::copySelectedVariants);
    connect(comparisonCheck, &QCheckBox::toggled, this, [this] {
        showComparison();
        fitToScreen();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    codeField->setFocus();
}

void VerifyWindow::setCode(const QString &code)
{
    codeField->clear();
    codeField->insert(code);
    m_finished = true;
    showReading();
}

void VerifyWindow::setPersonSource(PersonSource source)
{
    m_personSource = std::move(source);
    comparisonCheck->setVisible(static_cast<bool>(m_personSource));
    showComparison();
    fitToScreen();
}

void VerifyWindow::refreshComparison()
{
    showComparison();
    fitToScreen();
}

// The choice: the panel judges a finished code. While the field holds fewer
// characters than a code and keeps the focus, the code is being typed and is
// only said to be incomplete; Enter or leaving the field judges it.
bool VerifyWindow::judged(const reading::CheckResult &check) const
{
    if (m_finished || !codeField->hasFocus() || check.kind == reading::CodeKind::Numeric)
        return true;
    return charactersOf(check).size() >= PersonCodeLength;
}

void VerifyWindow::showReading()
{
    const QString code = codeField->text();
    const reading::DecodedCode decoded = code.isEmpty() ? reading::DecodedCode{} : reading::Decode(code.toStdString());
    m_judged = !code.isEmpty() && judged(decoded.check);
    // Until the new reading is told, the verdict alone is the notification's.
    verdictLabel->setAccessibleName({});
    if (code.isEmpty())
        showEmpty();
    else if (!m_judged)
        showIncomplete(decoded.check);
    else
        showVerdict(decoded);
    showDecoded(m_judged ? decoded : reading::DecodedCode{});
    if (m_judged) {
        QStringList findings;
        for (const auto &[title, list] :
            {std::pair{tr("Motivi"), &decoded.check.reasons}, {tr("Note"), &decoded.check.notes}}) {
            QStringList lines;
            for (const reading::Finding &finding : *list)
                lines += fromUtf8(reading::messages::Text(finding));
            if (!lines.isEmpty())
                findings += title + u": "_s + lines.join(u' ');
        }
        m_pendingFindings = findings.join(u' ');
        m_readingSettled->start();
    } else {
        m_readingSettled->stop();
        m_toldReading.clear();
    }
    copyWrittenButton->setEnabled(!code.isEmpty());
    // An invalid code has no variants: they would be of a code nobody wrote.
    // The request stays while a code is being typed; the list comes back with
    // the first code that can be read.
    variantsButton->setEnabled(m_judged && decoded.check.verdict != reading::Verdict::Invalid
        && !reading::Variants(code.toStdString()).empty());
    showVariants();
    showComparison();
    fitToScreen();
}

void VerifyWindow::tellReading()
{
    if (!m_judged)
        return;
    QStringList said{verdictLabel->text()};
    if (!m_pendingFindings.isEmpty())
        said += m_pendingFindings;
    // What the code says of the person, as its rows show it.
    const QList<std::pair<QString, QLabel *>> rows = m_personRows->isVisible()
        ? QList<std::pair<QString, QLabel *>>{{tr("Sesso"), sexValue}, {tr("Data di nascita"), birthDateValue},
            {tr("Luogo di nascita"), placeValue}}
        : QList<std::pair<QString, QLabel *>>{};
    for (const auto &[caption, value] : rows)
        if (value->text() != NoValue && !value->text().isEmpty())
            said += caption + u": "_s + value->text();
    if (kindValue->isVisible())
        said += kindValue->text();
    QString sentence;
    for (const QString &part : std::as_const(said))
        sentence += (sentence.isEmpty() ? QString() : u" "_s) + part + (part.endsWith(u'.') ? QString() : u"."_s);
    if (sentence == m_toldReading) {
        verdictLabel->setAccessibleName(sentence);
        return;
    }
    m_toldReading = sentence;
    verdictLabel->announce(verdictLabel->text(), sentence);
}

void VerifyWindow::showEmpty()
{
    verdictIcon->clear();
    verdictIcon->setAccessibleName({});
    verdictLabel->setText(tr("Scrivere o incollare un codice"));
    m_announcedVerdict.clear();
    verdictLabel->setPalette(palette());
    verdictPanel->setPalette(palette());
    codeView->clear();
    codeView->setAccessibleName(tr("Codice come scritto"));
    codeView->setAccessibleDescription({});
    findingsLabel->clear();
    findingsLabel->hide();
}

void VerifyWindow::showIncomplete(const reading::CheckResult &check)
{
    const QStringList characters = charactersOf(check);
    const int count = static_cast<int>(characters.size());
    verdictIcon->clear();
    verdictIcon->setAccessibleName({});
    verdictLabel->setText(
        count == 1 ? tr("Incompleto: 1 carattere su 16") : tr("Incompleto: %1 caratteri su 16").arg(count));
    m_announcedVerdict.clear();
    verdictLabel->setPalette(palette());
    verdictPanel->setPalette(palette());
    codeView->setText(markedCode(characters, {}, {}));
    codeView->setAccessibleName(tr("Codice come scritto: %1").arg(characters.join(QString())));
    codeView->setAccessibleDescription({});
    findingsLabel->clear();
    findingsLabel->hide();
}

void VerifyWindow::showVerdict(const reading::DecodedCode &decoded)
{
    const reading::CheckResult &check = decoded.check;
    const QString word = verdictText(check.verdict);
    verdictIcon->setPixmap(verdictPixmap(check.verdict, 32, devicePixelRatioF()));
    verdictIcon->setAccessibleName(word);
    // Said once for each change, not for every key that keeps the verdict.
    if (word != m_announcedVerdict) {
        m_announcedVerdict = word;
        verdictLabel->announce(word);
    }
    QPalette wordPalette = verdictLabel->palette();
    wordPalette.setColor(QPalette::WindowText, textColour(check.verdict));
    verdictLabel->setPalette(wordPalette);
    QPalette panelPalette = verdictPanel->palette();
    panelPalette.setColor(QPalette::Window, tint(verdictColor(check.verdict), 0.18));
    verdictPanel->setPalette(panelPalette);

    const QStringList characters = charactersOf(check);
    const std::set<int> faults = positionsOf(check.reasons);
    std::set<int> noted = positionsOf(check.notes);
    const bool omocodic = std::any_of(
        check.notes.cbegin(), check.notes.cend(), [](const reading::Finding &note) { return note.id == "omocode"; });
    if (omocodic && decoded.normalized.size() == static_cast<std::size_t>(characters.size())) {
        // The check character differs because it was recomputed, not substituted.
        for (int i = 0; i + 1 < characters.size(); ++i)
            if (characters[i] != QChar::fromLatin1(decoded.normalized[static_cast<std::size_t>(i)]))
                noted.insert(i);
    }
    QStringList marked;
    for (int i = 0; i < characters.size(); ++i)
        if (faults.contains(i) || noted.contains(i))
            marked += u"%1 (%2)"_s.arg(i + 1).arg(characters[i]);
    codeView->setText(markedCode(characters, faults, noted));
    codeView->setAccessibleName(tr("Codice come scritto: %1").arg(characters.join(QString())));
    codeView->setAccessibleDescription(
        marked.isEmpty() ? QString() : tr("Caratteri segnalati: %1").arg(marked.join(u", "_s)));

    const QString findings = findingList(tr("Motivi"), check.reasons) + findingList(tr("Note"), check.notes);
    findingsLabel->setText(findings);
    findingsLabel->setVisible(!findings.isEmpty());
}

void VerifyWindow::showDecoded(const reading::DecodedCode &decoded)
{
    // An 11-digit code says nothing of a person: what it is stands instead.
    const bool numeric = decoded.check.kind == reading::CodeKind::Numeric;
    kindValue->setVisible(numeric);
    m_personRows->setVisible(!numeric);
    kindValue->setText(!numeric ? QString()
                                : tr("Codice numerico di 11 cifre: il codice fiscale di una società, di un ente o di "
                                     "un'associazione, oppure "
                                     "il codice provvisorio dato a una persona. Se ne verificano le cifre e la cifra "
                                     "di controllo (l'ultima); "
                                     "non dice sesso, data né luogo di nascita."));

    sexValue->setText(!decoded.sex ? NoValue : *decoded.sex == 'F' ? tr("Femmina") : tr("Maschio"));

    QString birth = NoValue;
    if (decoded.birthDate) {
        birth = fromUtf8(places::DateText(*decoded.birthDate));
        if (decoded.otherBirthDate)
            birth = tr("%1, oppure %2: il codice comune era valido in entrambe le date")
                        .arg(birth, fromUtf8(places::DateText(*decoded.otherBirthDate)));
    }
    birthDateValue->setText(birth);

    const QString placeCode = fromUtf8(decoded.placeCode);
    if (decoded.place)
        placeValue->setText(tr("%1 (%2), codice %3")
                                .arg(fromUtf8(placesearch::DisplayName(*decoded.place)),
                                    fromUtf8(decoded.place->province()), placeCode));
    else if (!placeCode.isEmpty())
        placeValue->setText(tr("codice %1, sconosciuto").arg(placeCode));
    else
        placeValue->setText(NoValue);

    QStringList periods;
    if (!decoded.placeCode.empty())
        for (const places::PlacePeriod &period : places::PeriodsOf(decoded.placeCode))
            periods += fromUtf8(reading::messages::PeriodText(period));
    periodsValue->setText(periods.isEmpty() ? NoValue : periods.join(u'\n'));

    if (!decoded.omocodeLevel)
        omocodeValue->setText(NoValue);
    else if (*decoded.omocodeLevel == 0)
        omocodeValue->setText(tr("nessuna (livello 0)"));
    else if (*decoded.omocodeLevel == 1)
        omocodeValue->setText(tr("livello 1: una cifra sostituita da una lettera"));
    else
        omocodeValue->setText(tr("livello %1: %1 cifre sostituite da lettere").arg(*decoded.omocodeLevel));

    normalizedField->setText(fromUtf8(decoded.normalized));
    copyButton->setEnabled(!decoded.normalized.empty());
}

void VerifyWindow::showVariants()
{
    const bool shown = variantsButton->isChecked() && variantsButton->isEnabled();
    variantsList->setVisible(shown);
    copyVariantsButton->setVisible(shown);
    if (!shown) {
        variantsList->clear();
        return;
    }
    const QString code = codeField->text();
    variantsList->clear();
    for (const std::string &variant : reading::Variants(code.toStdString())) {
        auto *item = new QListWidgetItem(fromUtf8(variant), variantsList);
        if (item->text() == code)
            variantsList->setCurrentItem(item);
    }
}

void VerifyWindow::showComparison()
{
    const bool on = m_personSource && comparisonCheck->isChecked();
    comparisonPanel->setVisible(on);
    m_comparisonRows->setVisible(false);
    if (!on)
        return;
    const QString code = codeField->text();
    const std::optional<reading::PersonQuery> person = m_personSource();
    if (!person) {
        comparisonSummary->setText(tr("I dati della finestra principale sono incompleti."));
        return;
    }
    if (code.isEmpty()) {
        comparisonSummary->setText(tr("Scrivere il codice da confrontare."));
        return;
    }
    if (!m_judged) {
        comparisonSummary->setText(tr("Il codice è incompleto."));
        return;
    }
    const reading::MatchResult match = reading::Match(code.toStdString(), *person);
    comparisonSummary->setText(match.matches() ? tr("Il codice corrisponde ai dati della finestra principale.")
                                               : tr("Il codice non corrisponde ai dati della finestra principale."));
    for (std::size_t row = 0; row < FieldIds.size(); ++row) {
        const auto field = std::find_if(match.fields.cbegin(), match.fields.cend(),
            [&](const reading::FieldMatch &candidate) { return candidate.field == FieldIds[row]; });
        const reading::FieldState state = field == match.fields.cend() ? reading::FieldState::Unknown : field->state;
        QString word = tr("non verificabile");
        QColor colour = palette().color(QPalette::PlaceholderText);
        if (state == reading::FieldState::Matched) {
            word = tr("corrisponde");
            colour = textColour(reading::Verdict::Valid);
        } else if (state == reading::FieldState::Mismatched) {
            word = tr("non corrisponde");
            colour = textColour(reading::Verdict::Invalid);
        }
        comparisonStates[row]->setText(word);
        QPalette statePalette = comparisonStates[row]->palette();
        statePalette.setColor(QPalette::WindowText, colour);
        comparisonStates[row]->setPalette(statePalette);
        comparisonHints[row]->setText(field == match.fields.cend() ? QString() : fromUtf8(reading::messages::Text(field->hint)));
    }
    m_comparisonRows->setVisible(true);
}

// As big as the content wants, never bigger than the screen's free area (the
// rest scrolls), and smaller again when a part goes away.
void VerifyWindow::fitToScreen()
{
    const QScreen *where = screen();
    if (where == nullptr)
        return;
    // Inner layouts first, so that the heights are those of the new texts.
    const QList<QWidget *> inner = m_content->findChildren<QWidget *>();
    for (auto widget = inner.crbegin(); widget != inner.crend(); ++widget)
        if ((*widget)->layout() != nullptr)
            (*widget)->layout()->activate();
    m_content->layout()->activate();
    layout()->activate();
    // The window manager's frame is known once the window is on screen; until
    // then the calculator's, which has the same frame, stands for it.
    QSize frame = frameGeometry().size() - size();
    if (frame.isNull() && parentWidget() != nullptr)
        frame = parentWidget()->window()->frameGeometry().size() - parentWidget()->window()->size();
    const QRect available = where->availableGeometry();
    const QSize room = available.size() - frame.expandedTo(QSize(0, 0));

    // Margins and the closing row; the scroll bars are counted as needed.
    const QSize chrome = size() - scrollArea->size();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scrollArea);
    const int narrowest = m_content->minimumSizeHint().width();
    QSize wanted;
    wanted.setWidth(std::min(std::max(m_content->sizeHint().width() + chrome.width(), 560), room.width()));
    const int contentWidth = std::max(wanted.width() - chrome.width(), narrowest);
    const bool across = contentWidth > wanted.width() - chrome.width();
    const int contentHeight = m_content->heightForWidth(contentWidth);
    wanted.setHeight(contentHeight + chrome.height() + (across ? bar : 0));
    const bool fits = wanted.height() <= room.height();
    if (!fits) {
        wanted.setHeight(room.height());
        wanted.setWidth(std::min(wanted.width() + bar, room.width()));
    }
    // A scroll bar left over from a taller content narrows the text, which
    // wraps and needs the bar again: QScrollArea keeps it. Off when all fits.
    scrollArea->setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (wanted != size())
        resize(wanted);
    if (!isVisible())
        return;
    // Grown near the bottom or the right, it moves back onto the screen.
    const QRect outer(frameGeometry().topLeft(), wanted + frame);
    const int x
        = std::clamp(outer.left(), available.left(), std::max(available.left(), available.right() + 1 - outer.width()));
    const int y
        = std::clamp(outer.top(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top())
        move(x, y);
}

void VerifyWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitToScreen();
}

void VerifyWindow::copy(const QStringList &codes, const QString &said)
{
    if (codes.isEmpty() || codes.front().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(codes.join(u'\n'));
    statusLine->announce(said.isEmpty() ? copiedText(codes) : said);
}

void VerifyWindow::copyNormalized()
{
    const QString normalized = normalizedField->text();
    if (normalized == codeField->text())
        copy({normalized});
    else
        copy({normalized},
            tr("Copiato negli appunti il codice normalizzato: %1; non è il codice scritto, e può essere di un'altra "
               "persona")
                .arg(normalized));
}

void VerifyWindow::copyWritten() { copy({codeField->text()}); }

void VerifyWindow::copySelectedVariants()
{
    QStringList codes;
    for (int row = 0; row < variantsList->count(); ++row)
        if (variantsList->item(row)->isSelected())
            codes += variantsList->item(row)->text();
    copy(codes);
}

bool VerifyWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A label that wraps anew changes the content's height after the change
    // that caused it has been shown: fit again once the layout has settled.
    if (watched == m_content && event->type() == QEvent::LayoutRequest && !m_fitQueued) {
        m_fitQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_fitQueued = false;
                fitToScreen();
            },
            Qt::QueuedConnection);
    }
    // In the list, Enter and the copy keys copy the selected variants, not
    // the code of the default button.
    if (watched == variantsList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            copySelectedVariants();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
