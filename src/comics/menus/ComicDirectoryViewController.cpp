#include "comics/menus/ComicDirectoryViewController.h"

#include "comics/detail/ComicsDetailTable.h"
#include "comics/detail/screens/ComicsDetailDirCells.h"
#include "comics/menus/ComicDirectoryViewModel.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "detail/phone/DetailLook.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "library/phone/LibraryCommendPagerFooterView.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "foundation/values/LocalStringHook.h"

#include <cmath>

namespace {

const QString kHeaderId = QStringLiteral("ComicDirctoryCollectionReusableViewIdentifier");
const QString kFooterId = QStringLiteral("LibraryCommendPagerFooterViewIdentifier");
const QColor kFooterGrey(244, 244, 244);

using LocalStringHook::localString;

} // namespace

// --- Header ---------------------------------------------------------------------------------------

ComicDirctoryCollectionReusableView::ComicDirctoryCollectionReusableView(const QString &reuseIdentifier, QWidget *parent)
    : platform::CollectionReusableView(reuseIdentifier, parent), m_titleLabel(DetailLook::label(15, DetailLook::grey(0.2))),
      m_timeLabel(DetailLook::label(12, DetailLook::grey(0.6))), m_descLabel(DetailLook::label(12, DetailLook::grey(0.4))),
      m_iconLabel(DetailLook::label(12, DetailLook::grey(0.4))), m_orderButton(new platform::Button)
{
    setBackgroundColor(Qt::white);
    m_iconLabel->setFont(IcomoonIcon::iconFontWithSize(14));
    m_descLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_orderButton, &platform::Button::touchUpInside, this, [this] { myBtnPress(); });
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_titleLabel, m_timeLabel, m_descLabel, m_iconLabel, m_orderButton})
        addSubview(part);
    m_titleLabel->setText(localString(QStringLiteral("目录列表")));
    setOrderStatusController();
}

void ComicDirctoryCollectionReusableView::conifgCellData(const QString &title, qint64 totalChaps,
                                                         const QString &timeLabelText)
{
    m_titleLabel->setText(localString(title));
    m_timeLabel->setText(localString(QStringLiteral("共%1话 %2").arg(totalChaps).arg(timeLabelText)));
}

void ComicDirctoryCollectionReusableView::setOrderStatusController()
{
    m_iconLabel->setText(m_isDesc ? QStringLiteral("\ue097") : QStringLiteral("\ue096"));
    m_descLabel->setText(localString(m_isDesc ? QStringLiteral("正序") : QStringLiteral("倒序")));
}

void ComicDirctoryCollectionReusableView::setIsDesc(bool isDesc)
{
    m_isDesc = isDesc;
    setOrderStatusController();
}

void ComicDirctoryCollectionReusableView::myBtnPress()
{
    m_isDesc = !m_isDesc;
    setOrderStatusController();
    if (m_delegate)
        m_delegate->comicDirctoryCollectionReusableViewDelegateOrderByChange(m_isDesc);
}

void ComicDirctoryCollectionReusableView::layoutSubviews()
{
    platform::CollectionReusableView::layoutSubviews();
    const qreal w = bounds().width();
    const qreal h = bounds().height();
    m_titleLabel->setFrame(QRectF(15, 0, 80, h));
    m_timeLabel->setFrame(QRectF(95, 0, qMax<qreal>(0, w - 95 - 90), h));
    m_descLabel->setFrame(QRectF(w - 85, 0, 50, h));
    m_iconLabel->setFrame(QRectF(w - 32, 0, 20, h));
    m_orderButton->setFrame(QRectF(w - 90, 0, 90, h));
}

// --- Page -----------------------------------------------------------------------------------------

ComicDirectoryViewController *ComicDirectoryViewController::instanceWithArguments(const QVariantMap &arguments)
{
    std::shared_ptr<ComicsDetailModel> comic = ComicsDetailModel::build(arguments.value(QStringLiteral("comic")));
    if (!comic)
        comic = ComicsDetailModel::build(QVariantMap{{QStringLiteral("comicId"), arguments.value(QStringLiteral("comicId"))},
                                                     {QStringLiteral("comicName"), arguments.value(QStringLiteral("comicName"))}});
    auto reader = arguments.value(QStringLiteral("readerViewModel")).value<std::shared_ptr<ComicsReaderViewModel>>();
    if (reader && reader->model())
        comic = reader->model();  // the reader's own record, so a stored position is the one it reads
    return comic ? new ComicDirectoryViewController(std::move(comic), std::move(reader)) : nullptr;
}

ComicDirectoryViewController::ComicDirectoryViewController(std::shared_ptr<ComicsDetailModel> detailModel,
                                                           std::shared_ptr<ComicsReaderViewModel> readerViewModel)
    : m_detailModel(std::move(detailModel)), m_readerViewModel(std::move(readerViewModel)),
      m_viewModel(std::make_unique<ComicDirectoryViewModel>(m_detailModel))
{
}

ComicDirectoryViewController::~ComicDirectoryViewController()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

qreal ComicDirectoryViewController::sectionFooterHeight(qint64 chapterCount, int colCount, qreal screenHeight)
{
    const qint64 rows = chapterCount > 0 ? chapterCount / qMax(1, colCount) : 1;
    return qMax<qreal>(10, screenHeight - (qreal(rows) * (kLineHeight + 20) + 74));
}

QKCollectionView *ComicDirectoryViewController::collectionView() const
{
    return m_collectionView.data();
}

void ComicDirectoryViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    navTitleLabel()->setText(localString(m_viewModel->comicName()));
    m_viewModel->loadData();

    m_colCount = ComicsDetailTable::ChapterGrid::columnsFor(platform::Screen::mainBounds().width());
    m_collectionView = new QKCollectionView(contentView()->bounds());
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->registerClass<ComicsDetailDirContentCollectionViewCell>(ComicsDetailDirContentCollectionViewCell::reuseId);
    m_collectionView->registerSupplementaryClass<ComicDirctoryCollectionReusableView>(
        platform::CollectionElementKind::sectionHeader, kHeaderId);
    m_collectionView->registerSupplementaryClass<LibraryCommendPagerFooterView>(platform::CollectionElementKind::sectionFooter,
                                                                               kFooterId);
    m_collectionView->setEnableRefresh(true);
    m_collectionView->setEnableLoadMore(false);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    contentView()->addSubview(m_collectionView);
    initSingal();
    viewDidLayoutSubviews();
}

void ComicDirectoryViewController::initSingal()
{
    const QPointer<ComicDirectoryViewController> self(this);
    m_collectionView->setWhenRefreshStart([self] {
        if (!self)
            return;
        self->m_pulling = true;
        self->m_viewModel->reloadData();
    });
    m_subscriptions << m_viewModel->reloadSignal().subscribe([self](const ComicDirectoryViewModel::Reload &reload) {
        if (!self)
            return;
        UIViewHudTips::hud_hide(self->view());
        self->m_collectionView->finishLoading();
        if (self->m_headerView)
            self->m_headerView->setIsDesc(!self->m_viewModel->isAsc());
        if (reload.status == QLatin1String("200") || reload.status == QLatin1String("201"))
            self->m_collectionView->reloadData();
        // A pull that brought nothing says so instead of just stopping.
        if (reload.status == QLatin1String("200") && self->m_pulling) {
            self->m_pulling = false;
            if (!reload.failure.isEmpty())
                self->showHUDWithText(reload.failure, 1.5);
        }
    });
}

void ComicDirectoryViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_collectionView)
        return;
    m_colCount = ComicsDetailTable::ChapterGrid::columnsFor(platform::Screen::mainBounds().width());
    if (m_collectionView->frame() != contentView()->bounds()) {
        m_collectionView->setFrame(contentView()->bounds());
        m_collectionView->reloadData();
    }
}

int ComicDirectoryViewController::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    return 2;
}

int ComicDirectoryViewController::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return section == 1 ? int(m_viewModel->chapterArray().size()) : 0;
}

platform::CollectionViewCell *ComicDirectoryViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                   const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<ComicsDetailDirContentCollectionViewCell *>(
        collectionView->dequeueReusableCell(ComicsDetailDirContentCollectionViewCell::reuseId, indexPath));
    const QVariantList &chapters = m_viewModel->chapterArray();
    if (cell && indexPath.row >= 0 && indexPath.row < chapters.size()) {
        const QVariantMap chapter = chapters.at(indexPath.row).toMap();
        const QString current = m_viewModel->curPathName();
        cell->configCellData(chapter.value(QStringLiteral("chapterTitle")).toString(),
                             !current.isEmpty() && current == chapter.value(QStringLiteral("pathName")).toString());
    }
    return cell;
}

platform::CollectionReusableView *
ComicDirectoryViewController::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                const QString &kind, const platform::IndexPath &indexPath)
{
    if (kind == platform::CollectionElementKind::sectionHeader) {
        if (indexPath.section != 1)
            return nullptr;
        // The grid hands back its one header on every reload; the order it shows is the model's.
        auto *header = static_cast<ComicDirctoryCollectionReusableView *>(
            collectionView->dequeueReusableSupplementaryView(kind, kHeaderId, indexPath));
        if (!header)
            return nullptr;
        m_headerView = header;
        header->setDelegate(this);
        header->setIsDesc(!m_viewModel->isAsc());
        const QDateTime updated = m_detailModel->lastUpdateTime;
        m_headerView->conifgCellData(QStringLiteral("目录列表"), m_viewModel->chapterArray().size(),
                                     updated.isValid() ? updated.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))
                                                       : QString());
        return m_headerView;
    }
    auto *footer = static_cast<LibraryCommendPagerFooterView *>(
        collectionView->dequeueReusableSupplementaryView(kind, kFooterId, indexPath));
    if (footer)
        footer->configLineStyle(indexPath.section != 0, indexPath.section != 1, kFooterGrey);
    return footer;
}

QSizeF ComicDirectoryViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                            const platform::IndexPath &)
{
    return {ComicsDetailTable::ChapterGrid::tileWidth(platform::Screen::mainBounds().width(), m_colCount), kLineHeight};
}

QSizeF ComicDirectoryViewController::referenceSizeForHeaderInSection(platform::CollectionView *,
                                                                     platform::CollectionViewLayout *, int section)
{
    return section == 1 ? QSizeF(platform::Screen::mainBounds().width(), 40) : QSizeF();
}

QSizeF ComicDirectoryViewController::referenceSizeForFooterInSection(platform::CollectionView *,
                                                                     platform::CollectionViewLayout *, int section)
{
    const QRectF screen = platform::Screen::mainBounds();
    if (section == 0)
        return {screen.width(), 10};
    return {screen.width(), sectionFooterHeight(m_viewModel->chapterArray().size(), m_colCount, screen.height())};
}

platform::EdgeInsets ComicDirectoryViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                          platform::CollectionViewLayout *, int section)
{
    return section == 1 ? platform::EdgeInsets{10, 10, 10, 10} : platform::EdgeInsets{};
}

void ComicDirectoryViewController::comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc)
{
    m_viewModel->changeOrderByType(!isDesc);
}

void ComicDirectoryViewController::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    const QVariantList &chapters = m_viewModel->chapterArray();
    if (indexPath.section != 1 || indexPath.row < 0 || indexPath.row >= chapters.size())
        return;
    m_curChaperDict = chapters.at(indexPath.row).toMap();
    showNetworkAlertView();
}

void ComicDirectoryViewController::showNetworkAlertView()
{
    QString question;
    if (AppService::networkStatus() == 0)
        question = QStringLiteral("您当前网络不可用，是否继续阅读?");
    else if (AppService::networkStatus() == 1)
        question = QStringLiteral("您当前网络非wifi，是否继续阅读?");
    if (question.isEmpty())
        return openChapter();
    platform::AlertView *alert =
        platform::AlertView::alert(localString(QStringLiteral("温馨提示")), localString(question),
                                   localString(QStringLiteral("取消")), {localString(QStringLiteral("继续浏览"))});
    alert->setTag(1);
    const QPointer<ComicDirectoryViewController> self(this);
    alert->setHandler([self](platform::AlertView *, int index) {
        ComicsConfigurationer &settings = ComicsConfigurationer::sharedInstance();
        if (index == 1) {
            settings.changeReaderComicWithNotWifi(ComicsConfigurationer::GoOn);
            if (self)
                self->openChapter();
        } else {
            settings.changeReaderComicWithNotWifi(ComicsConfigurationer::Declined);
        }
    });
    alert->show();
}

void ComicDirectoryViewController::openChapter()
{
    const std::shared_ptr<ComicsChaps> chapter = ComicsChaps::build(m_curChaperDict);
    if (!chapter)
        return;
    m_viewModel->saveVisitAndRecord(*chapter);
    if (m_readerViewModel)
        m_readerViewModel->reloadPage();
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
