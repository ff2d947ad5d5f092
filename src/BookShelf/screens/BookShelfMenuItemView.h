#pragma once
// The shelf's menu, shown in a popover under the right button of the favourites page:
// "整理收藏" (edit mode), "分类管理" (the pocket page) and "导入小说" (the transfer
// screen). It tells its delegate which row was chosen; the screen acts on it. The menu
// and its popover are made each time the menu opens and go when it closes.

#include "platform/TableView.h"
#include "platform/View.h"

#include <QList>
#include <QVariantMap>

#include <functional>

class BookShelfMenuItemViewSelectedDelegate {
public:
    virtual ~BookShelfMenuItemViewSelectedDelegate() = default;
    virtual void BookShelfMenuItemViewSelected(uint row) = 0;
};

class BookShelfMenuItemView : public platform::View, public platform::TableViewDataSource, public platform::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kCellIdentifier = QStringLiteral("BookShelfMenuItemViewCellIndentifier");
    static constexpr qreal kRowHeight = 55;
    static constexpr qreal kWidth = 200;

    explicit BookShelfMenuItemView(QWidget *parent = nullptr);
    ~BookShelfMenuItemView() override;

    void initData();
    void setDelegate(BookShelfMenuItemViewSelectedDelegate *delegate) { m_delegate = delegate; }
    platform::TableView *tableView() const { return m_tableView; }
    const QList<QVariantMap> &items() const { return m_items; }
    QSizeF preferredSize() const { return {kWidth, kRowHeight * m_items.size()}; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void layoutSubviews() override;

private:
    void initMenuItems();

    platform::TableView *m_tableView;
    BookShelfMenuItemViewSelectedDelegate *m_delegate = nullptr;
    QList<QVariantMap> m_items;
};

// A box in black at 0.8 with an arrow pointing up at a point, holding one content view,
// over a clear layer that covers its host: a tap outside the box dismisses it.
class ShelfPopover : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kArrow = 8;

    ShelfPopover(platform::View *content, QWidget *host);
    // Points the arrow at `anchor` (host coordinates) and shows the box below it.
    void showBelow(const QPointF &anchor);
    void dismiss();
    void setDismissHandler(std::function<void()> handler) { m_dismissHandler = std::move(handler); }
    platform::View *content() const { return m_content; }

protected:
    void drawContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    platform::View *m_content;
    QRectF m_box;
    qreal m_arrowX = 0;
    bool m_pressedOutside = false;
    std::function<void()> m_dismissHandler;
};
