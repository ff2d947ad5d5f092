#pragma once
// The phone comment screen of one novel: its short comments with the sticky ones, its
// reviews, page by page, their totals, which list is shown (0 short, 1 reviews), the
// like of a review, and the two form models.
//
// Pages count from 0: 12 short comments or 6 reviews a page, 3 sticky comments. A list
// ends only when a page comes back empty. The page request and the sticky request have
// loading flags of their own, so a late sticky answer never lets a second page request
// out. Results come on the subjects as {"code": 1, "type": 0 or 1} or {"code": -1,
// "type"} for the lists, {"code": 1, "cmtId"} or {"code": -1, "msg"} for a like.
// Lists and totals are kept by the requests in the common cache for the comment
// lifetime (ApiCacheTimeService::minutesOfNovelCmt). Main thread only.

#include "comments/model/CommentFormSlot.h"
#include "data/api/HttpClientProtocol.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Property.h"
#include "platform/reactive/Signal.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class Novel;
class NovelShortCmtGetClient;
class NovelLongCmtGetClient;
class NovelShortCmtCoutHeadClient;
class NovelLongCmtCoutHeadClient;
class LongCmtAddFavPutClient;
class ShortCmtFormViewModel;
class LongCmtFormViewModel;

class NovelCmtViewModel : public HttpClientDelegate {
public:
    static constexpr qint64 kShortPageSize = 12;
    static constexpr qint64 kStickSize = 3;
    static constexpr qint64 kLongPageSize = 6;

    // A new model that has already asked for both totals.
    static std::shared_ptr<NovelCmtViewModel> instanceWithNovelId(qint64 novelId, const QString &name, qint64 cmtType);
    static std::shared_ptr<NovelCmtViewModel> instanceWithNovel(const Novel &novel, qint64 cmtType);

    NovelCmtViewModel(qint64 novelId, const QString &name, qint64 cmtType);
    ~NovelCmtViewModel() override;

    qint64 novelId() const { return m_novelId; }
    const platform::reactive::Property<qint64> &cmtType() const { return m_cmtType; }
    const platform::reactive::Property<QString> &novelName() const { return m_novelName; }
    const platform::reactive::Property<qint64> &shortCmtCount() const { return m_shortCmtCount; }
    const platform::reactive::Property<qint64> &longCmtCount() const { return m_longCmtCount; }

    const QVariantList &shortCmtList() const { return m_shortCmtList; }
    const QVariantList &recommandCmtList() const { return m_recommandCmtList; }
    const QVariantList &longCmtList() const { return m_longCmtList; }
    bool isLoadingShortCmt() const { return m_isLoadingShortCmt; }
    bool isLoadingStickCmt() const { return m_isLoadingStickCmt; }
    bool isLoadAllShortCmt() const { return m_isLoadAllShortCmt; }
    bool isLoadAllLongCmt() const { return m_isLoadAllLongCmt; }
    qint64 currentShortPagerNo() const { return m_currentShortPagerNo; }
    qint64 currentLongPagerNo() const { return m_currentLongPagerNo; }

    platform::reactive::Signal<QVariantMap> loadShortCmtSignal() const { return m_loadShortCmt.signal(); }
    platform::reactive::Signal<QVariantMap> loadLongCmtSignal() const { return m_loadLongCmt.signal(); }
    platform::reactive::Signal<QVariantMap> addFavSignal() const { return m_addFav.signal(); }

    // The review total, then the short comment total.
    void loadData();
    void changeCmtType(qint64 type);
    void loadShortCmt();
    void reloadShortCmt();
    void loadNextShortCmt();
    void loadLongCmt();
    void reloadLongCmt();
    void loadNextLongCmt();
    void loadShortCmtCount();
    void loadLongCmtCount();
    void addFav(qint64 commentId);

    // Made on first use; a post through them reloads what it changed.
    ShortCmtFormViewModel &getShortCmtFormViewModel();
    LongCmtFormViewModel &getLongCmtFormViewModel();

    void loadNovelShortCmt(qint64 page, bool onRemote);
    void loadNovelRecommandShortOnRemote(bool onRemote);
    void loadNovelLongCmt(qint64 page, bool onRemote);

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

private:
    void startShort(bool force);
    void startLong(bool force);
    double cacheSeconds() const;

    qint64 m_novelId = 0;
    platform::reactive::Property<qint64> m_cmtType;
    platform::reactive::Property<QString> m_novelName;
    platform::reactive::Property<qint64> m_shortCmtCount{0, QStringLiteral("NovelCmtViewModel shortCmtCount")};
    platform::reactive::Property<qint64> m_longCmtCount{0, QStringLiteral("NovelCmtViewModel longCmtCount")};
    QVariantList m_shortCmtList;
    QVariantList m_recommandCmtList;
    QVariantList m_longCmtList;
    bool m_isLoadingShortCmt = false;
    bool m_isLoadingStickCmt = false;
    bool m_isLoadingLongCmt = false;
    bool m_isLoadAllShortCmt = false;
    bool m_isLoadAllLongCmt = false;
    qint64 m_currentShortPagerNo = 0;
    qint64 m_currentLongPagerNo = 0;
    platform::reactive::Subject<QVariantMap> m_loadShortCmt{QStringLiteral("NovelCmtViewModel loadShortCmtSignal")};
    platform::reactive::Subject<QVariantMap> m_loadLongCmt{QStringLiteral("NovelCmtViewModel loadLongCmtSignal")};
    platform::reactive::Subject<QVariantMap> m_addFav{QStringLiteral("NovelCmtViewModel addFavSignal")};
    std::unique_ptr<NovelShortCmtGetClient> m_novelShortCmtGetClient;
    std::unique_ptr<NovelShortCmtGetClient> m_novelStickCmtGetClient;
    std::unique_ptr<NovelLongCmtGetClient> m_novelLongCmtGetClient;
    std::unique_ptr<NovelShortCmtCoutHeadClient> m_novelShortCmtCoutHeadClient;
    std::unique_ptr<NovelLongCmtCoutHeadClient> m_novelLongCmtCoutHeadClient;
    std::unique_ptr<LongCmtAddFavPutClient> m_longCmtAddFavPutClient;
    CommentFormSlot<ShortCmtFormViewModel> m_shortForm;
    CommentFormSlot<LongCmtFormViewModel> m_longForm;
    platform::Lifetime m_life;
};
