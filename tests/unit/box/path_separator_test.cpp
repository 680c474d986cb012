// The separator search that cuts an entry's path at its parent.
#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr std::size_t kNone = platform::kNoSeparator;

TEST(LastPathSeparatorTest, FindsTheLastBackslash) {
    const struct {
        const char* text;
        std::size_t expected;
    } cases[] = {
        {"", kNone}, {"Readme.txt", kNone}, {"\\", 0}, {"\\top", 0}, {"a\\b\\c.txt", 3}, {"a\\\\", 2}, {"a/b", kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::LastPathSeparator(c.text), c.expected) << c.text;
    EXPECT_EQ(platform::LastPathSeparator(nullptr), kNone);
}

#ifndef _WIN32
TEST(LastPathSeparatorTest, TakesEveryBackslashByteWithoutACodePage) {
    EXPECT_EQ(platform::LastPathSeparator("a\\\x95\x5C"), 3u);
    EXPECT_EQ(platform::LastPathSeparator("\x95\x5C" "b"), 1u);
}
#else
TEST(LastPathSeparatorTest, PassesOverTheSecondByteOfADoubleByteCharacter) {
    constexpr unsigned kShiftJis = 932;
    if (!::IsDBCSLeadByteEx(kShiftJis, 0x95))
        GTEST_SKIP() << "this system has no table of code page 932 (Shift-JIS)";
    // "\x95\x5C" is one Shift-JIS character whose second byte is 0x5C.
    const struct {
        const char* text;
        std::size_t expected;
    } cases[] = {
        {"\x95\x5C", kNone},
        {"a\\\x95\x5C", 1},
        {"\x95\x5C\\b", 2},
        {"\x95\x5C\x95\x5C", kNone},
        {"a\\b\\", 3},
        {"\x95", kNone},           // a lead byte at the very end stands alone
        {"\\\x95", 0},
        {"\x95\\\\", 2},           // the lead byte takes the first backslash
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::LastPathSeparatorInCodePage(c.text, kShiftJis), c.expected) << c.text;
    // A single-byte code page takes every 0x5C.
    EXPECT_EQ(platform::LastPathSeparatorInCodePage("a\\\x95\x5C", 1252), 3u);
}
#endif

}  // namespace
