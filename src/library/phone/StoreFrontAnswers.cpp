#include "library/phone/StoreFrontAnswers.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "library/phone/StoreFrontPushClients.h"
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

std::optional<QVariantList> PagerAnswer::banners(const QString &key) const
{
    const QVariant list = title.value(key);
    if (list.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return bannersWithoutAndroidWeb(list);
}

PagerAnswer pagerAnswer(bool fromTitle, const HttpClientResponse &response)
{
    PagerAnswer answer;
    answer.fromTitle = fromTitle;
    answer.accepted = response.accepted(AnswerRule::AnsweredEnvelope);
    if (fromTitle) {
        answer.title = ApiEnvelope::dataMap(response);
    } else {
        answer.filter = StoreFrontPushClients::filterOf(response);
        answer.novels = ApiEnvelope::dataList(response);
    }
    return answer;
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
