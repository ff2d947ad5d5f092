#include "account/AccountMoney.h"

#include "account/RecordMapping.h"
#include "foundation/values/NSDictionaryExtension.h"

QVariantMap AccountMoney::modelCustomPropertyMapper()
{
    return NSDictionaryExtension::qk_identityPropertyMapWithModel(staticMetaObject);
}

QVariantMap AccountMoney::JSONKeyPathsByPropertyKey()
{
    return modelCustomPropertyMapper();
}

std::shared_ptr<AccountMoney> AccountMoney::build(const QVariant &dictionary)
{
    if (dictionary.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return std::make_shared<AccountMoney>(RecordMapping::fromJson<AccountMoney>(dictionary.toMap()));
}

QVariantMap AccountMoney::json() const
{
    return RecordMapping::toJson(*this);
}

QString AccountMoney::vipDesc() const
{
    return vipLevel != 0 ? QStringLiteral("VIP%1").arg(vipLevel) : QStringLiteral("普通用户");
}
