#pragma once
// One novel list of the tablet store front's pages as its view model holds it: the
// novels, the page last asked for, and the one load in flight. Shared by the newest,
// rankings and category lists.
//
// Only the answer to the load in flight counts (it carries the parameters it was asked
// with): an answer to an earlier load, whose values the page has since changed, is
// dropped, so it neither shows nor lands in the kept copy of the new values. The page
// of the answer decides whether it replaces the list (page 0) or follows the pages
// before it, so an answer that came twice is not appended twice. A failed next page
// leaves the page number one ahead of the pages held, as an empty one does: scrolling
// near the end asks for nothing more until the list is loaded again (pull to refresh,
// or a kept copy read anew).
//
// Main thread only.

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class BaseHttpClient;
class HttpClientResponse;

class TabletNovelList {
public:
    enum class Answer {
        Stale,  // not the load in flight: nothing changed
        Taken,  // the novels replaced the list or followed it
        Empty,  // an answer without novels: the list is as it was
        Failed, // `failure` says why; the list and the page asked for stay
    };

    // pageSize 0: the list comes in one piece.
    explicit TabletNovelList(qint64 pageSize) : m_pageSize(pageSize) {}

    const QVariantList &list() const { return m_list; }
    qint64 currentPage() const { return m_currentPage; }
    qint64 pageSize() const { return m_pageSize; }
    bool isLoading() const { return m_pending.has_value(); }

    void clear() { m_list.clear(); }
    void setCurrentPage(qint64 page) { m_currentPage = page; }
    // A kept copy: the list, and the last page it holds. Forgets the load in flight.
    void takeKept(const QVariantList &kept);
    // Whether the list holds whole pages and the page after them may be asked now.
    bool canLoadNextPage() const;

    // Starts `client` forced on the parameters; their "page" (absent: 0) becomes the
    // current page.
    void request(BaseHttpClient &client, const QVariantMap &parameters);
    // An answer, whether for this list or not.
    Answer take(const HttpClientResponse &response, QString *failure = nullptr);

    // Takes an answer the way the pages do and says what the page hears: nothing for a
    // stale answer, "200" once novels were taken (the list kept in the common cache under
    // `cacheKey` for `seconds`) or none came, else the failure text. An answer without
    // novels leaves the list as it was, or with WhenEmpty::Clear empties it (the kept copy
    // stays).
    enum class WhenEmpty { Keep, Clear };
    std::optional<QString> takeAndKeep(const HttpClientResponse &response, const QString &cacheKey, double seconds,
                                       WhenEmpty whenEmpty = WhenEmpty::Keep);

    // What a failed answer tells the user: the status "msg", else the response's own.
    static QString failureText(const HttpClientResponse &response);

private:
    qint64 m_pageSize;
    qint64 m_currentPage = 0;
    QVariantList m_list;
    std::optional<QVariantMap> m_pending;
};
