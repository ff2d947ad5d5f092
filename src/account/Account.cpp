#include "account/Account.h"

#include "account/RecordMapping.h"
#include "foundation/values/NSDictionaryExtension.h"

QVariantMap Account::modelCustomPropertyMapper()
{
    QVariantMap map = NSDictionaryExtension::qk_identityPropertyMapWithModel(staticMetaObject);
    map.insert(QStringLiteral("intro"), QStringLiteral("expand.intro"));
    return map;
}

std::shared_ptr<Account> Account::build(const QVariant &dictionary)
{
    if (dictionary.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return std::make_shared<Account>(RecordMapping::fromJson<Account>(dictionary.toMap()));
}

QVariantMap Account::json() const
{
    return RecordMapping::toJson(*this);
}
