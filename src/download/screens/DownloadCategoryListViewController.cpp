#include "download/screens/DownloadCategoryListViewController.h"

#include "download/AlbumCategoryListViewModel.h"
#include "download/DownloadHistoryService.h"
#include "download/NovelCategoryListViewModel.h"
#include "download/screens/MediaCategoryListViewController.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "reader/engine/data/Novel.h"
#include "shell/LocaleService.h"

DownloadCategoryListViewController *DownloadCategoryListViewController::instanceWithAlbum(const Album &album)
{
    auto *page = new DownloadCategoryListViewController();
    page->m_album = album;
    return page;
}

DownloadCategoryListViewController *DownloadCategoryListViewController::instanceWithNovel(std::shared_ptr<Novel> novel)
{
    if (!novel)
        return nullptr;
    auto *page = new DownloadCategoryListViewController();
    page->m_novel = std::move(novel);
    return page;
}

DownloadCategoryListViewController *DownloadCategoryListViewController::instanceWithArguments(const QVariantMap &arguments)
{
    if (arguments.contains(QStringLiteral("album"))) {
        const Album album = Album::build(arguments.value(QStringLiteral("album")).toMap());
        if (album.albumId > 0)
            return instanceWithAlbum(album);
    }
    if (arguments.contains(QStringLiteral("albumId"))) {
        const qint64 albumId = arguments.value(QStringLiteral("albumId")).toLongLong();
        for (const Album &album : DownloadHistoryService::sharedInstance().listDownloadAlbumHistory())
            if (album.albumId == albumId)
                return instanceWithAlbum(album);
    }
    const qint64 novelId = arguments.value(QStringLiteral("novelId")).toLongLong();
    return novelId > 0 ? instanceWithNovel(DownloadHistoryService::sharedInstance().getNovel(novelId)) : nullptr;
}

DownloadCategoryListViewController::~DownloadCategoryListViewController()
{
    m_editingObservation.dispose();
    delete m_listVC.data();
}

void DownloadCategoryListViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    const QString barImage = platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png");
    navView()->setBackgroundColor(QBrush(platform::imageNamed(barImage)));
    navTitleLabel()->setText(localText(QStringLiteral("章节管理")));
    addRightBarTextButtonItem(localText(QStringLiteral("编辑")));

    if (m_album) {
        auto model = std::make_shared<AlbumCategoryListViewModel>(*m_album);
        model->initType(MediaCategoryListViewModel::Idle);
        m_viewModel = model;
        navRightBtn()->show();
    } else {
        auto model = std::make_shared<NovelCategoryListViewModel>(m_novel);
        model->changeType(MediaCategoryListViewModel::CacheLatest);
        m_viewModel = model;
        navRightBtn()->hide();
    }

    const QPointer<DownloadCategoryListViewController> self(this);
    m_editingObservation = m_viewModel->editingSignal().subscribe([self](bool editing) {
        if (self)
            self->navRightBtn()->setTitle(localText(editing ? QStringLiteral("取消") : QStringLiteral("编辑")));
    });

    m_containerView = new platform::View(contentView());
    m_listVC = new MediaCategoryListViewController(m_viewModel);
    addChildViewController(m_listVC);
    m_containerView->addSubview(m_listVC->view());
    viewDidLayoutSubviews();
}

QList<platform::ViewController *> DownloadCategoryListViewController::appearanceChildren() const
{
    if (m_listVC)
        return {m_listVC.data()};
    return {};
}

void DownloadCategoryListViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (!m_containerView)
        return;
    m_containerView->setFrame(contentView()->bounds());
    if (m_listVC)
        m_listVC->view()->setFrame(m_containerView->bounds());
}

void DownloadCategoryListViewController::navBarRightBtnOnClicked(platform::Button *)
{
    tapEditButton();
}

void DownloadCategoryListViewController::tapEditButton()
{
    if (m_viewModel)
        m_viewModel->toggleEditing();
}

void DownloadCategoryListViewController::exitVC()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
