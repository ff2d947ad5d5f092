#pragma once
// The one chapter directory screen of albums and novels, always a child screen that
// fills its parent's content area. Volumes are sections, chapters rows; in edit mode
// rows and album volumes are ticked; album rows show whether the chapter is stored and
// the live percentage of a chapter in transfer. A tap on an album chapter plays it, a
// tap on a novel chapter opens the reader there. The bottom bar shows while the list
// type is not 0. Everything shown is read from the list model on demand.

#include "download/screens/MediaChapterCells.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QList>
#include <QPointer>

#include <memory>

class AlbumCategoryListViewModel;
#include "download/screens/DirBottomOprateView.h"
class MediaCategoryListViewModel;
class NovelCategoryListViewModel;
#include "foundation/lists/QKTableView.h"
namespace platform {
class Label;
class View;
} // namespace platform

class MediaCategoryListViewController : public platform::ViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public MediaChapterVolumeHeaderViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 40;
    static constexpr qreal kHeaderHeight = 40;

    explicit MediaCategoryListViewController(std::shared_ptr<MediaCategoryListViewModel> viewModel, QObject *parent = nullptr);
    ~MediaCategoryListViewController() override;

    const std::shared_ptr<MediaCategoryListViewModel> &viewModel() const { return m_viewModel; }
    QKTableView *tableView() const { return m_tableView; }
    DirBottomOprateView *bottomView() const { return m_bottomView; }
    platform::View *emptyView() const { return m_emptyView; }

    void toPosistionRow();
    void setupBottomView(qint64 type);
    void playAudio(const Audio &audio);
    void doPlayAudio(const Audio &audio);
    void readArticle(const Article &article);

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void tapMediaChapterVolumeHeaderView(MediaChapterVolumeHeaderView *header) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void readReadingPosition();
    void renewConstraints();
    void reloadTable();
    void scrollToCurrentSoon();
    void tapEmptyView();
    AlbumCategoryListViewModel *albumModel() const;
    NovelCategoryListViewModel *novelModel() const;

    std::shared_ptr<MediaCategoryListViewModel> m_viewModel;
    QPointer<QKTableView> m_tableView;
    QPointer<DirBottomOprateView> m_bottomView;
    QPointer<platform::View> m_emptyView;
    QList<platform::reactive::Disposable> m_subscriptions;
    // The novel chapter being read, read once per reload rather than once per row.
    qint64 m_readingArticleId = 0;
};
