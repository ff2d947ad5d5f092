#include "comments/model/CommentFormChecks.h"

#include "foundation/values/NSStringExtension.h"
#include "shell/LocaleService.h"

#include <algorithm>
#include <cmath>

namespace CommentFormChecks {

namespace {

constexpr qsizetype kTabletTextLimit = 1000;
constexpr qsizetype kTabletTitleLimit = 20;

bool blank(const QString &text)
{
    return text.isNull() || NSStringExtension::trim(text).isEmpty();
}

} // namespace

std::optional<QString> shortCommentRefusal(const QString &text)
{
    // Only an empty text is refused: white space alone counts as text.
    if (text.isEmpty())
        return localText(QStringLiteral("不能发表空评论！"));
    return std::nullopt;
}

std::optional<QString> reviewRefusal(const QString &title, const QString &content)
{
    if (blank(title))
        return localText(QStringLiteral("请输入评论标题"));
    if (blank(content))
        return localText(QStringLiteral("请输入评论内容"));
    return std::nullopt;
}

int scoreForFraction(float fraction)
{
    // The fraction carries two decimals; counting in hundredths first keeps a float
    // such as 0.3f (0.3000000119) from rounding up to a fourth star.
    const long hundredths = std::lround(double(fraction) * 100);
    const int score = int(std::ceil(double(hundredths) / 10.0));
    return std::clamp(score, 0, 10);
}

QString scoreDesc(qint64 score)
{
    if (score < 0 || score > 10)
        return QString(QLatin1String(""));
    if (score <= 2)
        return localText(QStringLiteral("很差，完全是浪费时间"));
    if (score <= 5)
        return localText(QStringLiteral("平庸之作，不看也罢"));
    if (score <= 7)
        return localText(QStringLiteral("一般，不妨一看"));
    if (score == 8)
        return localText(QStringLiteral("很好，公认的佳作"));
    return localText(QStringLiteral("很完美，绝对不容错过"));
}

std::optional<QString> tabletShortCommentRefusal(const QString &text)
{
    const qsizetype length = NSStringExtension::trim(text).size();
    if (length == 0)
        return localText(QStringLiteral("请输入内容，内容不能为空！"));
    if (length > kTabletTextLimit)
        return localText(QStringLiteral("内容过长，请控制在1000字内！"));
    return std::nullopt;
}

std::optional<QString> tabletReviewRefusal(const QString &title, const QString &content, qint64 /*score*/)
{
    const qsizetype titleLength = NSStringExtension::trim(title).size();
    const qsizetype bodyLength = NSStringExtension::trim(content).size();
    if (titleLength > kTabletTitleLimit)
        return localText(QStringLiteral("标题最长为20个中文！"));
    if (titleLength == 0)
        return localText(QStringLiteral("请输入标题！"));
    if (bodyLength == 0)
        return localText(QStringLiteral("请输入内容，内容不能为空！"));
    if (bodyLength > kTabletTextLimit)
        return localText(QStringLiteral("内容最长1000个汉字！"));
    return std::nullopt;
}

QString tabletScoreVerdict(double score)
{
    // The bands in order: a 9 is still "very good".
    if (score <= 2)
        return localText(QStringLiteral("很差，完全是浪费时间"));
    if (score >= 3 && score <= 5)
        return localText(QStringLiteral("平庸之作，不看也罢"));
    if (score >= 6 && score <= 7)
        return localText(QStringLiteral("一般，不妨一看"));
    if (score >= 8 && score <= 9)
        return localText(QStringLiteral("很好，公认的佳作"));
    if (score >= 9)
        return localText(QStringLiteral("很完美，绝对不容错过"));
    return QString();
}

} // namespace CommentFormChecks
