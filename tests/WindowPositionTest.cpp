#include "WindowPosition.h"
#include "InOutError.h"
#include "TempFolder.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

TEST_F(WindowPosition, FolderNamedInAnyAlphabet)
{
    const auto named = folder.path() / std::u8string(u8"Città di Łódź, Αθήνα");
    std::filesystem::create_directory(named);
    EXPECT_EQ(ReadWindowPosition(designPosition, named), designPosition);
    WriteWindowPosition({10, 20}, named);
    EXPECT_EQ(ReadWindowPosition(designPosition, named), (TWindowPosition{10, 20}));
    EXPECT_EQ(std::filesystem::file_size(named / WindowPositionFileName), 8u);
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
#if defined(_WIN32)
    // Wine run as root lets anything be written, as root on Linux does.
    if (std::FILE *probe = _wfopen((folder.path() / WindowPositionFileName).c_str(), L"r+b")) {
        std::fclose(probe);
        GTEST_SKIP() << "this system lets a read-only file be written";
    }
#endif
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

#if !defined(_WIN32)
// A file-size limit fails the write as a full disk does, in a child whose
// limit ends with it.
TEST_F(WindowPosition, FailedWriteKeepsThePreviousPosition)
{
    WriteWindowPosition({10, 20}, folder.path());
    const std::string before = folder.read(WindowPositionFileName);
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit = {};
            limit.rlim_cur = limit.rlim_max = 4;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(3);
            try {
                WriteWindowPosition({30, 40}, folder.path());
            } catch (const EInOutError &error) {
                _exit(error.code() == 101 && error.what() == std::string("Disk full") ? 0 : 1);
            }
            _exit(2);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(folder.read(WindowPositionFileName), before);
    EXPECT_EQ(folder.names(), std::vector<std::string>{WindowPositionFileName});
}

#endif

TEST_F(WindowPosition, WriteLeavesOnlyTheFile)
{
    WriteWindowPosition({10, 20}, folder.path());
    WriteWindowPosition({30, 40}, folder.path());
    EXPECT_EQ(folder.names(), std::vector<std::string>{WindowPositionFileName});
    EXPECT_EQ(ReadWindowPosition(designPosition, folder.path()), (TWindowPosition{30, 40}));
}

// Links, devices and FIFOs as POSIX has them.
#if !defined(_WIN32)
struct LinkCase
{
    const char *name;
    const char *target; // relative: a file in the test's folder
    const char *content;

    friend void PrintTo(const LinkCase &c, std::ostream *out) { *out << c.name; }
};

class WindowPositionLink : public WindowPosition, public testing::WithParamInterface<LinkCase>
{
};

// The file a link points to is not the program's to change.
TEST_P(WindowPositionLink, LinkIsReplacedNotFollowed)
{
    const LinkCase &link = GetParam();
    const std::filesystem::path target = std::filesystem::path(link.target).is_absolute()
        ? std::filesystem::path(link.target)
        : folder.path() / link.target;
    if (link.content)
        folder.write(link.target, link.content);
    std::filesystem::create_symlink(target, folder.path() / WindowPositionFileName);

    WriteWindowPosition({10, 20}, folder.path());

    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(folder.path() / WindowPositionFileName)));
    EXPECT_EQ(folder.read(WindowPositionFileName), std::string("\x0A\0\0\0\x14\0\0\0", 8));
    if (link.content) {
        EXPECT_EQ(folder.read(link.target), link.content);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, WindowPositionLink,
    testing::Values(LinkCase{"AnotherFile", "notes.txt", "not a position"},
        LinkCase{"FullDevice", "/dev/full", nullptr}, LinkCase{"Nothing", "missing", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// A FIFO would hold an ordinary open until a writer came; the alarm ends a
// child that waits.
TEST_F(WindowPosition, FifoIsRefusedWithoutWaiting)
{
    const auto fifo = folder.path() / WindowPositionFileName;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EXIT(
        {
            alarm(10);
            int codes = 0;
            try {
                ReadWindowPosition(designPosition, folder.path());
            } catch (const EInOutError &error) {
                codes += error.code() == 5 ? 1 : 0;
            }
            try {
                WriteWindowPosition(designPosition, folder.path());
            } catch (const EInOutError &error) {
                codes += error.code() == 5 ? 1 : 0;
            }
            _exit(codes == 2 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}
#endif

} // namespace
