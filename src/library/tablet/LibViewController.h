#pragma once
// The tablet store-front tab: five pages side by side in a paged content area ("推荐",
// "最新", "榜单", "日轻", "分类"), their titles with a sliding underline in the top bar,
// a history button on the left of the bar that lays the reading-record panel over the
// screen, and a search button on the right that pushes the tablet search page. A novel
// picked in any page opens its detail page through the navigation hub.
//
// A page loads when it is first shown; a layout pass (a real change of the screen's
// size, or a return after the screen changed while away) clears every page's shown
// flag and shows the selected page again, so each page loads again on its next showing.

#include "foundation/bars/ZRCircleContentScrollView.h"
#include "foundation/bars/ZRCircleContentView.h"
#include "foundation/bars/ZRCircleHeaderBarView.h"
#include "library/tablet/LibCommendContentView.h"
#include "shell/TabViewController.h"

#include <QPointer>

class LibViewController : public TabViewController,
                          public ZRCircleHeaderBarViewDelegate,
                          public ZRCircleContentViewDelegate,
                          public ZRCircleContentScrollViewDelegate,
                          public LibCommendContentViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPageTagBase = 1000;
    static constexpr qreal kTitleWidth = 100;

    explicit LibViewController(QObject *parent = nullptr);
    ~LibViewController() override;

    static QStringList pageTitles();

    ZRCircleHeaderBarView *circleHeaderBarView() const { return m_circleHeaderBarView; }
    ZRCircleContentView *circleContentView() const { return m_circleContentView; }
    QList<ZRCircleContentScrollView *> pages() const { return m_pages; }
    ZRCircleContentScrollView *page(int index) const { return m_pages.value(index); }

    void openNovelDetailViewController(qint64 novelId, qint64 novelTypeId, const QString &authorName);
    void openReadRecordHistoryViewController();
    void ReadRecordHistoryViewControllerDelegateClosePress();
    // A layout pass for the orientation and size.
    void reLayoutAllViews(int orientation, const QSizeF &size);

    void headBarScrollView(qint64 index) override;
    void changeHeadBarSlider(double position, qint64 index) override;
    void headBarSlider(double position, double height, qint64 index) override;
    void ZRCircleContentScrollViewDelegateSelectItem(const QVariantMap &item, qint64 row, qint64 tag) override;
    void LibCommendContentViewHomePushTagDelegate(const QString &url) override;
    void navBarRightBtnOnClicked(platform::Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void createHeadNavBar();
    void activatePage(int index);
    static int orientationFor(const QSizeF &size);

    ZRCircleHeaderBarView *m_circleHeaderBarView = nullptr;
    ZRCircleContentView *m_circleContentView = nullptr;
    QList<ZRCircleContentScrollView *> m_pages;
    QPointer<platform::ViewController> m_readRecordHistoryVC;
    QSizeF m_laidOutSize;
};
