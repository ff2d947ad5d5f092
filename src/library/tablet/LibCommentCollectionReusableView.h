#pragma once
// The banner carousel heading the tablet recommend page: one 400-point page per
// top-push novel (its cover over a blurred copy of it, the name and the start of the
// introduction), wrapping endlessly, with a row of dots along the bottom. With three
// novels or more it turns by itself every 4 seconds; any manual change of page restarts
// the period, and from then on it turns whatever the number of novels. A tap on a page
// tells the delegate the page's index with type 1 (a top-push novel).
//
// The page rebuilds it only when the number of novels differs from the number of pages
// built (needsConfigure): new novels of the same number keep the pages, and a tap
// reports the novel of `items`, the one its page shows.

#include "platform/ClockTimer.h"
#include "platform/CollectionView.h"

#include <QPointer>
#include <QVariantList>

class CircularScrollView;
class LibCommentCollectionReusableView;
class PageDotsView;

class LibCommentCollectionReusableViewDelegate {
public:
    virtual ~LibCommentCollectionReusableViewDelegate() = default;
    virtual void libCommentCollectionReusableViewTap(LibCommentCollectionReusableView *view, qint64 tapIndex, qint64 type) = 0;
};

class LibCommentCollectionReusableView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    static constexpr qreal kPageWidth = 400;
    static constexpr double kTurnSeconds = 4.0;

    explicit LibCommentCollectionReusableView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    ~LibCommentCollectionReusableView() override;

    LibCommentCollectionReusableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(LibCommentCollectionReusableViewDelegate *delegate) { m_delegate = delegate; }

    // Builds a page per novel of `items`; with none, the pages built before stay and
    // the pages take no touches.
    void configureWithItems(const QVariantList &items, const QVariantList &homePushItems);
    // Whether the number of these novels differs from the number of pages built.
    bool needsConfigure(const QVariantList &items) const;
    qint64 getConfigItemsCount() const { return m_viewsArray.size(); }
    QVariantList items() const { return m_items; }
    QVariantList homePushItems() const { return m_homePushItems; }

    void startTurnpageTimer();
    void stopTurnpageTimer();
    bool isTurning() const { return m_turnpageTimer.isActive(); }
    void autoTurnPageInLoop();
    // A page reached by hand.
    void updatePageControlWithPage(qint64 page);
    // The dots moved by a tap: the strip follows them, and the period starts anew.
    void pageControlValueDidChange();
    void itemsButtonTap(qint64 tag);

    CircularScrollView *circularScrollView() const { return m_circularScrollView; }
    PageDotsView *pageControl() const { return m_pageControl; }
    qint64 currentPage() const;

protected:
    void layoutSubviews() override;

private:
    QList<platform::View *> buildViews(qreal pageWidth);

    LibCommentCollectionReusableViewDelegate *m_delegate = nullptr;
    QVariantList m_items;
    QVariantList m_homePushItems;
    QList<QPointer<platform::View>> m_viewsArray;
    CircularScrollView *m_circularScrollView;
    PageDotsView *m_pageControl;
    platform::ClockTimer m_turnpageTimer;
};
