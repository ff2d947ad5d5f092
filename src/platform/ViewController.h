#pragma once
// A screen: owns a root view it loads on first use, hears when it appears and
// disappears, and presents other screens over itself. Containers (the navigation
// stack) pass their appearance on to the child they show.
//
// Ownership: a controller pushed or presented belongs to its container or presenter
// from then on (QObject parent) and is deleted once popped or dismissed.

#include "platform/Dispatch.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

namespace platform {

class NavigationController;
class View;
class Window;

class ViewController : public QObject {
    Q_OBJECT
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // Loads the view (loadView, then viewDidLoad) on first use.
    View *view();
    bool isViewLoaded() const { return !m_view.isNull(); }

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    ViewController *parentViewController() const { return m_parent; }
    // Makes `child` a child of this controller, owned by it; this controller places the
    // child's view and passes its appearance on as it sees fit.
    void addChildViewController(ViewController *child);
    // Leaves the parent controller; the caller owns this controller again.
    void removeFromParentViewController();
    // The nearest navigation stack this controller is in, itself included.
    NavigationController *navigationController() const;
    // Children share the presenter of their outermost container.
    ViewController *presentingViewController() const;
    ViewController *presentedViewController() const;

    // How this screen shows when presented. A form sheet is, on the tablet, a card of
    // formSheetSize() in the middle of the screen over a dimmed rest that takes the taps
    // meant for what lies under it; the presenter stays in sight, dimmed, and hears of
    // the presentation as of any other (it disappears, and appears again once the sheet
    // has gone). On the phone a form sheet covers the screen, like a full-screen one.
    enum class ModalPresentationStyle { FullScreen, FormSheet };
    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    // The card of a form sheet on the tablet, in points.
    static QSizeF formSheetSize();

    // Covers the screen with `controller` (or, for a form sheet, shows it as its style
    // says), sliding it up from the bottom when animated. The outermost container
    // presents; one presentation at a time.
    void presentViewController(ViewController *controller, bool animated, Block completion = {});
    // Dismisses what this controller (or its outermost container) presents; with
    // nothing presented, asks its presenter to dismiss it.
    void dismissViewController(bool animated, Block completion = {});

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    // Driven by whoever shows or hides the view: will-appear (or will-disappear) at the
    // start, did-appear (did-disappear) at the end. Repeated calls do nothing.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    Appearance appearance() const { return m_appearance; }

protected:
    // Makes the root view; the default is a plain, clear view.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }
    // After the root view changed size.
    virtual void viewDidLayoutSubviews() {}
    // The children that appear and disappear with this controller.
    virtual QList<ViewController *> appearanceChildren() const { return {}; }

    void setView(View *view);
    void setParentViewController(ViewController *parent) { m_parent = parent; }

private:
    friend class NavigationController;
    class RootView;
    class DimmingView;
    ViewController *outermost();
    void dismissPresented(bool animated, Block completion);

    QPointer<View> m_view;
    QString m_title;
    QPointer<ViewController> m_parent;
    QPointer<ViewController> m_presenting;
    QPointer<ViewController> m_presented;
    // Under this screen while it is presented as a form sheet.
    QPointer<View> m_dimmingView;
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::FullScreen;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_lastAnimated = false;
    bool m_hidesBottomBar = false;
    bool m_beingDismissed = false;
    bool m_hiddenByPresentation = false;
    bool m_loading = false;
};

// Makes `controller` the content of `window` and tells it that it appeared.
void setRootViewController(Window *window, ViewController *controller);

} // namespace platform
