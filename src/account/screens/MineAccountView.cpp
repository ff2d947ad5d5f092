/*
 * Shows the account panel in one of two states, login rows with the login footer or account rows
 * with the logout footer, chosen by AccountService's isLogin each time the table is filled.
 * Changes of state arrive as notifications, whose handlers run later on the main queue and end in
 * setTableViewFooterView, which swaps the footer and reloads the rows. Account and money are read
 * afresh while rows are filled, so the panel keeps no copy; only the typed login is held, in
 * m_inputs. Taps that need another screen go to the controller set by setFromVC and do nothing
 * without it.
 */
#include "account/screens/MineAccountView.h"

#include "account/Account.h"
#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "account/screens/MinePanels.h"
#include "account/screens/MyAccountTableViewCell.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiResponse.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;
namespace popup = UIViewControllerZRPopupViewController;

namespace {
const QString kMineAccountInputCellIdentifier = QStringLiteral("MineAccountViewWithInputCellIndentifier");
const QString kCellIdentifier = QStringLiteral("MineAccountViewIndentifier");
constexpr qreal kHeadHeight = 56;
// The logout button takes 40 to 90 of this height, which leaves 30 below it.
constexpr qreal kLogoutFooterHeight = 120;
} // namespace

// Answers the table for both states. Section and row counts, cell types and taps all hang on
// signedIn, so a change of sign-in needs a full reload before the table matches again.
class MineAccountView::Table : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Table(MineAccountView *panel) : m_panel(panel) {}

    static bool signedIn() { return AccountService::sharedInstance().isLogin(); }
    int numberOfSectionsInTableView(platform::TableView *) override { return signedIn() ? 2 : 1; }
    int numberOfRowsInSection(platform::TableView *, int section) override
    {
        if (!signedIn())
            return 2;
        // The four rows are avatar, nickname, level and money, and the single row of the second
        // section is the password. selectRow goes by the same positions, so moving a row here
        // means changing it there too.
        return section == 0 ? 4 : 1;
    }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        if (!signedIn()) {
            auto *cell = static_cast<AccountInputTableViewCell *>(
                table->dequeueReusableCell(kMineAccountInputCellIdentifier, at));
            cell->setDelegate(m_panel);
            cell->configLoginRow(at, m_panel->m_inputs);
            return cell;
        }
        auto *cell = static_cast<MyAccountTableViewCell *>(table->dequeueReusableCell(kCellIdentifier, at));
        // The branches below switch the arrow, avatar and level on but never off, so a recycled
        // cell has to be reset first or it could carry parts of another row.
        cell->prepareForReuse();
        // Only the avatar row, which opens the picture picker, is marked while tapped.
        cell->setSelectionStyle(at.section == 0 && at.row == 0 ? platform::TableViewCell::SelectionStyle::Default
                                                               : platform::TableViewCell::SelectionStyle::None);
        cell->titleLable->setTextColor(Palette::mineRowText);
        cell->detailLable->setText(QString());
        // The account can be null even in this state, so each use below falls back to an empty
        // text.
        const auto account = AccountService::currentAccount();
        if (at.section == 1) {
            cell->titleLable->setText(localText(QStringLiteral("修改密码")));
            cell->accessIconLabel->show();
            return cell;
        }
        switch (at.row) {
        case 0:
            cell->titleLable->setText(localText(QStringLiteral("头像")));
            cell->accessIconLabel->show();
            loadAvatar(cell->showAvatar(), account ? account->avatar : QString(), QStringLiteral("ImageBG.png"));
            break;
        case 1:
            cell->titleLable->setText(localText(QStringLiteral("昵称")));
            cell->detailLable->setText(account ? localText(account->nickName) : QString());
            break;
        case 2:
            cell->titleLable->setText(localText(QStringLiteral("等级")));
            cell->showVipLevel(AccountService::currentAccountMoney().get());
            break;
        default: {
            const auto money = AccountService::currentAccountMoney();
            // A balance of 250 reads "余额:250￥    充值"; missing money, zero and a negative balance
            // all read 0.
            const qint64 remain = money && money->fireMoneyRemain >= 1 ? money->fireMoneyRemain : 0;
            cell->titleLable->setText(localText(QStringLiteral("火劵")));
            cell->detailLable->setText(QStringLiteral("余额:%1￥    充值").arg(remain));
            cell->accessIconLabel->show();
            break;
        }
        }
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override { return 44; }
    qreal heightForHeaderInSection(platform::TableView *, int section) override { return section == 0 ? 0.1 : 0; }
    qreal heightForFooterInSection(platform::TableView *, int) override { return 20; }
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        // The mark is taken off before the tap is handled, so the row is not left selected under
        // whatever the tap opens.
        table->deselectRowAtIndexPath(at, false);
        m_panel->selectRow(at.section, at.row);
    }

private:
    MineAccountView *m_panel;
};

MineAccountView::MineAccountView(const QRectF &frame, QWidget *parent)
    : ZRBaseView(frame, parent),
      m_accountViewModel(&AccountService::sharedInstance().accountViewModel()),
      m_table(std::make_unique<Table>(this))
{
    setBackgroundColor(Palette::screenGrey);
    m_headView = new platform::View(QRectF(0, 0, frame.width(), kHeadHeight), this);
    m_headView->setBackgroundColor(Qt::white);
    m_headTitleLabel = makeLabel(m_headView, QRectF(20, 0, frame.width() - 40, kHeadHeight),
                                 localText(QStringLiteral("我的帐户")), AppFont::hyQiHei(17), kNavBarTitleColor);

    m_tableView = new QKTableView(QRectF(0, kHeadHeight, frame.width(), frame.height() - kHeadHeight),
                                  platform::TableView::Style::Grouped, this);
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->setSeparatorColor(Palette::hairline);
    m_tableView->setEstimatedRowHeight(44);
    m_tableView->registerClass<AccountInputTableViewCell>(kMineAccountInputCellIdentifier);
    m_tableView->registerClass<MyAccountTableViewCell>(kCellIdentifier);
    m_tableView->setEnableRefresh(true);
    m_tableView->setEnableLoadMore(false);
    // The refresh ends at once and does not wait for the money, which is shown when
    // kReloadMoneyNotification leads to fillMoney. When signed out nothing is requested, but
    // finishLoading must still run to end the refresh.
    m_tableView->setWhenRefreshStart([this] {
        if (AccountService::sharedInstance().isLogin())
            AccountService::sharedInstance().reloadUserMoney();
        m_tableView->finishLoading();
    });
    connect(m_tableView, &platform::ScrollView::didEndDecelerating, this, [this] {
        // The rows are filled again from the kept inputs: what is typed is kept first.
        if (!AccountService::sharedInstance().isLogin())
            m_inputs.takeFields(m_tableView);
        m_tableView->reloadData();
    });

    // Both footers stay for the panel's life; the holder shows one of them.
    m_footerHolder = new platform::View(QRectF(0, 0, frame.width(), AccountLoginFooterView::kHeight));
    m_footerHolder->setBackgroundColor(Qt::transparent);
    m_footerView = new platform::View(QRectF(0, 0, frame.width(), kLogoutFooterHeight), m_footerHolder);
    m_logoutBtn = makeButton(m_footerView, QRectF(0, 40, 240, 50), localText(QStringLiteral("退出登陆")),
                             Palette::buttonOrange);
    // Half of the button's height of 50, which makes its ends round.
    m_logoutBtn->layer()->setCornerRadius(25);
    connect(m_logoutBtn, &platform::Button::touchUpInside, this, &MineAccountView::logoutBtnPress);
    m_noLoginFooterView = new AccountLoginFooterView(QRectF(0, 0, frame.width(), AccountLoginFooterView::kHeight),
                                                     m_footerHolder);
    m_noLoginFooterView->setDelegate(this);
    m_tableView->setTableFooterView(m_footerHolder);
    // The source and delegate are set before setTableViewFooterView, whose reload asks them for
    // the rows. That call also needs both footers and the holder to exist.
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());
    setTableViewFooterView();

    QPointer<MineAccountView> guard(this);
    // The login model is shared, so the result of a login started in another form arrives here as
    // well. The guard covers a result that comes after the panel has gone.
    m_resultDisposable = m_accountViewModel->accountLoginResultSignal().subscribe([guard](const QString &result) {
        if (guard)
            guard->handleResult(result);
    });
    auto &center = platform::NotificationCenter::defaultCenter();
    // Both handlers run after the posting code has finished.
    center.observe(this, AccountService::kLoginOrLogoutNotification, [this](const platform::Notification &) {
        platform::Dispatch::mainAsync(this, [this] { loginOrLogoutNotification(); });
    });
    center.observe(this, AccountService::kReloadMoneyNotification,
                   [this](const platform::Notification &) { platform::Dispatch::mainAsync(this, [this] { fillMoney(); }); });
    // Asked for only after the observers are in place, so that the notification about the money
    // cannot be missed.
    if (AccountService::sharedInstance().isLogin())
        AccountService::sharedInstance().reloadUserMoney();
    setNeedsLayout();
}

MineAccountView::~MineAccountView()
{
    m_resultDisposable.dispose();
    // m_table is destroyed with the members, before QWidget's destructor deletes the child table
    // view, so the table view must let go of it here.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

// setTableViewFooterView gives the holder the panel's width, so the comparison below holds again
// on the next pass and a layout at an unchanged width reloads nothing. The logout button is
// centred: a panel 540 wide puts it at 150.
void MineAccountView::layoutSubviews()
{
    const qreal w = width();
    m_headView->setFrame(QRectF(0, 0, w, kHeadHeight));
    m_headTitleLabel->setFrame(QRectF(20, 0, w - 40, kHeadHeight));
    m_tableView->setFrame(QRectF(0, kHeadHeight, w, height() - kHeadHeight));
    m_footerView->setFrame(QRectF(0, 0, w, kLogoutFooterHeight));
    m_logoutBtn->setFrame(QRectF((w - 240) / 2, 40, 240, 50));
    m_noLoginFooterView->setFrame(QRectF(0, 0, w, AccountLoginFooterView::kHeight));
    // A reload puts the kept inputs back into the rows, so only a new width asks for one.
    if (w != m_footerHolder->width())
        setTableViewFooterView();
    // The page lays the panel out anew after a turn.
    if (w != m_laidOutWidth) {
        // Stored before the call, so that a layout pass set off by it at the same width does not
        // come in here again.
        m_laidOutWidth = w;
        reLayoutAllViews(platform::Screen::statusBarOrientation());
    }
}

void MineAccountView::setFromVC(platform::ViewController *controller)
{
    ZRBaseView::setFromVC(controller);
    m_noLoginFooterView->setFromVC(controller);
}

// Both showing and hiding the login HUD ask here for the widget. The answer depends on whether a
// controller is set, so the controller should not change while a login is running.
QWidget *MineAccountView::hudHost()
{
    if (platform::ViewController *from = fromVC())
        return from->view();
    return this;
}

// The single place where the panel takes on the current sign-in state. It is called at
// construction, on a new width and after login or money notifications, and it may be called again
// without harm to the footers, as it only shows, hides and resizes them.
void MineAccountView::setTableViewFooterView()
{
    const bool signedIn = AccountService::sharedInstance().isLogin();
    m_footerView->setVisible(signedIn);
    m_noLoginFooterView->setVisible(!signedIn);
    const qreal height = signedIn ? kLogoutFooterHeight : AccountLoginFooterView::kHeight;
    // The position is kept as the table set it; only the size follows the footer that is shown.
    m_footerHolder->setFrame(QRectF(m_footerHolder->frame().topLeft(), QSizeF(width(), height)));
    m_tableView->reloadData();
}

void MineAccountView::AccountInputTableViewCellDoneInput(const QString &text, const platform::IndexPath &indexPath)
{
    m_inputs.take(text, indexPath.row);
}

void MineAccountView::AccountLoginFooterViewLoginPress()
{
    if (AccountService::sharedInstance().isLogin())
        return;
    // Takes what stands in the rows now, so that text a row has not yet reported is part of the
    // check and the request.
    m_inputs.takeFields(m_tableView);
    const QString missing = m_inputs.missingMessage();
    // Null stands for complete input; otherwise the text says what is missing, and no request is
    // sent.
    if (!missing.isNull()) {
        UIViewZRProgressHUB::showHUDWithText(hudHost(), missing, 1.0);
        return;
    }
    UIViewZRProgressHUB::showHUD(hudHost());
    m_accountViewModel->loginByAccountUser(m_inputs.userName, m_inputs.password);
}

void MineAccountView::handleResult(const QString &result)
{
    UIViewZRProgressHUB::hideHUD(hudHost());
    // Success changes nothing here directly. The posted notification comes back to this panel
    // through the main queue, where loginOrLogoutNotification clears the inputs and switches the
    // rows. On failure the inputs stay for another try.
    if (result == QLatin1String("200"))
        platform::NotificationCenter::defaultCenter().post(AccountService::kLoginOrLogoutNotification);
    else
        UIViewZRProgressHUB::showHUDWithText(hudHost(), result, 1.5);
}

void MineAccountView::selectRow(int section, int row)
{
    // When signed out the same positions hold the input rows, where a tap must not open the
    // picture picker or the password popup.
    if (!AccountService::sharedInstance().isLogin())
        return;
    // The cast gives null when no controller is set or when it is not a MinePanelHost; the avatar
    // and money rows then do nothing. The password row needs no such host, just a controller to
    // present on.
    auto *host = dynamic_cast<MinePanelHost *>(fromVC());
    if (section == 0 && row == 0) {
        if (host)
            host->changeAvatar();
    } else if (section == 0 && row == 3) {
        if (host)
            host->changeLeftMenu(1);
    } else if (section == 1 && row == 0) {
        openChangePasswordViewController();
    }
}

void MineAccountView::logoutBtnPress()
{
    // The sign-out here never waits for the service: without a network, on a time-out
    // or a refusal the user is signed out all the same. The service is told too, so
    // the session's cookie stops working there; the request takes the cookie when it
    // starts, which it does first on the main queue, and the local end follows it.
    // Its answer belongs to the ended session and goes unheard.
    AccountApiManager::logout().subscribe([](const ApiResponse &) {}, [](const platform::reactive::Error &) {});
    platform::Dispatch::mainAsync([] { AccountService::lostAccountSessions(); });
}

void MineAccountView::openChangePasswordViewController()
{
    // The popup is presented over this controller's view, so without one there is nothing to open
    // it on.
    platform::ViewController *from = fromVC();
    if (!from)
        return;
    // A tap beside a popup closes it without a word: the one before goes now.
    if (m_changePasswordVC)
        m_changePasswordVC->deleteLater();
    auto *popupVC = new AccountChangePasswordViewController(this);
    m_changePasswordVC = popupVC;
    popup::presentPopupViewController(from, popupVC, popup::Fade);
    popupVC->setDelegate(this);
}

void MineAccountView::AccountChangePasswordViewControllerPublish(const QString &, qint64 buttonTag)
{
    // Buttons other than sure and cancel leave the popup open. Both of these close it, and the
    // success text follows only the sure button.
    platform::ViewController *from = fromVC();
    if (!from
        || (buttonTag != AccountChangePasswordViewController::SureTag
            && buttonTag != AccountChangePasswordViewController::CancelTag))
        return;
    popup::dismissPopupViewControllerWithanimationType(popup::Fade, from->view());
    if (buttonTag == AccountChangePasswordViewController::SureTag)
        UIViewZRProgressHUB::showHUDWithText(hudHost(), QStringLiteral("修改密码成功"), 1.0);
}

void MineAccountView::AccountChangePasswordViewControllerKeyboardShowOrHide(bool shown)
{
    // The popup is placed anew whenever the keyboard comes or goes, with the present orientation
    // and the new keyboard state.
    if (platform::ViewController *from = fromVC())
        popup::reSetFrameAndSubviews(platform::Screen::statusBarOrientation(), from->view(), shown);
}

void MineAccountView::reLayoutAllViews(int orientation)
{
    platform::ViewController *from = fromVC();
    if (!m_changePasswordVC || !from)
        return;
    // No keyboard event comes with a turn, so whether the popup is being edited stands in for the
    // keyboard flag.
    popup::reSetFrameAndSubviews(orientation, from->view(), m_changePasswordVC->isEditing());
}

void MineAccountView::loginOrLogoutNotification()
{
    UIViewZRProgressHUB::hideHUD(this);
    // The inputs are emptied before the reload in setTableViewFooterView; in the other order the
    // login rows would be filled with the old account and password. The same steps serve signing
    // in and signing out.
    m_inputs.clear();
    setTableViewFooterView();
}

// No amount is passed in: the reload makes the money and level rows read the current values from
// AccountService.
void MineAccountView::fillMoney()
{
    UIViewZRProgressHUB::hideHUD(this);
    setTableViewFooterView();
}
