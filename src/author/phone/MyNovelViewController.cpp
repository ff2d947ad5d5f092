#include "author/phone/MyNovelViewController.h"

#include "author/phone/MyNovelCollectionViewCell.h"
#include "author/phone/MyNovelReviewViewController.h"
#include "author/phone/MyNovelViewModel.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

#include <QDesktopServices>
#include <QPointer>

namespace {

const QString kPageName = QStringLiteral("我的小说");
QString bookWebsite;
std::function<void(const QUrl &)> urlOpener;

} // namespace

MyNovelViewController *MyNovelViewController::instance()
{
    return new MyNovelViewController(std::make_unique<MyNovelViewModel>());
}

MyNovelViewController::MyNovelViewController(std::unique_ptr<MyNovelViewModel> viewModel) : m_viewModel(std::move(viewModel))
{
    setTitle(localText(kPageName));
    setHidesBottomBarWhenPushed(true);
}

MyNovelViewController::~MyNovelViewController()
{
    m_loadSubscription.dispose();
}

void MyNovelViewController::setBookWebsite(const QString &address)
{
    bookWebsite = address;
}

QUrl MyNovelViewController::submitNovelUrl()
{
    if (bookWebsite.isEmpty())
        return {};
    QUrl url(bookWebsite);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    url.setPath(QStringLiteral("/upload"));
    return url;
}

qreal MyNovelViewController::gapFor(qreal screenWidth)
{
    return (screenWidth - 3 * MyNovelCollectionViewCell::kWidth) / 4;
}

void MyNovelViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QPointer<MyNovelViewController> self(this);
    makeBarAndList(kPageName);

    m_submitControl = new platform::View(m_topBar.bar);
    m_createLabel1 = new platform::Label(m_submitControl);
    m_createLabel1->setFont(AuthorLook::iconFont(16));
    m_createLabel1->setTextColor(Qt::white);
    m_createLabel1->setText(QString(QChar(AuthorLook::kSubmitGlyph)));
    m_createLabel2 = new platform::Label(m_submitControl);
    m_createLabel2->setFont(AuthorLook::font(13));
    m_createLabel2->setTextColor(Qt::white);
    m_createLabel2->setText(localText(QStringLiteral("网页投稿")));
    m_submitControl->addGestureRecognizer(new platform::TapGestureRecognizer([self](platform::TapGestureRecognizer *) {
        if (self)
            self->tapOpenSubmitNovel();
    }));

    m_qkCollectionView->registerClass<MyNovelCollectionViewCell>(kCellIdentifier);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_qkCollectionView->collectionViewLayout())) {
        // A hair under the gap, so that rounding never pushes a third tile to a new row.
        flow->setMinimumInteritemSpacing(gapFor(platform::Device::screenSize().width()) - 0.01);
        flow->setMinimumLineSpacing(25);
    }
    showList([self] {
        if (self)
            self->m_viewModel->reloadMyNovel();
    });

    m_loadSubscription = m_viewModel->loadSignal()
                             .subscribe([self](const QVariantMap &result) {
                                 if (!self || result.value(QStringLiteral("type")).toLongLong() != 0)
                                     return;
                                 UIViewControllerHudTips::hud_hide(self);
                                 self->m_qkCollectionView->finishLoading();
                                 if (result.value(QStringLiteral("code")).toLongLong() == 1) {
                                     self->m_qkCollectionView->reloadData();
                                     return;
                                 }
                                 if (result.contains(QStringLiteral("msg")))
                                     UIViewControllerHudTips::hud_showSlowTips(
                                         self, localText(result.value(QStringLiteral("msg")).toString()));
                             })
                             .disposedWith(this);
    m_qkCollectionView->reloadData();
}

void MyNovelViewController::layoutBarControls(qreal width)
{
    m_submitControl->setFrame(QRectF(width - 86, 20, 80, 44));
    m_createLabel1->setFrame(QRectF(0, 13, 18, 18));
    m_createLabel2->setFrame(QRectF(20, 13, 60, 18));
}

void MyNovelViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(kPageName);
    m_viewModel->reloadMyNovel();
}

void MyNovelViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(kPageName);
}

void MyNovelViewController::tapOpenSubmitNovel()
{
    const QUrl url = submitNovelUrl();
    if (url.isEmpty())
        return;
    if (urlOpener)
        urlOpener(url);
    else
        QDesktopServices::openUrl(url);
}

MyNovelCollectionViewCell *MyNovelViewController::tileAt(int item) const
{
    if (!m_qkCollectionView)
        return nullptr;
    return dynamic_cast<MyNovelCollectionViewCell *>(m_qkCollectionView->cellForItemAtIndexPath({0, item}));
}

void MyNovelViewController::openTile(const MyNovelCollectionViewCell &tile)
{
    if (tile.isCreateTile()) {
        AppService::pushScreenNamed(HubScreenNames::createNovel, this);
    } else if (tile.applyStatus() == 2) {
        AppService::pushScreenNamed(
            HubScreenNames::managePager, this,
            {{QStringLiteral("novelId"), tile.novelId()}, {QStringLiteral("novelName"), tile.novelName()}});
    } else if (platform::NavigationController *stack = navigationController()) {
        stack->pushViewController(
            MyNovelReviewViewController::instanceWithNovelId(tile.novelId(), tile.novelName(), tile.applyStatus()), true);
    }
}

int MyNovelViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_viewModel->novelList().size()) + 1;
}

platform::CollectionViewCell *MyNovelViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                            const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<MyNovelCollectionViewCell *>(collectionView->dequeueReusableCell(kCellIdentifier, indexPath));
    const QVariantList &list = m_viewModel->novelList();
    cell->bindData(indexPath.item() < list.size() ? list.at(indexPath.item()).toMap() : QVariantMap());
    return cell;
}

QSizeF MyNovelViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                     const platform::IndexPath &)
{
    return QSizeF(MyNovelCollectionViewCell::kWidth, MyNovelCollectionViewCell::kHeight);
}

platform::EdgeInsets MyNovelViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                   platform::CollectionViewLayout *, int)
{
    const qreal gap = gapFor(platform::Device::screenSize().width());
    return platform::EdgeInsets{15, gap, 10, gap};
}

void MyNovelViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                     const platform::IndexPath &indexPath)
{
    // The tile says what it shows, so a list replaced meanwhile cannot misdirect a tap.
    if (auto *tile = dynamic_cast<MyNovelCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath)))
        openTile(*tile);
}
