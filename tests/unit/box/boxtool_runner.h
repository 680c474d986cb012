// boxtool run as a user runs it, from the tests: its exit status and what it
// printed, and source files for it below the test's folder.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "box_test_support.h"
#include "platform/process.h"

namespace boxtest {

using Names = std::vector<std::string>;

struct ToolResult {
    int status;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Text as printed, with Windows line ends read as plain ones.
inline std::string Lines(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

class BoxtoolTest : public PackageTest {
protected:
    // Runs boxtool; its path is relative to the folder ctest runs the tests in.
    ToolResult Run(const Names& arguments) const {
        std::string tool = BOXTOOL_PATH;
        std::replace(tool.begin(), tool.end(), '/', '\\');
        Names command{tool};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const std::string out = PathOf("stdout.txt");
        const std::string err = PathOf("stderr.txt");
        const int status = platform::RunProcess(command, out.c_str(), err.c_str());
        return {status, ReadFile(out), Lines(ReadFile(err))};
    }

    // Writes `bytes` to `name` below the folder "src", making its folders.
    void AddSource(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = folder / "src" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string Source() const { return PathOf("src"); }
};

}  // namespace boxtest
