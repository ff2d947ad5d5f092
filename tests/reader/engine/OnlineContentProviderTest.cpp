/*
 * Checks how a chapter is cut into pages and how paging moves forwards and backwards, within a
 * chapter and across its borders. A Fixture builds the provider over an in-memory store and
 * callbacks that read the fixture's fields, so a test can switch pictures or script between two
 * pages. Most tests use a layout engine with fixed metrics, which makes the expected ranges simple
 * sums; the last one uses Qt's layout and tests properties instead of exact numbers. Pages are
 * passed back to the provider to get their neighbours.
 */
#include "reader/engine/pages/OnlineContentProvider.h"

#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/pages/PageLayout.h"
#include "reader/engine/pages/TextLayoutEngine.h"

#include "FixedMetricLayoutEngine.h"
#include "LogCapture.h"

#include "foundation/values/AppFont.h"
#include "platform/NotificationCenter.h"

#include <QHash>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Keeps the chapters in the order they were added, which is the reading order, and records
// requests instead of serving them.
class MemoryStore : public OnlineContentStore {
public:
    QList<Article> articles;
    QHash<qint64, ArticleContent> contents;
    QHash<qint64, QString> traditional;
    QList<qint64> fetched;
    int listLoads = 0;

    std::optional<Article> articleWithId(qint64 id) override
    {
        for (const Article &article : articles)
            if (article._id == id)
                return article;
        return std::nullopt;
    }
    std::optional<ArticleContent> articleContentWithId(qint64 id) override
    {
        const auto it = contents.constFind(id);
        return it == contents.cend() ? std::nullopt : std::optional<ArticleContent>(*it);
    }
    // Ignores the book id and counts the calls, so a test can tell a cached list from a reloaded
    // one.
    QList<Article> articlesWithBook(qint64) override
    {
        ++listLoads;
        return articles;
    }
    QList<qint64> fetchedBooks;
    void fetchArticleContent(const Article &article) override
    {
        // The request is noted and nothing arrives, so a chapter without a text stays in its
        // loading state for the whole test.
        fetched.append(article._id);
        fetchedBooks.append(article.bookId);
    }
    void loadBothSidesArticleContentsOf(const Article &, const QList<Article> &) override {}
    // Without an entry this gives a null string, meaning that no copy exists.
    QString tcContent(ArticleContent &content) override { return traditional.value(content._id); }

    // Without a body the chapter is in the list but its text is not in the store, which is what
    // makes the provider show a loading page. The book id matches the one set in Fixture.
    void add(qint64 id, const QString &title, const std::optional<QString> &body, qint64 isVip = 0, qint64 needFireMoney = 0)
    {
        Article article;
        article._id = id;
        article.bookId = 7;
        article.title = title;
        article.isVip = isVip;
        article.needFireMoney = needFireMoney;
        articles.append(article);
        if (body) {
            ArticleContent content;
            content._id = id;
            content.bookId = 7;
            content.content = *body;
            contents.insert(id, content);
        }
    }
};

// The provider keeps a pointer to the store and callbacks that refer to this object, so the
// fixture must outlive the provider and stay where it is.
struct Fixture {
    MemoryStore store;
    FixedMetricLayoutEngine fixedEngine;
    QtTextLayoutEngine qtEngine;
    qreal fontSize = 18;
    // None for exact cases with the fixed engine; the reader's 8 with real text.
    qreal lineSpacing = 0;
    bool tc = false;
    bool pictures = false;
    Book book;

    Fixture()
    {
        book._id = 7;
        book.novelName = QStringLiteral("书");
    }

    OnlineContentProvider source(bool real = false)
    {
        OnlineContentProvider::Environment env;
        env.store = &store;
        // The two engines are different types, so one is cast to the common base to give the
        // conditional a single type.
        env.engine = real ? static_cast<const TextLayoutEngine *>(&qtEngine) : &fixedEngine;
        // The fields are read when the callback runs, not when the provider is built, so a change
        // made later still takes effect.
        env.bodyAttributes = [this] {
            platform::TextAttributes a;
            a.font = AppFont::hyQiHei(fontSize);
            a.lineSpacing = lineSpacing;
            return a;
        };
        env.titleAttributes = [this] {
            platform::TextAttributes a;
            a.font = AppFont::hyQiHei(fontSize + 4);
            a.lineSpacing = lineSpacing;
            return a;
        };
        env.isTC = [this] { return tc; };
        // Returns the text unchanged, so the expected strings can be written out as they are.
        env.localString = [](const QString &text) { return text; };
        // Stands in for the converter: marks every character it was given.
        env.convertToTraditional = [](const QString &text) { return QString(text).replace(u'字', u'繁'); };
        env.showPictures = [this] { return pictures; };
        // Offline: every picture is a placeholder, and nothing is fetched.
        auto offline = std::make_shared<ImageTextAttachment::Environment>();
        offline->networkStatus = [] { return qint64(0); };
        offline->cachedPath = [](const QString &, const QString &) { return QString(); };
        offline->placeholder = [](const QString &) {
            QImage image(30, 20, QImage::Format_ARGB32);
            image.fill(Qt::lightGray);
            return image;
        };
        offline->pictureAttributes = [] { return platform::TextAttributes(); };
        env.pictures = offline;
        return OnlineContentProvider(book, env);
    }
};

// With the fixed engine a line holds ten characters (or up to a line feed) and is ten
// points high; the chapter string is "题\n" followed by the body.
const QSizeF threeLines(10, 30);

QString body(int n)
{
    return QString(n, QChar(u'字'));
}

} // namespace

TEST(OnlineContentProvider, PagesOfAChapterAreWholeLinesWithPercentages)
{
    Fixture f;
    f.store.add(1, QStringLiteral("题"), body(95));
    OnlineContentProvider source = f.source();
    auto page = source.currentSinglePagerVieModelOf(1, 0, threeLines);
    ASSERT_TRUE(page);
    // The title line holds 2 characters and the two lines below it 10 each, which makes 22 of the
    // chapter's 97.
    EXPECT_EQ(page->range, (TextRange{0, 22}));
    EXPECT_EQ(page->length, 97u);
    EXPECT_EQ(page->content.string(), QStringLiteral("题\n") + body(20));
    EXPECT_EQ(page->percent, QStringLiteral("0.00 % - 22.68 %"));
    EXPECT_EQ(page->contentType, 1);
    EXPECT_EQ(page->title, QStringLiteral("题[书]"));
    EXPECT_EQ(page->novelId, 7);
    auto next = source.nextSinglePagerVieModelOf(*page);
    // Three full lines of the body, 30 characters, since the title line is now behind.
    EXPECT_EQ(next->range, (TextRange{22, 30}));
    auto previous = source.preventSinglePagerVieModelOf(*next);
    // Fewer than a page precede it: the chapter's first page laid out forward.
    EXPECT_EQ(previous->range, (TextRange{0, 22}));
    auto last = source.currentSinglePagerVieModelOf(1, 82, threeLines);
    // From 82 to the end at 97 there are 15 characters: a full line and one of 5.
    EXPECT_EQ(last->range, (TextRange{82, 15}));
    auto beforeLast = source.preventSinglePagerVieModelOf(*last);
    // The band of the page before starts exactly between two lines: that line is dropped.
    EXPECT_EQ(beforeLast->range, (TextRange{62, 20}));
    // 62 of 97 is 63.92 % and 82 of 97 is 84.54 %. A page laid out backwards writes its
    // percentages without the space before the sign, unlike the forward page above.
    EXPECT_EQ(beforeLast->percent, QStringLiteral("63.92% - 84.54%"));
}

TEST(OnlineContentProvider, APageNeverHoldsMoreThan2000Characters)
{
    Fixture f;
    f.store.add(1, QStringLiteral("题"), body(4500));
    OnlineContentProvider source = f.source();
    // High enough for a million lines, so the character limit ends the page and not the height.
    const QSizeF huge(10, 1e7);
    auto page = source.currentSinglePagerVieModelOf(1, 0, huge);
    EXPECT_EQ(page->range, (TextRange{0, 2000}));
    page = source.nextSinglePagerVieModelOf(*page);
    EXPECT_EQ(page->range, (TextRange{2000, 2000}));
    page = source.nextSinglePagerVieModelOf(*page);
    // The title line adds 2 characters to the 4500, so 502 remain after two full pages.
    EXPECT_EQ(page->range, (TextRange{4000, 502}));
    // The 2000 characters before a page fit on one: the page before starts 2000 earlier.
    auto previous = source.preventSinglePagerVieModelOf(*page);
    EXPECT_EQ(previous->range, (TextRange{2000, 2000}));
}

namespace {

// The text of the pages from `page` on while they stay in its chapter.
QString textOfChapterFrom(OnlineContentProvider &source, std::unique_ptr<SinglePagerVieModel> page)
{
    QString text;
    // Remembered before the loop because the page is replaced on each step. The first page must
    // not be null, as it is read here without a test.
    const qint64 chapter = page->articleId;
    // The next page is made from the current one before the assignment destroys it. The loop ends
    // at the first page of another chapter or at the end of the book.
    for (; page && page->articleId == chapter; page = source.nextSinglePagerVieModelOf(*page))
        text += page->content.string();
    return text;
}

} // namespace

TEST(OnlineContentProvider, WithoutPicturesEveryPageOfEveryChapterLeavesTheTagsOut)
{
    Fixture f;
    f.store.add(1, QStringLiteral("一"),
                body(25) + QStringLiteral("\n[img]http://a/1.png[/img]\n") + body(25)
                    + QStringLiteral("左[img=3,4]http://a/2.png[/img]右"));
    f.store.add(2, QStringLiteral("二"), QStringLiteral("[img]http://b/1.png[/img]\n") + QString(15, QChar(u'乙')));
    OnlineContentProvider source = f.source();
    // A tag on a line of its own disappears together with one line feed, so no blank line stays
    // behind. The tag inside a line leaves its two neighbours joined.
    const QString first = QStringLiteral("一\n") + body(25) + QStringLiteral("\n") + body(25) + QStringLiteral("左右");
    // Here the tag's line opens the body, and its line feed goes as well: the text follows the
    // title directly.
    const QString second = QStringLiteral("二\n") + QString(15, QChar(u'乙'));
    EXPECT_EQ(textOfChapterFrom(source, source.currentSinglePagerVieModelOf(1, 0, threeLines)), first);
    EXPECT_EQ(textOfChapterFrom(source, source.currentSinglePagerVieModelOf(2, 0, threeLines)), second);
    // Back into the first chapter from the second: its last page, without tags.
    auto last = source.preventSinglePagerVieModelOf(*source.currentSinglePagerVieModelOf(2, 0, threeLines));
    ASSERT_EQ(last->articleId, 1);
    // The length is that of the text without tags. Counting the tags would shift the percentages
    // and the positions of the pages.
    EXPECT_EQ(last->length, quint64(first.size()));
    EXPECT_TRUE(first.endsWith(last->content.string()));
    // Read once more after the second chapter has been visited, to show that coming back doesn't
    // bring the tags back in.
    EXPECT_EQ(textOfChapterFrom(source, source.currentSinglePagerVieModelOf(1, 0, threeLines)), first);

    // Pictures on, the same chapter: each tag is one picture again.
    f.pictures = true;
    const QString shown = textOfChapterFrom(source, source.currentSinglePagerVieModelOf(1, 0, threeLines));
    EXPECT_EQ(shown.count(QChar(platform::attachmentCharacter)), 2);
    EXPECT_FALSE(shown.contains(QStringLiteral("[img")));
}

TEST(OnlineContentProvider, PagingCrossesChaptersAndEndsAtTheBooksEnds)
{
    Fixture f;
    f.store.add(1, QStringLiteral("一"), body(15));
    f.store.add(2, QStringLiteral("二"), body(15));
    OnlineContentProvider source = f.source();
    auto first = source.currentSinglePagerVieModelOf(1, 0, threeLines);
    // The title line, 10 characters and 5 characters are three lines, so the whole chapter of 17
    // fits on one page.
    EXPECT_EQ(first->range, (TextRange{0, 17}));
    // Null marks the beginning of the book here, and its end below.
    EXPECT_FALSE(source.preventSinglePagerVieModelOf(*first));
    auto second = source.nextSinglePagerVieModelOf(*first);
    EXPECT_EQ(second->articleId, 2);
    EXPECT_EQ(second->range.location, 0u);
    EXPECT_FALSE(source.nextSinglePagerVieModelOf(*second));
    auto back = source.preventSinglePagerVieModelOf(*second);
    EXPECT_EQ(back->articleId, 1);
    EXPECT_EQ(back->range, (TextRange{0, 17}));
}

TEST(OnlineContentProvider, LoadingPagesRequestTheTextAndStepToTheNeighbours)
{
    Fixture f;
    f.store.add(1, QStringLiteral("一"), body(15));
    f.store.add(2, QStringLiteral("二"), std::nullopt);
    f.store.add(3, QStringLiteral("三"), std::nullopt, 1, 2);
    f.store.add(4, QStringLiteral("四"), body(15));
    OnlineContentProvider source = f.source();
    // The position 40 plays no part while the text is missing: the page covers the chapter from 0
    // % to 100 %.
    auto loading = source.currentSinglePagerVieModelOf(2, 40, threeLines);
    EXPECT_TRUE(loading->isLoading);
    EXPECT_EQ(loading->contentType, 0);
    EXPECT_EQ(loading->percent, QStringLiteral("0% - 100%"));
    EXPECT_EQ(loading->content.string(), QStringLiteral("二\n正在读取正文数据，请稍候..."));
    // Asking for the page has requested the text once. Checked before paging on, since the next
    // chapter has no text either.
    EXPECT_EQ(f.store.fetched, QList<qint64>{2});
    // A loading page counts as the whole chapter, so a step in either direction lands in the
    // neighbouring chapter.
    EXPECT_EQ(source.nextSinglePagerVieModelOf(*loading)->articleId, 3);
    EXPECT_EQ(source.preventSinglePagerVieModelOf(*loading)->articleId, 1);
    // A VIP chapter still due shows its title only.
    auto vip = source.currentSinglePagerVieModelOf(3, 0, threeLines);
    EXPECT_EQ(vip->content.string(), QStringLiteral("三\n"));
    EXPECT_EQ(vip->title, QStringLiteral("【VIP】三[书]"));
    EXPECT_TRUE(vip->isVip);
    EXPECT_EQ(vip->needFireMoney, 2);
    // The page before the fourth chapter is the (loading) third.
    auto fourth = source.currentSinglePagerVieModelOf(4, 0, threeLines);
    EXPECT_EQ(source.preventSinglePagerVieModelOf(*fourth)->articleId, 3);
    // An unknown chapter: a loading page with the book name alone, and its text asked for
    // by the chapter's id within this book.
    auto unknown = source.currentSinglePagerVieModelOf(99, 0, threeLines);
    EXPECT_EQ(unknown->title, QStringLiteral("[书]"));
    // With no list entry for the chapter there is nothing to take the novel's id from, so it stays
    // 0, while the request further down still carries the book's id 7.
    EXPECT_EQ(unknown->novelId, 0);
    EXPECT_FALSE(unknown->isVip);
    EXPECT_EQ(unknown->articleId, 99);
    EXPECT_EQ(f.store.fetched.last(), 99);
    EXPECT_EQ(f.store.fetchedBooks.last(), 7);
}

TEST(OnlineContentProvider, APageAtAPositionLogsTheCharactersLeftToTheChaptersEnd)
{
    Fixture f;
    f.store.add(1, QStringLiteral("一"), body(28)); // a chapter string of 30
    OnlineContentProvider source = f.source();
    // The number logged is the length less the position: 30 - 12 = 18. It isn't held at 0, so
    // position 40 gives -10.
    for (const auto &[position, left] : {std::pair{0, 30}, std::pair{12, 18}, std::pair{40, -10}}) {
        LogCapture log;
        source.currentSinglePagerVieModelOf(1, position, threeLines);
        EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("[INFO] %1 characters").arg(left)))
            << LogCapture::text().toStdString();
    }
}

TEST(OnlineContentProvider, APositionPastTheEndGivesAnEmptyPage)
{
    Fixture f;
    f.store.add(1, QStringLiteral("一"), body(15));
    f.store.add(2, QStringLiteral("二"), body(15));
    OnlineContentProvider source = f.source();
    auto past = source.currentSinglePagerVieModelOf(1, 40, threeLines);
    // The position is kept as asked and not moved back to the end at 17.
    EXPECT_EQ(past->range, (TextRange{40, 0}));
    // 40 of 17 is 235.29 %, so the percentage is not capped at 100 either.
    EXPECT_EQ(past->percent, QStringLiteral("235.29 % - 235.29 %"));
    EXPECT_EQ(source.nextSinglePagerVieModelOf(*past)->articleId, 2);
    auto previous = source.preventSinglePagerVieModelOf(*past);
    EXPECT_EQ(previous->articleId, 1);
    // Going back from beyond the end returns to the chapter's real last page instead of leaving
    // the chapter.
    EXPECT_EQ(previous->range.end(), 17u);
}

TEST(OnlineContentProvider, TraditionalChineseUsesTheCopyOrConvertsAWindow)
{
    Fixture f;
    f.tc = true;
    f.store.add(1, QStringLiteral("题"), body(3000));
    f.store.add(2, QStringLiteral("题"), body(30));
    f.store.traditional.insert(2, QStringLiteral("已转换"));
    OnlineContentProvider source = f.source();
    const QSizeF huge(10, 1e7);
    // Forward from 500: the body's characters 500 to 1499 are converted.
    auto page = source.currentSinglePagerVieModelOf(1, 500, huge);
    const QString text = page->content.string();
    // The page holds up to 2000 characters but the window converts 1000, so the rest of the page
    // keeps its original characters.
    EXPECT_EQ(text.count(u'繁'), 1000);
    // The page starts at chapter offset 500, which is body offset 498, so its first two characters
    // lie before the window and stay unconverted.
    EXPECT_EQ(text.indexOf(u'繁'), 2); // body offset 500 is chapter offset 502
    EXPECT_EQ(source.currentSinglePagerVieModelOf(2, 0, huge)->content.string(), QStringLiteral("题\n已转换"));
    // A copy that is only white space is not used.
    f.store.traditional.insert(2, QStringLiteral("  \n "));
    // Falls back to converting the body itself. Its 30 characters are fewer than the window, so
    // they are all converted.
    EXPECT_EQ(source.currentSinglePagerVieModelOf(2, 0, huge)->content.string().count(u'繁'), 30);
}

TEST(OnlineContentProvider, TheListIsReloadedOnThisBooksDirectory)
{
    Fixture f;
    f.store.add(1, QStringLiteral("一"), body(5));
    OnlineContentProvider source = f.source();
    source.loadArticleList();
    source.loadArticleList();
    // The second call uses the list already loaded.
    EXPECT_EQ(f.store.listLoads, 1);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // Neither of these two may cause a reload: the first is for another book, the second is for
    // this one but reports a failure.
    center.post(ContentsService::kFetchBookChaptersNotification, nullptr, {{"bookid", 8}, {"code", 1}});
    center.post(ContentsService::kFetchBookChaptersNotification, nullptr, {{"bookid", 7}, {"code", -1}});
    EXPECT_EQ(f.store.listLoads, 1);
    center.post(ContentsService::kFetchBookChaptersNotification, nullptr, {{"bookid", 7}, {"code", 1}});
    // Checked right after the post, so the reload has to happen while the notification is being
    // delivered.
    EXPECT_EQ(f.store.listLoads, 2);
}

// Real text, Qt's layout and real fonts, over font sizes and page sizes: the pages of a
// chapter tile its string forwards and backwards, each page's text fits its page, and
// none holds more than 2000 characters.
TEST(OnlineContentProvider, RealTextPagesTileTheChapterBothWays)
{
    const QString paragraph = QStringLiteral(
        "　　少年背着长剑走出山门，回头望了一眼云雾缭绕的山峰。师父说过，江湖险恶，人心难测，"
        "但他还是想去看看外面的世界。夜里下起了大雨，客栈里坐满了避雨的旅人，掌柜的端上一壶热茶。\n");
    QString text;
    // At least 6000 characters, so that even the huge page size needs several pages. Blank lines
    // are added depending on the length so far, which varies where the paragraphs fall on the
    // pages.
    while (text.size() < 6000)
        text += paragraph + (text.size() % 3 ? QStringLiteral("\n") : QString());
    struct Size {
        const char *name;
        QSizeF size;
    };
    const Size sizes[] = {{"phone", {335, 560}}, {"tablet", {728, 940}}, {"two-column", {344, 940}}, {"huge", {2000, 20000}}};
    for (const qreal fontSize : {14.0, 18.0, 22.0}) {
        for (const Size &s : sizes) {
            SCOPED_TRACE(std::string(s.name) + " " + std::to_string(fontSize));
            Fixture f;
            f.fontSize = fontSize;
            f.lineSpacing = 8;
            f.store.add(1, QStringLiteral("第一章 初入江湖"), text);
            f.store.add(2, QStringLiteral("第二章"), text.left(700));
            OnlineContentProvider source = f.source(true);
            QList<TextRange> forward;
            quint64 length = 0;
            for (auto page = source.currentSinglePagerVieModelOf(1, 0, s.size); page && page->articleId == 1;
                 page = source.nextSinglePagerVieModelOf(*page)) {
                forward.append(page->range);
                length = page->length;
                // An empty page would never move the loop forward, so the test stops here instead
                // of running on.
                ASSERT_GT(page->range.length, 0u);
                ASSERT_LE(page->range.length, 2000u);
                // The sample has no picture tags, so the page's text is exactly as long as the
                // range it claims to cover.
                ASSERT_EQ(page->content.string().size(), qsizetype(page->range.length));
            }
            ASSERT_FALSE(forward.isEmpty());
            EXPECT_EQ(forward.first().location, 0u);
            EXPECT_EQ(forward.last().end(), length);
            // Each page starts where the one before ends. With the checks on the first and last
            // page, this means no gap and no overlap in the whole chapter.
            for (int i = 1; i < forward.size(); ++i)
                ASSERT_EQ(forward[i].location, forward[i - 1].end());

            // Backwards from the next chapter's first page.
            auto page = source.currentSinglePagerVieModelOf(2, 0, s.size);
            QList<TextRange> backward;
            // The first step leaves the second chapter for the last page of the first. The pages
            // arrive in reverse, so they are prepended to keep the list in reading order.
            for (page = source.preventSinglePagerVieModelOf(*page); page; page = source.preventSinglePagerVieModelOf(*page)) {
                ASSERT_EQ(page->articleId, 1);
                backward.prepend(page->range);
                ASSERT_LE(page->range.length, 2000u);
                // What a backward page holds fits a page laid out forward from its start.
                const auto again = source.currentSinglePagerVieModelOf(1, qint64(page->range.location), s.size);
                ASSERT_GE(again->range.end(), page->range.end());
                // Stops at the chapter's start, before a further step would run off the beginning
                // of the book.
                if (page->range.location == 0)
                    break;
            }
            EXPECT_EQ(backward.first().location, 0u);
            EXPECT_EQ(backward.last().end(), length);
            // Only the first page, laid out forward from 0, may reach into the next.
            for (int i = 1; i < backward.size(); ++i) {
                // When less than a page is left before the current one, the first page is laid out
                // forward from 0 and may overlap the second, as with the range from 0 to 22 in the
                // fixed-metric test. It must still leave no gap.
                if (i == 1) {
                    ASSERT_LE(backward[i].location, backward[i - 1].end());
                } else {
                    ASSERT_EQ(backward[i].location, backward[i - 1].end());
                }
            }
            // At this height the 2000-character limit decides alone, so the number of pages is the
            // length divided by 2000, rounded up: 6009 characters would give 4.
            if (s.size.height() > 10000) {
                EXPECT_EQ(forward.size(), int((length + 1999) / 2000));
            }
        }
    }
}
