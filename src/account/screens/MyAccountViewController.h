#pragma once
// The phone profile page "个人信息": avatar (tap to change it), nickname, VIP level,
// e-mail and, for authors, the self-introduction (tap to edit it), then the password
// row and the logout button. Built on the profile model; a finished logout closes it.

#include "account/screens/MyAccountModifyInfoViewController.h"
#include "foundation/screens/ZRBaseViewController.h"
#include "platform/TableView.h"
#include "platform/reactive/Disposable.h"

#include <QPointer>

#include <memory>
#include <optional>

class AvatarChangeFlow;
class MyAccountViewModel;
namespace platform {
class Button;
class ImageView;
} // namespace platform

class MyAccountViewController : public ZRBaseViewController {
    Q_OBJECT
public:
    explicit MyAccountViewController(std::shared_ptr<MyAccountViewModel> viewModel, QObject *parent = nullptr);
    ~MyAccountViewController() override;

    platform::TableView *tableView() const { return m_tableView; }
    platform::Button *logoutBtn() const { return m_logoutBtn; }
    MyAccountModifyInfoViewController *introModifyVC() const { return m_introModifyVC; }
    AvatarChangeFlow *avatarChange() const { return m_avatarChange; }
    MyAccountViewModel &viewModel() const { return *m_viewModel; }
    platform::ImageView *avatarView() const { return m_avatarView; }

    void onLogoTap();
    void openModifyUserIntro();
    void onChgPwdBtnTap();
    void onLogoutBtnTap();
    // What a tap on the row does.
    void selectRow(int section, int row);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    class Table;
    void closeEditor();

    std::shared_ptr<MyAccountViewModel> m_viewModel;
    std::unique_ptr<Table> m_table;
    QPointer<platform::TableView> m_tableView;
    platform::Button *m_logoutBtn = nullptr;
    platform::ImageView *m_avatarView = nullptr;
    AvatarChangeFlow *m_avatarChange = nullptr;
    // The editor while shown; what it held when it closed opens it again.
    QPointer<MyAccountModifyInfoViewController> m_introModifyVC;
    std::optional<QString> m_introDraft;
    platform::reactive::Disposable m_exitDisposable;
    platform::reactive::Disposable m_tipsDisposable;
};
