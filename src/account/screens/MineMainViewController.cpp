/*
 * Runs a two-column page: a profile block and menu on the left, one panel at a time on the right.
 * Each menu entry carries the name of a panel class, which changeLeftMenu passes to
 * MinePanels::make before swapping the result into the right column. The shown panel is not stored
 * but looked up by currentPanel among the right column's children, so that column must hold one
 * panel at most. Message and novel pages lie over the whole page through layOver and takeOff, and
 * must be raised again after the bars are laid out. Sign-in changes refill the left column and
 * menu but leave the panel alone.
 */
#include "account/screens/MineMainViewController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/AvatarChangeFlow.h"
#include "foundation/screens/ZRBaseView.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"
#include "shell/HubPanelHost.h"
#include "shell/LocaleService.h"
#include "shell/TabView.h"
#include "shell/views/AccountScreenKit.h"

#include <QFontMetricsF>

using namespace AccountScreenKit;

namespace {

const QString kMineMainCellIdentifier = QStringLiteral("MineMainViewControllerTableViewCellIndentifier");
const QString kPlaceholderAvatar = QStringLiteral("acc_deflogo.png");
const QColor kLeftColour(42, 47, 58);

// A menu row: an icon-font glyph or a picture, then the name in white. The selected row
// lies on white at 20 % between two white lines at 70 %, where the white name still reads.
class MineMainMenuCell : public platform::TableViewCell {
public:
    explicit MineMainMenuCell(const QString &identifier = QString()) : platform::TableViewCell(identifier)
    {
        setBackgroundColor(Qt::transparent);
        // Not the platform's light grey: the row marks itself.
        setSelectionStyle(SelectionStyle::None);
        // Made before the icon and the name so that it lies beneath them. The two lines are its
        // children, so showing or hiding this one view switches the whole marking.
        m_selectedBackground = new platform::View(contentView());
        m_selectedBackground->setBackgroundColor(QColor(255, 255, 255, 51));
        for (platform::View *&line : m_selectedLines) {
            line = new platform::View(m_selectedBackground);
            line->setBackgroundColor(QColor(255, 255, 255, 178));
        }
        m_selectedBackground->hide();
        m_iconLabel = makeLabel(contentView(), QRectF(), QString(), IcomoonIcon::iconFontWithSize(20), Qt::white);
        m_iconLabel->setTextAlignment(Qt::AlignCenter);
        m_iconImageView = new platform::ImageView(contentView());
        m_nameLabel = makeLabel(contentView(), QRectF(), QString(), AppFont::hyQiHei(17), Qt::white);
    }
    // Cells are reused, so glyph and picture are both set or cleared on each call. An entry with
    // 0xF007 and no picture name shows the glyph only; one with code 0 and a picture name shows
    // the picture only.
    void configCellData(const QString &name, const QString &iconImageName, char32_t iconText)
    {
        m_nameLabel->setText(localText(name));
        // A code the icon font lacks gives an empty label instead of a stray character from a
        // substitute font.
        const bool glyph = iconText != 0 && QFontMetricsF(m_iconLabel->font()).inFontUcs4(iconText);
        m_iconLabel->setText(glyph ? QString::fromUcs4(&iconText, 1) : QString());
        m_iconImageView->setImage(iconImageName.isEmpty() ? QImage() : platform::imageNamed(iconImageName));
        m_iconImageView->setVisible(!iconImageName.isEmpty());
    }
    platform::Label *nameLabel() const { return m_nameLabel; }
    bool showsSelection() const override { return true; }
    void setSelected(bool selected, bool animated = false) override
    {
        platform::TableViewCell::setSelected(selected, animated);
        m_selectedBackground->setVisible(selected);
    }

protected:
    void layoutSubviews() override
    {
        platform::TableViewCell::layoutSubviews();
        const qreal h = height();
        m_selectedBackground->setFrame(QRectF(0, 0, width(), h));
        m_selectedLines[0]->setFrame(QRectF(0, 0, width(), 1));
        m_selectedLines[1]->setFrame(QRectF(0, h - 1, width(), 1));
        // Glyph and picture share one 28-point square, centred in height: in a 60-point cell it
        // starts at 16. It ends at x = 52, the name begins 14 points further on at 66, and taking
        // 76 off the width leaves 10 free at the right.
        m_iconLabel->setFrame(QRectF(24, (h - 28) / 2, 28, 28));
        m_iconImageView->setFrame(QRectF(24, (h - 28) / 2, 28, 28));
        m_nameLabel->setFrame(QRectF(66, 0, width() - 76, h));
    }

private:
    platform::View *m_selectedBackground;
    platform::View *m_selectedLines[2];
    platform::Label *m_iconLabel;
    platform::ImageView *m_iconImageView;
    platform::Label *m_nameLabel;
};

} // namespace

// Feeds the menu table straight from the page's m_leftDictData, with the row number as the index
// into it. The table must therefore be reloaded whenever that list changes, as initMenuItems does.
class MineMainViewController::Menu : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Menu(MineMainViewController *page) : m_page(page) {}

    int numberOfRowsInSection(platform::TableView *, int) override { return int(m_page->m_leftDictData.size()); }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        // The cast holds because myInit registers MineMainMenuCell under this identifier before
        // the table gets its data source.
        auto *cell = static_cast<MineMainMenuCell *>(table->dequeueReusableCell(kMineMainCellIdentifier, at));
        const MenuEntry &entry = m_page->m_leftDictData.at(at.row);
        cell->configCellData(entry.name, entry.icon, entry.iconName);
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override { return kMenuRowHeight; }
    qreal heightForFooterInSection(platform::TableView *, int) override { return 0.1; }
    void didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &at) override
    {
        m_page->changeLeftMenu(at.row);
    }

private:
    MineMainViewController *m_page;
};

// Each call makes a new controller; nothing here keeps one or hands back an earlier one.
MineMainViewController *MineMainViewController::shareInstance()
{
    return new MineMainViewController;
}

MineMainViewController::MineMainViewController(QObject *parent)
    : TabViewController(parent), m_menu(std::make_unique<Menu>(this))
{
    setTitle(localText(QStringLiteral("我的")));
}

MineMainViewController::~MineMainViewController()
{
    // The table holds bare pointers to m_menu, which is destroyed with this object's members, so
    // they are cleared while it still exists.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void MineMainViewController::viewDidLoad()
{
    TabViewController::viewDidLoad();
    navTitleLabel()->setText(title());
    contentView()->hide();
    // No row has the number -1, so the changeLeftMenu(0) below is not turned down as already
    // shown. It must also follow myInit, which makes the right column and fills the menu list;
    // without them it would return without a panel.
    m_selectRow = -1;
    myInit();
    changeLeftMenu(0);
    // Observed last, so the handlers find the labels, the menu table and the avatar view already
    // built.
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, AccountService::kLoginOrLogoutNotification,
                   [this](const platform::Notification &) { loginOrLogoutNotification(); });
    center.observe(this, QStringLiteral("changeLanguage"), [this](const platform::Notification &) { changeLanguge(); });
}

void MineMainViewController::myInit()
{
    platform::View *root = view();
    m_leftView = new platform::View(QRectF(), root);
    m_leftView->setBackgroundColor(kLeftColour);
    m_rightView = new platform::View(QRectF(), root);
    m_rightView->setBackgroundColor(Palette::screenGrey);

    m_coverImageView = new platform::ImageView(m_leftView);
    m_coverImageView->setFrame(QRectF((kLeftWidth - 90) / 2, 28, 90, 90));
    // Half of the 90-point side, which makes the picture a circle; the mask is what cuts the
    // image's corners off.
    m_coverImageView->layer()->setCornerRadius(45);
    m_coverImageView->layer()->setMasksToBounds(true);
    m_coverImageView->addGestureRecognizer(
        new platform::TapGestureRecognizer([this](auto *) { changeAvatar(); }, m_coverImageView));
    m_nickNameLabel = makeLabel(m_leftView, QRectF(10, 128, kLeftWidth - 20, 26), QString(), AppFont::hyQiHei(17), Qt::white);
    m_nickNameLabel->setTextAlignment(Qt::AlignCenter);
    // Shares its place at y = 158 with the two counters below; fillLeftColumn shows one or the
    // other, by whether someone is signed in.
    m_noLoginTipLabel = makeLabel(m_leftView, QRectF(10, 158, kLeftWidth - 20, 20),
                                  localText(QStringLiteral("登录账号后使用更多丰富的功能")), AppFont::hyQiHei(12),
                                  QColor(200, 204, 212));
    m_noLoginTipLabel->setTextAlignment(Qt::AlignCenter);

    m_leftViewFoucsAndFansView = new platform::View(QRectF(0, 158, kLeftWidth, 56), m_leftView);
    // Makes a 52-point disc at x and, over it, an 80-point label starting 14 points earlier, (80 -
    // 52) / 2, so both have the same centre and the text may be wider than the disc. The label is
    // a sibling made after the disc, so it is drawn on top.
    auto countLabel = [this](qreal x) {
        auto *background = new platform::View(QRectF(x, 2, 52, 52), m_leftViewFoucsAndFansView);
        background->setBackgroundColor(QColor(255, 255, 255, 40));
        background->layer()->setCornerRadius(26);
        platform::Label *label = makeLabel(m_leftViewFoucsAndFansView, QRectF(x - 14, 2, 80, 52), QString(),
                                           AppFont::hyQiHei(12), Qt::white);
        label->setTextAlignment(Qt::AlignCenter);
        label->setNumberOfLines(2);
        return label;
    };
    // The discs stand evenly about the middle of the column: one spans 70 to 18 points left of it,
    // the other 18 to 70 points right. For a column 300 wide that is 80 to 132 and 168 to 220.
    m_focusLabel = countLabel(kLeftWidth / 2 - 70);
    m_fansLabel = countLabel(kLeftWidth / 2 + 18);

    m_tableView = new platform::TableView(QRectF(), platform::TableView::Style::Plain, m_leftView);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorColor(QColor(255, 255, 255, 178));
    m_tableView->setSeparatorInset(QMarginsF());
    m_tableView->registerClass<MineMainMenuCell>(kMineMainCellIdentifier);
    auto *footer = new platform::View(QRectF(0, 0, kLeftWidth, 1));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(m_menu.get());
    m_tableView->setDelegate(m_menu.get());

    // The flow reports a new picture through this callback, which puts it in the column at once,
    // without waiting for a sign-in notification.
    m_avatarChange = new AvatarChangeFlow(
        this, [this](const QImage &image) { m_coverImageView->setImage(image); }, AvatarChangeFlow::Form::Tablet);
    // Made after the base screen was set up, the columns show only when told to.
    m_leftView->show();
    m_rightView->show();
    // Has to come after the table is made: layoutColumns tests only m_leftView and then uses the
    // right column and the table as well.
    layoutColumns();
    initMenuItems();
    fillLeftColumn(true);
}

void MineMainViewController::viewWillAppear(bool animated)
{
    TabViewController::viewWillAppear(animated);
    // An open novel page is brought to the front again once the base class has done its own work
    // for appearing.
    if (m_novelDetail)
        m_novelDetail->view()->raise();
}

void MineMainViewController::viewDidLayoutSubviews()
{
    TabViewController::viewDidLayoutSubviews();
    layoutColumns();
    const QSizeF size = view()->frame().size();
    if (size != m_laidOutSize) {
        // The first pass finds no valid earlier size and only records one. A later change, say
        // 1024 x 768 to 768 x 1024, counts as a turn; the early return skips nothing, since
        // reLayoutAllViews raises the laid-over pages itself.
        const bool turned = m_laidOutSize.isValid();
        m_laidOutSize = size;
        if (turned)
            return reLayoutAllViews(platform::Screen::statusBarOrientation());
    }
    // Every layout pass lays the tab bar over the page's own views, never over a page
    // laid on top of this one.
    raiseLaidOver();
}

void MineMainViewController::raiseLaidOver()
{
    // The order matters when both are open: the novel page is raised last and ends on top.
    for (platform::ViewController *over : {m_messageDetail.data(), m_novelDetail.data()})
        if (over)
            over->view()->raise();
}

void MineMainViewController::reLayoutAllViews(int orientation)
{
    reSetNvViewFrame();
    // The bars were laid out above everything; a conversation or a novel page open over
    // this one would lie under the tab bar, which would take the taps on its bottom.
    raiseLaidOver();
    // Only pages that are also a TurningPanel are told of the turn. The others just follow the
    // autoresizing mask they got in layOver.
    for (platform::ViewController *over : {m_messageDetail.data(), m_novelDetail.data()})
        if (auto *turning = dynamic_cast<TurningPanel *>(over))
            turning->reLayoutAllViews(orientation);
    // The account and recharge panels lay themselves out again; the others follow the
    // right-hand area's new frame.
    if (auto *turning = dynamic_cast<TurningPanel *>(currentPanel()))
        turning->reLayoutAllViews(orientation);
}

void MineMainViewController::layoutColumns()
{
    // A layout pass can come before myInit has made the columns.
    if (!m_leftView)
        return;
    // The area the base screen gives its (hidden) content view.
    QRectF area = contentView()->frame();
    // The columns stop at the tab bar: with the area ending at 768 and the bar starting at 719,
    // they end at 719. A bar lying lower than the area changes nothing.
    area.setBottom(std::min(area.bottom(), tabView()->frame().top()));
    m_leftView->setFrame(QRectF(area.x(), area.y(), kLeftWidth, area.height()));
    m_rightView->setFrame(QRectF(area.x() + kLeftWidth, area.y(), area.width() - kLeftWidth, area.height()));
    // The menu starts below the profile block, whose lowest part, the counters, ends at 158 + 56 =
    // 214.
    m_tableView->setFrame(QRectF(0, 228, kLeftWidth, area.height() - 228));
    // Bounds and not the frame, because the panel is placed in the right column's own coordinates.
    if (ZRBaseView *panel = currentPanel())
        panel->setFrame(m_rightView->bounds());
}

// Rebuilds the list from the current sign-in state, so it has to run again after each change of
// account. Names are stored untranslated and pass through localText when a cell is filled, so a
// change of language needs only a table reload.
void MineMainViewController::initMenuItems()
{
    const bool signedIn = AccountService::sharedInstance().isLogin();
    const auto account = AccountService::currentAccount();
    // Rows that need a user show the account panel (with its login inputs) until there is one.
    auto bound = [signedIn](const char *name) {
        return signedIn ? QString::fromLatin1(name) : QStringLiteral("MineAccountView");
    };
    m_leftDictData = {
        {QStringLiteral("我的账号"), {}, 0xF007, QStringLiteral("MineAccountView")},
        {QStringLiteral("账号充值"), {}, 0xF1C0, bound("MinePayView")},
        {QStringLiteral("充值/消费记录"), {}, 0xE98F, bound("MineConsumerView")},
        {QStringLiteral("我的消息"), {}, 0xF0E6, bound("MineMessageView")},
    };
    // The account pointer is tested besides the sign-in flag, as it can be null. The author's row
    // goes in at index 4 and moves the two rows after it from 4 and 5 to 5 and 6, so a fixed
    // number is reliable only for rows 0 to 3.
    if (signedIn && account && account->isAuthor)
        m_leftDictData.append(
            {QStringLiteral("我的小说"), QStringLiteral("setting_icon_mynovel.png"), 0, QStringLiteral("MineNovelView")});
    m_leftDictData.append({QStringLiteral("离线缓存"), {}, 0xF0ED, QStringLiteral("MineOfflineCacheView")});
    m_leftDictData.append({QStringLiteral("系统设置"), {}, 0xE969, QStringLiteral("MineSettingView")});
    if (m_tableView)
        m_tableView->reloadData();
}

ZRBaseView *MineMainViewController::currentPanel() const
{
    if (!m_rightView)
        return nullptr;
    // Takes the first child that is a ZRBaseView. The answer is the shown panel because
    // changeLeftMenu empties the column before adding the next; it is null while the column has no
    // panel.
    for (platform::View *child : m_rightView->subviews()) {
        if (auto *panel = qobject_cast<ZRBaseView *>(child))
            return panel;
    }
    return nullptr;
}

void MineMainViewController::changeLeftMenu(qint64 row)
{
    // Choosing the row already shown does nothing, so its panel keeps what the user has typed or
    // scrolled to. A number outside the list, or a call before the columns exist, is ignored too.
    if (row == m_selectRow || row < 0 || row >= m_leftDictData.size() || !m_rightView)
        return;
    for (platform::View *child : m_rightView->subviews()) {
        child->hide();
        child->removeFromSuperview();
    }
    const QString name = m_leftDictData.at(row).viewClassName;
    ZRBaseView *panel = MinePanels::make(name);
    if (!panel) {
        // An area that is not in the application: the row shows an empty panel.
        Log::info(QStringLiteral("no panel %1").arg(name));
        panel = new ZRBaseView;
    }
    // The panel learns its page before it is added, sized and shown, so it can already use the
    // page during those steps.
    panel->setFromVC(this);
    m_rightView->addSubview(panel);
    panel->setFrame(m_rightView->bounds());
    panel->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    panel->show();
    // From here on the test at the top turns down another call for this row.
    m_selectRow = row;
    m_tableView->reloadData();
    // The list marks its selected row over what the cells say: the row shown now is
    // that row, however it was chosen (a tap, or a panel such as the balance row).
    m_tableView->selectRowAtIndexPath({0, int(row)});
}

void MineMainViewController::changeAvatar()
{
    if (AccountService::sharedInstance().isLogin())
        m_avatarChange->start();
}

void MineMainViewController::openMessageDetailViewController(const QVariantMap &row)
{
    // One message page at a time: a second tap while one is open is ignored. The view must be
    // loaded because layOver adds the page to it.
    if (m_messageDetail || !isViewLoaded())
        return;
    platform::ViewController *detail = MinePanels::makeMessageDetail(row, this);
    // Nothing has been recorded yet, so when no page could be made the next tap can try again.
    if (!detail)
        return;
    m_messageDetail = detail;
    layOver(detail);
}

void MineMainViewController::closeMessageDetailViewController()
{
    platform::ViewController *detail = m_messageDetail;
    // Cleared before the page is taken off, so a layout pass in between does not raise a page that
    // is leaving. With none open, takeOff gets null and returns.
    m_messageDetail = nullptr;
    takeOff(detail);
}

void MineMainViewController::openMineNovelDetailViewController(const QVariantMap &novel)
{
    // Tested apart from the message page, so a novel page can open while a message is showing.
    if (m_novelDetail || !isViewLoaded())
        return;
    platform::ViewController *detail = MinePanels::makeNovelDetail(novel, this);
    if (!detail)
        return;
    m_novelDetail = detail;
    layOver(detail);
}

void MineMainViewController::closeMineNovelDetailViewController()
{
    platform::ViewController *detail = m_novelDetail;
    // Forgotten first, as with the message page, which also lets another novel be opened straight
    // away.
    m_novelDetail = nullptr;
    takeOff(detail);
}

// The page becomes a child controller before its view is added, and takeOff undoes both. It covers
// the full bounds of this view, not just the columns, and is raised to lie over the bars.
void MineMainViewController::layOver(platform::ViewController *over)
{
    addChildViewController(over);
    platform::View *overView = over->view();
    view()->addSubview(overView);
    overView->setFrame(view()->bounds());
    overView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    overView->show();
    overView->raise();
}

void MineMainViewController::takeOff(platform::ViewController *over)
{
    if (!over)
        return;
    over->view()->hide();
    over->view()->removeFromSuperview();
    over->removeFromParentViewController();
    // Deleted later, not at once: the page's own code may have asked for the close and must still
    // exist when the call returns to it.
    over->deleteLater();
}

// Pass false for reloadAvatar when only the texts can have changed, as after a change of language;
// the picture on show then stays and is not loaded again.
void MineMainViewController::fillLeftColumn(bool reloadAvatar)
{
    const bool signedIn = AccountService::sharedInstance().isLogin();
    const auto account = AccountService::currentAccount();
    m_noLoginTipLabel->setHidden(signedIn);
    m_leftViewFoucsAndFansView->setHidden(!signedIn);
    m_focusLabel->setText(localText(QStringLiteral("%1\n关注").arg(kFocusCount)));
    m_fansLabel->setText(localText(QStringLiteral("%1\n粉丝").arg(kFansCount)));
    // Signed in without an account object gives an empty name, not the invitation to sign in.
    m_nickNameLabel->setText(signedIn ? localText(account ? account->nickName : QString())
                                      : localText(QStringLiteral("登录/注册账号")));
    if (reloadAvatar)
        loadAvatar(m_coverImageView, signedIn && account ? account->avatar : QString(), kPlaceholderAvatar);
}

void MineMainViewController::loginOrLogoutNotification()
{
    // Rebuilding the menu decides only what later choices open: after a sign-in, row 1 leads to
    // MinePayView where it led to MineAccountView before.
    fillLeftColumn(true);
    // The panel shown and the selected row stay as they are.
    initMenuItems();
}

void MineMainViewController::changeLanguge()
{
    setTitle(localText(QStringLiteral("我的")));
    navTitleLabel()->setText(title());
    fillLeftColumn(false);
    // The reload sends the menu names through localText again, in the new language.
    m_tableView->reloadData();
}
