#include "detail/tablet/NovelDetailActionViewModel.h"

#include "BookShelf/BookcaseService.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "detail/NovelScoreRules.h"
#include "platform/Dispatch.h"

NovelDetailActionViewModel::NovelDetailActionViewModel(qint64 novelId)
    : m_novelId(novelId), m_bounsFireArray{QStringLiteral("100"),    QStringLiteral("500"),   QStringLiteral("1000"),
                                           QStringLiteral("5000"),   QStringLiteral("10000"), QStringLiteral("50000"),
                                           QStringLiteral("100000"), QStringLiteral("500000")}
{
}

NovelDetailActionViewModel::~NovelDetailActionViewModel()
{
    const auto cancel = [](auto &slot) {
        if (slot)
            slot->cancelAllRequests();
    };
    cancel(m_pocketsGetClient);
    cancel(m_addNovelToPocketPostClient);
    cancel(m_novelPayBonusPostClient);
    cancel(m_novelAddFavPostClient);
    cancel(m_novelAddTicketPostClient);
    cancel(m_novelAddPointPostClient);
}

template <class Client>
Client &NovelDetailActionViewModel::client(std::unique_ptr<Client> &slot)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    if (!slot) {
        slot = std::make_unique<Client>();
        slot->setDelegate(this);
    }
    return *slot;
}

QString NovelDetailActionViewModel::failureText(const HttpClientResponse &response)
{
    const QVariant message = ApiEnvelope::status(response).value(QStringLiteral("msg"));
    if (message.isValid() && !message.isNull() && !message.toString().isEmpty())
        return message.toString();
    return response.msg;
}

void NovelDetailActionViewModel::takeStoredPockets()
{
    // Every pocket kept: the store keeps the novel pockets only.
    m_pocketList = BookcaseService::sharedInstance().listOnlinePockets();
}

void NovelDetailActionViewModel::loadPockets()
{
    takeStoredPockets();
    if (!m_pocketList.isEmpty()) {
        m_loadPocket.sendNext(QStringLiteral("200"));
        return;
    }
    client(m_pocketsGetClient).loadPocketsForceOnRemote(true);
}

void NovelDetailActionViewModel::addToPocket(qint64 pocketId)
{
    client(m_addNovelToPocketPostClient)
        .addPocketNovel({{QStringLiteral("packetId"), pocketId}, {QStringLiteral("novelId"), m_novelId}});
}

void NovelDetailActionViewModel::addFavor()
{
    client(m_novelAddFavPostClient).addFav({{QStringLiteral("novelId"), m_novelId}});
}

void NovelDetailActionViewModel::addTicket(const QString &cmtBody)
{
    client(m_novelAddTicketPostClient)
        .payTicket({{QStringLiteral("novelId"), m_novelId},
                    {QStringLiteral("num"), 1},
                    {QStringLiteral("cmtBody"), cmtBody.isNull() ? QStringLiteral("") : cmtBody}});
}

void NovelDetailActionViewModel::addBouns(qint64 fireMoney)
{
    client(m_novelPayBonusPostClient)
        .payBouns({{QStringLiteral("novelId"), m_novelId}, {QStringLiteral("fireMoney"), fireMoney}});
}

void NovelDetailActionViewModel::addPoint(qint64 score)
{
    // The score request also takes the phone's 0; this form scores 1 to 10 and refuses the rest
    // as the request layer refuses parameters, unsent.
    if (score < 1 || score > NovelScoreRules::kHighest)
        return m_addPoint.sendNext(HttpClientResponse::responseParamsError().msg);
    client(m_novelAddPointPostClient).addPoint({{QStringLiteral("novelId"), m_novelId}, {QStringLiteral("point"), score}});
}

void NovelDetailActionViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    // The service refuses inside its envelope too: only an envelope that reports success
    // has kept the novel, taken the like or the bounty.
    const bool ok = response.accepted(AnswerRule::AnsweredEnvelope);
    if (client == m_pocketsGetClient.get()) {
        const std::optional<QVariantList> pockets = PocketsGetClient::pocketsOf(response);
        if (!pockets)
            return m_loadPocket.sendNext(failureText(response));
        BookcaseService::sharedInstance().saveMyPocketNovels(*pockets);
        takeStoredPockets();
        return m_loadPocket.sendNext(QStringLiteral("200"));
    }
    if (client == m_addNovelToPocketPostClient.get())
        return m_addToPocket.sendNext(ok ? QStringLiteral("201") : failureText(response));
    if (client == m_novelAddFavPostClient.get())
        return m_addFavor.sendNext(ok ? QStringLiteral("201") : failureText(response));
    // The ticket and the score are taken only from the service's own answer that accepts them.
    if (client == m_novelAddTicketPostClient.get()) {
        if (!response.accepted(AnswerRule::NetworkEnvelope))
            return m_addTicket.sendNext(failureText(response));
        AccountService::sharedInstance().reloadTicket();
        return m_addTicket.sendNext(QString::number(ApiEnvelope::httpCode(response).value_or(0)));
    }
    if (client == m_novelPayBonusPostClient.get()) {
        if (!ok)
            return m_addBouns.sendNext(failureText(response));
        AccountService::sharedInstance().reloadUserMoney();
        return m_addBouns.sendNext(QStringLiteral("201"));
    }
    if (client == m_novelAddPointPostClient.get()) {
        if (!response.accepted(AnswerRule::NetworkEnvelope))
            return m_addPoint.sendNext(failureText(response));
        m_addPoint.sendNext(QString::number(ApiEnvelope::httpCode(response).value_or(0)));
    }
}
