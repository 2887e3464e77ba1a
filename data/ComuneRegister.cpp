#include "ComuneRegister.h"

#include "InOutError.h"
#include "RecordFile.h"

#include <algorithm>
#include <array>
#include <cstdint>

TComuneRecord TComuneRecord::fromBytes(const unsigned char *bytes)
{
    TComuneRecord record;
    record.Name.readFrom(bytes);
    record.Province.readFrom(bytes + 21);
    record.Code.readFrom(bytes + 24);
    return record;
}

TComuneRecord::Bytes TComuneRecord::toBytes() const
{
    Bytes bytes{};
    Name.writeTo(bytes.data());
    Province.writeTo(bytes.data() + 21);
    Code.writeTo(bytes.data() + 24);
    return bytes;
}

std::string ComuneEntryText(const TComuneRecord &record)
{
    std::string text(record.Name.view());
    text += "   ";
    text.resize(std::min<std::size_t>(text.size(), 23));
    text += record.Province.view();
    text.resize(std::min<std::size_t>(text.size(), 25));
    return text;
}

// The register is only ever read, so it is opened read-only: a register
// installed in a write-protected place still loads.
namespace {

// reserve is told how many records the file holds, take gets each in order.
template <typename Reserve, typename Take>
void loadComuneList(const std::filesystem::path &folder, Reserve reserve, Take take)
{
    const std::filesystem::path path = folder / ComuneRegisterFileName;
    RecordFile file(path, RecordFile::Mode::ReadOnly);
    std::error_code noSize;
    const auto size = std::filesystem::file_size(path, noSize);
    if (!noSize && size > MaxComuneRegisterSize)
        throw EInOutError(FileAccessDenied);
    if (!noSize)
        reserve(static_cast<std::size_t>(size / TComuneRecord::Size));
    // Whole records at a time through one small buffer: a copy of the whole
    // file cost more in fresh memory pages than making the entries did.
    std::array<unsigned char, 1024 * TComuneRecord::Size> chunk;
    // A file that grows while it is read is held to the same limit.
    std::uintmax_t total = 0;
    for (;;) {
        const std::size_t got = file.readUpTo(chunk.data(), chunk.size());
        total += got;
        if (total > MaxComuneRegisterSize)
            throw EInOutError(FileAccessDenied);
        for (std::size_t at = 0; at + TComuneRecord::Size <= got; at += TComuneRecord::Size)
            take(TComuneRecord::fromBytes(chunk.data() + at));
        if (got < chunk.size()) {
            if (got % TComuneRecord::Size != 0)
                throw EInOutError(ReadBeyondEndOfFile);
            break;
        }
    }
    file.close();
}

} // namespace

void LoadComuneList(std::vector<std::string> &items, const std::filesystem::path &folder)
{
    loadComuneList(
        folder, [&](std::size_t count) { items.reserve(items.size() + count); },
        [&](const TComuneRecord &record) { items.push_back(ComuneEntryText(record)); });
}

void LoadComuneList(std::vector<TComuneRecord> &records, const std::filesystem::path &folder)
{
    loadComuneList(
        folder, [&](std::size_t count) { records.reserve(records.size() + count); },
        [&](const TComuneRecord &record) { records.push_back(record); });
}

TComuneRecord LookupComune(std::size_t index, const std::filesystem::path &folder)
{
    RecordFile file(folder / ComuneRegisterFileName, RecordFile::Mode::ReadOnly);
    if (index > SIZE_MAX / TComuneRecord::Size)
        throw EInOutError(ReadBeyondEndOfFile);
    file.seek(index * TComuneRecord::Size);
    TComuneRecord::Bytes bytes;
    file.read(bytes.data(), bytes.size());
    file.close();
    return TComuneRecord::fromBytes(bytes.data());
}
