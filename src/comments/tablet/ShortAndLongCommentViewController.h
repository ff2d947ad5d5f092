#pragma once
// A second tablet comment panel of one novel, which nothing in the application opens: the
// same head strip, rows and popups as the reader's panel, with short comments and
// reviews it loads and pages itself, 20 a page, each list kept whole in the common cache
// for 30 minutes (so a panel opened again shows it without a request, paging on from
// where it ended). No detail panels and no likes. Its popups post through a comment
// model made for its novel; a posted comment joins the end of its list. A failed page
// gives its number back, so the next attempt asks for the same page again.

#include "comments/tablet/TabletCommentListPanel.h"
#include "data/api/ApiSession.h"

#include <functional>
#include <memory>

class NovelCommentViewModel;

class ShortAndLongCommentViewControllerDelegate {
public:
    virtual ~ShortAndLongCommentViewControllerDelegate() = default;
    virtual void shortAndLongCommentViewControllerDelegateClosePress() = 0;
};

class ShortAndLongCommentViewController : public TabletCommentListPanel {
    Q_OBJECT
public:
    static constexpr qint64 kPageCount = 20;
    static constexpr qint64 kCacheMinutes = 30;
    static constexpr qint64 kReviewCharlen = 200;
    static constexpr qreal kShortMaxHeight = 108;
    static constexpr qreal kShortChrome = 80;

    static ShortAndLongCommentViewController *initWithNovelId(qint64 novelId);
    explicit ShortAndLongCommentViewController(qint64 novelId, QObject *parent = nullptr);
    ~ShortAndLongCommentViewController() override;

    void setDelegate(ShortAndLongCommentViewControllerDelegate *delegate) { m_delegate = delegate; }
    const QVariantList &shortCommentArray() const { return m_shortCommentArray; }
    const QVariantList &longCommentArray() const { return m_longCommentArray; }
    qint64 curShortCmdPageNo() const { return m_curShortCmdPageNo; }
    // Appends a comment to its tab's list and shows it.
    void addShortComment(const QVariantMap &comment);
    void addLongComment(const QVariantMap &comment);
    // Whether a page of the current tab is on its way.
    bool isLoading() const;

    static QString cacheKey(qint64 tab, qint64 novelId);

    void loadData(std::function<void()> completion);
    void loadMoreData(std::function<void()> completion);
    void closeBtnPress() override;

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;

protected:
    void viewDidLoad() override;
    QVariantList listOf(int section) const override;
    void prepareShortPopup(AddShortCommentViewController *popup) override;
    void prepareLongPopup(AddLongCommentViewController *popup) override;
    void willShowRow(const platform::IndexPath &indexPath) override;
    qreal shortRowHeight(const QString &content, qint64 extType, qreal width) const override;
    void shortPosted(const QString &text) override;
    void longPosted(const QString &text) override;

private:
    void relaodDataWhenChangeToVisible();
    void getDataListFromServer(std::function<void()> completion, bool isUp, qint64 previousPage);
    void pageAnswered(qint64 tab, qint64 page, qint64 previousPage, const ApiResponse &response,
                      const std::function<void()> &completion);
    void rollBack(qint64 tab, qint64 page, qint64 previousPage);
    void pageFailed(qint64 tab, qint64 page, qint64 previousPage, const platform::reactive::Error &error,
                    const std::function<void()> &completion);
    QVariantList &listFor(qint64 tab);
    qint64 &pageFor(qint64 tab);
    QVariantMap postedRecord(const QString &text, const QString &title, qint64 score) const;

    ShortAndLongCommentViewControllerDelegate *m_delegate = nullptr;
    QVariantList m_shortCommentArray;
    QVariantList m_longCommentArray;
    qint64 m_curShortCmdPageNo = 0;
    qint64 m_curLongCmdPageNo = 0;
    platform::reactive::Disposable m_requests[2];
    bool m_loading[2] = {false, false};
    std::shared_ptr<NovelCommentViewModel> m_postViewModel;
};
