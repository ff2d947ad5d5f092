#pragma once
// The user home page's model: the account shown, the counts of its tabs and the tab
// that is current. The tab strip and the pager below it both write the current tab and
// both follow it, which keeps them in step. The counts are fixed sample values.

#include "foundation/screens/BasePagerViewModel.h"

class UserViewModel : public BasePagerViewModel {
    Q_OBJECT
public:
    enum Tab { FeedTab = 0, AlbumTab = 1, NovelTab = 2, CommentTab = 3, FavTab = 4 };
    static constexpr int kTabCount = 5;

    explicit UserViewModel(qint64 accountId, QObject *parent = nullptr);

    qint64 accountId() const { return m_accountId; }
    qint64 albumCount() const { return m_albumCount; }
    qint64 novelCount() const { return m_novelCount; }
    qint64 commentCount() const { return m_commentCount; }
    qint64 favCount() const { return m_favCount; }

    qint64 currentTabIndex() const { return index(); }
    // Changes the tab only when it differs, so followers hear each real change once.
    void changeActionType(qint64 tab) { changeIndex(tab); }
    // The current tab now, then every change.
    platform::reactive::Signal<qint64> currentTabIndexSignal() const { return indexSignal(); }

    // A new page of the tab, none outside the five.
    BaseSinglePagerViewController *vcForIndex(qint64 index) override;

private:
    qint64 m_accountId;
    qint64 m_albumCount = 6;
    qint64 m_novelCount = 43;
    qint64 m_commentCount = 12;
    qint64 m_favCount = 312;
};
