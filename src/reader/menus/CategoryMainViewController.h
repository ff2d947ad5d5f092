#pragma once
// The tablet's catalogue panel, laid over the whole opener: the opener dimmed at half
// strength and, on the right half, the tabs "目录", "书签" and (online books) "下载"
// over the directory, the bookmark list or the chapter download page. Opened from the
// reader menu it hands the running reader's view model to the directory and the
// bookmarks, so a tap there moves the open reader. The panel does not close itself: a
// tap on the dimmed part or the collapse button asks the delegate, which removes it.
// Made by name for a page of another area, it has a host object instead, a PanelHost
// that takes it away.

#include "foundation/bars/ZRSegmentView.h"
#include "platform/ViewController.h"
#include "reader/engine/data/Book.h"

#include <QPointer>

#include <memory>

namespace platform {
class Button;
}
class BookmarkViewController;
class CatalogueTabs;
class DirViewController;
class ReaderViewModel;

class CategoryMainViewControllerDelegate {
public:
    virtual ~CategoryMainViewControllerDelegate() = default;
    virtual void CategoryMainViewControllerDelegateClosePress() = 0;
};

class CategoryMainViewController : public platform::ViewController, public ZRSegmentViewDelegate {
    Q_OBJECT
public:
    enum Tab : int { Directory = 0, Bookmarks = 1, Download = 2 };
    static constexpr qreal kHeadHeight = 64;

    // `novel` is the opener's novel dictionary; nothing in the panel reads it.
    CategoryMainViewController(const QVariantMap &novel, bool showInRight, int selectIndex);
    ~CategoryMainViewController() override;

    const std::shared_ptr<Book> &book() const { return m_book; }
    void setBook(std::shared_ptr<Book> book) { m_book = std::move(book); }
    void setFromVC(platform::ViewController *from) { m_fromVC = from; }
    void setReadViewModel(std::shared_ptr<ReaderViewModel> model) { m_readViewModel = std::move(model); }
    void setDelegate(CategoryMainViewControllerDelegate *delegate) { m_delegate = delegate; }
    void setHost(QObject *host) { m_host = host; }

    int segmentSelectType() const { return m_segmentSelectType; }
    const QVariantMap &novelDetail() const { return m_novelDetail; }
    platform::View *showContentView() const { return m_showContentView; }
    platform::Button *packUpBtn() const { return m_packUpBtn; }
    ZRSegmentView *segmentView() const { return m_segmentView; }
    DirViewController *dirViewController() const { return m_dirViewController; }
    BookmarkViewController *bookmarkViewController() const { return m_bookmarkViewController; }
    platform::ViewController *downLoadViewController() const { return m_downLoadViewController; }
    // The names on the tab bar.
    QStringList tabNames() const;

    void closeButtonPress();
    void changeSegmentSelectType(int index);
    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    void createHeadNavBar();
    void myInit();

    QVariantMap m_novelDetail;
    bool m_showInRight = true;
    int m_segmentSelectType = Directory;
    std::shared_ptr<Book> m_book;
    QPointer<platform::ViewController> m_fromVC;
    std::shared_ptr<ReaderViewModel> m_readViewModel;
    CategoryMainViewControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_host;
    platform::View *m_dimView = nullptr;
    platform::View *m_showContentView = nullptr;
    platform::View *m_showContentHeaderView = nullptr;
    platform::View *m_showContentContentView = nullptr;
    platform::Button *m_packUpBtn = nullptr;
    ZRSegmentView *m_segmentView = nullptr;
    DirViewController *m_dirViewController = nullptr;
    BookmarkViewController *m_bookmarkViewController = nullptr;
    platform::ViewController *m_downLoadViewController = nullptr;
    std::unique_ptr<CatalogueTabs> m_tabs;
};
