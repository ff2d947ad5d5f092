#pragma once
// "章节管理": the downloaded chapters of one novel or one album, under a title bar with
// a back button and an edit button. A novel's list offers only the one-tap fetch of
// the newest chapters (no edit mode) and opens the reader at a tapped chapter; an
// album's list starts downloading or idle as its queue is, and its edit button ticks
// chapters for deletion.

#include "audio/AlbumRecords.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "download/screens/MediaCategoryListViewController.h"
class MediaCategoryListViewModel;
class Novel;

class DownloadCategoryListViewController : public ZRBaseViewController {
    Q_OBJECT
public:
    static DownloadCategoryListViewController *instanceWithAlbum(const Album &album);
    static DownloadCategoryListViewController *instanceWithNovel(std::shared_ptr<Novel> novel);
    // The opener's arguments: "album" (the record's json), else "novelId" of a novel the
    // download history or the shelf holds.
    static DownloadCategoryListViewController *instanceWithArguments(const QVariantMap &arguments);
    ~DownloadCategoryListViewController() override;

    const std::shared_ptr<MediaCategoryListViewModel> &viewModel() const { return m_viewModel; }
    MediaCategoryListViewController *listVC() const { return m_listVC; }
    platform::View *containerView() const { return m_containerView; }

    void tapEditButton();
    void exitVC();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void navBarRightBtnOnClicked(platform::Button *sender) override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    DownloadCategoryListViewController() = default;

    std::optional<Album> m_album;
    std::shared_ptr<Novel> m_novel;
    std::shared_ptr<MediaCategoryListViewModel> m_viewModel;
    QPointer<MediaCategoryListViewController> m_listVC;
    QPointer<platform::View> m_containerView;
    platform::reactive::Disposable m_editingObservation;
};
