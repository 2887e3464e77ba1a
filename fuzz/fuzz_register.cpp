// Any bytes as the municipality register: the list and the single-record
// lookup must agree with each other and with the bytes, and every failure
// must be the register's own error.
#include "ComuneRegister.h"
#include "FuzzCheck.h"
#include "InOutError.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr std::size_t RecordSize = 29;

// A counted field read straight from the bytes, not through the register code.
std::string field(const unsigned char *bytes, std::size_t capacity)
{
    const std::size_t length = std::min<std::size_t>(bytes[0], capacity);
    return {reinterpret_cast<const char *>(bytes + 1), length};
}

std::string expectedEntry(const unsigned char *record)
{
    std::string text = field(record, 20) + "   ";
    text.resize(std::min<std::size_t>(text.size(), 23));
    text += field(record + 21, 2);
    text.resize(std::min<std::size_t>(text.size(), 25));
    return text;
}

int lookupError(std::size_t index)
{
    try {
        LookupComune(index, ScratchFolder::path());
    } catch (const EInOutError &error) {
        return error.code();
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ScratchFolder::write(ComuneRegisterFileName, data, size);
    const std::size_t complete = size / RecordSize;

    // An entry already in the list must stay in front of the appended ones.
    std::vector<std::string> items{"sentinel"};
    int loadError = 0;
    try {
        LoadComuneList(items, ScratchFolder::path());
    } catch (const EInOutError &error) {
        loadError = error.code();
    }
    FUZZ_CHECK(loadError == (size % RecordSize != 0 ? ReadBeyondEndOfFile : 0));
    FUZZ_CHECK(items.size() == complete + 1);
    FUZZ_CHECK(items.front() == "sentinel");

    for (std::size_t i = 0; i < complete; ++i) {
        const unsigned char *bytes = data + i * RecordSize;
        const std::string &entry = items[i + 1];
        FUZZ_CHECK(entry.size() <= 25);
        FUZZ_CHECK(entry == expectedEntry(bytes));

        const TComuneRecord record = LookupComune(i, ScratchFolder::path());
        FUZZ_CHECK(record.Name.size() <= decltype(record.Name)::Capacity);
        FUZZ_CHECK(record.Province.size() <= decltype(record.Province)::Capacity);
        FUZZ_CHECK(record.Code.size() <= decltype(record.Code)::Capacity);
        FUZZ_CHECK(record.Name.view() == field(bytes, 20));
        FUZZ_CHECK(record.Province.view() == field(bytes + 21, 2));
        FUZZ_CHECK(record.Code.view() == field(bytes + 24, 4));
        FUZZ_CHECK(ComuneEntryText(record) == entry);
    }

    // Past the end, including the incomplete tail and indexes whose offset
    // does not fit a file position.
    for (std::size_t index :
        {complete, complete + 1, std::size_t{1} << 40, std::numeric_limits<std::size_t>::max() / RecordSize,
            std::numeric_limits<std::size_t>::max() / RecordSize + 1, std::numeric_limits<std::size_t>::max()})
        FUZZ_CHECK(lookupError(index) == ReadBeyondEndOfFile);
    return 0;
}
