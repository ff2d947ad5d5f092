#include "reader/engine/modes/LeftRightPagerViewController.h"

#include "platform/Log.h"
#include "platform/View.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/modes/PagerDecoratorPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"

#include <exception>

LeftRightPagerViewController *
LeftRightPagerViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> readerViewModel)
{
    return new LeftRightPagerViewController(std::move(readerViewModel));
}

LeftRightPagerViewController::LeftRightPagerViewController(std::shared_ptr<ReaderViewModel> readerViewModel)
    : PageTurnMode(std::move(readerViewModel))
{
}

LeftRightPagerViewController::~LeftRightPagerViewController()
{
    m_colorBinding.dispose();
    stopTimer();
}

void LeftRightPagerViewController::viewDidLoad()
{
    PageViewController::viewDidLoad();
    setDataSource(this);
    setDelegate(this);
    m_pageIsAnimating = false;
    subscribeToViewModel();
    loadMainDecorator();
    const QPointer<LeftRightPagerViewController> self(this);
    m_colorBinding = readerViewModel().readerColor().signal().subscribe([self](const ReaderColor &) {
        if (self)
            self->paintBackground();
    });
}

void LeftRightPagerViewController::paintBackground()
{
    if (!isViewLoaded())
        return;
    const QColor background = readerViewModel().readerColor().value().backgroundColor();
    view()->setBackgroundColor(background.isValid() ? background : QColor(Qt::white));
}

void LeftRightPagerViewController::loadMainDecorator()
{
    if (m_decorator || !showsDecorator())
        return;
    m_decorator = PagerDecoratorPagerViewController::instance();
    addChildViewController(m_decorator);
    view()->addSubview(m_decorator->view());
    m_decorator->view()->setFrame(view()->bounds());
}

QList<platform::ViewController *> LeftRightPagerViewController::appearanceChildren() const
{
    QList<platform::ViewController *> children = PageViewController::appearanceChildren();
    if (m_decorator)
        children << m_decorator;
    return children;
}

void LeftRightPagerViewController::viewDidLayoutSubviews()
{
    PageViewController::viewDidLayoutSubviews();
    if (m_decorator) {
        m_decorator->view()->setFrame(view()->bounds());
        m_decorator->view()->raise();
    }
}

void LeftRightPagerViewController::viewWillAppear(bool animated)
{
    PageViewController::viewWillAppear(animated);
    modeWillAppear();
}

void LeftRightPagerViewController::viewDidDisappear(bool animated)
{
    PageViewController::viewDidDisappear(animated);
    modeDidDisappear();
}

QWidget *LeftRightPagerViewController::tipsHost()
{
    return view();
}

QList<SinglePagerViewController *> LeftRightPagerViewController::shownPages() const
{
    return pagesAmong(viewControllers());
}

void LeftRightPagerViewController::fillDecorator(const SinglePagerVieModel &page)
{
    if (!m_decorator)
        return;
    m_decorator->fillContent(&page);
    m_decorator->view()->raise();
    m_decorator->view()->setFrame(view()->bounds());
}

void LeftRightPagerViewController::reload()
{
    std::unique_ptr<SinglePagerVieModel> page = readerViewModel().contentViewModel().currentPageViewModelForSize(
        pageTextSize());
    setInitViewController({preparePage(SinglePagerViewController::hideDecoratorInstanceWithViewModel(std::move(page)))});
}

void LeftRightPagerViewController::setInitViewController(const QList<platform::ViewController *> &pages)
{
    const QPointer<LeftRightPagerViewController> self(this);
    setViewControllers(pages, NavigationDirection::Forward, false, [self](bool finished) {
        if (self && finished)
            self->m_pageIsAnimating = false;
    });
    animationCommplate();
}

void LeftRightPagerViewController::setViewControllers(const QList<platform::ViewController *> &controllers,
                                                      NavigationDirection direction, bool animated, Completion completion)
{
    try {
        if (!animated) {
            PageViewController::setViewControllers(controllers, direction, false, std::move(completion));
        } else {
            const QPointer<LeftRightPagerViewController> self(this);
            // Once the slide rests the pages are set once more without a slide, so the
            // page controller's idea of what it shows matches the screen.
            PageViewController::setViewControllers(
                controllers, direction, true,
                [self, controllers, direction, completion = std::move(completion)](bool finished) mutable {
                    if (!finished) {
                        if (completion)
                            completion(false);
                        return;
                    }
                    if (!self)
                        return;
                    const QPointer<platform::ViewController> page(controllers.value(0));
                    platform::Dispatch::mainAsync(self, [self, page, direction, completion] {
                        if (!self)
                            return;
                        // A rebuild meanwhile has put another page in its place.
                        if (!page || !self->viewControllers().contains(page.data())) {
                            if (completion)
                                completion(true);
                            return;
                        }
                        self->setViewControllers({page.data()}, direction, false, completion);
                    });
                });
        }
        if (m_decorator)
            m_decorator->view()->raise();
    } catch (const std::exception &error) {
        Log::info(QStringLiteral("异常错误是:%1").arg(QString::fromUtf8(error.what())));
    }
}

void LeftRightPagerViewController::pagingNext()
{
    turn(true);
}

void LeftRightPagerViewController::pagingPrev()
{
    turn(false);
}

void LeftRightPagerViewController::turn(bool forward)
{
    const QList<SinglePagerViewController *> shown = shownPages();
    if (m_pageIsAnimating || shown.isEmpty())
        return;
    Log::info(QStringLiteral("-----------%1  vc count = %2")
                  .arg(forward ? QStringLiteral("next") : QStringLiteral("prev"))
                  .arg(shown.size()));
    std::unique_ptr<SinglePagerVieModel> neighbour = neighbourOrTips(shown.first()->singlePagerVieModel(), forward);
    if (!neighbour)
        return;
    m_pageIsAnimating = true;
    auto *screen = preparePage(SinglePagerViewController::hideDecoratorInstanceWithViewModel(std::move(neighbour)));
    const QPointer<LeftRightPagerViewController> self(this);
    setViewControllers(
        {screen}, forward ? NavigationDirection::Forward : NavigationDirection::Reverse, true, [self, forward](bool) {
            Log::info(forward ? QStringLiteral("--------  pagingNext ") : QStringLiteral("--------  pagingPrev "));
            if (!self)
                return;
            self->m_pageIsAnimating = false;
            self->animationCommplate();
        });
}

platform::ViewController *LeftRightPagerViewController::neighbourOf(platform::ViewController *page, bool forward)
{
    auto *screen = qobject_cast<SinglePagerViewController *>(page);
    if (m_pageIsAnimating || !screen)
        return nullptr;
    std::unique_ptr<SinglePagerVieModel> neighbour = neighbourOrTips(screen->singlePagerVieModel(), forward);
    if (!neighbour)
        return nullptr;
    return preparePage(SinglePagerViewController::hideDecoratorInstanceWithViewModel(std::move(neighbour)));
}

platform::ViewController *LeftRightPagerViewController::viewControllerBefore(platform::PageViewController *,
                                                                             platform::ViewController *page)
{
    return neighbourOf(page, false);
}

platform::ViewController *LeftRightPagerViewController::viewControllerAfter(platform::PageViewController *,
                                                                            platform::ViewController *page)
{
    return neighbourOf(page, true);
}

void LeftRightPagerViewController::willTransitionTo(platform::PageViewController *, const QList<platform::ViewController *> &)
{
    m_pageIsAnimating = true;
    // The page coming in was just added on top; the frame stays above every page.
    if (m_decorator)
        m_decorator->view()->raise();
}

void LeftRightPagerViewController::didFinishAnimating(platform::PageViewController *, bool finished,
                                                      const QList<platform::ViewController *> &, bool completed)
{
    Log::info(QStringLiteral("-----------  pageViewController "));
    if (finished || completed)
        m_pageIsAnimating = false;
    if (completed) {
        Log::info(QStringLiteral("-----------  vc count = %1").arg(viewControllers().size()));
        animationCommplate();
    }
    if (m_decorator)
        m_decorator->view()->raise();
}
