#include "ComuneRegister.h"

#include "InOutError.h"
#include "RecordFile.h"

#include <algorithm>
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
void LoadComuneList(std::vector<std::string> &items, const std::filesystem::path &folder)
{
    RecordFile file(folder / ComuneRegisterFileName, RecordFile::Mode::ReadOnly);
    const std::vector<unsigned char> bytes = file.readAll();
    const std::size_t complete = bytes.size() / TComuneRecord::Size;
    items.reserve(items.size() + complete);
    for (std::size_t k = 0; k < complete; ++k)
        items.push_back(ComuneEntryText(TComuneRecord::fromBytes(bytes.data() + k * TComuneRecord::Size)));
    if (bytes.size() % TComuneRecord::Size != 0)
        throw EInOutError(ReadBeyondEndOfFile);
    file.close();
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
