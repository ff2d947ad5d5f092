#include "detail/phone/CommentText.h"

#include "foundation/values/AppFont.h"
#include "platform/ImageView.h"

#include <QImage>
#include <QRegularExpression>

#include <memory>

namespace CommentText {

namespace {

// An emoticon picture drawn 30 × 30 whatever its own size.
class EmoticonAttachment : public platform::TextAttachment {
public:
    explicit EmoticonAttachment(QImage image) : m_image(std::move(image)) {}
    QSizeF boundsForLineWidth(qreal) const override { return {kEmoticonSide, kEmoticonSide}; }
    QImage image() const override { return m_image; }

private:
    QImage m_image;
};

const char *const kBadges[] = {"cmt_ticket1.png", "cmt_dollar.png", "cmt_ticket5.png", "cmt_ticket10.png"};

} // namespace

std::optional<QString> emoticonPictureName(const QString &digits)
{
    static const QRegularExpression threeDigits(QStringLiteral("^[0-9]{3}$"));
    if (!threeDigits.match(digits).hasMatch())
        return std::nullopt;
    const int number = digits.toInt();
    if (number < kFirstEmoticon || number > kLastEmoticon)
        return std::nullopt;
    return QStringLiteral("VIDivi%1.png").arg(digits);
}

platform::AttributedString render(const QString &text, qreal fontSize, const QColor &color, qint64 extType,
                                  qreal lineSpace)
{
    static const QRegularExpression code(QStringLiteral("\\[em:qkgirl:([0-9]+)\\]"));
    QString shown;
    QList<std::pair<int, std::shared_ptr<platform::TextAttachment>>> attachments;
    qsizetype from = 0;
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        shown += text.mid(from, match.capturedStart() - from);
        const std::optional<QString> picture = emoticonPictureName(match.captured(1));
        const QImage image = picture ? platform::imageNamed(*picture) : QImage();
        if (!image.isNull()) {
            attachments.append({int(shown.size()), std::make_shared<EmoticonAttachment>(image)});
            shown += QChar(platform::attachmentCharacter);
        } else {
            // Its place stays, blank.
            shown += QChar(0x3000);
        }
        from = match.capturedEnd();
    }
    shown += text.mid(from);

    QString badge;
    if (extType >= 1 && extType <= 4 && !platform::imageNamed(QLatin1String(kBadges[extType - 1])).isNull())
        badge = QString(QChar(platform::attachmentCharacter)) + QLatin1Char(' ');
    platform::TextAttributes attributes;
    attributes.font = AppFont::hyQiHei(fontSize);
    attributes.foregroundColor = color;
    attributes.lineSpacing = lineSpace > 0 ? lineSpace : 5;
    platform::AttributedString out(badge + shown, attributes);
    if (!badge.isEmpty()) {
        platform::TextAttributes picture;
        picture.attachment = std::make_shared<EmoticonAttachment>(platform::imageNamed(QLatin1String(kBadges[extType - 1])));
        out.addAttributes(0, 1, picture);
    }
    for (const auto &[at, attachment] : attachments) {
        platform::TextAttributes picture;
        picture.attachment = attachment;
        out.addAttributes(at + int(badge.size()), 1, picture);
    }
    return out;
}

} // namespace CommentText
