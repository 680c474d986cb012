/*
 * Gives each package test a fresh folder under the system temp directory, created in SetUp and
 * removed with all it holds when the fixture is destroyed. WriteFile and PathOf place files in
 * that folder. ExamplePackage and Int32Bytes supply raw bytes. The other helpers turn an archive's
 * linked lists into vectors, or open, read and close an entry in one call.
 */
#include "box_test_support.h"

#include <fstream>
#include <random>

namespace boxtest {

void PackageTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name keep the folders of different tests apart; a '/' from a parameterized
    // name would otherwise add a path level.
    std::string unique = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : unique)
        if (c == '/') c = '_';
    folder = std::filesystem::temp_directory_path() /
             ("qp_box_" + std::to_string(std::random_device{}()) + "_" + unique);
    std::filesystem::create_directories(folder);
}

PackageTest::~PackageTest() {
    std::error_code ignored;
    // The error_code form of remove_all does not throw, so a failed removal cannot throw out of
    // the destructor.
    std::filesystem::remove_all(folder, ignored);
}

std::string PackageTest::PathOf(const std::string& name) const { return (folder / name).string(); }

std::string PackageTest::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    // Binary mode writes the bytes unchanged, with no newline translation.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
    return path;
}

std::string ExamplePackage() {
    static const unsigned char bytes[] = {
        0x61, 0x62, 0x63,                    // data of a.txt
        0x01, 0x00, 0x00, 0x00,              // one record
        0x61, 0x2E, 0x74, 0x78, 0x74, 0x00,  // a.txt and its NUL
        0x00, 0x00, 0x00, 0x00,              // data position 0
        0x03, 0x00, 0x00, 0x00,              // data size 3
        0x03, 0x00, 0x00, 0x00,              // trailer: directory at 3
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string Int32Bytes(std::int32_t value) {
    std::string out;
    box::AppendInt32(out, value);
    return out;
}

std::vector<std::string> LoadOrder(const CBoxArchive& archive) {
    std::vector<std::string> names;
    for (const CBoxEntry* entry = archive.firstEntry; entry; entry = entry->nextLoaded)
        names.emplace_back(entry->name.Text());
    return names;
}

std::vector<std::string> ChildNames(const CBoxEntry& entry) {
    std::vector<std::string> names;
    for (const CBoxEntry* child = entry.firstChild; child; child = child->nextSibling)
        names.emplace_back(child->name.Text());
    return names;
}

std::vector<std::string> TopLevelNames(const CBoxArchive& archive) {
    std::vector<std::string> names;
    for (const CBoxEntry* entry = archive.firstEntry; entry; entry = entry->nextLoaded)
        if (!entry->parent) names.emplace_back(entry->name.Text());
    return names;
}

int VolumeCount(const CBoxArchive& archive) {
    int count = 0;
    for (const CBoxVolume* volume = archive.firstVolume; volume; volume = volume->nextVolume) ++count;
    return count;
}

std::string ReadAll(CBoxEntry& entry, std::uint32_t chunk) {
    std::string bytes;
    if (!entry.Open()) {
        ADD_FAILURE() << "cannot open " << entry.name.Text();
        return bytes;
    }
    std::vector<char> buffer(chunk);
    // Stops once size bytes have arrived or on a short read; a negative size converts to a huge
    // count, so only the short read ends the loop.
    while (bytes.size() < static_cast<std::size_t>(entry.size)) {
        const std::uint32_t got = entry.Read(buffer.data(), chunk);
        bytes.append(buffer.data(), got);
        if (got < chunk) break;
    }
    entry.Close();
    return bytes;
}

}  // namespace boxtest
