#include "author/records/AuthorNovel.h"

#include "foundation/values/NSDateExtension.h"
#include "foundation/values/NSDictionaryExtension.h"

using namespace NSDictionaryExtension;

namespace {

const QString kExpand = QStringLiteral("expand");
const QString kLastUpdateTime = QStringLiteral("lastUpdateTime");

// Texts come as sent; a JSON null or a missing key is no text.
QString authorTextFor(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr)
        return {};
    return stringForKey(dictionary, key);
}

} // namespace

std::shared_ptr<AuthorNovel> AuthorNovel::build(const QVariantMap &dictionary)
{
    QVariantMap copy = dictionary;
    QString time = authorTextFor(copy, kLastUpdateTime);
    if (time.size() == 19)
        time = QStringLiteral("%1+08:00").arg(time);
    const QVariantMap expand = copy.value(kExpand).toMap();

    auto novel = std::make_shared<AuthorNovel>();
    novel->authorId = longLongForKey(copy, QStringLiteral("authorId"));
    novel->authorName = authorTextFor(copy, QStringLiteral("authorName"));
    novel->charCount = longLongForKey(copy, QStringLiteral("charCount"));
    novel->isFinish = boolForKey(copy, QStringLiteral("isFinish"));
    novel->lastUpdateTime = time.isNull() ? QDateTime() : NSDateExtension::dateFromISO8601String(time);
    novel->markCount = longLongForKey(copy, QStringLiteral("markCount"));
    novel->novelCover = authorTextFor(copy, QStringLiteral("novelCover"));
    novel->novelId = longLongForKey(copy, QStringLiteral("novelId"));
    novel->novelName = authorTextFor(copy, QStringLiteral("novelName"));
    novel->point = authorTextFor(copy, QStringLiteral("point"));
    novel->typeId = longLongForKey(copy, QStringLiteral("typeId"));
    novel->viewTimes = longLongForKey(copy, QStringLiteral("viewTimes"));
    novel->signStatus = authorTextFor(copy, QStringLiteral("signStatus"));
    novel->fav = longLongForKey(expand, QStringLiteral("fav"));
    novel->ticket = longLongForKey(expand, QStringLiteral("ticket"));
    novel->typeName = authorTextFor(expand, QStringLiteral("typeName"));
    novel->tags = expand.value(QStringLiteral("tags")).toList();
    novel->intro = authorTextFor(expand, QStringLiteral("intro"));
    novel->unlockHours = longLongForKey(expand, QStringLiteral("unlockHours"));
    novel->allowDown = boolForKey(copy, QStringLiteral("allowDown"));
    return novel;
}

QVariantMap AuthorNovel::json() const
{
    QVariantMap expand{{QStringLiteral("fav"), fav},
                       {QStringLiteral("ticket"), ticket},
                       {QStringLiteral("tags"), tags},
                       {QStringLiteral("unlockHours"), unlockHours}};
    if (!typeName.isNull())
        expand.insert(QStringLiteral("typeName"), typeName);
    if (!intro.isNull())
        expand.insert(QStringLiteral("intro"), intro);
    QVariantMap object{{QStringLiteral("authorId"), authorId},
                       {QStringLiteral("charCount"), charCount},
                       {QStringLiteral("isFinish"), isFinish},
                       {QStringLiteral("markCount"), markCount},
                       {QStringLiteral("novelId"), novelId},
                       {QStringLiteral("typeId"), typeId},
                       {QStringLiteral("viewTimes"), viewTimes},
                       {QStringLiteral("allowDown"), allowDown},
                       {kExpand, expand}};
    const auto putText = [&object](const char *key, const QString &value) {
        if (!value.isNull())
            object.insert(QString::fromLatin1(key), value);
    };
    putText("authorName", authorName);
    putText("novelCover", novelCover);
    putText("novelName", novelName);
    putText("point", point);
    putText("signStatus", signStatus);
    if (lastUpdateTime.isValid())
        object.insert(kLastUpdateTime, NSDateExtension::ISO8601String(lastUpdateTime));
    return object;
}
