// The resources of the shipped program, read back from QuellmarPatch.exe:
// dialog 102 field by field, icon 128, the version information and the
// manifest. windres is free to add defaults; these tests catch any that
// would change what the user sees.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/fixtures/e2e_settings.h"

namespace e2e {
namespace {

// The language each resource is looked up in unless a test names another.
constexpr WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Maps the shipped program as data only, so none of its code runs, and reads its resources through
// that module.
class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibraryExA(Settings().program.c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr) << "cannot load " << Settings().program;
    }
    void TearDown() override {
        if (module != nullptr) FreeLibrary(module);
    }

    // Returns the raw bytes of one resource in the given language, copied out of the mapped
    // module; empty when the resource is not there in that language.
    std::string Resource(LPCSTR type, int id, WORD language = kUsEnglish) const {
        HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id), language);
        if (found == nullptr) return {};
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        return std::string(bytes, SizeofResource(module, found));
    }

    HMODULE module = nullptr;
};

// Reads a dialog template front to back.
class TemplateReader {
public:
    // Keeps a reference, so the string given must outlive the reader.
    explicit TemplateReader(const std::string& bytes_) : bytes(bytes_) {}

    // Copies the next sizeof(T) bytes as they lie in the template and advances; reading past the
    // end throws instead of returning stray bytes.
    template <typename T>
    T Next() {
        T value{};
        if (position + sizeof value > bytes.size()) throw std::out_of_range("template too short");
        std::memcpy(&value, bytes.data() + position, sizeof value);
        position += sizeof value;
        return value;
    }
    // A zero-terminated UTF-16 string; each unit keeps only its low byte, which is enough for the
    // ASCII texts compared here.
    std::string Text() {
        std::string text;
        for (WORD c = Next<WORD>(); c != 0; c = Next<WORD>()) text += static_cast<char>(c);
        return text;
    }
    // A name or an ordinal: "" for none, "#N" for an ordinal.
    std::string NameOrOrdinal() {
        const WORD first = Next<WORD>();
        if (first == 0) return "";
        // 0xFFFF marks an ordinal in the following word, so a class given as 0x0080 reads as
        // "#128".
        if (first == 0xFFFF) return "#" + std::to_string(Next<WORD>());
        // Otherwise the first word was already the first character, so it is put back before the
        // string is read.
        position -= sizeof first;
        return Text();
    }
    // Rounds up to a multiple of 4: position 37 becomes 40, while 40 stays 40.
    void AlignTo4() { position = (position + 3) & ~std::size_t{3}; }

private:
    const std::string& bytes;
    std::size_t position = 0;
};

// The system's classes go by ordinal; other class names are compared in
// lower case, as the system compares them without regard to case.
std::string ClassName(const std::string& nameOrOrdinal) {
    if (nameOrOrdinal == "#128") return "Button";
    if (nameOrOrdinal == "#129") return "Edit";
    if (nameOrOrdinal == "#130") return "Static";
    std::string lower = nameOrOrdinal;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// One control as read from the template, compared field by field so a mismatch in any of them
// fails the test.
struct ControlTemplate {
    DWORD id;
    std::string className;
    std::string text;
    short x, y, width, height;
    DWORD style;
    bool operator==(const ControlTemplate& other) const {
        return id == other.id && className == other.className && text == other.text && x == other.x &&
               y == other.y && width == other.width && height == other.height && style == other.style;
    }
};

// Lets GoogleTest print both vectors readably when they differ; std::dec afterwards stops the
// style's hex base from carrying over into later output on the stream.
std::ostream& operator<<(std::ostream& out, const ControlTemplate& c) {
    return out << c.id << " " << c.className << " \"" << c.text << "\" " << c.x << "," << c.y << "," << c.width
               << "," << c.height << " style 0x" << std::hex << c.style << std::dec;
}

TEST_F(ProgramResources, PatchDialogIsExactlyTheTemplate) {
    const std::string bytes = Resource(RT_DIALOG, 102);
    ASSERT_FALSE(bytes.empty()) << "no US English dialog 102";
    TemplateReader in(bytes);
    EXPECT_EQ(in.Next<WORD>(), 1);       // version
    EXPECT_EQ(in.Next<WORD>(), 0xFFFF);  // the extended form
    EXPECT_EQ(in.Next<DWORD>(), 0u);     // help id
    EXPECT_EQ(in.Next<DWORD>(), 0x00040000u) << "WS_EX_APPWINDOW";
    EXPECT_EQ(in.Next<DWORD>(), 0x90C80040u);
    // The count comes from the template itself, so extra or missing controls show up in the final
    // comparison.
    const WORD controlCount = in.Next<WORD>();
    EXPECT_EQ(in.Next<short>(), 0);
    EXPECT_EQ(in.Next<short>(), 0);
    EXPECT_EQ(in.Next<short>(), 329);
    EXPECT_EQ(in.Next<short>(), 63);
    EXPECT_EQ(in.NameOrOrdinal(), "") << "menu";
    EXPECT_EQ(in.NameOrOrdinal(), "") << "window class";
    EXPECT_EQ(in.Text(), "Quellmar 1.01 Patch");
    EXPECT_EQ(in.Next<WORD>(), 8);  // points
    EXPECT_EQ(in.Next<WORD>(), 0);  // weight
    EXPECT_EQ(in.Next<BYTE>(), 0);  // italic
    EXPECT_EQ(in.Next<BYTE>(), 1);  // DEFAULT_CHARSET
    EXPECT_EQ(in.Text(), "MS Sans Serif");

    // In template order, with class names as ClassName gives them and the progress bar's own class
    // in lower case.
    const std::vector<ControlTemplate> expected = {
        {1002, "Button", "Install Patch", 250, 46, 75, 14, 0x50010001},
        {1003, "Button", "Cancel", 5, 46, 75, 14, 0x50010000},
        {1004, "Button", "Browse", 275, 15, 50, 12, 0x50010000},
        {1000, "Edit", "", 5, 15, 265, 12, 0x50810080},
        {1005, "Static", "Please select the directory where Quellmar is installed", 5, 5, 168, 8, 0x50020000},
        {1001, "msctls_progress32", "Progress1", 5, 30, 320, 11, 0x50000001},
    };
    std::vector<ControlTemplate> controls;
    for (WORD i = 0; i < controlCount; ++i) {
        // Each control template starts on a 4-byte boundary, after any padding left by the text
        // before it.
        in.AlignTo4();
        EXPECT_EQ(in.Next<DWORD>(), 0u) << "help id of control " << i;
        EXPECT_EQ(in.Next<DWORD>(), 0u) << "extended style of control " << i;
        ControlTemplate c{};
        c.style = in.Next<DWORD>();
        c.x = in.Next<short>();
        c.y = in.Next<short>();
        c.width = in.Next<short>();
        c.height = in.Next<short>();
        c.id = in.Next<DWORD>();
        c.className = ClassName(in.NameOrOrdinal());
        c.text = in.NameOrOrdinal();
        // A nonzero count of creation data would put extra bytes here and throw off every later
        // control.
        EXPECT_EQ(in.Next<WORD>(), 0) << "creation data of control " << i;
        controls.push_back(c);
    }
    EXPECT_EQ(controls, expected);
}

TEST_F(ProgramResources, IconIsOne32By32ImageOf256Colours) {
    const std::string group = Resource(RT_GROUP_ICON, 128);
    // A 6-byte header and one 14-byte entry; more images would make the group longer.
    ASSERT_EQ(group.size(), 6u + 14u) << "one entry";
    const auto* g = reinterpret_cast<const unsigned char*>(group.data());
    EXPECT_EQ(g[4], 1);                // count
    EXPECT_EQ(g[6], 32);               // width
    EXPECT_EQ(g[7], 32);               // height
    EXPECT_EQ(g[8], 0);                // colours: 0 means 256
    // The word at bytes 12 and 13 is little-endian: low byte first.
    EXPECT_EQ(g[12] | g[13] << 8, 8);  // bits per pixel
    // Bytes 18 and 19 hold the id of the RT_ICON resource that has this image.
    const int imageId = g[18] | g[19] << 8;

    const std::string image = Resource(RT_ICON, imageId);
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 32);
    EXPECT_EQ(header.biHeight, 64);  // colours and mask
    EXPECT_EQ(header.biBitCount, 8);
}

TEST_F(ProgramResources, VersionInformation) {
    const std::string block = Resource(RT_VERSION, 1);
    ASSERT_FALSE(block.empty());
    // VerQueryValueA is given a copy in a vector, and the pointers it returns point into that
    // copy, which must stay alive while they are read.
    std::vector<char> copy(block.begin(), block.end());
    void* value = nullptr;
    UINT size = 0;

    ASSERT_TRUE(VerQueryValueA(copy.data(), "\\", &value, &size));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, 4u);
    EXPECT_EQ(fixed->dwFileType, 1u);
    EXPECT_EQ(fixed->dwFileSubtype, 0u);

    // One pair of words, language then code page, 4 bytes in all.
    ASSERT_TRUE(VerQueryValueA(copy.data(), "\\VarFileInfo\\Translation", &value, &size));
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(static_cast<const WORD*>(value)[0], 0x0409);
    EXPECT_EQ(static_cast<const WORD*>(value)[1], 1200);

    const std::pair<const char*, const char*> strings[] = {
        {"CompanyName", ""},
        {"FileDescription", "Quellmar Patch MFC Application"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Quellmar Patch"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Quellmar Patch.EXE"},
        {"ProductName", "Quellmar Patch Application"},
        {"ProductVersion", "1, 0, 0, 1"},
    };
    for (const auto& [key, expected] : strings) {
        // 040904B0 is that pair in hex: 0x0409 followed by 1200, which is 0x04B0.
        const std::string path = std::string("\\StringFileInfo\\040904B0\\") + key;
        ASSERT_TRUE(VerQueryValueA(copy.data(), path.c_str(), &value, &size)) << key;
        EXPECT_EQ(std::string(static_cast<const char*>(value)), expected) << key;
    }
}

TEST_F(ProgramResources, ManifestAsksForAdministratorCommonControls6AndDpiAwareness) {
    // Resource type 24 with id 1, looked up in the neutral language and in US English and joined,
    // so the test passes whichever of the two languages the manifest carries.
    const std::string manifest = Resource(MAKEINTRESOURCEA(24), 1, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)) +
                                 Resource(MAKEINTRESOURCEA(24), 1);
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, System</dpiAwareness>"), std::string::npos);
}

}  // namespace
}  // namespace e2e
