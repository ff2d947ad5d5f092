/*
 * Collects an account and password in a two-row table and signs in through the login model that
 * AccountService shares. A press on the footer reads the rows, checks them and calls the model;
 * the result returns through a signal to handleResult, which on success posts the login
 * notification. The handler of that notification clears the inputs and closes the form, so a
 * sign-in made elsewhere closes it as well. m_inputs is the one store of typed text: rows are
 * filled from it and report back into it.
 */
#include "account/screens/LoginViewController.h"

#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;

namespace {
const QString kInputCellIdentifier = QStringLiteral("MineAccountViewWithInputCellIndentifier");
constexpr qreal kFormWidth = 540;
} // namespace

// Feeds the table from the form's m_inputs. It holds a plain pointer to the form that owns it, so
// the form's destructor has to detach it from the table view.
class LoginViewController::Table : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    explicit Table(LoginViewController *form) : m_form(form) {}

    int numberOfRowsInSection(platform::TableView *, int) override { return 2; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at) override
    {
        // The cast is unchecked and relies on viewDidLoad having registered
        // AccountInputTableViewCell under this identifier.
        auto *cell = static_cast<AccountInputTableViewCell *>(table->dequeueReusableCell(kInputCellIdentifier, at));
        cell->setDelegate(m_form);
        cell->configLoginRow(at, m_form->m_inputs);
        return cell;
    }
    qreal heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &) override { return 44; }
    qreal heightForHeaderInSection(platform::TableView *, int) override { return 20; }

private:
    LoginViewController *m_form;
};

// Each call makes a new form with no parent; nothing is shared between calls, and the form's
// lifetime is for the caller to arrange.
LoginViewController *LoginViewController::instance()
{
    return new LoginViewController;
}

LoginViewController::LoginViewController(QObject *parent)
    : platform::ViewController(parent), m_table(std::make_unique<Table>(this))
{
    setTitle(localText(QStringLiteral("用户登陆")));
}

LoginViewController::~LoginViewController()
{
    m_resultDisposable.dispose();
    // Another screen may have become the bar's delegate since, so the delegate is cleared only
    // while it is still this form.
    if (platform::NavigationController *nav = navigationController(); nav && nav->delegate() == this)
        nav->setDelegate(nullptr);
    // The table view holds bare pointers to m_table, which goes with this object's members. The
    // QPointer is null if the table view has gone first.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void LoginViewController::viewDidLoad()
{
    m_accountViewModel = &AccountService::sharedInstance().accountViewModel();
    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    if (platform::NavigationController *nav = navigationController()) {
        nav->setNavigationBarHidden(false);
        // The sheet covers what it was presented over: nothing shows through the bar or
        // around it, under this form or the registration form pushed on it.
        nav->view()->setBackgroundColor(Palette::screenGrey);
        platform::NavigationBar *bar = nav->navigationBar();
        bar->setTranslucent(false);
        bar->setTitleTextAttributes(AppFont::hyQiHei(17), kNavBarTitleColor);
        bar->setTitle(title());
        m_cancelButton = makeNavBarButton(bar, QStringLiteral("取消"));
        // A form pushed over this one has its own button on the bar.
        nav->setDelegate(this);
    } else {
        m_cancelButton = makeNavBarButton(root, QStringLiteral("取消"));
        m_cancelButton->setFrame(QRectF(8, 8, 60, 36));
    }
    connect(m_cancelButton, &platform::Button::touchUpInside, this, &LoginViewController::dismissSelf);

    m_tableView = new platform::TableView(root->bounds(), platform::TableView::Style::Grouped, root);
    m_tableView->setBackgroundColor(Palette::screenGrey);
    m_tableView->setEstimatedRowHeight(44);
    m_tableView->setScrollEnabled(false);
    m_tableView->registerClass<AccountInputTableViewCell>(kInputCellIdentifier);
    m_noLoginFooterView = new AccountLoginFooterView(QRectF(0, 0, kFormWidth, AccountLoginFooterView::kHeight));
    m_noLoginFooterView->setDelegate(this);
    m_noLoginFooterView->setHideNavBg(true);
    m_noLoginFooterView->setFromVC(this);
    m_tableView->setTableFooterView(m_noLoginFooterView);
    m_tableView->setDataSource(m_table.get());
    m_tableView->setDelegate(m_table.get());

    // The model belongs to AccountService and can outlive the form, so the subscription is guarded
    // by a QPointer here and disposed in the destructor.
    m_resultDisposable = m_accountViewModel->accountLoginResultSignal().subscribe(
        [guard = QPointer<LoginViewController>(this)](const QString &result) {
            if (guard)
                guard->handleResult(result);
        });
    platform::NotificationCenter::defaultCenter().observe(
        this, AccountService::kLoginOrLogoutNotification,
        [this](const platform::Notification &) { loginOrLogoutNotification(); });
    if (AccountService::sharedInstance().isLogin()) {
        // After the presentation that is loading the form has finished.
        platform::Dispatch::mainAsync(this, [this] { dismissSelf(); });
    }
}

void LoginViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    layoutForm();
}

void LoginViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    layoutForm();
}

void LoginViewController::layoutForm()
{
    if (!m_tableView)
        return;
    // The form sheet: a column in the middle of the screen.
    const QRectF bounds = view()->bounds();
    // A view 768 wide gives a column of 540 starting at 114; one 320 wide gives the full 320
    // starting at 0.
    const qreal width = std::min(kFormWidth, bounds.width());
    m_tableView->setFrame(QRectF((bounds.width() - width) / 2, 0, width, bounds.height()));
    // Only the width follows the column. The footer's y is read back and kept, because the table
    // places its footer below the rows.
    m_noLoginFooterView->setFrame(QRectF(0, m_noLoginFooterView->frame().y(), width, AccountLoginFooterView::kHeight));
}

void LoginViewController::willShowViewController(platform::NavigationController *navigationController,
                                                 platform::ViewController *controller, bool)
{
    // The button sits on the bar shared by the pushed forms, so it has to be hidden by hand when
    // another form comes on top.
    if (controller != this)
        return m_cancelButton->hide();
    // Back on top: the buttons of the forms that were over this one go.
    for (auto *button :
         navigationController->navigationBar()->findChildren<platform::Button *>(QString(), Qt::FindDirectChildrenOnly))
        button->setVisible(button == m_cancelButton);
}

// Works only once viewDidLoad has made the footer; an earlier call is dropped, and viewDidLoad
// then sets this form itself.
void LoginViewController::setFromVC(platform::ViewController *controller)
{
    if (m_noLoginFooterView)
        m_noLoginFooterView->setFromVC(controller);
}

platform::Button *LoginViewController::cancelButton() const
{
    return m_cancelButton;
}

// Null before the table exists, and also when the table has no cell of the input type for that
// row, so callers must check.
AccountInputTableViewCell *LoginViewController::inputCell(int row) const
{
    return m_tableView ? dynamic_cast<AccountInputTableViewCell *>(m_tableView->cellForRowAtIndexPath({0, row})) : nullptr;
}

void LoginViewController::dismissSelf()
{
    // The cancel button, the login notification and the check at loading can each ask to close.
    // The flag is never reset, so one form object dismisses itself at most once.
    if (m_dismissing)
        return;
    m_dismissing = true;
    for (int row : {0, 1}) {
        if (AccountInputTableViewCell *cell = inputCell(row))
            cell->inputTextField()->resignFirstResponder();
    }
    dismissViewController(true);
}

void LoginViewController::AccountInputTableViewCellDoneInput(const QString &text, const platform::IndexPath &indexPath)
{
    m_inputs.take(text, indexPath.row);
}

void LoginViewController::AccountLoginFooterViewLoginPress()
{
    // With somebody signed in already, no request is sent. The notification alone is posted, which
    // leads back to loginOrLogoutNotification and closes the form.
    if (AccountService::sharedInstance().isLogin()) {
        platform::NotificationCenter::defaultCenter().post(AccountService::kLoginOrLogoutNotification);
        return;
    }
    // The rows are read again right before the check, so a login does not depend on a row having
    // reported its text beforehand.
    m_inputs.takeFields(m_tableView);
    const QString missing = m_inputs.missingMessage();
    // A null string means that nothing is missing. The test is isNull, not isEmpty, so an empty
    // but non-null message would still stop the login.
    if (!missing.isNull()) {
        UIViewZRProgressHUB::showHUDWithDetailText(view(), missing, 1.0);
        return;
    }
    UIViewZRProgressHUB::showHUD(view());
    m_accountViewModel->loginByAccountUser(m_inputs.userName, m_inputs.password);
}

void LoginViewController::handleResult(const QString &result)
{
    UIViewZRProgressHUB::hideHUD(view());
    // The model reports success as the text "200"; other results are shown to the user as they
    // are. On failure m_inputs stays filled, so the user can correct it and press again.
    if (result == QLatin1String("200"))
        platform::NotificationCenter::defaultCenter().post(AccountService::kLoginOrLogoutNotification);
    else
        UIViewZRProgressHUB::showHUDWithDetailText(view(), result, 1.5);
}

void LoginViewController::loginOrLogoutNotification()
{
    // Clearing must come before the reload, since the rows are filled from m_inputs and would
    // otherwise show the old text again.
    m_inputs.clear();
    if (m_tableView)
        m_tableView->reloadData();
    dismissSelf();
}
