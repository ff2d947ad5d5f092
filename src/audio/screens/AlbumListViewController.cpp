/*
 * Shows a paged list of albums that an AlbumListViewModel loads. viewDidLoad() builds the table
 * and subscribes to the model's reload and fail signals, both of which end the refresh and
 * load-more indicators. The table's rows come from items() and bindRow(), and binding a row near
 * enough to the end is what asks the model for the next page. The screen shares ownership of the
 * model, while the callbacks hold weak references, so none of them keeps the screen or the model
 * alive.
 */
#include "audio/screens/AlbumListViewController.h"

#include "audio/AlbumListViewModel.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"

// --- Row ------------------------------------------------------------------------------------------

AlbumListTableViewCell::AlbumListTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_coverImageView(new platform::ImageView),
      m_albumLabel(new platform::Label),
      m_audioLabel(new platform::Label),
      m_introLabel(new platform::Label),
      m_line1(new platform::View),
      m_line2(new platform::View)
{
    setBackgroundColor(Qt::white);
    // The square shows the middle of a cover of any shape.
    m_coverImageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    m_albumLabel->setFont(AppFont::hyQiHei(14));
    m_albumLabel->setTextColor(Palette::textDark);
    m_audioLabel->setFont(AppFont::hyQiHei(12));
    m_audioLabel->setTextColor(Palette::mediaOrange);
    m_introLabel->setFont(AppFont::hyQiHei(11));
    m_introLabel->setTextColor(Palette::textLight);
    // Goes with the height of 32 that layoutSubviews() gives this label; change the two together.
    m_introLabel->setNumberOfLines(2);
    for (platform::View *line : {m_line1, m_line2})
        line->setBackgroundColor(Palette::hairline);
    for (platform::View *part : std::initializer_list<platform::View *>{m_coverImageView, m_albumLabel, m_audioLabel,
                                                                        m_introLabel, m_line1, m_line2})
        contentView()->addSubview(part);
}

// The second and third labels describe the album's latest chapter, not the album itself. The
// default cover is handed to the loader along with the address.
void AlbumListTableViewCell::bindAlbum(const Album &album)
{
    m_album = album;
    CoverImageLoader::load(m_coverImageView, album.coverMedium, StoreFrontStyle::defaultCover());
    m_albumLabel->setText(localText(album.name));
    m_audioLabel->setText(localText(album.latestchaptitle));
    m_introLabel->setText(localText(album.latestchapintro));
}

void AlbumListTableViewCell::setTopLineHidden(bool hidden)
{
    m_line1->setHidden(hidden);
}

bool AlbumListTableViewCell::isTopLineHidden() const
{
    return m_line1->isHidden();
}

// A cell is used again for another album, so the old cover's load is cancelled lest it arrive in
// the new row. m_album is left as it was: album() gives the old record until the next bindAlbum().
void AlbumListTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    m_albumLabel->setText(QString());
    m_audioLabel->setText(QString());
    m_introLabel->setText(QString());
    CoverImageLoader::cancel(m_coverImageView);
}

// At kHeight 100 the cover is 80 by 80, and the text starts 8 to its right, at 12 + 80 + 8 = 100.
// Taking 110 off the width leaves a margin of 10: a row 375 wide has texts 265 wide, ending at
// 365. The text rows sit at fixed heights and end at 88, so a lower row would cut them off while
// the cover shrinks.
void AlbumListTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    const qreal h = frame().height();
    m_coverImageView->setFrame(QRectF(12, 10, 80, h - 20));
    const qreal textWidth = w - 110;
    m_albumLabel->setFrame(QRectF(100, 12, textWidth, 20));
    m_audioLabel->setFrame(QRectF(100, 36, textWidth, 18));
    m_introLabel->setFrame(QRectF(100, 56, textWidth, 32));
    m_line1->setFrame(QRectF(0, 0, w, hairline()));
    m_line2->setFrame(QRectF(0, h - hairline(), w, hairline()));
}

// --- Screen ---------------------------------------------------------------------------------------

AlbumListViewController *AlbumListViewController::instance()
{
    // Loading begins before the screen has subscribed to the model's signals, which happens in
    // viewDidLoad(). The reloadData() at the end of viewDidLoad() picks up albums that arrived in
    // between. The screen is created without a parent, so the caller has to take charge of it.
    auto model = std::make_shared<AlbumListViewModel>();
    auto *screen = new AlbumListViewController(model);
    model->load();
    return screen;
}

AlbumListViewController::AlbumListViewController(std::shared_ptr<AlbumListViewModel> viewModel, QObject *parent)
    : ZRBaseViewController(parent),
      ItemListTable({AlbumListTableViewCell::reuseId, AlbumListTableViewCell::kHeight}),
      m_viewModel(std::move(viewModel))
{
}

AlbumListViewController::~AlbumListViewController()
{
    // Done here because m_viewModel still exists in this body; it is released before the base
    // classes, which hold m_subscriptions, are destroyed.
    endSubscriptions();
}

// Null until viewDidLoad() has made the table.
QKTableView *AlbumListViewController::qkTableView() const
{
    return m_tableView.data();
}

void AlbumListViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    navTitleLabel()->setText(localText("有声小说 / 电台"));
    addLeftBarPopButtonItem();
    // The list lies on the root view under the bar, in place of the content view.
    contentView()->setHidden(true);
    QPointer<AlbumListViewController> self(this);
    // Made with an empty frame; viewDidLayoutSubviews() gives it its real one.
    m_tableView = makeTable<AlbumListTableViewCell>(QRectF(), Palette::screenGrey);
    // The refresh callback holds the model weakly, so a pull after the model is gone does nothing.
    const std::weak_ptr<AlbumListViewModel> model = m_viewModel;
    m_tableView->setWhenRefreshStart([model] {
        if (auto live = model.lock())
            live->reload();
    });
    view()->addSubview(m_tableView);
    m_subscriptions << m_viewModel->reloadSignal().subscribe([self](int) {
        if (!self || !self->m_tableView)
            return;
        self->m_tableView->reloadData();
        self->m_tableView->finishLoading();
        self->m_tableView->finishLoadMore();
    });
    // A failure leaves the rows as they are and just ends the indicators. An empty message means
    // there is nothing to tell the reader.
    m_subscriptions << m_viewModel->failSignal().subscribe([self](const QString &message) {
        if (!self || !self->m_tableView)
            return;
        self->m_tableView->finishLoading();
        self->m_tableView->finishLoadMore();
        if (!message.isEmpty())
            UIViewControllerHudTips::hud_showNormalTips(self.data(), message);
    });
    // Called by hand so that the new table has its frame before its first reload, without waiting
    // for a layout pass.
    viewDidLayoutSubviews();
    m_tableView->reloadData();
}

void AlbumListViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // A layout pass may come before viewDidLoad() has made the table.
    if (!m_tableView)
        return;
    const QRectF bounds = view()->bounds();
    // The table fills what is left below the bar. In a view lower than the bar, the height stops
    // at 0 instead of going negative.
    m_tableView->setFrame(QRectF(0, naviH, bounds.width(), qMax<qreal>(0, bounds.height() - naviH)));
}

void AlbumListViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(analyticsPageName);
}

void AlbumListViewController::viewWillDisappear(bool animated)
{
    ZRBaseViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(analyticsPageName);
}

QVariantList AlbumListViewController::items() const
{
    return m_viewModel->audioList();
}

// The cast relies on the table making its cells as AlbumListTableViewCell, as makeTable() is told
// in viewDidLoad(). A row past the end yields an empty map, not a crash.
void AlbumListViewController::bindRow(platform::TableViewCell *cell, int row, const QVariantList &albums)
{
    auto *albumCell = static_cast<AlbumListTableViewCell *>(cell);
    albumCell->bindAlbum(Album::build(albums.value(row).toMap()));
    albumCell->setTopLineHidden(row != 0);
    // Paging hangs on binding: scrolling brings up a late row, and that row asks for more. Several
    // qualifying rows mean several loadNext() calls.
    if (AlbumListViewModel::shouldLoadAhead(row, albums.size(), m_viewModel->loadAll())) {
        Log::info(QStringLiteral("-----  load next pager"));
        m_viewModel->loadNext();
    }
}

// A missing or non-numeric id reads as 0, and such a row ignores the tap. The album is opened by
// its id alone, with 0 for the novel and no author.
void AlbumListViewController::openRow(int row, const QVariantList &albums)
{
    const qint64 albumId = albums.value(row).toMap().value(QStringLiteral("albumId")).toLongLong();
    if (albumId > 0)
        AppService::toOpenAlbumWithNovelId(0, albumId, QString());
}
