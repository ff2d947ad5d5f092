// The local text book's page source (decoded off the main thread, one continuous text)
// and the whole-chapter page source.

#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/pages/FlowContentProvider.h"
#include "reader/engine/pages/LocalContentProvider.h"

#include "FixedMetricLayoutEngine.h"
#include "TestSupport.h"

#include <QFile>
#include <QHash>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// With the fixed engine a line holds as many characters as the page is wide.
const QSizeF tenByTen(10, 100); // 100 characters a page

// Holds what a source under test points to: open() hands the source the address of `engine` and a
// lambda reading `tc` through `this`. The LocalBook therefore has to outlive its sources, which is
// why the tests declare it before them.
struct LocalBook {
    FixedMetricLayoutEngine engine;
    bool tc = false;

    // A book with a name but no chapters of its own: the pages built from it carry novel id -3,
    // article id 0 and the name in brackets as their title.
    static Book bookAt(const QString &path)
    {
        Book book;
        book._id = -3;
        book.local = 1;
        book.path = path;
        book.novelName = QStringLiteral("本地书");
        return book;
    }

    // The QFile goes out of scope on return, which flushes and closes it, so a source opened on
    // the returned path finds the whole content. The open is checked with EXPECT because a gtest
    // ASSERT cannot be used in a function that returns a value.
    static QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = testsupport::sandboxRoot() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // An empty `decode` falls back to the decoder of the default environment, so a test passes its
    // own only to force a result. The conversion to traditional characters is the identity here,
    // which keeps page texts comparable with the text written.
    std::unique_ptr<LocalContentProvider> open(const QString &path,
                                               std::function<std::optional<QString>(QByteArrayView)> decode = {})
    {
        LocalContentProvider::Environment env;
        env.engine = &engine;
        env.bodyAttributes = [] { return platform::TextAttributes(); };
        env.isTC = [this] { return tc; };
        env.convertToTraditional = [](const QString &text) { return text; };
        // The added line feed is why the tests expect a message page to hold its message followed
        // by a line feed.
        env.tipsContent = [](const QString &text) { return platform::AttributedString(text + QLatin1Char('\n')); };
        env.decode = decode ? decode : LocalContentProvider::defaultEnvironment().decode;
        auto source = std::make_unique<LocalContentProvider>(bookAt(path), env);
        return source;
    }

    // Waits for any state other than Decoding, so an unreadable file ends the wait as well; the
    // tests check afterwards which state it is. A failed ASSERT here leaves this helper but not
    // the calling test.
    static void waitDecoded(LocalContentProvider &source)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return source.state() != LocalContentProvider::State::Decoding; }));
    }
};

// The characters cycle through fifty consecutive ideographs, so a text shifted by a multiple of 50
// looks the same. That is why the tests compare ranges besides contents.
QString text(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'一' + i % 50);
    return s;
}

} // namespace

TEST(LocalContentProvider, TheBookIsDecodedOffTheMainThreadAndLoadingPagesStandInMeanwhile)
{
    LocalBook local;
    const QString path = LocalBook::write("book.txt", text(250).toUtf8());
    auto source = local.open(path);
    bool told = false;
    source->setLoadedHandler([&] { told = true; });
    // Nothing is decoded on the caller's turn: the page is a loading page at its position.
    ASSERT_EQ(source->state(), LocalContentProvider::State::Decoding);
    // Position 120 is no multiple of the page's 100 characters, which shows that a page starts
    // where it is asked for and is not moved to a page grid.
    auto loading = source->currentSinglePagerVieModelOf(0, 120, tenByTen);
    EXPECT_TRUE(loading->isLoading);
    EXPECT_EQ(loading->contentType, SinglePagerVieModel::LoadingPage);
    EXPECT_EQ(loading->range.location, 120u);
    EXPECT_EQ(loading->content.string(), LocalContentProvider::kLoadingMessage + QLatin1Char('\n'));
    // While the text is unknown there is no telling where a next page would start, so a loading
    // page has none.
    EXPECT_FALSE(source->nextSinglePagerVieModelOf(*loading));

    LocalBook::waitDecoded(*source);
    EXPECT_TRUE(told);
    EXPECT_EQ(source->state(), LocalContentProvider::State::Decoded);
    // The loading page's own position is what carries the reader to the real page: 120 plus 100
    // characters ends at 220 of 250, hence 120/250 = 48 % and 220/250 = 88 % below, and 30
    // characters are left for the last page.
    auto page = source->currentSinglePagerVieModelOf(0, qint64(loading->range.location), tenByTen);
    EXPECT_EQ(page->range, (TextRange{120, 100}));
    EXPECT_EQ(page->content.string(), text(250).mid(120, 100));
    EXPECT_EQ(page->length, 250u);
    EXPECT_EQ(page->title, QStringLiteral("[本地书]"));
    EXPECT_EQ(page->articleId, 0);
    EXPECT_EQ(page->novelId, -3);
    EXPECT_EQ(page->percent, QStringLiteral("48.00 % - 88.00 %"));
    auto last = source->nextSinglePagerVieModelOf(*page);
    EXPECT_EQ(last->range, (TextRange{220, 30}));
    EXPECT_FALSE(source->nextSinglePagerVieModelOf(*last));
}

TEST(LocalContentProvider, AFileThatCannotBeReadShowsAMessagePageInsteadOfEmptyPages)
{
    // The decoder given here refuses whatever it gets, so the first file fails in decoding
    // whatever its bytes are, while the second cannot be opened at all. Both must end in the same
    // state and the same page.
    LocalBook local;
    // Bytes no decoding takes, and a file that is not there.
    const auto undecodable = [](QByteArrayView) { return std::optional<QString>(); };
    for (const QString &path :
         QStringList{LocalBook::write("broken.txt", "\xff\xfe\xfd"), testsupport::sandboxRoot() + "/missing.txt"}) {
        auto source = local.open(path, undecodable);
        LocalBook::waitDecoded(*source);
        EXPECT_EQ(source->state(), LocalContentProvider::State::Unreadable) << path.toStdString();
        auto page = source->currentSinglePagerVieModelOf(0, 0, tenByTen);
        EXPECT_EQ(page->content.string(), LocalContentProvider::kUnreadableMessage + QLatin1Char('\n'));
        // The content type is the same as that of a page still loading, so isLoading is what tells
        // the two apart: nothing more will arrive for this one.
        EXPECT_FALSE(page->isLoading);
        EXPECT_EQ(page->contentType, SinglePagerVieModel::LoadingPage);
        EXPECT_EQ(page->percent, QStringLiteral("0%-100%"));
        EXPECT_EQ(page->title, QStringLiteral("[本地书]"));
        EXPECT_FALSE(source->nextSinglePagerVieModelOf(*page));
        EXPECT_FALSE(source->preventSinglePagerVieModelOf(*page));
    }
}

TEST(LocalContentProvider, Gb18030AndUtf16FilesOfOneTextGiveTheSamePages)
{
    LocalBook local;
    // Line feeds, a space and ideographs, 308 characters in all. The two files differ in their
    // bytes, so equal ranges show that positions count decoded characters and not bytes.
    const QString book = QStringLiteral("第一章 海\n") + text(300) + QStringLiteral("\n完");
    QStringEncoder gb("GB18030");
    // The UTF-16 file starts with a byte order mark; if the mark stayed in the decoded text, its
    // positions would be one ahead of the other file's.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    auto a = local.open(LocalBook::write("gb.txt", gb.encode(book)));
    auto b = local.open(LocalBook::write("u16.txt", utf16.encode(book)));
    LocalBook::waitDecoded(*a);
    LocalBook::waitDecoded(*b);
    ASSERT_EQ(a->state(), LocalContentProvider::State::Decoded);
    ASSERT_EQ(b->state(), LocalContentProvider::State::Decoded);
    auto pa = a->currentSinglePagerVieModelOf(0, 0, tenByTen);
    auto pb = b->currentSinglePagerVieModelOf(0, 0, tenByTen);
    while (pa && pb) {
        EXPECT_EQ(pa->range, pb->range);
        EXPECT_EQ(pa->content.string(), pb->content.string());
        pa = a->nextSinglePagerVieModelOf(*pa);
        pb = b->nextSinglePagerVieModelOf(*pb);
    }
    // The loop stops as soon as one book runs out of pages, so both have to be at their end here,
    // or one had pages the other lacked.
    EXPECT_FALSE(pa);
    EXPECT_FALSE(pb);
}

TEST(LocalContentProvider, GoingBackTakesTheWindowOf1500CharactersBeforeThePage)
{
    LocalBook local;
    auto source = local.open(LocalBook::write("long.txt", text(4000).toUtf8()));
    LocalBook::waitDecoded(*source);
    // A page large enough for 1500 characters: the page before starts 1500 earlier.
    const QSizeF large(100, 1000);
    struct Case {
        qint64 from;
        TextRange previous;
    };
    // From 3000 the window reaches back to 1500. From 700 it stops at the start of the text, and
    // the page found is filled forward from 0 to its 1500 characters, so it overlaps the page it
    // was asked from.
    for (const Case &c : {Case{1500, {0, 1500}}, Case{3000, {1500, 1500}}, Case{700, {0, 1500}}}) {
        auto page = source->currentSinglePagerVieModelOf(0, c.from, large);
        auto previous = source->preventSinglePagerVieModelOf(*page);
        ASSERT_TRUE(previous);
        EXPECT_EQ(previous->range, c.previous) << c.from;
        EXPECT_EQ(previous->content.string(), text(4000).mid(int(c.previous.location), int(c.previous.length)));
    }
    EXPECT_FALSE(source->preventSinglePagerVieModelOf(*source->currentSinglePagerVieModelOf(0, 0, large)));
    // A position past the end: an empty page, and the page before it ends at the end
    // (the band's top falls between two lines, so the line it touches is left out).
    auto beyond = source->currentSinglePagerVieModelOf(0, 5000, tenByTen);
    EXPECT_EQ(beyond->range, (TextRange{5000, 0}));
    // Ten lines of ten before 4000 would begin at 3900; without the line at the top the page
    // begins at 3910 and holds 90.
    EXPECT_EQ(source->preventSinglePagerVieModelOf(*beyond)->range, (TextRange{3910, 90}));
}

namespace {

// A chapter store in memory that answers from its lists and notes what it is asked to load. A
// fetch is recorded but never delivers a text, so a chapter added without one stays in its waiting
// state for the whole test.
class ChapterStore : public OnlineContentStore {
public:
    // The order of adding is the reading order that the source takes its neighbours from.
    QList<Article> articles;
    QHash<qint64, ArticleContent> contents;
    QList<qint64> fetched;
    QList<qint64> preloaded;

    std::optional<Article> articleWithId(qint64 id) override
    {
        for (const Article &article : articles)
            if (article._id == id)
                return article;
        return std::nullopt;
    }
    std::optional<ArticleContent> articleContentWithId(qint64 id) override
    {
        return contents.contains(id) ? std::optional<ArticleContent>(contents.value(id)) : std::nullopt;
    }
    // The book's id is ignored: the store holds the chapters of a single book.
    QList<Article> articlesWithBook(qint64) override { return articles; }
    void fetchArticleContent(const Article &article) override { fetched << article._id; }
    void loadBothSidesArticleContentsOf(const Article &article, const QList<Article> &) override
    {
        preloaded << article._id;
    }
    QString tcContent(ArticleContent &) override { return {}; }

    // `stored` decides whether the chapter has a text at once; `isVip` and `due` make it one that
    // has to be paid for. The book id 7 matches the book in the test below.
    void add(qint64 id, bool stored, qint64 isVip = 0, qint64 due = 0)
    {
        Article article;
        article._id = id;
        article.bookId = 7;
        article.title = QStringLiteral("第%1章").arg(id);
        article.isVip = isVip;
        article.needFireMoney = due;
        articles << article;
        if (stored) {
            ArticleContent content;
            content._id = id;
            content.content = QStringLiteral("正文");
            contents.insert(id, content);
        }
    }
};

} // namespace

TEST(FlowContentProvider, OnePagePerChapterWithNeighboursInReadingOrder)
{
    ChapterStore store;
    store.add(1, true);
    store.add(2, false);
    store.add(3, false, 1, 30);
    Book book;
    book._id = 7;
    book.novelName = QStringLiteral("书");
    OnlineContentProvider::Environment env;
    env.store = &store;
    env.bodyAttributes = [] { return platform::TextAttributes(); };
    env.titleAttributes = [] { return platform::TextAttributes(); };
    env.isTC = [] { return false; };
    // Left untranslated, so the messages on the pages can be compared literally.
    env.localString = [](const QString &text) { return text; };
    FlowContentProvider source(book, env);

    // Position 999 lies far beyond this short chapter, yet the page starts at 0: with one page per
    // chapter the position asked for does not matter.
    auto first = source.currentSinglePagerVieModelOf(1, 999, {300, 400});
    EXPECT_EQ(first->title, QStringLiteral("第1章[书]"));
    // A stored chapter is one page holding all of its text.
    EXPECT_TRUE(first->content.string().endsWith(QStringLiteral("正文")));
    EXPECT_EQ(first->contentType, SinglePagerVieModel::TextPage);
    EXPECT_EQ(first->range.location, 0u);
    EXPECT_EQ(first->range.length, quint64(first->content.length()));
    EXPECT_FALSE(first->isLoading);
    // Building the page also asks the store to load the chapters around it.
    EXPECT_EQ(store.preloaded, QList<qint64>{1});
    EXPECT_FALSE(source.preventSinglePagerVieModelOf(*first));

    auto second = source.nextSinglePagerVieModelOf(*first);
    EXPECT_EQ(second->articleId, 2);
    EXPECT_EQ(second->content.string(), QStringLiteral("第2章\n正在读取正文数据，请稍候..."));
    EXPECT_EQ(second->percent, QStringLiteral("0% - 100%"));
    // Waiting for its text: the mode's poll rebuilds it once the text is stored.
    EXPECT_TRUE(second->isLoading);
    // The stored first chapter caused no fetch; building the page of the second, which has no
    // text, asked for it once.
    EXPECT_EQ(store.fetched, QList<qint64>{2});

    auto third = source.nextSinglePagerVieModelOf(*second);
    EXPECT_EQ(third->title, QStringLiteral("【VIP】第3章[书]"));
    // The VIP chapter without a text shows its title alone, without the waiting message of the
    // second chapter.
    EXPECT_EQ(third->content.string(), QStringLiteral("第3章\n"));
    EXPECT_FALSE(source.nextSinglePagerVieModelOf(*third));
    // Going back from the last chapter leads to the waiting one: a chapter without its text is not
    // skipped.
    EXPECT_EQ(source.preventSinglePagerVieModelOf(*third)->articleId, 2);
}
