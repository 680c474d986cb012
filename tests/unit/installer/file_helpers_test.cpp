#include "installer/create_directory_path.h"
#include "installer/file_exists.h"
#include "installer/join_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "platform/file_system.h"
#include "temp_folder.h"
#include "tests/support/box_writer.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

// Asked the way that reaches past MAX_PATH on Windows: the "\\?\" form of the
// full path with the wide call, whatever the system's long-path policy.
bool IsFolder(const std::string& path) {
#ifdef _WIN32
    const std::wstring longForm = L"\\\\?\\" + fs::path(path).wstring();
    const DWORD attributes = GetFileAttributesW(longForm.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
#else
    return fs::is_directory(platform::NativePath(path.c_str()));
#endif
}

TEST(FileExists, CountsFilesAndFoldersAndTakesWildcardsLiterally) {
    TempFolder folder;
    test_support::WriteBytes(folder / "System/Quellmar.exe", "exe");
    test_support::WriteBytes(folder / "Readme.txt", "");
    const std::string base = folder.text();

    EXPECT_TRUE(FileExists(JoinPath(base, "System\\Quellmar.exe").c_str()));
    EXPECT_TRUE(FileExists(JoinPath(base, "Readme.txt").c_str()));  // empty, still there
    EXPECT_TRUE(FileExists(JoinPath(base, "System").c_str()));      // a folder counts
    EXPECT_FALSE(FileExists(JoinPath(base, "System\\Quellmar_w2k.exe").c_str()));
    EXPECT_FALSE(FileExists(JoinPath(base, "Missing\\Quellmar.exe").c_str()));
    // Wildcards would match Quellmar.exe; taken literally they name nothing.
    for (const char* pattern : {"System\\Quellm?r.exe", "System\\*", "System\\Q*", "Sys*\\Quellmar.exe", "*"})
        EXPECT_FALSE(FileExists(JoinPath(base, pattern).c_str())) << pattern;
}

TEST(CreateDirectoryPath, MakesEveryMissingFolderShortestFirstAndReportsTheLast) {
    TempFolder folder;
    const std::string path = JoinPath(folder.text(), "Data\\Maps\\Town");
    std::vector<std::string> created;
    EXPECT_TRUE(CreateDirectoryPath(path.c_str(), &created));
    const std::vector<std::string> expected{JoinPath(folder.text(), "Data"), JoinPath(folder.text(), "Data\\Maps"),
                                            path};
    EXPECT_EQ(created, expected);
    EXPECT_TRUE(fs::is_directory(folder / "Data/Maps/Town"));

    // Everything there already: every call fails, the last one decides.
    created.clear();
    EXPECT_FALSE(CreateDirectoryPath(path.c_str(), &created));
    EXPECT_TRUE(created.empty());

    // Only the missing tail is made.
    const std::string deeper = JoinPath(path, "North");
    EXPECT_TRUE(CreateDirectoryPath(deeper.c_str(), &created));
    EXPECT_EQ(created, std::vector<std::string>{deeper});
}

TEST(CreateDirectoryPath, FailsWithoutEffectWhereAFileStands) {
    TempFolder folder;
    test_support::WriteBytes(folder / "Data", "a file, not a folder");
    std::vector<std::string> created;
    EXPECT_FALSE(CreateDirectoryPath(JoinPath(folder.text(), "Data\\Maps").c_str(), &created));
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(fs::is_regular_file(folder / "Data"));
}

TEST(CreateDirectoryPath, AFolderTextEndingInABackslashStillGetsItsFolders) {
    TempFolder folder;
    std::vector<std::string> created;
    const std::string path = JoinPath(folder.text() + "\\", "Data");  // two backslashes in a row
    EXPECT_TRUE(CreateDirectoryPath(path.c_str(), &created));
    EXPECT_EQ(created, std::vector<std::string>{path});
    EXPECT_TRUE(fs::is_directory(folder / "Data"));
}

TEST(CreateDirectoryPath, PathsOfMaxPathAndLongerAreMadeWholeAndCanBeRemoved) {
    TempFolder folder;
    std::vector<std::string> folders;  // shortest first, the last well past MAX_PATH
    for (std::string path = folder.text(); path.size() < 300;) {
        path = JoinPath(path, "abcdefghijklmnopqrstuvwxyz0123456789");
        folders.push_back(path);
    }
    std::vector<std::string> created;
    EXPECT_TRUE(CreateDirectoryPath(folders.back().c_str(), &created));
    EXPECT_EQ(created, folders);
    for (const std::string& made : folders) EXPECT_TRUE(IsFolder(made)) << made.size() << " characters";

    // As an undo removes them, deepest first.
    for (auto made = folders.rbegin(); made != folders.rend(); ++made)
        EXPECT_TRUE(platform::RemoveEmptyDirectory(made->c_str())) << made->size() << " characters";
    EXPECT_FALSE(IsFolder(folders.front()));
}

}  // namespace
