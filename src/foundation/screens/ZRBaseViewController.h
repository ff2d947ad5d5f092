#pragma once
// The commonest screen: its own navigation bar (left and right buttons, a centred
// title) over a content view, the HUD operations and the server-result check on its
// root view, a sideways present and dismiss, and the page numbers of paged lists.
// Subclasses place their content in contentView().

#include "foundation/values/AnswerVerdict.h"

#include "platform/ViewController.h"

#include <QSizeF>
#include <QVariant>

namespace platform {
class Button;
class ImageView;
class Label;
class View;
struct Notification;
} // namespace platform

class ZRBaseViewController : public platform::ViewController {
    Q_OBJECT
public:
    // Posted on the tablet each time the system asks which orientations the window
    // supports; screens only note it.
    static inline const QString screenChangeNotificationName = QStringLiteral("ScreenChangeNotification");

    static constexpr qreal naviH = 64;
    static constexpr qreal navBtnHW = 38;
    static constexpr qreal barTopInset = 23;
    static constexpr qreal barBottomInset = 3;
    static constexpr qreal titleSideInset = 60;
    // The buttons' inset from the screen edge: 8 on the tablet, 3 on the phone.
    static qreal borderSpace();

    explicit ZRBaseViewController(QObject *parent = nullptr);
    ~ZRBaseViewController() override;

    platform::View *navView() const { return m_navView; }
    platform::View *contentView() const { return m_contentView; }
    platform::Button *navLeftBtn() const { return m_navLeftBtn; }
    platform::Button *navRightBtn() const { return m_navRightBtn; }
    platform::Label *navTitleLabel() const { return m_navTitleLabel; }
    // For subclasses; the base never creates one.
    platform::ImageView *navBarImageView() const { return m_navBarImageView; }

    // Places the bar, its buttons and title and the content view for the root view's size.
    void layoutAllSubView();
    // Subclasses call it when the interface rotates.
    virtual void reSetNvViewFrame();
    static qreal screenWidth();
    static QSizeF screenSize();

    bool getScreenIsChange() const { return m_srceenIsChange; }
    void setScreenIsChange(bool changed) { m_srceenIsChange = changed; }

    void addLeftBarPopButtonItem();
    void addLeftBarDissButtonItem();
    void addRightBarButtonItem(const QString &imageName);
    void addRightBarTextButtonItem(const QString &title);

    void showHUD();
    void hideHUD();
    void showHUDWithText(const QString &text, double delayHide);
    // Tells the verdict on an answer (UIViewZRProgressHUB::checkResponseData).
    bool checkServerResultDataWithTips(const AnswerVerdict &verdict, bool isAlertTip);
    void handleRequestFailureWithError(const QString &errorDescription);

    // Direction code 4 slides from (or to) the left; any other from (or to) the right.
    void pesentViewcontrollerWithPushAnimated(int direction, platform::ViewController *source,
                                              platform::ViewController *destination);
    void dismissViewcontrollerWithPushAnimated(int direction, platform::ViewController *controller);

    static bool checkHasNextPage(qint64 count, qint64 pageSize);
    static qint64 getCurPageNo(qint64 count, qint64 pageSize);

    static constexpr double pushSeconds = 0.25;

public:
    // The bar buttons' actions.
    void backBarBtnPopOnClicked(platform::Button *sender);
    void backBarBtnDissOnClicked(platform::Button *sender);
    virtual void navBarRightBtnOnClicked(platform::Button *sender);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // Sets the screen-changed flag and nothing else.
    virtual void screenChangeNotification(const platform::Notification &notification);

private:
    bool m_srceenIsChange = false;
    platform::View *m_navView = nullptr;
    platform::View *m_contentView = nullptr;
    platform::Button *m_navLeftBtn = nullptr;
    platform::Button *m_navRightBtn = nullptr;
    platform::Label *m_navTitleLabel = nullptr;
    platform::ImageView *m_navBarImageView = nullptr;
};
