#pragma once
// Everything the phone detail page shows about one novel, and the actions on it.
//
// Loading starts in the constructor: the details (cache allowed) and the audio edition.
// Every details answer then starts the second wave (comments, totals, fans) and, from
// the details, the author and may-like loads. Each answer lands in a property and the
// page hears which part changed through a section report {"code": n, "type": 1 or -1}:
//   1 details, 2 author, 3 author's works, 4 may-like, 5 short comments,
//   6 long comments, 8 short-comment total, 9 fans. The long-comment total and the
//   audio edition report nothing; the page reads them at its next reload.
// Details that answer without a usable novel object count as a failed details load,
// so the page ends its loading state and says so instead of waiting.
//
// Actions (types 1 favourite into a pocket, 2 like, 3 bounty, 4 monthly ticket,
// 5 score) send their result as {"code": 1} or {"code": -1, "msg": text} on their
// own subject; a successful action reloads the details (forced) and what it changed.
//
// Main thread only: request answers arrive there, and the pull-to-refresh, which the
// page starts from anywhere, hops there before it touches the request objects.

#include "BookShelf/ShelfRecords.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

class AuthorNovelGetClient;
class AuthorsGetClient;
class NovelFansGetClient;
class NovelLongCmtCoutHeadClient;
class NovelLongCmtGetClient;
class NovelShortCmtCoutHeadClient;
class NovelShortCmtGetClient;
class NovelsDetailsGetClient;
class NovelsGetClient;
class PocketsGetClient;
class AddNovelToPocketPostClient;
class NovelAddFavPostClient;
class NovelPayBonusPostClient;
class NovelAddTicketPostClient;
class NovelAddPointPostClient;
class Novel;

namespace NovelDetailAction {
inline constexpr qint64 Favourite = 1;
inline constexpr qint64 Like = 2;
inline constexpr qint64 Bounty = 3;
inline constexpr qint64 Ticket = 4;
inline constexpr qint64 Score = 5;
} // namespace NovelDetailAction

class NovelDetailViewModel : public HttpClientDelegate {
public:
    using Report = QVariantMap;
    template <class T>
    using Subject = platform::reactive::Subject<T>;

    // Starts loading at once.
    explicit NovelDetailViewModel(qint64 novelId);
    ~NovelDetailViewModel() override;

    // The coupons a bounty of each level gives; any other level gives the first.
    static qint64 bountyAmount(qint64 payLevel);

    // --- Novel facts (from the details) ---------------------------------------------
    qint64 novelId() const { return m_novelId; }
    // Null until the details arrived.
    std::shared_ptr<Novel> novel() const { return m_novel; }
    qint64 authorId() const { return m_authorId; }
    QString authorName() const { return m_authorName; }
    // Every details answer sets it; the page's title follows it.
    const platform::reactive::Property<QString> &novelName() const { return m_novelName; }
    qint64 charCount() const { return m_charCount; }
    qint64 fav() const { return m_fav; }
    QString intro() const { return m_intro; }
    QVariantList tags() const { return m_tags; }
    qint64 ticket() const { return m_ticket; }
    QString typeName() const { return m_typeName; }
    qint64 typeId() const { return m_typeId; }
    qint64 isFinish() const { return m_isFinish; }
    QDateTime lastUpdateTime() const { return m_lastUpdateTime; }
    qint64 markCount() const { return m_markCount; }
    QString novelCover() const { return m_novelCover; }
    double point() const { return m_point; }
    QString signStatus() const { return m_signStatus; }
    qint64 viewTimes() const { return m_viewTimes; }
    qint64 pointCount() const { return m_pointCount; }

    // --- Second wave ----------------------------------------------------------------
    QString avatar() const { return m_avatar; }
    QString introduce() const { return m_introduce; }
    QVariantList authorNovels() const { return m_authorNovels; }
    QVariantList mayLikeNovels() const { return m_mayLikeNovels; }
    QVariantList shortCmtList() const { return m_shortCmtList; }
    QVariantList longCmtList() const { return m_longCmtList; }
    QVariantList fansList() const { return m_fansList; }
    qint64 shortCmtCount() const { return m_shortCmtCount; }
    qint64 longCmtCount() const { return m_longCmtCount; }

    // --- Audio edition --------------------------------------------------------------
    bool hasAudio() const { return m_hasAudio; }
    qint64 audioCount() const { return m_audioCount; }
    qint64 albumId() const { return m_albumId; }
    QString audioLastUpdateTime() const { return m_audioLastUpdateTime; }

    // --- Loads ----------------------------------------------------------------------
    void loadData();
    void loadData2();
    void loadDetails(bool force);
    void loadAuthorInfo(qint64 authorId, bool onRemote);
    void loadAuthorNovels(qint64 authorId, bool onRemote);
    void loadAuthorNovelsByName(const QString &authorName, bool onRemote);
    void loadMayLikeNovels(qint64 typeId, bool onRemote);
    void loadNovelShortCmt(bool force);
    void loadNovelLongCmt(bool force);
    void loadShortCmtCountOnRemote(bool force);
    void loadLongCmtCountOnRemote(bool force);
    void loadFansOnRemote(bool force);
    void loadAudio(bool online);
    void loadAudioOnline();
    // Pull-to-refresh: everything again from the network.
    void reloadOnline();
    // Reports the visit to the reading positions (chapter 0).
    void sendbackNovelViews();
    // Cancels every request; the page calls it when it goes.
    void close();

    // --- Outputs --------------------------------------------------------------------
    // Once per details answer, before it is applied.
    platform::reactive::Signal<bool> loadNovelSignal() const { return m_loadNovel.signal(); }
    // Once per failed load; the text is empty but for details without a usable novel.
    platform::reactive::Signal<QString> loadFailSignal() const { return m_loadFail.signal(); }
    void setLoadSuccessBlock(std::function<void(const Report &)> block) { m_loadSuccessBlock = std::move(block); }
    void sendLoadSuccess(const Report &report);

    // --- Actions --------------------------------------------------------------------
    qint64 payLevel() const { return m_payLevel.value(); }
    qint64 score() const { return m_score.value(); }
    bool pocketed() const { return m_pocketed; }
    QList<Pocket> pocketList() const { return m_pocketList.value(); }
    // The current value at once, then every change: what the dialogs follow.
    platform::reactive::Signal<qint64> payLevelSignal() const { return m_payLevel.signal(); }
    platform::reactive::Signal<qint64> scoreSignal() const { return m_score.signal(); }
    platform::reactive::Signal<QList<Pocket>> pocketListSignal() const { return m_pocketList.signal(); }
    // One value per pocket-list answer: {"code": 1} once the list is stored (it may be
    // empty), else {"code": -1, "msg": text}.
    platform::reactive::Signal<QVariantMap> pocketLoadSignal() const { return m_pocketLoad.signal(); }
    const platform::reactive::Property<bool> &showLongCmtForm() const { return m_showLongCmtForm; }

    void setOpenActionWindowBlock(std::function<void(qint64 type)> block) { m_openActionWindowBlock = std::move(block); }
    void setCloseActionWindowBlock(std::function<void()> block) { m_closeActionWindowBlock = std::move(block); }
    void openActionWindow(qint64 type);
    void closeActionWindow();
    void loadPockets() { loadPocket(false); }
    void loadPocket(bool force);
    void addToPocket(qint64 pocketId);
    void addFav();
    void updatePayLevel(qint64 level);
    void addBouns();
    // A null text sends an empty comment.
    void addTicket(const QString &comment);
    void updateScore(qint64 score);
    void addPoint();
    void openLongCmtForm() { m_showLongCmtForm.setValue(true); }
    void closeLongCmtForm() { m_showLongCmtForm.setValue(false); }

    platform::reactive::Signal<QVariantMap> addMarkSignal() const { return m_addMark.signal(); }
    platform::reactive::Signal<QVariantMap> addToPocketSignal() const { return m_addToPocket.signal(); }
    platform::reactive::Signal<qint64> addCountUpSignal() const { return m_addCountUp.signal(); }
    platform::reactive::Signal<QVariantMap> payBounsSignal() const { return m_payBouns.signal(); }
    platform::reactive::Signal<QVariantMap> payTicketSignal() const { return m_payTicket.signal(); }
    platform::reactive::Signal<QVariantMap> addPointSignal() const { return m_addPoint.signal(); }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    // The failure text of an action answer: the status "msg" when there is one (empty
    // included), else "没有网络" without network, else "未知错误".
    static QString failureMessage(const HttpClientResponse &response);

private:
    template <class Client>
    Client &client(std::unique_ptr<Client> &slot);
    void fillData(const QVariantMap &data);
    void applyAlbum(const QVariantMap &album);
    void reportLoad(qint64 code, bool ok);
    void handleAction(BaseHttpClient *client, const HttpClientResponse &response);

    qint64 m_novelId = 0;
    std::shared_ptr<Novel> m_novel;
    qint64 m_authorId = 0;
    QString m_authorName;
    platform::reactive::Property<QString> m_novelName{QString(), QStringLiteral("NovelDetailViewModel novelName")};
    qint64 m_charCount = 0;
    qint64 m_fav = 0;
    QString m_intro;
    QVariantList m_tags;
    qint64 m_ticket = 0;
    QString m_typeName;
    qint64 m_typeId = 0;
    qint64 m_isFinish = 0;
    QDateTime m_lastUpdateTime;
    qint64 m_markCount = 0;
    QString m_novelCover;
    double m_point = 0;
    QString m_signStatus;
    qint64 m_viewTimes = 0;
    qint64 m_pointCount = 0;

    QString m_avatar;
    QString m_introduce;
    QVariantList m_authorNovels;
    QVariantList m_mayLikeNovels;
    QVariantList m_shortCmtList;
    QVariantList m_longCmtList;
    QVariantList m_fansList;
    qint64 m_longCmtCount = 0;
    qint64 m_shortCmtCount = 0;

    bool m_hasAudio = false;
    qint64 m_audioCount = 0;
    qint64 m_albumId = 0;
    QString m_audioLastUpdateTime;
    platform::reactive::Disposable m_audioLoad;

    platform::reactive::Property<qint64> m_payLevel{0, QStringLiteral("NovelDetailViewModel payLevel")};
    platform::reactive::Property<qint64> m_score{6, QStringLiteral("NovelDetailViewModel score")};
    bool m_pocketed = false;
    platform::reactive::Property<QList<Pocket>> m_pocketList{{}, QStringLiteral("NovelDetailViewModel pocketList")};
    platform::reactive::Property<bool> m_showLongCmtForm{false, QStringLiteral("NovelDetailViewModel showLongCmtForm")};

    Subject<bool> m_loadNovel{QStringLiteral("NovelDetailViewModel loadNovelSignal")};
    Subject<QString> m_loadFail{QStringLiteral("NovelDetailViewModel loadFailSignal")};
    Subject<QVariantMap> m_addMark{QStringLiteral("NovelDetailViewModel addMarkSignal")};
    Subject<QVariantMap> m_addToPocket{QStringLiteral("NovelDetailViewModel addToPocketSignal")};
    Subject<qint64> m_addCountUp{QStringLiteral("NovelDetailViewModel addCountUpSignal")};
    Subject<QVariantMap> m_payBouns{QStringLiteral("NovelDetailViewModel payBounsSignal")};
    Subject<QVariantMap> m_payTicket{QStringLiteral("NovelDetailViewModel payTicketSignal")};
    Subject<QVariantMap> m_addPoint{QStringLiteral("NovelDetailViewModel addPointSignal")};
    Subject<QVariantMap> m_pocketLoad{QStringLiteral("NovelDetailViewModel pocketLoadSignal")};
    std::function<void(const Report &)> m_loadSuccessBlock;
    std::function<void(qint64)> m_openActionWindowBlock;
    std::function<void()> m_closeActionWindowBlock;

    std::unique_ptr<NovelsDetailsGetClient> m_novelsDetailsGetClient;
    std::unique_ptr<AuthorNovelGetClient> m_authorNovelGetClient;
    std::unique_ptr<AuthorsGetClient> m_authorsGetClient;
    std::unique_ptr<NovelsGetClient> m_mayLikeClint;
    std::unique_ptr<NovelLongCmtGetClient> m_novelLongCmtGetClient;
    std::unique_ptr<NovelShortCmtGetClient> m_novelShortCmtGetClient;
    std::unique_ptr<NovelFansGetClient> m_novelFansGetClient;
    std::unique_ptr<NovelLongCmtCoutHeadClient> m_novelLongCmtCoutHeadClient;
    std::unique_ptr<NovelShortCmtCoutHeadClient> m_novelShortCmtCoutHeadClient;
    std::unique_ptr<PocketsGetClient> m_pocketsGetClient;
    std::unique_ptr<AddNovelToPocketPostClient> m_addNovelToPocketPostClient;
    std::unique_ptr<NovelAddFavPostClient> m_novelAddFavPostClient;
    std::unique_ptr<NovelPayBonusPostClient> m_novelPayBonusPostClient;
    std::unique_ptr<NovelAddTicketPostClient> m_novelAddTicketPostClient;
    std::unique_ptr<NovelAddPointPostClient> m_novelAddPointPostClient;
};
