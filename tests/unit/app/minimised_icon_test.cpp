/*
 * Checks that MinimisedIconPosition centres the icon and that a negative offset rounds toward
 * zero, not down.
 */
#include <gtest/gtest.h>

#include "app/minimised_icon.h"

namespace {

TEST(MinimisedIcon, IsCentredAndTruncatedTowardZero) {
    const IconPosition square = MinimisedIconPosition(36, 36, 32, 32);
    EXPECT_EQ(square.x, 2);
    EXPECT_EQ(square.y, 2);
    const IconPosition flat = MinimisedIconPosition(160, 28, 32, 32);
    EXPECT_EQ(flat.x, 64);
    EXPECT_EQ(flat.y, -1);  // -3 / 2
}

}  // namespace
