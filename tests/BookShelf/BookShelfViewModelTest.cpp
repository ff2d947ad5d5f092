// The shelf root model's page, mode and the signals that fire only on a real change or
// in edit mode.

#include "BookShelf/BookShelfViewModel.h"

#include <gtest/gtest.h>

TEST(BookShelfViewModel, SignalsFireOnRealChangesAndSelectionOnlyInEditMode)
{
    BookShelfViewModel model;
    QList<QVariant> pages, modes, selects, deletes;
    auto record = [](QList<QVariant> &into) {
        return [&into](const QVariant &v) { into << v; };
    };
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
