#include "comments/phone/CommentCellText.h"

#include "comments/model/CommentService.h"
#include "comments/phone/CommentLook.h"
#include "foundation/values/Palette.h"

namespace CommentCellText {

platform::AttributedString detailText(const QString &content, qint64 extType)
{
    return CommentService::comment(content.isNull() ? QString(QLatin1String("")) : content, 13, Palette::textGrey, extType, 5);
}

} // namespace CommentCellText
