#include "comics/download/ComicCategoryListViewController.h"

#include "comics/detail/ComicsChapterTile.h"
#include "comics/download/ComicCategoryListViewModel.h"
#include "comics/download/ComicPageSupport.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "detail/kit/DetailLook.h"
#include "download/ComicImageDownload.h"
#include "download/DirBottomOprateViewModel.h"
#include "download/QKDownloadComicManager.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/Dispatch.h"
#include "platform/Label.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

namespace {

const QString kPageName = QStringLiteral("漫画下载列表页");
const QColor kProgressTrack(224, 224, 224);

} // namespace

// --- Tile -----------------------------------------------------------------------------------------

ComicCategoryDownloadCollectionViewCell::ComicCategoryDownloadCollectionViewCell(const QString &reuseIdentifier,
                                                                                 QWidget *parent)
    : platform::CollectionViewCell(reuseIdentifier, parent),
      m_titleLabel(DetailLook::label(13, Palette::textGrey)),
      m_normalBGView(new platform::View),
      m_selectedBGView(new platform::View),
      m_progressTrack(new platform::View),
      m_progressFill(new platform::View(m_progressTrack))
{
    m_normalBGView->setBackgroundColor(Qt::white);
    m_selectedBGView->setBackgroundColor(ComicsChapterTile::selectedColor());
    for (platform::View *background : {m_normalBGView, m_selectedBGView}) {
        background->layer()->setMasksToBounds(true);
        background->layer()->setBorderWidth(hairline());
        background->layer()->setBorderColor(ComicsChapterTile::borderColor());
    }
    m_progressTrack->setBackgroundColor(kProgressTrack);
    m_progressFill->setBackgroundColor(ComicsChapterTile::selectedColor());
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    contentView()->addSubview(m_normalBGView);
    contentView()->addSubview(m_selectedBGView);
    contentView()->addSubview(m_titleLabel);
    contentView()->addSubview(m_progressTrack);
    configCellData(QString(), 0);
}

ComicCategoryDownloadCollectionViewCell::~ComicCategoryDownloadCollectionViewCell()
{
    endListening();
}

void ComicCategoryDownloadCollectionViewCell::endListening()
{
    m_downloadDispose.dispose();
    m_downloadDispose = {};
}

void ComicCategoryDownloadCollectionViewCell::setDone(bool done)
{
    m_normalBGView->setHidden(done);
    m_selectedBGView->setHidden(!done);
    m_titleLabel->setTextColor(done ? QColor(Qt::white) : Palette::textGrey);
}

bool ComicCategoryDownloadCollectionViewCell::isDone() const
{
    return !m_selectedBGView->isHidden();
}

bool ComicCategoryDownloadCollectionViewCell::progressVisible() const
{
    return !m_progressTrack->isHidden();
}

void ComicCategoryDownloadCollectionViewCell::setTitle(const QString &title)
{
    m_titleLabel->setText(localText(title));
    layoutSubviews();
}

void ComicCategoryDownloadCollectionViewCell::configCellData(const QString &title, double downloadPercent)
{
    setTitle(title);
    setDone(!(downloadPercent >= 0 && downloadPercent < 1));
    setDownloadProgress(downloadPercent);
}

void ComicCategoryDownloadCollectionViewCell::setDownloadProgress(double fraction)
{
    m_progress = fraction;
    m_progressTrack->setHidden(!(fraction > 0 && fraction < 1));
    if (fraction >= 1)
        setDone(true);
    layoutSubviews();
}

void ComicCategoryDownloadCollectionViewCell::bindComicChaps(const ComicsChaps &chapter, qint64 comicId)
{
    bindComicChaps(chapter, comicId, QKDownloadComicManager::sharedInstance().downloadSignal());
}

void ComicCategoryDownloadCollectionViewCell::bindComicChaps(const ComicsChaps &chapter, qint64 comicId,
                                                             const platform::reactive::Signal<QVariantMap> &progress)
{
    m_pathName = chapter.pathName;
    m_comicId = comicId;
    setTitle(chapter.chapterTitle);
    endListening();
    const QPointer<ComicCategoryDownloadCollectionViewCell> self(this);
    m_downloadDispose = progress.subscribe([self, comicId, pathName = chapter.pathName](const QVariantMap &info) {
        if (info.value(QStringLiteral("code")).toInt() != 1)
            return;
        const ComicImageDownload image = ComicImageDownload::build(info.value(QStringLiteral("comic")).toMap());
        if (image.comicId != comicId || image.pathName != pathName)
            return;
        const double fraction = info.value(QStringLiteral("chappercent")).toDouble();
        platform::Dispatch::mainAsync(self.data(), [self, fraction, comicId, pathName] {
            // A tile handed to another chapter meanwhile shows that one's progress.
            if (self && self->m_comicId == comicId && self->m_pathName == pathName)
                self->setDownloadProgress(fraction);
        });
    });
}

void ComicCategoryDownloadCollectionViewCell::prepareForReuse()
{
    endListening();
    m_pathName.clear();
    m_comicId = 0;
    m_titleLabel->setTextColor(Palette::textGrey);
    m_progressTrack->setHidden(true);
}

void ComicCategoryDownloadCollectionViewCell::layoutSubviews()
{
    const QRectF box = bounds();
    contentView()->setFrame(box);
    const QRectF tile = box.adjusted(4, 3, -4, -3);
    for (platform::View *background : {m_normalBGView, m_selectedBGView}) {
        background->setFrame(tile);
        background->layer()->setCornerRadius(tile.height() / 2);
    }
    // The title keeps clear of the rounded ends, which come close to the middle line only
    // at the very ends.
    const qreal inset = tile.height() / 2;
    m_titleLabel->setFrame(tile.adjusted(inset / 4, 0, -inset / 4, 0));
    const QRectF track(tile.left() + inset, tile.bottom() - 4, qMax<qreal>(0, tile.width() - 2 * inset), 1);
    m_progressTrack->setFrame(track);
    m_progressFill->setFrame(QRectF(0, 0, track.width() * qBound(0.0, m_progress, 1.0), track.height()));
}

// --- Page -----------------------------------------------------------------------------------------

ComicCategoryListViewController *ComicCategoryListViewController::instanceWithArguments(const QVariantMap &arguments)
{
    std::shared_ptr<ComicsDetailModel> comic = ComicPageSupport::comicFrom(arguments);
    return comic ? new ComicCategoryListViewController(std::move(comic)) : nullptr;
}

ComicCategoryListViewController::ComicCategoryListViewController(std::shared_ptr<ComicsDetailModel> detailModel)
    : ComicChapterGridPage(detailModel), m_viewModel(std::make_unique<ComicCategoryListViewModel>(std::move(detailModel)))
{
}

ComicCategoryListViewController::~ComicCategoryListViewController()
{
    removeBottomBar();
}

ComicCategoryDownloadCollectionViewCell *ComicCategoryListViewController::tile(int row) const
{
    return qobject_cast<ComicCategoryDownloadCollectionViewCell *>(tileAt(row));
}

void ComicCategoryListViewController::viewDidLoad()
{
    ComicChapterGridPage::viewDidLoad();
    navTitleLabel()->setText(localText(detailModel()->comicName));
    m_viewModel->changeSelectTyep(0);
    m_viewModel->load();
    buildGrid(ComicCategoryDownloadCollectionViewCell::reuseId);
    collectionView()->registerClass<ComicCategoryDownloadCollectionViewCell>(ComicCategoryDownloadCollectionViewCell::reuseId);
    initSingal();
    setupBottomView(m_viewModel->type());
    collectionView()->reloadData();
}

void ComicCategoryListViewController::viewWillAppear(bool)
{
    platform::Analytics::shared().beginLogPageView(kPageName);
}

void ComicCategoryListViewController::viewWillDisappear(bool)
{
    platform::Analytics::shared().endLogPageView(kPageName);
}

void ComicCategoryListViewController::initSingal()
{
    const QPointer<ComicCategoryListViewController> self(this);
    m_subscriptions << m_viewModel->loadSignal().subscribe([self](const QVariantMap &value) {
        if (!self)
            return;
        UIViewHudTips::hud_hide(self->view());
        self->endPull();
        if (value.value(QStringLiteral("code")).toInt() == 1)
            self->collectionView()->reloadData();
        else
            self->showHUDWithText(value.value(QStringLiteral("msg")).toString(), 1.0);
    });
    m_subscriptions << m_viewModel->actionSignal().subscribe([self](const QVariantMap &value) {
        if (self)
            UIViewControllerHudTips::hud_showNormalTips(self, localText(value.value(QStringLiteral("msg")).toString()));
    });
    m_subscriptions << m_viewModel->typeSignal().subscribe([self](qint64 type) {
        if (self)
            self->setupBottomView(type);
    });
}

void ComicCategoryListViewController::setupBottomView(qint64 type)
{
    setBottomBar(type > 0 ? &m_viewModel->getDirBottomOprateViewModel() : nullptr);
}

int ComicCategoryListViewController::chapterCount() const
{
    return int(m_viewModel->volumeList().size());
}

void ComicCategoryListViewController::configureTile(platform::CollectionViewCell *cell, int row)
{
    auto *downloadTile = qobject_cast<ComicCategoryDownloadCollectionViewCell *>(cell);
    if (!downloadTile)
        return;
    const ComicsChaps &chapter = m_viewModel->volumeList().at(row);
    downloadTile->configCellData(chapter.chapterTitle, m_viewModel->getPathDownloadPercent(chapter.pathName));
    downloadTile->bindComicChaps(chapter, m_viewModel->comicId());
}

void ComicCategoryListViewController::tappedTile(int row)
{
    AppService::toReadComic(detailModel(), std::make_shared<ComicsChaps>(m_viewModel->volumeList().at(row)), this);
}

void ComicCategoryListViewController::pulled()
{
    m_viewModel->reload();
}

void ComicCategoryListViewController::comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc)
{
    m_isDesc = isDesc;
    m_viewModel->changeOrderByType(!isDesc);
}
