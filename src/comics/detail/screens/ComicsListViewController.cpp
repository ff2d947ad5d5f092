#include "comics/detail/screens/ComicsListViewController.h"

#include "comics/detail/ComicsListViewModel.h"
#include "comics/detail/screens/ComicsDetailViewController.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "detail/kit/DetailLook.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "platform/Analytics.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "shell/LocaleService.h"

// --- Row ------------------------------------------------------------------------------------------

ComicsListTableViewCell::ComicsListTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(reuseIdentifier, parent),
      m_comicsCoverImageView(new platform::ImageView),
      m_comicsNameLabel(DetailLook::label(15, Palette::textDark)),
      m_authorNameLabel(DetailLook::label(14, Palette::textGrey)),
      m_introLabel(DetailLook::label(12, Palette::textLight, 3)),
      m_starView(new QKStarRatingView(QRectF(0, 0, 90, 10))),
      m_topLineImageView(new platform::View),
      m_bottomLineImageView(new platform::View)
{
    setBackgroundColor(Qt::white);
    m_starView->setFontSize(9);
    m_starView->setIsEnableChange(false);
    m_starView->setForgegroundColor(Palette::starGold);
    m_starView->setUserInteractionEnabled(false);
    m_topLineImageView->setBackgroundColor(DetailLook::lineColor());
    m_bottomLineImageView->setBackgroundColor(DetailLook::lineColor());
    m_bottomLineImageView->setHidden(true);
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_comicsCoverImageView, m_comicsNameLabel, m_authorNameLabel, m_starView,
                                                 m_introLabel, m_topLineImageView, m_bottomLineImageView})
        contentView()->addSubview(part);
}

void ComicsListTableViewCell::configCellData(const QVariantMap &comic)
{
    const auto record = ComicsDetailModel::build(comic);
    if (!record)
        return;
    m_comicsNameLabel->setText(localText(record->comicName));
    m_authorNameLabel->setText(localText(QStringLiteral("%1 / %2").arg(record->authorName, record->typeName)));
    m_starView->changeStarForegroundViewWithScore(double(record->point));
    CoverImageLoader::load(m_comicsCoverImageView, comic.value(QStringLiteral("comicCover")).toString(), QImage());
    m_introLabel->setText(localText(record->intro));
}

void ComicsListTableViewCell::showLines(bool top, bool bottom)
{
    m_topLineImageView->setHidden(!top);
    m_bottomLineImageView->setHidden(!bottom);
}

void ComicsListTableViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    CoverImageLoader::cancel(m_comicsCoverImageView);
    m_comicsCoverImageView->setImage(QImage());
}

void ComicsListTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    contentView()->setFrame(bounds());
    const qreal w = frame().width();
    const qreal h = frame().height();
    const qreal line = hairline();
    m_comicsCoverImageView->setFrame(QRectF(15, 12, 90, h - 24));
    const qreal x = 118;
    m_comicsNameLabel->setFrame(QRectF(x, 14, w - x - 15, 22));
    m_authorNameLabel->setFrame(QRectF(x, 40, w - x - 15, 20));
    m_starView->setFrame(QRectF(x, 66, 90, 10));
    m_introLabel->setFrame(QRectF(x, 84, w - x - 15, h - 84 - 12));
    m_topLineImageView->setFrame(QRectF(0, 0, w, line));
    m_bottomLineImageView->setFrame(QRectF(0, h - line, w, line));
}

// --- Screen ---------------------------------------------------------------------------------------

ComicsListViewController::ComicsListViewController(QObject *parent)
    : ZRBaseViewController(parent),
      ItemListTable({ComicsListTableViewCell::reuseId, ComicsListTableViewCell::kHeight, true}),
      m_viewModel(std::make_unique<ComicsListViewModel>())
{
    setHidesBottomBarWhenPushed(true);
}

ComicsListViewController::~ComicsListViewController()
{
    endSubscriptions();
}

QKTableView *ComicsListViewController::tableView() const
{
    return m_tableView.data();
}

void ComicsListViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    navTitleLabel()->setText(localText("漫画"));
    m_tableView = makeTable<ComicsListTableViewCell>(contentView()->bounds(), Palette::pageGrey);
    contentView()->addSubview(m_tableView);

    ComicsListViewModel *model = m_viewModel.get();
    m_tableView->setWhenRefreshStart([model] { model->reloadData(); });
    QPointer<ComicsListViewController> self(this);
    m_subscriptions << m_viewModel->reloadSignal().subscribe([self](const QString &status) {
        if (!self)
            return;
        UIViewControllerHudTips::hud_hide(self.data());
        self->m_tableView->finishLoading();
        if (status == QLatin1String("200"))
            self->m_tableView->reloadData();
        else if (!status.isEmpty())
            self->showHUDWithText(status, 1.0);
    });
    m_subscriptions << m_viewModel->reladFromRemoteSignal().subscribe([self](int value) {
        if (!self)
            return;
        self->m_tableView->finishLoading();
        if (value == 1)
            UIViewControllerHudTips::hud_show(self.data());
        else
            UIViewControllerHudTips::hud_hide(self.data());
    });
    viewDidLayoutSubviews();
    platform::MainClock::after(
        kFirstLoadDelay,
        [self] {
            if (self)
                self->m_viewModel->loadData();
        },
        this);
}

void ComicsListViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    if (m_tableView)
        m_tableView->setFrame(contentView()->bounds());
}

void ComicsListViewController::viewWillAppear(bool)
{
    platform::Analytics::shared().beginLogPageView(analyticsPageName);
}

void ComicsListViewController::viewWillDisappear(bool)
{
    platform::Analytics::shared().endLogPageView(analyticsPageName);
}

QVariantList ComicsListViewController::items() const
{
    return m_viewModel->dataList();
}

void ComicsListViewController::bindRow(platform::TableViewCell *cell, int row, const QVariantList &comics)
{
    auto *comicRow = static_cast<ComicsListTableViewCell *>(cell);
    comicRow->configCellData(comics.value(row).toMap());
    comicRow->showLines(row != 0, row == comics.size() - 1);
    // The tap opens the comic at once; the row is not marked on the way.
    comicRow->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    if (ComicsListViewModel::isNearEnd(row, comics.size()))
        m_viewModel->loadNextPageData();
}

void ComicsListViewController::openRow(int row, const QVariantList &comics)
{
    if (row < 0 || row >= comics.size() || !navigationController())
        return;
    const qint64 comicId = comics.at(row).toMap().value(QStringLiteral("comicId")).toLongLong();
    navigationController()->pushViewController(ComicsDetailViewController::instanceWithComicId(comicId), true);
}
