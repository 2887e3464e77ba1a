#include "ListRows.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace list {

RowCheck Summarize(const reading::DecodedCode &decoded)
{
    RowCheck check;
    check.verdictValue = static_cast<std::uint32_t>(decoded.check.verdict) & 3;
    if (decoded.sex)
        check.sex = static_cast<unsigned char>(*decoded.sex);
    if (decoded.placeCode.size() == check.placeCode.size())
        std::copy(decoded.placeCode.begin(), decoded.placeCode.end(), check.placeCode.begin());
    if (decoded.birthDate)
        check.birthDay
            = static_cast<std::int32_t>(std::chrono::sys_days(*decoded.birthDate).time_since_epoch().count());
    return check;
}

RowCheck Summarize(const reading::EncodedCode &encoded)
{
    RowCheck check;
    const reading::Verdict verdict = encoded.code.empty() ? reading::Verdict::Invalid
        : encoded.notes.empty()                           ? reading::Verdict::Valid
                                                          : reading::Verdict::Note;
    check.verdictValue = static_cast<std::uint32_t>(verdict) & 3;
    if (!encoded.code.empty() && encoded.place != nullptr && encoded.place->code().size() == check.placeCode.size())
        std::copy(encoded.place->code().begin(), encoded.place->code().end(), check.placeCode.begin());
    return check;
}

void RowBatch::add(std::size_t line, const std::vector<std::string> &cells, const RowCheck &check)
{
    if (m_bytes.size() > UINT32_MAX / 2)
        throw std::length_error("a batch of rows past 2 GB");
    m_rows.push_back({static_cast<std::uint32_t>(m_bytes.size()), static_cast<std::uint32_t>(line), check});
    m_width = std::max(m_width, cells.size());
    const bool wide = cells.size() > WideRow;
    if (wide) {
        if (m_cellStarts.size() + cells.size() + 1 >= NoStarts)
            throw std::length_error("a batch of rows past 4 billion cells");
        m_rows.back().cellStarts = static_cast<std::uint32_t>(m_cellStarts.size());
        m_cellStarts.push_back(static_cast<std::uint32_t>(cells.size()));
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            m_bytes += '\0';
        const std::size_t at = m_bytes.size();
        if (wide)
            m_cellStarts.push_back(static_cast<std::uint32_t>(at));
        m_bytes += cells[i];
        if (cells[i].find('\0') != std::string::npos)
            std::replace(m_bytes.begin() + static_cast<std::ptrdiff_t>(at), m_bytes.end(), '\0', ' ');
    }
}

void RowBatch::add(
    std::size_t line, const std::vector<std::string> &cells, const RowCheck &check, std::string_view code)
{
    add(line, cells, check);
    Code stored{};
    std::copy_n(code.begin(), std::min(code.size(), stored.size()), stored.begin());
    m_codes.resize(m_rows.size() - 1);
    m_codes.push_back(stored);
}

namespace {

void addRun(std::vector<BlankRun> &runs, std::size_t before, std::size_t count, std::string_view text)
{
    if (!runs.empty() && runs.back().before == before && runs.back().text == text)
        runs.back().count += count;
    else
        runs.push_back({before, count, std::string(text)});
}

} // namespace

void RowBatch::addBlank(std::string_view text) { addRun(m_blankRuns, m_rows.size(), 1, text); }

std::string_view RowBatch::computedCode(std::size_t row) const
{
    if (row >= m_codes.size() || m_codes[row][0] == 0)
        return {};
    return std::string_view(m_codes[row].data(), m_codes[row].size());
}

void RowBatch::reserve(std::size_t rows, std::size_t bytes)
{
    m_rows.reserve(rows);
    m_bytes.reserve(bytes);
}

void RowBatch::shrink()
{
    // A copy for a few percent of the bytes is not worth its time.
    if (m_bytes.capacity() - m_bytes.size() > m_bytes.size() / 16)
        m_bytes.shrink_to_fit();
    if (m_rows.capacity() - m_rows.size() > m_rows.size() / 16)
        m_rows.shrink_to_fit();
    m_cellStarts.shrink_to_fit();
    m_blankRuns.shrink_to_fit();
    if (m_codes.capacity() - m_codes.size() > m_codes.size() / 16)
        m_codes.shrink_to_fit();
}

std::string_view RowBatch::rowBytes(std::size_t row) const
{
    const std::size_t begin = m_rows[row].start;
    const std::size_t end = row + 1 < m_rows.size() ? m_rows[row + 1].start : m_bytes.size();
    return std::string_view(m_bytes).substr(begin, end - begin);
}

std::size_t RowBatch::cellCount(std::size_t row) const
{
    if (m_rows[row].cellStarts != NoStarts)
        return m_cellStarts[m_rows[row].cellStarts];
    const std::string_view bytes = rowBytes(row);
    // A row of one empty cell and a row of none look alike; both show nothing.
    return bytes.empty() ? 0 : static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0')) + 1;
}

std::string_view RowBatch::cell(std::size_t row, std::size_t column) const
{
    if (m_rows[row].cellStarts != NoStarts) {
        if (column >= cellCount(row))
            return {};
        const std::string_view bytes = rowBytes(row);
        const std::size_t begin = m_cellStarts[m_rows[row].cellStarts + 1 + column] - m_rows[row].start;
        const std::string_view rest = bytes.substr(begin);
        return rest.substr(0, rest.find('\0'));
    }
    std::string_view bytes = rowBytes(row);
    for (std::size_t i = 0; i < column; ++i) {
        const std::size_t separator = bytes.find('\0');
        if (separator == std::string_view::npos)
            return {};
        bytes.remove_prefix(separator + 1);
    }
    return bytes.substr(0, bytes.find('\0'));
}

void Counts::add(reading::Verdict verdict)
{
    switch (verdict) {
    case reading::Verdict::Valid:
        ++valid;
        break;
    case reading::Verdict::Note:
        ++noted;
        break;
    case reading::Verdict::Invalid:
        ++invalid;
        break;
    }
}

void RowStore::append(std::shared_ptr<const RowBatch> batch)
{
    if (!batch)
        return;
    for (const BlankRun &run : batch->blankRuns())
        addRun(m_blankRuns, m_size + run.before, run.count, run.text);
    if (batch->size() == 0)
        return;
    for (std::size_t row = 0; row < batch->size(); ++row)
        m_counts.add(batch->check(row).verdict());
    m_firstRows.push_back(m_size);
    m_size += batch->size();
    m_batches.push_back(std::move(batch));
}

void RowStore::clear()
{
    m_batches.clear();
    m_firstRows.clear();
    m_size = 0;
    m_counts = {};
    m_blankRuns.clear();
}

RowStore::Place RowStore::find(std::size_t row) const
{
    const auto after = std::upper_bound(m_firstRows.begin(), m_firstRows.end(), row);
    const auto index = static_cast<std::size_t>(after - m_firstRows.begin()) - 1;
    return {m_batches[index].get(), row - m_firstRows[index]};
}

std::size_t RowStore::line(std::size_t row) const
{
    const Place place = find(row);
    return place.batch->line(place.row);
}

const RowCheck &RowStore::check(std::size_t row) const
{
    const Place place = find(row);
    return place.batch->check(place.row);
}

std::string_view RowStore::computedCode(std::size_t row) const
{
    const Place place = find(row);
    return place.batch->computedCode(place.row);
}

std::string_view RowStore::cell(std::size_t row, std::size_t column) const
{
    const Place place = find(row);
    return place.batch->cell(place.row, column);
}

std::size_t RowStore::byteSize() const
{
    std::size_t bytes = m_batches.capacity() * sizeof(m_batches[0]) + m_firstRows.capacity() * sizeof(std::size_t)
        + m_blankRuns.capacity() * sizeof(BlankRun);
    for (const BlankRun &run : m_blankRuns)
        bytes += run.text.capacity();
    for (const auto &batch : m_batches)
        bytes += batch->byteSize();
    return bytes;
}

} // namespace list
