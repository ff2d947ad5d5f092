// The shelf root model's page, mode and the signals that fire only on a real change or
// in edit mode; its pocket model and the one-tap cache.

#include "BookShelf/BookShelfViewModel.h"
#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "platform/MainClock.h"

#include <gtest/gtest.h>

TEST(BookShelfViewModel, SignalsFireOnRealChangesAndSelectionOnlyInEditMode)
{
    BookShelfViewModel model;
    QList<QVariant> pages, modes, selects, deletes;
    auto record = [](QList<QVariant> &into) { return [&into](const QVariant &v) { into << v; }; };
    auto ignore = [](const auto &) {};
    model.updateChannelIndexSignal().subscribe(record(pages), ignore, [] {});
    model.operationModeChangeSignal().subscribe(record(modes), ignore, [] {});
    model.selectAllSignal().subscribe(record(selects), ignore, [] {});
    model.deleteSelcetSignal().subscribe(record(deletes), ignore, [] {});

    model.changeChannelIndex(0, 0);
    model.changeOperationMode(0);
    model.selectAllItems(true);
    model.deleteSelectItems();
    EXPECT_TRUE(pages.isEmpty() && modes.isEmpty() && selects.isEmpty() && deletes.isEmpty());

    model.changeChannelIndex(1, 0);
    model.changeOperationMode(1);
    model.selectAllItems(true);
    model.deleteSelectItems();
    EXPECT_EQ(pages.size(), 1);
    EXPECT_EQ(model.channelIndex(), 1u);
    EXPECT_EQ(modes, QList<QVariant>{1u});
    EXPECT_EQ(selects, QList<QVariant>{true});
    EXPECT_EQ(deletes.size(), 1);
}

TEST(BookShelfViewModel, PagesHaveNeighboursOnlyInsideTheTwo)
{
    BookShelfViewModel model;
    EXPECT_TRUE(model.preventChannelIndex(0, 0).isEmpty());
    EXPECT_TRUE(model.nextChannelIndex(1, 0).isEmpty());
    EXPECT_EQ(model.nextChannelIndex(0, 0).value("channelIndex").toUInt(), 1u);
    EXPECT_EQ(model.preventChannelIndex(1, 0).value("channelIndex").toUInt(), 0u);
    EXPECT_EQ(model.nextChannelIndex(0, 0).value("subChannelIndex").toInt(), 0);
}

// The pocket model is made once, follows the page from then on, and the one-tap cache
// starts the download area's job and has the pages reload a second later.
TEST(BookShelfViewModel, ThePocketModelFollowsThePageAndTheCacheAllReloadsLater)
{
    platform::ManualClock clock;
    BookShelfViewModel model;
    model.changeChannelIndex(1, 0);
    const std::shared_ptr<BookShelfPocketTypeViewModel> pockets = model.getBookShelfPocketTypeViewModel();
    EXPECT_EQ(model.getBookShelfPocketTypeViewModel(), pockets);
    EXPECT_EQ(pockets->channelIndex(), 1);
    model.changeChannelIndex(0, 0);
    EXPECT_EQ(pockets->channelIndex(), 0);

    int started = 0, reloads = 0;
    BookShelfViewModel::setCacheAllHandler([&] { ++started; });
    model.clickToDownAllSignal().subscribe([&](const QVariant &) { ++reloads; }, [](const auto &) {}, [] {});
    model.clickToDown();
    EXPECT_EQ(started, 1);
    clock.advance(std::chrono::milliseconds(900));
    EXPECT_EQ(reloads, 0);
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(reloads, 1);
    BookShelfViewModel::setCacheAllHandler({});
}
