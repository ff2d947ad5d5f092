#pragma once
// The detail page of one album, phone and tablet alike: the player header over a grouped
// table of the action row, the link to the album's text version (when it has one), the
// introduction, the latest short comments, recommended albums and the author with the
// author's other albums. From here a person plays the album, collects and likes it,
// opens its text version, other albums and comments, and shares it. The directory,
// download and comment pages belong to other areas and open through the hub by name.

#include "audio/AlbumRecords.h"
#include "audio/screens/AudioPlayView.h"
#include "audio/screens/MediaDetailAlbumCells.h"
#include "detail/kit/MediaDetailPage.h"

#include <memory>
#include <optional>

class AudioPlayViewModel;
class MediaDetailActionViewModel;
class MediaDetailCommentViewModel;
class MediaDetailMainViewModel;
namespace platform {
class ImageView;
}

class MediaDetailViewController : public MediaDetailPage, public AudioPlayViewDelegate {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("有声详情页");

    MediaDetailViewController(qint64 novelId, qint64 albumId, const QString &authorName, QObject *parent = nullptr);
    ~MediaDetailViewController() override;
    static MediaDetailViewController *initWithParam(qint64 novelId, qint64 albumId, const QString &authorName)
    {
        return new MediaDetailViewController(novelId, albumId, authorName);
    }

    HubScreenKind hubScreenKind() const override { return HubScreenKind::AlbumDetail; }
    qint64 hubItemId() const override { return m_albumId; }

    qint64 albumId() const { return m_albumId; }
    qint64 novelId() const { return m_novelId; }
    const QString &authorName() const { return m_authorName; }
    const std::optional<Album> &albumDetail() const { return m_albumDetail; }
    bool hasTextVersion() const { return m_albumDetail && m_albumDetail->novelId > 0; }
    AudioPlayView *audioPlayView() const { return m_audioPlayView; }
    AudioPlayViewModel *audioPlayViewModel() const { return m_audioPlayViewModel.get(); }
    MediaDetailMainViewModel *mainViewModel() const { return m_mainViewModel.get(); }
    MediaDetailActionViewModel *actionViewModel() const { return m_actionViewModel.get(); }
    MediaDetailCommentViewModel *commentViewModel() const { return m_commentViewModel.get(); }
    MediaDetailActionTableViewCell *actionTableViewCell();

    void openDirctoryVC();
    void favMedia();
    void openDownloadVC();
    void openNovelDetailVC();
    void openShortCmtDetailVC(int index);
    void shareAlbum();

    // Header and cells.
    void AudioPlayViewNavLeftButtonPress() override;
    void AudioPlayViewShareButtonPress() override;
    void mediaDetailActionTableViewCellTapCell(MediaDetailActionCollectionViewCell *cell) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    SectionEdges sectionEdges(int section) const override;
    void rowTapped(const platform::IndexPath &indexPath) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;
    MediaCommentListViewModel *commentModel() const override;
    void loadDetail() override;
    qint64 knownPocketId() const override;
    void loadPockets() override;
    void addToPocket(qint64 pocketId) override;
    void collected() override;
    void liked() override;
    void openCommentList() override;
    void openOtherItem(const QVariantMap &album) override;

private:
    struct KeptCells;
    void subscribe();
    void detailAnswered(const QString &status);
    // Slides the directory or download sub-page up over the page.
    void presentSubPage(const QString &name);

    qint64 m_novelId;
    qint64 m_albumId;
    QString m_authorName;
    std::optional<Album> m_albumDetail;
    std::unique_ptr<MediaDetailMainViewModel> m_mainViewModel;
    std::unique_ptr<MediaDetailActionViewModel> m_actionViewModel;
    std::shared_ptr<MediaDetailCommentViewModel> m_commentViewModel;
    std::unique_ptr<AudioPlayViewModel> m_audioPlayViewModel;
    std::unique_ptr<KeptCells> m_cells;
    AudioPlayView *m_audioPlayView = nullptr;
    platform::ImageView *m_statuBarBGImageView = nullptr;
};
