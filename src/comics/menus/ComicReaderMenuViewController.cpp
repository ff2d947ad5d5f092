#include "comics/menus/ComicReaderMenuViewController.h"

#include "comics/menus/ComicPercentMenuView.h"
#include "comics/menus/ComicPercentMenuViewModel.h"
#include "comics/menus/ComicReaderBottomActionMenuView.h"
#include "comics/menus/ComicReaderTopActionMenuView.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "platform/Log.h"
#include "platform/TwoFingerTapGestureRecognizer.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/SiteLinks.h"

#include <QPointer>

ComicReaderMenuViewController *
ComicReaderMenuViewController::instanceWithViewModel(std::shared_ptr<ComicsReaderViewModel> viewModel)
{
    return new ComicReaderMenuViewController(std::move(viewModel));
}

ComicReaderMenuViewController::ComicReaderMenuViewController(std::shared_ptr<ComicsReaderViewModel> viewModel)
    : m_readerViewModel(std::move(viewModel))
{
    Q_ASSERT(m_readerViewModel);
}

ComicReaderMenuViewController::~ComicReaderMenuViewController()
{
    m_percentReloads.dispose();
}

void ComicReaderMenuViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    platform::View *root = view();
    root->setBackgroundColor(Qt::transparent);
    m_topActionMenuView = new ComicReaderTopActionMenuView(
        std::make_shared<ComicReaderTopActionMenuViewModel>(m_readerViewModel->model()), root);
    m_bottomActionMenuView = new ComicReaderBottomActionMenuView(root);
    m_centerView = new platform::View(root);
    m_centerView->setUserInteractionEnabled(true);
    const QPointer<ComicReaderMenuViewController> self(this);
    m_centerView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->tapView();
        },
        m_centerView));
    // Two fingers (a right click on the desktop) close it too.
    new platform::TwoFingerTapGestureRecognizer(m_centerView, [self] {
        if (self)
            self->tapView();
    });
    subscribeToBars();
    viewDidLayoutSubviews();
}

void ComicReaderMenuViewController::subscribeToBars()
{
    ComicsReaderViewModel *reader = m_readerViewModel.get();
    connect(m_topActionMenuView, &ComicReaderTopActionMenuView::exitSignal, this,
            [reader] { reader->exitReaderViewControllerAndCheckedPocket(true); });
    connect(m_topActionMenuView, &ComicReaderTopActionMenuView::commentSignal, this, [this] { openComment(); });
    connect(m_topActionMenuView, &ComicReaderTopActionMenuView::shareSignal, this, [this] { shareComic(); });
    connect(m_topActionMenuView, &ComicReaderTopActionMenuView::downloadSignal, this, [this] { openDownload(); });
    const auto showTitle = [this](bool show) {
        if (m_percentMenuViewModel)
            m_percentMenuViewModel->setHideTitleLabel(!show);
    };
    connect(m_bottomActionMenuView, &ComicReaderBottomActionMenuView::brightnessSignal, this, [this, showTitle](bool selected) {
        showTitle(false);
        if (selected)
            showBrightView();
        else
            loadPercentMenuView();
    });
    connect(m_bottomActionMenuView, &ComicReaderBottomActionMenuView::categorySignal, this, [this, showTitle] {
        showTitle(true);
        openCategory();
    });
    connect(m_bottomActionMenuView, &ComicReaderBottomActionMenuView::orientationSignal, this,
            [reader, showTitle](bool selected) {
                showTitle(true);
                reader->changeReaerScreenOrientationType(selected ? 1 : 0);
            });
    connect(m_bottomActionMenuView, &ComicReaderBottomActionMenuView::readModeSignal, this, [reader, showTitle](bool selected) {
        showTitle(true);
        reader->changePagerFlipType(selected ? 1 : 0);
    });
}

void ComicReaderMenuViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    loadPercentMenuView();
}

void ComicReaderMenuViewController::viewDidLayoutSubviews()
{
    if (!m_topActionMenuView)
        return;
    const QRectF box = view()->bounds();
    m_topActionMenuView->setFrame(QRectF(0, 0, box.width(), kTopBarHeight));
    m_bottomActionMenuView->setFrame(QRectF(0, box.height() - kBottomBarHeight, box.width(), kBottomBarHeight));
    m_centerView->setFrame(
        QRectF(0, kTopBarHeight, box.width(), qMax<qreal>(0, box.height() - kTopBarHeight - kBottomBarHeight)));
    if (m_bottonActionBoardView) {
        const qreal height = m_bottonActionBoardView->bounds().height();
        m_bottonActionBoardView->setFrame(QRectF(0, box.height() - kBottomBarHeight - height, box.width(), height));
    }
}

void ComicReaderMenuViewController::removeBottonActionBoardView()
{
    if (!m_bottonActionBoardView)
        return;
    m_bottonActionBoardView->removeFromSuperview();
    m_bottonActionBoardView->deleteLater();
    m_bottonActionBoardView = nullptr;
}

void ComicReaderMenuViewController::loadPercentMenuView()
{
    removeBottonActionBoardView();
    m_percentReloads.dispose();
    m_percentMenuViewModel = std::make_shared<ComicPercentMenuViewModel>(m_readerViewModel->model());
    const std::weak_ptr<ComicsReaderViewModel> reader = m_readerViewModel;
    m_percentReloads = m_percentMenuViewModel->reloadSignal().subscribe([reader](const ComicPercentMenuViewModel::Empty &) {
        if (const std::shared_ptr<ComicsReaderViewModel> model = reader.lock())
            model->reloadPage();
    });
    const QRectF box = view()->bounds();
    auto *board = new ComicPercentMenuView(QRectF(0, box.height() - kBottomBarHeight - ComicPercentMenuView::kHeight,
                                                  box.width(), ComicPercentMenuView::kHeight),
                                           m_percentMenuViewModel, view());
    board->show();
    m_bottonActionBoardView = board;
}

void ComicReaderMenuViewController::showBrightView()
{
    removeBottonActionBoardView();
    const QRectF box = view()->bounds();
    auto *board = new ComicBrightnessView(
        QRectF(0, box.height() - kBottomBarHeight - ComicBrightnessView::kHeight, box.width(), ComicBrightnessView::kHeight),
        view());
    board->show();
    m_bottonActionBoardView = board;
}

void ComicReaderMenuViewController::tapView()
{
    m_readerViewModel->closeCommonMenu();
}

void ComicReaderMenuViewController::pushNamed(const QString &name, const QVariantMap &arguments)
{
    if (!AppService::pushScreenNamed(name, this, arguments))
        Log::info(QStringLiteral("no screen %1 yet").arg(name));
}

QVariantMap ComicReaderMenuViewController::comicArguments() const
{
    const ComicsDetailModel &comic = *m_readerViewModel->model();
    return {{QStringLiteral("comicId"), comic.comicId},
            {QStringLiteral("comicName"), comic.comicName},
            {QStringLiteral("comic"), comic.json()}};
}

void ComicReaderMenuViewController::openCategory()
{
    QVariantMap arguments = comicArguments();
    arguments.insert(QStringLiteral("readerViewModel"), QVariant::fromValue(m_readerViewModel));
    pushNamed(HubScreenNames::comicDirectory, arguments);
}

void ComicReaderMenuViewController::openComment()
{
    // One comment list for as long as this layer lives: a second opening shows it again.
    if (!m_comicDetailCommentViewModel)
        m_comicDetailCommentViewModel = std::make_shared<ComicDetailCommentViewModel>(m_readerViewModel->model()->comicId, 0);
    QVariantMap arguments = comicArguments();
    arguments.insert(QStringLiteral("cmtType"), 0);
    arguments.insert(QStringLiteral("viewModel"), QVariant::fromValue(m_comicDetailCommentViewModel));
    pushNamed(HubScreenNames::comicCommentList, arguments);
}

void ComicReaderMenuViewController::openDownload()
{
    pushNamed(HubScreenNames::comicDownload, comicArguments());
}

void ComicReaderMenuViewController::shareComic()
{
    const ComicsDetailModel &comic = *m_readerViewModel->model();
    if (comic.comicId <= 0)
        return;
    const QString link = SiteLinks::comicPage(comic.folderName);
    AppService::shareIn(this, comic.comicName, SiteLinks::comicShareText(comic.comicName, link), comic.comicCover, link);
}
