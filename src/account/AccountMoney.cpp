#include "account/AccountMoney.h"

#include "account/RecordMapping.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/ValueReading.h"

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

std::shared_ptr<AccountMoney> AccountMoney::fromAnswer(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap fields = data.toMap();
    for (const QString &key : modelCustomPropertyMapper().keys())
        if (!ValueReading::wholeNumber(fields.value(key)))
            return nullptr;
    return build(data);
}

QVariantMap AccountMoney::json() const
{
    return RecordMapping::toJson(*this);
}

QString AccountMoney::vipDesc() const
{
    return vipLevel != 0 ? QStringLiteral("VIP%1").arg(vipLevel) : QStringLiteral("普通用户");
}
