#include "comments/model/CommentFormChecks.h"

#include "foundation/values/NSStringExtension.h"
#include "shell/LocaleService.h"

#include <algorithm>
#include <cmath>

namespace CommentFormChecks {

namespace {

QString local(const char *text)
{
    return LocaleService::sharedInstance().localString(QString::fromUtf8(text));
}

bool blank(const QString &text)
{
    return text.isNull() || NSStringExtension::trim(text).isEmpty();
}

} // namespace

std::optional<QString> shortCommentRefusal(const QString &text)
{
    if (blank(text))
        return local("不能发表空评论！");
    return std::nullopt;
}

std::optional<QString> reviewRefusal(const QString &title, const QString &content)
{
    if (blank(title))
        return local("请输入评论标题");
    if (blank(content))
        return local("请输入评论内容");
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
        return local("很差，完全是浪费时间");
    if (score <= 5)
        return local("平庸之作，不看也罢");
    if (score <= 7)
        return local("一般，不妨一看");
    if (score == 8)
        return local("很好，公认的佳作");
    return local("很完美，绝对不容错过");
}

} // namespace CommentFormChecks
