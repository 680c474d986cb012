// ReadRegistryValue against values that the tests store in a key of their
// own, and the registry view it reads.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "app/registry_value.h"

namespace {

// The key sits under HKEY_CURRENT_USER, which can be written without administrator rights; its
// parent is what RemoveTestKey deletes.
constexpr char kTestKey[] = "Software\\QuellmarPatchTests\\RegistryValue";

class ReadRegistryValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leftovers of an aborted earlier run go first, so every test starts from an empty key.
        RemoveTestKey();
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key);
        RemoveTestKey();
    }
    // Errors are ignored, since the key may not exist yet.
    static void RemoveTestKey() { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QuellmarPatchTests"); }

    void Store(const char* name, DWORD type, const void* bytes, DWORD size) const {
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(bytes), size), ERROR_SUCCESS);
    }
    void StoreText(const char* name, DWORD type, const std::string& text) const {
        // The size counts the terminating NUL, as REG_SZ data is normally stored.
        Store(name, type, text.c_str(), static_cast<DWORD>(text.size() + 1));
    }
    // The string read as REG_SZ, or "<false>".
    static std::string ReadString(const char* name) {
        // The buffer starts as null, so the failure branch can tell whether the reader handed one
        // out anyway.
        char* buffer = nullptr;
        if (!ReadRegistryValue(HKEY_CURRENT_USER, kTestKey, name, REG_SZ, &buffer)) {
            EXPECT_EQ(buffer, nullptr) << "a buffer was handed out on failure";
            return "<false>";
        }
        // The text is copied out before the buffer is released with ::operator delete.
        std::string text = buffer;
        ::operator delete(buffer);
        return text;
    }

    // A write-only handle to the test key, opened in SetUp and closed in TearDown.
    HKEY key = nullptr;
};

TEST_F(ReadRegistryValueTest, StringsAreHandedOverAsStoredAndAlwaysTerminated) {
    // 300 characters, longer than MAX_PATH, so a fixed path buffer could not hold it.
    const std::string longFolder = "C:\\Games\\" + std::string(291, 'q');
    StoreText("Trailing", REG_SZ, "C:\\Games\\Quellmar\\");
    StoreText("Plain", REG_SZ, "d:\\spiele\\QUELLMAR");
    StoreText("Long", REG_SZ, longFolder);
    StoreText("Empty", REG_SZ, "");
    // Three bytes and no NUL; the read below still gives "abc", so the reader adds the terminator.
    Store("NoNul", REG_SZ, "abc", 3);
    // A value with no data at all reads back as an empty string.
    Store("NoBytes", REG_SZ, nullptr, 0);

    EXPECT_EQ(ReadString("Trailing"), "C:\\Games\\Quellmar\\");
    EXPECT_EQ(ReadString("Plain"), "d:\\spiele\\QUELLMAR");
    EXPECT_EQ(ReadString("Long"), longFolder);
    EXPECT_EQ(ReadString("Empty"), "");
    EXPECT_EQ(ReadString("NoNul"), "abc");
    EXPECT_EQ(ReadString("NoBytes"), "");
}

TEST_F(ReadRegistryValueTest, AnythingButTheExpectedTypeFails) {
    StoreText("Expand", REG_EXPAND_SZ, "%ProgramFiles%\\Quellmar");
    // "C:\Games", its two NULs and the literal's own terminator make 11 bytes.
    Store("Multi", REG_MULTI_SZ, "C:\\Games\0\0", 11);
    const DWORD number = 42;
    Store("Number", REG_DWORD, &number, sizeof number);

    EXPECT_EQ(ReadString("Expand"), "<false>");
    EXPECT_EQ(ReadString("Multi"), "<false>");
    EXPECT_EQ(ReadString("Number"), "<false>");
    EXPECT_EQ(ReadString("Missing"), "<false>");
    char* buffer = nullptr;
    // A key that does not exist fails too.
    EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, "Software\\QuellmarPatchTests\\NoSuchKey", "Plain", REG_SZ, &buffer));
    // A kind the reader does not know fails even when the stored type matches.
    EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, kTestKey, "Expand", REG_EXPAND_SZ, &buffer));
    // The buffer is still null after both failed calls.
    EXPECT_EQ(buffer, nullptr);
    DWORD cell = 7;
    // Asking for a number from a string value fails and leaves the caller's cell at 7.
    EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, kTestKey, "Expand", REG_DWORD, &cell));
    EXPECT_EQ(cell, 7u);
}

TEST_F(ReadRegistryValueTest, NumbersAndBinaryComeAsStoredBytes) {
    const DWORD number = 0x01020304;
    const unsigned char bigEndian[4] = {0x0A, 0x0B, 0x0C, 0x0D};
    const unsigned char binary[6] = {0xFF, 0x00, 0x10, 0x00, 0x00, 0x7F};
    Store("Number", REG_DWORD, &number, sizeof number);
    Store("BigEndian", REG_DWORD_BIG_ENDIAN, bigEndian, sizeof bigEndian);
    Store("Binary", REG_BINARY, binary, sizeof binary);

    DWORD cell = 0;
    ASSERT_TRUE(ReadRegistryValue(HKEY_CURRENT_USER, kTestKey, "Number", REG_DWORD, &cell));
    // The number is stored little-endian and read back as the same value.
    EXPECT_EQ(cell, 0x01020304u);
    ASSERT_TRUE(ReadRegistryValue(HKEY_CURRENT_USER, kTestKey, "BigEndian", REG_DWORD_BIG_ENDIAN, &cell));
    EXPECT_EQ(std::memcmp(&cell, bigEndian, 4), 0) << "no byte-order conversion";
    void* bytes = nullptr;
    // Binary data comes in a buffer handed out like the strings' and freed the same way.
    ASSERT_TRUE(ReadRegistryValue(HKEY_CURRENT_USER, kTestKey, "Binary", REG_BINARY, &bytes));
    EXPECT_EQ(std::memcmp(bytes, binary, sizeof binary), 0);
    ::operator delete(bytes);
}

// The 32-bit game records its folder in the 32-bit view of HKLM\Software; a
// value in the 64-bit view alone is not the game's.
TEST(ReadRegistryValueView, ReadsThe32BitViewOfTheMachineKey) {
    constexpr char kMachineKey[] = "Software\\QuellmarPatchTests";
    // Writes one value in the given view and returns false when the key cannot be made, as happens
    // without administrator rights.
    auto store = [&](REGSAM view, const char* name) {
        HKEY key = nullptr;
        const LONG created = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kMachineKey, 0, nullptr, 0, KEY_SET_VALUE | view,
                                             nullptr, &key, nullptr);
        if (created != ERROR_SUCCESS) return false;
        // 9 bytes: eight characters and the terminating NUL.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\Games"), 9);
        RegCloseKey(key);
        return true;
    };
    auto remove = [&] {
        // Both views are cleared, and a failure because the key is absent is ignored.
        for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kMachineKey, view, 0);
    };
    // Leftovers of an earlier run could otherwise make either check pass or fail wrongly.
    remove();
    // Each view gets a value of its own name, so finding In64 would show that the 64-bit view was
    // read.
    if (!store(KEY_WOW64_32KEY, "In32") || !store(KEY_WOW64_64KEY, "In64")) {
        remove();
        GTEST_SKIP() << "the machine key cannot be written here";
    }

    char* buffer = nullptr;
    EXPECT_TRUE(ReadRegistryValue(HKEY_LOCAL_MACHINE, kMachineKey, "In32", REG_SZ, &buffer));
    ::operator delete(buffer);
    buffer = nullptr;
    // The value stored only in the 64-bit view is not found.
    EXPECT_FALSE(ReadRegistryValue(HKEY_LOCAL_MACHINE, kMachineKey, "In64", REG_SZ, &buffer));
    remove();
}

}  // namespace
