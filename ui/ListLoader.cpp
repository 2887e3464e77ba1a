/*
 * Reads a table file on a worker thread, turns its rows into checked or computed entries and
 * passes them in batches to the thread that owns the object. Both ways of starting go through
 * launch, which cancels earlier readings, numbers the new one and starts run on its own thread.
 * run sends the head first, then the batches, the blank count and a workbook's sheet names, and
 * finished last, even after an error. The owning thread alone changes m_generation, m_running and
 * m_runs; the worker shares an atomic stop flag with it and gets everything else as copies.
 */
#include "ListLoader.h"

#include "CodeShape.h"
#include "EncodedAhead.h"
#include "FileNames.h"
#include "PersonRows.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// A batch goes when it holds this many rows, or has waited this long (a slow
// source, a pipe or a sheet, still shows its rows as they come). Each costs
// the window a paint and the filter's bookkeeping for its rows: larger
// batches held a key press longer, smaller ones more often.
constexpr std::size_t MostBatchRows = 1 << 14;
constexpr auto BatchWait = std::chrono::milliseconds(150);

QString fromStd(const std::string &text) { return QString::fromStdString(text); }

} // namespace

ListLoader::ListLoader(QObject *parent)
    : QObject(parent)
{
}

ListLoader::~ListLoader()
{
    // The flags have to be set before the waits, or each wait would last until its file is read to
    // the end. m_runs can hold replaced readings that are still winding down, so all of them are
    // joined. A thread still listed has not reached the handler in launch that would delete it, so
    // it is deleted here.
    cancel();
    for (const Run &run : m_runs) {
        run.thread->wait();
        delete run.thread;
    }
}

bool ListLoader::isRunning() const { return m_running; }

void ListLoader::cancel()
{
    // The new number makes calls already queued by older readings fall away on arrival, their
    // finished included, which is why m_running is cleared here too. The flags stop the workers
    // themselves.
    ++m_generation;
    m_running = false;
    for (const Run &run : m_runs)
        *run.cancelled = true;
}

void ListLoader::start(const QByteArray &file, std::optional<int> codeColumn) { launch(file, codeColumn, false); }

void ListLoader::startComputing(const QByteArray &file) { launch(file, std::nullopt, true); }

void ListLoader::launch(const QByteArray &file, std::optional<int> codeColumn, bool compute)
{
    // cancel raises m_generation, so the number is copied after it. Copied before, the new reading
    // would count as outdated and nothing it sends would arrive.
    cancel();
    const int generation = m_generation;
    Flag cancelled = std::make_shared<std::atomic<bool>>(false);
    // The lambda holds copies of the file name and of m_options, so setReadOptions during a
    // reading affects the next one and not this thread.
    QThread *thread = QThread::create([this, file, options = m_options, codeColumn, compute, generation, cancelled] {
        run(file, options, codeColumn, compute, generation, cancelled);
    });
    // With this as context the handler runs on the owner's thread, so m_runs needs no lock. It is
    // connected before the thread starts, so even a very short reading is removed from the list.
    connect(thread, &QThread::finished, this, [this, thread] {
        std::erase_if(m_runs, [thread](const Run &run) { return run.thread == thread; });
        thread->deleteLater();
    });
    m_runs.push_back({thread, cancelled});
    m_running = true;
    thread->start();
}

void ListLoader::run(const QByteArray &file, const tables::Options &readOptions, std::optional<int> codeColumn,
    bool compute, int generation, const Flag &cancel)
{
    // Whatever the thread finds reaches the window through its event loop,
    // and only while this reading is the current one.
    const auto deliver = [this, generation](auto action) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, action = std::move(action)] {
                // Compared on arrival and not on sending, because cancel can run while the call
                // waits in the queue.
                if (generation == m_generation)
                    action();
            },
            Qt::QueuedConnection);
    };
    const QString path = ShownFileName(file);
    bool cancelled = false;
    // The rows read before a fault are shown with it.
    auto batch = std::make_shared<list::RowBatch>();
    double progress = 0;
    std::chrono::steady_clock::time_point sent; // never: the first rows go at once
    const auto send = [&] {
        // A batch of blank rows alone is still sent: the model keeps it for the export.
        if (batch->size() == 0 && batch->blankRuns().empty())
            return;
        batch->shrink();
        deliver(
            [this, rows = std::shared_ptr<const list::RowBatch>(batch), progress] { emit rowsRead(rows, progress); });
        // Both sizes are taken before batch is replaced, to size its successor. From here on the
        // batch sent is shared with the receiver and the worker no longer changes it.
        const std::size_t rows = batch->size();
        const std::size_t bytes = batch->byteSize();
        batch = std::make_shared<list::RowBatch>();
        // The next batch is likely as long. A full batch's rows are known;
        // its bytes get a margin small enough that shrink() leaves them be,
        // which spares copying every batch once more.
        const std::size_t margin = rows == MostBatchRows ? 0 : rows / 8;
        // After a batch of 800 rows and 100000 bytes this reserves 900 rows and 105000 bytes;
        // after a full one, exactly 16384 rows.
        batch->reserve(rows + margin, bytes + bytes / 20);
        sent = std::chrono::steady_clock::now();
    };
    try {
        tables::Options options = readOptions;
        options.code = reading::LooksLikeCode;
        // The option is text and counts from one, so column index 0 becomes "1".
        if (codeColumn)
            options.column = std::to_string(*codeColumn + 1);
        const std::unique_ptr<tables::TableReader> reader = tables::OpenTable(file.toStdString(), options);

        ListHead head;
        head.file = file;
        head.path = path;
        head.hasHeader = !reader->header().empty();
        for (const std::string &name : reader->header())
            head.header += fromStd(name);
        // The reader gives a negative column when it finds no codes. The head then holds 0, and
        // hasCodes tells that apart from a real first column.
        head.codeColumn = std::max(reader->codeColumn(), 0);
        head.format = reader->format();
        head.dialect = reader->dialect();
        head.fileSize = static_cast<qint64>(reader->totalBytes());
        head.hasCodes = reader->codeColumn() >= 0;
        const reading::PersonColumns people = reading::FindPersonColumns(reader->header());
        head.hasPersons = people.complete();
        head.computing = compute;
        head.headerLine = reader->headerLine();
        head.sheet = fromStd(reader->sheetName());
        head.titleCells.reserve(reader->titleRows().size());
        for (std::size_t i = 0; i < reader->titleRows().size(); ++i) {
            head.titleCells.push_back(reader->titleRows()[i].cells);
            head.titleSources.emplace_back(reader->titleSource(i));
        }
        // Sent before the check for person columns, so the window knows the file's columns even
        // when computing fails right after.
        deliver([this, head] { emit opened(head); });
        if (compute && !people.complete())
            throw tables::TableError(QFileInfo(path).fileName().toStdString(), 0,
                tr("mancano le colonne %1: i codici non si possono calcolare")
                    .arg(fromStd(people.missing()))
                    .toStdString());

        const auto column = static_cast<std::size_t>(head.codeColumn);
        // Asked once instead of per row.
        const reading::Date today = reading::Today();
        tables::Row row;
        reading::placequery::Searches searches;
        // A large file's codes are computed on other cores while this thread
        // reads it, as codfisc encode --csv computes them.
        std::optional<reading::EncodedAhead> ahead;
        // Rows the read-ahead does not cover, and sheets altogether, are encoded one by one in the
        // loop below.
        if (compute && head.format == tables::Format::Delimited
            && reading::EncodedAhead::CanReadAhead(file.toStdString()))
            ahead.emplace(file.toStdString(), options, people, reader->header(), today, [] {
                return [](const reading::EncodedCode &encoded, std::string &kept) {
                    static_assert(std::is_trivially_copyable_v<list::RowCheck>);
                    const list::RowCheck check = list::Summarize(encoded);
                    // kept is laid out as the raw bytes of the RowCheck followed by the code's
                    // text. The loop below takes it apart in the same order, so the two places
                    // have to change together.
                    kept.append(reinterpret_cast<const char *>(&check), sizeof check);
                    kept += encoded.code;
                    return true;
                };
            });
        // The flag is tested before next, so no further row is read after a cancel, and cancelled
        // keeps the answer for finished.
        while (!(cancelled = *cancel) && reader->next(row)) {
            if (row.blank) {
                if (head.format == tables::Format::Delimited) {
                    // A delimited file's blank row is kept as its source text, which may hold
                    // delimiters or spaces. A sheet has no such text, so its cells are joined with
                    // zero bytes: three cells give two of them.
                    batch->addBlank(reader->sourceText());
                } else {
                    std::string cells;
                    for (std::size_t i = 0; i < row.cells.size(); ++i) {
                        if (i > 0)
                            cells += '\0';
                        cells += row.cells[i];
                    }
                    batch->addBlank(cells);
                }
                continue;
            }
            if (compute) {
                const auto computed
                    = ahead ? ahead->take(row.line, std::span<const std::string>(row.cells)) : std::nullopt;
                if (computed) {
                    list::RowCheck check;
                    // Copied out with memcpy because bytes inside a string need not be aligned for
                    // a RowCheck.
                    std::memcpy(&check, computed->kept.data(), sizeof check);
                    batch->add(row.line, row.cells, check, computed->kept.substr(sizeof check));
                } else {
                    const reading::EncodedCode encoded
                        = reading::EncodeRow(row.cells, people, reader->header(), today, &searches);
                    batch->add(row.line, row.cells, list::Summarize(encoded), encoded.code);
                }
            } else {
                // A row too short to reach the code column is checked as an empty code, so it
                // still appears in the list.
                const std::string_view code
                    = column < row.cells.size() ? std::string_view(row.cells[column]) : std::string_view();
                batch->add(row.line, row.cells, list::Summarize(reading::Decode(code, today, reading::Normalize::No)));
            }
            // The clock is read only when the batch's size is a multiple of 256, which keeps its
            // cost off the other rows.
            if (batch->size() >= MostBatchRows
                || (batch->size() % 256 == 0 && std::chrono::steady_clock::now() - sent > BatchWait)) {
                const std::uint64_t total = reader->totalBytes();
                // A source of unknown size reports a total of 0; progress then stays at 0 instead
                // of dividing by it.
                progress = total ? static_cast<double>(reader->bytesRead()) / static_cast<double>(total) : 0;
                send();
            }
        }
        progress = 1;
        send();
        deliver([this, blank = reader->blankRows()] { emit blankRowsCounted(blank); });
        // The flag is read again because SheetNames goes back to the file, which a cancelled
        // reading can spare itself.
        if (head.format != tables::Format::Delimited && !(cancelled = *cancel)) {
            QStringList sheets;
            for (const std::string &name : tables::SheetNames(file.toStdString()))
                sheets += fromStd(name);
            deliver([this, sheets] { emit sheetsFound(sheets); });
        }
    } catch (const tables::TableError &error) {
        // The rows gathered so far go first, so they are in the list by the time the message
        // arrives.
        send();
        deliver([this, message = fromStd(error.what())] { emit failed(message); });
    } catch (const std::bad_alloc &) {
        send();
        deliver([this, message = tr("%1: memoria esaurita leggendo il file").arg(QFileInfo(path).fileName())] {
            emit failed(message);
        });
    } catch (const std::exception &error) {
        send();
        // Memory, or a fault of the program: said with the file it happened on.
        deliver(
            [this, message = QFileInfo(path).fileName() + u": "_s + fromStd(error.what())] { emit failed(message); });
    }
    deliver([this, cancelled] {
        // Cleared before the signal: a slot that calls start from finished sets m_running again,
        // and clearing it afterwards would undo that.
        m_running = false;
        emit finished(cancelled);
    });
}
