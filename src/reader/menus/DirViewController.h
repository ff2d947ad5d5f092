#pragma once
// The chapter directory of one book: volumes as sections, chapters as rows, the chapter
// of the reading position coloured and scrolled to. Built from the stored rows on every
// appearance; when none are stored it asks the content service for the directory (an
// online book) or offers to find the chapters of a local text book by their headings.
// A pull asks again. A tap stores the new position and opens the reader there, or,
// inside a running reader (readViewModel set), closes its menu and lays its page out
// again.

#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "reader/engine/data/Book.h"
#include "reader/menus/ChapterDirectory.h"
#include "reader/menus/EmptyListCover.h"

#include <QPointer>

#include <memory>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform
class QKTableView;
class ReaderViewModel;

class DirViewController : public platform::ViewController,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kExtractTag = 1001;

    static DirViewController *instance() { return new DirViewController; }
    ~DirViewController() override;

    const std::shared_ptr<Book> &book() const { return m_book; }
    void setBook(std::shared_ptr<Book> book) { m_book = std::move(book); }
    void setFromVC(platform::ViewController *from) { m_fromVC = from; }
    void setReadViewModel(std::shared_ptr<ReaderViewModel> model) { m_readViewModel = std::move(model); }

    QKTableView *myTableView() const { return m_myTableView; }
    platform::View *containView() const { return m_cover.view; }
    platform::Label *tipsLabel() const { return m_cover.tips; }
    platform::Button *actionBtn() const { return m_actionBtn; }
    const ChapterDirectory &directory() const { return m_directory; }
    bool hasLoadOnlineChapter() const { return m_hasLoadOnlineChapter; }
    bool hasFetchLocalChapter() const { return m_hasFetchLocalChapter; }

    void load();
    void reloadChapters();
    // A pull on the list; without a network it ends at once with a tip.
    void pullToRefresh();
    void doFetchLocalBook();
    void tapActionBtn(platform::Button *button);

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    DirViewController() = default;
    void contentsServiceFetchBook(const QVariantMap &userInfo);
    void contentsServiceFetchLocalBookArticles(const QVariantMap &userInfo);
    void showEmptyState(const QString &tips, bool offerExtraction);

    std::shared_ptr<Book> m_book;
    QPointer<platform::ViewController> m_fromVC;
    std::shared_ptr<ReaderViewModel> m_readViewModel;
    ChapterDirectory m_directory;
    QKTableView *m_myTableView = nullptr;
    EmptyListCover m_cover;
    platform::Button *m_actionBtn = nullptr;
    bool m_hasLoadOnlineChapter = false;
    bool m_hasFetchLocalChapter = false;
};
