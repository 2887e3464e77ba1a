#include "VerifyWindow.h"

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
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace {

constexpr int PersonCodeLength = 16;
constexpr int NumericCodeLength = 11;

const std::array<std::string_view, 5> FieldIds = {"surname", "name", "date", "sex", "place"};
const std::array<QString, 5> FieldNames = {
    u"Cognome"_s,
    u"Nome"_s,
    u"Data di nascita"_s,
    u"Sesso"_s,
    u"Luogo di nascita"_s,
};

const QString NoValue = u"—"_s;

// A code pasted from a letter or a spreadsheet: spaces, dots and dashes go,
// letters become capitals, and what is left is cut to a code's length.
class CodeValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        QString kept;
        int keptBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (!input[i].isLetterOrNumber())
                continue;
            kept += input[i].toUpper();
            if (i < position)
                ++keptBeforeCursor;
        }
        const bool numeric = std::all_of(kept.cbegin(), kept.cend(), [](QChar c) { return u'0' <= c && c <= u'9'; });
        kept.truncate(numeric ? NumericCodeLength : PersonCodeLength);
        input = kept;
        position = std::min(keptBeforeCursor, static_cast<int>(kept.size()));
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

} // namespace

VerifyWindow::VerifyWindow(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    showReading();
}

void VerifyWindow::createControls()
{
    setWindowTitle(u"Verifica codice fiscale"_s);
    // Over the calculator, whose background forbids the pointer.
    setCursor(Qt::ArrowCursor);
    const QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto *codeCaption = new QLabel(u"Codice &fiscale:"_s, this);
    codeField = new QLineEdit(this);
    codeField->setValidator(new CodeValidator(codeField));
    codeField->setFont(fixedFont);
    codeField->setPlaceholderText(u"16 caratteri, o 11 cifre"_s);
    codeField->setAccessibleName(u"Codice fiscale"_s);
    codeField->setAccessibleDescription(
        u"Il codice da verificare: 16 caratteri, o 11 cifre; spazi e punti sono ignorati"_s);
    codeCaption->setBuddy(codeField);

    verdictPanel = new QFrame(this);
    verdictPanel->setFrameShape(QFrame::StyledPanel);
    verdictPanel->setAutoFillBackground(true);
    verdictIcon = new QLabel(verdictPanel);
    verdictIcon->setFixedSize(32, 32);
    verdictLabel = new QLabel(verdictPanel);
    QFont verdictFont = font();
    verdictFont.setBold(true);
    verdictFont.setPointSizeF(verdictFont.pointSizeF() * 1.3);
    verdictLabel->setFont(verdictFont);
    codeView = new QLabel(verdictPanel);
    codeView->setTextFormat(Qt::RichText);
    QFont codeFont = fixedFont;
    codeFont.setPointSizeF(codeFont.pointSizeF() * 1.4);
    codeView->setFont(codeFont);
    codeView->setAccessibleName(u"Codice come scritto"_s);
    auto *verdictRow = new QHBoxLayout(verdictPanel);
    verdictRow->addWidget(verdictIcon);
    verdictRow->addWidget(verdictLabel);
    verdictRow->addStretch();
    verdictRow->addWidget(codeView);

    findingsLabel = new QLabel(this);
    findingsLabel->setTextFormat(Qt::RichText);
    findingsLabel->setWordWrap(true);
    findingsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    decodedBox = new QGroupBox(u"Che cosa dice il codice"_s, this);
    auto *decodedForm = new QFormLayout(decodedBox);
    // Each caption is made before its value, so that a screen reader reads
    // them in that order.
    auto field = [decodedBox = decodedBox, decodedForm](const QString &caption) {
        auto *captionLabel = new QLabel(caption, decodedBox);
        QLabel *value = valueLabel(decodedBox);
        decodedForm->addRow(captionLabel, value);
        return value;
    };
    sexValue = field(u"Sesso:"_s);
    birthDateValue = field(u"Data di nascita:"_s);
    placeValue = field(u"Luogo di nascita:"_s);
    periodsValue = field(u"Periodi del codice comune:"_s);
    omocodeValue = field(u"Omocodia:"_s);
    auto *normalizedCaption = new QLabel(u"Codice normalizzato:"_s, decodedBox);
    normalizedField = new QLineEdit(decodedBox);
    normalizedField->setReadOnly(true);
    normalizedField->setFont(fixedFont);
    normalizedField->setAccessibleName(u"Codice normalizzato"_s);
    normalizedField->setAccessibleDescription(u"Il codice con le cifre al loro posto e il carattere di controllo "
                                              "ricalcolato"_s);
    copyButton = new QPushButton(u"&Copia"_s, decodedBox);
    copyButton->setAccessibleName(u"Copia il codice normalizzato"_s);
    copyButton->setAccessibleDescription(u"Copia negli appunti il codice normalizzato"_s);
    copyButton->setToolTip(u"Copia negli appunti il codice normalizzato"_s);
    copyButton->setDefault(true);
    auto *normalizedRow = new QHBoxLayout;
    normalizedRow->addWidget(normalizedField);
    normalizedRow->addWidget(copyButton);
    decodedForm->addRow(normalizedCaption, normalizedRow);

    variantsButton = new QPushButton(u"&Varianti omocodiche"_s, this);
    variantsButton->setCheckable(true);
    variantsButton->setAutoDefault(false);
    variantsButton->setAccessibleName(u"Varianti omocodiche"_s);
    variantsButton->setAccessibleDescription(u"Mostra o nasconde le 128 forme omocodiche del codice"_s);
    variantsList = new QListWidget(this);
    variantsList->setFont(fixedFont);
    variantsList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    variantsList->setAccessibleName(u"Varianti omocodiche"_s);
    variantsList->setAccessibleDescription(u"Invio o Ctrl+C copia le varianti selezionate"_s);
    variantsList->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *copyVariantsAction = new QAction(u"Copia"_s, variantsList);
    variantsList->addAction(copyVariantsAction);
    variantsList->installEventFilter(this);
    variantsList->setMinimumHeight(variantsList->fontMetrics().lineSpacing() * 10);
    variantsList->hide();
    copyVariantsButton = new QPushButton(u"Copia le &selezionate"_s, this);
    copyVariantsButton->setAutoDefault(false);
    copyVariantsButton->setAccessibleName(u"Copia le varianti selezionate"_s);
    copyVariantsButton->hide();

    comparisonCheck = new QCheckBox(u"C&onfronta con i dati della finestra principale"_s, this);
    comparisonCheck->setAccessibleName(u"Confronta con i dati della finestra principale"_s);
    comparisonCheck->setAccessibleDescription(
        u"Confronta il codice, campo per campo, con i dati scritti nella finestra principale"_s);
    comparisonCheck->hide();
    comparisonPanel = new QFrame(this);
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
        rowsLayout->addWidget(new QLabel(FieldNames[row] + u':', m_comparisonRows), line, 0);
        comparisonStates[row] = new QLabel(m_comparisonRows);
        comparisonHints[row] = valueLabel(m_comparisonRows);
        rowsLayout->addWidget(comparisonStates[row], line, 1);
        rowsLayout->addWidget(comparisonHints[row], line, 2);
    }
    rowsLayout->setColumnStretch(2, 1);
    comparisonLayout->addWidget(comparisonSummary);
    comparisonLayout->addWidget(m_comparisonRows);

    auto *buttons = new QDialogButtonBox(this);
    closeButton = buttons->addButton(u"C&hiudi"_s, QDialogButtonBox::RejectRole);
    closeButton->setAutoDefault(false);
    closeButton->setAccessibleName(u"Chiudi"_s);

    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(codeCaption);
    codeRow->addWidget(codeField, 1);
    auto *variantsRow = new QHBoxLayout;
    variantsRow->addWidget(variantsButton);
    variantsRow->addStretch();
    variantsRow->addWidget(copyVariantsButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(codeRow);
    layout->addWidget(verdictPanel);
    layout->addWidget(findingsLabel);
    layout->addWidget(decodedBox);
    layout->addLayout(variantsRow);
    layout->addWidget(variantsList, 1);
    layout->addWidget(comparisonCheck);
    layout->addWidget(comparisonPanel);
    // Room to spare goes below the form, not into the verdict.
    layout->addStretch();
    layout->addWidget(buttons);
    setMinimumWidth(560);

    setTabOrder(codeField, normalizedField);
    setTabOrder(normalizedField, copyButton);
    setTabOrder(copyButton, variantsButton);
    setTabOrder(variantsButton, variantsList);
    setTabOrder(variantsList, copyVariantsButton);
    setTabOrder(copyVariantsButton, comparisonCheck);
    setTabOrder(comparisonCheck, closeButton);

    connect(codeField, &QLineEdit::textChanged, this, &VerifyWindow::showReading);
    connect(copyButton, &QPushButton::clicked, this, &VerifyWindow::copyNormalized);
    connect(variantsButton, &QPushButton::toggled, this, &VerifyWindow::showVariants);
    connect(copyVariantsButton, &QPushButton::clicked, this, &VerifyWindow::copySelectedVariants);
    connect(copyVariantsAction, &QAction::triggered, this, &VerifyWindow::copySelectedVariants);
    connect(comparisonCheck, &QCheckBox::toggled, this, &VerifyWindow::showComparison);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    codeField->setFocus();
}

void VerifyWindow::setCode(const QString &code)
{
    codeField->clear();
    codeField->insert(code);
}

void VerifyWindow::setPersonSource(PersonSource source)
{
    m_personSource = std::move(source);
    comparisonCheck->setVisible(static_cast<bool>(m_personSource));
    showComparison();
}

void VerifyWindow::refreshComparison() { showComparison(); }

void VerifyWindow::showReading()
{
    const QString code = codeField->text();
    if (code.isEmpty()) {
        verdictIcon->clear();
        verdictIcon->setAccessibleName({});
        verdictLabel->setText(u"Scrivere o incollare un codice"_s);
        verdictLabel->setPalette(palette());
        verdictPanel->setPalette(palette());
        codeView->clear();
        codeView->setAccessibleDescription({});
        findingsLabel->clear();
        findingsLabel->hide();
        showDecoded({});
    } else {
        const reading::DecodedCode decoded = reading::Decode(code.toStdString());
        showVerdict(decoded);
        showDecoded(decoded);
    }
    // The request stays while a code is being typed; the list comes back with
    // the first code that can be read.
    variantsButton->setEnabled(!code.isEmpty() && !reading::Variants(code.toStdString()).empty());
    showVariants();
    showComparison();
}

// The layout only enlarges the window to its minimum, which squeezes the
// fields; a part that appears gets its natural room instead.
void VerifyWindow::growToFit()
{
    layout()->activate();
    const QSize wanted = sizeHint();
    if (wanted.height() > height() || wanted.width() > width())
        resize(std::max(width(), wanted.width()), std::max(height(), wanted.height()));
}

void VerifyWindow::showVerdict(const reading::DecodedCode &decoded)
{
    const reading::CheckResult &check = decoded.check;
    const QString word = verdictText(check.verdict);
    verdictIcon->setPixmap(verdictPixmap(check.verdict, 32, devicePixelRatioF()));
    verdictIcon->setAccessibleName(word);
    verdictLabel->setText(word);
    QPalette wordPalette = verdictLabel->palette();
    wordPalette.setColor(QPalette::WindowText, textColour(check.verdict));
    verdictLabel->setPalette(wordPalette);
    QPalette panelPalette = verdictPanel->palette();
    panelPalette.setColor(QPalette::Window, tint(verdictColor(check.verdict), 0.18));
    verdictPanel->setPalette(panelPalette);

    // Characters at fault are marked by more than their colour: underlined
    // and bold as well. Letters standing for digits are marked as a note.
    const QString code = codeField->text();
    const std::set<int> faults = positionsOf(check.reasons);
    std::set<int> noted = positionsOf(check.notes);
    const bool omocodic = std::any_of(
        check.notes.cbegin(), check.notes.cend(), [](const reading::Finding &note) { return note.id == "omocode"; });
    if (omocodic && decoded.normalized.size() == static_cast<std::size_t>(code.size())) {
        // The check character differs because it was recomputed, not substituted.
        for (int i = 0; i + 1 < code.size(); ++i)
            if (code[i] != QLatin1Char(decoded.normalized[static_cast<std::size_t>(i)]))
                noted.insert(i);
    }
    QString html;
    QStringList marked;
    for (int i = 0; i < code.size(); ++i) {
        const QString character = QString(code[i]).toHtmlEscaped();
        if (faults.contains(i) || noted.contains(i)) {
            const bool fault = faults.contains(i);
            const QColor colour
                = fault ? verdictColor(reading::Verdict::Invalid) : verdictColor(reading::Verdict::Note);
            html
                += u"<span style='background-color:%1; color:%2; font-weight:bold; text-decoration:underline'>%3</span>"_s
                       .arg(colourName(tint(colour, 0.45)), colourName(colour.darker(170)), character);
            marked += u"%1 (%2)"_s.arg(i + 1).arg(code[i]);
        } else {
            html += character;
        }
    }
    codeView->setText(html);
    codeView->setAccessibleDescription(
        marked.isEmpty() ? QString() : u"Caratteri segnalati: "_s + marked.join(u", "_s));

    const QString findings = findingList(u"Motivi"_s, check.reasons) + findingList(u"Note"_s, check.notes);
    findingsLabel->setText(findings);
    findingsLabel->setVisible(!findings.isEmpty());
    growToFit();
}

void VerifyWindow::showDecoded(const reading::DecodedCode &decoded)
{
    sexValue->setText(!decoded.sex ? NoValue : *decoded.sex == 'F' ? u"Femmina"_s : u"Maschio"_s);

    QString birth = NoValue;
    if (decoded.birthDate) {
        birth = formatDate(*decoded.birthDate);
        if (decoded.otherBirthDate)
            birth += u", oppure "_s + formatDate(*decoded.otherBirthDate)
                + u": il codice comune era valido in entrambe le date"_s;
    }
    birthDateValue->setText(birth);

    const QString placeCode = fromUtf8(decoded.placeCode);
    if (decoded.place)
        placeValue->setText(
            fromUtf8(decoded.place->name) + u" ("_s + fromUtf8(decoded.place->province) + u"), codice "_s + placeCode);
    else if (!placeCode.isEmpty())
        placeValue->setText(u"codice "_s + placeCode + u", sconosciuto"_s);
    else
        placeValue->setText(NoValue);

    QStringList periods;
    if (!decoded.placeCode.empty())
        for (const places::PlacePeriod &period : places::PeriodsOf(decoded.placeCode))
            periods += describePeriod(period);
    periodsValue->setText(periods.isEmpty() ? NoValue : periods.join(u'\n'));

    if (!decoded.omocodeLevel)
        omocodeValue->setText(NoValue);
    else if (*decoded.omocodeLevel == 0)
        omocodeValue->setText(u"nessuna (livello 0)"_s);
    else if (*decoded.omocodeLevel == 1)
        omocodeValue->setText(u"livello 1: una cifra sostituita da una lettera"_s);
    else
        omocodeValue->setText(u"livello %1: %1 cifre sostituite da lettere"_s.arg(*decoded.omocodeLevel));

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
    growToFit();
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
        comparisonSummary->setText(u"I dati della finestra principale sono incompleti."_s);
        growToFit();
        return;
    }
    if (code.isEmpty()) {
        comparisonSummary->setText(u"Scrivere il codice da confrontare."_s);
        growToFit();
        return;
    }
    const reading::MatchResult match = reading::Match(code.toStdString(), *person);
    comparisonSummary->setText(match.matches() ? u"Il codice corrisponde ai dati della finestra principale."_s
                                               : u"Il codice non corrisponde ai dati della finestra principale."_s);
    for (std::size_t row = 0; row < FieldIds.size(); ++row) {
        const auto field = std::find_if(match.fields.cbegin(), match.fields.cend(),
            [&](const reading::FieldMatch &candidate) { return candidate.field == FieldIds[row]; });
        const reading::FieldState state = field == match.fields.cend() ? reading::FieldState::Unknown : field->state;
        QString word = u"non verificabile"_s;
        QColor colour = palette().color(QPalette::PlaceholderText);
        if (state == reading::FieldState::Matched) {
            word = u"corrisponde"_s;
            colour = textColour(reading::Verdict::Valid);
        } else if (state == reading::FieldState::Mismatched) {
            word = u"non corrisponde"_s;
            colour = textColour(reading::Verdict::Invalid);
        }
        comparisonStates[row]->setText(word);
        QPalette statePalette = comparisonStates[row]->palette();
        statePalette.setColor(QPalette::WindowText, colour);
        comparisonStates[row]->setPalette(statePalette);
        comparisonHints[row]->setText(field == match.fields.cend() ? QString() : fromUtf8(field->hint));
    }
    m_comparisonRows->setVisible(true);
    growToFit();
}

void VerifyWindow::copyNormalized()
{
    if (!normalizedField->text().isEmpty())
        QGuiApplication::clipboard()->setText(normalizedField->text());
}

void VerifyWindow::copySelectedVariants()
{
    QStringList codes;
    for (int row = 0; row < variantsList->count(); ++row)
        if (variantsList->item(row)->isSelected())
            codes += variantsList->item(row)->text();
    if (!codes.isEmpty())
        QGuiApplication::clipboard()->setText(codes.join(u'\n'));
}

bool VerifyWindow::eventFilter(QObject *watched, QEvent *event)
{
    // In the list, Enter and the copy keys copy the selected variants, not
    // the normalised code of the default button.
    if (watched == variantsList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            copySelectedVariants();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
