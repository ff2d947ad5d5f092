// The registry of local text books against a real documents folder.

#include "ShelfTestSupport.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/ShelfRecords.h"
#include "BookShelf/Transfer/LocalNovelService.h"
#include "data/store/SandboxDirInfo.h"

#include <QDir>
#include <QFile>

using namespace shelftest;

namespace {

LocalNovelService &registry()
{
    return LocalNovelService::sharedInstance();
}

QString documents()
{
    return SandboxDirInfo::docPath();
}

// Creates missing parent folders and overwrites an existing file, which the growth test relies on.
// A failed assertion here returns from this helper alone, not from the test that called it.
void put(const QString &relative, const QByteArray &bytes = "第一章\n正文")
{
    const QString path = documents() + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Asking for the books also scans the folder, so a call registers whatever was put there since the
// last one. Names are the keys: two files of the same name in different folders would show as one.
QMap<QString, qint64> idsByName()
{
    QMap<QString, qint64> ids;
    for (const auto &n : registry().localNovels())
        ids.insert(n->name, n->novelId);
    return ids;
}

} // namespace

TEST(LocalNovelService, TextBooksAnywhereBelowTheDocumentsAreRegisteredWithNamesSizesAndIds)
{
    put("a.txt", "12345");
    // The suffix counts in either case, but it has to come last, so c.txt.bak is no book.
    put("B.TXT");
    put("c.txt.bak");
    // A folder whose own name ends in .txt is searched like the others and not registered as a
    // book.
    put("shelf.txt/inner.txt");
    put("sub/deeper/d.txt");

    const QList<std::shared_ptr<LocalNovel>> books = registry().localNovels();
    QMap<QString, std::shared_ptr<LocalNovel>> byName;
    for (const auto &b : books)
        byName.insert(b->name, b);
    // QMap sorts its keys by character code, which puts the capital B before the small letters.
    EXPECT_EQ(byName.keys(), (QStringList{"B.TXT", "a.txt", "d.txt", "inner.txt"}));
    EXPECT_EQ(byName["a.txt"]->bytes, 5);
    EXPECT_EQ(byName["a.txt"]->size, SandboxDirInfo::stringForFileSize(5));
    EXPECT_EQ(byName["d.txt"]->path, documents() + "/sub/deeper/d.txt");
    EXPECT_TRUE(byName["d.txt"]->cover.endsWith("/NovelCover/Big/default.jpg"));
    QList<qint64> ids;
    for (const auto &b : books)
        ids << b->novelId;
    // The test fixes which ids are handed out, 2 to 5 for four books, but not which book gets
    // which.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{2, 3, 4, 5}));
    // The lookup also accepts the negative form of the id, the form under which a local book's
    // chapters, rows and shelf position are kept.
    EXPECT_EQ(registry().getLocalNovel(-byName["a.txt"]->novelId)->path, byName["a.txt"]->path);
    EXPECT_EQ(registry().localMyNovels().first().local, MyNovel::LocalText);
}

TEST(LocalNovelService, ARemovedBookLeavesAndItsIdAndDataAreNeverGivenToANewBook)
{
    put("a.txt");
    put("b.txt");
    const QMap<QString, qint64> first = idsByName();
    const qint64 b = first["b.txt"];
    storeBookData(-b);
    BookcaseService::sharedInstance().saveNovelViewAt(-b, 1, QDateTime::currentDateTime());

    ASSERT_TRUE(QFile::remove(documents() + "/b.txt"));
    // The new file arrives in the same scan that finds b.txt gone. Its content differs in bytes
    // and length, so it stands for another book and not for b.txt under a new name.
    put("c.txt", "other content, another file");
    const QMap<QString, qint64> second = idsByName();
    EXPECT_FALSE(second.contains("b.txt"));
    EXPECT_EQ(second["a.txt"], first["a.txt"]);
    EXPECT_GT(second["c.txt"], b);
    // The scan that drops the book also clears what was stored under its negative id, including
    // the shelf position read below.
    EXPECT_FALSE(hasChapters(-b));
    EXPECT_EQ(rowsOf("Bookmark", -b), 0);
    EXPECT_EQ(rowsOf("ReadingRecord", -b), 0);
    EXPECT_FALSE(BookcaseService::sharedInstance().getNovelViews(-b));

    // Through the registry: the file goes too.
    registry().removeALocalNovel(*registry().getLocalNovel(second["c.txt"]));
    EXPECT_FALSE(QFile::exists(documents() + "/c.txt"));
    put("d.txt");
    // With c.txt gone, one more than the highest id still listed would be no greater than the id
    // c.txt had, so the next id cannot be worked out from the remaining books.
    EXPECT_GT(idsByName()["d.txt"], second["c.txt"]);
}

TEST(LocalNovelService, ABookRenamedOrMovedKeepsItsIdAndSoItsPosition)
{
    put("old.txt");
    const qint64 id = idsByName()["old.txt"];
    storeBookData(-id);

    ASSERT_TRUE(QDir().mkpath(documents() + "/moved"));
    // No scan runs between the two names, so the next one meets a missing path and an unknown path
    // together and has to match them.
    ASSERT_TRUE(QFile::rename(documents() + "/old.txt", documents() + "/moved/new.txt"));
    const QList<std::shared_ptr<LocalNovel>> books = registry().localNovels();
    ASSERT_EQ(books.size(), 1);
    EXPECT_EQ(books[0]->novelId, id);
    EXPECT_EQ(books[0]->name, QStringLiteral("new.txt"));
    EXPECT_EQ(books[0]->path, documents() + "/moved/new.txt");
    // The rows hang on the negative id, so keeping the id is what keeps the reading position.
    EXPECT_EQ(rowsOf("ReadingRecord", -id), 1);
    EXPECT_TRUE(hasChapters(-id));
}

TEST(LocalNovelService, AFileThatGrowsKeepsItsFirstSize)
{
    put("a.txt", "12");
    ASSERT_EQ(registry().localNovels().first()->bytes, 2);
    // Rewrites the same path with six bytes; the book keeps the 2 recorded when it was registered.
    put("a.txt", "123456");
    EXPECT_EQ(registry().localNovels().first()->bytes, 2);
}

TEST(LocalNovelService, UploadedFilesJoinTheListWithoutAScanAndKeepTheirIdsAtTheNext)
{
    put("a.txt");
    const qint64 a = idsByName()["a.txt"];
    put("by-hand.txt");
    put("up.txt");
    put("up.jpg");
    // Of the five paths one adds a book: up.jpg is not text, missing.txt does not exist, a.txt is
    // already registered and the second up.txt repeats the first.
    registry().registerFiles({documents() + "/up.txt", documents() + "/up.jpg", documents() + "/missing.txt",
                              documents() + "/a.txt", documents() + "/up.txt"});

    QMap<QString, qint64> listed;
    // Reads the registry without scanning, so by-hand.txt must not show up yet.
    for (const LocalNovel &n : registry().registeredNovels())
        listed.insert(n.name, n.novelId);
    EXPECT_EQ(listed, (QMap<QString, qint64>{{"a.txt", a}, {"up.txt", a + 1}}));
    EXPECT_EQ(registry().getLocalNovel(a + 1)->path, documents() + "/up.txt");

    // The scan finds the file put there by hand and gives it the next id.
    EXPECT_EQ(idsByName(), (QMap<QString, qint64>{{"a.txt", a}, {"by-hand.txt", a + 2}, {"up.txt", a + 1}}));
}
