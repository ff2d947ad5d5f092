#include "author/records/AuthorChapter.h"

#include "foundation/values/NSDictionaryExtension.h"

using namespace NSDictionaryExtension;

namespace {

QString textFor(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return {};
    return stringForKey(dictionary, key);
}

} // namespace

std::shared_ptr<AuthorChapter> AuthorChapter::build(const QVariantMap &dictionary)
{
    auto chapter = std::make_shared<AuthorChapter>();
    chapter->chapId = longLongForKey(dictionary, QStringLiteral("chapId"));
    chapter->novelId = longLongForKey(dictionary, QStringLiteral("novelId"));
    chapter->volumeId = longLongForKey(dictionary, QStringLiteral("volumeId"));
    chapter->sno = longLongForKey(dictionary, QStringLiteral("sno"));
    chapter->title = textFor(dictionary, QStringLiteral("title"));
    chapter->content = textFor(dictionary.value(QStringLiteral("expand")).toMap(), QStringLiteral("content"));
    chapter->isVip = boolForKey(dictionary, QStringLiteral("isVip"));
    return chapter;
}

QVariantMap AuthorChapter::json() const
{
    QVariantMap object{{QStringLiteral("chapId"), chapId},
                       {QStringLiteral("novelId"), novelId},
                       {QStringLiteral("volumeId"), volumeId},
                       {QStringLiteral("sno"), sno},
                       {QStringLiteral("isVip"), isVip}};
    if (!title.isNull())
        object.insert(QStringLiteral("title"), title);
    if (!content.isNull())
        object.insert(QStringLiteral("expand"), QVariantMap{{QStringLiteral("content"), content}});
    return object;
}
