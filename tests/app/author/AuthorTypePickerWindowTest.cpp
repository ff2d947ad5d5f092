// The type picker over the create form's model, in the application against the fixture
// service: the grid of categories, one mark at a time, confirming into the model, and
// a reloaded list.

#include "AuthorPagesWindowSupport.h"

#include "author/phone/CreateMyNovelViewModel.h"
#include "author/phone/ManagerNovelSelectTypeViewController.h"
#include "foundation/lists/QKCollectionView.h"
#include "library/phone/CommendHeaderCollectionReusableView.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"

using namespace std::chrono_literals;

namespace authortypepicker {

// One row of a `/noveltypes` answer, under the two keys the tests' reloaded lists are built from.
QVariantMap category(qint64 id, const QString &name)
{
    return {{QStringLiteral("typeId"), id}, {QStringLiteral("typeName"), name}};
}

// The test owns the model and the picker gets a plain pointer to it, so the model has to outlive
// the picker. gtest runs TearDown before it destroys the fixture object and with it `model`, which
// is why the pops belong in TearDown.
struct SelectTypeWindowTest : AuthorPagesWindowTest {
    std::unique_ptr<CreateMyNovelViewModel> model;
    QStringList names; // every typeName the model announced

    // The form hands the picker its own model; here the test holds it.
    ManagerNovelSelectTypeViewController *openPicker()
    {
        model = std::make_unique<CreateMyNovelViewModel>();
        // Connected before the picker exists, so `names` also catches an announcement made by
        // merely marking a tile.
        QObject::connect(model.get(), &CreateMyNovelViewModel::typeNameChanged,
                         [this](const QString &name) { names << name; });
        // Nothing here asks for the categories: the wait relies on the new model fetching them
        // itself. The picker is pushed only once all nine are in.
        EXPECT_TRUE(waitFor([&] { return model->typeList().size() == 9; }));
        nav()->pushViewController(ManagerNovelSelectTypeViewController::instanceWithViewModel(model.get()), false);
        auto *picker = waitForTop<ManagerNovelSelectTypeViewController>();
        // `picker` is null when the push never arrived; the check turns that into a failed
        // expectation, and callers assert the returned pointer before using it.
        EXPECT_TRUE(waitFor([&] { return picker && picker->cellAt(0); }));
        return picker;
    }
    // Returns a list, not one index, so that two marks at once would show up as, say, {2, 5}. An
    // item without a cell at the moment is skipped, not reported.
    static QList<int> marked(ManagerNovelSelectTypeViewController *picker)
    {
        QList<int> items;
        for (int i = 0; i < picker->qkCollectionView()->numberOfItemsInSection(0); ++i)
            if (picker->cellAt(i) && picker->cellAt(i)->isMarked())
                items << i;
        return items;
    }
    // A pull to refresh that brings a list of two categories, 21 and 22.
    bool pullToTwoCategories(ManagerNovelSelectTypeViewController *picker)
    {
        // The new answer has to be in place before the refresh starts, or the reload would bring
        // the nine categories again.
        server.http().route(
            "GET", "/noveltypes",
            testsupport::ScriptedResponse::envelope(
                200, QVariantList{category(21, QStringLiteral("轻小说")), category(22, QStringLiteral("同人"))}));
        picker->qkCollectionView()->startLoadingAndExpand(true, false);
        // Both sides are awaited: the model holding two categories does not yet mean the grid has
        // been reloaded from them.
        return waitFor(
            [&] { return model->typeList().size() == 2 && picker->qkCollectionView()->numberOfItemsInSection(0) == 2; });
    }
    void TearDown() override
    {
        // The picker goes before the model it shows.
        while (nav()->viewControllers().size() > 1)
            nav()->popViewController(false);
        AuthorPagesWindowTest::TearDown();
    }
};

TEST_F(SelectTypeWindowTest, OneMarkAtATimeAndTheConfirmedCategoryGoesIntoTheModel)
{
    ManagerNovelSelectTypeViewController *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->topTitleLabel()->text(), QStringLiteral("选择分类"));
    EXPECT_EQ(picker->qkCollectionView()->numberOfItemsInSection(0), 9);
    EXPECT_EQ(picker->cellAt(0)->titleLabel()->text(), QStringLiteral("奇幻"));
    auto *header = dynamic_cast<CommendHeaderCollectionReusableView *>(
        picker->qkCollectionView()->supplementaryViewForElementKind(platform::CollectionElementKind::sectionHeader, {0, 0}));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("分类"));
    // Four a row.
    EXPECT_DOUBLE_EQ(picker->cellAt(3)->frame().y(), picker->cellAt(0)->frame().y());
    // Index 3 is still level with index 0, while index 4 starts the second row.
    EXPECT_GT(picker->cellAt(4)->frame().y(), picker->cellAt(0)->frame().y());

    // Confirming with no mark: a tip, the picker stays open and the model's type id stays 0.
    tap(picker->selectButton());
    EXPECT_TRUE(showsTip(picker, QStringLiteral("请选择分类")));
    EXPECT_EQ(top<ManagerNovelSelectTypeViewController>(), picker);
    EXPECT_EQ(model->typeId(), 0);

    tap(picker->cellAt(2));
    EXPECT_EQ(marked(picker), QList<int>{2});
    tap(picker->cellAt(5));
    EXPECT_EQ(marked(picker), QList<int>{5});
    // The tip from the unmarked confirm must be gone, or it would be in the picture.
    EXPECT_TRUE(waitFor([&] { return hudTexts(picker->view()).isEmpty(); }));
    shot(QStringLiteral("author_type_picker.png"));

    tap(picker->selectButton());
    // Index 5 of the fixture's list carries type id 6. The model is read right after the tap,
    // without a wait.
    EXPECT_EQ(model->typeId(), 6);
    EXPECT_EQ(model->typeName(), QStringLiteral("言情"));
    // One entry only: marking 2 and then 5 announced nothing, the confirm did.
    EXPECT_EQ(names, QStringList{QStringLiteral("言情")});
    EXPECT_TRUE(waitFor([] { return !top<ManagerNovelSelectTypeViewController>() && !nav()->isTransitioning(); }));
}

TEST_F(SelectTypeWindowTest, AReloadedListKeepsTheMarkOnItsIndexWhileTheListHasIt)
{
    ManagerNovelSelectTypeViewController *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // Within the new list the mark stays where it was, on whatever category is there now.
    tap(picker->cellAt(1));
    ASSERT_EQ(marked(picker), QList<int>{1});
    ASSERT_TRUE(pullToTwoCategories(picker));
    step(300ms); // the refresh header has closed over the new list
    EXPECT_EQ(marked(picker), QList<int>{1});
    shot(QStringLiteral("author_type_picker_reloaded.png"));
    tap(picker->selectButton());
    // Index 1 of the new list is category 22, so the confirm takes what stands at the mark now,
    // not the category that was tapped.
    EXPECT_EQ(model->typeId(), 22);
    EXPECT_EQ(model->typeName(), QStringLiteral("同人"));
}

TEST_F(SelectTypeWindowTest, AMarkPastTheEndOfAReloadedListIsClearedSoNothingIsConfirmed)
{
    ManagerNovelSelectTypeViewController *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    tap(picker->cellAt(7));
    ASSERT_EQ(marked(picker), QList<int>{7});

    ASSERT_TRUE(pullToTwoCategories(picker));
    // The stored index is checked as well as the tiles: with two items left, `marked` looks at 0
    // and 1 only and would not reveal a stale 7.
    EXPECT_TRUE(picker->currentSelectIndexPath() == std::nullopt);
    EXPECT_TRUE(marked(picker).isEmpty());
    tap(picker->selectButton());
    EXPECT_TRUE(showsTip(picker, QStringLiteral("请选择分类")));
    EXPECT_EQ(model->typeId(), 0);

    // Clearing the mark leaves the picker usable: a new mark on the short list confirms as usual.
    tap(picker->cellAt(1));
    tap(picker->selectButton());
    EXPECT_EQ(model->typeId(), 22);
    EXPECT_EQ(model->typeName(), QStringLiteral("同人"));
}

TEST_F(SelectTypeWindowTest, AFailedReloadTipsAndKeepsTheGridAndItsMark)
{
    ManagerNovelSelectTypeViewController *picker = openPicker();
    ASSERT_NE(picker, nullptr);
    tap(picker->cellAt(1));
    server.http().route("GET", "/noveltypes",
                        testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("服务器繁忙"), 500));
    picker->qkCollectionView()->startLoadingAndExpand(true, false);
    // The tip is the sign that the failure has been handled; the item count cannot serve, since it
    // is nine before and after.
    EXPECT_TRUE(showsTip(picker, QStringLiteral("加载出错")));
    EXPECT_EQ(picker->qkCollectionView()->numberOfItemsInSection(0), 9);
    EXPECT_EQ(marked(picker), QList<int>{1});
}

} // namespace authortypepicker
