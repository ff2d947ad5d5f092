// The feed composer's models without its screen: the text and keyboard state, the tool
// bar's buttons and what their presses send, the picked pictures and the grid row over
// them, and the mention picker's lists with the recent contacts kept in the key-value
// store.

#include "data/store/KeyValueService.h"
#include "social/composer/PublicDynamicImagesTableViewCell.h"
#include "social/composer/PublicDynamicImagesTableViewCellViewModel.h"
#include "social/composer/PublicDynamicSearchBuddyViewModel.h"
#include "social/composer/PublicDynamicToolViewModel.h"
#include "social/composer/PublicDynamicViewModel.h"
#include "social/composer/RecentContactBuddyService.h"

#include "platform/Screen.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QImage picture(QColor colour)
{
    // A new QImage holds uninitialised pixels; after the fill, the pixel at (0, 0) identifies the
    // picture in the tests.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QVariantMap contact(int id)
{
    // Equal ids give equal maps, which lets the tests compare whole contacts.
    return {{"accountId", id}, {"nickName", QStringLiteral("书友%1").arg(id)}};
}

TEST(ComposerTextTest, BlankTextBecomesEmptyAndAnUnchangedTextFiresNothing)
{
    PublicDynamicViewModel model;
    int fired = 0;
    auto subscription = model.contentChangeSingal().subscribe([&](const QVariant &) { ++fired; });
    model.reSetContentString(QStringLiteral("你好"));
    // One event for one change also shows that subscribing sent nothing by itself, unlike the
    // keyboard state further down.
    EXPECT_EQ(fired, 1);
    model.reSetContentString(QStringLiteral("你好"));
    EXPECT_EQ(fired, 1) << "an equal text changes nothing";
    // Blank text is stored as empty, which differs from the text before it, so observers are told
    // once more.
    model.reSetContentString(QStringLiteral(" \n\t "));
    EXPECT_EQ(model.contentString(), QString(""));
    EXPECT_EQ(fired, 2);
    model.reSetContentString(QString());
    EXPECT_EQ(model.contentString(), QString(""));
    // Qt treats a null and an empty QString as equal, so this check is what proves that null was
    // turned into an empty text.
    EXPECT_FALSE(model.contentString().isNull());
    subscription.dispose();
}

TEST(ComposerTextTest, AppendedCodesGoAfterTypedText)
{
    PublicDynamicViewModel model;
    int fired = 0;
    auto subscription = model.contentChangeSingal().subscribe([&](const QVariant &) { ++fired; });
    model.reSetContentString(QStringLiteral("看"));
    model.appendContentString(QStringLiteral("[em:qkgirl:009]"));
    // The same code twice still counts twice: each append makes a longer text, so the rule about
    // equal texts does not apply. One set and two appends make three events.
    model.appendContentString(QStringLiteral("[em:qkgirl:009]"));
    EXPECT_EQ(model.contentString(), QStringLiteral("看[em:qkgirl:009][em:qkgirl:009]"));
    EXPECT_EQ(fired, 3);
    subscription.dispose();
}

TEST(ComposerTextTest, KeyboardStateObserversHearChangesOnly)
{
    PublicDynamicViewModel model;
    QList<qint64> heard;
    auto subscription = model.keyboadTypeSignal().subscribe([&](qint64 type) { heard << type; });
    model.changeKeyboadType(1);
    model.changeKeyboadType(1);
    model.changeKeyboadType(2);
    model.changeKeyboadType(0);
    // The leading 0 is the current state, delivered on subscribing. Then come 1, 2 and 0; the
    // repeated 1 is dropped.
    EXPECT_EQ(heard, (QList<qint64>{0, 1, 2, 0}));
    subscription.dispose();
}

TEST(ComposerToolTest, ForwardModeHasNoPictureButton)
{
    // Type 1 is the forward mode and loses "image"; 7 shows that another value gets the full bar,
    // like 0.
    const struct {
        quint64 type;
        QStringList names;
    } cases[] = {
        {0, {"facial", "image", "about", "title"}},
        {1, {"facial", "about", "title"}},
        {7, {"facial", "image", "about", "title"}},
    };
    for (const auto &c : cases) {
        PublicDynamicToolViewModel model(c.type);
        QStringList names;
        for (const QVariantMap &entry : model.dataArray())
            names << entry.value("name").toString();
        EXPECT_EQ(names, c.names) << "tool type " << c.type;
    }
}

TEST(ComposerToolTest, EachPressGoesToItsOwnSubject)
{
    PublicDynamicToolViewModel model(0);
    QList<QVariant> facial;
    int image = 0, about = 0, title = 0;
    auto a = model.facialBtnSignal().subscribe([&](const QVariant &v) { facial << v; });
    auto b = model.imageBtnSignal().subscribe([&](const QVariant &) { ++image; });
    auto c = model.aboutBtnSignal().subscribe([&](const QVariant &) { ++about; });
    auto d = model.titleBtnSignal().subscribe([&](const QVariant &) { ++title; });
    // Indexes follow the order of the full bar: 0 facial, 1 image, 2 about, 3 title. The facial
    // subject passes the pressed state on, so both values are recorded, while the others are
    // merely counted.
    model.cellPress(0, true);
    model.cellPress(0, false);
    model.cellPress(1, false);
    model.cellPress(2, false);
    model.cellPress(3, false);
    // There is no button 9; the unchanged counts below show that the press is ignored.
    model.cellPress(9, true);
    EXPECT_EQ(facial, (QList<QVariant>{true, false}));
    EXPECT_EQ(image, 1);
    EXPECT_EQ(about, 1);
    EXPECT_EQ(title, 1);
    // Pointers are used so that the subscriptions themselves are disposed, not copies of them.
    for (auto *s : {&a, &b, &c, &d})
        s->dispose();
}

TEST(ComposerPicturesTest, FirstPictureBringsTheAddTileAndTheLastDeleteTakesIt)
{
    PublicDynamicImagesTableViewCellViewModel model;
    int changes = 0;
    auto subscription = model.imageChangeSignal().subscribe([&](const QVariant &) { ++changes; });
    model.addImageToArray(QImage());
    EXPECT_TRUE(model.dataArray().isEmpty()) << "a missing picture changes nothing";
    EXPECT_EQ(changes, 0);

    model.addImageToArray(picture(Qt::red));
    model.addImageToArray(picture(Qt::blue));
    // Two pictures and the add tile make three entries; imageCount() leaves the tile out.
    ASSERT_EQ(model.dataArray().size(), 3);
    EXPECT_EQ(model.dataArray().at(0).pixelColor(0, 0), QColor(Qt::blue)) << "the newest comes first";
    EXPECT_EQ(model.dataArray().at(1).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(model.imageCount(), 2);

    model.delImage(5);
    EXPECT_EQ(model.dataArray().size(), 3) << "an index past the list removes nothing";
    // Two additions and the deletion that found nothing make three events.
    EXPECT_EQ(changes, 3) << "but still tells";
    // The first deletion takes blue and leaves red with the add tile; the second takes red and the
    // tile together. Each sends one event, which brings the count from 3 to 5.
    model.delImage(0);
    model.delImage(0);
    EXPECT_TRUE(model.dataArray().isEmpty()) << "the add tile goes with the last picture";
    EXPECT_EQ(changes, 5);
    subscription.dispose();
}

TEST(ComposerPicturesTest, ATenthPictureGoesFirstAndTheOldestWaitsBeyondTheGrid)
{
    PublicDynamicImagesTableViewCellViewModel model;
    // The red value runs from 0 to 160 in steps of 20, so the pictures can be told apart; the
    // oldest is black.
    for (int i = 0; i < 9; ++i)
        model.addImageToArray(picture(QColor(i * 20, 0, 0)));
    // Counting starts after the nine additions, so the single event belongs to the tenth picture.
    int changes = 0;
    auto subscription = model.imageChangeSignal().subscribe([&](const QVariant &) { ++changes; });
    model.addImageToArray(picture(Qt::green));
    EXPECT_EQ(model.imageCount(), 10);
    // The model sets no limit at nine: ten pictures and the add tile make eleven entries. The
    // limit belongs to the grid row.
    EXPECT_EQ(model.dataArray().size(), 11);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model.dataArray().at(0).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(model.dataArray().at(9).pixelColor(0, 0), QColor(0, 0, 0)) << "the oldest is last before the add tile";
    model.addImageToArray(QImage());
    EXPECT_EQ(changes, 1) << "a null picture changes nothing";
    subscription.dispose();
}

TEST(ComposerPicturesTest, TheGridShowsAtMostNineTilesAndGrowsByLines)
{
    PublicDynamicImagesTableViewCellViewModel model;
    PublicDynamicImagesTableViewCell row;
    // Three tiles share the width that is left after 40; a screen 400 wide gives (400 - 40) / 3 =
    // 120.
    const qreal side = (platform::Screen::mainBounds().width() - 40) / 3;
    EXPECT_DOUBLE_EQ(row.cellWH(), side);
    row.configCellData(&model);
    PublicDynamicImagesTableViewCellViewModel other;
    // The cases below change the first model and leave this one empty, so they would fail if the
    // row had switched.
    row.configCellData(&other); // a row keeps its first model

    struct Case {
        int pictures;
        int tiles;
        int lines;
    };
    // Tiles are the pictures plus the add tile, cut off at nine, and lines are tiles divided by
    // three, rounded up. Three pictures give 4 tiles on 2 lines, eight give 9 on 3, and from nine
    // on the add tile no longer fits.
    const Case cases[] = {{0, 0, 0}, {1, 2, 1}, {2, 3, 1}, {3, 4, 2}, {8, 9, 3}, {9, 9, 3}, {10, 9, 3}};
    for (const Case &c : cases) {
        // The model is carried from case to case, so the count is moved down or up to the wanted
        // number.
        while (model.imageCount() > c.pictures)
            model.delImage(0);
        while (model.imageCount() < c.pictures)
            model.addImageToArray(picture(Qt::gray));
        row.collectionView()->setFrame(QRectF(0, 0, platform::Screen::mainBounds().width(), 600));
        // With a side of 120, two lines give (120 + 10) * 2 + 10 = 270; without pictures a height
        // of 10 remains. It is read before reloadData(), so it must not depend on the reload.
        EXPECT_DOUBLE_EQ(row.getCellHeight(), (side + 10) * c.lines + 10) << c.pictures << " pictures";
        row.collectionView()->reloadData();
        const int tiles = row.collectionView()->numberOfItemsInSection(0);
        EXPECT_EQ(tiles, c.tiles) << c.pictures << " pictures";
    }
}

// GoogleTest builds a new fixture for each test, so the store starts empty, while path() keeps
// naming one file within a test and allows it to be reopened.
struct RecentContactsTest : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("kv.db")); }
};

TEST_F(RecentContactsTest, KeepsTheTenNewestOldestFirstAcrossARestart)
{
    {
        // The service works on a pointer to the store, so the store is declared first and
        // destroyed last.
        KeyValueService store(path());
        RecentContactBuddyService service(&store);
        EXPECT_TRUE(service.dataArray().isEmpty());
        // Reading an empty list must not create a row in the store.
        EXPECT_FALSE(store.getKeyValueTableItemById(RecentContactBuddyService::kKey, KeyValueService::defaultTableName()));
        for (int id = 1; id <= 11; ++id)
            service.addBuddy(contact(id));
        ASSERT_EQ(service.dataArray().size(), 10);
        // Eleven contacts were added, so id 1 fell out and 2 to 11 remain.
        EXPECT_EQ(service.dataArray().first(), QVariant(contact(2)));
        EXPECT_EQ(service.dataArray().last(), QVariant(contact(11)));
        // The stored list equals the one in memory after the last addition, with no separate save
        // call.
        EXPECT_EQ(store.getObjectById(RecentContactBuddyService::kKey).toList(), service.dataArray());
    }
    // The first store and service are destroyed by now, so what is read here comes from the file.
    KeyValueService reopened(path());
    RecentContactBuddyService again(&reopened);
    ASSERT_EQ(again.dataArray().size(), 10);
    EXPECT_EQ(again.dataArray().first().toMap().value("nickName"), QStringLiteral("书友2"));
    EXPECT_EQ(again.dataArray().last().toMap().value("accountId").toInt(), 11);
}

TEST_F(RecentContactsTest, AContactAddedAgainMovesToTheEnd)
{
    KeyValueService store(path());
    RecentContactBuddyService service(&store);
    service.addBuddy(contact(1));
    service.addBuddy(contact(2));
    service.addBuddy(contact(1));
    // The entry for 1 is moved, not doubled: 1, 2, 1 ends as 2, 1.
    EXPECT_EQ(service.dataArray(), (QVariantList{contact(2), contact(1)}));
}

TEST_F(RecentContactsTest, PickerStatusFollowsTheRecentContacts)
{
    KeyValueService store(path());
    {
        PublicDynamicSearchBuddyViewModel model(&store);
        EXPECT_EQ(model.searchBuddyStatus(), 2u) << "no recent contacts: friends only";
        EXPECT_EQ(model.numberOfSections(), 1);
        // Status 1 is refused while there are no recent contacts and 2 stays; status 3 is accepted
        // under the same conditions.
        model.changeSearchBuddyStatus(1);
        EXPECT_EQ(model.searchBuddyStatus(), 2u);
        model.changeSearchBuddyStatus(3);
        EXPECT_EQ(model.searchBuddyStatus(), 3u);
        model.saveSelectBuddy(contact(7));
        EXPECT_EQ(model.recentBuddyArray(), (QVariantList{contact(7)}));
    }
    // A new model over the same store finds contact 7 and therefore starts in status 1, with the
    // recent contacts as section 0.
    PublicDynamicSearchBuddyViewModel model(&store);
    EXPECT_EQ(model.searchBuddyStatus(), 1u);
    EXPECT_EQ(model.numberOfSections(), 2);
    EXPECT_EQ(model.listInSection(0).size(), 1);
    EXPECT_TRUE(model.listInSection(1).isEmpty());
}

TEST_F(RecentContactsTest, AStoredValueThatIsNoListGivesNoContacts)
{
    KeyValueService store(path());
    // A map is stored under the list's key; the service has to start empty instead of taking it
    // for contacts.
    store.putObject(QVariantMap{{"not", "a list"}}, RecentContactBuddyService::kKey);
    RecentContactBuddyService service(&store);
    EXPECT_TRUE(service.dataArray().isEmpty());
}

} // namespace
