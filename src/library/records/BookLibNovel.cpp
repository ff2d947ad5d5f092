/*
 * Gives typed access to a novel record held as loosely typed values under string keys. Getters
 * convert on each read and turn a missing or null value into a fixed default; setters write "no
 * value" as an explicit null. The detail record also keeps its own copy of the nested "expand"
 * map: its getters read that copy, and its setters change the copy and then store it back in the
 * record.
 */
#include "library/records/BookLibNovel.h"

#include "foundation/values/ValueReading.h"

#include <algorithm>
#include <limits>

namespace {

// Absence has two forms: an invalid variant, as a map lookup gives for a missing key, and a stored
// nullptr, as orNull writes.
bool isNull(const QVariant &value)
{
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

// The fallback is for absent values only; a value that is present but can't be read as an integer
// gives 0. Numbers beyond 32 bits are clamped rather than wrapped, so 3000000000 becomes
// 2147483647.
qint32 int32Of(const QVariant &value, qint32 fallback)
{
    if (isNull(value))
        return fallback;
    const qint64 wide = ValueReading::integerValue(value).value_or(0);
    return static_cast<qint32>(
        std::clamp<qint64>(wide, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// Absence gives a null string, which callers can tell from an empty one with isNull.
QString textOf(const QVariant &value)
{
    return isNull(value) ? QString() : ValueReading::descriptionText(value);
}

// Text is judged by its wording and other values by being non-zero. Reading them as floating point
// keeps 0.5 true, where an integer conversion could lose it.
bool flagOf(const QVariant &value)
{
    if (isNull(value))
        return false;
    if (value.typeId() == QMetaType::QString)
        return ValueReading::truthReading(value.toString());
    return ValueReading::floatingValue(value).value_or(0) != 0;
}

const QString kExpand = QStringLiteral("expand");

} // namespace

// A null string would otherwise be stored as a valid string variant and no longer count as absent.
// An empty but non-null string is kept as it is.
QVariant BookLibNovel::orNull(const QVariant &value)
{
    if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
        return QVariant::fromValue(nullptr);
    return value;
}

// -1 stands for "no id", since 0 can be a stored value. The other integers of this base record use
// the same default.
qint32 BookLibNovel::novelId() const
{
    return int32Of(getMembershipByKeyName(QStringLiteral("novelId")), -1);
}
QString BookLibNovel::novelName() const
{
    return textOf(getMembershipByKeyName(QStringLiteral("novelName")));
}
QString BookLibNovel::novelCover() const
{
    return textOf(getMembershipByKeyName(QStringLiteral("novelCover")));
}

void BookLibNovel::setNovelCover(const QString &cover)
{
    setMembershipByKey(QStringLiteral("novelCover"), orNull(cover));
}

qint32 BookLibNovel::authorId() const
{
    return int32Of(getMembershipByKeyName(QStringLiteral("authorId")), -1);
}
QString BookLibNovel::authorName() const
{
    return textOf(getMembershipByKeyName(QStringLiteral("authorName")));
}
qint32 BookLibNovel::typeId() const
{
    return int32Of(getMembershipByKeyName(QStringLiteral("typeId")), -1);
}
qint32 BookLibNovel::charCount() const
{
    return int32Of(getMembershipByKeyName(QStringLiteral("charCount")), -1);
}
qint32 BookLibNovel::viewTimes() const
{
    return int32Of(getMembershipByKeyName(QStringLiteral("viewTimes")), -1);
}
qint32 BookLibNovel::markCount() const
{
    return int32Of(getMembershipByKeyName(QStringLiteral("markCount")), -1);
}

// Any negative count is stored as null and so reads back as -1: setting -5 gives -1, while 0 is
// kept as a real count.
void BookLibNovel::setMarkCount(qint32 count)
{
    setMembershipByKey(QStringLiteral("markCount"), count < 0 ? QVariant::fromValue(nullptr) : QVariant(count));
}

float BookLibNovel::point() const
{
    const QVariant value = getMembershipByKeyName(QStringLiteral("point"));
    return isNull(value) ? 0.0f : static_cast<float>(ValueReading::floatingValue(value).value_or(0));
}

// Only a positive score is stored. Zero and negative scores become null, which point() reads back
// as 0.
void BookLibNovel::setPoint(float point)
{
    // NaN fails the comparison and is stored as none too.
    setMembershipByKey(QStringLiteral("point"), point > 0 ? QVariant(double(point)) : QVariant::fromValue(nullptr));
}

bool BookLibNovel::isFinish() const
{
    return flagOf(getMembershipByKeyName(QStringLiteral("isFinish")));
}
void BookLibNovel::setIsFinish(bool finished)
{
    setMembershipByKey(QStringLiteral("isFinish"), finished);
}
bool BookLibNovel::allowDown() const
{
    return flagOf(getMembershipByKeyName(QStringLiteral("allowDown")));
}
void BookLibNovel::setAllowDown(bool allowed)
{
    setMembershipByKey(QStringLiteral("allowDown"), allowed);
}

// The value is returned in whatever type it was stored, without conversion. Both forms of absence
// come out as an invalid variant, so callers need only isValid.
QVariant BookLibNovel::lastUpdateTime() const
{
    const QVariant value = getMembershipByKeyName(QStringLiteral("lastUpdateTime"));
    return isNull(value) ? QVariant() : value;
}

void BookLibNovel::setLastUpdateTime(const QVariant &time)
{
    setMembershipByKey(QStringLiteral("lastUpdateTime"), orNull(time));
}

QString BookLibNovel::signStatus() const
{
    return textOf(getMembershipByKeyName(QStringLiteral("signStatus")));
}

BookLibNovelDetail::BookLibNovelDetail(const QVariant &data) : BookLibNovel(data)
{
    takeExpandOf(data, true);
}

// Unlike construction, an update without an "expand" map keeps the details already held, so a
// partial answer doesn't wipe the introduction or the counts.
void BookLibNovelDetail::setMemberships(const QVariant &memberships)
{
    BookLibNovel::setMemberships(memberships);
    takeExpandOf(memberships, false);
}

void BookLibNovelDetail::takeExpandOf(const QVariant &content, bool emptyWhenMissing)
{
    // Only a real map is accepted. Content or an "expand" entry of another type counts as missing.
    const QVariant expand = content.typeId() == QMetaType::QVariantMap ? content.toMap().value(kExpand) : QVariant();
    if (expand.typeId() == QMetaType::QVariantMap)
        m_expand = expand.toMap();
    else if (emptyWhenMissing)
        m_expand.clear();
}

// The copy is changed first and then stored whole, so the getters and the record's "expand" entry
// agree after each write. Writing to only one of them would let them drift apart.
void BookLibNovelDetail::setExpandValue(const QString &key, const QVariant &value)
{
    m_expand.insert(key, value);
    setMembershipByKey(kExpand, m_expand);
}

QString BookLibNovelDetail::intro() const
{
    return textOf(m_expand.value(QStringLiteral("intro")));
}
void BookLibNovelDetail::setIntro(const QString &intro)
{
    setExpandValue(QStringLiteral("intro"), orNull(intro));
}
// The counts in "expand" default to 0 when absent, not to -1 as in the base record.
qint32 BookLibNovelDetail::ticket() const
{
    return int32Of(m_expand.value(QStringLiteral("ticket")), 0);
}
void BookLibNovelDetail::setTicket(qint32 ticket)
{
    setExpandValue(QStringLiteral("ticket"), ticket);
}
qint32 BookLibNovelDetail::fav() const
{
    return int32Of(m_expand.value(QStringLiteral("fav")), 0);
}
void BookLibNovelDetail::setFav(qint32 fav)
{
    setExpandValue(QStringLiteral("fav"), fav);
}
qint32 BookLibNovelDetail::pointCount() const
{
    return int32Of(m_expand.value(QStringLiteral("pointCount")), 0);
}
void BookLibNovelDetail::setPointCount(qint32 count)
{
    setExpandValue(QStringLiteral("pointCount"), count);
}
QString BookLibNovelDetail::typeName() const
{
    return textOf(m_expand.value(QStringLiteral("typeName")));
}

// A missing entry gives an empty list, so callers can loop without a check.
QVariantList BookLibNovelDetail::tags() const
{
    return m_expand.value(QStringLiteral("tags")).toList();
}

qint32 BookLibNovelDetail::unlockHours() const
{
    return int32Of(m_expand.value(QStringLiteral("unlockHours")), 0);
}
qint32 BookLibNovelDetail::chaptercount() const
{
    return int32Of(m_expand.value(QStringLiteral("chaptercount")), 0);
}
