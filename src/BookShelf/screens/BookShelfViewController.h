#pragma once
// The root screen of the shelf tab: the favourites page ("收藏": the user's pockets and
// the imported text books) and the downloads page ("下载") side by side, switched by the
// segment in the bar or by swiping; the history button on the left; on the right the
// shelf menu on the favourites page, else "编辑" / "取消"; the pocket strip above the
// pages; and at the bottom the tab bar, or in edit mode the select-all and delete bar,
// or on the phone's downloads page the one-tap cache bar. A new screen, with a new
// model, is made each time the shelf tab is chosen.

#include "BookShelf/screens/BookShelfMenuItemView.h"
#include "foundation/bars/ZRSegmentView.h"
#include "platform/reactive/Disposable.h"
#include "shell/TabViewController.h"

#include <QMetaObject>
#include <QSizeF>

#include <memory>

class BookShelfPageViewController;
class BookShelfPocketTagView;
class BookShelfViewModel;
class ClickDownloadAllView;
class SelectAllAndDeleteBottomView;

class BookShelfViewController : public TabViewController,
                                public ZRSegmentViewDelegate,
                                public BookShelfMenuItemViewSelectedDelegate {
    Q_OBJECT
public:
    static constexpr qreal kPocketStripHeight = 44;
    static constexpr qreal kBottomBarHeight = 44;
    static constexpr char16_t kHistoryGlyph = u'\uE014';
    static constexpr char16_t kMenuGlyph = u'\uE902';

    explicit BookShelfViewController(QObject *parent = nullptr);
    ~BookShelfViewController() override;

    const std::shared_ptr<BookShelfViewModel> &bookShelfViewModel() const { return m_bookShelfViewModel; }
    ZRSegmentView *topMenuView() const { return m_topMenuView; }
    BookShelfPocketTagView *pocketTagView() const { return m_pocketTagView; }
    BookShelfPageViewController *pageVC() const { return m_pageVC; }
    SelectAllAndDeleteBottomView *selectBottomView() const { return m_selectBottomView; }
    ClickDownloadAllView *clickDownloadAllView() const { return m_clickDownloadAllView; }
    BookShelfMenuItemView *bookShelfMenuItemView() const { return m_bookShelfMenuItemView; }
    ShelfPopover *popover() const { return m_popover; }
    // The page area's offset below the top of the content view.
    qreal containerOffset() const { return m_containerOffset; }
    // The last known interface orientation (platform::Screen::Orientation: 1 portrait, 3 and 4 landscape).
    int interfaceOrientation() const { return m_interfaceOrientation; }

    void updateChannelIndex();
    void setNavViewControlStatus();
    void showPocketTypeList(bool show);
    void updateContainerViewRect(bool belowStrip);
    void showSelectAllAndDeleteView(bool show);
    void setClickDownloadAll(bool show);
    void changeOperationMode();
    void showListMenu();
    void openReadRecordHistoryViewController();
    void openPocketTypeEditViewController();
    void openTransferViewController();

    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void BookShelfMenuItemViewSelected(uint row) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    void layoutShelf();
    // A new size of the screen: its orientation follows the shape and the strip and page area are redone.
    void viewWillTransitionToSize(const QSizeF &size);
    void setRightButtonText(const QString &text);

    std::shared_ptr<BookShelfViewModel> m_bookShelfViewModel;
    ZRSegmentView *m_topMenuView = nullptr;
    BookShelfPocketTagView *m_pocketTagView = nullptr;
    BookShelfPageViewController *m_pageVC = nullptr;
    SelectAllAndDeleteBottomView *m_selectBottomView = nullptr;
    ClickDownloadAllView *m_clickDownloadAllView = nullptr;
    BookShelfMenuItemView *m_bookShelfMenuItemView = nullptr;
    ShelfPopover *m_popover = nullptr;
    qreal m_containerOffset = 0;
    int m_interfaceOrientation = 0;
    QSizeF m_shownSize;
    QMetaObject::Connection m_rightAction;
    QList<platform::reactive::Disposable> m_subscriptions;
};
