#pragma once
// The detail page of one album, phone and tablet alike: the player header over a grouped
// table of the action row, the link to the album's text version (when it has one), the
// introduction, the latest short comments, recommended albums and the author with the
// author's other albums. From here a person plays the album, collects and likes it,
// opens its text version, other albums and comments, and shares it. The directory,
// download and comment pages belong to other areas and open through the hub by name.

#include "audio/AlbumRecords.h"
#include "audio/screens/AudioPlayView.h"
#include "audio/screens/MediaDetailActionTableViewCell.h"
#include "audio/screens/MediaDetailAlbumCells.h"
#include "detail/phone/MediaDetailPageKit.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"
#include "shell/HubScreen.h"

#include <QPointer>

#include <memory>
#include <optional>

class AudioPlayViewModel;
class MediaDetailActionViewModel;
class MediaDetailCommentViewModel;
class MediaDetailMainViewModel;
class QKTableView;
namespace platform {
class ImageView;
}

class MediaDetailViewController : public platform::ViewController,
                                  public HubScreen,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public AudioPlayViewDelegate,
                                  public MediaDetailActionTableViewCellDelegte,
                                  public MediaDetailCommentOperateTableViewCellDelegate,
                                  public MediaDetailCmtBottomTableViewCellDelegate,
                                  public MediaDetailRecommendTableViewCellDelegate,
                                  public MediaDetailAuthorNovelsTableViewCellDelegate {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("有声详情页");

    MediaDetailViewController(qint64 novelId, qint64 albumId, const QString &authorName, QObject *parent = nullptr);
    ~MediaDetailViewController() override;
    static MediaDetailViewController *initWithParam(qint64 novelId, qint64 albumId, const QString &authorName)
    {
        return new MediaDetailViewController(novelId, albumId, authorName);
    }

    // The album's page on the service's site: always https.
    static QString shareLink(qint64 albumId);
    static QString shareText(const QString &name, const QString &link);

    HubScreenKind hubScreenKind() const override { return HubScreenKind::AlbumDetail; }
    qint64 hubItemId() const override { return m_albumId; }

    qint64 albumId() const { return m_albumId; }
    qint64 novelId() const { return m_novelId; }
    const std::optional<Album> &albumDetail() const { return m_albumDetail; }
    bool hasTextVersion() const { return m_albumDetail && m_albumDetail->novelId > 0; }
    QKTableView *tableView() const;
    AudioPlayView *audioPlayView() const { return m_audioPlayView; }
    AudioPlayViewModel *audioPlayViewModel() const { return m_audioPlayViewModel.get(); }
    MediaDetailMainViewModel *mainViewModel() const { return m_mainViewModel.get(); }
    MediaDetailActionViewModel *actionViewModel() const { return m_actionViewModel.get(); }
    MediaDetailCommentViewModel *commentViewModel() const { return m_commentViewModel.get(); }
    MediaDetailActionTableViewCell *actionTableViewCell();
    platform::ImageView *statuBarBGImageView() const { return m_statuBarBGImageView; }

    void relaodDataWhenChangeToVisible();
    void openDirctoryVC();
    void openCollectionVC();
    void favMedia();
    void openDownloadVC();
    void openCommentVC();
    void openNovelDetailVC();
    void openShortCmtDetailVC(int index);
    void openOtherMediaDetailVC(const QVariantMap &album);
    bool openLoginVC();
    void shareAlbum();

    // Table.
    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;

    // Header and cells.
    void AudioPlayViewNavLeftButtonPress() override;
    void AudioPlayViewShareButtonPress() override;
    void mediaDetailActionTableViewCellTapCell(MediaDetailActionCollectionViewCell *cell) override;
    void mediaDetailCommentOperateWriteComment(qint64 commentType) override;
    void mediaDetailCmtBottomTableViewCellAllCmtBtnPress() override;
    void mediaDetailRecommendTableViewCellItemTap(const QVariantMap &item) override;
    void mediaDetailAuthorNovelsTableViewCellItemSelect(const QVariantMap &item) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    struct KeptCells;
    void subscribe();
    void reloadTable();
    void detailAnswered(const QString &status);
    void showFailure(const QString &text, bool endRefresh);
    bool pushNamed(const QString &name, const QVariantMap &arguments);
    // Slides the directory or download sub-page up over the page.
    void presentSubPage(const QString &name);
    QVariantList comments() const;

    qint64 m_novelId;
    qint64 m_albumId;
    QString m_authorName;
    qint64 m_cmtType = 0;
    std::optional<Album> m_albumDetail;
    bool m_needCollectToPocket = false;
    bool m_isLoadData = false;
    std::unique_ptr<MediaDetailMainViewModel> m_mainViewModel;
    std::unique_ptr<MediaDetailActionViewModel> m_actionViewModel;
    std::shared_ptr<MediaDetailCommentViewModel> m_commentViewModel;
    std::unique_ptr<AudioPlayViewModel> m_audioPlayViewModel;
    std::unique_ptr<KeptCells> m_cells;
    MediaDetailPageKit m_kit;
    QPointer<QKTableView> m_tableView;
    AudioPlayView *m_audioPlayView = nullptr;
    platform::ImageView *m_statuBarBGImageView = nullptr;
    QPointer<MediaDetailActionCollectionViewCell> m_currentActionCollectionViewCell;
    QList<platform::reactive::Disposable> m_subscriptions;
};
