#include "author/records/AuthorVolume.h"

#include "foundation/values/NSDictionaryExtension.h"

std::shared_ptr<AuthorVolume> AuthorVolume::build(const QVariantMap &dictionary)
{
    auto volume = std::make_shared<AuthorVolume>();
    volume->volumeId = NSDictionaryExtension::longLongForKey(dictionary, QStringLiteral("volumeId"));
    if (dictionary.value(QStringLiteral("title")).typeId() != QMetaType::Nullptr)
        volume->title = NSDictionaryExtension::stringForKey(dictionary, QStringLiteral("title"));
    volume->sno = NSDictionaryExtension::longLongForKey(dictionary, QStringLiteral("sno"));
    return volume;
}

QVariantMap AuthorVolume::json() const
{
    QVariantMap object{{QStringLiteral("volumeId"), volumeId}, {QStringLiteral("sno"), sno}};
    if (!title.isNull())
        object.insert(QStringLiteral("title"), title);
    return object;
}
