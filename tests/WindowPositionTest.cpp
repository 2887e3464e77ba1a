#include "WindowPosition.h"
#include "InOutError.h"
#include "TempFolder.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const TWindowPosition designPosition{207, 105};
const std::string designBytes("\xCF\0\0\0\x69\0\0\0", 8);

class WindowPosition : public testing::Test
{
protected:
    TempFolder folder;
};

TEST_F(WindowPosition, FirstRunCreatesTheFileWithTheGivenPosition)
{
    EXPECT_EQ(ReadWindowPosition(designPosition, folder.path()), designPosition);
    EXPECT_EQ(folder.read(WindowPositionFileName), designBytes);
}

TEST_F(WindowPosition, WrittenPositionIsReadBackLittleEndian)
{
    WriteWindowPosition({-1200, 70000}, folder.path());
    EXPECT_EQ(folder.read(WindowPositionFileName), std::string("\x50\xFB\xFF\xFF\x70\x11\x01\x00", 8));
    EXPECT_EQ(ReadWindowPosition(designPosition, folder.path()), (TWindowPosition{-1200, 70000}));
}

TEST_F(WindowPosition, ShortFileIsReplacedByTheGivenPosition)
{
    folder.write(WindowPositionFileName, "12345");
    EXPECT_EQ(ReadWindowPosition(designPosition, folder.path()), designPosition);
    EXPECT_EQ(folder.read(WindowPositionFileName), designBytes);
}

TEST_F(WindowPosition, LongFileUsesItsFirstRecordAndIsRewrittenToOne)
{
    folder.write(WindowPositionFileName, std::string("\x0A\0\0\0\x14\0\0\0rest", 12));
    const auto position = ReadWindowPosition(designPosition, folder.path());
    EXPECT_EQ(position, (TWindowPosition{10, 20}));
    WriteWindowPosition(position, folder.path());
    EXPECT_EQ(folder.read(WindowPositionFileName).size(), 8u);
}

TEST_F(WindowPosition, FailedRewriteThrows)
{
    std::filesystem::create_directories(folder.path() / WindowPositionFileName);
    try {
        ReadWindowPosition(designPosition, folder.path());
        FAIL() << "a folder in place of the file was taken";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.code(), 5);
    }
}

// The position file is opened for reading and writing; one that may not be
// written is rewritten, and that fails.
TEST_F(WindowPosition, WriteProtectedFileIsReported)
{
    WriteWindowPosition({10, 20}, folder.path());
    std::filesystem::permissions(folder.path() / WindowPositionFileName,
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    EXPECT_EXIT(
        {
            dropRootPrivileges();
            try {
                ReadWindowPosition(designPosition, folder.path());
            } catch (const EInOutError &error) {
                _exit(error.code() == 5 ? 0 : 1);
            }
            _exit(2);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(WindowPosition, FullDiskIsReported)
{
    std::filesystem::create_symlink("/dev/full", folder.path() / WindowPositionFileName);
    try {
        WriteWindowPosition(designPosition, folder.path());
        FAIL() << "writing to a full disk succeeded";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.code(), 101);
        EXPECT_STREQ(error.what(), "Disk full");
    }
}

} // namespace
