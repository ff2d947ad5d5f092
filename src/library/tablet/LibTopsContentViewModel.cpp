#include "library/tablet/LibTopsContentViewModel.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "library/tablet/LibNewestContentViewModel.h"

namespace {

QString glyph(char32_t code)
{
    return QString::fromUcs4(&code, 1);
}

QStringList timeTabs()
{
    return {QStringLiteral("周榜"), QStringLiteral("月榜"), QStringLiteral("总榜")};
}

const QString kNewBook = QStringLiteral("newbook");
const QString kTicket = QStringLiteral("ticket");

} // namespace

QList<LibTopsContentViewModel::Row> LibTopsContentViewModel::rankingRows()
{
    return {
        {QStringLiteral("人气榜"), {}, glyph(0xE920), QStringLiteral("view"), timeTabs()},
        {QStringLiteral("热销榜"), {}, glyph(0xF1C0), QStringLiteral("sale"), {QStringLiteral("周榜"), QStringLiteral("月榜")}},
        {QStringLiteral("月票榜"), {}, glyph(0xF02C), kTicket, timeTabs(), true},
        {QStringLiteral("新书榜"),
         QStringLiteral("lib_icon_novel_new.png"),
         {},
         kNewBook,
         {QStringLiteral("点击"), QStringLiteral("评论"), QStringLiteral("收藏")}},
        {QStringLiteral("勤更榜"), {}, glyph(0xE9AA), QStringLiteral("update"), timeTabs()},
        {QStringLiteral("收藏榜"), {}, glyph(0xF004), QStringLiteral("mark"), timeTabs()},
        {QStringLiteral("热评榜"), {}, glyph(0xF086), QStringLiteral("cmt"), timeTabs()},
    };
}

QList<LibTopsContentViewModel::Row> LibTopsContentViewModel::japNovelRows()
{
    const QString icon = QStringLiteral("lib_jap_novel_rq.png");
    return {
        {QStringLiteral("人气榜"), icon, glyph(0xE920), QStringLiteral("view"), timeTabs()},
        {QStringLiteral("收藏榜"), icon, glyph(0xF004), QStringLiteral("mark"), timeTabs()},
        {QStringLiteral("热评榜"), icon, glyph(0xF086), QStringLiteral("cmt"), timeTabs()},
    };
}

QString LibTopsContentViewModel::listTypeFor(const Row &row, int tab)
{
    if (row.rtype == kNewBook)
        return QStringLiteral("all");
    if (row.rtype == kTicket)
        return QStringLiteral("month");
    switch (tab) {
    case 1: return QStringLiteral("month");
    case 2: return QStringLiteral("all");
    default: return QStringLiteral("week");
    }
}

QString LibTopsContentViewModel::rTypeFor(const Row &row, int tab)
{
    if (row.rtype != kNewBook)
        return row.rtype;
    switch (tab) {
    case 1: return QStringLiteral("newcmt");
    case 2: return QStringLiteral("newmark");
    default: return QStringLiteral("newhit");
    }
}

int LibTopsContentViewModel::forcedTab(const Row &row)
{
    return row.rtype == kTicket ? 1 : -1;
}

LibTopsContentViewModel::LibTopsContentViewModel() = default;

LibTopsContentViewModel::~LibTopsContentViewModel()
{
    if (m_rankGetClient)
        m_rankGetClient->cancelAllRequests();
}

void LibTopsContentViewModel::formatCacheKey(const QString &listType, const QString &rType, const QString &nType)
{
    m_listType = listType;
    m_rType = rType;
    m_nType = nType;
    m_cacheKey = QStringLiteral("book_lib_tops_key_%1_%2_%3").arg(listType, rType, nType);
}

void LibTopsContentViewModel::loadData(const QString &listType, const QString &rType, const QString &nType)
{
    const QString asked = m_cacheKey;
    formatCacheKey(listType, rType, nType);
    const QVariantList kept = QKCache::commonCache().objectForKey(m_cacheKey).toList();
    // The tab bar rebuilds more than once on a showing: the same list already on its way
    // from the service is not asked for again; its answer fills the list.
    if (kept.isEmpty() && m_list.isLoading() && m_cacheKey == asked)
        return;
    m_list.takeKept(kept);
    if (!kept.isEmpty()) {
        m_reload.sendNext(QStringLiteral("200"));
        return;
    }
    reloadOnRemote(true);
    m_reladFromRemote.sendNext(1);
}

void LibTopsContentViewModel::reloadData(const QString &listType, const QString &rType, const QString &nType)
{
    formatCacheKey(listType, rType, nType);
    reloadOnRemote(true);
}

void LibTopsContentViewModel::reloadOnRemote(bool force)
{
    Q_UNUSED(force) // every request of the page asks the service
    if (!m_rankGetClient) {
        m_rankGetClient = std::make_unique<RanksGetClient>();
        m_rankGetClient->setDelegate(this);
    }
    m_list.request(*m_rankGetClient, {{QStringLiteral("timeRange"), m_listType},
                                      {QStringLiteral("size"), kPageCount},
                                      {QStringLiteral("rtype"), m_rType},
                                      {QStringLiteral("ntype"), m_nType},
                                      {QStringLiteral("fields"), QLatin1String(LibNewestContentViewModel::kFields)},
                                      {QStringLiteral("expand"), QLatin1String(LibNewestContentViewModel::kExpand)}});
}

void LibTopsContentViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (!m_rankGetClient || client != m_rankGetClient.get())
        return;
    // An empty ranking shows as empty; the older copy under the key stays.
    const double seconds = ApiCacheTimeService::sharedInstance().minutesOfRankList() * 60;
    if (const std::optional<QString> reload = m_list.takeAndKeep(response, m_cacheKey, seconds,
                                                                 TabletNovelList::WhenEmpty::Clear))
        m_reload.sendNext(*reload);
}
