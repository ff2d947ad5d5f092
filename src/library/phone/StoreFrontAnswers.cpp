#include "library/phone/StoreFrontAnswers.h"

#include "platform/Dispatch.h"

namespace StoreFrontAnswers {

QVariantList bannersWithoutAndroidWeb(const QVariant &list)
{
    QVariantList kept;
    for (const QVariant &item : list.toList()) {
        if (item.toMap().value(QStringLiteral("type")).toString() != QLatin1String("androidweb"))
            kept.append(item);
    }
    return kept;
}

void onMainThread(const QObject *guard, std::function<void()> work)
{
    if (platform::Dispatch::isMainThread())
        work();
    else
        platform::Dispatch::mainAsync(guard, std::move(work));
}

} // namespace StoreFrontAnswers

#include "foundation/values/ValueReading.h"

namespace StoreFrontAnswers {

QString textOf(const QVariantMap &item, const QString &key)
{
    const QVariant value = item.value(key);
    if (!value.isValid() || value.typeId() == QMetaType::Nullptr)
        return {};
    return ValueReading::descriptionText(value);
}

} // namespace StoreFrontAnswers
