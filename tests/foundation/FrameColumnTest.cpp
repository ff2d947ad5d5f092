/*
 * Checks how a column hands out frames from top to bottom, each call moving the position the next
 * frame starts from.
 */
#include "foundation/values/FrameColumn.h"

#include <gtest/gtest.h>

TEST(FrameColumn, StacksFramesBetweenTheInsetsWithTheSpacingBetweenThem)
{
    FrameColumn column(300, 16, 20, 12);
    EXPECT_EQ(column.nextTop(), 16);
    EXPECT_EQ(column.next(26), QRectF(20, 16, 260, 26)) << "the first frame stands at the top, no spacing above it";
    EXPECT_EQ(column.next(40), QRectF(20, 54, 260, 40));
    EXPECT_EQ(column.next(125, 50, 30), QRectF(125, 106, 50, 30)) << "a frame of its own x and width";
    EXPECT_EQ(column.nextTop(), 148);
    // Counted from the starting top: the last frame ends at 136, less 16.
    EXPECT_EQ(column.usedHeight(), 120) << "to the bottom of the last frame, not the next spacing";
}

TEST(FrameColumn, SkippedRoomAndAFrameDownToABottom)
{
    FrameColumn column(200, 0, 10);
    column.skip(46);
    EXPECT_EQ(column.next(24), QRectF(10, 46, 180, 24)) << "room skipped before the first frame moves it down";
    column.skip(6);
    // The height is what remains: 46 + 24 + 6 puts the top at 76, leaving 64 down to 140.
    EXPECT_EQ(column.nextTo(140), QRectF(10, 76, 180, 64));
    EXPECT_EQ(column.usedHeight(), 140);
    EXPECT_EQ(column.innerWidth(), 180);
}
