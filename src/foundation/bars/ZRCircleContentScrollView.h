#pragma once
// The base of the tablet store front's pages: a plain view with a visibility flag that
// its owner sets when the page is first shown as the current tab (and clears on every
// page but the current one after a size change), a delegate for picked items, and
// hooks the pages fill in. Pages set themselves up in their own constructors.

#include "platform/View.h"

#include <QSizeF>
#include <QVariantMap>

class ZRCircleContentScrollViewDelegate {
public:
    virtual ~ZRCircleContentScrollViewDelegate() = default;
    // The user picked an item of a page (its dictionary, its row, the page's tag).
    virtual void ZRCircleContentScrollViewDelegateSelectItem(const QVariantMap &item, qint64 row, qint64 tag)
    {
        Q_UNUSED(item)
        Q_UNUSED(row)
        Q_UNUSED(tag)
    }
};

class ZRCircleContentScrollView : public platform::View {
    Q_OBJECT
public:
    explicit ZRCircleContentScrollView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~ZRCircleContentScrollView() override;

    bool isVisible() const { return m_isVisible; }
    void setIsVisible(bool visible) { m_isVisible = visible; }
    // Not owned.
    ZRCircleContentScrollViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZRCircleContentScrollViewDelegate *delegate) { m_delegate = delegate; }

    // Loads the page's data when it is the current tab.
    virtual void relaodDataWhenChangeToVisible() {}
    // The page is shown for the first time, or again after a size change.
    virtual void resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size)
    {
        Q_UNUSED(orientation)
        Q_UNUSED(size)
    }

    // Page numbers of lists loaded page by page; a page size of -1 always allows another.
    static bool checkHasNextPage(qint64 count, qint64 pageSize);
    static qint64 getCurPageNo(qint64 count, qint64 pageSize);

private:
    bool m_isVisible = false;
    ZRCircleContentScrollViewDelegate *m_delegate = nullptr;
};
