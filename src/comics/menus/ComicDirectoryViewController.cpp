/*
 * Shows a comic's chapters as a grid and lets the reader jump to one of them. The view model owns
 * the list, its order and the last visited chapter; the page reads them when tiles are configured
 * and redraws on the model's reload signal. A tap stores the chapter, may ask about the network,
 * then saves the position, reloads the reader and pops the page. The network answer can come after
 * the page is gone, so callbacks hold it weakly.
 */
#include "comics/menus/ComicDirectoryViewController.h"

#include "comics/menus/ComicDirectoryViewModel.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "platform/AlertView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

// --- Page -----------------------------------------------------------------------------------------

ComicDirectoryViewController *ComicDirectoryViewController::instanceWithArguments(const QVariantMap &arguments)
{
    // Falls back to a record of id and name alone when "comic" gives none. If that fails too and
    // no reader brings a model, the result is null and no page opens.
    std::shared_ptr<ComicsDetailModel> comic = ComicsDetailModel::build(arguments.value(QStringLiteral("comic")));
    if (!comic)
        comic = ComicsDetailModel::build(
            QVariantMap{{QStringLiteral("comicId"), arguments.value(QStringLiteral("comicId"))},
                        {QStringLiteral("comicName"), arguments.value(QStringLiteral("comicName"))}});
    auto reader = arguments.value(QStringLiteral("readerViewModel")).value<std::shared_ptr<ComicsReaderViewModel>>();
    if (reader && reader->model())
        comic = reader->model(); // the reader's own record, so a stored position is the one it reads
    return comic ? new ComicDirectoryViewController(std::move(comic), std::move(reader)) : nullptr;
}

// The parameter has been moved into the base by the time m_viewModel is built, so the record is
// read back through detailModel(); using the parameter there would pass null.
ComicDirectoryViewController::ComicDirectoryViewController(std::shared_ptr<ComicsDetailModel> detailModel,
                                                           std::shared_ptr<ComicsReaderViewModel> readerViewModel)
    : ComicChapterGrid(std::move(detailModel)),
      m_readerViewModel(std::move(readerViewModel)),
      m_viewModel(std::make_unique<ComicDirectoryViewModel>(this->detailModel()))
{
}

ComicDirectoryViewController::~ComicDirectoryViewController() = default;

void ComicDirectoryViewController::viewDidLoad()
{
    ComicChapterGrid::viewDidLoad();
    navTitleLabel()->setText(localText(m_viewModel->comicName()));
    // A stored list is taken over without a reload signal, so it must be there before the grid is
    // built. When nothing is stored, the grid starts empty and fills once the fetch is answered
    // through the signal subscribed below.
    m_viewModel->loadData();

    buildGrid(ComicsDetailDirContentCollectionViewCell::reuseId);
    // Needs the collection view that buildGrid() has just set up.
    collectionView()->registerClass<ComicsDetailDirContentCollectionViewCell>(
        ComicsDetailDirContentCollectionViewCell::reuseId);
    initSingal();
    viewDidLayoutSubviews();
}

void ComicDirectoryViewController::viewDidAppear(bool animated)
{
    ComicChapterGrid::viewDidAppear(animated);
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
}

void ComicDirectoryViewController::pulled()
{
    // The pull is not ended here but in the reload subscriber, when an answer arrives.
    m_viewModel->reloadData();
}

void ComicDirectoryViewController::initSingal()
{
    const QPointer<ComicDirectoryViewController> self(this);
    m_subscriptions << m_viewModel->reloadSignal().subscribe([self](const ComicDirectoryViewModel::Reload &reload) {
        if (!self)
            return;
        // The tip and the pull end on every reload, before the status is looked at, so a pull
        // can't hang on an answer that brought no new list.
        UIViewHudTips::hud_hide(self->view());
        self->endPull();
        // The header follows the model, because a freshly arrived list puts the order back to
        // stored order whatever the toggle showed.
        if (ComicDirctoryCollectionReusableView *header = self->headerView())
            header->setIsDesc(!self->m_viewModel->isAsc());
        if (reload.status == QLatin1String("200") || reload.status == QLatin1String("201"))
            self->collectionView()->reloadData();
    });
}

int ComicDirectoryViewController::chapterCount() const
{
    return int(m_viewModel->chapterArray().size());
}

bool ComicDirectoryViewController::headerIsDesc() const
{
    return !m_viewModel->isAsc();
}

void ComicDirectoryViewController::configureTile(platform::CollectionViewCell *cell, int row)
{
    const QVariantMap chapter = m_viewModel->chapterArray().at(row).toMap();
    const QString current = m_viewModel->curPathName();
    // Without a visit current is empty; the check keeps a chapter that has no "pathName" from
    // being marked as the one read last.
    static_cast<ComicsDetailDirContentCollectionViewCell *>(cell)->configCellData(
        chapter.value(QStringLiteral("chapterTitle")).toString(),
        !current.isEmpty() && current == chapter.value(QStringLiteral("pathName")).toString());
}

void ComicDirectoryViewController::comicDirctoryCollectionReusableViewDelegateOrderByChange(bool isDesc)
{
    // The header speaks of descending and the model of ascending, hence the negation here and in
    // headerIsDesc().
    m_viewModel->changeOrderByType(!isDesc);
}

void ComicDirectoryViewController::tappedTile(int row)
{
    // Kept in a member because the alert answers after this method has returned, and a reload or a
    // change of order may by then have put another chapter at this row.
    m_curChaperDict = m_viewModel->chapterArray().at(row).toMap();
    showNetworkAlertView();
}

void ComicDirectoryViewController::showNetworkAlertView()
{
    QString question;
    // Status 0 and 1 each have their question; any other status leaves it empty and opens the
    // chapter at once.
    if (AppService::networkStatus() == 0)
        question = QStringLiteral("您当前网络不可用，是否继续阅读?");
    else if (AppService::networkStatus() == 1)
        question = QStringLiteral("您当前网络非wifi，是否继续阅读?");
    if (question.isEmpty())
        return openChapter();
    platform::AlertView *alert = platform::AlertView::alert(localText(QStringLiteral("温馨提示")), localText(question),
                                                            localText(QStringLiteral("取消")),
                                                            {localText(QStringLiteral("继续浏览"))});
    alert->setTag(1);
    const QPointer<ComicDirectoryViewController> self(this);
    // Index 1 is "继续浏览"; every other index counts as declining. The choice is stored even if the
    // page has gone meanwhile, and only opening the chapter needs the page.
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
    // The position has to be stored before the reader reloads, or the reader would redraw from the
    // old one. A chapter that can't be built returns above, leaving the page open and the position
    // as it was.
    m_viewModel->saveVisitAndRecord(*chapter);
    if (m_readerViewModel)
        m_readerViewModel->reloadPage();
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
