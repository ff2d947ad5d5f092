// The road from the store front to reading, in the real window against the fixture
// service: a tile opens the novel's detail page, which shows its sections (information,
// actions with the audio edition, introduction and tags, comments, fans, may-like,
// author); "点击阅读" opens the reader through the hub, at the saved position (the
// shelf's reading positions), else at the first chapter. The fans
// ranking opens from the fans section and pages on as it scrolls; the may-like strip
// turns a page at a time under the finger. Leaves PNGs of the page (top, middle,
// comments, the strip's two pages) and of the ranking.

#include "AppWindowTestSupport.h"
#include "RecommendStripWindowSupport.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "ScreenshotPath.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookcaseService.h"
#include "detail/kit/NovelDetailRecommandView.h"
#include "detail/phone/NovelDetailActionTableViewCell.h"
#include "detail/phone/NovelDetailFansListTableViewCell.h"
#include "detail/phone/NovelDetailFansRankViewController.h"
#include "detail/phone/NovelDetailFansRankViewModel.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailTable.h"
#include "detail/phone/NovelDetailTitleTableViewCell.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/phone/NovelInfoTableViewCell.h"
#include "detail/phone/PublicDynamicSearchBuddyTableViewHeaderFooterView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "library/phone/CommendTileCell.h"
#include "library/phone/LibraryCommendPagerViewController.h"
#include "library/phone/LibraryPagerViewController.h"
#include "library/phone/LibraryViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "reader/engine/modes/PageTurnMode.h"
#include "reader/engine/pages/SinglePagerVieModel.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"

#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct DetailWindow : AppWindowTest {
    // What the hub was asked to open the reader with: the novel, and the chapter entry
    // the reader's position names at that moment.
    struct ReaderOpened {
        qint64 novelId = 0;
        qint64 articleId = 0;
    };
    QList<ReaderOpened> readers;

    void SetUp() override
    {
        AppWindowTest::SetUp();
        // The application's reader, with a note of what it was asked for.
        const auto reader = AppService::openers().novelReader;
        AppService::openers().novelReader = [this, reader](const std::shared_ptr<Book> &book) -> platform::ViewController * {
            if (!book)
                return nullptr;
            readers.append({book->_id, ReadingRecordService::sharedInstance().loadReadingRecord(*book)->articleId});
            return reader(book);
        };
    }

    platform::ViewController *top() const { return AppService::rootController()->topViewController(); }
    NovelDetailPhoneViewController *detailPage() const { return qobject_cast<NovelDetailPhoneViewController *>(top()); }

    void openFromStoreFront(qint64 novelId)
    {
        auto *root = qobject_cast<LibraryViewController *>(RootViewController::sharedInstance().currentViewController());
        ASSERT_NE(root, nullptr);
        auto *recommend = qobject_cast<LibraryCommendPagerViewController *>(root->libVC()->viewControllers().value(0));
        ASSERT_NE(recommend, nullptr);
        CommendNovelCollectionViewCell *tile = nullptr;
        ASSERT_TRUE(waitFor([&] {
            for (platform::CollectionViewCell *cell : recommend->collectionView()->visibleCells())
                if (auto *novel = dynamic_cast<CommendNovelCollectionViewCell *>(cell); novel && novel->novelId() == novelId)
                    tile = novel;
            return tile != nullptr;
        }));
        step(300ms);
        tap(centreOf(tile));
        ASSERT_TRUE(waitFor([&] { return detailPage() != nullptr; }));
        step(500ms);
        // Every section has what it waits for.
        NovelDetailViewModel *model = detailPage()->novelDetailViewModel();
        ASSERT_TRUE(
            waitFor([&] { return model->novel() && !model->authorNovels().isEmpty() && !model->mayLikeNovels().isEmpty(); }));
        step(300ms);
    }

    void scrollTo(qreal y)
    {
        QKTableView *table = detailPage()->mainTableView();
        table->setContentOffset(QPointF(0, std::min(y, table->maximumContentOffset().y())));
        step(300ms);
    }

    void signInWithPositions()
    {
        shelftest::signIn(server);
        BookShelfListViewModel shelf(BookShelfListViewModel::Favourites, nullptr);
        bool stored = false;
        shelf.interfaceResultSignal().subscribe([&](const QString &status) { stored = stored || status == "201"; });
        shelf.loadNovelViews();
        ASSERT_TRUE(waitFor([&] { return stored; }));
        // The pockets are known too, so the page shows at once whether the novel is kept.
        BookcaseService &bookcase = BookcaseService::sharedInstance();
        bookcase.loadPocket(true);
        ASSERT_TRUE(waitFor([&] {
            const auto kept = bookcase.listAllNovels();
            return std::any_of(kept.begin(), kept.end(), [](const auto &novel) { return novel && novel->novelId == 1001; });
        }));
    }
};

TEST_F(DetailWindow, ATileOpensTheDetailPageAndReadStartsAtTheSavedChapter)
{
    signInWithPositions();
    openFromStoreFront(1001);
    NovelDetailPhoneViewController *page = detailPage();
    NovelDetailViewModel *model = page->novelDetailViewModel();
    EXPECT_EQ(model->novelId(), 1001);
    ASSERT_TRUE(waitFor([&] { return model->hasAudio() && model->fansList().size() == 10 && model->shortCmtCount() == 3; }));
    page->mainTableView()->reloadData();
    step(300ms);
    EXPECT_EQ(page->topTitleLabel()->text(), QStringLiteral("星海拾光录"));
    EXPECT_TRUE(page->novelDetailActionTableViewCell()->audioEnterView()->isVisible());
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("detail_phone_top.png"))));

    scrollTo(330);
    EXPECT_GT(page->topTitleLabel()->alpha(), 0.99) << "the name shows once the information has scrolled away";
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("detail_phone_comments.png"))));
    scrollTo(760);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("detail_phone_middle.png"))));
    scrollTo(100000);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("detail_phone_bottom.png"))));
    scrollTo(0);

    tap(centreOf(page->novelInfoTableViewCell()->mainReadButton()));
    ASSERT_TRUE(waitFor([&] { return !readers.isEmpty(); }));
    ASSERT_EQ(readers.size(), 1);
    EXPECT_EQ(readers.first().novelId, 1001);
    EXPECT_EQ(readers.first().articleId, 102) << "the fixture's reading position of the novel";
    // The reader shows the chapter's text.
    ASSERT_TRUE(waitFor([&] {
        auto *reader = qobject_cast<ReaderViewController *>(top());
        auto *mode = reader ? dynamic_cast<PageTurnMode *>(reader->pagerVC()) : nullptr;
        if (!mode || mode->shownPages().isEmpty() || AppService::rootController()->isTransitioning())
            return false;
        const SinglePagerVieModel &shown = mode->shownPages().first()->singlePagerVieModel();
        return shown.articleId == 102 && shown.contentType == SinglePagerVieModel::TextPage && !shown.content.isEmpty();
    }));
    step(300ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("detail_phone_read.png"))));
}

// The page's top is the detail pattern, tiled, under the clear top bar.
TEST_F(DetailWindow, TheHeaderIsTheDetailPattern)
{
    openFromStoreFront(1001);
    NovelDetailPhoneViewController *page = detailPage();
    const QImage pattern = platform::imageNamed(QStringLiteral("detail_header_bg.png"));
    ASSERT_FALSE(pattern.isNull());
    const QBrush brush = page->headerBgView()->backgroundColor();
    ASSERT_EQ(brush.style(), Qt::TexturePattern);
    EXPECT_EQ(brush.textureImage().convertToFormat(QImage::Format_ARGB32), pattern.convertToFormat(QImage::Format_ARGB32));

    // Drawn: a strip of the top, right of the back button, shows the pattern's own colours.
    QSet<QRgb> patternColours;
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            patternColours.insert(pattern.pixel(x, y));
    const QImage shown = delegate.window()->grab().toImage();
    const QPoint origin = page->headerBgView()->mapTo(delegate.window(), QPoint(60, 0));
    QSet<QRgb> strip;
    for (int y = origin.y(); y < origin.y() + 16; ++y)
        for (int x = origin.x(); x < origin.x() + 64; ++x)
            strip.insert(shown.pixel(x, y));
    EXPECT_GT(strip.size(), 1) << "a pattern, not a flat colour";
    for (QRgb colour : strip)
        EXPECT_TRUE(patternColours.contains(colour)) << std::hex << colour;
    EXPECT_TRUE(delegate.window()->saveScreenshot(shotPath(QStringLiteral("detail_phone_header.png"))));
}

TEST_F(DetailWindow, ASignedNovelWearsTheOrangeBadgeAndAnOrdinaryOneNone)
{
    struct Row {
        qint64 novelId;
        bool badge;
        const char *picture;
    };
    for (const Row row :
         {Row{1001, true, "detail_phone_sign_signed.png"}, Row{1006, false, "detail_phone_sign_ordinary.png"}}) {
        SCOPED_TRACE(row.novelId);
        AppService::toOpenNovelDetailWithNovelId(row.novelId, 0, QString());
        ASSERT_TRUE(waitFor([&] {
            return detailPage() && detailPage()->novelDetailViewModel()->novelId() == row.novelId
                   && detailPage()->novelDetailViewModel()->novel() && !AppService::rootController()->isTransitioning();
        }));
        step(500ms);
        platform::Label *badge = detailPage()->novelInfoTableViewCell()->mainSignLabel();
        EXPECT_EQ(badge->isVisible(), row.badge);
        if (row.badge) {
            EXPECT_EQ(badge->text(), QStringLiteral("签约"));
            EXPECT_EQ(badge->backgroundColor().color(), QColor(255, 102, 0));
        }
        EXPECT_TRUE(saveShot(shotPath(QLatin1String(row.picture))));
    }
}

TEST_F(DetailWindow, WithoutASavedPositionReadStartsAtTheFirstChapter)
{
    openFromStoreFront(1003);
    // The page asked for the directory as it opened; the first chapter is known once it is in.
    Book book;
    book._id = 1003;
    book.novelId = 1003;
    ASSERT_TRUE(waitFor([&] { return ContentsService::sharedInstance().firstArticlesWithBook(book).has_value(); }));
    // Once no loading tip over the page takes the tap.
    tapFound([&]() -> QWidget * { return detailPage()->novelInfoTableViewCell()->mainReadButton(); });
    ASSERT_TRUE(waitFor([&] { return !readers.isEmpty(); }));
    EXPECT_EQ(readers.first().novelId, 1003);
    EXPECT_EQ(readers.first().articleId, 301);
}

TEST_F(DetailWindow, AnActionWhileSignedOutOpensTheLoginPage)
{
    openFromStoreFront(1001);
    NovelDetailActionTableViewCell *row = detailPage()->novelDetailActionTableViewCell();
    platform::CollectionViewCell *like = row->actionCollectionView()->cellForItemAtIndexPath(
        platform::IndexPath::forItem(1, 0));
    ASSERT_NE(like, nullptr);
    server.http().clearRequests();
    tap(centreOf(like));
    ASSERT_TRUE(waitFor([&] { return top() && top()->metaObject()->className() == QByteArray("PhoneLoginViewController"); }));
    for (const auto &request : server.http().requests())
        EXPECT_NE(request.method, QByteArray("POST")) << request.path.constData();
}

TEST_F(DetailWindow, TheFansRankingOpensFromTheFansSectionAndPagesOn)
{
    openFromStoreFront(1001);
    NovelDetailPhoneViewController *page = detailPage();
    // The fans section's title row, with its "more" link.
    scrollTo(600);
    NovelDetailTitleTableViewCell *title = nullptr;
    for (platform::TableViewCell *cell : page->mainTableView()->visibleCells())
        if (auto *row = dynamic_cast<NovelDetailTitleTableViewCell *>(cell); row && !row->moreFansLabel()->isHidden())
            title = row;
    ASSERT_NE(title, nullptr);
    tap(centreOf(title->moreFansLabel()));
    NovelDetailFansRankViewController *ranking = nullptr;
    ASSERT_TRUE(waitFor([&] { return (ranking = qobject_cast<NovelDetailFansRankViewController *>(top())) != nullptr; }));
    // Row ten shows on a phone, so the second page may be asked for as soon as the first is in.
    ASSERT_TRUE(waitFor([&] { return ranking->tableView()->numberOfRowsInSection(0) >= 20; }));
    step(500ms);
    PublicDynamicSearchBuddyTableViewHeaderFooterView *header = nullptr;
    for (auto *shown : ranking->tableView()->findChildren<PublicDynamicSearchBuddyTableViewHeaderFooterView *>())
        if (shown->isVisible())
            header = shown;
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("粉丝排行榜"));
    EXPECT_EQ(header->backgroundColor().color(), QColor::fromRgbF(0, 0, 1));
    EXPECT_EQ(header->contentView()->backgroundColor().color(), QColor::fromRgbF(1, 0.5, 0));
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("detail_fans_ranking_phone.png"))));

    // Scrolling to the end asks for the next page until a short one: 45 fans in three.
    ASSERT_TRUE(waitFor([&] {
        ranking->tableView()->setContentOffset(QPointF(0, ranking->tableView()->maximumContentOffset().y()));
        return ranking->tableView()->numberOfRowsInSection(0) == 45;
    }));
    step(300ms);
    int pages = 0;
    for (const auto &request : server.http().requests())
        pages += request.path == "/novels/1001/fans" && request.query().queryItemValue("size") == "20";
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(ranking->viewModel()->currentPage(), 2);
}

TEST_F(DetailWindow, TheMayLikeStripTurnsAPageAtATimeUnderTheFingerAndItsControlFollows)
{
    openFromStoreFront(1001);
    NovelDetailPhoneViewController *page = detailPage();
    const qint64 mayLike = std::min<qint64>(page->novelDetailViewModel()->mayLikeNovels().size(), 9);
    ASSERT_GT(mayLike, 3) << "the fixture's may-like list fills more than one page";
    MediaDetailRecommendTableViewCell *strip = recommendstrip::show(*this, page->mainTableView(),
                                                                    {int(NovelDetailTable::Section::MayLike), 1});
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->tiles().size(), mayLike);
    EXPECT_EQ(strip->pageControl()->numberOfPages(), (mayLike + 2) / 3);
    EXPECT_TRUE(recommendstrip::restsOn(strip, 0));
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("detail_phone_recommend.png"))));

    recommendstrip::swipe(*this, strip, true);
    ASSERT_TRUE(waitFor([&] { return recommendstrip::restsOn(strip, 1); }));
    step(300ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("detail_phone_recommend_page2.png"))));
    recommendstrip::swipe(*this, strip, false);
    ASSERT_TRUE(waitFor([&] { return recommendstrip::restsOn(strip, 0); }));

    // A tap on a tile of the second page opens that novel.
    recommendstrip::swipe(*this, strip, true);
    ASSERT_TRUE(waitFor([&] { return recommendstrip::restsOn(strip, 1); }));
    NovelDetailRecommandView *fourth = strip->tiles().at(3);
    tap(fourth);
    ASSERT_TRUE(
        waitFor([&] { return detailPage() && detailPage() != page && !AppService::rootController()->isTransitioning(); }));
    EXPECT_EQ(detailPage()->novelDetailViewModel()->novelId(), fourth->novelId());
}

} // namespace
