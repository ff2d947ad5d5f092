/*
 * Checks the trimmed texts one rule at a time and returns the first refusal, so the order of the
 * tests decides which tip is seen.
 */
#include "author/tablet/TabletEditorChecks.h"

#include "foundation/values/NSStringExtension.h"

namespace TabletEditorChecks {

QString trimmed(const QString &text)
{
    return NSStringExtension::trim(text);
}

std::optional<QString> chapterRefusal(const QString &title, const QString &content)
{
    const QString name = trimmed(title);
    if (name.isEmpty())
        return QStringLiteral("请输入章节标题，标题不能为空！");
    if (name.size() > kChapterTitleMax)
        return QStringLiteral("章节标题最长40个字！");
    // Blanks at the ends do not help to reach the minimum: eight characters between spaces are
    // still refused.
    if (trimmed(content).size() < kChapterTextMin)
        return QStringLiteral("章节内容最少需要10个字！");
    return std::nullopt;
}

std::optional<QString> volumeNameRefusal(const QString &name)
{
    const QString text = trimmed(name);
    if (text.isEmpty())
        return QStringLiteral("请输入卷名，卷名不能为空！");
    if (text.size() > kVolumeNameMax)
        return QStringLiteral("卷名最长32个汉字！");
    return std::nullopt;
}

} // namespace TabletEditorChecks
