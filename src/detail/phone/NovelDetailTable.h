#pragma once
// The rows of the phone detail page's seven sections and their fixed heights, as plain
// rules over what the view model holds: the page asks these, the tests read them as
// tables. Rows measured by their cells (introduction, tags, comments, fans,
// recommendations, author) answer no fixed height.

#include <QtGlobal>

#include <optional>

namespace NovelDetailTable {

enum class Section { Info, Actions, Introduction, Comments, Fans, MayLike, Author };
inline constexpr int kSections = 7;

enum class Row {
    Info,
    Actions,
    Title,
    Introduction,
    Tags,
    CommentSwitch,
    NoComment,
    ShortComment,
    LongComment,
    CommentTotal,
    FansList,
    SignIn,
    Recommend,
    AuthorInfo,
    AuthorWorks,
};

// What the rows depend on.
struct State {
    bool hasTags = false;
    qint64 commentType = 0; // 0 short comments, 1 reviews
    qint64 shortComments = 0;
    qint64 longComments = 0;
    bool hasAudio = false;
};

// How many comments the comment section shows: two short ones, one review.
qint64 commentsShown(const State &state);
int rowsInSection(int section, const State &state);
Row rowAt(int section, int row, const State &state);
// The row's height when it does not depend on a cell's content.
std::optional<qreal> fixedHeight(int section, int row, const State &state);

inline constexpr qreal kInfoHeight = 186;
inline constexpr qreal kActionsHeight = 64;
inline constexpr qreal kActionsWithAudioHeight = 114;
inline constexpr qreal kNoCommentHeight = 150;
inline constexpr qreal kCommentTotalHeight = 60;
inline constexpr qreal kDefaultHeight = 44;

} // namespace NovelDetailTable
