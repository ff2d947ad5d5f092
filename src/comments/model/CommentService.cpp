#include "comments/model/CommentService.h"

#include "comments/model/CommentAttachments.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "shell/LocaleService.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace CommentService {

namespace {

// Pictures are looked up once: a list of comments names the same few again and again.
QImage cachedImage(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, QImage> images;
    QMutexLocker lock(&mutex);
    auto it = images.constFind(name);
    if (it == images.constEnd())
        it = images.insert(name, platform::imageNamed(name));
    return *it;
}

QString paddedNumber(qint64 number)
{
    const QString digits = QString::number(number);
    if (number > 99)
        return digits;
    if (number >= 10)
        return QLatin1Char('0') + digits;
    return QLatin1String("00") + digits;
}

} // namespace

std::optional<QString> emoticonPictureName(const QString &digits)
{
    if (digits.size() != 3)
        return std::nullopt;
    int number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    if (number < 1 || number > kEmoticonCount)
        return std::nullopt;
    return QLatin1String("VIDivi") + digits + QLatin1String(".png");
}

std::optional<QString> badgePictureName(qint64 extType)
{
    static const char *const badges[] = {"cmt_ticket1.png", "cmt_dollar.png", "cmt_ticket5.png", "cmt_ticket10.png"};
    if (extType < 1 || extType > 4)
        return std::nullopt;
    return QString::fromLatin1(badges[extType - 1]);
}

namespace {

// ASCII digits only: \d would also take the digits of other scripts.
const QRegularExpression &emoticonCode()
{
    static const QRegularExpression code(QStringLiteral("\\[em:qkgirl:([0-9]+)\\]"));
    return code;
}

} // namespace

qsizetype cutOutsideEmoticons(const QString &text, qsizetype length)
{
    if (length >= text.size())
        return text.size();
    length = std::max<qsizetype>(length, 0);
    for (auto it = emoticonCode().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() >= length)
            break;
        if (match.capturedEnd() > length)
            return match.capturedStart();
    }
    // Nor is a character outside the basic plane split into half a pair.
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return length;
}

platform::AttributedString comment(const QString &text, qreal fontSize, const QColor &fontColor, qint64 extType,
                                   qreal lineSpace)
{
    const QRegularExpression &code = emoticonCode();
    const QString local = LocaleService::sharedInstance().localString(text.isNull() ? QString(QLatin1String("")) : text);

    platform::TextAttributes textAttributes;
    textAttributes.font = AppFont::hyQiHei(fontSize);
    textAttributes.foregroundColor = fontColor;
    textAttributes.lineSpacing = lineSpace > 0 ? lineSpace : 5;

    // The emoticon codes, each to become one attachment character.
    struct Emoticon {
        qsizetype start;
        qsizetype length;
        QString digits;
    };
    QList<Emoticon> emoticons;
    for (auto it = code.globalMatch(local); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        emoticons.append({match.capturedStart(), match.capturedLength(), match.captured(1)});
    }

    const std::optional<QString> badgeName = badgePictureName(extType);
    const QImage badge = badgeName ? cachedImage(*badgeName) : QImage();
    const bool withBadge = !badge.isNull();

    QString shown;
    shown.reserve(local.size() + 2);
    if (withBadge)
        shown += QChar(platform::attachmentCharacter) + QLatin1Char(' ');
    const int offset = int(shown.size());
    qsizetype from = 0;
    for (const Emoticon &emoticon : std::as_const(emoticons)) {
        shown += QStringView(local).mid(from, emoticon.start - from);
        shown += QChar(platform::attachmentCharacter);
        from = emoticon.start + emoticon.length;
    }
    shown += QStringView(local).mid(from);

    platform::AttributedString out(shown);
    if (withBadge) {
        platform::TextAttributes picture;
        picture.attachment = std::make_shared<CommentImageAttachment>(badge, QSizeF(badge.size()) / badge.devicePixelRatio());
        out.addAttributes(0, 1, picture);
    }
    // Text runs between the pictures; each picture a run of its own.
    int at = offset;
    from = 0;
    for (const Emoticon &emoticon : std::as_const(emoticons)) {
        const int before = int(emoticon.start - from);
        out.addAttributes(at, before, textAttributes);
        at += before;
        const std::optional<QString> name = emoticonPictureName(emoticon.digits);
        platform::TextAttributes picture;
        picture.attachment = std::make_shared<CommentImageAttachment>(name ? cachedImage(*name) : QImage(),
                                                                      QSizeF(kEmoticonSide, kEmoticonSide));
        out.addAttributes(at, 1, picture);
        ++at;
        from = emoticon.start + emoticon.length;
    }
    out.addAttributes(at, out.length() - at, textAttributes);
    return out;
}

QImage imageOfVIDiviWithNumber(qint64 number)
{
    const std::optional<QString> name = emoticonPictureName(paddedNumber(number));
    return name ? cachedImage(*name) : QImage();
}

QString bbCodeOfVIDiviWithNumber(qint64 number)
{
    return QLatin1String("[em:qkgirl:") + paddedNumber(number) + QLatin1Char(']');
}

QColor bgColorForVip(qint64 vipLevel)
{
    if (vipLevel <= 2)
        return QColor(0, 204, 51);
    if (vipLevel <= 5)
        return Palette::orange;
    if (vipLevel <= 7)
        return QColor(51, 153, 255);
    if (vipLevel <= 9)
        return QColor(117, 166, 191);
    if (vipLevel <= 11)
        return QColor(253, 147, 2);
    return QColor(213, 7, 7);
}

} // namespace CommentService
