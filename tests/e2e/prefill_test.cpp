// The install folder shown when the dialog opens, from the game's registry
// settings in the 32-bit view, or "c:\" when there is no usable value.
#include <string>

#include "tests/e2e/fixtures/patch_program_test.h"

namespace e2e {
namespace {

// When stored is false, no value is written at all. view picks the registry view the value goes
// into, and shown is the exact text expected in the folder field.
struct PrefillCase {
    const char* name;
    bool stored;
    DWORD type;
    std::string value;
    REGSAM view;
    std::string shown;
};

// 9 characters of prefix plus 291 make 300, longer than MAX_PATH, and the case expects the field
// to show it whole.
const std::string kLongFolder = "C:\\Games\\" + std::string(291, 'q');  // 300 characters

class Prefill : public PatchProgramTest, public ::testing::WithParamInterface<PrefillCase> {};

TEST_P(Prefill, ShowsTheRecordedFolderOrTheDefault) {
    const PrefillCase& c = GetParam();
    if (c.stored) settings.SetInstalledPath(c.type, c.value, c.view);
    Start();
    EXPECT_EQ(FolderText(), c.shown);
    // Cancel ends the program, also with kEndedWithOk.
    Press(kCancelButton);
    EXPECT_EQ(WaitExit(), kEndedWithOk);
}

// REG_EXPAND_SZ and a value only in the 64-bit view both fall back to "c:\", while an empty REG_SZ
// is shown as empty rather than replaced.
INSTANTIATE_TEST_SUITE_P(
    Registry, Prefill,
    ::testing::Values(
        PrefillCase{"TrailingBackslash", true, REG_SZ, "C:\\Games\\Quellmar\\", KEY_WOW64_32KEY, "C:\\Games\\Quellmar\\"},
        PrefillCase{"NoTrailingBackslash", true, REG_SZ, "D:\\Spiele\\QUELLMAR", KEY_WOW64_32KEY, "D:\\Spiele\\QUELLMAR"},
        PrefillCase{"NoKey", false, REG_NONE, "", KEY_WOW64_32KEY, "c:\\"},
        PrefillCase{"ExpandString", true, REG_EXPAND_SZ, "%ProgramFiles%\\Quellmar", KEY_WOW64_32KEY, "c:\\"},
        PrefillCase{"EmptyString", true, REG_SZ, "", KEY_WOW64_32KEY, ""},
        PrefillCase{"FolderOf300Characters", true, REG_SZ, kLongFolder, KEY_WOW64_32KEY, kLongFolder},
        PrefillCase{"Only64BitView", true, REG_SZ, "C:\\Games\\Quellmar", KEY_WOW64_64KEY, "c:\\"}),
    [](const ::testing::TestParamInfo<PrefillCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
