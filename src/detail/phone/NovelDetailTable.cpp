/*
 * Turns a section and row index into a row kind, a row count or a height, with State as the only
 * other input and nothing kept between calls. rowsInSection and rowAt each encode the same layout,
 * so a row added to one must be added to the other; fixedHeight goes through rowAt and needs a
 * case for each new kind.
 */
#include "detail/phone/NovelDetailTable.h"

#include <algorithm>

namespace NovelDetailTable {

qint64 commentsShown(const State &state)
{
    return state.commentType == 1 ? std::min<qint64>(state.longComments, 1) : std::min<qint64>(state.shortComments, 2);
}

int rowsInSection(int section, const State &state)
{
    switch (Section(section)) {
    case Section::Info:
    case Section::Actions: return 1;
    case Section::Introduction: return state.hasTags ? 3 : 2;
    // The switch row and the closing row are added to the comments shown: none gives 2 rows
    // (switch, placeholder), one gives 3, two short ones give 4.
    case Section::Comments: return int(std::min<qint64>(commentsShown(state) + 2, 4));
    case Section::Fans: return 3;
    case Section::MayLike:
    case Section::Author: return 2;
    }
    return 0;
}

Row rowAt(int section, int row, const State &state)
{
    switch (Section(section)) {
    case Section::Info: return Row::Info;
    case Section::Actions: return Row::Actions;
    case Section::Introduction: return row == 0 ? Row::Title : row == 1 ? Row::Introduction : Row::Tags;
    case Section::Comments: {
        if (row == 0)
            return Row::CommentSwitch;
        if (row == 3)
            return Row::CommentTotal;
        const qint64 listed = state.commentType == 1 ? state.longComments : state.shortComments;
        if (listed == 0)
            return Row::NoComment;
        // Row 0 is the switch, so comments count from row 1: with one short comment, row 1 is the
        // comment and row 2 falls through to the total.
        if (row <= std::min<qint64>(listed, commentsShown(state)))
            return state.commentType == 1 ? Row::LongComment : Row::ShortComment;
        return Row::CommentTotal;
    }
    case Section::Fans: return row == 0 ? Row::Title : row == 1 ? Row::FansList : Row::SignIn;
    case Section::MayLike: return row == 0 ? Row::Title : Row::Recommend;
    case Section::Author: return row == 0 ? Row::AuthorInfo : Row::AuthorWorks;
    }
    // An unknown section has no rows, yet still gets a defined answer here.
    return Row::Title;
}

std::optional<qreal> fixedHeight(int section, int row, const State &state)
{
    switch (rowAt(section, row, state)) {
    case Row::Info: return kInfoHeight;
    case Row::Actions: return state.hasAudio ? kActionsWithAudioHeight : kActionsHeight;
    case Row::NoComment: return kNoCommentHeight;
    case Row::CommentTotal: return kCommentTotalHeight;
    case Row::Introduction:
    case Row::Tags:
    case Row::ShortComment:
    case Row::LongComment:
    case Row::FansList:
    case Row::Recommend:
    case Row::AuthorInfo:
    case Row::AuthorWorks: return std::nullopt;
    case Row::Title:
    case Row::CommentSwitch:
    case Row::SignIn: return kDefaultHeight;
    }
    return kDefaultHeight;
}

} // namespace NovelDetailTable
