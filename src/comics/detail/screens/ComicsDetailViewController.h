#pragma once
// The phone page of one comic: a header with cover and facts over the page's patterned
// background, the actions (collect, like, rate, download), the introduction and tags,
// the chapter grid that opens the comic reader (asking first on mobile data or without
// a network), the first short comments and the author with the author's other comics.
// The reader, the download page, the comment pages and the login page belong to other
// areas and open through the hub. Actions and chapter tiles wait for the comic's details.

#include "comics/detail/screens/ComicsDetailActionTableViewCell.h"
#include "comics/detail/screens/ComicsDetailDirCells.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "detail/phone/MediaDetailPageKit.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"
#include "shell/HubScreen.h"

#include <QPointer>

#include <memory>

class ComicDetailCommentViewModel;
class ComicsDetailActionViewModel;
class ComicsDetailHeaderTableViewCell;
class ComicsDetailViewModel;
class QKTableView;
namespace platform {
class AlertView;
class Button;
class Label;
} // namespace platform

class ComicsDetailViewController : public platform::ViewController,
                                   public HubScreen,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public MediaDetailActionTableViewCellDelegte,
                                   public ComicsDetailDirHeaderTableViewCellDelegate,
                                   public ComicsDetailDirContentTableViewCellDelegte,
                                   public MediaDetailCommentOperateTableViewCellDelegate,
                                   public MediaDetailCmtBottomTableViewCellDelegate,
                                   public MediaDetailRecommendTableViewCellDelegate,
                                   public MediaDetailAuthorNovelsTableViewCellDelegate {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("漫画详情页");
    static inline const QString alertTitle = QStringLiteral("温馨提示");
    static inline const QString noNetworkQuestion = QStringLiteral("您当前网络不可用，是否继续阅读?");
    static inline const QString mobileDataQuestion = QStringLiteral("您当前网络非wifi，是否继续阅读?");

    static ComicsDetailViewController *instanceWithComicId(qint64 comicId);
    ~ComicsDetailViewController() override;

    // The comic's page on the service's site: https on the service's host.
    static QString shareLink(const QString &folderName);
    static QString shareText(const QString &name, const QString &link);

    HubScreenKind hubScreenKind() const override { return HubScreenKind::ComicDetail; }
    qint64 hubItemId() const override { return m_comicsId; }

    qint64 comicsId() const { return m_comicsId; }
    std::shared_ptr<ComicsDetailModel> detailModel() const { return m_detailModel; }
    bool isShowDirAll() const { return m_isShowDirAll; }
    QVariantMap curChaperDict() const { return m_curChaperDict; }
    QKTableView *tableView() const;
    ComicsDetailViewModel *detailViewModel() const { return m_detailViewModel.get(); }
    ComicsDetailActionViewModel *detailActionViewModel() const { return m_detailActionViewModel.get(); }
    ComicDetailCommentViewModel *detailCommentViewModel() const { return m_detailCommentViewModel.get(); }
    platform::Label *topTitleLabel() const { return m_topTitleLabel; }
    platform::View *grayBgView() const { return m_grayBgView; }
    platform::Button *backButton() const { return m_backButton; }
    platform::Button *shareButton() const { return m_shareButton; }
    // The kept rows (made on first need).
    ComicsDetailHeaderTableViewCell *detailHeaderTableViewCell();
    ComicsDetailActionTableViewCell *comicsDetailActionTableViewCell();
    ComicsDetailDirHeaderTableViewCell *comicsDetailDirHeaderTableViewCell();
    ComicsDetailDirContentTableViewCell *comicsDetailDirContentTableViewCell();

    void relaodDataWhenChangeToVisible();
    void exitVC();
    void shareComic();
    // The chapter tapped last opens in the reader, after asking when the network is
    // mobile data or none.
    void openReaderGate();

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

    // Cells.
    void mediaDetailActionTableViewCellTapCell(MediaDetailActionCollectionViewCell *cell) override;
    void comicsDetailDirHeaderTableViewCellOrderByChange(bool isDesc) override;
    void comicsDetailDirContentTableViewCellDelegteTapCell(const QVariantMap &chapter) override;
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
    explicit ComicsDetailViewController(qint64 comicId, QObject *parent = nullptr);
    struct KeptCells;
    void subscribe();
    void reloadTable();
    // Whether the grid shows whole, decided before the rows are counted.
    qreal chapterGridHeight();
    void detailAnswered(const QString &status);
    void showFailure(const QString &text, bool endRefresh);
    bool openLoginVC();
    bool pushNamed(const QString &name, const QVariantMap &arguments);
    void collect();
    void openScoreVC();
    void openReader();
    void openComicDetail(const QVariantMap &item);
    void openShortCmtDetailVC(int index);
    QVariantList comments() const;
    bool hasTags() const;

    qint64 m_comicsId;
    qint64 m_cmtType = 0;
    std::shared_ptr<ComicsDetailModel> m_detailModel;
    std::unique_ptr<ComicsDetailViewModel> m_detailViewModel;
    std::unique_ptr<ComicsDetailActionViewModel> m_detailActionViewModel;
    std::shared_ptr<ComicDetailCommentViewModel> m_detailCommentViewModel;
    bool m_needCollectToPocket = false;
    bool m_isLoadData = false;
    bool m_isShowDirAll = false;
    QVariantMap m_curChaperDict;
    std::unique_ptr<KeptCells> m_cells;
    MediaDetailPageKit m_kit;
    QPointer<QKTableView> m_tableView;
    platform::View *m_headBgView = nullptr;
    platform::View *m_grayBgView = nullptr;
    platform::View *m_topView = nullptr;
    platform::Label *m_topTitleLabel = nullptr;
    platform::Button *m_backButton = nullptr;
    platform::Button *m_shareButton = nullptr;
    QPointer<MediaDetailActionCollectionViewCell> m_currentActionCollectionViewCell;
    QList<platform::reactive::Disposable> m_subscriptions;
};
