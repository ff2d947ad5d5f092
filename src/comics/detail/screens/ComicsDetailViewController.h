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
#include "detail/kit/MediaDetailPage.h"

#include <memory>

class ComicDetailCommentViewModel;
class ComicsDetailActionViewModel;
class ComicsDetailHeaderTableViewCell;
class ComicsDetailViewModel;
namespace platform {
class AlertView;
class Button;
class Label;
} // namespace platform

class ComicsDetailViewController : public MediaDetailPage,
                                   public ComicsDetailDirHeaderTableViewCellDelegate,
                                   public ComicsDetailDirContentTableViewCellDelegte {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("漫画详情页");
    static inline const QString alertTitle = QStringLiteral("温馨提示");
    static inline const QString noNetworkQuestion = QStringLiteral("您当前网络不可用，是否继续阅读?");
    static inline const QString mobileDataQuestion = QStringLiteral("您当前网络非wifi，是否继续阅读?");

    static ComicsDetailViewController *instanceWithComicId(qint64 comicId);
    ~ComicsDetailViewController() override;

    HubScreenKind hubScreenKind() const override { return HubScreenKind::ComicDetail; }
    qint64 hubItemId() const override { return m_comicsId; }

    qint64 comicsId() const { return m_comicsId; }
    std::shared_ptr<ComicsDetailModel> detailModel() const { return m_detailModel; }
    bool isShowDirAll() const { return m_isShowDirAll; }
    QVariantMap curChaperDict() const { return m_curChaperDict; }
    ComicsDetailViewModel *detailViewModel() const { return m_detailViewModel.get(); }
    ComicsDetailActionViewModel *detailActionViewModel() const { return m_detailActionViewModel.get(); }
    ComicDetailCommentViewModel *detailCommentViewModel() const { return m_detailCommentViewModel.get(); }
    platform::Label *topTitleLabel() const { return m_topTitleLabel; }
    platform::Button *backButton() const { return m_backButton; }
    platform::Button *shareButton() const { return m_shareButton; }
    // The kept rows (made on first need).
    ComicsDetailHeaderTableViewCell *detailHeaderTableViewCell();
    ComicsDetailActionTableViewCell *comicsDetailActionTableViewCell();
    ComicsDetailDirHeaderTableViewCell *comicsDetailDirHeaderTableViewCell();
    ComicsDetailDirContentTableViewCell *comicsDetailDirContentTableViewCell();

    void exitVC();
    void shareComic();
    // The chapter tapped last opens in the reader, after asking when the network is
    // mobile data or none.
    void openReaderGate();

    // Cells.
    void mediaDetailActionTableViewCellTapCell(MediaDetailActionCollectionViewCell *cell) override;
    void comicsDetailDirHeaderTableViewCellOrderByChange(bool isDesc) override;
    void comicsDetailDirContentTableViewCellDelegteTapCell(const QVariantMap &chapter) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    MediaCommentListViewModel *commentModel() const override;
    void loadDetail() override;
    qint64 knownPocketId() const override;
    void loadPockets() override;
    void addToPocket(qint64 pocketId) override;
    void collected() override;
    bool takesComments() const override { return m_detailModel != nullptr; }
    void openCommentList() override;
    void openOtherItem(const QVariantMap &item) override;
    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    SectionEdges sectionEdges(int section) const override;
    void rowTapped(const platform::IndexPath &indexPath) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;
    // The grid decides whether it shows whole before the rows are counted, so a grid
    // that fits never shows the show-all row.
    void reloadTable() override;

private:
    explicit ComicsDetailViewController(qint64 comicId, QObject *parent = nullptr);
    struct KeptCells;
    void subscribe();
    // Whether the grid shows whole, decided before the rows are counted.
    qreal chapterGridHeight();
    void detailAnswered(const QString &status);
    void openScoreVC();
    void openReader();
    void openShortCmtDetailVC(int index);
    bool hasTags() const;

    qint64 m_comicsId;
    std::shared_ptr<ComicsDetailModel> m_detailModel;
    std::unique_ptr<ComicsDetailViewModel> m_detailViewModel;
    std::unique_ptr<ComicsDetailActionViewModel> m_detailActionViewModel;
    std::shared_ptr<ComicDetailCommentViewModel> m_detailCommentViewModel;
    bool m_isShowDirAll = false;
    QVariantMap m_curChaperDict;
    std::unique_ptr<KeptCells> m_cells;
    platform::View *m_headBgView = nullptr;
    platform::View *m_grayBgView = nullptr;
    platform::View *m_topView = nullptr;
    platform::Label *m_topTitleLabel = nullptr;
    platform::Button *m_backButton = nullptr;
    platform::Button *m_shareButton = nullptr;
};
