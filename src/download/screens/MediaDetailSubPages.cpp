#include "download/screens/MediaDetailSubPages.h"

#include "download/AlbumCategoryListViewModel.h"
#include "download/QKDownloadAudioManager.h"
#include "download/screens/MediaCategoryListViewController.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Analytics.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"

#include <chrono>

namespace {

constexpr auto kCountInterval = std::chrono::milliseconds(500);

Album albumFrom(const QVariantMap &arguments)
{
    return Album::build(arguments.value(QStringLiteral("album")).toMap());
}

} // namespace

MediaDetailSubPage::MediaDetailSubPage(const Album &album, QString pageName)
    : m_album(album), m_pageName(std::move(pageName))
{
}

MediaDetailSubPage::~MediaDetailSubPage()
{
    // The list screen reads the model until it goes.
    delete m_categoryListVC.data();
}

void MediaDetailSubPage::loadView()
{
    setView(new platform::View(QRectF(QPointF(), platform::Screen::mainBounds().size())));
}

void MediaDetailSubPage::viewDidLoad()
{
    m_contentView = new platform::View(view());
    m_contentView->setBackgroundColor(Qt::white);
    m_leftView = new platform::View(view());
    m_leftView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self = QPointer<MediaDetailSubPage>(this)](platform::TapGestureRecognizer *) {
            if (self)
                self->viewTap();
        },
        m_leftView));

    m_model = std::make_shared<AlbumCategoryListViewModel>(m_album);
    prepareModel(*m_model);
    m_categoryListVC = new MediaCategoryListViewController(m_model);
    addChildViewController(m_categoryListVC);
    m_contentView->addSubview(m_categoryListVC->view());
    viewDidLayoutSubviews();
}

QList<platform::ViewController *> MediaDetailSubPage::appearanceChildren() const
{
    if (m_categoryListVC)
        return {m_categoryListVC.data()};
    return {};
}

void MediaDetailSubPage::viewDidLayoutSubviews()
{
    if (!m_contentView)
        return;
    const QRectF area = view()->bounds();
    // The empty third above the list.
    const qreal left = platform::Screen::mainBounds().height() / 3;
    m_leftView->setFrame({0, 0, area.width(), left});
    m_contentView->setFrame({0, left, area.width(), qMax<qreal>(0, area.height() - left)});
    const qreal header = headerHeight();
    layoutHeader({0, 0, area.width(), header});
    if (m_categoryListVC)
        m_categoryListVC->view()->setFrame(
            {0, header, area.width(), qMax<qreal>(0, m_contentView->bounds().height() - header)});
}

void MediaDetailSubPage::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    platform::Analytics::shared().beginLogPageView(m_pageName);
}

void MediaDetailSubPage::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    platform::Analytics::shared().endLogPageView(m_pageName);
}

void MediaDetailSubPage::viewTap()
{
    dismissViewController(true);
}

MediaDetailDirectoryViewController *MediaDetailDirectoryViewController::instanceWithArguments(const QVariantMap &arguments)
{
    const Album album = albumFrom(arguments);
    return album.albumId > 0 ? new MediaDetailDirectoryViewController(album) : nullptr;
}

MediaDetailDirectoryViewController::MediaDetailDirectoryViewController(const Album &album)
    : MediaDetailSubPage(album, QStringLiteral("有声目录页"))
{
}

void MediaDetailDirectoryViewController::prepareModel(AlbumCategoryListViewModel &model)
{
    model.setViewType(1);
    model.changeType(MediaCategoryListViewModel::Plain);
}

MediaDetailDownloadViewController *MediaDetailDownloadViewController::instanceWithArguments(const QVariantMap &arguments)
{
    const Album album = albumFrom(arguments);
    return album.albumId > 0 ? new MediaDetailDownloadViewController(album) : nullptr;
}

MediaDetailDownloadViewController::MediaDetailDownloadViewController(const Album &album)
    : MediaDetailSubPage(album, QStringLiteral("有声下载页"))
{
}

void MediaDetailDownloadViewController::prepareModel(AlbumCategoryListViewModel &model)
{
    model.setViewType(1);
    model.toggleEditing();
    model.changeSelectTyep(1);
    model.changeType(MediaCategoryListViewModel::SelectToDownload);
}

void MediaDetailDownloadViewController::viewDidLoad()
{
    MediaDetailSubPage::viewDidLoad();
    m_header = new platform::View(contentView());
    m_header->setBackgroundColor(QColor(245, 245, 245));
    m_downloadIconLabel = new platform::Label(m_header);
    m_downloadIconLabel->setFont(IcomoonIcon::iconFontWithSize(20));
    m_downloadIconLabel->setTextColor(Palette::mediaOrange);
    m_downloadIconLabel->setTextAlignment(Qt::AlignCenter);
    m_downloadIconLabel->setText(QString(QChar(0xF0ED)));
    m_downloadIconLabel->setUserInteractionEnabled(false);
    m_downloadCountLabel = new platform::Label(m_header);
    m_downloadCountLabel->setFont(AppFont::hyQiHei(11));
    m_downloadCountLabel->setTextColor(Qt::white);
    m_downloadCountLabel->setBackgroundColor(Palette::mediaOrange);
    m_downloadCountLabel->setTextAlignment(Qt::AlignCenter);
    m_downloadCountLabel->setText(QStringLiteral("0"));
    m_downloadCountLabel->setUserInteractionEnabled(false);
    const QPointer<MediaDetailDownloadViewController> self(this);
    m_header->addGestureRecognizer(new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->tapTaskCount();
        },
        m_header));
    m_taskCountTimer.start(kCountInterval, true, [self] {
        if (self)
            self->updateCount();
    });
    viewDidLayoutSubviews();
}

void MediaDetailDownloadViewController::layoutHeader(const QRectF &area)
{
    if (!m_header)
        return;
    m_header->setFrame(area);
    const qreal pill = 18;
    m_downloadCountLabel->setFrame({area.width() - 15 - 30, (area.height() - pill) / 2 - 6, 30, pill});
    m_downloadCountLabel->layer()->setCornerRadius(pill / 2);
    m_downloadCountLabel->layer()->setMasksToBounds(true);
    m_downloadIconLabel->setFrame({area.width() - 15 - 30 - 28, 0, 28, area.height()});
}

void MediaDetailDownloadViewController::updateCount()
{
    if (m_downloadCountLabel)
        m_downloadCountLabel->setText(QString::number(QKDownloadAudioManager::getAlbumDownloadTaskCount(album().albumId)));
}

void MediaDetailDownloadViewController::tapTaskCount()
{
    const QVariantMap arguments{{QStringLiteral("album"), album().json()}};
    dismissViewController(false);
    QKNavigationController *root = AppService::rootController();
    platform::ViewController *page = AppService::screenNamed(HubScreenNames::downloadCategoryList, arguments);
    if (root && page)
        root->pushViewController(page, true);
}
