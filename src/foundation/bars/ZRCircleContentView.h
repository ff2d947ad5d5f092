#pragma once
// The paged body of the tablet store front: one page per tab title, side by side, each
// as wide as the area, in a horizontally paging scroll view. It reports a drag to its
// delegate as it happens and again when the pages have come to rest, in units of the
// header's 100-point tabs, so the owner can move the header's slider with the finger
// and select the tab of the page reached. Both reports come one main-queue turn later
// and read the offset as it stands then.
//
// A released drag settles on a whole page: the next one in the drag's direction once
// the drag went a fifth of a page, else the page it began on.

#include "platform/View.h"

#include <QPointer>
#include <QStringList>

class ZRCircleContentScrollView;
namespace platform {
class ScrollView;
}

class ZRCircleContentViewDelegate {
public:
    virtual ~ZRCircleContentViewDelegate() = default;
    // Dragging: the offset in 100-point tabs, and the page under the left edge.
    virtual void changeHeadBarSlider(double position, qint64 index)
    {
        Q_UNUSED(position)
        Q_UNUSED(index)
    }
    // At rest on page `index`: where a slider as wide as that title plus 20 centres
    // under a 100-point header tab.
    virtual void headBarSlider(double position, double height, qint64 index)
    {
        Q_UNUSED(position)
        Q_UNUSED(height)
        Q_UNUSED(index)
    }
    virtual void contentBarScroll(qint64 offset, qint64 endRow)
    {
        Q_UNUSED(offset)
        Q_UNUSED(endRow)
    }
};

class ZRCircleContentView : public platform::View {
    Q_OBJECT
public:
    static constexpr double kSettleSeconds = 0.3;

    ZRCircleContentView(const QRectF &frame, const QList<platform::View *> &views, const QStringList &buttonNames,
                        QWidget *parent = nullptr);
    ~ZRCircleContentView() override;
    static ZRCircleContentView *scrollWithFrame(const QRectF &frame, const QList<platform::View *> &views,
                                                const QStringList &buttonNames, QWidget *parent = nullptr);

    // Rebuilds the paging scroll view for the orientation at the area's current frame,
    // at the page of selectBtnIndex.
    void addAll(int orientation);
    double getScreenWidth() const;
    double getScreenHeight() const;

    platform::ScrollView *contentscroll() const;
    int selectBtnIndex() const { return m_selectBtnIndex; }
    // Takes effect at the next build.
    void setSelectBtnIndex(int index) { m_selectBtnIndex = index; }
    QStringList barButtonNames() const { return m_barButtonNames; }
    ZRCircleContentScrollView *contentView() const;
    void setContentView(ZRCircleContentScrollView *page);
    ZRCircleContentViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZRCircleContentViewDelegate *delegate) { m_delegate = delegate; }

    // The drag's report and the rest report (the paging scroll view's delegate role).
    void scrollViewDidScroll();
    void scrollViewDidEndDecelerating();

private:
    void addContentScroll2();
    void settle();

    int m_selectBtnIndex = 0;
    int m_orientation = 0;
    int m_dragStartPage = 0;
    QList<platform::View *> m_views;
    QStringList m_barButtonNames;
    QPointer<ZRCircleContentScrollView> m_contentView;
    QPointer<platform::ScrollView> m_contentscroll;
    ZRCircleContentViewDelegate *m_delegate = nullptr;
};
