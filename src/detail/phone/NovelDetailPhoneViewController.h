#pragma once
// The phone form of a novel's detail page: a table of seven sections (information,
// actions, introduction with tags, comments, fans, may-like novels, author) over one
// NovelDetailViewModel, its own top bar (back, share, the name fading in as the table
// scrolls up) and, above the table, a layer for the action dialogs and the long-comment
// form.
//
// Screens of areas that are not this page's (the reader, the chapter directory and
// downloads, comment pages and forms, the action dialogs, login) are opened through the
// navigation hub, by name where the hub has no rule of its own.

#include "detail/kit/MediaDetailCells.h"
#include "detail/phone/NovelDetailCommentOperateTableViewCell.h"
#include "detail/phone/NovelDetailTitleTableViewCell.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

#include <QMetaType>
#include <QPointer>

#include <memory>

class NovelDetailViewModel;
class NovelInfoTableViewCell;
class NovelDetailActionTableViewCell;
class NovelDetailTagsCellTableViewCell;
class NovelDetailFansListTableViewCell;
class NovelDetailSignInTableViewCell;
class NovelDetailSimpleCmtTableViewCell;
class NovelDetailCmtTableViewCell;
class QKTableView;
namespace platform {
class Button;
class Label;
} // namespace platform

class NovelDetailPhoneViewController : public platform::ViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public NovelDetailCommentOperateTableViewCellDelegate,
                                       public MediaDetailAuthorNovelsTableViewCellDelegate,
                                       public MediaDetailRecommendTableViewCellDelegate,
                                       public MediaDetailCmtBottomTableViewCellDelegate,
                                       public NovelDetailTitleTableViewCellDelegate {
    Q_OBJECT
public:
    static inline const QString analyticsPageName = QStringLiteral("小说详情页");
    static constexpr qreal kTopBarHeight = 64;
    // The dialog of an action type (1, 3, 4, 5), made by name with "viewModel".
    static QString actionDialogName(qint64 type);
    // A new dialog of an action type (1, 3, 4, 5) over `viewModel`; null for any other.
    static platform::ViewController *makeActionDialog(qint64 type, std::shared_ptr<NovelDetailViewModel> viewModel);

    // The one entry of the phone detail page, for every area.
    static platform::ViewController *novelDetailWithlId(qint64 novelId);
    static NovelDetailPhoneViewController *instanceWithNovelId(qint64 novelId);

    explicit NovelDetailPhoneViewController(std::shared_ptr<NovelDetailViewModel> viewModel, QObject *parent = nullptr);
    ~NovelDetailPhoneViewController() override;

    NovelDetailViewModel *novelDetailViewModel() const { return m_viewModel.get(); }
    QKTableView *mainTableView() const;
    platform::Label *topTitleLabel() const { return m_topTitleLabel; }
    platform::View *actionLayerView() const { return m_actionLayerView; }
    platform::View *headerBgView() const { return m_headerBgView; }
    platform::Button *shareButton() const { return m_shareButton; }
    platform::Button *backButton() const { return m_backButton; }
    qint64 actionLayerType() const { return m_actionLayerType; }
    // The dialog the action layer shows; null when none.
    platform::ViewController *actionViewController() const { return m_actionViewController.data(); }
    qint64 commentType() const;

    NovelInfoTableViewCell *novelInfoTableViewCell();
    NovelDetailActionTableViewCell *novelDetailActionTableViewCell();
    NovelDetailCommentOperateTableViewCell *commentOperateTableViewCell();
    NovelDetailFansListTableViewCell *novelDetailFansListTableViewCell();

    // The sign-in page of a novel, on the simplified-Chinese path in both languages.
    static QString signInPageUrl(qint64 novelId);
    // The grey background's height for the table's offset y on a screen H high.
    static qreal grayBackgroundHeight(qreal y, qreal screenHeight);
    // The title's opacity for the table's offset y.
    static qreal titleAlpha(qreal y);

    void exitBookDetail();
    void shareNovel();
    void openActionLayer(qint64 type);
    void closeActionLayer();
    void doOpenLongCmtForm();
    void doCloseLongCmtForm();
    void openNovelDetailFansRankViewController();
    void openGetFansFunctionVC();
    void openSingInViewController();
    void openNovelDetail(qint64 novelId);
    void openNovelCmt();
    void readerNovel();
    void openNovelCategory();
    void openNovelCache();
    void openUserHomePage(const QVariantMap &fan);

    // Table.
    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;

    // Cells.
    void novelDetailCommentOperateTypeChange(qint64 type) override;
    void novelDetailCommentOperateWriteComment(qint64 type) override;
    void mediaDetailCmtBottomTableViewCellAllCmtBtnPress() override;
    void novelDetailTitleTableViewCellButtonPress(qint64 type) override;
    void mediaDetailAuthorNovelsTableViewCellItemSelect(const QVariantMap &item) override;
    void mediaDetailRecommendTableViewCellItemTap(const QVariantMap &item) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // A phone a reader left in landscape comes back to portrait here.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    struct KeptCells;
    void reloadTable();
    void showLoadingTip();
    void pushScreen(platform::ViewController *screen);
    bool pushNamed(const QString &name, const QVariantMap &arguments);
    QVariantMap commentAt(int row) const;

    std::shared_ptr<NovelDetailViewModel> m_viewModel;
    std::unique_ptr<KeptCells> m_cells;
    // The page's views go with the window that shows them, possibly before the page.
    QPointer<QKTableView> m_mainTableView;
    platform::View *m_topView = nullptr;
    platform::View *m_headerBgView = nullptr;
    platform::View *m_grayBgView = nullptr;
    platform::Label *m_topTitleLabel = nullptr;
    platform::Button *m_backButton = nullptr;
    platform::Button *m_shareButton = nullptr;
    platform::View *m_actionLayerView = nullptr;
    QPointer<platform::ViewController> m_actionViewController;
    QPointer<platform::ViewController> m_longCmtForm;
    qint64 m_actionLayerType = 0;
    QList<platform::reactive::Disposable> m_subscriptions;
};

Q_DECLARE_METATYPE(std::shared_ptr<NovelDetailViewModel>)
