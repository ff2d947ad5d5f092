// Screenshots of a refreshable list while it refreshes and while it loads more,
// written to build/screens/ to be looked at.

#include "foundation/lists/ListDecorations.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/values/AppFont.h"

#include "platform/Application.h"
#include "platform/Label.h"
#include "platform/MainClock.h"

#include "ScreenshotPath.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Serves as both data source and delegate. Section 0 has three rows and a spacer footer of height
// 10. Section 1 has count rows and no footer.
class Chapters : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    // Changed by the test in the middle of its run; the table learns of a new value through
    // reloadData.
    int count = 14;
    int numberOfSectionsInTableView(platform::TableView *) override { return 2; }
    int numberOfRowsInSection(platform::TableView *, int section) override { return section == 0 ? 3 : count; }
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &path) override
    {
        auto *cell = table->dequeueReusableCell(QStringLiteral("chapter"), path);
        cell->textLabel()->setFont(AppFont::hyQiHei(16));
        cell->textLabel()->setTextColor(QColor(51, 51, 51));
        // Rows count from 0 and the titles from 1, so row 0 of section 1 reads 第1章.
        cell->textLabel()->setText(path.section == 0 ? QStringLiteral("置顶公告：第%1卷已完结").arg(path.row + 1)
                                                     : QStringLiteral("第%1章　夜色中的图书馆").arg(path.row + 1));
        return cell;
    }
    qreal heightForFooterInSection(platform::TableView *, int section) override { return section == 0 ? 10 : 0; }
    platform::View *viewForFooterInSection(platform::TableView *table, int section) override
    {
        // Section 1 gets no view, in step with its footer height of 0.
        return section == 0 ? table->dequeueReusableHeaderFooterView(QStringLiteral("space")) : nullptr;
    }
};

} // namespace

TEST(Screenshots, RefreshableListRefreshingAndLoadingMore)
{
    platform::ManualClock clock;
    platform::Window window;
    auto *table = new QKTableView(window.bounds());
    window.setRootWidget(table);
    Chapters chapters;
    // Both identifiers are registered before reloadData, because the callbacks in Chapters dequeue
    // by exactly these names.
    table->registerClass<platform::TableViewCell>(QStringLiteral("chapter"));
    table->registerHeaderFooterClass<MediaSpaceTableViewFooterView>(QStringLiteral("space"));
    table->setSeparatorColor(QColor(225, 225, 225));
    table->setDataSource(&chapters);
    table->setDelegate(&chapters);
    table->reloadData();
    window.show();

    // A pull past the header's height, released: the header stays open and spins.
    table->beginDragging();
    // A negative y is a pull beyond the top of the content.
    table->dragTo(QPointF(0, -90));
    // No time passes here, so the first shot shows the list still held at the pulled position.
    clock.advance(0ms);
    ASSERT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("list_pull_ready.png"))));
    table->endDragging();
    clock.advance(1s);
    ASSERT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("list_refreshing.png"))));
    table->finishLoading();
    clock.advance(1s);

    // Dragged past the end and released: the footer spins under the last row.
    table->beginDragging();
    // 80 beyond the furthest resting offset, measured from the table itself so that it holds for
    // any row count.
    table->dragTo(QPointF(0, table->maximumContentOffset().y() + 80));
    table->endDragging();
    clock.advance(1s);
    // Checked before the shot, so that a picture of an idle list cannot pass for one that is
    // loading.
    ASSERT_TRUE(table->hasPendingLoadMore());
    ASSERT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("list_loading_more.png"))));
    // The data grows first, from 14 to 34 rows in section 1, then the table reloads, and only then
    // is loading reported as finished.
    chapters.count += 20;
    table->reloadData();
    table->finishLoadMore();
    clock.advance(1s);
    // chapters was declared after window and is destroyed before it, so the table must let go of
    // both pointers while they are still valid.
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}
