#include "comments/model/CommentAttachments.h"

#include "comments/model/CommentService.h"

#include <memory>

namespace EmoticonAttachments {

platform::AttributedString stringOfIcon(qint64 number)
{
    platform::AttributedString out{QString(QChar(platform::attachmentCharacter))};
    platform::TextAttributes picture;
    picture.attachment = std::make_shared<VIDiviIconTextAttachment>(number, CommentService::imageOfVIDiviWithNumber(number),
                                                                    QSizeF(20, 20),
                                                                    CommentService::bbCodeOfVIDiviWithNumber(number));
    out.addAttributes(0, 1, picture);
    return out;
}

QString convertVIDiviToBBCode(const platform::AttributedString &text)
{
    QString plain;
    const QString &string = text.string();
    plain.reserve(string.size());
    for (int i = 0; i < text.length(); ++i) {
        const auto *icon = string.at(i) == QChar(platform::attachmentCharacter)
                               ? dynamic_cast<const VIDiviIconTextAttachment *>(text.attributesAt(i).attachment.get())
                               : nullptr;
        if (icon)
            plain += icon->iconBBCode();
        else
            plain += string.at(i);
    }
    return plain;
}

} // namespace EmoticonAttachments
