// The rows and fixed heights of the detail page's seven sections as tables, and the
// page's scrolling effects.

#include "detail/phone/NovelDetailTable.h"
#include "detail/phone/NovelDetailPhoneViewController.h"

#include <gtest/gtest.h>

namespace {

using NovelDetailTable::fixedHeight;
using NovelDetailTable::kSections;
using NovelDetailTable::Row;
using NovelDetailTable::rowAt;
using NovelDetailTable::rowsInSection;
using NovelDetailTable::Section;
using NovelDetailTable::State;

// Builds the whole section from rowsInSection and rowAt together, so a row count that disagrees
// with the row choice fails as well.
TEST(NovelDetailTableRows, CommentRowsFollowTheTypeAndItsList)
{
    struct Case {
        qint64 type;
        qint64 shortComments;
        qint64 longComments;
        QList<Row> rows;
    };
    // Type 0 looks only at the short comments and shows at most two, so 7 give the same four rows
    // as 2. Type 1 looks only at the long ones and shows one, so 4 still give three rows. The
    // other kind is ignored: type 0 with 5 long comments and no short one ends in NoComment.
    const Case cases[] = {
        {0, 0, 5, {Row::CommentSwitch, Row::NoComment}},
        {0, 1, 0, {Row::CommentSwitch, Row::ShortComment, Row::CommentTotal}},
        {0, 2, 0, {Row::CommentSwitch, Row::ShortComment, Row::ShortComment, Row::CommentTotal}},
        {0, 7, 0, {Row::CommentSwitch, Row::ShortComment, Row::ShortComment, Row::CommentTotal}},
        {1, 3, 0, {Row::CommentSwitch, Row::NoComment}},
        {1, 0, 1, {Row::CommentSwitch, Row::LongComment, Row::CommentTotal}},
        {1, 0, 4, {Row::CommentSwitch, Row::LongComment, Row::CommentTotal}},
    };
    const int comments = int(Section::Comments);
    for (const Case &c : cases) {
        State state;
        state.commentType = c.type;
        state.shortComments = c.shortComments;
        state.longComments = c.longComments;
        QList<Row> rows;
        for (int row = 0; row < rowsInSection(comments, state); ++row)
            rows << rowAt(comments, row, state);
        EXPECT_EQ(rows, c.rows) << "type " << c.type << " short " << c.shortComments << " long " << c.longComments;
    }
}

TEST(NovelDetailTableRows, SectionsHaveTheirRowsWithTagsOnlyWhenThereAreTags)
{
    struct Case {
        bool hasTags;
        QList<int> rows; // per section
    };
    // Tags add one row to the section at index 2, from 2 to 3, and leave the other counts alone.
    const Case cases[] = {{false, {1, 1, 2, 2, 3, 2, 2}}, {true, {1, 1, 3, 2, 3, 2, 2}}};
    for (const Case &c : cases) {
        State state;
        state.hasTags = c.hasTags;
        QList<int> rows;
        for (int section = 0; section < kSections; ++section)
            rows << rowsInSection(section, state);
        EXPECT_EQ(rows, c.rows) << c.hasTags;
    }
    State state;
    EXPECT_EQ(rowAt(int(Section::Fans), 0, state), Row::Title);
    EXPECT_EQ(rowAt(int(Section::Fans), 1, state), Row::FansList);
    EXPECT_EQ(rowAt(int(Section::Fans), 2, state), Row::SignIn);
    EXPECT_EQ(rowAt(int(Section::Author), 0, state), Row::AuthorInfo);
    EXPECT_EQ(rowAt(int(Section::Author), 1, state), Row::AuthorWorks);
}

TEST(NovelDetailTableRows, FixedHeightsAndTheRowsThatMeasureThemselves)
{
    struct Case {
        int section;
        int row;
        bool hasAudio;
        qint64 shortComments;
        // Empty means the table has no fixed height for the row. That differs from a height of 0,
        // and the comparison below tells them apart.
        std::optional<qreal> height;
    };
    // In section 3 the heights follow what a row shows, not its index: row 1 is 150 without short
    // comments but has no fixed height with two, and the closing row of 60 moves from row 2 to row
    // 3.
    const Case cases[] = {
        {0, 0, false, 0, 186.0}, {1, 0, false, 0, 64.0}, {1, 0, true, 0, 114.0},  {2, 0, false, 0, 44.0},
        {2, 1, false, 0, {}},    {3, 0, false, 0, 44.0}, {3, 1, false, 0, 150.0}, {3, 2, false, 1, 60.0},
        {3, 1, false, 2, {}},    {3, 3, false, 2, 60.0}, {4, 1, false, 0, {}},    {4, 2, false, 0, 44.0},
        {5, 1, false, 0, {}},    {6, 0, false, 0, {}},   {6, 1, false, 0, {}},
    };
    for (const Case &c : cases) {
        State state;
        state.hasAudio = c.hasAudio;
        state.shortComments = c.shortComments;
        EXPECT_EQ(fixedHeight(c.section, c.row, state), c.height) << c.section << "/" << c.row;
    }
}

TEST(NovelDetailTableRows, TheGreyGroundAndTheTitleFollowTheScrolling)
{
    const qreal screen = 667;
    // For a negative y the height is 200 + y but at least 10: -150 gives 50, -400 stops at 10.
    // From 0 on it is the screen less 250 - y, and that part stops shrinking at 64, so 186 and 500
    // both give 603.
    const std::pair<qreal, qreal> grey[] = {{-150, 50},       {-190, 10},      {-400, 10},     {0, 667 - 250},
                                            {100, 667 - 150}, {186, 667 - 64}, {500, 667 - 64}};
    for (const auto &[y, height] : grey)
        EXPECT_DOUBLE_EQ(NovelDetailPhoneViewController::grayBackgroundHeight(y, screen), height) << y;
    // The title stays hidden up to 40 and fades in over the next 70: 75 gives (75 - 40) / 70 =
    // 0.5. From 110 on it is held at 1.
    const std::pair<qreal, qreal> alpha[] = {{0, 0}, {40, 0}, {75, 0.5}, {110, 1}, {400, 1}};
    for (const auto &[y, value] : alpha)
        EXPECT_DOUBLE_EQ(NovelDetailPhoneViewController::titleAlpha(y), value) << y;
}

} // namespace
