// What ends first when a screen ends: what it observes, then the screens it holds,
// before its view tree, so that each of them still has its own views while it ends;
// and the tap recognisers a view is given go with the view.

#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using platform::TapGestureRecognizer;
using platform::View;
using platform::ViewController;

namespace {

// What a held screen saw as it ended.
struct HeldScreenEnd {
    bool ended = false;
    bool viewWhole = false;
    bool sawHolder = false;
};

// A screen that reaches into one of its views as it ends, as one that drops the
// delegate of a page it shows does.
class HeldScreen : public ViewController {
public:
    explicit HeldScreen(HeldScreenEnd *atEnd) : m_atEnd(atEnd) {}
    ~HeldScreen() override
    {
        m_atEnd->ended = true;
        m_atEnd->viewWhole = !m_inner.isNull() && isViewLoaded() && m_inner->parentWidget() == view();
        // The holder is half gone by then: calling up into it would run code of a class
        // that has already ended.
        m_atEnd->sawHolder = parentViewController() || presentingViewController();
    }

protected:
    void viewDidLoad() override { m_inner = new View(view()); }

private:
    HeldScreenEnd *m_atEnd;
    QPointer<View> m_inner;
};

enum class Held { Child, Presented, Owned };

TEST(ViewControllerTeardown, TheScreensItHoldsEndBeforeItsViewTreeWhateverWayTheyAreHeld)
{
    for (Held held : {Held::Child, Held::Presented, Held::Owned}) {
        SCOPED_TRACE(int(held));
        HeldScreenEnd atEnd;
        auto *holder = new ViewController;
        holder->view()->setFrame(QRectF(0, 0, 320, 480));
        holder->beginAppearanceTransition(true, false);
        holder->endAppearanceTransition();
        auto *page = new HeldScreen(&atEnd);
        if (held == Held::Child) {
            holder->addChildViewController(page);
            holder->view()->addSubview(page->view());
        } else if (held == Held::Presented) {
            holder->presentViewController(page, false);
        } else {
            page->setParent(holder);
            holder->view()->addSubview(page->view());
        }
        delete holder;
        ASSERT_TRUE(atEnd.ended) << "the held screen outlived its holder";
        EXPECT_TRUE(atEnd.viewWhole) << "its view was freed with the holder's tree before it ended";
        EXPECT_FALSE(atEnd.sawHolder);
    }
}

namespace {

const QString kTeardownNotice = QStringLiteral("ViewTeardownTest.gone");

// A view or screen that posts as it goes, as a text field losing the focus does.
class PostingView : public View {
public:
    using View::View;
    ~PostingView() override { platform::NotificationCenter::defaultCenter().post(kTeardownNotice); }
};

class PostingScreen : public ViewController {
public:
    ~PostingScreen() override { platform::NotificationCenter::defaultCenter().post(kTeardownNotice); }
};

// A screen that observes the notice; a real one's handler would reach its own state,
// gone once its destructor has run.
class ObservingScreen : public ViewController {
public:
    explicit ObservingScreen(int *heard)
    {
        platform::NotificationCenter::defaultCenter().observe(this, kTeardownNotice,
                                                              [heard](const platform::Notification &) { ++*heard; });
    }
};

} // namespace

TEST(ViewControllerTeardown, WhatAScreenObservesEndsBeforeItsViewTreeAndTheScreensItHoldsGo)
{
    for (bool fromView : {true, false}) {
        SCOPED_TRACE(fromView ? "a view of its tree" : "a screen it holds");
        int heard = 0;
        auto *screen = new ObservingScreen(&heard);
        if (fromView) {
            new PostingView(screen->view());
        } else {
            auto *held = new PostingScreen;
            screen->addChildViewController(held);
            screen->view()->addSubview(held->view());
        }
        platform::NotificationCenter::defaultCenter().post(kTeardownNotice);
        EXPECT_EQ(heard, 1);
        delete screen;
        EXPECT_EQ(heard, 1) << "a notice reached the screen as it went";
    }
}

TEST(TapGestureRecognizer, OneWithoutAnOwnerGoesWithTheViewItWasGivenToAndMovesWithIt)
{
    auto first = std::make_unique<View>();
    auto second = std::make_unique<View>();
    QPointer<TapGestureRecognizer> tap(new TapGestureRecognizer([](TapGestureRecognizer *) {}));
    first->addGestureRecognizer(tap);
    EXPECT_EQ(tap->parent(), first.get());
    second->addGestureRecognizer(tap);
    EXPECT_TRUE(first->gestureRecognizers().isEmpty());
    first.reset();
    ASSERT_FALSE(tap.isNull()) << "it moved to the second view, which keeps it";
    EXPECT_EQ(tap->view(), second.get());
    second->removeGestureRecognizer(tap);
    ASSERT_FALSE(tap.isNull()) << "detached, it can be attached again";
    EXPECT_EQ(tap->view(), nullptr);
    second.reset();
    EXPECT_TRUE(tap.isNull());
}

TEST(TapGestureRecognizer, OneWithAnOwnerStaysWithItsOwner)
{
    // Its action may call its owner, which may end before the view does.
    QObject owner;
    auto view = std::make_unique<View>();
    QPointer<TapGestureRecognizer> tap(new TapGestureRecognizer([](TapGestureRecognizer *) {}, &owner));
    view->addGestureRecognizer(tap);
    EXPECT_EQ(tap->parent(), &owner);
    view.reset();
    EXPECT_FALSE(tap.isNull());

    auto other = std::make_unique<View>();
    other->addGestureRecognizer(tap);
    delete tap.data();
    EXPECT_TRUE(other->gestureRecognizers().isEmpty());
}

} // namespace
