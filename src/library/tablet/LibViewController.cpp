#include "library/tablet/LibViewController.h"

#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "library/phone/StoreFrontNavigation.h"
#include "library/tablet/LibCategoryContentView.h"
#include "library/tablet/LibNewestContentView.h"
#include "library/tablet/LibRankingsContentView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/TabView.h"

LibViewController::LibViewController(QObject *parent) : TabViewController(parent)
{
}

LibViewController::~LibViewController()
{
    for (ZRCircleContentScrollView *page : std::as_const(m_pages))
        page->setDelegate(nullptr);
}

QStringList LibViewController::pageTitles()
{
    return {localText("推荐"), localText("最新"), localText("榜单"), localText("日轻"), localText("分类")};
}

int LibViewController::orientationFor(const QSizeF &size)
{
    return size.width() > size.height() ? platform::Screen::LandscapeLeft : platform::Screen::Portrait;
}

void LibViewController::viewDidLoad()
{
    TabViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    createHeadNavBar();
    const QSizeF size = view()->frame().size();
    m_laidOutSize = size;
    reLayoutAllViews(platform::Screen::statusBarOrientation(), size);

    navLeftBtn()->setTitleFont(IcomoonIcon::iconFontWithSize(18));
    navLeftBtn()->setTitle(QString(QChar(0xE014)));
    navLeftBtn()->setTitleColor(Qt::white);
    connect(navLeftBtn(), &platform::Button::touchUpInside, this, [this] { openReadRecordHistoryViewController(); });
    navLeftBtn()->show();
    addRightBarButtonItem(QStringLiteral("search_icon.png"));
    tabView()->raise();
}

void LibViewController::createHeadNavBar()
{
    const QStringList titles = pageTitles();
    const qreal width = view()->frame().width();
    const qreal height = view()->frame().height();
    QList<platform::View *> views;
    auto *commend = new LibCommendContentView;
    commend->setCommendDelegate(this);
    m_pages = {commend, new LibNewestContentView, new LibTopsContentView, new LibJapNovelContentView,
               new LibCategoryContentView};
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pages.at(i)->setDelegate(this);
        m_pages.at(i)->setTag(kPageTagBase + i);
        views << m_pages.at(i);
    }
    m_circleContentView = ZRCircleContentView::scrollWithFrame(QRectF(0, 0, width, height - naviH), views, titles);
    m_circleContentView->setDelegate(this);
    m_circleContentView->setBackgroundColor(Qt::transparent);
    const qreal rowWidth = titles.size() * kTitleWidth;
    m_circleHeaderBarView = ZRCircleHeaderBarView::scrollWithFrame(
        QRectF(width / 2 - rowWidth / 2, 20, rowWidth, ZRCircleHeaderBarView::kTabHeight), views, titles);
    m_circleHeaderBarView->setDelegate(this);
    contentView()->addSubview(m_circleContentView);
    navView()->addSubview(m_circleHeaderBarView);
}

void LibViewController::viewWillAppear(bool animated)
{
    TabViewController::viewWillAppear(animated);
    if (!getScreenIsChange())
        return;
    setScreenIsChange(false);
    const QSizeF size = view()->frame().size();
    m_laidOutSize = size;
    reLayoutAllViews(platform::Screen::statusBarOrientation(), size);
}

void LibViewController::viewDidLayoutSubviews()
{
    TabViewController::viewDidLayoutSubviews();
    if (!m_circleContentView)
        return;
    // Only a real change of size is a new layout for the pages.
    const QSizeF size = view()->frame().size();
    if (size == m_laidOutSize)
        return;
    m_laidOutSize = size;
    reLayoutAllViews(orientationFor(size), size);
}

void LibViewController::reLayoutAllViews(int orientation, const QSizeF &size)
{
    reSetNvViewFrame();
    m_circleContentView->setFrame(QRectF(0, 0, size.width(), size.height() - naviH));
    QRectF row = m_circleHeaderBarView->frame();
    row.moveLeft(size.width() / 2 - row.width() / 2);
    m_circleHeaderBarView->setFrame(row);
    m_circleHeaderBarView->addAll();
    m_circleContentView->setSelectBtnIndex(m_circleHeaderBarView->selectBtnIndex());
    m_circleContentView->addAll(orientation);
    for (ZRCircleContentScrollView *page : std::as_const(m_pages))
        page->setIsVisible(false);
    if (ZRCircleContentScrollView *shown = page(m_circleHeaderBarView->selectBtnIndex())) {
        shown->setIsVisible(true);
        shown->resetViewContenWhenChangeSrceen(orientation, size);
    }
    tabView()->raise();
}

void LibViewController::activatePage(int index)
{
    ZRCircleContentScrollView *shown = page(index);
    if (!shown || shown->isVisible())
        return;
    shown->setIsVisible(true);
    shown->resetViewContenWhenChangeSrceen(platform::Screen::statusBarOrientation(), view()->frame().size());
}

void LibViewController::headBarScrollView(qint64 index)
{
    platform::ScrollView *scroll = m_circleContentView->contentscroll();
    if (!scroll)
        return;
    scroll->setContentOffset(QPointF(index * m_circleContentView->getScreenWidth(), 0));
    m_circleContentView->setContentView(page(int(index)));
}

void LibViewController::changeHeadBarSlider(double position, qint64 index)
{
    const QString title = m_circleHeaderBarView->barButtonNames().value(int(index));
    m_circleHeaderBarView->setSliderWidth(ZRCircleHeaderBarView::titleWidth(title, 17) + 20);
    m_circleHeaderBarView->setSliderTranslation(position);
    m_circleHeaderBarView->setSelectBtnIndex(int(index));
    activatePage(int(index));
}

void LibViewController::headBarSlider(double, double, qint64 index)
{
    const QList<platform::Button *> buttons = m_circleHeaderBarView->buttons();
    for (platform::Button *button : buttons)
        button->setSelected(false);
    if (platform::Button *button = buttons.value(int(index)))
        m_circleHeaderBarView->changed(button);
    m_circleContentView->setSelectBtnIndex(int(index));
    activatePage(int(index));
}

void LibViewController::ZRCircleContentScrollViewDelegateSelectItem(const QVariantMap &item, qint64, qint64)
{
    const QVariant author = item.value(QStringLiteral("authorName"));
    openNovelDetailViewController(item.value(QStringLiteral("novelId")).toLongLong(),
                                  item.value(QStringLiteral("typeId")).toLongLong(),
                                  author.isValid() ? author.toString() : QString());
}

void LibViewController::openNovelDetailViewController(qint64 novelId, qint64 novelTypeId, const QString &authorName)
{
    AppService::toOpenNovelDetailWithNovelId(novelId, novelTypeId, authorName);
}

void LibViewController::LibCommendContentViewHomePushTagDelegate(const QString &url)
{
    StoreFrontNavigation::openLinkUrl(url);
}

void LibViewController::navBarRightBtnOnClicked(platform::Button *)
{
    StoreFrontNavigation::openNamed(HubScreenNames::novelSearchPage);
}

void LibViewController::openReadRecordHistoryViewController()
{
    if (m_readRecordHistoryVC)
        return;
    platform::ViewController *panel = AppService::screenNamed(HubScreenNames::readRecordPanel,
                                                              {{QStringLiteral("fromVC"), QVariant()}});
    if (!panel) {
        Log::info(QStringLiteral("no reading-record panel in this application yet"));
        return;
    }
    m_readRecordHistoryVC = panel;
    addChildViewController(panel);
    panel->view()->setFrame(view()->bounds());
    view()->addSubview(panel->view());
    panel->view()->raise();
}

void LibViewController::ReadRecordHistoryViewControllerDelegateClosePress()
{
    if (!m_readRecordHistoryVC)
        return;
    m_readRecordHistoryVC->view()->removeFromSuperview();
    m_readRecordHistoryVC->removeFromParentViewController();
    m_readRecordHistoryVC->deleteLater();
    m_readRecordHistoryVC = nullptr;
}
