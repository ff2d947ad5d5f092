/*
 * Lets the reader pick chapters of a comic and send them to the download queue. Taps on tiles, on
 * the order toggle and on the bar go to the view model, which holds the chapters and the
 * selection; the tiles are drawn from it anew on each reload. Its signals come back through
 * initSingal to redraw the grid, end a pull, show or hide the waiting sign and update the count
 * badge. viewDidLoad makes the labels before it subscribes, because the count handler writes into
 * them.
 */
#include "comics/download/ComicDownloadViewController.h"

#include "comics/download/ComicDownloadViewModel.h"
#include "comics/download/ComicPageSupport.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "download/DirBottomOprateViewModel.h"
#include "download/MediaCategoryListViewModel.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

namespace {

const QString kComicDownloadPageName = QStringLiteral("漫画下载列表页");

} // namespace

// Answers null when the arguments give no comic, so the caller must be ready for no page.
ComicDownloadViewController *ComicDownloadViewController::instanceWithArguments(const QVariantMap &arguments)
{
    std::shared_ptr<ComicsDetailModel> comic = ComicPageSupport::comicFrom(arguments);
    return comic ? new ComicDownloadViewController(std::move(comic)) : nullptr;
}

// The base class is initialised first and gets a copy of the pointer; only then is it moved into
// the view model. Moving it in the first step would leave the view model without a comic.
ComicDownloadViewController::ComicDownloadViewController(std::shared_ptr<ComicsDetailModel> detailModel)
    : ComicChapterGridPage(detailModel),
      m_viewModel(std::make_unique<ComicDownloadViewModel>(std::move(detailModel))),
      m_bottomViewModel(std::make_unique<DirBottomOprateViewModel>())
{
    m_bottomViewModel->changeContent(MediaCategoryListViewModel::ComicContent);
    m_bottomViewModel->changeType(MediaCategoryListViewModel::SelectToDownload);
}

ComicDownloadViewController::~ComicDownloadViewController()
{
    // m_bottomViewModel is destroyed after this body but before the base destructor runs. Left to
    // the base class, the bar would outlive the model it listens to.
    removeBottomBar();
}

void ComicDownloadViewController::viewDidLoad()
{
    ComicChapterGridPage::viewDidLoad();
    navTitleLabel()->setText(localText(m_viewModel->comicName()));
    m_viewModel->loadData();
    buildNavControl();
    buildGrid(ComicsDetailDirContentCollectionViewCell::reuseId);
    collectionView()->registerClass<ComicsDetailDirContentCollectionViewCell>(
        ComicsDetailDirContentCollectionViewCell::reuseId);
    setBottomBar(m_bottomViewModel.get());
    initSingal();
    viewDidLayoutSubviews();
}

void ComicDownloadViewController::viewWillAppear(bool)
{
    platform::Analytics::shared().beginLogPageView(kComicDownloadPageName);
}

void ComicDownloadViewController::viewDidAppear(bool)
{
    ComicPageSupport::turnPhoneToPortrait(this);
}

void ComicDownloadViewController::viewWillDisappear(bool)
{
    platform::Analytics::shared().endLogPageView(kComicDownloadPageName);
}

void ComicDownloadViewController::buildNavControl()
{
    m_downloadCountLabel = new platform::Label(navView());
    m_downloadCountLabel->setFont(AppFont::hyQiHei(10));
    m_downloadCountLabel->setTextColor(Qt::white);
    m_downloadCountLabel->setBackgroundColor(Palette::mediaOrange);
    m_downloadCountLabel->setTextAlignment(Qt::AlignCenter);
    m_downloadCountLabel->layer()->setCornerRadius(7.5);
    m_downloadCountLabel->layer()->setMasksToBounds(true);
    // The first count is read directly; later ones arrive through downloadCountSignal.
    m_downloadCountLabel->setText(ComicDownloadViewModel::badgeText(m_viewModel->downloadCount(), true));
    m_downloadTitleLabel = new platform::Label(navView());
    m_downloadTitleLabel->setFont(AppFont::hyQiHei(12));
    m_downloadTitleLabel->setTextColor(Qt::white);
    m_downloadTitleLabel->setText(localText(QStringLiteral("下载列表")));
    m_downloadIconLabel = new platform::Label(navView());
    m_downloadIconLabel->setFont(IcomoonIcon::iconFontWithSize(15));
    m_downloadIconLabel->setTextColor(Qt::white);
    m_downloadIconLabel->setText(QString(QChar(0xF0ED)));
    m_downloadDetailButton = new platform::Button(navView());
    const QPointer<ComicDownloadViewController> self(this);
    connect(m_downloadDetailButton, &platform::Button::touchUpInside, this, [self] {
        if (self)
            self->openDownloadDetailViewController();
    });
}

// Places the badge, title and icon from the right edge leftwards, each from the left edge of the
// one before. In a bar 375 wide and 64 high, with a badge text 9 wide and a title text 48 wide,
// top is 37, the badge spans 350 to 365, the title 295 to 345 and the icon 277 to 293.
void ComicDownloadViewController::viewDidLayoutSubviews()
{
    ComicChapterGridPage::viewDidLayoutSubviews();
    // Layout can run before buildNavControl has made the labels, and then there is nothing to
    // place.
    if (!m_downloadCountLabel)
        return;
    const QRectF bar = navView()->bounds();
    const qreal high = 15;
    const qreal top = bar.height() - 12 - high;
    // Never narrower than it is high, so a one-digit count gives a circle with the corner radius
    // of 7.5; longer counts stretch it.
    const qreal badgeWidth = qMax<qreal>(high, ComicPageSupport::textWidth(m_downloadCountLabel) + 2);
    const qreal badgeRight = bar.width() - 10;
    // An empty badge leaves no orange dot behind.
    m_downloadCountLabel->setHidden(m_downloadCountLabel->text().isEmpty());
    m_downloadCountLabel->setFrame(QRectF(badgeRight - badgeWidth, top, badgeWidth, high));
    const qreal titleWidth = ComicPageSupport::textWidth(m_downloadTitleLabel) + 2;
    const qreal titleRight = badgeRight - badgeWidth - 5;
    m_downloadTitleLabel->setFrame(QRectF(titleRight - titleWidth, top, titleWidth, high));
    const qreal iconRight = titleRight - titleWidth - 2;
    m_downloadIconLabel->setFrame(QRectF(iconRight - 16, top, 16, high));
    // One tap area from the icon's left edge to the right end of the bar, below the top 20 points:
    // in the example above, x 277 and 98 wide.
    m_downloadDetailButton->setFrame(QRectF(iconRight - 16, 20, bar.width() - (iconRight - 16), bar.height() - 20));
}

void ComicDownloadViewController::initSingal()
{
    // The handlers hold a QPointer and not the bare page, so one that runs after the page is gone
    // returns at once.
    const QPointer<ComicDownloadViewController> self(this);
    m_subscriptions << m_viewModel->reloadSignal().subscribe([self](const ComicDirectoryViewModel::Reload &reload) {
        if (!self)
            return;
        UIViewHudTips::hud_hide(self->view());
        self->endPull();
        // Other statuses still end the pull and the waiting sign, but leave the tiles as they are.
        if (reload.status == QLatin1String("200") || reload.status == QLatin1String("201"))
            self->collectionView()->reloadData();
    });
    m_subscriptions << m_viewModel->reladFromRemoteSignal().subscribe([self](int value) {
        if (!self)
            return;
        // The pull ends whether the remote load starts or stops, so its spinner does not stay
        // beside the waiting sign.
        self->endPull();
        if (value == 1)
            UIViewHudTips::hud_show(self->view());
        else
            UIViewHudTips::hud_hide(self->view());
    });
    m_subscriptions << m_viewModel->downloadCountSignal().subscribe([self](qint64 count) {
        if (!self || !self->m_downloadCountLabel)
            return;
        self->m_downloadCountLabel->setText(ComicDownloadViewModel::badgeText(count, false));
        // A new count can change the badge's width, and the title, icon and button are placed from
        // it.
        self->viewDidLayoutSubviews();
    });
    m_subscriptions << m_bottomViewModel->clickSignal().subscribe([self](const QString &click) {
        if (!self)
            return;
        // The bar names its buttons by number: "1" selects all chapters, "2" downloads the
        // selection, and other values are ignored here.
        if (click == QLatin1String("1"))
            self->clickSelectAllChaps();
        else if (click == QLatin1String("2"))
            self->clickDownload();
    });
}

int ComicDownloadViewController::chapterCount() const
{
    return int(m_viewModel->chapterArray().size());
}

bool ComicDownloadViewController::headerIsDesc() const
{
    // The header asks for descending while the view model keeps ascending, hence the negation here
    // and in the order toggle's handler.
    return !m_viewModel->isAsc();
}

void ComicDownloadViewController::configureTile(platform::CollectionViewCell *cell, int row)
{
    auto *tile = qobject_cast<ComicsDetailDirContentCollectionViewCell *>(cell);
    if (!tile)
        return;
    const QVariantMap chapter = m_viewModel->chapterArray().at(row).toMap();
    const QString pathName = chapter.value(QStringLiteral("pathName")).toString();
    const QString current = m_viewModel->curPathName();
    // The check for an empty key keeps a chapter without a pathName from being marked as current
    // when there is no current chapter.
    tile->configCellData(chapter.value(QStringLiteral("chapterTitle")).toString(), !current.isEmpty() && current == pathName,
                         m_viewModel->isInSelect(pathName));
}

void ComicDownloadViewController::tappedTile(int row)
{
    // The row indexes the same array the tiles are drawn from. An entry that gives no chapter
    // record makes the tap do nothing.
    const std::shared_ptr<ComicsChaps> chapter = ComicsChaps::build(m_viewModel->chapterArray().at(row));
    if (!chapter)
        return;
    m_viewModel->addSelectComicsChaps(*chapter);
    // The selection lives in the view model, so the tiles show a change only when configureTile
    // asks isInSelect again.
    collectionView()->reloadData();
}

void ComicDownloadViewController::pulled()
{
    m_viewModel->reloadData();
}

void ComicDownloadViewController::comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc)
{
    // A switch to descending, isDesc true, reaches the view model as isAsc false.
    m_viewModel->changeOrderByType(!isDesc);
}

void ComicDownloadViewController::clickSelectAllChaps()
{
    m_viewModel->addSelectAllComicsChaps();
    collectionView()->reloadData();
}

void ComicDownloadViewController::clickDownload()
{
    m_viewModel->downloadSelectChaps();
    showHUDWithText(localText(ComicDownloadViewModel::queuedText()), 1.0);
}

void ComicDownloadViewController::openDownloadDetailViewController()
{
    // Hands over the whole comic record as json, one of the two forms the downloads page accepts,
    // the other being a bare comicId.
    AppService::pushScreenNamed(HubScreenNames::comicCategoryList, this, {{QStringLiteral("comic"), detailModel()->json()}});
}
