#pragma once
// The pushed catalogue of a book (the phone's, and the web pages' on any device): a top
// bar with the return button, the tabs "目 录" and "书 签", and the download button
// (not for local books), over the directory or the bookmark list.

#include "foundation/bars/ZRSegmentView.h"
#include "platform/ViewController.h"
#include "reader/engine/data/Book.h"

#include <memory>

namespace platform {
class Button;
}
class BookmarkViewController;
class CatalogueTabs;
class DirViewController;

class ContentViewController : public platform::ViewController, public ZRSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kMenuHeight = 64;

    static ContentViewController *instance() { return new ContentViewController; }
    ~ContentViewController() override;

    const std::shared_ptr<Book> &book() const { return m_book; }
    void setBook(std::shared_ptr<Book> book) { m_book = std::move(book); }

    platform::Button *returnBtn() const { return m_returnBtn; }
    platform::Button *downloadBtn() const { return m_downloadBtn; }
    ZRSegmentView *segmentView() const { return m_segmentView; }
    DirViewController *dirViewController() const { return m_dirViewController; }
    BookmarkViewController *bookmarkViewController() const { return m_bookmarkViewController; }
    int currentIndex() const { return m_currentIndex; }

    void ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag) override;
    void loadCurrentVC();
    void tapDownloadBtn();
    void exitVC();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    ContentViewController();

    std::shared_ptr<Book> m_book;
    platform::View *m_menuView = nullptr;
    platform::View *m_navContentView = nullptr;
    platform::View *m_contentView = nullptr;
    platform::Button *m_returnBtn = nullptr;
    platform::Button *m_downloadBtn = nullptr;
    ZRSegmentView *m_segmentView = nullptr;
    DirViewController *m_dirViewController = nullptr;
    BookmarkViewController *m_bookmarkViewController = nullptr;
    std::unique_ptr<CatalogueTabs> m_tabs;
    int m_currentIndex = 0;
};
