// A fresh folder under the system's temporary folder, removed with everything
// in it when the test is done.
#pragma once
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("qp_installer_" + std::to_string(std::random_device{}()) + "_" + (test ? test->name() : "fixture"));
        std::filesystem::create_directories(root);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(root, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::filesystem::path operator/(const std::string& relative) const { return root / relative; }
    // The folder as a user would type it: the system's own spelling.
    std::string text() const { return root.string(); }

private:
    std::filesystem::path root;
};
