// Any bytes as the window position file: a complete record is read as two
// little-endian integers and left as it is; anything shorter is replaced by
// the given position.
#include "FuzzCheck.h"
#include "WindowPosition.h"

#include <cstdint>
#include <string>

namespace {

std::int32_t littleEndian(const std::uint8_t *bytes)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
        | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ScratchFolder::write(WindowPositionFileName, data, size);

    // A given position that differs from input to input, negative ones too.
    const auto mix = static_cast<std::uint32_t>(size * 2654435761u);
    const TWindowPosition given{static_cast<std::int32_t>(mix), -static_cast<std::int32_t>(mix >> 1)};

    const TWindowPosition read = ReadWindowPosition(given, ScratchFolder::path());
    const std::string stored = ScratchFolder::read(WindowPositionFileName);
    if (size >= 8) {
        FUZZ_CHECK(read.Left == littleEndian(data));
        FUZZ_CHECK(read.Top == littleEndian(data + 4));
        FUZZ_CHECK(stored == std::string(reinterpret_cast<const char *>(data), size));
    } else {
        FUZZ_CHECK(read == given);
        FUZZ_CHECK(stored.size() == 8);
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(stored.data());
        FUZZ_CHECK(littleEndian(bytes) == given.Left);
        FUZZ_CHECK(littleEndian(bytes + 4) == given.Top);
    }
    return 0;
}
