/*
 * Assembles a page whose top bar switches between two child lists of the same book. viewDidLoad()
 * builds the views, hands the book to both lists and adds them to CatalogueTabs, which then knows
 * which one is shown. A segment tap sets m_currentIndex and goes through loadCurrentVC(), the one
 * place here that changes tabs. The book has to be set before the view loads, as the lists are
 * given it only there.
 */
#include "reader/menus/ContentViewController.h"

#include "foundation/bars/BarButtons.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "reader/menus/BookmarkViewController.h"
#include "reader/menus/CatalogueTabs.h"
#include "reader/menus/DirViewController.h"
#include "reader/menus/ReaderMenuScreens.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

namespace {
constexpr qreal kButtonSide = 44;
constexpr qreal kTabsWidth = 160;
constexpr qreal kStatusBar = 20;
} // namespace

ContentViewController::ContentViewController() = default;
ContentViewController::~ContentViewController() = default;

void ContentViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    platform::View *root = view();
    root->setBackgroundColor(Qt::white);
    m_menuView = new platform::View(root);
    m_menuView->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));
    m_returnBtn = new platform::Button(m_menuView);
    m_returnBtn->setImage(platform::imageNamed(QStringLiteral("reader_top_return_btn.png")));
    connect(m_returnBtn, &platform::Button::touchUpInside, this, [this] { exitVC(); });
    m_downloadBtn = new platform::Button(m_menuView);
    m_downloadBtn->setImage(platform::imageNamed(QStringLiteral("reader_top_download_btn.png")));
    connect(m_downloadBtn, &platform::Button::touchUpInside, this, [this] { tapDownloadBtn(); });
    m_navContentView = new platform::View(m_menuView);
    m_contentView = new platform::View(root);

    m_tabs = std::make_unique<CatalogueTabs>(this, m_contentView);
    m_dirViewController = DirViewController::instance();
    m_dirViewController->setBook(m_book);
    m_bookmarkViewController = BookmarkViewController::instance();
    m_bookmarkViewController->setBook(m_book);
    // The order of the add() calls fixes the tab indexes and must match the segment titles below:
    // 0 is the directory, 1 the bookmarks.
    m_tabs->add(m_dirViewController);
    m_tabs->add(m_bookmarkViewController);

    m_segmentView = ZRSegmentView::scrollWithFrame(QRectF(0, 0, kTabsWidth, kButtonSide), {},
                                                   {localText(QStringLiteral("目 录")), localText(QStringLiteral("书 签"))},
                                                   m_navContentView);
    m_segmentView->setSelectBtnIndex(0);
    m_segmentView->setDelegate(this);
    m_segmentView->setXl_splitColor(QColor(249, 227, 213));
    m_segmentView->setXl_bottomSliderColor(Qt::white);
    m_segmentView->setXl_sliderColor(Qt::white);
    m_segmentView->setXl_buttonColorSelected(Qt::white);
    m_segmentView->setXl_buttonFont(17);
    m_segmentView->setXl_splitWidth(0.5);
    m_segmentView->setXl_splitHeight(14);
    m_segmentView->setXl_bottonLineHeight(0);
    m_segmentView->setXl_buttonColorNormal(QColor(245, 213, 192));
    // Called by hand so that the segment bar and the content area have their frames before
    // addAll() runs and the first list is shown.
    viewDidLayoutSubviews();
    m_segmentView->addAll();
    // m_currentIndex is still 0 unless a segment was selected, so the page opens on the directory.
    loadCurrentVC();
}

void ContentViewController::viewDidLayoutSubviews()
{
    // m_menuView stays null until viewDidLoad(), so an earlier layout pass has nothing to place.
    if (!m_menuView)
        return;
    const QRectF box = view()->bounds();
    m_menuView->setFrame(QRectF(0, 0, box.width(), kMenuHeight));
    m_returnBtn->setFrame(BarButtons::left(QSizeF(kButtonSide, kButtonSide), kStatusBar));
    m_downloadBtn->setFrame(BarButtons::right(box.width(), QSizeF(kButtonSide, kButtonSide), kStatusBar));
    // Centred in the bar: a box 320 wide puts the tabs at (320 - 160) / 2 = 80. The top of 20 plus
    // the height of 44 ends exactly at kMenuHeight, 64, where the content area begins.
    m_navContentView->setFrame(QRectF((box.width() - kTabsWidth) / 2, kStatusBar, kTabsWidth, kButtonSide));
    m_segmentView->setFrame(m_navContentView->bounds());
    m_contentView->setFrame(QRectF(0, kMenuHeight, box.width(), qMax<qreal>(0, box.height() - kMenuHeight)));
}

void ContentViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // A phone reader may have been turned to landscape; the catalogue is a portrait page.
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
    // Without a book the button stays visible, but tapDownloadBtn() then opens nothing.
    if (m_book && m_book->isLocal())
        m_downloadBtn->setHidden(true);
}

QList<platform::ViewController *> ContentViewController::appearanceChildren() const
{
    // The tab that is not shown is left out. Before viewDidLoad() m_tabs is null and the list is
    // empty.
    if (m_tabs && m_tabs->shown())
        return {m_tabs->shown()};
    return {};
}

void ContentViewController::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    Log::info(QStringLiteral("--------tap:  %1").arg(tag));
    m_currentIndex = int(tag);
    loadCurrentVC();
    UIViewHudTips::hud_hide(view());
}

void ContentViewController::loadCurrentVC()
{
    // Selecting the segment that is already open does nothing, so its list is not shown afresh.
    if (m_tabs->tab(m_currentIndex) != m_tabs->shown())
        m_tabs->show(m_currentIndex);
}

void ContentViewController::tapDownloadBtn()
{
    UIViewHudTips::hud_hide(view());
    if (m_book)
        AppService::pushScreenNamed(HubScreenNames::novelDownload, this, ReaderMenuScreens::argumentsFor(*m_book));
}

void ContentViewController::exitVC()
{
    // Outside a navigation controller there is nothing to pop, and the return button has no
    // effect.
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
