/*
 * Builds a panel at the right edge of a dimmed view, makes each tab at its first opening and keeps
 * the made ones stacked in one area, where switching raises the chosen one. m_bookLibNovel is the
 * shared state: the data tab is filled from it, the other tabs get a copy of its dictionary, and
 * an accepted save writes to it. The save is then posted as a notification which this page
 * observes too, so its own edits and those posted elsewhere reach the record by the same road.
 * Closing is left to the handler that the owner sets.
 */
#include "author/tablet/MineNovelDetailViewController.h"

#include "account/AccountService.h"
#include "author/tablet/MineNovelEditDataView.h"
#include "author/tablet/MineNovelRules.h"
#include "data/api/ApiHooks.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

namespace {
constexpr qreal kMineNovelDetailHeadHeight = 44;
// The tab bar takes the head's height. kTabTop counts the two as 88, so a new height here needs
// the same change there.
constexpr qreal kSegmentHeight = kMineNovelDetailHeadHeight;
} // namespace

// The record is filled before the view loads, because viewDidLoad reads the novel's name for the
// title and opens the data tab with the dictionary. The page comes back without a parent, so the
// caller decides who owns it.
MineNovelDetailViewController *MineNovelDetailViewController::initWithParam(const QVariantMap &novel)
{
    auto *page = new MineNovelDetailViewController;
    page->m_bookLibNovel.setMemberships(novel);
    return page;
}

MineNovelDetailViewController::MineNovelDetailViewController(QObject *parent)
    : ZRBaseViewController(parent),
      m_bookLibNovel(QVariantMap()),
      m_coverFlow(new MineNovelCoverFlow(this)),
      m_generation(ApiHooks::sessionGeneration())
{
}

MineNovelDetailViewController::~MineNovelDetailViewController()
{
    // The handler is dropped first, so nothing that runs during the teardown can call the owner.
    // Pending saves are disposed of next, and the segment bar loses its raw pointer to this page.
    m_closeHandler = nullptr;
    for (platform::reactive::Disposable &save : m_saveDisposables)
        save.dispose();
    if (m_headSegmentView)
        m_headSegmentView->setDelegate(nullptr);
}

// Returns a copy, or an empty map when the record holds no dictionary, so callers need no null
// check.
QVariantMap MineNovelDetailViewController::dictionary()
{
    const QVariantMap *stored = m_bookLibNovel.getMemberships();
    return stored ? *stored : QVariantMap();
}

void MineNovelDetailViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    platform::View *root = view();
    // Alpha 128 of 255 dims what lies beneath by about half. The base class's bar and content view
    // are hidden because the panel built below takes their place.
    root->setBackgroundColor(QColor(0, 0, 0, 128));
    contentView()->setBackgroundColor(Qt::transparent);
    navView()->hide();
    contentView()->hide();

    // Transparent but still touchable: a tap beside the panel closes the page just as the arrow
    // does.
    m_spaceButton = new platform::Button(QRectF(), root);
    m_spaceButton->setBackgroundColor(Qt::transparent);
    connect(m_spaceButton, &platform::Button::touchUpInside, this, [this] { closeBtnPress(); });
    m_showContentView = new platform::View(QRectF(), root);
    m_showContentView->setBackgroundColor(Palette::screenGrey);
    m_headView = new platform::View(QRectF(), m_showContentView);
    m_headView->setBackgroundColor(Qt::white);
    m_closeBtn = new platform::Button(QRectF(0, 0, 44, kMineNovelDetailHeadHeight), m_headView);
    m_closeBtn->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")));
    m_closeBtn->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), platform::Button::State::Highlighted);
    m_closeBtn->setBackgroundColor(Palette::brandRed);
    m_closeBtn->layer()->setCornerRadius(4);
    connect(m_closeBtn, &platform::Button::touchUpInside, this, [this] { closeBtnPress(); });
    m_titleLabel = AccountScreenKit::makeLabel(m_headView, QRectF(), localText(m_bookLibNovel.novelName()),
                                               AppFont::hyQiHei(17), Palette::textDark);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_segmentBGView = new platform::View(QRectF(), m_showContentView);
    m_segmentBGView->setBackgroundColor(Qt::white);

    m_selectType = DataTab;
    // The order matters. layoutAllSubviews uses m_headSegmentView without testing it, so the bar
    // must exist first, and openTab puts its view into the panel made above.
    createHeadNavBar();
    layoutAllSubviews();
    openTab(DataTab);
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, MineNovelRules::kEditNovelDataSuccueNoitfication,
                   [this](const platform::Notification &notice) { handleEditNovelSuccueNotifiction(notice.userInfo); });
    // The page belongs to the account that opened it.
    center.observe(this, AccountService::kLoginOrLogoutNotification, [this](const platform::Notification &) {
        // A notice that leaves the session generation as it was when the page was made does not
        // close it; only a changed generation does.
        if (m_generation != ApiHooks::sessionGeneration())
            closeBtnPress();
    });
}

void MineNovelDetailViewController::createHeadNavBar()
{
    m_headSegmentView = new ZRSegmentView(QRectF(0, 0, 360, kSegmentHeight), {},
                                          {localText(QStringLiteral("编辑资料")), localText(QStringLiteral("编辑章节")),
                                           localText(QStringLiteral("管理评论"))},
                                          m_segmentBGView);
    // The first segment is chosen while the bar has no delegate, so this cannot call back into
    // openTab before viewDidLoad gets there itself.
    m_headSegmentView->setSelectBtnIndex(int(m_selectType));
    m_headSegmentView->setDelegate(this);
    m_headSegmentView->setXl_buttonFont(16);
    m_headSegmentView->setXl_buttonColorSelected(Palette::brandRed);
    m_headSegmentView->setXl_sliderColor(Palette::brandRed);
    m_headSegmentView->setXl_buttonColorNormal(Qt::black);
    m_headSegmentView->setXl_splitColor(QColor::fromRgbF(0.8, 0.8, 0.8));
    m_headSegmentView->setXl_splitWidth(hairline());
    m_headSegmentView->setXl_splitHeight(14);
    m_headSegmentView->setXl_bottonLineHeight(hairline());
    m_headSegmentView->setXl_bottomSliderColor(Qt::transparent);
    m_headSegmentView->addAll();
    m_headSegmentView->show();
}

void MineNovelDetailViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    reLayoutAllViews(platform::Screen::statusBarOrientation());
}

void MineNovelDetailViewController::layoutAllSubviews()
{
    // This one test covers a call before viewDidLoad; the other views used here are made in that
    // same method.
    if (!m_showContentView)
        return;
    const QRectF bounds = view()->bounds();
    // In a view 1024 wide the panel takes 700 and the space button the remaining 324. In a view
    // 600 wide the panel shrinks to 600 and the button's width becomes 0.
    const qreal panelWidth = qMin(kPanelWidth, bounds.width());
    m_spaceButton->setFrame(QRectF(0, 0, bounds.width() - panelWidth, bounds.height()));
    m_showContentView->setFrame(QRectF(m_spaceButton->frame().right(), 0, panelWidth, bounds.height()));
    // The head's white runs up under the status bar; its parts keep below the band.
    m_headView->setFrame(QRectF(0, 0, panelWidth, kStatusBand + kMineNovelDetailHeadHeight));
    // With the band at 20 the arrow runs from 24 to 60, which leaves 4 free above and below it
    // inside the 44 of the head.
    m_closeBtn->setFrame(QRectF(8, kStatusBand + 4, 44, kMineNovelDetailHeadHeight - 8));
    m_titleLabel->setFrame(QRectF(60, kStatusBand, panelWidth - 120, kMineNovelDetailHeadHeight));
    m_segmentBGView->setFrame(QRectF(0, m_headView->frame().bottom(), panelWidth, kSegmentHeight));
    // The bar keeps its width of 360 and is centred: in a panel of 700 it starts at 170.
    m_headSegmentView->setFrame(QRectF((panelWidth - 360) / 2, 0, 360, kSegmentHeight));
    // A view 768 high leaves 660 for the tabs below kTabTop (108). The lower bound keeps a view
    // shorter than that from giving a negative height.
    const QRectF tabArea(0, kTabTop, panelWidth, std::max<qreal>(0, bounds.height() - kTabTop));
    for (const QPointer<platform::View> &tab : m_tabViews) {
        if (tab)
            tab->setFrame(tabArea);
    }
}

void MineNovelDetailViewController::reLayoutAllViews(int orientation)
{
    layoutAllSubviews();
    if (m_mineNovelEditDataView)
        m_mineNovelEditDataView->reLayoutAllViews(orientation);
}

void MineNovelDetailViewController::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    m_selectType = tag;
    // The range test guards the cast and the index into the three entries of m_tabViews. A tag
    // outside it is still remembered as the selected type but opens nothing.
    if (tag >= DataTab && tag <= CommentTab)
        openTab(Tab(tag));
}

// A tab is built when its entry is null, which is so before its first opening and again if its
// view has been deleted, since the entries are QPointers. Tabs opened earlier stay alive beneath
// the raised one and keep their state.
void MineNovelDetailViewController::openTab(Tab tab)
{
    if (!m_tabViews[tab]) {
        platform::View *made = nullptr;
        if (tab == DataTab) {
            // This frame is only a start value; layoutAllSubviews below replaces it with the real
            // tab area.
            m_mineNovelEditDataView = new MineNovelEditDataView(QRectF(0, 0, kPanelWidth, 600));
            m_mineNovelEditDataView->setFromVC(this);
            // The callbacks are stored in the view, so they hold a guarded pointer and do nothing
            // once the page is gone.
            QPointer<MineNovelDetailViewController> self(this);
            m_mineNovelEditDataView->setWhenCallChosePhoto([self] {
                if (self)
                    self->chosePhoto();
            });
            m_mineNovelEditDataView->setWhenCallSaveData(
                [self](qint64 novelId, bool finish, bool allowDown, const QString &intro) {
                    if (self)
                        self->saveData(novelId, finish, allowDown, intro);
                });
            made = m_mineNovelEditDataView;
        } else {
            made = makeNamedTab(tab == ChapterTab ? HubScreenNames::tabletChapterTab : HubScreenNames::tabletCommentTab);
        }
        m_showContentView->addSubview(made);
        m_tabViews[tab] = made;
        made->show();
        layoutAllSubviews();
    }
    // Runs at every opening, not just the first, so coming back to the data tab shows the stored
    // record again.
    if (tab == DataTab)
        m_mineNovelEditDataView->setParam(dictionary());
    m_tabViews[tab]->raise();
}

platform::View *MineNovelDetailViewController::makeNamedTab(const QString &name)
{
    const QVariantMap arguments{{QStringLiteral("novelId"), qlonglong(m_bookLibNovel.novelId())},
                                {QStringLiteral("novel"), dictionary()},
                                {QStringLiteral("host"), QVariant::fromValue<QObject *>(this)}};
    if (platform::ViewController *tab = AppService::screenNamed(name, arguments)) {
        // The controller becomes a child of this page, while only its view is handed back for the
        // panel.
        addChildViewController(tab);
        return tab->view();
    }
    // A tab the application does not have yet shows an empty page.
    auto *empty = new platform::View;
    empty->setBackgroundColor(Qt::white);
    return empty;
}

// Each save adds its own subscription to the list, so a later save does not cancel an earlier one;
// the destructor disposes of them together.
void MineNovelDetailViewController::saveData(qint64 novelId, bool finish, bool allowDown, const QString &intro)
{
    QPointer<MineNovelDetailViewController> self(this);
    // Uses self without a test, so both callers below check it first. The fields are set before
    // the post because the notification carries the whole dictionary, including the novel's id
    // that observers compare.
    auto saved = [self, finish, allowDown, intro] {
        self->m_bookLibNovel.setIsFinish(finish);
        self->m_bookLibNovel.setAllowDown(allowDown);
        self->m_bookLibNovel.setIntro(intro);
        platform::NotificationCenter::defaultCenter().post(MineNovelRules::kEditNovelDataSuccueNoitfication, nullptr,
                                                           self->dictionary());
    };
    m_saveDisposables << BookLibService::sharedInstance()
                             .putNovelInfoToServer(novelId, allowDown, finish, intro)
                             .subscribe(
                                 [self, saved](const ApiResponse &response) {
                                     if (!self)
                                         return;
                                     if (self->checkServerResultDataWithTips(response.verdict(), true))
                                         saved();
                                     else
                                         self->saveFailed();
                                 },
                                 [self, saved](const platform::reactive::Error &error) {
                                     if (!self)
                                         return;
                                     const auto answer = NSErrorApiResponse::apiResponse(error);
                                     // An error can still carry a server answer. If its verdict
                                     // passes the check the edit counts as saved, and the return
                                     // keeps it away from the failure handling below.
                                     if (answer && answer->hasBody()) {
                                         if (self->checkServerResultDataWithTips(answer->verdict(), true)) {
                                             saved();
                                             return;
                                         }
                                     } else {
                                         // With no body there is nothing to judge, so an empty
                                         // verdict goes through the same check.
                                         self->checkServerResultDataWithTips(AnswerVerdict(), true);
                                     }
                                     self->handleRequestFailureWithError(error.localizedDescription());
                                     self->saveFailed();
                                 });
}

// The tab shows what is stored again: the switches and the introduction the author set
// were not saved.
void MineNovelDetailViewController::saveFailed()
{
    if (m_mineNovelEditDataView)
        m_mineNovelEditDataView->setParam(dictionary());
}

void MineNovelDetailViewController::handleEditNovelSuccueNotifiction(const QVariantMap &edit)
{
    // The notification is broadcast, so an edit of another novel arrives here as well and is
    // dropped by its id.
    if (BookLibNovelDetail(edit).novelId() != m_bookLibNovel.novelId())
        return;
    // The edit is merged into the current dictionary rather than replacing it, and the data tab is
    // then refilled from the result.
    m_bookLibNovel.setMemberships(MineNovelRules::appliedEdit(dictionary(), edit, QDateTime::currentDateTime()));
    if (m_mineNovelEditDataView)
        m_mineNovelEditDataView->setParam(dictionary());
}

void MineNovelDetailViewController::chosePhoto()
{
    // The id must be in place before the flow starts, since the crop screen is given it when it is
    // made.
    m_coverFlow->setNovelId(m_bookLibNovel.novelId());
    m_coverFlow->start();
}

// The arrow, the space beside the panel and a changed session all end here. Without a handler the
// call does nothing.
void MineNovelDetailViewController::closeBtnPress()
{
    if (m_closeHandler)
        m_closeHandler();
}
