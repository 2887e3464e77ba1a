#include "ListWindow.h"

#include "AccessibleFactory.h"
#include "ErrorReport.h"
#include "FileNames.h"
#include "FlowLayout.h"
#include "ListExport.h"
#include "ListModel.h"
#include "ListTable.h"
#include "ReadingText.h"
#include "WindowAccessible.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

constexpr int ProgressSteps = 1000;
// Columns are sized to what the first rows hold, and only the first columns.
constexpr int SizingRows = 200;
constexpr int SizedColumns = 64;
// A list of a million columns is no list to choose from.
constexpr int ChoosableColumns = 1024;
constexpr auto ProgressInterval = std::chrono::milliseconds(200);

QString count(std::size_t number)
{
    static const QLocale italian(QLocale::Italian, QLocale::Italy);
    return italian.toString(static_cast<qulonglong>(number));
}

QString counted(std::size_t number, const QString &one, const QString &many)
{
    return count(number) + u' ' + (number == 1 ? one : many);
}

} // namespace

ListWindow::ListWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    installAccessible<ListWindow, WindowAccessible>();
    createControls();
    connect(&m_loader, &ListLoader::opened, this, &ListWindow::headRead);
    connect(&m_loader, &ListLoader::rowsRead, this, &ListWindow::rowsRead);
    connect(&m_loader, &ListLoader::failed, this, &ListWindow::readingFailed);
    connect(&m_loader, &ListLoader::finished, this, &ListWindow::readingEnded);
    connect(&m_loader, &ListLoader::blankRowsCounted, this, [this](std::size_t rows) { m_blankRows = rows; });
    AcceptListDrops(this, [this](const QByteArray &file) { open(file); });
}

ListWindow::~ListWindow() = default;

void ListWindow::createControls()
{
    setWindowTitle(tr("Verifica elenco"));
    model = new ListModel(this);
    filter = new ListFilter(model, this);

    summaryLabel = new QLabel(tr("Nessun elenco aperto"), this);
    QFont summaryFont = font();
    summaryFont.setBold(true);
    summaryLabel->setFont(summaryFont);
    // A label's text is its name for a screen reader.
    summaryLabel->setAccessibleDescription(tr("Riepilogo dell'elenco"));
    summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summaryLabel->setWordWrap(true);
    progressBar = new QProgressBar(this);
    progressBar->setRange(0, ProgressSteps);
    progressBar->setAccessibleName(tr("Lettura del file"));
    progressBar->hide();
    cancelButton = new QPushButton(tr("&Annulla"), this);
    cancelButton->setAccessibleName(tr("Annulla la lettura"));
    cancelButton->setAccessibleDescription(tr("Ferma la lettura; le righe già lette restano"));
    cancelButton->hide();
    messageLabel = new QLabel(this);
    messageLabel->setWordWrap(true);
    messageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messageLabel->setAccessibleName(tr("Avviso"));
    QPalette messagePalette = messageLabel->palette();
    messagePalette.setColor(QPalette::WindowText, QColor(0xb3, 0x1b, 0x1b).darker(130));
    messageLabel->setPalette(messagePalette);
    messageLabel->hide();

    auto *showCaption = new QLabel(tr("&Mostra:"), this);
    showCombo = new QComboBox(this);
    showCombo->addItems({tr("Tutte le righe"), tr("Solo le non valide"), tr("Solo quelle con note")});
    showCombo->setAccessibleName(tr("Mostra"));
    showCaption->setBuddy(showCombo);
    auto *columnCaption = new QLabel(tr("Colonna del &codice:"), this);
    codeColumnCombo = new QComboBox(this);
    codeColumnCombo->setAccessibleName(tr("Colonna del codice"));
    codeColumnCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    codeColumnCombo->setAccessibleDescription(tr("La colonna del file che contiene i codici da verificare"));
    columnCaption->setBuddy(codeColumnCombo);
    comparisonCheck = new QCheckBox(tr("C&onfronta con i dati della persona"), this);
    comparisonCheck->setAccessibleName(tr("Confronta con i dati della persona"));
    comparisonCheck->setAccessibleDescription(
        tr("Aggiunge una colonna che dice se il codice corrisponde a cognome, nome, nascita e sesso della riga"));
    comparisonCheck->hide();
    computeButton = new QPushButton(tr("Calcola i co&dici"), this);
    computeButton->setAccessibleName(tr("Calcola i codici"));
    computeButton->setAccessibleDescription(
        tr("Calcola il codice di ogni persona dell'elenco da cognome, nome, sesso, data e luogo di nascita"));
    computeButton->hide();

    auto *sheetCaption = new QLabel(tr("&Foglio:"), this);
    sheetCombo = new QComboBox(this);
    sheetCombo->setAccessibleName(tr("Foglio"));
    sheetCombo->setAccessibleDescription(tr("Il foglio della cartella di lavoro da leggere"));
    sheetCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    sheetCaption->setBuddy(sheetCombo);
    auto *headerCaption = new QLabel(tr("&Intestazione alla riga:"), this);
    headerRowSpin = new QSpinBox(this);
    headerRowSpin->setRange(0, 1048576);
    headerRowSpin->setSpecialValueText(tr("cercata"));
    headerRowSpin->setKeyboardTracking(false);
    headerRowSpin->setAccessibleName(tr("Intestazione alla riga"));
    headerRowSpin->setAccessibleDescription(
        tr("La riga dei nomi delle colonne; le righe sopra sono il titolo. «cercata»: tra le prime righe"));
    headerCaption->setBuddy(headerRowSpin);
    auto *delimiterCaption = new QLabel(tr("&Delimitatore:"), this);
    delimiterCombo = new QComboBox(this);
    delimiterCombo->addItems({tr("riconosciuto"), tr("punto e virgola"), tr("virgola"), tr("tabulazione")});
    delimiterCombo->setAccessibleName(tr("Delimitatore"));
    delimiterCaption->setBuddy(delimiterCombo);
    auto *encodingCaption = new QLabel(tr("Codi&fica:"), this);
    encodingCombo = new QComboBox(this);
    encodingCombo->addItems({tr("riconosciuta"), u"UTF-8"_s, u"Windows-1252"_s});
    encodingCombo->setAccessibleName(tr("Codifica"));
    encodingCaption->setBuddy(encodingCombo);

    exportButton = new QPushButton(tr("&Esporta"), this);
    exportButton->setAccessibleName(tr("Esporta"));
    exportButton->setAccessibleDescription(tr("Salva il file con le colonne dell'esito, in CSV o in Excel"));
    auto *exportMenu = new QMenu(exportButton);
    exportAllAction = exportMenu->addAction(tr("Tutte le righe…"));
    exportShownAction = exportMenu->addAction(tr("Solo le righe mostrate…"));
    exportButton->setMenu(exportMenu);
    exportButton->setEnabled(false);
    openAction = new QAction(tr("Apri un altro elenco…"), this);
    openAction->setShortcut(QKeySequence::Open);
    addAction(openAction);

    table = new ListTable(this);
    table->setModel(filter);
    table->setAccessibleName(tr("Righe del file"));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move among the cells; Tab and Shift+Tab leave the table, as
    // from any other control.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Rows of one height let the view place a million rows without measuring them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    // Columns sized on the rows in sight: measuring a thousand, as by
    // default, stalled the window for a third of a second.
    table->horizontalHeader()->setResizeContentsPrecision(0);
    // Said once: left to the font, the header measures it again for every
    // column inserted, which held the window over half a second on a row of
    // 500,000 cells.
    table->horizontalHeader()->setMinimumSectionSize(table->horizontalHeader()->minimumSectionSize());
    table->verticalHeader()->setMinimumSectionSize(table->verticalHeader()->minimumSectionSize());
    // Sorted only once asked: the rows come in the file's order.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    table->addAction(openAction);

    closeButton = new QPushButton(tr("C&hiudi"), this);
    closeButton->setAccessibleName(tr("Chiudi"));

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(progressBar, 1);
    progressRow->addWidget(cancelButton);
    // A caption stays beside its control when the row wraps.
    const auto group = [this](std::initializer_list<QWidget *> widgets) {
        auto *holder = new QWidget(this);
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget *widget : widgets)
            row->addWidget(widget);
        return holder;
    };
    QWidget *sheetGroup = group({sheetCaption, sheetCombo});
    QWidget *headerGroup = group({headerCaption, headerRowSpin});
    QWidget *delimiterGroup = group({delimiterCaption, delimiterCombo});
    QWidget *encodingGroup = group({encodingCaption, encodingCombo});
    m_sheetControls = {sheetGroup};
    m_textControls = {delimiterGroup, encodingGroup};
    sheetGroup->hide();
    // The controls wrap on a narrow or scaled screen instead of making the
    // window wider than the screen.
    auto *controls = new FlowLayout(12, 4);
    for (QWidget *holder : {sheetGroup, headerGroup, delimiterGroup, encodingGroup, group({showCaption, showCombo}),
             group({columnCaption, codeColumnCombo})}) {
        controls->addWidget(holder);
        // A screen reader reads the window in this order, as it is seen.
        holder->stackUnder(comparisonCheck);
    }
    controls->addWidget(comparisonCheck);
    controls->addWidget(computeButton);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addStretch();
    bottomRow->addWidget(exportButton);
    bottomRow->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel);
    layout->addLayout(progressRow);
    layout->addWidget(messageLabel);
    layout->addLayout(controls);
    layout->addWidget(table, 1);
    layout->addLayout(bottomRow);
    exportButton->stackUnder(closeButton);
    // Tab goes as the eye does: from the table to the buttons below it.
    setTabOrder(table, exportButton);
    setTabOrder(exportButton, closeButton);
    resize(960, 560);

    m_showProgress = new QTimer(this);
    m_showProgress->setSingleShot(true);
    m_showProgress->setInterval(ProgressInterval);
    connect(m_showProgress, &QTimer::timeout, this, [this] {
        progressBar->setValue(m_progress);
        showSummary();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        m_loader.cancel();
        readingEnded(true);
    });
    connect(showCombo, &QComboBox::currentIndexChanged, this,
        [this](int index) { filter->setShow(static_cast<ListFilter::Show>(index)); });
    connect(codeColumnCombo, &QComboBox::activated, this, &ListWindow::codeColumnChosen);
    connect(&m_loader, &ListLoader::sheetsFound, this, &ListWindow::sheetsFound);
    connect(sheetCombo, &QComboBox::activated, this, [this](int index) {
        m_readOptions.sheet = sheetCombo->itemText(index).toStdString();
        readAgain();
    });
    connect(headerRowSpin, &QSpinBox::valueChanged, this, [this](int row) {
        m_readOptions.headerRow = static_cast<std::size_t>(row);
        readAgain();
    });
    connect(delimiterCombo, &QComboBox::activated, this, [this](int index) {
        m_readOptions.delimiter = "\0;,\t"[index];
        readAgain();
    });
    connect(encodingCombo, &QComboBox::activated, this, [this](int index) {
        m_readOptions.encoding = std::array{tables::Encoding::Auto, tables::Encoding::Utf8,
            tables::Encoding::Windows1252}[static_cast<std::size_t>(index)];
        readAgain();
    });
    connect(comparisonCheck, &QCheckBox::toggled, this, [this](bool on) {
        model->setComparison(on);
        if (on)
            table->resizeColumnToContents(model->columnOf(ListModel::Extra::Comparison));
    });
    connect(computeButton, &QPushButton::clicked, this, &ListWindow::computeCodes);
    connect(exportAllAction, &QAction::triggered, this, guarded([this](bool) { chooseExport(false); }));
    connect(exportShownAction, &QAction::triggered, this, guarded([this](bool) { chooseExport(true); }));
    connect(openAction, &QAction::triggered, this, [this] { chooseFile(); });
    connect(table, &QTableView::activated, this, &ListWindow::openRow);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void ListWindow::setCodeOpener(CodeOpener opener) { m_opener = std::move(opener); }

void ListWindow::setPersonOpener(PersonOpener opener) { m_personOpener = std::move(opener); }

void ListWindow::computeCodes()
{
    if (m_head.file.isEmpty())
        return;
    computeButton->hide();
    model->reset(m_head.header, m_head.codeColumn, ListModel::Mode::Compute);
    m_columnsSized = false;
    start(std::nullopt, true);
}

void ListWindow::setShowTexts(bool computed)
{
    showCombo->setItemText(1, computed ? tr("Solo le non calcolabili") : tr("Solo le non valide"));
}

bool ListWindow::isLoading() const { return m_loader.isRunning(); }

void ListWindow::open(const QString &path) { open(SystemFileName(path)); }

void ListWindow::open(const QByteArray &file)
{
    m_readOptions = {};
    {
        const QSignalBlocker quietSheet(sheetCombo);
        const QSignalBlocker quietHeader(headerRowSpin);
        sheetCombo->clear();
        headerRowSpin->setValue(0);
        delimiterCombo->setCurrentIndex(0);
        encodingCombo->setCurrentIndex(0);
    }
    for (QWidget *control : m_sheetControls)
        control->hide();
    m_head = {};
    m_head.file = file;
    m_head.path = ShownFileName(file);
    setWindowTitle(tr("Verifica elenco — %1").arg(QFileInfo(m_head.path).fileName()));
    model->reset({}, 0);
    codeColumnCombo->clear();
    comparisonCheck->setChecked(false);
    comparisonCheck->hide();
    computeButton->hide();
    m_columnsSized = false;
    start(std::nullopt);
}

void ListWindow::start(std::optional<int> codeColumn, bool compute)
{
    messageLabel->hide();
    exportButton->setEnabled(false);
    m_blankRows = 0;
    progressBar->setValue(0);
    m_progress = 0;
    progressBar->show();
    cancelButton->show();
    const QString name = QFileInfo(m_head.path).fileName();
    summaryLabel->setText(tr("Lettura di %1…").arg(name));
    // A pipe with nobody writing would hold its reader for ever, and the
    // window could not close.
    std::error_code unknown;
    const auto status = std::filesystem::status(FileSystemPath(m_head.file), unknown);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)
        && !std::filesystem::is_directory(status)) {
        readingFailed(tr("%1: non è un file ordinario; salvarne il contenuto in un file e aprire quello.").arg(name));
        readingEnded(false);
        return;
    }
    m_loader.setReadOptions(m_readOptions);
    if (compute)
        m_loader.startComputing(m_head.file);
    else
        m_loader.start(m_head.file, codeColumn);
}

void ListWindow::readAgain()
{
    if (m_head.file.isEmpty())
        return;
    model->reset({}, 0);
    codeColumnCombo->clear();
    m_columnsSized = false;
    start(std::nullopt);
}

void ListWindow::sheetsFound(const QStringList &names)
{
    const QSignalBlocker quiet(sheetCombo);
    sheetCombo->clear();
    sheetCombo->addItems(names);
    sheetCombo->setCurrentText(m_head.sheet);
    for (QWidget *control : m_sheetControls)
        control->setVisible(names.size() > 1);
}

void ListWindow::headRead(const ListHead &head)
{
    m_head = head;
    {
        const QSignalBlocker quiet(headerRowSpin);
        headerRowSpin->setValue(static_cast<int>(head.headerLine));
    }
    for (QWidget *control : m_textControls)
        control->setVisible(head.format == tables::Format::Delimited);
    model->reset(head.header, head.codeColumn, head.computing ? ListModel::Mode::Compute : ListModel::Mode::Check);
    setShowTexts(head.computing);
    // Computed codes have no code column to choose.
    codeColumnCombo->setEnabled(!head.computing);
    computeButton->setVisible(!head.computing && head.hasPersons && !head.hasCodes);
    const QSignalBlocker quiet(codeColumnCombo);
    codeColumnCombo->clear();
    for (int column = 0; column < std::min(model->fileColumnCount(), ChoosableColumns); ++column)
        codeColumnCombo->addItem(
            model->headerData(model->fileColumn(column), Qt::Horizontal, Qt::DisplayRole).toString());
    codeColumnCombo->setCurrentIndex(head.codeColumn);
    comparisonCheck->setVisible(model->canCompare());
    if (comparisonCheck->isChecked())
        model->setComparison(true);
}

void ListWindow::rowsRead(std::shared_ptr<const list::RowBatch> batch, double progress)
{
    model->append(std::move(batch));
    if (codeColumnCombo->count() < std::min(model->fileColumnCount(), ChoosableColumns)) {
        const QSignalBlocker quiet(codeColumnCombo);
        for (int column = codeColumnCombo->count(); column < std::min(model->fileColumnCount(), ChoosableColumns);
             ++column)
            codeColumnCombo->addItem(
                model->headerData(model->fileColumn(column), Qt::Horizontal, Qt::DisplayRole).toString());
        codeColumnCombo->setCurrentIndex(model->codeColumn());
    }
    m_progress = static_cast<int>(progress * ProgressSteps);
    // The summary and the bar change a few times a second, not with every
    // batch: each change lays the window out again.
    if (!m_showProgress->isActive())
        m_showProgress->start();
    if (!m_columnsSized) {
        // Sized once, from a sample of the first rows and only the first
        // columns: a row of a million cells must not hold the window.
        table->horizontalHeader()->setResizeContentsPrecision(SizingRows);
        const int columns = model->columnCount();
        for (int column = 0; column < std::min(columns, SizedColumns); ++column)
            table->resizeColumnToContents(column);
        for (int column = model->columnOf(ListModel::Extra::Verdict); column < columns; ++column)
            table->resizeColumnToContents(column);
        const int findings = model->columnOf(ListModel::Extra::Findings);
        table->setColumnWidth(findings, std::min(table->columnWidth(findings), 280));
        if (model->mode() == ListModel::Mode::Check && filter->rowCount() > 0) {
            // Every verdict fits, whichever the first rows had: "Valido, con
            // note" further down is not cut to "Valido, c…". The sign and the
            // margins are the same for each.
            const int verdict = model->columnOf(ListModel::Extra::Verdict);
            const QModelIndex first = filter->index(0, verdict);
            const QFontMetrics metrics(table->font());
            int widest = 0;
            for (const reading::Verdict each :
                {reading::Verdict::Valid, reading::Verdict::Note, reading::Verdict::Invalid})
                widest = std::max(widest, metrics.horizontalAdvance(verdictText(each)));
            const int wanted = table->sizeHintForIndex(first).width()
                - metrics.horizontalAdvance(first.data(Qt::DisplayRole).toString()) + widest
                + (table->showGrid() ? 1 : 0);
            table->setColumnWidth(verdict, std::max(table->columnWidth(verdict), wanted));
        }
        m_columnsSized = true;
    }
}

void ListWindow::readingFailed(const QString &message)
{
    messageLabel->setText(message);
    messageLabel->show();
}

void ListWindow::readingEnded(bool cancelled)
{
    m_showProgress->stop();
    progressBar->hide();
    cancelButton->hide();
    showSummary();
    if (cancelled) {
        messageLabel->setText(tr("Lettura annullata: sono mostrate le righe lette fin qui."));
        messageLabel->show();
    }
    exportButton->setEnabled(model->rowCount() > 0);
    emit loadFinished();
}

void ListWindow::codeColumnChosen(int column)
{
    if (column < 0 || column == model->codeColumn())
        return;
    start(column);
}

QString ListWindow::summaryText(const list::Counts &counts)
{
    //: rows in all: valid, with notes, not valid
    return tr("%1: %2, %3 con note, %4")
        .arg(counted(counts.total(), tr("riga"), tr("righe")), counted(counts.valid, tr("valida"), tr("valide")),
            count(counts.noted), counted(counts.invalid, tr("non valida"), tr("non valide")));
}

QString ListWindow::computedSummaryText(const list::Counts &counts)
{
    //: persons in all: codes computed, not computable
    return tr("%1: %2, %3")
        .arg(counted(counts.total(), tr("persona"), tr("persone")),
            counted(counts.valid + counts.noted, tr("codice calcolato"), tr("codici calcolati")),
            counted(counts.invalid, tr("non calcolabile"), tr("non calcolabili")));
}

void ListWindow::showSummary()
{
    const list::Counts &counts = model->rows().counts();
    QString text = model->mode() == ListModel::Mode::Compute ? computedSummaryText(counts) : summaryText(counts);
    // Known once the whole file is read.
    if (m_blankRows > 0)
        text = tr("%1 (%2)").arg(
            text, counted(m_blankRows, tr("riga vuota non contata"), tr("righe vuote non contate")));
    summaryLabel->setText(text);
}

void ListWindow::openRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = filter->mapToSource(index).row();
    if (model->mode() == ListModel::Mode::Compute) {
        const reading::PersonRow person = model->person(row);
        if (m_personOpener && !person.repeatedHeader)
            m_personOpener(person.person);
        return;
    }
    const QString code = model->code(row);
    if (m_opener)
        m_opener(code);
}

void ListWindow::exportTo(const QString &path, bool onlyShown) const
{
    std::vector<int> rows;
    const int count = onlyShown ? filter->rowCount() : model->rowCount();
    rows.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row)
        rows.push_back(onlyShown ? filter->mapToSource(filter->index(row, 0)).row() : row);
    WriteList(*model, rows, m_head, path, !onlyShown);
}

void ListWindow::chooseExport(bool onlyShown)
{
    const QFileInfo source(m_head.path);
    const bool sheet = m_head.format != tables::Format::Delimited;
    const QString suggested = source.dir().filePath(source.completeBaseName()
        //: ends the name suggested for the export
        + u'-' + (model->mode() == ListModel::Mode::Compute ? tr("codici") : tr("verificato"))
        + (sheet ? u".xlsx"_s : u".csv"_s));
    const QString csvFilter = FileFilter(tables::FormatNameFilter(tables::Format::Delimited));
    const QString xlsxFilter = FileFilter(tables::FormatNameFilter(tables::Format::Xlsx));
    QString chosenFilter = sheet ? xlsxFilter : csvFilter;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Esporta l'elenco verificato"), suggested, csvFilter + u";;"_s + xlsxFilter, &chosenFilter);
    if (path.isEmpty())
        return;
    exportTo(path, onlyShown);
}

void ListWindow::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Verifica un elenco di codici"), QFileInfo(m_head.path).path(), ListFileFilter());
    if (!path.isEmpty())
        open(path);
}

namespace {

// A file dropped on a window opens it in the list window.
class ListDrop : public QObject
{
public:
    ListDrop(QWidget *window, std::function<void(const QByteArray &file)> open)
        : QObject(window)
        , m_open(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DragEnter) {
            auto *enter = static_cast<QDragEnterEvent *>(event);
            if (!localFile(enter->mimeData()).isEmpty()) {
                enter->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QByteArray file = localFile(drop->mimeData());
            if (!file.isEmpty()) {
                drop->acceptProposedAction();
                m_open(file);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static QByteArray localFile(const QMimeData *data)
    {
        if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
            return {};
        const QUrl url = data->urls().first();
#if !defined(Q_OS_WIN)
        // The name's bytes as the URL spells them: toLocalFile() reads them
        // as UTF-8, and a name that is not would name another file.
        if (url.host().isEmpty())
            return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
#endif
        return SystemFileName(url.toLocalFile());
    }

    std::function<void(const QByteArray &file)> m_open;
};

} // namespace

void AcceptListDrops(QWidget *window, std::function<void(const QByteArray &file)> open)
{
    window->setAcceptDrops(true);
    window->installEventFilter(new ListDrop(window, std::move(open)));
}
