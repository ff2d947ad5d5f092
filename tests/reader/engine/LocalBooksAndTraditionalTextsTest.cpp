/*
 * Drives the splitting of local text files into stored chapters and the making of Traditional
 * Chinese copies of article texts, through the shared services. The book tests write a file into
 * the sandbox, hand a Book pointing at it to fetchLocalBookArticles, wait for the notification and
 * read the stored directory back. A split, and a conversion started by tcContent, finish later
 * than the call that starts them, so the checks wait first: split() for books,
 * waitForConversions() for copies. The helpers reuse one book id and one file name, which lets a
 * test change the file under a book already split.
 */
#include "reader/engine/data/ContentsService.h"

#include "account/settings/SettingService.h"
#include "data/store/KeyValueService.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/Sandbox.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/TraditionalChineseContent.h"
#include "shell/LocaleService.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// The id is the same for each book made here, so splitting another one replaces the rows of the
// one before. A test that needs two books side by side has to change the id itself.
Book localBook(const QString &path)
{
    Book book;
    book._id = -42;
    book.local = 1;
    book.path = path;
    return book;
}

QString writeFile(const QByteArray &bytes)
{
    // The name is fixed: a second call overwrites the file that an earlier Book still points at,
    // and the tests use this to split the same book with new bytes.
    const QString path = QDir(testsupport::sandboxRoot()).filePath(QStringLiteral("book.txt"));
    QFile file(path);
    // EXPECT and not ASSERT, because a gtest ASSERT can't be used in a function that returns a
    // value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is closed when it goes out of scope at the return, so the bytes are flushed before
    // the caller starts a split.
    file.write(bytes);
    return path;
}

// Splits and waits for the notification; the number of notifications seen.
int split(const Book &book)
{
    int notices = 0;
    // Registered before the split starts, so a fast worker can't post before someone listens. The
    // address of the local counter serves as the observer's key.
    platform::NotificationCenter::defaultCenter().addObserver(
        &notices, ContentsService::kFetchLocalBookArticlesNotification, [&](const platform::Notification &n) {
            EXPECT_EQ(n.userInfo.value(QStringLiteral("bookid")).toLongLong(), book._id);
            ++notices;
        });
    ContentsService::sharedInstance().fetchLocalBookArticles(book);
    // Generous: the split runs on a worker thread and a loaded machine can be slow.
    testsupport::waitUntil([&] { return notices > 0; }, 30000);
    // The callback refers to locals of this function, so it must be gone before the return. After
    // a timeout the count is 0, which the callers' comparison with 1 turns into a failure.
    platform::NotificationCenter::defaultCenter().removeObserver(&notices);
    return notices;
}

// The stored directory of the book as (id, title, pos) rows, volumes first.
QStringList storedRows(const Book &book)
{
    ContentsService &service = ContentsService::sharedInstance();
    // The ids are part of the rows, so comparing two results also notices entries that were
    // deleted and stored again under other ids with the same titles.
    QStringList rows;
    for (const Chapter &volume : service.chaptersWithBook(book))
        rows << QStringLiteral("volume %1 %2").arg(volume._id).arg(volume.title);
    for (const Article &entry : service.articlesWithBook(book._id))
        rows << QStringLiteral("entry %1 %2 %3 %4").arg(entry._id).arg(entry.chapterId).arg(entry.title).arg(entry.pos);
    return rows;
}

QByteArray randomBytes(int size, quint32 seed)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

TEST(LocalBooks, SplittingStoresOneVolumeAndAnEntryPerHeadingAndReplacesThemNextTime)
{
    const Book book = localBook(writeFile(QStringLiteral("前言\n第一章 开始\n正文\n第二章 继续\n").toUtf8()));
    ContentsService &service = ContentsService::sharedInstance();
    // The second round splits the unchanged file again. Rows that were added instead of replaced
    // would show as 2 volumes and 6 entries.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(split(book), 1);
        const QList<Chapter> volumes = service.chaptersWithBook(book);
        ASSERT_EQ(volumes.size(), 1);
        EXPECT_EQ(volumes[0].title, QStringLiteral("智能分卷"));
        EXPECT_LT(volumes[0]._id, 0);
        const QList<Article> entries = service.articlesWithBook(book._id);
        ASSERT_EQ(entries.size(), 3);
        // The text before the first heading gets an entry of its own, which is why two headings
        // give three entries.
        EXPECT_EQ(entries[0].title, QStringLiteral("起始"));
        EXPECT_EQ(entries[1].title, QStringLiteral("第一章 开始"));
        EXPECT_EQ(entries[1].pos, 3);
        EXPECT_EQ(entries[2].title, QStringLiteral("第二章 继续"));
        EXPECT_EQ(entries[2].pos, 13);
        for (const Article &entry : entries) {
            EXPECT_LT(entry._id, 0);
            EXPECT_EQ(entry.chapterId, volumes[0]._id);
            EXPECT_EQ(entry.local, 1);
            EXPECT_EQ(entry.isDownload, 1);
        }
    }
}

// The split is background work: it waits while every thread of the background queue is busy.
TEST(LocalBooks, SplittingRunsOnTheBackgroundQueue)
{
    const Book book = localBook(writeFile(QStringLiteral("第一章 开始\n正文\n").toUtf8()));
    QThreadPool *background = platform::Dispatch::globalPool(platform::Dispatch::Priority::Background);
    QSemaphore release;
    QSemaphore busy;
    const int threads = background->maxThreadCount();
    // Occupies the pool with one task per thread. A task reports through busy that it has started,
    // then blocks on release.
    for (int i = 0; i < threads; ++i)
        platform::Dispatch::globalAsync(platform::Dispatch::Priority::Background, [&] {
            busy.release();
            release.acquire();
        });
    // Goes on once the tasks have all started. With a thread still free, the split could run at
    // once and the check for silence below would fail.
    ASSERT_TRUE(busy.tryAcquire(threads, 30000));
    int notices = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&notices, ContentsService::kFetchLocalBookArticlesNotification,
                                                              [&](const platform::Notification &) { ++notices; });
    ContentsService::sharedInstance().fetchLocalBookArticles(book);
    // The result is ignored because running into the timeout is the expected outcome: the 300 ms
    // give a split on some other thread the time to show itself.
    testsupport::waitUntil([&] { return notices > 0; }, 300);
    EXPECT_EQ(notices, 0);
    // One permit for each blocked task. The split queued behind them can then run, which shows
    // that it was delayed and not dropped.
    release.release(threads);
    EXPECT_TRUE(testsupport::waitUntil([&] { return notices > 0; }, 30000));
    platform::NotificationCenter::defaultCenter().removeObserver(&notices);
}

TEST(TraditionalTexts, TheCopyIsMadeOnceInPiecesAndKeptByChapterId)
{
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    ArticleContent content;
    content._id = 7000000001LL;
    // A surrogate pair across the first cut, and text the converter changes.
    content.content = QString(49, QChar(u'a')) + QString::fromUcs4(U"\U00020000") + QStringLiteral("这里头发说话");
    // The first request finds no copy, starts the conversion and sets the flag. The second, made
    // with the flag set, still gets a null string and not a partial text.
    EXPECT_TRUE(TraditionalChineseContent::tcContent(content).isNull());
    EXPECT_TRUE(content.isConverting);
    EXPECT_TRUE(TraditionalChineseContent::tcContent(content).isNull());
    TraditionalChineseContent::waitForConversions();
    const QString copy = TraditionalChineseContent::tcContent(content);
    const QString converted = LocaleService::sharedInstance().localString(QStringLiteral("这里头发说话"));
    // Makes sure the sample really changes in conversion; otherwise the comparison below would
    // also pass for a copy that was never converted.
    EXPECT_NE(converted, QStringLiteral("这里头发说话"));
    // The 49 letters fill code units 0 to 48 and the pair takes 49 and 50, so a cut after 50 units
    // would fall inside it. The joined pieces must still contain the character whole.
    EXPECT_EQ(copy, QString(49, QChar(u'a')) + QString::fromUcs4(U"\U00020000") + converted);
    EXPECT_EQ(
        KeyValueService::sharedInstance().getStringById(QStringLiteral("7000000001"), QStringLiteral("tc_article_content")),
        copy);
}

// A file that is not text in any character set keeps the chapters split before: the
// detector names some single-byte set for any bytes, which would decode them all.
TEST(LocalBooks, AFileThatIsNotTextChangesNothing)
{
    const Book book = localBook(writeFile(QStringLiteral("第一章 开始\n正文\n第二章 继续\n").toUtf8()));
    ASSERT_EQ(split(book), 1);
    const QStringList before = storedRows(book);
    // One volume and two entries. Without this check, an empty directory would compare equal to
    // itself in the cases below.
    ASSERT_EQ(before.size(), 3);

    QByteArray picture;
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // The last case passes its length, 20, because the bytes begin with NUL and a length taken
    // from a C string would be 0.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", randomBytes(64 * 1024, 7)},
        {"random bytes, small", randomBytes(300, 11)},
        {"a picture", picture},
        {"text with NUL bytes between", QByteArray("\0\0\0a\0\0\0b\0\0\0c\0\0\0\x01\0\0\0\x02", 20)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.bytes);
        // The notification comes although nothing is stored, so someone waiting for the split is
        // not left hanging. The missing file below behaves the same way.
        ASSERT_EQ(split(book), 1);
        EXPECT_EQ(storedRows(book), before);
    }
    // And a missing file.
    QFile::remove(book.path);
    ASSERT_EQ(split(book), 1);
    EXPECT_EQ(storedRows(book), before);
}

// Unlike unreadable bytes, a readable text without headings does replace the old directory. The
// two rows, a volume and its entry, both go, and no opening entry is made for the text.
TEST(LocalBooks, ATextWithoutHeadingsLeavesTheBookWithoutChapters)
{
    const Book book = localBook(writeFile(QStringLiteral("第一章 开始\n正文\n").toUtf8()));
    ASSERT_EQ(split(book), 1);
    ASSERT_EQ(storedRows(book).size(), 2);
    writeFile(QStringLiteral("只有正文，没有标题。\n第二行\n").toUtf8());
    ASSERT_EQ(split(book), 1);
    EXPECT_TRUE(storedRows(book).isEmpty());
}

// A stray control character (a DOS end-of-file mark, a form feed) is still a book.
TEST(LocalBooks, AStrayControlCharacterIsStillText)
{
    QString body = QStringLiteral("第一章 开始\n") + QString(200, QChar(u'字')) + QStringLiteral("\f\n第二章 继续\n");
    // With the form feed this makes 2 control characters among 217, few enough that the file must
    // still count as text.
    body += QChar(0x1a);
    const Book book = localBook(writeFile(body.toUtf8()));
    ASSERT_EQ(split(book), 1);
    EXPECT_EQ(ContentsService::sharedInstance().articlesWithBook(book._id).size(), 2);
}

// Other books' rows are not touched by splitting this one.
TEST(LocalBooks, SplittingKeepsOtherBooksChapters)
{
    const Book first = localBook(writeFile(QStringLiteral("第一章 甲\n第二章 乙\n").toUtf8()));
    ASSERT_EQ(split(first), 1);
    const QStringList firstRows = storedRows(first);
    Book second = first;
    second._id = -43;
    // Needs a file of its own, since writeFile would overwrite the first book's text.
    second.path = QDir(testsupport::sandboxRoot()).filePath(QStringLiteral("second.txt"));
    QFile file(second.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("第一章 丙\n").toUtf8());
    file.close();
    // In the second round the second book already has rows to replace, so a deletion that reached
    // too far would take the first book's rows with it.
    for (int round = 0; round < 2; ++round)
        ASSERT_EQ(split(second), 1);
    EXPECT_EQ(storedRows(first), firstRows);
    EXPECT_EQ(ContentsService::sharedInstance().articlesWithBook(second._id).size(), 1);
}

TEST(TraditionalTexts, EachObjectQueuesOneConversionWhileNoCopyIsStored)
{
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    ArticleContent first;
    first._id = 7000000002LL;
    first.content = QStringLiteral("头发");
    // Copied before the first request, so its flag is still unset. The flag belongs to the object,
    // not to the article id: asking through one object leaves the other unmarked.
    ArticleContent second = first;
    EXPECT_TRUE(TraditionalChineseContent::tcContent(first).isNull());
    EXPECT_TRUE(first.isConverting);
    EXPECT_FALSE(second.isConverting);
    EXPECT_TRUE(TraditionalChineseContent::tcContent(second).isNull());
    EXPECT_TRUE(second.isConverting);
    TraditionalChineseContent::waitForConversions();
    EXPECT_EQ(TraditionalChineseContent::tcContent(first), QStringLiteral("頭髮"));
    // An empty text has an empty copy, not none.
    ArticleContent empty;
    empty._id = 7000000003LL;
    empty.content = QStringLiteral("");
    // No wait follows: the direct call has stored the copy by the time it returns.
    TraditionalChineseContent::convertContent2TC(empty);
    EXPECT_EQ(TraditionalChineseContent::tcContent(empty), QStringLiteral(""));
    // Needed besides the comparison above, because a null QString compares equal to an empty one.
    // Null means that there is no copy yet.
    EXPECT_FALSE(TraditionalChineseContent::tcContent(empty).isNull());
}
