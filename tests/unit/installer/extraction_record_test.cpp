#include "installer/extraction_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = PlannedStep::Kind;

const std::vector<PlannedStep> kPlan = {
    {Kind::Folder, "Data", "", ""},
    {Kind::NewFile, "Data\\fresh.txt", "", ""},
    {Kind::Replacement, "Readme.txt", "Readme.txt.qpbak", "Readme.txt.qpcopy"},
    {Kind::Replacement, "System\\Quellmar.exe", "System\\Quellmar.exe.qpbak12", "System\\Quellmar.exe.qpcopy12"},
};

// Readable in a failure's output.
std::vector<std::string> Lines(const std::vector<PlannedStep>& steps) {
    std::vector<std::string> lines;
    for (const PlannedStep& step : steps)
        lines.push_back(std::to_string(static_cast<int>(step.kind)) + " " + step.path + " " + step.backup + " " +
                        step.copy);
    return lines;
}

TEST(ExtractionRecord, ReadsBackThePlanAndWhatWasAddedToIt) {
    InstallRecord record;
    ASSERT_EQ(DecodeRecord(EncodePlan(kPlan), &record), RecordReading::Whole);
    EXPECT_EQ(Lines(record.steps), Lines(kPlan));
    EXPECT_EQ(record.copied, std::vector<bool>(4, false));
    EXPECT_FALSE(record.committed);

    ASSERT_EQ(DecodeRecord(EncodePlan(kPlan) + EncodeCopied(3) + EncodeCommitted(), &record), RecordReading::Whole);
    EXPECT_EQ(record.copied, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(record.committed);

    ASSERT_EQ(DecodeRecord(EncodePlan({}), &record), RecordReading::Whole);
    EXPECT_TRUE(record.steps.empty());
}

TEST(ExtractionRecord, APlanCutAnywhereOrDamagedIsTorn) {
    const std::string plan = EncodePlan(kPlan);
    InstallRecord record;
    for (std::size_t length = 0; length < plan.size(); ++length)
        EXPECT_EQ(DecodeRecord(plan.substr(0, length), &record), RecordReading::Torn) << length;
    for (const std::size_t at : {std::size_t{0}, std::size_t{20}, plan.size() / 2, plan.size() - 1}) {
        std::string damaged = plan;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        EXPECT_EQ(DecodeRecord(damaged, &record), RecordReading::Torn) << at;
    }
}

TEST(ExtractionRecord, ABlockCutWhileItWasAppendedCountsForNothing) {
    const std::string whole = EncodePlan(kPlan) + EncodeCopied(2);
    const std::string commit = EncodeCommitted();
    InstallRecord record;
    for (std::size_t length = 1; length < commit.size(); ++length) {
        ASSERT_EQ(DecodeRecord(whole + commit.substr(0, length), &record), RecordReading::Whole) << length;
        EXPECT_TRUE(record.copied[2]);
        EXPECT_FALSE(record.committed) << length;
    }
}

TEST(ExtractionRecord, AWholeRecordThatThisProgramCannotHaveWrittenIsForeign) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string newerVersion = EncodePlan(kPlan);
    newerVersion[8] = 2;
    const Case cases[] = {
        {"a path that leaves the folder", EncodePlan({{Kind::NewFile, "..\\Quellmar.exe", "", ""}})},
        {"a rooted path", EncodePlan({{Kind::Folder, "\\Windows", "", ""}})},
        {"a backup that is another file",
         EncodePlan({{Kind::Replacement, "Readme.txt", "Quellmar.exe", "Readme.txt.qpcopy"}})},
        {"a copy with a leading zero", EncodePlan({{Kind::Replacement, "a", "a.qpbak", "a.qpcopy01"}})},
        {"a copy of a step that replaces nothing", EncodePlan(kPlan) + EncodeCopied(1)},
        {"a copy of a step that does not exist", EncodePlan(kPlan) + EncodeCopied(4)},
        {"another version", newerVersion},
    };
    InstallRecord record;
    for (const Case& c : cases) EXPECT_EQ(DecodeRecord(c.bytes, &record), RecordReading::Foreign) << c.what;
}

}  // namespace
