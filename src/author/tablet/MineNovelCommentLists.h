#pragma once
// The two comment lists of one of the author's novels on the tablet: the latest comments
// that are not sticky ("normal") and the sticky ones ("stick"), 20 a page, newest first.
//
// Each list is kept whole in the account cache under a key of the signed-in account, so
// another account never sees it and a sign-out (which empties that cache) takes it away.
// A kept list is shown without asking the service.
//
// Sticking, unsticking and deleting name the comment by its id and change the lists only
// once the service has taken the request; the comment is then found again by that id, so
// a list that changed while the request ran can never lose the wrong row. A stuck or
// unstuck comment moves into the other list by its time.
//
// The server-result check and the failure tip are handed in, so the lists show nothing
// themselves. Main thread only.

#include "foundation/values/AnswerVerdict.h"

#include "platform/reactive/Disposable.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class MineNovelCommentLists {
public:
    enum Type : qint64 { Latest = 0, Sticky = 1 };
    static constexpr qint64 kPageCount = 20;
    static constexpr double kCacheSeconds = 86400;
    static inline const QString kCacheKeyFormat = QStringLiteral("MineNovelEditCommentCacheKey_%1_%2");

    // Whether the verdict on an answer lets it through; with `tips`, a refusal is shown.
    // Without one, an answer passes when its envelope accepts it.
    using ServerCheck = std::function<bool(const AnswerVerdict &verdict, bool tips)>;
    // A request that got no answer to check: its error's description.
    using FailureTip = std::function<void(const QString &description)>;

    explicit MineNovelCommentLists(qint64 novelId, ServerCheck check = {}, FailureTip failure = {});
    ~MineNovelCommentLists();
    MineNovelCommentLists(const MineNovelCommentLists &) = delete;
    MineNovelCommentLists &operator=(const MineNovelCommentLists &) = delete;

    qint64 novelId() const { return m_novelId; }
    const QVariantList &list(Type type) const { return m_lists[index(type)]; }
    // The page of that list last asked for.
    qint64 pageNo(Type type) const { return m_pages[index(type)]; }
    bool isLoading(Type type) const { return m_loading[index(type)]; }
    // Whether a stick, unstick or delete of that comment waits for its answer.
    bool isActing(qint64 commentId) const { return m_acting.contains(commentId); }
    // Whether a next page may exist: only after whole pages (an empty list included).
    bool hasNextPage(Type type) const { return checkHasNextPage(list(type).size()); }

    // Run after every change of a list and at the end of every request.
    void setChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // Takes the kept copy of the list (none: empty) and its page counter; true when it
    // holds rows, so that nothing needs to be asked.
    bool showKept(Type type);
    // Page 0, with tips; `done` runs once the answer or failure is in.
    void load(Type type, std::function<void()> done = {});
    // The next page, without tips.
    void loadMore(Type type, std::function<void()> done = {});

    // Latest to sticky, sticky to latest, and out of whichever list holds it. A comment
    // of no id (a row shown before the service gave it one) is never sent.
    void stick(qint64 commentId);
    void unstick(qint64 commentId);
    void remove(qint64 commentId);

    // A comment the author has just written, shown first in the latest list.
    void addPosted(const QVariantMap &comment);
    // Forgets both lists when another account (or none) is signed in now.
    void dropIfAccountChanged();

    // The cache key of a list of the account.
    static QString cacheKey(qint64 novelId, Type type, qint64 accountId);
    // Before the first row that the comment is strictly later than, else at the end.
    static void insertByTime(QVariantList &list, const QVariantMap &comment);
    static bool checkHasNextPage(qint64 count);
    // The page the last of `count` rows came in (whole pages counted from 0).
    static qint64 getCurPageNo(qint64 count);
    static qint64 idOf(const QVariant &row);

private:
    enum class Action { Stick, Unstick, Remove };
    static int index(Type type) { return type == Sticky ? 1 : 0; }
    static QString typeText(Type type) { return type == Sticky ? QStringLiteral("stick") : QStringLiteral("normal"); }

    void request(Type type, qint64 page, bool tips, qint64 previousPage, std::function<void()> done);
    void takePage(Type type, qint64 page, const QVariantList &rows, qint64 accountId);
    void act(Action action, qint64 commentId);
    void apply(Action action, qint64 commentId);
    void keep(Type type);
    bool passes(const AnswerVerdict &verdict, bool tips) const;
    void changed() const;

    qint64 m_novelId;
    qint64 m_accountId;
    ServerCheck m_check;
    FailureTip m_failure;
    std::function<void()> m_changed;
    QVariantList m_lists[2];
    qint64 m_pages[2] = {0, 0};
    platform::reactive::Disposable m_loads[2];
    bool m_loading[2] = {false, false};
    // Whether the list holds what the service or the kept copy gave: a list never shown
    // takes no moved comment, it loads whole when shown.
    bool m_loaded[2] = {false, false};
    QSet<qint64> m_acting;
    QHash<qint64, platform::reactive::Disposable> m_actions;
};
