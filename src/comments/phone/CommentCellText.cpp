#include "comments/phone/CommentCellText.h"

#include "comments/model/CommentService.h"
#include "comments/phone/CommentLook.h"

namespace CommentCellText {

platform::AttributedString detailText(const QString &content, qint64 extType)
{
    return CommentService::comment(content.isNull() ? QString(QLatin1String("")) : content, 13, CommentLook::grey(102),
                                   extType, 5);
}

} // namespace CommentCellText
