#pragma once

#include "PersonRows.h"
#include "TableReader.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// The codes of a delimited file's persons, computed ahead of the one reading
// it: the file is read once more on a thread of its own, and its rows go in
// batches to a few workers, each with its own searches of places. The reader
// then takes each row's result in order, by the row's line and the person's
// cells; a row the reading ahead does not hold alike (a file changed
// meanwhile, a row it could not read) gets none, and the reader computes it
// itself. codfisc encode --csv and the list window's "Calcola i codici" both
// compute this way.
class EncodedAhead
{
public:
    // What a worker keeps of a row's code: written into kept, and a flag for
    // the row. Each worker has a Keep of its own, made by a KeepMaker.
    using Keep = std::function<bool(const EncodedCode &encoded, std::string &kept)>;
    using KeepMaker = std::function<Keep()>;

    // options: those the reader opened path with. Nothing is read ahead for
    // a workbook or on a machine with a single core: take() then gives none.
    EncodedAhead(const std::string &path, tables::Options options, PersonColumns columns,
        std::vector<std::string> header, Date today, const KeepMaker &keeper);
    // Stops the threads and waits for them.
    ~EncodedAhead();
    EncodedAhead(const EncodedAhead &) = delete;
    EncodedAhead &operator=(const EncodedAhead &) = delete;

    // Whether threads read and compute ahead: not on a machine of a single
    // core, nor when the system has none to give.
    bool running() const;

    struct Result
    {
        std::string_view kept; // valid until the next take()
        bool flag = false;
    };
    // The result of the row at line whose cells are cells, waiting for its
    // batch; none when the reading ahead holds no such row, or holds other
    // cells of the person there. Lines are asked in increasing order.
    std::optional<Result> take(std::size_t line, std::span<const std::string_view> cells);
    std::optional<Result> take(std::size_t line, std::span<const std::string> cells);
    // The same by the row's text as it stands in the file, for a reader that
    // splits only the rows it computes itself.
    std::optional<Result> take(std::size_t line, std::string_view source);

    // Whether path can be read twice, as reading ahead needs: a regular file.
    static bool CanReadAhead(const std::string &path);

private:
    void stopThreads();
    template <typename Same>
    std::optional<Result> taken(std::size_t line, const Same &same);
    template <typename Cell>
    std::optional<Result> takeByCells(std::size_t line, std::span<const Cell> cells);

    struct Shared;
    std::unique_ptr<Shared> m_shared;
    // The batch being taken, and its next row.
    const void *m_current = nullptr;
    std::size_t m_next = 0;
};

} // namespace reading
