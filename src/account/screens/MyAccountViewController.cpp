#include "account/screens/MyAccountViewController.h"

#include "account/Account.h"
#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "account/MyAccountViewModel.h"
#include "account/screens/AvatarChangeFlow.h"
#include "account/screens/AvatarLoading.h"
#include "account/screens/MyAccountModifyInfoViewController.h"
#include "account/screens/MyAccountTableViewCell.h"
#include "account/screens/PasswordViewController.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Analytics.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

namespace {

const QString kMyAccountPageName = QStringLiteral("个人信息");
const QString kMyAccountCellIdentifier = QStringLiteral("MyAccountViewControllerTableViewIndentifier");
} // namespace

class MyAccountViewController::Table : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Table(MyAccountViewController *page) : m_page(page) {}

    static bool signedIn() { return AccountService::sharedInstance().isLogin(); }
    static bool isAuthor()
    {
        const auto account = AccountService::currentAccount();
        return account && account->isAuthor;
    }
    int numberOfSectionsInTableView(platform::TableView *) override { return signedIn() ? 2 : 1; }
    int numberOfRowsInSection(platform::TableView *, int section) override
    {
        if (!signedIn())
            return 2;
        return section == 0 ? (isAuthor() ? 5 : 4) : 1;
    }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        auto *cell = static_cast<MyAccountTableViewCell *>(table->dequeueReusableCell(kMyAccountCellIdentifier, at));
        cell->prepareForReuse();
        // The avatar and level rows are marked while tapped; the value rows are not.
        const bool marked = at.section == 0 && (at.row == 0 || at.row == 2);
        cell->setSelectionStyle(marked ? platform::TableViewCell::SelectionStyle::Default
                                       : platform::TableViewCell::SelectionStyle::None);
        if (!signedIn())
            return cell;
        const std::shared_ptr<Account> account = m_page->m_viewModel->account();
        if (at.section == 1) {
            cell->titleLable->setText(localText(QStringLiteral("修改密码")));
            cell->detailLable->setText(QString());
            cell->accessIconLabel->show();
            return cell;
        }
        switch (at.row) {
        case 0:
            cell->titleLable->setText(localText(QStringLiteral("头像")));
            cell->detailLable->setText(QString());
            cell->accessIconLabel->show();
            m_page->m_avatarView = cell->showAvatar();
            AvatarLoading::show(cell->avatar, account ? account->avatar : QString(), QStringLiteral("acc_def.png"));
            break;
        case 1:
            cell->titleLable->setText(localText(QStringLiteral("昵称")));
            cell->detailLable->setText(account ? localText(account->nickName) : QString());
            break;
        case 2: {
            cell->titleLable->setText(localText(QStringLiteral("等级")));
            cell->detailLable->setText(QString());
            cell->showVipLevel(AccountService::currentAccountMoney().get());
            break;
        }
        case 3:
            cell->titleLable->setText(localText(QStringLiteral("邮箱")));
            cell->detailLable->setText(account ? localText(account->email) : QString());
            break;
        default:
            cell->titleLable->setText(localText(QStringLiteral("个人介绍")));
            cell->detailLable->setNumberOfLines(0);
            cell->detailLable->setText(account ? localText(account->intro) : QString());
            cell->accessIconLabel->show();
            break;
        }
        cell->setNeedsLayout();
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &at) override
    {
        return at.section == 0 && at.row == 4 ? 60 : 44;
    }
    qreal heightForHeaderInSection(platform::TableView *, int section) override { return section == 0 ? 10 : 20; }
    qreal heightForFooterInSection(platform::TableView *, int) override { return 0; }
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        table->deselectRowAtIndexPath(at, false);
        m_page->selectRow(at.section, at.row);
    }

private:
    MyAccountViewController *m_page;
};

MyAccountViewController::MyAccountViewController(std::shared_ptr<MyAccountViewModel> viewModel, QObject *parent)
    : ZRBaseViewController(parent), m_viewModel(std::move(viewModel)), m_table(std::make_unique<Table>(this))
{
    setTitle(localText(kMyAccountPageName));
}

MyAccountViewController::~MyAccountViewController()
{
    m_exitDisposable.dispose();
    m_tipsDisposable.dispose();
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void MyAccountViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    navTitleLabel()->setText(title());
    addLeftBarPopButtonItem();
    platform::View *content = contentView();
    m_tableView = new platform::TableView(content->bounds(), platform::TableView::Style::Grouped, content);
    m_tableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->setSeparatorColor(Palette::hairline);
    m_tableView->setSeparatorInset(QMarginsF(15, 0, 15, 0));
    m_tableView->registerClass<MyAccountTableViewCell>(kMyAccountCellIdentifier);
    auto *footer = new platform::View(QRectF(0, 0, screenWidth(), 104));
    footer->setBackgroundColor(Qt::transparent);
    m_logoutBtn = makeButton(footer, QRectF(screenWidth() / 2 - 100, 44, 200, 50), localText(QStringLiteral("退出登录")),
                             Palette::buttonOrange);
    m_logoutBtn->layer()->setCornerRadius(25);
    connect(m_logoutBtn, &platform::Button::touchUpInside, this, &MyAccountViewController::onLogoutBtnTap);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());

    m_avatarChange = new AvatarChangeFlow(this, [this](const QImage &image) {
        if (m_avatarView)
            m_avatarView->setImage(image);
    });

    QPointer<MyAccountViewController> guard(this);
    m_exitDisposable = m_viewModel->exitVC().signal().subscribe([guard](bool exit) {
        if (!guard)
            return;
        Hud::hud_hide(guard);
        platform::NavigationController *nav = guard->navigationController();
        if (exit && nav && nav->viewControllers().contains(guard))
            nav->popToViewController(nav->viewControllers().value(nav->viewControllers().indexOf(guard) - 1), true);
    });
    m_tipsDisposable = m_viewModel->tips().signal().subscribe([guard](const QString &tips) {
        if (!guard)
            return;
        Hud::hud_hide(guard);
        if (!tips.isNull())
            Hud::hud_showNormalTips(guard, localText(tips));
        guard->m_tableView->reloadData();
    });
    m_tableView->reloadData();
}

void MyAccountViewController::viewDidAppear(bool animated)
{
    ZRBaseViewController::viewDidAppear(animated);
    m_tableView->reloadData();
}

void MyAccountViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(kMyAccountPageName);
}

void MyAccountViewController::viewWillDisappear(bool animated)
{
    ZRBaseViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(kMyAccountPageName);
}

void MyAccountViewController::selectRow(int section, int row)
{
    if (!AccountService::sharedInstance().isLogin())
        return;
    if (section == 0 && row == 0)
        onLogoTap();
    else if (section == 0 && row == 4)
        openModifyUserIntro();
    else if (section == 1 && row == 0)
        onChgPwdBtnTap();
}

void MyAccountViewController::onLogoTap()
{
    m_avatarChange->start();
}

void MyAccountViewController::onChgPwdBtnTap()
{
    if (navigationController())
        navigationController()->pushViewController(PasswordViewController::instance(), true);
}

void MyAccountViewController::openModifyUserIntro()
{
    if (m_introModifyVC)
        return;
    const auto account = m_viewModel->account();
    const QString shown = m_introDraft.value_or(account ? account->intro : QString());
    m_introModifyVC = new MyAccountModifyInfoViewController(shown);
    QPointer<MyAccountViewController> guard(this);
    m_introModifyVC->setActionBlock([guard](MyAccountModifyInfoViewController *editor, int tag, const QString &text) {
        if (!guard)
            return;
        if (tag == -1) {
            guard->closeEditor();
            return;
        }
        QPointer<MyAccountModifyInfoViewController> open(editor);
        guard->m_viewModel->modifyAccountInfo(QString(), text, [guard, open](bool success, const QString &message) {
            if (!guard)
                return;
            guard->m_tableView->reloadData();
            if (success)
                guard->closeEditor();
            else if (open)
                Hud::hud_showNormalTips(open, localText(message));
        });
    });
    if (platform::NavigationController *nav = navigationController())
        nav->presentViewController(m_introModifyVC, false);
}

void MyAccountViewController::closeEditor()
{
    if (!m_introModifyVC)
        return;
    m_introDraft = m_introModifyVC->contentTextView()->text();
    MyAccountModifyInfoViewController *editor = m_introModifyVC;
    m_introModifyVC = nullptr;
    editor->dismissViewController(false);
}

void MyAccountViewController::onLogoutBtnTap()
{
    auto *alert = platform::AlertView::alert(QString(), localText(QStringLiteral("确定退出?")),
                                             localText(QStringLiteral("取消")), {localText(QStringLiteral("确定"))});
    alert->setHandler([guard = QPointer<MyAccountViewController>(this)](platform::AlertView *, int index) {
        if (!guard || index != 1)
            return;
        Hud::hud_showMessage(guard, localText(QStringLiteral("正在退出...")));
        guard->m_viewModel->logout();
    });
    alert->show();
}
