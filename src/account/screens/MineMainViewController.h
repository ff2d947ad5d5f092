#pragma once
// The tablet's Mine tab "我的": a left column with the user's avatar and name (or an
// invitation to sign in), the follow and fan counts and a menu, and a right-hand area
// showing the panel of the chosen menu row (the account panel, settings, and the panels
// the other areas add through MinePanels). While nobody is signed in the account-bound
// rows show the account panel with its login inputs. A new page for every switch to
// the tab.

#include "account/screens/MinePanels.h"
#include "platform/TableView.h"
#include "shell/TabViewController.h"

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <memory>

class AvatarChangeFlow;
class ZRBaseView;
namespace platform {
class ImageView;
class Label;
class View;
class ViewController;
} // namespace platform

class MineMainViewController : public TabViewController, public MinePanelHost {
    Q_OBJECT
public:
    struct MenuEntry {
        QString name;
        QString icon;      // a picture's name, empty when the row has none
        char32_t iconName; // an icon-font glyph, 0 when the row has none
        QString viewClassName;
    };
    static constexpr qreal kLeftWidth = 260;
    static constexpr qreal kMenuRowHeight = 55;
    // What the follow and fan texts show: the account has no such counts.
    static constexpr int kFocusCount = 2888;
    static constexpr int kFansCount = 3888;

    static MineMainViewController *shareInstance();
    explicit MineMainViewController(QObject *parent = nullptr);
    ~MineMainViewController() override;

    void initMenuItems();
    void changeLeftMenu(qint64 row) override;
    void changeAvatar() override;
    void openMessageDetailViewController(const QVariantMap &row) override;
    void closeMessageDetailViewController() override;
    // The conversation laid over the page; null while none is open.
    platform::ViewController *messageDetailViewController() const { return m_messageDetail; }
    void openMineNovelDetailViewController(const QVariantMap &novel) override;
    void closeMineNovelDetailViewController() override;
    // The novel page laid over the page; null while none is open.
    platform::ViewController *novelDetailViewController() const { return m_novelDetail; }

    const QList<MenuEntry> &leftDictData() const { return m_leftDictData; }
    qint64 selectRow() const { return m_selectRow; }
    // The panel shown now; null before the first.
    ZRBaseView *currentPanel() const;
    platform::TableView *tableView() const { return m_tableView; }
    platform::ImageView *coverImageView() const { return m_coverImageView; }
    platform::Label *nickNameLabel() const { return m_nickNameLabel; }
    platform::Label *noLoginTipLabel() const { return m_noLoginTipLabel; }
    platform::View *leftViewFoucsAndFansView() const { return m_leftViewFoucsAndFansView; }
    platform::Label *focusLabel() const { return m_focusLabel; }
    platform::Label *fansLabel() const { return m_fansLabel; }
    platform::View *rightView() const { return m_rightView; }
    AvatarChangeFlow *avatarChange() const { return m_avatarChange; }

    // After a turn: the bars again, then the pages laid over this one back in front and
    // laid out for the new orientation.
    void reLayoutAllViews(int orientation);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    class Menu;
    void myInit();
    void layoutColumns();
    // The left column's texts and pictures for the signed-in user, or the invitation.
    void fillLeftColumn(bool reloadAvatar);
    void loginOrLogoutNotification();
    void changeLanguge();
    // Lays a page made for this one over its whole view.
    void layOver(platform::ViewController *over);
    void raiseLaidOver();
    static void takeOff(platform::ViewController *over);

    QList<MenuEntry> m_leftDictData;
    qint64 m_selectRow = -1;
    std::unique_ptr<Menu> m_menu;
    platform::View *m_leftView = nullptr;
    platform::ImageView *m_coverImageView = nullptr;
    platform::Label *m_nickNameLabel = nullptr;
    platform::Label *m_noLoginTipLabel = nullptr;
    platform::View *m_leftViewFoucsAndFansView = nullptr;
    platform::Label *m_focusLabel = nullptr;
    platform::Label *m_fansLabel = nullptr;
    QPointer<platform::TableView> m_tableView;
    platform::View *m_rightView = nullptr;
    AvatarChangeFlow *m_avatarChange = nullptr;
    QPointer<platform::ViewController> m_messageDetail;
    QPointer<platform::ViewController> m_novelDetail;
    QSizeF m_laidOutSize;
};
