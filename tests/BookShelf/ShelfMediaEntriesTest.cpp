// Albums and comics on the shelf, through the hooks their stores install: the pocket
// answer hands each store its pocket (phones only), the pocket lists name them, the
// favourites and downloads lists order them per pocket, and deletions reach each store.

#include "ShelfTestSupport.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "BookShelf/BookcaseService.h"
#include "BookShelf/ShelfMediaStore.h"
#include "data/store/SandboxDirInfo.h"
#include "platform/Device.h"

#include <QFile>

namespace shelfmediatest {

using shelftest::servicePocket;

// One store as the shelf sees it: a pocket, a number of entries of its kind (the
// shelf's lists only order them), and what it was handed.
struct FakeStore {
    // Picks the slot the hooks are installed in and the kind of entry the store lists.
    ShelfMediaStore::Kind kind;
    std::shared_ptr<Pocket> pocket;
    int entries = 0;
    QVariantList savedItems;

    // The hooks hold a pointer to this object, so the store must not be moved or destroyed while
    // the shelf may still call them.
    void install()
    {
        ShelfMediaStore::Hooks hooks;
        // Assigns the items instead of appending them, so savedItems shows what the last call
        // alone brought. The pocket is copied, and a test can change the copy freely.
        hooks.savePocket = [this](const QVariantList &items, const Pocket &saved) {
            savedItems = items;
            pocket = std::make_shared<Pocket>(saved);
        };
        hooks.pocket = [this] { return pocket; };
        // The count is read when the shelf asks, so a test may set it after install. The list
        // holds that many equal entries.
        hooks.entries = [this] { return QList<MyNovel>(entries, entryOf(kind)); };
        ShelfMediaStore::install(kind, std::move(hooks));
    }
    static MyNovel entryOf(ShelfMediaStore::Kind kind)
    {
        MyNovel entry;
        entry.local = kind == ShelfMediaStore::Kind::Albums ? MyNovel::Album : MyNovel::Comic;
        return entry;
    }
};

// Builds on a service pocket without novels and adds the media items under its expand map. Key
// "albums" gives each item an albumId; another key gives it a comicId.
QVariantMap mediaPocket(qint64 pocketId, qint64 typeId, const QString &key, const QList<qint64> &ids)
{
    QVariantMap pocket = servicePocket(pocketId, typeId, {});
    QVariantList items;
    for (qint64 id : ids)
        items << QVariantMap{{key == "albums" ? "albumId" : "comicId", id}};
    // toMap returns a copy, so the changed map has to be put back into the pocket below.
    QVariantMap expand = pocket.value("expand").toMap();
    expand.insert(key, items);
    pocket.insert("expand", expand);
    return pocket;
}

QStringList namesOf(const QList<Pocket> &pockets)
{
    QStringList names;
    for (const Pocket &pocket : pockets)
        names << pocket.name;
    return names;
}

// "a" album, "c" comic, "l" local book, else the novel's id.
QStringList described(const QList<MyNovel> &entries)
{
    QStringList out;
    for (const MyNovel &entry : entries) {
        // The fake album and comic entries carry no id of their own, so a letter for the kind is
        // all that can be compared; novels are told apart by id.
        switch (entry.local) {
        case MyNovel::Album: out << "a"; break;
        case MyNovel::Comic: out << "c"; break;
        case MyNovel::LocalText: out << "l"; break;
        default: out << QString::number(entry.getNovelId());
        }
    }
    return out;
}

// Sets just the two ids by which the lists choose their entries; name and count stay at their
// defaults.
std::shared_ptr<Pocket> pocketOf(qint64 pocketId, qint64 typeId)
{
    auto chosen = std::make_shared<Pocket>();
    chosen->pocketId = pocketId;
    chosen->typeId = typeId;
    return chosen;
}

struct ShelfMedia : ::testing::Test {
    // Aggregate initialisation, so the values must follow the order of the fields: kind, pocket,
    // entries, savedItems. Both stores start without a pocket.
    FakeStore albums{ShelfMediaStore::Kind::Albums, {}, 0, {}};
    FakeStore comics{ShelfMediaStore::Kind::Comics, {}, 0, {}};

    void SetUp() override
    {
        albums.install();
        comics.install();
    }
    // The idiom is global to the process, and the tablet test would otherwise leave its choice to
    // the tests that follow.
    void TearDown() override { platform::Device::setIdiom(platform::Idiom::Phone); }
    // An answer with an album pocket on each side of the novel pockets and a comic pocket.
    static QVariantList answer()
    {
        // In this answer type 3 marks the album pockets, type 2 the novel pocket and type 1 the
        // comic pocket. The novel pocket sits between the album pockets, so the listed order
        // cannot simply be the order of the answer.
        return {mediaPocket(390, 3, "albums", {5003}), servicePocket(301, 2, {1}),
                mediaPocket(391, 3, "albums", {5001, 5002}), mediaPocket(392, 1, "comics", {501})};
    }
};

TEST_F(ShelfMedia, APhoneHandsTheStoresTheirPocketsAndListsThemAfterAll)
{
    ASSERT_TRUE(BookcaseService::sharedInstance().saveMyPocketNovels(answer()));
    // A later album pocket replaces an earlier one; the items of both are kept.
    ASSERT_TRUE(albums.pocket);
    EXPECT_EQ(albums.pocket->pocketId, 391);
    // One item from pocket 390 and two from 391 make 3, so the count is that of the merged items.
    // As the hook overwrites savedItems, all three came in a single call.
    EXPECT_EQ(albums.pocket->count, 3);
    EXPECT_EQ(albums.savedItems.size(), 3);
    ASSERT_TRUE(comics.pocket);
    EXPECT_EQ(comics.pocket->pocketId, 392);
    EXPECT_EQ(comics.savedItems.size(), 1);
    EXPECT_EQ(namesOf(BookcaseService::sharedInstance().listOnlinePockets()), QStringList{"P301"});

    // The fixed order is all, albums, comics, local books, then the service's novel pockets.
    EXPECT_EQ(namesOf(BookcaseService::sharedInstance().listAllPockets()),
              (QStringList{"全部", "P391", "P392", "本地上传", "P301"}));
    BookShelfPocketTypeViewModel pockets;
    EXPECT_EQ(namesOf(pockets.pocketTypeList()), (QStringList{"全部", "P391", "P392", "本地上传", "P301"}));
    // The download pockets leave out the local books and pocket 301, and one pocket stands for all
    // novels.
    EXPECT_EQ(namesOf(pockets.downloadPocketTypeList()), (QStringList{"全部", "小说", "P391", "P392"}));
}

TEST_F(ShelfMedia, ATabletKeepsNeitherPocket)
{
    // Must come before the save, because the idiom decides whether the stores are handed their
    // pockets.
    platform::Device::setIdiom(platform::Idiom::Tablet);
    ASSERT_TRUE(BookcaseService::sharedInstance().saveMyPocketNovels(answer()));
    EXPECT_FALSE(albums.pocket);
    EXPECT_FALSE(comics.pocket);
    // Even a store that still holds a pocket from before is not listed.
    albums.pocket = std::make_shared<Pocket>();
    albums.pocket->name = "有声";
    // The listing checks the idiom for itself and does not rely on the stores having no pocket.
    EXPECT_EQ(namesOf(BookcaseService::sharedInstance().listAllPockets()), (QStringList{"全部", "本地上传", "P301"}));
    BookShelfPocketTypeViewModel pockets;
    EXPECT_EQ(namesOf(pockets.downloadPocketTypeList()), (QStringList{"全部", "小说"}));
}

TEST_F(ShelfMedia, EachPocketListsItsEntriesInTheShelfsOrder)
{
    ASSERT_TRUE(BookcaseService::sharedInstance().saveMyPocketNovels({servicePocket(301, 2, {1, 2})}));
    // The local book comes from a real file in the documents folder, not from a hook.
    QFile book(SandboxDirInfo::docPath() + "/a.txt");
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.write("x");
    book.close();
    albums.entries = 2;
    comics.entries = 1;
    // The full list runs albums, comics, novels, local books. No media pocket was saved in this
    // test, so 391 and 392 are recognised by their types 3 and 1 and not by their ids; type 7
    // belongs to no kind and lists nothing.
    const struct {
        std::shared_ptr<Pocket> pocket;
        QStringList entries;
    } cases[] = {
        {BookcaseService::getAllPocket(), {"a", "a", "c", "1", "2", "l"}},
        {BookcaseService::sharedInstance().getLocalPocket(), {"l"}},
        {pocketOf(391, 3), {"a", "a"}},
        {pocketOf(392, 1), {"c"}},
        {pocketOf(301, 2), {"1", "2"}},
        {pocketOf(393, 7), {}},
    };
    for (const auto &c : cases) {
        // A new model for each case keeps the pocket chosen before from affecting the next result.
        BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
        model.changePocket(c.pocket);
        EXPECT_EQ(described(model.datalist()), c.entries) << c.pocket->pocketId;
    }
}

TEST_F(ShelfMedia, TheDownloadsListAlbumsNovelsThenComicsPerDownloadPocket)
{
    // Makes a provider that returns count entries of one kind. An online entry is rebuilt around
    // an empty novel, so that it has a novel to take its id from; that id is 0 and shows as "0"
    // below.
    const auto list = [](MyNovel::Kind kind, int count) {
        return [kind, count] {
            MyNovel entry;
            entry.local = kind;
            if (kind == MyNovel::Online)
                entry = MyNovel::withNovel(std::make_shared<Novel>());
            return QList<MyNovel>(count, entry);
        };
    };
    // The providers are passed as novels, albums, comics and an unset fourth, while the list shows
    // albums, novels, comics; the shown order is therefore not the order given here.
    BookShelfListViewModel::setDownloadList({list(MyNovel::Online, 1), list(MyNovel::Album, 2), list(MyNovel::Comic, 1), {}});
    // The novel pocket and comic pocket 392 are both of type 1, so the id -1 has to tell them
    // apart. Pocket 301 stays empty although a novel is downloaded, since it is not one of the
    // download pockets.
    const struct {
        std::shared_ptr<Pocket> pocket;
        QStringList entries;
    } cases[] = {
        {BookcaseService::getAllPocket(), {"a", "a", "0", "c"}},
        {BookcaseService::getNovelPocket(), {"0"}}, // "小说": pocket -1 of type 1
        {pocketOf(391, 3), {"a", "a"}},
        {pocketOf(392, 1), {"c"}},
        {pocketOf(301, 2), {}},
    };
    for (const auto &c : cases) {
        BookShelfListViewModel model(BookShelfListViewModel::Downloads, nullptr);
        model.changePocket(c.pocket);
        EXPECT_EQ(described(model.datalist()), c.entries) << c.pocket->pocketId;
    }
    // The providers are static, so the test's entries are taken out again for whatever runs next.
    BookShelfListViewModel::setDownloadList({});
}

} // namespace shelfmediatest
