#include "EncodedAhead.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace reading {

namespace {

constexpr std::size_t BatchRows = 1024;
constexpr std::size_t BatchBytes = 1 << 18;
constexpr unsigned MostWorkers = 4;
// The readings ahead, each of the whole file, each keeping every other batch:
// one alone is slower than the reader of the file it runs ahead of.
constexpr unsigned Readings = 2;
// Surname, name, sex, birth date, birthplace, province.
constexpr std::size_t PersonFields = 6;

std::array<int, PersonFields> ColumnsOf(const PersonColumns &columns)
{
    return {columns.surname, columns.name, columns.sex, columns.birthDate, columns.birthPlace, columns.province};
}

// Within a batch, which BatchBytes and a record's most bytes keep far below 4 GiB.
struct Span
{
    std::uint32_t at = 0;
    std::uint32_t size = 0;
};

// Rows read ahead: of each its line, its text as it stands and the cells of
// the person, on which alone its code depends.
struct Batch
{
    struct Row
    {
        std::size_t line;
        Span source;                          // in text: the row as it stands
        std::array<Span, PersonFields> cells; // in text; empty past the row's end
    };
    // Apart from the rows: the reading ahead writes those, the workers these.
    struct Computed
    {
        Span kept; // in kept
        bool flag;
    };
    std::string text;
    std::vector<Row> rows;
    std::vector<Computed> computed;
    std::string kept;
    bool done = false;

    void clear()
    {
        text.clear();
        rows.clear();
        computed.clear();
        kept.clear();
        done = false;
    }
    std::string_view of(Span span) const { return std::string_view(text).substr(span.at, span.size); }
};

} // namespace

struct EncodedAhead::Shared
{
    std::string path;
    tables::Options options;
    PersonColumns columns;
    std::array<int, PersonFields> fields{}; // the columns of columns
    std::size_t width = 0;                  // the cells a row needs to hold them all
    std::vector<std::string> header;
    Date today;

    std::mutex guard;
    std::condition_variable forWorkers; // a batch to compute, or the end
    std::condition_variable forReader;  // a batch computed, or the end
    std::condition_variable forRoom;    // a batch passed, or the end
    // The batches from the reader's next on, in the file's order, done or
    // not; a batch not yet read is empty.
    std::deque<std::unique_ptr<Batch>> read;
    std::size_t first = 0;                     // the number of read.front()
    std::deque<Batch *> waiting;               // read, not yet taken by a worker
    std::vector<std::unique_ptr<Batch>> spare; // passed by the reader, for reuse
    std::size_t mostBatches = 0;
    // Per reading ahead, the number of the first batch it will not give:
    // unknown (NotEnded) while it reads.
    static constexpr std::size_t NotEnded = static_cast<std::size_t>(-1);
    std::array<std::size_t, Readings> endedAt{};
    unsigned readingsLeft = 0;
    bool stop = false;

    std::vector<std::thread> readings;
    std::vector<std::thread> workers;

    void readAhead(unsigned reading);
    void work(const Keep &keep);
    std::unique_ptr<Batch> fresh(std::size_t number);
    void publish(std::size_t number, std::unique_ptr<Batch> batch);
    // Whether batch number will never come.
    bool missing(std::size_t number) const
    {
        return endedAt[number % Readings] != NotEnded && endedAt[number % Readings] <= number;
    }
};

bool EncodedAhead::CanReadAhead(const std::string &path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

std::unique_ptr<Batch> EncodedAhead::Shared::fresh(std::size_t number)
{
    std::unique_lock lock(guard);
    forRoom.wait(lock, [this, number] { return stop || number < first + mostBatches; });
    if (stop)
        return nullptr;
    if (spare.empty())
        return std::make_unique<Batch>();
    auto batch = std::move(spare.back());
    spare.pop_back();
    return batch;
}

void EncodedAhead::Shared::publish(std::size_t number, std::unique_ptr<Batch> batch)
{
    {
        const std::lock_guard lock(guard);
        if (read.size() <= number - first)
            read.resize(number - first + 1);
        waiting.push_back(batch.get());
        read[number - first] = std::move(batch);
    }
    forWorkers.notify_one();
}

void EncodedAhead::Shared::readAhead(unsigned reading)
{
    std::size_t number = reading; // of the batch being read
    try {
        auto quiet = options;
        // The reading that writes the rows tells what it notices.
        quiet.notice = nullptr;
        const auto reader = tables::OpenTable(path, quiet);
        if (reader->format() == tables::Format::Delimited) {
            // Its own copy, on no cache line that another thread writes.
            const auto fields = this->fields;
            tables::RowView row;
            // Where a batch ends is the same for every reading: by its rows
            // and by their bytes as they stand.
            std::size_t rows = 0;
            std::size_t bytes = 0;
            std::size_t current = 0; // the number of the batch the rows are in
            auto batch = fresh(number);
            while (batch && reader->next(row)) {
                if (row.blank)
                    continue;
                if (current == number) {
                    auto &kept = batch->rows.emplace_back();
                    kept.line = row.line;
                    // The cells are short: one resize for them all, and byte
                    // by byte, is cheaper than an append and a call of memcpy
                    // each.
                    const std::string_view source = reader->sourceText();
                    std::array<std::string_view, PersonFields> person;
                    std::size_t size = batch->text.size();
                    kept.source = {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(source.size())};
                    size += source.size();
                    for (std::size_t i = 0; i < PersonFields; ++i) {
                        const auto column = static_cast<std::size_t>(fields[i]);
                        if (fields[i] >= 0 && column < row.cells.size())
                            person[i] = row.cells[column];
                        kept.cells[i]
                            = {static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(person[i].size())};
                        size += person[i].size();
                    }
                    batch->text.resize(size);
                    char *at = batch->text.data() + kept.source.at;
                    std::memcpy(at, source.data(), source.size());
                    at += source.size();
                    for (const std::string_view cell : person) {
                        for (const char c : cell)
                            *at++ = c;
                    }
                }
                bytes += reader->sourceText().size();
                if (++rows < BatchRows && bytes < BatchBytes)
                    continue;
                rows = 0;
                bytes = 0;
                if (current++ != number)
                    continue;
                publish(number, std::move(batch));
                number += Readings;
                batch = fresh(number);
            }
            if (batch && current == number && !batch->rows.empty()) {
                publish(number, std::move(batch));
                number += Readings;
            }
        }
    } catch (...) {
        // What is not read here, the reader of the file computes itself, and
        // tells the fault when it meets it.
    }
    {
        const std::lock_guard lock(guard);
        endedAt[reading] = number;
        --readingsLeft;
    }
    forWorkers.notify_all();
    forReader.notify_all();
}

void EncodedAhead::Shared::work(const Keep &keep)
{
    // Its own copies, on no cache line that another thread writes.
    const auto fields = this->fields;
    const std::size_t width = this->width;
    const PersonColumns columns = this->columns;
    const std::vector<std::string> header = this->header;
    const Date today = this->today;
    placequery::Searches searches;
    std::vector<std::string_view> cells(width);
    for (;;) {
        Batch *batch = nullptr;
        {
            std::unique_lock lock(guard);
            forWorkers.wait(lock, [this] { return stop || !waiting.empty() || readingsLeft == 0; });
            if (stop || waiting.empty())
                return;
            batch = waiting.front();
            waiting.pop_front();
        }
        try {
            for (const auto &row : batch->rows) {
                // The cells the person's columns do not read are left empty.
                for (std::size_t i = 0; i < PersonFields; ++i) {
                    if (fields[i] >= 0)
                        cells[static_cast<std::size_t>(fields[i])] = batch->of(row.cells[i]);
                }
                const EncodedCode encoded
                    = EncodeRow(std::span<const std::string_view>(cells), columns, header, today, &searches);
                const std::size_t from = batch->kept.size();
                const bool flag = keep(encoded, batch->kept);
                batch->computed.push_back(
                    {{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(batch->kept.size() - from)}, flag});
            }
        } catch (...) {
            // Out of memory, say: the rows of this batch are computed by the
            // reader of the file.
            batch->rows.clear();
            batch->computed.clear();
        }
        {
            const std::lock_guard lock(guard);
            batch->done = true;
        }
        forReader.notify_one();
    }
}

EncodedAhead::EncodedAhead(const std::string &path, tables::Options options, PersonColumns columns,
    std::vector<std::string> header, Date today, const KeepMaker &keeper)
    : m_shared(std::make_unique<Shared>())
{
    Shared &shared = *m_shared;
    shared.path = path;
    shared.options = std::move(options);
    shared.columns = columns;
    shared.fields = ColumnsOf(columns);
    shared.width = static_cast<std::size_t>(*std::max_element(shared.fields.begin(), shared.fields.end()) + 1);
    shared.header = std::move(header);
    shared.today = today;
    // The reader of the file keeps a core busy; the readings ahead and the
    // workers share the others.
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores < 2) {
        shared.endedAt.fill(0);
        return;
    }
    shared.endedAt.fill(Shared::NotEnded);
    const unsigned workers = std::clamp(cores - 2, 1u, MostWorkers);
    // Two batches a worker, those being read and the one being taken.
    shared.mostBatches = 2 * workers + Readings + 1;
    try {
        shared.readingsLeft = Readings;
        for (unsigned i = 0; i < Readings; ++i)
            shared.readings.emplace_back([&shared, i] { shared.readAhead(i); });
        for (unsigned i = 0; i < workers; ++i)
            shared.workers.emplace_back([&shared, keep = keeper()] { shared.work(keep); });
    } catch (...) {
        // No thread to be had: the rows are computed by the reader alone,
        // once those started are stopped.
        stopThreads();
        shared.read.clear();
        shared.waiting.clear();
        shared.endedAt.fill(0);
        shared.stop = false;
    }
}

void EncodedAhead::stopThreads()
{
    Shared &shared = *m_shared;
    {
        const std::lock_guard lock(shared.guard);
        shared.stop = true;
    }
    shared.forWorkers.notify_all();
    shared.forRoom.notify_all();
    for (auto &reading : shared.readings)
        reading.join();
    for (auto &worker : shared.workers)
        worker.join();
    shared.readings.clear();
    shared.workers.clear();
}

EncodedAhead::~EncodedAhead() { stopThreads(); }

bool EncodedAhead::running() const { return !m_shared->workers.empty(); }

template <typename Same>
std::optional<EncodedAhead::Result> EncodedAhead::taken(std::size_t line, const Same &same)
{
    Shared &shared = *m_shared;
    for (;;) {
        if (m_current == nullptr) {
            std::unique_lock lock(shared.guard);
            const auto ready
                = [&shared] { return !shared.read.empty() && shared.read.front() && shared.read.front()->done; };
            shared.forReader.wait(lock, [&] { return shared.stop || ready() || shared.missing(shared.first); });
            if (!ready())
                return std::nullopt;
            m_current = shared.read.front().get();
            m_next = 0;
        }
        const Batch &batch = *static_cast<const Batch *>(m_current);
        while (m_next < batch.rows.size() && batch.rows[m_next].line < line)
            ++m_next;
        if (m_next < batch.rows.size()) {
            const auto &row = batch.rows[m_next];
            if (row.line > line)
                return std::nullopt;
            const auto &computed = batch.computed[m_next];
            ++m_next;
            if (!same(batch, row))
                return std::nullopt;
            return Result{std::string_view(batch.kept).substr(computed.kept.at, computed.kept.size), computed.flag};
        }
        // This batch is passed: its room goes back to the reading ahead.
        {
            const std::lock_guard lock(shared.guard);
            auto passed = std::move(shared.read.front());
            shared.read.pop_front();
            ++shared.first;
            passed->clear();
            shared.spare.push_back(std::move(passed));
            m_current = nullptr;
        }
        shared.forRoom.notify_all();
    }
}

template <typename Cell>
std::optional<EncodedAhead::Result> EncodedAhead::takeByCells(std::size_t line, std::span<const Cell> cells)
{
    const auto &fields = m_shared->fields;
    return taken(line, [&](const Batch &batch, const Batch::Row &row) {
        for (std::size_t i = 0; i < PersonFields; ++i) {
            const auto column = static_cast<std::size_t>(fields[i]);
            const std::string_view cell
                = fields[i] >= 0 && column < cells.size() ? std::string_view(cells[column]) : std::string_view();
            if (cell != batch.of(row.cells[i]))
                return false;
        }
        return true;
    });
}

std::optional<EncodedAhead::Result> EncodedAhead::take(std::size_t line, std::span<const std::string_view> cells)
{
    return takeByCells(line, cells);
}

std::optional<EncodedAhead::Result> EncodedAhead::take(std::size_t line, std::span<const std::string> cells)
{
    return takeByCells(line, cells);
}

std::optional<EncodedAhead::Result> EncodedAhead::take(std::size_t line, std::string_view source)
{
    return taken(line, [source](const Batch &batch, const Batch::Row &row) { return batch.of(row.source) == source; });
}

} // namespace reading
