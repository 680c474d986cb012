// The end-to-end test program: GoogleTest's own arguments, then
// --program=QuellmarPatch.exe and --screenshots=FOLDER (Unix paths).
#include <gtest/gtest.h>

#include "tests/e2e/fixtures/e2e_settings.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    e2e::ReadSettings(argc, argv);
    return RUN_ALL_TESTS();
}
