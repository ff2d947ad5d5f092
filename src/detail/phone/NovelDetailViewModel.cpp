/*
 * Loads one novel's details and everything hanging off them, keeps the results in fields and posts
 * the reader's actions. Each request object is created on first use by client(), which makes this
 * class its delegate, so all their answers come back through httpClient. There the sender's
 * address picks the branch: a load stores its data and reports, and a sender that matches no load
 * goes on to handleAction. A details answer drives the rest: fillData starts the author and
 * may-like loads, and loadData2 follows. The audio edition takes its own path, through a cache and
 * a subscription held in m_audioLoad.
 */
#include "detail/phone/NovelDetailViewModel.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/HistoryService.h"
#include "account/AccountService.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/CommentRequests.h"
#include "data/api/requests/NovelRequests.h"
#include "data/api/requests/UserRequests.h"
#include "foundation/values/NSDateExtension.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "library/records/NovelCoverFile.h"
#include "platform/Dispatch.h"
#include "reader/engine/data/Novel.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

#include <array>

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace {

const QString kCode = QStringLiteral("code");
const QString kMsg = QStringLiteral("msg");
const QString kNovelId = QStringLiteral("novelId");

QVariantMap success()
{
    return {{kCode, 1}};
}

QVariantMap failure(const HttpClientResponse &response)
{
    return {{kCode, -1}, {kMsg, NovelDetailViewModel::failureMessage(response)}};
}

// Scales the configured minutes for setCacheTime: 5 minutes are passed as 300.
double minutesTimes60(double minutes)
{
    return minutes * 60;
}

// The text before the first "T" of a service time: its date.
QString datePart(const QString &time)
{
    // indexOf gives -1 when there is no "T"; the text then comes back whole.
    const qsizetype at = time.indexOf(QLatin1Char('T'));
    return at < 0 ? time : time.left(at);
}

} // namespace

// The pocketed flag and the first pocket list come from what the shelf already holds, so both have
// values before an answer arrives.
NovelDetailViewModel::NovelDetailViewModel(qint64 novelId) : m_novelId(novelId)
{
    BookcaseService &bookcase = BookcaseService::sharedInstance();
    for (const std::shared_ptr<Novel> &kept : bookcase.listAllNovels()) {
        if (kept && kept->novelId == novelId)
            m_pocketed = true;
    }
    m_pocketList.setValue(bookcase.listOnlinePockets());
    loadData();
}

NovelDetailViewModel::~NovelDetailViewModel()
{
    close();
}

// Level 0 gives 100, level 3 gives 5000 and level 7 gives 500000; -1 and 8 lie outside the table
// and give 100. The range is tested before the cast to size_t, which would turn a negative level
// into a huge index.
qint64 NovelDetailViewModel::bountyAmount(qint64 payLevel)
{
    static constexpr std::array<qint64, 8> amounts{100, 500, 1000, 5000, 10000, 50000, 100000, 500000};
    return payLevel >= 0 && payLevel < qint64(amounts.size()) ? amounts[size_t(payLevel)] : amounts[0];
}

QString NovelDetailViewModel::failureMessage(const HttpClientResponse &response)
{
    const QVariantMap status = ApiEnvelope::status(response);
    const QVariant message = status.value(kMsg);
    // A "msg" that is present but null is treated like a missing one, so the texts below still
    // apply.
    if (message.isValid() && !message.isNull())
        return message.toString();
    const LocaleService &locale = LocaleService::sharedInstance();
    if (response.responseType == HttpClientResponse::NoNetwork)
        return locale.localString(QStringLiteral("没有网络"));
    return locale.localString(QStringLiteral("未知错误"));
}

// Hands out the request object of a slot, creating it on the first call and reusing it afterwards.
// The address must stay the same while a request runs, because httpClient recognises an answer by
// comparing the sender with these slots. An unused slot stays null.
template <class Client>
Client &NovelDetailViewModel::client(std::unique_ptr<Client> &slot)
{
    // Creation and the null test have no lock, so calls have to stay on one thread; Q_ASSERT
    // checks this in debug builds only.
    Q_ASSERT(platform::Dispatch::isMainThread());
    if (!slot) {
        slot = std::make_unique<Client>();
        slot->setDelegate(this);
    }
    return *slot;
}

// --- Loads ------------------------------------------------------------------------------

void NovelDetailViewModel::loadData()
{
    loadDetails(false);
    loadAudio(false);
}

// Runs after every details answer, the failed ones included, and so also after the forced details
// reload that follows a successful action.
void NovelDetailViewModel::loadData2()
{
    loadNovelLongCmt(false);
    loadNovelShortCmt(false);
    loadShortCmtCountOnRemote(false);
    loadLongCmtCountOnRemote(false);
    loadFansOnRemote(false);
}

// The cache time is set again before each load, here and in the loads below, so a changed setting
// takes effect on a request object that already exists.
void NovelDetailViewModel::loadDetails(bool force)
{
    auto &request = client(m_novelsDetailsGetClient);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfNovelInfo()));
    request.loadNovels(m_novelId, force);
}

void NovelDetailViewModel::loadAuthorInfo(qint64 authorId, bool onRemote)
{
    auto &request = client(m_authorsGetClient);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfAuthorInfo()));
    request.load(authorId, onRemote);
}

void NovelDetailViewModel::loadAuthorNovels(qint64 authorId, bool onRemote)
{
    auto &request = client(m_authorNovelGetClient);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfAuthorInfo()));
    request.loadAuthorNovels(authorId, onRemote);
}

// Shares its request object with loadAuthorNovels, so either answer lands in m_authorNovels and is
// reported with code 3. It serves novels whose author id is -1, where only the name is known.
void NovelDetailViewModel::loadAuthorNovelsByName(const QString &authorName, bool onRemote)
{
    auto &request = client(m_authorNovelGetClient);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfAuthorInfo()));
    request.loadAuthorNovelsWithName(authorName, onRemote);
}

void NovelDetailViewModel::loadMayLikeNovels(qint64 typeId, bool onRemote)
{
    auto &request = client(m_mayLikeClint);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfMayLike()));
    request.loadDataWith({{QStringLiteral("maylike"), QStringLiteral("1")},
                          {QStringLiteral("size"), 9},
                          {QStringLiteral("filter"), QStringLiteral("recom")},
                          {QStringLiteral("tid"), typeId},
                          {QStringLiteral("fields"), QStringLiteral("novelId,novelName,novelCover,typeId,authorName")}},
                         onRemote);
}

void NovelDetailViewModel::loadNovelShortCmt(bool force)
{
    auto &request = client(m_novelShortCmtGetClient);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfNovelCmt()));
    // Two is also the most short comments that NovelDetailTable::commentsShown allows; raising one
    // limit alone does not show more rows.
    request.loadCmt({{kNovelId, m_novelId}, {QStringLiteral("size"), 2}}, force);
}

void NovelDetailViewModel::loadNovelLongCmt(bool force)
{
    auto &request = client(m_novelLongCmtGetClient);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfNovelCmt()));
    // One review is fetched, matching the single review row of NovelDetailTable.
    request.loadLongCmt({{kNovelId, m_novelId}, {QStringLiteral("size"), 1}}, force);
}

// The comment list is limited to two entries and cannot tell how many exist, so the total is a
// request of its own. The long comments work the same way.
void NovelDetailViewModel::loadShortCmtCountOnRemote(bool)
{
    auto &request = client(m_novelShortCmtCoutHeadClient);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfNovelCmt()));
    request.loadCmtCount({{kNovelId, m_novelId}});
}

void NovelDetailViewModel::loadLongCmtCountOnRemote(bool)
{
    auto &request = client(m_novelLongCmtCoutHeadClient);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfNovelCmt()));
    request.loadCmtCount({{kNovelId, m_novelId}});
}

void NovelDetailViewModel::loadFansOnRemote(bool force)
{
    auto &request = client(m_novelFansGetClient);
    request.setCacheTime(minutesTimes60(ApiCacheTimeService::sharedInstance().minutesOfFans()));
    request.loadFans(m_novelId, 0, 10, force);
}

// Takes an album from the cache or from the network alike, so both fill the same fields.
void NovelDetailViewModel::applyAlbum(const QVariantMap &album)
{
    m_hasAudio = true;
    m_albumId = intForKey(album, QStringLiteral("albumId"));
    const QString updated = stringForKey(album, QStringLiteral("lastUpdateTime"));
    // An album without an update time leaves the former date in place.
    if (!updated.isNull())
        m_audioLastUpdateTime = datePart(updated);
    // The chapter count sits one level down; a missing "expand" turns into an empty map here.
    m_audioCount = intForKey(album.value(QStringLiteral("expand")).toMap(), QStringLiteral("chapterCount"));
}

// A cached album is applied at once and, unless online is set, ends the load. With online set it
// still fills the fields first and the network answer replaces it later. An empty cache goes to
// the network in either case.
void NovelDetailViewModel::loadAudio(bool online)
{
    const QVariantMap cached = AudioApiManager::loadAlbumsCacheWithNovelId(m_novelId);
    if (!cached.isEmpty()) {
        applyAlbum(cached);
        if (!online)
            return;
    }
    loadAudioOnline();
}

void NovelDetailViewModel::loadAudioOnline()
{
    // Drops the subscription of an earlier load, so two overlapping loads do not both write the
    // audio fields.
    m_audioLoad.dispose();
    const QObject *guard = lifeGuard();
    m_audioLoad = AudioApiManager::loadAlbumsWithNovelId(m_novelId, QStringLiteral("chaptercount"))
                      .deliverOnMainThread()
                      .subscribe([this, guard](const ApiResponse &answer) {
                          if (!guard)
                              return;
                          const QVariantMap album = ApiEnvelope::dataMap(answer);
                          // A novel without an audio edition answers without an album.
                          if (album.isEmpty())
                              return;
                          applyAlbum(album);
                          // Stored as received, so that the next loadAudio can pass it through
                          // applyAlbum again.
                          AudioApiManager::saveAlbumsCache(album, m_novelId);
                      });
}

void NovelDetailViewModel::reloadOnline()
{
    // The request objects are the main thread's: the refresh hops there before it
    // touches them, whatever thread the pull started on.
    platform::Dispatch::mainAsync(lifeGuard(), [this] {
        loadDetails(true);
        loadNovelLongCmt(true);
        loadNovelShortCmt(true);
        loadShortCmtCountOnRemote(true);
        loadLongCmtCountOnRemote(true);
        loadFansOnRemote(true);
        loadAudio(true);
        // Uses the ids of the last usable details. Before those arrive both ids are 0 and these
        // loads are left out; fillData starts them once the details are in.
        if (m_authorId > 0) {
            loadAuthorInfo(m_authorId, true);
            loadAuthorNovels(m_authorId, true);
        } else if (m_authorId == -1 && !m_authorName.isNull()) {
            loadAuthorNovelsByName(m_authorName, true);
        }
        if (m_typeId > 0)
            loadMayLikeNovels(m_typeId, true);
    });
}

void NovelDetailViewModel::sendbackNovelViews()
{
    // The shelf's request objects are the main thread's; the report only waits for the
    // page to be under way, and its network work is asynchronous anyway.
    const qint64 novelId = m_novelId;
    // The task captures a copy of the id instead of this, so it reads no member when it runs.
    platform::Dispatch::mainAsync(lifeGuard(),
                                  [novelId] { BookcaseService::sharedInstance().sendbackNovelViewChapter(novelId, 0); });
}

// The destructor runs this too, so it may run twice. The request objects are cancelled but kept,
// and a later load would use them again.
void NovelDetailViewModel::close()
{
    m_audioLoad.dispose();
    const auto cancel = [](auto &slot) {
        // Slots are filled on first use, so those of actions never taken are still null.
        if (slot)
            slot->cancelAllRequests();
    };
    cancel(m_novelsDetailsGetClient);
    cancel(m_authorNovelGetClient);
    cancel(m_authorsGetClient);
    cancel(m_mayLikeClint);
    cancel(m_novelLongCmtGetClient);
    cancel(m_novelShortCmtGetClient);
    cancel(m_novelFansGetClient);
    cancel(m_novelLongCmtCoutHeadClient);
    cancel(m_novelShortCmtCoutHeadClient);
    cancel(m_pocketsGetClient);
    cancel(m_addNovelToPocketPostClient);
    cancel(m_novelAddFavPostClient);
    cancel(m_novelPayBonusPostClient);
    cancel(m_novelAddTicketPostClient);
    cancel(m_novelAddPointPostClient);
}

// Despite the name it carries failures too, marked by type -1. A report sent before the page has
// set its block is dropped.
void NovelDetailViewModel::sendLoadSuccess(const Report &report)
{
    if (m_loadSuccessBlock)
        m_loadSuccessBlock(report);
}

// A failed load is announced twice: first on loadFailSignal with an empty text, then as a section
// report with type -1.
void NovelDetailViewModel::reportLoad(qint64 code, bool ok)
{
    if (!ok)
        m_loadFail.sendNext(QString());
    sendLoadSuccess({{kCode, code}, {QStringLiteral("type"), ok ? 1 : -1}});
}

// Copies a details answer into the fields and starts the loads that depend on it. The caller has
// already checked that the answer carries this page's novel id.
void NovelDetailViewModel::fillData(const QVariantMap &data)
{
    const QVariantMap expand = data.value(QStringLiteral("expand")).toMap();
    m_authorId = intForKey(data, QStringLiteral("authorId"));
    m_authorName = stringForKey(data, QStringLiteral("authorName"));
    m_charCount = intForKey(data, QStringLiteral("charCount"));
    m_typeId = intForKey(data, QStringLiteral("typeId"));
    m_isFinish = intForKey(data, QStringLiteral("isFinish"));
    m_lastUpdateTime = NSDateExtension::dateFromISO8601String(stringForKey(data, QStringLiteral("lastUpdateTime")));
    m_markCount = intForKey(data, QStringLiteral("markCount"));
    m_novelCover = stringForKey(data, QStringLiteral("novelCover"));
    m_point = NSDictionaryExtension::floatForKey(data, QStringLiteral("point"));
    m_signStatus = stringForKey(data, QStringLiteral("signStatus"));
    m_viewTimes = intForKey(data, QStringLiteral("viewTimes"));
    m_fav = intForKey(expand, QStringLiteral("fav"));
    m_intro = stringForKey(expand, QStringLiteral("intro"));
    m_tags = expand.value(QStringLiteral("tags")).toList();
    m_ticket = intForKey(expand, QStringLiteral("ticket"));
    m_typeName = stringForKey(expand, QStringLiteral("typeName"));
    m_pointCount = intForKey(expand, QStringLiteral("pointCount"));
    // Set after the plain fields, so a follower of the name that reads them finds the new values.
    // novel() still returns the former object at this point, or null on the first answer.
    m_novelName.setValue(stringForKey(data, QStringLiteral("novelName")));

    // An id above 0 loads the author and the works by id; -1 with a name loads only the works, by
    // name; anything else loads neither.
    if (m_authorId > 0) {
        loadAuthorInfo(m_authorId, false);
        loadAuthorNovels(m_authorId, false);
    } else if (m_authorId == -1 && !m_authorName.isNull()) {
        loadAuthorNovelsByName(m_authorName, false);
    }
    if (m_typeId > 0)
        loadMayLikeNovels(m_typeId, false);

    // A new object for each details answer: whoever holds the earlier shared pointer keeps the
    // earlier data.
    m_novel = std::make_shared<Novel>(NovelRecord::build(data));
    const Novel &novel = *m_novel;
    AppService::addNovelToSpotlight(
        {{QStringLiteral("novel"), novel.novelId, novel.novelName, novel.intro, NovelCoverFile::path(novel), {}}});
    // Runs for every usable details answer, so also for the reloads after actions and not just
    // once per visit.
    HistoryService::sharedInstance().addNovel(novel);
}

// Finds out which request answered by comparing addresses with the slots. A failed list or author
// load leaves the former values in place, so a failed refresh does not empty a section that was
// already filled.
void NovelDetailViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    const bool ok = response.accepted(AnswerRule::AnsweredEnvelope);
    // A total comes in a header, without a body to judge: that an answer came is all.
    const bool counted = response.isAnswer();
    if (client == m_novelsDetailsGetClient.get()) {
        m_loadNovel.sendNext(true);
        const QVariantMap data = ApiEnvelope::data(response).toMap();
        // An answer without a novel of this id has nothing to show: it ends the page's
        // loading state like a failure, with a word for the reader.
        const bool usable = ok && intForKey(data, kNovelId) == m_novelId;
        if (usable) {
            fillData(data);
            sendLoadSuccess({{kCode, 1}, {QStringLiteral("type"), 1}});
        } else {
            m_loadFail.sendNext(ok ? LocaleService::sharedInstance().localString(QStringLiteral("小说信息暂时无法显示"))
                                   : QString());
            sendLoadSuccess({{kCode, 1}, {QStringLiteral("type"), -1}});
        }
        // Placed outside the branch, so comments and fans load even when the details could not be
        // used.
        loadData2();
        return;
    }
    if (client == m_authorsGetClient.get()) {
        if (ok) {
            const AuthorsGetClient::Author author = AuthorsGetClient::authorOf(response);
            m_avatar = author.avatar;
            m_introduce = author.introduce;
        }
        return reportLoad(2, ok);
    }
    if (client == m_authorNovelGetClient.get()) {
        if (ok)
            m_authorNovels = ApiEnvelope::data(response).toList();
        return reportLoad(3, ok);
    }
    if (client == m_mayLikeClint.get()) {
        if (ok)
            m_mayLikeNovels = ApiEnvelope::data(response).toList();
        return reportLoad(4, ok);
    }
    if (client == m_novelShortCmtGetClient.get()) {
        if (ok)
            m_shortCmtList = ApiEnvelope::data(response).toList();
        return reportLoad(5, ok);
    }
    if (client == m_novelLongCmtGetClient.get()) {
        if (ok)
            m_longCmtList = ApiEnvelope::data(response).toList();
        return reportLoad(6, ok);
    }
    if (client == m_novelLongCmtCoutHeadClient.get()) {
        // A failed total reaches only loadFailSignal, without a section report, and the former
        // total stays.
        if (!counted)
            return m_loadFail.sendNext(QString());
        // A negative total is stored as 0, so the getter does not return less than that.
        m_longCmtCount = std::max<qint64>(response.totalCount(), 0);
        return;
    }
    if (client == m_novelShortCmtCoutHeadClient.get()) {
        if (!counted)
            return m_loadFail.sendNext(QString());
        m_shortCmtCount = std::max<qint64>(response.totalCount(), 0);
        // Reports directly because failure has already returned above; only the short-comment
        // total sends a report.
        return sendLoadSuccess({{kCode, 8}, {QStringLiteral("type"), 1}});
    }
    if (client == m_novelFansGetClient.get()) {
        if (ok)
            m_fansList = ApiEnvelope::data(response).toList();
        return reportLoad(9, ok);
    }
    // No load matched, so the sender belongs to an action or to the pocket list.
    handleAction(client, response);
}

// --- Actions ------------------------------------------------------------------------------

void NovelDetailViewModel::openActionWindow(qint64 type)
{
    // A like needs no input from the reader and is posted at once; the other types are left to the
    // page's block to open their window.
    if (type == NovelDetailAction::Like) {
        addFav();
        return;
    }
    if (m_openActionWindowBlock)
        m_openActionWindowBlock(type);
}

void NovelDetailViewModel::closeActionWindow()
{
    if (m_closeActionWindowBlock)
        m_closeActionWindowBlock();
}

void NovelDetailViewModel::loadPocket(bool force)
{
    client(m_pocketsGetClient).loadPocketsForceOnRemote(force);
}

void NovelDetailViewModel::addToPocket(qint64 pocketId)
{
    // The pocket's id travels under the key "packetId", not under the parameter's name.
    client(m_addNovelToPocketPostClient).addPocketNovel({{QStringLiteral("packetId"), pocketId}, {kNovelId, m_novelId}});
}

void NovelDetailViewModel::addFav()
{
    client(m_novelAddFavPostClient).addFav({{kNovelId, m_novelId}});
}

void NovelDetailViewModel::updatePayLevel(qint64 level)
{
    // Setting an equal level is skipped, so followers hear only real changes.
    if (m_payLevel.value() != level)
        m_payLevel.setValue(level);
}

// Sends the amount, not the level: the initial level 0 posts 100, level 2 posts 1000.
void NovelDetailViewModel::addBouns()
{
    client(m_novelPayBonusPostClient)
        .payBouns({{kNovelId, m_novelId},
                   {QStringLiteral("fireMoney"), bountyAmount(m_payLevel.value())},
                   {QStringLiteral("cmtBody"), QLatin1String("")}});
}

void NovelDetailViewModel::addTicket(const QString &comment)
{
    client(m_novelAddTicketPostClient)
        .payTicket({{kNovelId, m_novelId},
                    {QStringLiteral("num"), 1},
                    {QStringLiteral("cmtBody"), comment.isNull() ? QLatin1String("") : comment}});
}

void NovelDetailViewModel::updateScore(qint64 score)
{
    if (m_score.value() != score)
        m_score.setValue(score);
}

// Posts the score held at this moment, which is 6 until updateScore changes it.
void NovelDetailViewModel::addPoint()
{
    client(m_novelAddPointPostClient).addPoint({{kNovelId, m_novelId}, {QStringLiteral("point"), m_score.value()}});
}

// Handles the answers of the pocket list and of the posted actions. Each branch sends its result
// on its own subject; on failure it returns before any counter, flag or reload, so a refused
// action leaves the fields as they were.
void NovelDetailViewModel::handleAction(BaseHttpClient *client, const HttpClientResponse &response)
{
    // The service refuses inside its envelope too: only an envelope that reports success
    // has kept the novel, taken the like or the bounty.
    const bool ok = response.accepted(AnswerRule::AnsweredEnvelope);
    // The ticket and the score are taken only from the service's own answer.
    const bool fromNetwork = response.accepted(AnswerRule::NetworkEnvelope);
    // Only status 201 raises the local counters below; another accepted answer is still a success
    // but adds nothing.
    const bool created = ApiEnvelope::httpCode(response) == 201;
    if (client == m_pocketsGetClient.get()) {
        const std::optional<QVariantList> pockets = PocketsGetClient::pocketsOf(response);
        // No value means the answer could not be used; an empty list is a valid answer and goes on
        // to be stored.
        if (!pockets) {
            m_loadFail.sendNext(QString());
            return m_pocketLoad.sendNext(failure(response));
        }
        BookcaseService &bookcase = BookcaseService::sharedInstance();
        // Saved first and then read back from the shelf, so pocketList matches the stored state by
        // the time success is sent.
        bookcase.saveMyPocketNovels(*pockets);
        m_pocketList.setValue(bookcase.listOnlinePockets());
        return m_pocketLoad.sendNext(success());
    }
    if (client == m_addNovelToPocketPostClient.get()) {
        if (!ok)
            return m_addToPocket.sendNext(failure(response));
        m_addToPocket.sendNext(success());
        m_addCountUp.sendNext(NovelDetailAction::Favourite);
        loadDetails(true);
        // The fresh pocket list returns through the first branch of this method, so
        // pocketLoadSignal fires as well.
        loadPocket(true);
        m_pocketed = true;
        return;
    }
    if (client == m_novelAddFavPostClient.get()) {
        if (!ok)
            return m_addMark.sendNext(failure(response));
        loadDetails(true);
        m_addMark.sendNext(success());
        m_addCountUp.sendNext(NovelDetailAction::Like);
        return;
    }
    if (client == m_novelPayBonusPostClient.get()) {
        if (!ok)
            return m_payBouns.sendNext(failure(response));
        m_payBouns.sendNext(success());
        AccountService &account = AccountService::sharedInstance();
        // The bounty is paid from the account, so its balances are fetched again along with the
        // novel's figures.
        account.reloadUserMoney();
        account.reloadTicket();
        loadNovelShortCmt(true);
        loadDetails(true);
        return;
    }
    if (client == m_novelAddTicketPostClient.get()) {
        if (!fromNetwork)
            return m_payTicket.sendNext(failure(response));
        // Bridges the time until the details reloaded below arrive: 41 becomes 42 here, and
        // fillData then overwrites it with the service's number. Success is sent after the
        // increment, so a listener reading ticket() sees it.
        if (created)
            ++m_ticket;
        AccountService::sharedInstance().reloadTicket();
        loadDetails(true);
        loadNovelShortCmt(true);
        m_payTicket.sendNext(success());
        return;
    }
    if (client == m_novelAddPointPostClient.get()) {
        if (!fromNetwork)
            return m_addPoint.sendNext(failure(response));
        // The same interim step for the number of ratings, replaced by the next usable details.
        if (created)
            ++m_pointCount;
        loadDetails(true);
        m_addPoint.sendNext(success());
    }
}
