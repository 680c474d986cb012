// Writes the seed corpus of fuzz_box_load into a folder: small packages of
// the shapes the loader must handle, each preceded by the 8 control bytes
// that make its sub-range the whole file, and a bundled program.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "box/box_format.h"
#include "tests/support/windows_program.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

constexpr std::int32_t kControlSize = 8;

// The control bytes that map to offset 0 and a size of `length` (see the target).
std::string Control(std::size_t length) {
    std::string control;
    box::AppendInt32(control, 4);
    box::AppendInt32(control, static_cast<std::int32_t>(length + 4));
    return control;
}

// Control bytes, the data runs, then the directory of `records`, whose data
// positions count from the first data byte.
std::string Seed(const std::string& data, std::vector<box::Record> records) {
    for (box::Record& record : records) record.offset += kControlSize;
    const std::string body =
        data + box::EncodeDirectory(records, kControlSize + static_cast<std::int32_t>(data.size()));
    return Control(kControlSize + body.size()) + body;
}

std::string Seed(const Files& files) {
    std::string data;
    std::vector<box::Record> records;
    for (const auto& [name, bytes] : files) {
        records.push_back({name, static_cast<std::int32_t>(data.size()), static_cast<std::int32_t>(bytes.size())});
        data += bytes;
    }
    return Seed(data, records);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_box_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::string name259(259, 'n');
    std::string cutShort = Seed({{"a.txt", "abc"}, {"b.txt", "de"}});
    cutShort.replace(kControlSize + 5, 4, std::string("\x09\0\0\0", 4));
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"example", Seed({{"a.txt", "abc"}})},
        {"five_entries", Seed({{"A\\B\\c.txt", "c"}, {"A\\d.txt", "dd"}, {"e.txt", "eee"}})},
        {"same_path_other_case", Seed({{"a.txt", "abc"}, {"A.TXT", "xyz"}, {"Readme.TXT", "r"}, {"README.txt", "R"}})},
        {"file_then_folder", Seed({{"X\\y.txt", "y"}, {"X", "x"}, {"A", "a"}, {"A\\x", "ax"}})},
        {"long_name", Seed({{name259, "long"}, {"b.txt", "b"}})},
        {"empty_components", Seed({{"\\lead.txt", "l"}, {"A\\\\b.txt", "b"}, {"", "nameless"}})},
        {"no_records", Seed({})},
        {"deep", Seed({{"1\\2\\3\\4\\5\\6\\7\\8\\9\\deep.bin", std::string(5000, '\x5A')}})},
        {"damaged_positions",
         Seed("abcdef", {{"outside", 4000, 10}, {"before", -20, 3}, {"negative", 0, -1}, {"far", INT32_MAX - kControlSize, 2}})},
        {"cut_short", cutShort},
        // A program carrying a package, its record and a signature's table after it.
        {"signed_bundle", test_support::Signed(test_support::Bundled(
                              test_support::WindowsProgram({true, {1, 2, 3, 4}, true}),
                              box::BuildPackage({{"Data\\a.txt", "abc"}, {"b.txt", "de"}}), {5, 6, 7, 8}))},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "make_box_seeds: cannot write %s\n", (folder / name).string().c_str());
            return 1;
        }
    }
    return 0;
}
