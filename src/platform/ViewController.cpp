#include "platform/ViewController.h"

#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <QDebug>

namespace platform {

namespace {
constexpr double presentationSeconds = 0.35;
// The platform's form sheet on the tablet: its size and the rounding of its corners.
constexpr QSizeF formSheetPoints(540, 620);
constexpr qreal formSheetCornerRadius = 6;

// The card's place: in the middle of `screen`, never larger than it.
QRectF formSheetFrame(const QRectF &screen)
{
    const QSizeF size = formSheetPoints.boundedTo(screen.size());
    return QRectF(screen.center() - QPointF(size.width() / 2, size.height() / 2), size);
}
} // namespace

// Tells its controller when its size changed, and when it was placed in another view,
// which may put it under the status bar or out from under it.
class ViewController::RootView : public View {
public:
    explicit RootView(ViewController *controller) : m_controller(controller) {}

protected:
    void layoutSubviews() override
    {
        if (m_controller && m_controller->isViewLoaded() && !m_controller->m_loading)
            m_controller->viewDidLayoutSubviews();
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange && parentWidget())
            setNeedsLayout();
        return View::event(event);
    }

private:
    QPointer<ViewController> m_controller;
};

// The shade under a form sheet: it covers the window, so a finger anywhere off the card
// lands on it and nothing under it sees the touch.
class ViewController::DimmingView : public View {
public:
    explicit DimmingView(QWidget *host) : View(QRectF(QPointF(), QSizeF(host->size())), host)
    {
        setBackgroundColor(QColor(0, 0, 0, 102));
    }
};

ViewController::ViewController(QObject *parent) : QObject(parent)
{
}

ViewController::~ViewController()
{
    // What this screen observes ends before its child screens and view tree go: a text
    // field that loses the focus as it goes posts the keyboard's notices, and the
    // observation's own end, when the QObject is destroyed, comes after that.
    NotificationCenter::defaultCenter().removeObserver(this);
    // Child screens go before the view tree, as on the platform this stands in for: their
    // views lie in it, and what they do on the way out (dropping delegates of their
    // views, ending observations) needs those views whole. They no longer see this
    // controller as their parent or presenter, as if it were gone already.
    const QList<ViewController *> children = findChildren<ViewController *>(Qt::FindDirectChildrenOnly);
    QList<QPointer<ViewController>> doomed;
    for (ViewController *child : children) {
        child->m_parent = nullptr;
        child->m_presenting = nullptr;
        doomed << child;
    }
    m_presented = nullptr;
    for (const QPointer<ViewController> &child : std::as_const(doomed))
        delete child.data();
    delete m_dimmingView.data();
    delete m_view.data();
}

View *ViewController::view()
{
    if (!m_view) {
        m_loading = true;
        loadView();
        if (!m_view)
            ViewController::loadView();
        m_loading = false;
        viewDidLoad();
        // The first layout pass ran while loading; a screen whose container keeps the size
        // it was made with is laid out once it has loaded all the same.
        if (m_view)
            m_view->setNeedsLayout();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto *root = new RootView(this);
    // A fresh screen fills the main screen until its container places it.
    root->setFrame(Screen::mainBounds());
    setView(root);
}

void ViewController::setView(View *view)
{
    m_view = view;
    if (view)
        view->setKeptWhenRemoved(true);
}

void ViewController::setTitle(const QString &title)
{
    m_title = title;
    if (auto *nav = qobject_cast<NavigationController *>(m_parent.data()))
        nav->titleChanged(this);
}

void ViewController::addChildViewController(ViewController *child)
{
    if (!child || child == this)
        return;
    child->setParent(this);
    child->m_parent = this;
}

void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    m_parent = nullptr;
    setParent(nullptr);
}

NavigationController *ViewController::navigationController() const
{
    for (const ViewController *c = this; c; c = c->m_parent) {
        if (auto *nav = qobject_cast<NavigationController *>(const_cast<ViewController *>(c)))
            return nav;
    }
    return nullptr;
}

ViewController *ViewController::outermost()
{
    ViewController *c = this;
    while (c->m_parent)
        c = c->m_parent;
    return c;
}

ViewController *ViewController::presentingViewController() const
{
    return const_cast<ViewController *>(this)->outermost()->m_presenting;
}

ViewController *ViewController::presentedViewController() const
{
    return const_cast<ViewController *>(this)->outermost()->m_presented;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    m_lastAnimated = animated;
    if (appearing) {
        if (m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared)
            return;
        view();
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappearing || m_appearance == Appearance::Disappeared)
            return;
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    for (ViewController *child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_lastAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_lastAnimated);
    } else {
        return;
    }
    for (ViewController *child : appearanceChildren())
        child->endAppearanceTransition();
}

void ViewController::presentViewController(ViewController *controller, bool animated, Block completion)
{
    if (!controller || controller == this)
        return;
    ViewController *presenter = outermost();
    if (presenter->m_presented || controller->m_presenting) {
        qWarning() << "ViewController: already presenting; the new presentation is ignored";
        return;
    }
    controller->setParent(presenter);
    controller->m_presenting = presenter;
    presenter->m_presented = controller;

    QWidget *host = presenter->view()->window();
    View *shown = controller->view();
    const QRectF screen(QPointF(), QSizeF(host->size()));
    const bool sheet = controller->m_presentationStyle == ModalPresentationStyle::FormSheet && Device::isTablet();
    const QRectF target = sheet ? formSheetFrame(screen) : screen;
    if (sheet) {
        auto *dimming = new DimmingView(host);
        dimming->setAlpha(animated ? 0 : 1);
        dimming->show();
        dimming->raise();
        controller->m_dimmingView = dimming;
    }
    if (sheet) {
        // The card's corners cut whatever the sheet's screens draw, bars included.
        shown->layer()->setCornerRadius(formSheetCornerRadius);
        shown->layer()->setMasksToBounds(true);
    }
    shown->setParent(host);
    shown->setFrame(animated ? target.translated(0, screen.height() - target.y()) : target);
    shown->show();
    shown->raise();

    const bool cover = presenter->m_appearance == Appearance::Appeared || presenter->m_appearance == Appearance::Appearing;
    presenter->m_hiddenByPresentation = cover;
    if (cover)
        presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);

    QPointer<ViewController> p(presenter), c(controller);
    auto finish = [p, c, cover, completion = std::move(completion)] {
        if (p && cover)
            p->endAppearanceTransition();
        if (c)
            c->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (!animated) {
        finish();
        return;
    }
    Animation slide(presentationSeconds);
    slide.frame(shown, target);
    if (controller->m_dimmingView)
        slide.alpha(controller->m_dimmingView, 1);
    slide.start(std::move(finish));
}

QSizeF ViewController::formSheetSize()
{
    return formSheetPoints;
}

void ViewController::dismissViewController(bool animated, Block completion)
{
    ViewController *root = outermost();
    if (root->m_presented)
        root->dismissPresented(animated, std::move(completion));
    else if (root->m_presenting)
        root->m_presenting->dismissPresented(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, Block completion)
{
    ViewController *shown = m_presented;
    if (!shown || shown->m_beingDismissed)
        return;
    shown->m_beingDismissed = true;
    // Whatever the presented screen presents goes with it.
    if (shown->m_presented)
        shown->dismissPresented(false, {});

    const bool uncover = m_hiddenByPresentation;
    m_hiddenByPresentation = false;
    shown->beginAppearanceTransition(false, animated);
    if (uncover)
        beginAppearanceTransition(true, animated);

    QPointer<ViewController> p(this), c(shown);
    const QPointer<View> dimming = shown->m_dimmingView;
    auto finish = [p, c, dimming, uncover, completion = std::move(completion)] {
        if (dimming)
            dimming->removeFromSuperview();
        if (c) {
            c->endAppearanceTransition();
            if (c->m_view)
                c->m_view->removeFromSuperview();
            c->m_presenting = nullptr;
            c->deleteLater();
        }
        if (p) {
            p->m_presented = nullptr;
            if (uncover)
                p->endAppearanceTransition();
        }
        if (completion)
            completion();
    };
    View *view = shown->m_view;
    if (!animated || !view) {
        finish();
        return;
    }
    const QRectF from = view->frame();
    const qreal height = view->parentWidget() ? view->parentWidget()->height() : from.height();
    Animation slide(presentationSeconds);
    slide.frame(view, from.translated(0, height - from.y()));
    if (dimming)
        slide.alpha(dimming, 0);
    slide.start(std::move(finish));
}

void setRootViewController(Window *window, ViewController *controller)
{
    if (!window || !controller)
        return;
    controller->setParent(window);
    controller->beginAppearanceTransition(true, false);
    window->setRootWidget(controller->view());
    controller->endAppearanceTransition();
}

} // namespace platform
