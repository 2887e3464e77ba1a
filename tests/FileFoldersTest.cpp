#include "FileFolders.h"
#include "ComuneRegister.h"
#include "TempFolder.h"
#include "WindowPosition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

enum class Entry { None, Register, PositionOnly, FolderNamedLikeTheRegister };
enum class Chosen { Working, Installed, TakenIn };

struct FolderCase
{
    const char *name;
    Entry inWorkingFolder;
    bool registerInstalled;
    Chosen expected;
    bool registerTakenIn = false; // the user imported a newer list
};

// Names the case in the test list instead of its bytes.
void PrintTo(const FolderCase &folderCase, std::ostream *out) { *out << folderCase.name; }

class ChooseFileFolders : public testing::TestWithParam<FolderCase>
{
protected:
    TempFolder root;
    std::filesystem::path working = root.path() / "working";
    std::filesystem::path installed = root.path() / "share" / "calcod";
    std::filesystem::path config = root.path() / "config" / "calcod";
    std::filesystem::path userData = root.path() / "data" / "calcod";

    void SetUp() override
    {
        std::filesystem::create_directories(working);
        std::filesystem::create_directories(installed);
        switch (GetParam().inWorkingFolder) {
        case Entry::None:
            break;
        case Entry::Register:
            root.write("working/cdcmn.cff", std::string(29, '\0'));
            break;
        case Entry::PositionOnly:
            root.write("working/config.ini", std::string(8, '\0'));
            break;
        case Entry::FolderNamedLikeTheRegister:
            std::filesystem::create_directories(working / ComuneRegisterFileName);
            break;
        }
        if (GetParam().registerInstalled)
            root.write("share/calcod/cdcmn.cff", std::string(29, '\0'));
        if (GetParam().registerTakenIn) {
            std::filesystem::create_directories(userData);
            root.write("data/calcod/cdcmn.cff", std::string(29, '\0'));
        }
    }
};

TEST_P(ChooseFileFolders, KeepsBothFilesTogetherOrSplitsThemForAnInstalledProgram)
{
    const TFileFolders chosen = ::ChooseFileFolders(installed, config, working, userData);
    switch (GetParam().expected) {
    case Chosen::Working:
        EXPECT_EQ(chosen, (TFileFolders{working, working, working, true}));
        break;
    case Chosen::Installed:
        EXPECT_EQ(chosen, (TFileFolders{installed, config, userData, false}));
        break;
    case Chosen::TakenIn:
        EXPECT_EQ(chosen, (TFileFolders{userData, config, userData, false}));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooseFileFolders,
    testing::Values(FolderCase{"PortableCopy", Entry::Register, false, Chosen::Working},
        FolderCase{"PortableCopyBesideAnInstalledOne", Entry::Register, true, Chosen::Working},
        FolderCase{"StartedFromTheMenu", Entry::None, true, Chosen::Installed},
        // A position file left in the home folder by an older run does not make it a copy.
        FolderCase{"StrayPositionFileOnly", Entry::PositionOnly, true, Chosen::Installed},
        // Reported where the installed program looked: "File not found".
        FolderCase{"RegisterMissingEverywhere", Entry::None, false, Chosen::Installed},
        // Opening it fails as it always did, instead of loading another register.
        FolderCase{"BrokenCopy", Entry::FolderNamedLikeTheRegister, true, Chosen::Working},
        // A newer list the user took in is read instead of the installed one...
        FolderCase{"InstalledWithANewerList", Entry::None, true, Chosen::TakenIn, true},
        // ...but a portable copy keeps its own, beside it.
        FolderCase{"PortableCopyWithANewerListElsewhere", Entry::Register, true, Chosen::Working, true}),
    [](const testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.name); });

// The launch command starts the program in its build folder, beside the
// register: it must go on opening both files by bare name.
TEST(ChooseFileFoldersInWorkingDirectory, KeepsBareNames)
{
    TempFolder folder;
    folder.write(ComuneRegisterFileName, std::string(29, '\0'));
    const auto started = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const TFileFolders chosen = ::ChooseFileFolders("/nonexistent/share/calcod", "/nonexistent/config");
    std::filesystem::current_path(started);
    EXPECT_EQ(chosen, (TFileFolders{{}, {}, {}, true}));
}

} // namespace
