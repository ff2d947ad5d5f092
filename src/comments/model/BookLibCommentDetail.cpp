/*
 * Translates between the loosely typed values of a comment's dictionary and plain C++ types. Two
 * macros generate a getter and a setter per field: the getter passes the stored value through
 * int32Of or textOf, the setter goes back through countOrNull or textOrNull. Nothing is cached, so
 * a getter sees whatever the dictionary holds at that moment. The score and the creation time
 * follow rules of their own and are written out by hand.
 */
#include "comments/model/BookLibCommentDetail.h"

#include "foundation/values/NSDateExtension.h"
#include "foundation/values/ValueReading.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

// Covers both forms of "no value": an invalid variant, and a valid one that holds nullptr as
// jsonNull() makes it.
bool isNull(const QVariant &value)
{
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

// Qt's JSON classes use this same form for null. It differs from a default QVariant, which is
// invalid.
QVariant jsonNull()
{
    return QVariant::fromValue(nullptr);
}

// "No value" gives -1, while a value that is present but unreadable as a number gives 0.
qint32 int32Of(const QVariant &value)
{
    if (isNull(value))
        return -1;
    const qint64 wide = ValueReading::integerValue(value).value_or(0);
    // Clamping comes before the cast, which would otherwise wrap: 3000000000 becomes 2147483647
    // and not -1294967296.
    return static_cast<qint32>(
        std::clamp<qint64>(wide, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QString textOf(const QVariant &value)
{
    return isNull(value) ? QString() : ValueReading::descriptionText(value);
}

// Every negative number means "none", so storing -5 reads back as -1. Zero is a real count and is
// kept.
QVariant countOrNull(qint32 value)
{
    return value < 0 ? jsonNull() : QVariant(value);
}

// Tests for null, not for empty: an empty text is stored as a text and stays distinct from "none".
QVariant textOrNull(const QString &value)
{
    return value.isNull() ? jsonNull() : QVariant(value);
}

} // namespace

// The key must be a string literal, since QStringLiteral does not accept a variable.
#define LINTROVE_COMMENT_INT(getter, setter, key)                                                                           \
    qint32 BookLibCommentDetail::getter() const                                                                             \
    {                                                                                                                       \
        return int32Of(getMembershipByKeyName(QStringLiteral(key)));                                                        \
    }                                                                                                                       \
    void BookLibCommentDetail::setter(qint32 value)                                                                         \
    {                                                                                                                       \
        setMembershipByKey(QStringLiteral(key), countOrNull(value));                                                        \
    }

#define LINTROVE_COMMENT_TEXT(getter, setter, key)                                                                          \
    QString BookLibCommentDetail::getter() const                                                                            \
    {                                                                                                                       \
        return textOf(getMembershipByKeyName(QStringLiteral(key)));                                                         \
    }                                                                                                                       \
    void BookLibCommentDetail::setter(const QString &value)                                                                 \
    {                                                                                                                       \
        setMembershipByKey(QStringLiteral(key), textOrNull(value));                                                         \
    }

// A new field needs one line here and its two declarations in the class; the key has to match the
// service's spelling.
LINTROVE_COMMENT_INT(commentId, setCommentId, "commentId")
LINTROVE_COMMENT_INT(replyNum, setReplyNum, "replyNum")
LINTROVE_COMMENT_INT(favCount, setFavCount, "favCount")
LINTROVE_COMMENT_INT(novelId, setNovelId, "novelId")
LINTROVE_COMMENT_INT(extType, setExtType, "extType")
LINTROVE_COMMENT_INT(vipLevel, setVipLevel, "vipLevel")
LINTROVE_COMMENT_TEXT(content, setContent, "content")
LINTROVE_COMMENT_TEXT(displayName, setDisplayName, "displayName")
LINTROVE_COMMENT_TEXT(createTime, setCreateTime, "createTime")
LINTROVE_COMMENT_TEXT(title, setTitle, "title")
LINTROVE_COMMENT_TEXT(avatar, setAvatar, "avatar")
LINTROVE_COMMENT_TEXT(roleName, setRoleName, "roleName")

#undef LINTROVE_COMMENT_INT
#undef LINTROVE_COMMENT_TEXT

float BookLibCommentDetail::point() const
{
    // Unlike the integers, a missing score reads 0 and not -1, the same as one that cannot be read
    // as a number.
    const QVariant value = getMembershipByKeyName(QStringLiteral("point"));
    return isNull(value) ? 0.0f : static_cast<float>(ValueReading::floatingValue(value).value_or(0));
}

void BookLibCommentDetail::setPoint(float value)
{
    // NaN fails the comparison and is stored as none too.
    setMembershipByKey(QStringLiteral("point"), value > 0 ? QVariant(double(value)) : jsonNull());
}

QDateTime BookLibCommentDetail::createDate(const QString &createTime)
{
    // The length is tested first, so reading index 10 stays in range. A "T" at that place has the
    // same length but goes to the ISO parser below.
    if (createTime.size() == 19 && createTime.at(10) == QLatin1Char(' ')) {
        // The C locale keeps the device's language out of the parsing. A text of this shape with
        // an impossible part, such as month 13, ends as invalid and is not tried as ISO.
        QDateTime local = QLocale::c().toDateTime(createTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return local.isValid() ? local : QDateTime();
    }
    return NSDateExtension::dateFromISO8601String(createTime);
}

// Writes the 19-character form that createDate() reads back as local time; fractions of a second
// are lost.
QString BookLibCommentDetail::deviceTimeText(const QDateTime &now)
{
    return QLocale::c().toString(now.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
