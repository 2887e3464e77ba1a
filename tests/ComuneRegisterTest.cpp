#include "ComuneRegister.h"
#include "InOutError.h"
#include "TempFolder.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

std::string record(const std::string &name, const std::string &province, const std::string &code)
{
    TComuneRecord r;
    r.Name = name;
    r.Province = province;
    r.Code = code;
    const auto bytes = r.toBytes();
    return {bytes.begin(), bytes.end()};
}

class ComuneRegister : public testing::Test
{
protected:
    void writeRegister(const std::string &bytes) { folder.write(ComuneRegisterFileName, bytes); }

    std::vector<std::string> load() const
    {
        std::vector<std::string> items;
        LoadComuneList(items, folder.path());
        return items;
    }

    static int errorCode(const std::function<void()> &operation)
    {
        try {
            operation();
        } catch (const EInOutError &error) {
            return error.code();
        }
        return 0;
    }

    TempFolder folder;
    const std::string roma = record("ROMA", "RM", "H501");
    const std::string milano = record("MILANO", "MI", "F205");
};

TEST_F(ComuneRegister, ListsEveryRecordInFileOrder)
{
    writeRegister(roma + milano);
    EXPECT_EQ(load(), (std::vector<std::string>{"ROMA   RM", "MILANO   MI"}));
}

// Windows spells a narrow file name in the ANSI code page, which has no
// letter for most of these.
TEST_F(ComuneRegister, FolderNamedInAnyAlphabet)
{
    const auto named = folder.path() / std::u8string(u8"Città di Łódź, Αθήνα");
    std::filesystem::create_directory(named);
    std::ofstream(named / ComuneRegisterFileName, std::ios::binary) << roma + milano;
    std::vector<std::string> items;
    LoadComuneList(items, named);
    EXPECT_EQ(items, (std::vector<std::string>{"ROMA   RM", "MILANO   MI"}));
    EXPECT_EQ(LookupComune(1, named).Code.view(), "F205");
}

TEST_F(ComuneRegister, EmptyFileGivesNoEntriesAndNoError)
{
    writeRegister("");
    EXPECT_TRUE(load().empty());
}

TEST_F(ComuneRegister, EntryTextEdgeCases)
{
    writeRegister(record("SAN GIORGIO DI NOGAR", "UD", "H895") + record("ROMA", "", "H501"));
    const auto items = load();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "SAN GIORGIO DI NOGAR   UD");
    EXPECT_EQ(items[0].size(), 25u);
    EXPECT_EQ(items[1], "ROMA   ");
}

TEST_F(ComuneRegister, IncompleteTailFailsAfterTheCompleteRecords)
{
    writeRegister(roma + milano + milano.substr(0, 10));
    std::vector<std::string> items;
    try {
        LoadComuneList(items, folder.path());
        FAIL() << "no error for the incomplete tail";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.code(), 100);
        EXPECT_STREQ(error.what(), "Read beyond end of file");
    }
    EXPECT_EQ(items, (std::vector<std::string>{"ROMA   RM", "MILANO   MI"}));
}

TEST_F(ComuneRegister, LengthBytesOverCapacityAreClampedToTheRecord)
{
    std::string damaged = roma;
    damaged[0] = char(255);  // name
    damaged[21] = char(9);   // province
    damaged[24] = char(200); // code
    writeRegister(damaged + milano);
    const auto record = LookupComune(0, folder.path());
    EXPECT_EQ(record.Name.size(), 20u);
    EXPECT_EQ(record.Province.view(), "RM");
    EXPECT_EQ(record.Code.view(), "H501");
    EXPECT_EQ(load()[0].size(), 25u);
}

TEST_F(ComuneRegister, LookupReadsTheRecordAtTheIndex)
{
    writeRegister(roma + milano);
    const auto record = LookupComune(1, folder.path());
    EXPECT_EQ(record.Name.view(), "MILANO");
    EXPECT_EQ(record.Province.view(), "MI");
    EXPECT_EQ(record.Code.view(), "F205");
}

TEST_F(ComuneRegister, Failures)
{
    struct Case
    {
        const char *what;
        std::function<void()> operation;
        int code;
    };
    writeRegister(roma + milano);
    const auto missing = folder.path() / "elsewhere";
    const auto notAFolder = folder.path() / ComuneRegisterFileName;
    const auto holdsAFolder = folder.path() / "holder";
    std::filesystem::create_directories(holdsAFolder / ComuneRegisterFileName);
    const Case cases[] = {
        {"lookup past the end", [&] { LookupComune(2, folder.path()); }, 100},
        {"lookup far past the end", [&] { LookupComune(SIZE_MAX, folder.path()); }, 100},
        {"lookup past the largest file", [&] { LookupComune(std::size_t{1} << 40, folder.path()); }, 100},
        {"missing register",
            [&] {
                std::vector<std::string> items;
                LoadComuneList(items, missing);
            },
            2},
        {"missing at lookup", [&] { LookupComune(0, missing); }, 2},
        {"path through a file", [&] { LookupComune(0, notAFolder); }, 3},
        {"folder in place of the file",
            [&] {
                std::vector<std::string> items;
                LoadComuneList(items, holdsAFolder);
            },
            5},
        {"folder at lookup", [&] { LookupComune(0, holdsAFolder); }, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorCode(c.operation), c.code) << c.what;
}

// The register is only read, so a write-protected one must still load.
TEST_F(ComuneRegister, WriteProtectedRegisterStillLoads)
{
    writeRegister(roma);
    std::filesystem::permissions(folder.path() / ComuneRegisterFileName,
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    EXPECT_EXIT(
        {
            dropRootPrivileges();
            const bool loaded = load().size() == 1 && LookupComune(0, folder.path()).Code.view() == "H501";
            _exit(loaded ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

struct NotARegisterCase
{
    const char *name;
    std::function<void(const std::filesystem::path &)> make;
    bool lookupRefused; // a huge file is only refused as a whole

    friend void PrintTo(const NotARegisterCase &c, std::ostream *out) { *out << c.name; }
};

class NotARegister : public ComuneRegister, public testing::WithParamInterface<NotARegisterCase>
{
};

// Outside the test macros: a directive inside a macro's arguments is undefined.
void endAfterTenSeconds()
{
#if !defined(_WIN32)
    alarm(10);
#endif
}

std::vector<NotARegisterCase> notARegisterCases()
{
    std::vector<NotARegisterCase> cases;
#if !defined(_WIN32)
    cases.push_back({"LinkToDevZero",
        [](const std::filesystem::path &path) { std::filesystem::create_symlink("/dev/zero", path); }, true});
    cases.push_back(
        {"Fifo", [](const std::filesystem::path &path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, true});
#endif
    cases.push_back({"LargerThan64MiB",
        [](const std::filesystem::path &path) {
            std::ofstream(path, std::ios::binary) << std::string(TComuneRecord::Size, 'x');
            // Sparse: no disk space is taken.
            std::filesystem::resize_file(path, MaxComuneRegisterSize + TComuneRecord::Size);
        },
        false});
    return cases;
}

// Run in a child that an alarm ends: a FIFO would hold an ordinary open for
// ever, a device that never ends would fill the memory.
TEST_P(NotARegister, IsRefusedWithoutWaiting)
{
    const auto path = folder.path() / ComuneRegisterFileName;
    GetParam().make(path);
    EXPECT_EXIT(
        {
            endAfterTenSeconds();
            const bool loadRefused = errorCode([&] { load(); }) == 5;
            const int lookup = errorCode([&] { LookupComune(0, folder.path()); });
            const bool lookupAsExpected = GetParam().lookupRefused ? lookup == 5 : lookup == 0;
            _exit(loadRefused && lookupAsExpected ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegister, testing::ValuesIn(notARegisterCases()),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InOutError, MessagesFollowTheTable)
{
    const std::pair<int, const char *> table[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {32, "I/O error 32"},
    };
    for (const auto &[code, message] : table)
        EXPECT_EQ(EInOutError(code).what(), std::string(message)) << code;
    EXPECT_STREQ(InOutErrorFromErrno(EIO).what(), "I/O error 5");
    EXPECT_EQ(InOutErrorFromErrno(EROFS).code(), 5);
    EXPECT_EQ(InOutErrorFromErrno(ENOSPC).code(), 101);
    EXPECT_EQ(InOutErrorFromErrno(EFBIG).code(), 101);
}

} // namespace
