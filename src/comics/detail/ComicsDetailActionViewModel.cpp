/*
 * Runs the pocket, like and rating requests for one comic and turns their outcomes into short
 * texts on the matching subject. Pocket loads go through a delegate client whose answer lands in
 * httpClient, while adding, liking and rating are reactive requests kept in m_requests. A
 * successful add marks the comic and starts a forced pocket load, so both paths meet in
 * m_inPocket.
 */
#include "comics/detail/ComicsDetailActionViewModel.h"

#include "BookShelf/BookcaseService.h"
#include "account/AccountService.h"
#include "comics/detail/ComicsDetailViewModel.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicsService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/ComiscApiManager.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"

#include <algorithm>

namespace {

// Takes the message of the answer carried by the error, and falls back to the shared failure text
// when there is no answer or its message is empty.
QString failureMessage(const platform::reactive::Error &error)
{
    const auto answer = NSErrorApiResponse::apiResponse(error);
    return answer && !answer->msg.isEmpty() ? answer->msg : ComicsDetailViewModel::kFailureText;
}

// A delivered answer the service refused inside its envelope: its words, else the failure text.
QString refusalMessage(const ApiResponse &response)
{
    return response.msg.isEmpty() ? ComicsDetailViewModel::kFailureText : response.msg;
}

} // namespace

ComicsDetailActionViewModel::ComicsDetailActionViewModel(qint64 comicId) : m_comicId(comicId)
{
    checkComicsPocket();
}

ComicsDetailActionViewModel::~ComicsDetailActionViewModel()
{
    // The handlers capture this or refer to a member subject, so they are cut off before the
    // members go.
    for (platform::reactive::Disposable &request : m_requests)
        request.dispose();
}

bool ComicsDetailActionViewModel::storedPocketListsComic() const
{
    // With nobody signed in the comic counts as not collected, whatever the store holds.
    if (!AccountService::currentAccount())
        return false;
    const auto comics = ComicsService::sharedInstance().listAllComics();
    return std::any_of(comics.cbegin(), comics.cend(), [this](const std::shared_ptr<ComicsDetailModel> &comic) {
        return comic && comic->comicId == m_comicId;
    });
}

void ComicsDetailActionViewModel::checkComicsPocket()
{
    // This overwrites the mark in both directions, while httpClient can only raise it.
    m_inPocket = storedPocketListsComic();
}

void ComicsDetailActionViewModel::loadPockets()
{
    m_comicsPocket = ComicsService::sharedInstance().comicsPocket();
    // A stored pocket needs no request; otherwise the load is forced and the signal waits for
    // httpClient.
    if (m_comicsPocket)
        m_loadPocketSignal.sendNext(QStringLiteral("200"));
    else
        loadPocket(true);
}

void ComicsDetailActionViewModel::loadPocket(bool force)
{
    // The client is made on first use and kept, so later loads reuse it and httpClient can
    // recognise it by its address.
    if (!m_pocketsGetClient) {
        m_pocketsGetClient = std::make_unique<PocketsGetClient>();
        m_pocketsGetClient->setDelegate(this);
    }
    m_pocketsGetClient->loadPocketsForceOnRemote(force);
}

void ComicsDetailActionViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_pocketsGetClient.get())
        return;
    if (const std::optional<QVariantList> pockets = PocketsGetClient::pocketsOf(response)) {
        // Saving comes before the two reads below, so that they can see the new pockets.
        BookcaseService::sharedInstance().saveMyPocketNovels(*pockets);
        m_comicsPocket = ComicsService::sharedInstance().comicsPocket();
        // Knowing the pockets is not having collected the comic: only a pocket that
        // lists it (or an add that succeeded) marks it, and nothing takes a mark away.
        m_inPocket = m_inPocket || storedPocketListsComic();
        m_loadPocketSignal.sendNext(QStringLiteral("200"));
        return;
    }
    // Without a pocket list in the answer, the envelope's message is told, or the response's own
    // when that one is empty.
    const QString statusMessage = ApiEnvelope::message(response);
    m_loadPocketSignal.sendNext(statusMessage.isEmpty() ? response.msg : statusMessage);
}

void ComicsDetailActionViewModel::addToPocket(qint64 pocketId)
{
    m_requests << ComiscApiManager::addComics(m_comicId, pocketId)
                      .subscribe(
                          [this](const ApiResponse &response) {
                              if (!response.accepted(AnswerRule::EnvelopeElseHttpStatus))
                                  return m_addToPocketSignal.sendNext(refusalMessage(response));
                              // The mark is set at once and does not wait for the pocket load,
                              // which reports separately on loadPocketSignal.
                              m_inPocket = true;
                              loadPocket(true);
                              m_addToPocketSignal.sendNext(QStringLiteral("201"));
                          },
                          [this](const platform::reactive::Error &error) {
                              m_addToPocketSignal.sendNext(failureMessage(error));
                          });
}

void ComicsDetailActionViewModel::post(platform::reactive::Subject<QString> &subject,
                                       const platform::reactive::Signal<ApiResponse> &request)
{
    // The handlers hold the subject by reference, which works because post is given member
    // subjects, and these live until after the destructor has disposed the requests.
    m_requests << request.subscribe(
        // Delivered is not taken: a 200 may still refuse the like or the score in its envelope.
        [&subject](const ApiResponse &response) {
            subject.sendNext(response.accepted(AnswerRule::EnvelopeElseHttpStatus) ? QStringLiteral("201")
                                                                                   : refusalMessage(response));
        },
        [&subject](const platform::reactive::Error &error) { subject.sendNext(failureMessage(error)); });
}

void ComicsDetailActionViewModel::addFavor()
{
    post(m_addFavorSignal, ComiscApiManager::addFavs4Comics(m_comicId));
}

void ComicsDetailActionViewModel::addPoint(qint64 score)
{
    post(m_addPointSignal, ComiscApiManager::addPoint4Comics(m_comicId, score));
}
