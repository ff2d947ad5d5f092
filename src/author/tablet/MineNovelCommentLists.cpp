#include "author/tablet/MineNovelCommentLists.h"

#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/values/NSDateZRAddition.h"

#include <QDateTime>

#include <algorithm>

namespace {

QDateTime timeOf(const QVariant &row)
{
    QString text = row.toMap().value(QStringLiteral("createTime")).toString();
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return NSDateZRAddition::getDateValueWithyyyyMMddHHmmssString(text);
}

qsizetype rowOf(const QVariantList &list, qint64 commentId)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (MineNovelCommentLists::idOf(list.at(i)) == commentId)
            return i;
    }
    return -1;
}

} // namespace

MineNovelCommentLists::MineNovelCommentLists(qint64 novelId, ServerCheck check, FailureTip failure)
    : m_novelId(novelId),
      m_accountId(AccountService::currentAccountId()),
      m_check(std::move(check)),
      m_failure(std::move(failure))
{
}

MineNovelCommentLists::~MineNovelCommentLists()
{
    m_changed = nullptr;
    for (const platform::reactive::Disposable &load : m_loads)
        load.dispose();
    for (const platform::reactive::Disposable &action : std::as_const(m_actions))
        action.dispose();
}

QString MineNovelCommentLists::cacheKey(qint64 novelId, Type type, qint64 accountId)
{
    return kCacheKeyFormat.arg(novelId).arg(typeText(type)) + QStringLiteral("_%1").arg(accountId);
}

qint64 MineNovelCommentLists::idOf(const QVariant &row)
{
    return row.toMap().value(QStringLiteral("commentId")).toLongLong();
}

bool MineNovelCommentLists::checkHasNextPage(qint64 count)
{
    return count % kPageCount == 0;
}

qint64 MineNovelCommentLists::getCurPageNo(qint64 count)
{
    const qint64 page = count / kPageCount - (count % kPageCount == 0 ? 1 : 0);
    return std::max<qint64>(0, page);
}

void MineNovelCommentLists::insertByTime(QVariantList &list, const QVariantMap &comment)
{
    const QDateTime time = timeOf(comment);
    if (time.isValid()) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QDateTime other = timeOf(list.at(i));
            // A row of no readable time is never earlier than anything.
            if (other.isValid() && time.toSecsSinceEpoch() > other.toSecsSinceEpoch()) {
                list.insert(i, comment);
                return;
            }
        }
    }
    list.append(comment);
}

bool MineNovelCommentLists::showKept(Type type)
{
    dropIfAccountChanged();
    QVariantList &rows = m_lists[index(type)];
    rows.clear();
    if (m_accountId > 0)
        rows = QKCache::accountCache().objectForKey(cacheKey(m_novelId, type, m_accountId)).toList();
    if (rows.isEmpty())
        return false;
    m_loaded[index(type)] = true;
    m_pages[index(type)] = getCurPageNo(rows.size());
    return true;
}

void MineNovelCommentLists::load(Type type, std::function<void()> done)
{
    const qint64 previous = m_pages[index(type)];
    m_pages[index(type)] = 0;
    request(type, 0, true, previous, std::move(done));
}

void MineNovelCommentLists::loadMore(Type type, std::function<void()> done)
{
    const qint64 previous = m_pages[index(type)];
    m_pages[index(type)] = previous + 1;
    request(type, previous + 1, false, previous, std::move(done));
}

void MineNovelCommentLists::request(Type type, qint64 page, bool tips, qint64 previousPage, std::function<void()> done)
{
    const int slot = index(type);
    // A newer request of the same list takes the place of one still on its way.
    m_loads[slot].dispose();
    m_loading[slot] = true;
    // The answer belongs to the account that asked; another one never takes it.
    const qint64 accountId = AccountService::currentAccountId();
    const auto finish = [this, slot, done] {
        m_loading[slot] = false;
        if (done)
            done();
        changed();
    };
    const auto rollBack = [this, slot, page, previousPage] {
        // A page that never came is asked for again next time, not skipped.
        if (m_pages[slot] == page)
            m_pages[slot] = previousPage;
    };
    m_loads[slot] = BookLibService::sharedInstance()
                        .getShortCommedListFromServer(page, kPageCount, m_novelId, typeText(type))
                        .deliverOnMainThread()
                        .subscribe(
                            [this, type, page, tips, accountId, finish, rollBack](const ApiResponse &answer) {
                                if (passes(answer.verdict(), tips))
                                    takePage(type, page, ApiEnvelope::dataList(answer), accountId);
                                else
                                    rollBack();
                                finish();
                            },
                            [this, finish, rollBack](const platform::reactive::Error &error) {
                                rollBack();
                                const std::optional<ApiResponse> answer = NSErrorApiResponse::apiResponse(error);
                                if (answer && answer->hasBody())
                                    passes(answer->verdict(), true);
                                else if (m_failure)
                                    m_failure(error.localizedDescription());
                                finish();
                            });
}

void MineNovelCommentLists::takePage(Type type, qint64 page, const QVariantList &rows, qint64 accountId)
{
    dropIfAccountChanged();
    if (accountId != m_accountId)
        return;
    QVariantList &list = m_lists[index(type)];
    if (page == 0)
        list.clear();
    list.append(rows);
    m_loaded[index(type)] = true;
    keep(type);
}

void MineNovelCommentLists::keep(Type type)
{
    if (m_accountId <= 0)
        return;
    const QString key = cacheKey(m_novelId, type, m_accountId);
    ObjectDiskCache &cache = QKCache::accountCache();
    cache.removeObjectForKey(key);
    cache.setObject(m_lists[index(type)], key, kCacheSeconds);
}

void MineNovelCommentLists::stick(qint64 commentId)
{
    act(Action::Stick, commentId);
}

void MineNovelCommentLists::unstick(qint64 commentId)
{
    act(Action::Unstick, commentId);
}

void MineNovelCommentLists::remove(qint64 commentId)
{
    act(Action::Remove, commentId);
}

void MineNovelCommentLists::act(Action action, qint64 commentId)
{
    if (commentId <= 0 || m_acting.contains(commentId))
        return;
    BookLibService &service = BookLibService::sharedInstance();
    ApiSession::Signal call = action == Action::Stick     ? service.putCmtsStickToServer(commentId)
                              : action == Action::Unstick ? service.deleteCmtsStickToServer(commentId)
                                                          : service.deleteShortCmtsToServer(commentId);
    m_acting.insert(commentId);
    const qint64 accountId = AccountService::currentAccountId();
    const auto finish = [this, commentId] {
        m_acting.remove(commentId);
        m_actions.remove(commentId);
        changed();
    };
    m_actions.insert(commentId, call.deliverOnMainThread().subscribe(
                                    [this, action, commentId, accountId, finish](const ApiResponse &answer) {
                                        if (passes(answer.verdict(), true) && accountId == m_accountId)
                                            apply(action, commentId);
                                        finish();
                                    },
                                    [this, action, commentId, accountId, finish](const platform::reactive::Error &error) {
                                        const std::optional<ApiResponse> answer = NSErrorApiResponse::apiResponse(error);
                                        if (answer && answer->hasBody()) {
                                            if (passes(answer->verdict(), true) && accountId == m_accountId)
                                                apply(action, commentId);
                                        } else if (m_failure) {
                                            m_failure(error.localizedDescription());
                                        }
                                        finish();
                                    }));
}

void MineNovelCommentLists::apply(Action action, qint64 commentId)
{
    dropIfAccountChanged();
    if (action == Action::Remove) {
        for (const Type type : {Latest, Sticky}) {
            QVariantList &list = m_lists[index(type)];
            const qsizetype row = rowOf(list, commentId);
            if (row < 0)
                continue;
            list.removeAt(row);
            keep(type);
        }
        return;
    }
    const Type from = action == Action::Stick ? Latest : Sticky;
    const Type to = action == Action::Stick ? Sticky : Latest;
    QVariantList &source = m_lists[index(from)];
    const qsizetype row = rowOf(source, commentId);
    if (row < 0)
        return;
    const QVariantMap comment = source.takeAt(row).toMap();
    keep(from);
    if (!m_loaded[index(to)] && !showKept(to))
        return;
    QVariantList &target = m_lists[index(to)];
    // Never twice in a list, should the service have listed it there already.
    if (const qsizetype there = rowOf(target, commentId); there >= 0)
        target.removeAt(there);
    insertByTime(target, comment);
    keep(to);
}

void MineNovelCommentLists::addPosted(const QVariantMap &comment)
{
    m_lists[index(Latest)].prepend(comment);
    changed();
}

void MineNovelCommentLists::dropIfAccountChanged()
{
    const qint64 now = AccountService::currentAccountId();
    if (now == m_accountId)
        return;
    m_accountId = now;
    for (int slot = 0; slot < 2; ++slot) {
        m_loads[slot].dispose();
        m_loading[slot] = false;
        m_lists[slot].clear();
        m_pages[slot] = 0;
        m_loaded[slot] = false;
    }
}

bool MineNovelCommentLists::passes(const AnswerVerdict &verdict, bool tips) const
{
    return m_check ? m_check(verdict, tips) : verdict.accepted();
}

void MineNovelCommentLists::changed() const
{
    if (m_changed)
        m_changed();
}
