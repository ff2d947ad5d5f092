#include "comments/screens/NovelCmtLongListViewController.h"

#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/LongCmtFormViewModel.h"
#include "comments/model/NovelCmtViewModel.h"
#include "comments/phone/CommentBottomBar.h"
#include "comments/phone/CommentEmptyStateView.h"
#include "comments/phone/CommentLook.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/CommentNavigation.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/CollectionViewLayout.h"
#include "shell/LocaleService.h"

namespace {
const QString kLongListPageName = QStringLiteral("小说书评列表页");
constexpr int kPagingRows = 5;
} // namespace

NovelCmtLongListViewController *
NovelCmtLongListViewController::instanceWithViewModel(std::shared_ptr<NovelCmtViewModel> viewModel)
{
    return new NovelCmtLongListViewController(std::move(viewModel));
}

NovelCmtLongListViewController::NovelCmtLongListViewController(std::shared_ptr<NovelCmtViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
}

QKCollectionView *NovelCmtLongListViewController::cmtCollectionView() const
{
    return m_cmtCollectionView;
}

NovelCmtLongListViewController::~NovelCmtLongListViewController()
{
    if (m_cmtCollectionView)
        m_cmtCollectionView->setDataSource(nullptr);
}

void NovelCmtLongListViewController::viewDidLoad()
{
    view()->setBackgroundColor(Palette::screenGrey);
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(10);
    m_cmtCollectionView = new QKCollectionView(QRectF(), std::move(layout));
    m_cmtCollectionView->setEnableLoadMore(false);
    m_cmtCollectionView->setEnableRefresh(true);
    m_cmtCollectionView->setBackgroundColor(Palette::screenGrey);
    m_cmtCollectionView->registerClass<NovelCmtLongListCollectionViewCell>(NovelCmtLongListCollectionViewCell::reuseId);
    QPointer<NovelCmtLongListViewController> self(this);
    m_cmtCollectionView->setWhenRefreshStart([self] {
        if (self)
            self->m_viewModel->reloadLongCmt();
    });
    m_cmtCollectionView->setDataSource(this);
    m_cmtCollectionView->setDelegate(this);
    view()->addSubview(m_cmtCollectionView);

    m_emptyState = new CommentEmptyStateView(QStringLiteral("- 没人评论，好伤心 55555 -"), QStringLiteral("发表书评吧"));
    view()->addSubview(m_emptyState);

    m_bottomContainerView = new CommentBottomBar(QStringLiteral("单机很苦闷、群P才带感！戳我撰写书评 ლ"),
                                                 CommentBottomBar::Border::AroundBar);
    m_bottomContainerView->setOnPrompt([self] {
        if (self)
            self->openForm();
    });
    view()->addSubview(m_bottomContainerView);

    m_viewModel->loadLongCmt();
    m_viewModel->loadLongCmtSignal()
        .subscribe([self](const QVariantMap &result) {
            if (!self)
                return;
            if (result.value(QStringLiteral("code")).toLongLong() == 1)
                self->reload();
            self->m_cmtCollectionView->finishLoading();
        })
        .disposedWith(this);
    m_viewModel->addFavSignal()
        .subscribe([self](const QVariantMap &result) {
            if (!self)
                return;
            if (result.value(QStringLiteral("code")).toLongLong() == -1) {
                UIViewControllerHudTips::hud_showNormalTips(self, localText(result.value(QStringLiteral("msg")).toString()));
                return;
            }
            self->displayPlus(result.value(QStringLiteral("cmtId")).toLongLong());
        })
        .disposedWith(this);
    reload();
}

void NovelCmtLongListViewController::reload()
{
    m_cmtCollectionView->reloadData();
    m_emptyState->setHidden(!m_viewModel->longCmtList().isEmpty());
}

void NovelCmtLongListViewController::viewWillAppear(bool)
{
    platform::Analytics::shared().beginLogPageView(kLongListPageName);
}

void NovelCmtLongListViewController::viewWillDisappear(bool)
{
    platform::Analytics::shared().endLogPageView(kLongListPageName);
}

void NovelCmtLongListViewController::viewDidLayoutSubviews()
{
    // Laid out before its content is made when the base sizes the view while loading.
    if (!m_bottomContainerView)
        return;
    const QRectF box = view()->bounds();
    const qreal bar = CommentBottomBar::kHeight;
    const QRectF list(0, 0, box.width(), std::max<qreal>(box.height() - bar, 0));
    m_cmtCollectionView->setFrame(list);
    m_emptyState->setFrame(list);
    m_bottomContainerView->setFrame(QRectF(0, list.height(), box.width(), bar));
}

void NovelCmtLongListViewController::openForm()
{
    m_viewModel->getLongCmtFormViewModel().openLongCmtForm();
}

void NovelCmtLongListViewController::displayPlus(qint64 commentId)
{
    for (platform::CollectionViewCell *cell : m_cmtCollectionView->visibleCells())
        if (auto *card = qobject_cast<NovelCmtLongListCollectionViewCell *>(cell); card && card->commentId() == commentId)
            card->displayPlusLabel();
}

void NovelCmtLongListViewController::novelCmtLongListCollectionViewCell(NovelCmtLongListCollectionViewCell *cell,
                                                                        qint64 tapType)
{
    if (tapType == NovelCmtLongListCollectionViewCell::LikeTap)
        m_viewModel->addFav(cell->commentId());
    else if (tapType == NovelCmtLongListCollectionViewCell::CommentTap)
        openForm();
}

int NovelCmtLongListViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_viewModel->longCmtList().size());
}

platform::CollectionViewCell *NovelCmtLongListViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                     const platform::IndexPath &indexPath)
{
    auto *card = static_cast<NovelCmtLongListCollectionViewCell *>(
        collectionView->dequeueReusableCell(NovelCmtLongListCollectionViewCell::reuseId, indexPath));
    card->setDelegate(this);
    card->fillData(m_viewModel->longCmtList().value(indexPath.row).toMap());
    const int count = int(m_viewModel->longCmtList().size());
    if (!m_viewModel->isLoadAllLongCmt() && count >= kPagingRows && indexPath.row >= count - kPagingRows)
        m_viewModel->loadNextLongCmt();
    return card;
}

void NovelCmtLongListViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                              const platform::IndexPath &indexPath)
{
    auto *card = qobject_cast<NovelCmtLongListCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!card)
        return;
    CommentNavigation::push(this, CmtDetailViewController::instanceWithViewModel(
                                      CmtDetailViewModel::longCmtinstanceOfNovel(m_viewModel->novelId(), card->commentId())));
}

QSizeF NovelCmtLongListViewController::sizeForItemAtIndexPath(platform::CollectionView *collectionView,
                                                              platform::CollectionViewLayout *,
                                                              const platform::IndexPath &indexPath)
{
    if (!m_cmtCell)
        m_cmtCell.reset(NovelCmtLongListCollectionViewCell::instance());
    m_cmtCell->reset();
    m_cmtCell->fillData(m_viewModel->longCmtList().value(indexPath.row).toMap());
    const qreal width = collectionView->frame().width() > 0 ? collectionView->frame().width() : CommentLook::screenWidth();
    return QSizeF(width, m_cmtCell->fittingHeight(width) + 1);
}

platform::EdgeInsets NovelCmtLongListViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                            platform::CollectionViewLayout *, int)
{
    return platform::EdgeInsets{10, 0, 40, 0};
}
