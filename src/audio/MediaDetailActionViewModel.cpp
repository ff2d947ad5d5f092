#include "audio/MediaDetailActionViewModel.h"

#include "BookShelf/BookcaseService.h"
#include "account/AccountService.h"
#include "audio/AlbumService.h"
#include "audio/MediaDetailMainViewModel.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"

#include <QPointer>

#include <algorithm>

namespace {

QString failureMessage(const platform::reactive::Error &error)
{
    const auto answer = NSErrorApiResponse::apiResponse(error);
    return answer && !answer->msg.isEmpty() ? answer->msg : MediaDetailMainViewModel::kFailureText;
}

// A delivered answer the service refused inside its envelope: its words, else the failure text.
QString refusalMessage(const ApiResponse &response)
{
    return response.msg.isEmpty() ? MediaDetailMainViewModel::kFailureText : response.msg;
}

} // namespace

MediaDetailActionViewModel::MediaDetailActionViewModel(qint64 albumId)
    : MediaDetailActionViewModel(albumId, AlbumService::sharedInstance())
{
}

MediaDetailActionViewModel::MediaDetailActionViewModel(qint64 albumId, AlbumService &store)
    : m_albumId(albumId), m_store(store)
{
    checkAlbumPocket();
}

MediaDetailActionViewModel::~MediaDetailActionViewModel()
{
    for (platform::reactive::Disposable &request : m_requests)
        request.dispose();
}

bool MediaDetailActionViewModel::storedPocketListsAlbum()
{
    if (!AccountService::currentAccount())
        return false;
    const QList<Album> albums = m_store.listAllAlbums();
    return std::any_of(albums.cbegin(), albums.cend(), [this](const Album &album) { return album.albumId == m_albumId; });
}

void MediaDetailActionViewModel::checkAlbumPocket()
{
    m_inPocket = storedPocketListsAlbum();
}

void MediaDetailActionViewModel::loadPockets()
{
    m_albumPocket = m_store.albumPocket();
    if (m_albumPocket)
        m_loadPocketSignal.sendNext(QStringLiteral("200"));
    else
        loadPocket(true);
}

void MediaDetailActionViewModel::loadPocket(bool force)
{
    if (!m_pocketsGetClient) {
        m_pocketsGetClient = std::make_unique<PocketsGetClient>();
        m_pocketsGetClient->setDelegate(this);
    }
    m_pocketsGetClient->loadPocketsForceOnRemote(force);
}

void MediaDetailActionViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_pocketsGetClient.get())
        return;
    if (const std::optional<QVariantList> pockets = PocketsGetClient::pocketsOf(response)) {
        BookcaseService::sharedInstance().saveMyPocketNovels(*pockets);
        m_albumPocket = m_store.albumPocket();
        // Once collected, always collected while the page lives; a stale pocket list
        // does not take the mark away again.
        m_inPocket = m_inPocket || storedPocketListsAlbum();
        m_loadPocketSignal.sendNext(QStringLiteral("200"));
        return;
    }
    const QString statusMessage = ApiEnvelope::message(response);
    m_loadPocketSignal.sendNext(statusMessage.isEmpty() ? response.msg : statusMessage);
}

void MediaDetailActionViewModel::addToPocket(qint64 pocketId)
{
    if (m_inPocket) {
        m_addToPocketSignal.sendNext(QString());
        return;
    }
    const QPointer<const QObject> guard(m_lifetime.guard());
    m_requests << AudioApiManager::addAlbums(m_albumId, pocketId)
                      .subscribe(
                          [this, guard](const ApiResponse &response) {
                              if (!guard)
                                  return;
                              if (!response.accepted(AnswerRule::EnvelopeElseHttpStatus)) {
                                  m_addToPocketSignal.sendNext(refusalMessage(response));
                                  return;
                              }
                              m_inPocket = true;
                              loadPocket(true);
                              m_addToPocketSignal.sendNext(QStringLiteral("201"));
                          },
                          [this, guard](const platform::reactive::Error &error) {
                              if (guard)
                                  m_addToPocketSignal.sendNext(failureMessage(error));
                          });
}

void MediaDetailActionViewModel::addFavor()
{
    const QPointer<const QObject> guard(m_lifetime.guard());
    m_requests << AudioApiManager::addFavs4Albums(m_albumId).subscribe(
        [this, guard](const ApiResponse &response) {
            if (!guard)
                return;
            // Delivered is not taken: a 200 may still refuse the like in its envelope.
            m_addFavorSignal.sendNext(response.accepted(AnswerRule::EnvelopeElseHttpStatus) ? QStringLiteral("201")
                                                                                            : refusalMessage(response));
        },
        [this, guard](const platform::reactive::Error &error) {
            if (guard)
                m_addFavorSignal.sendNext(failureMessage(error));
        });
}
