// The store front's cells, section views and carousel without the window: badges, tags,
// scores, the navigation kinds, reuse, banner taps by page, the carousel's turning, the
// web-address check, and cover files named by digest.

#include "HeldDecodeBudget.h"
#include "ScreenshotPath.h"
#include "StoreFrontTestSupport.h"
#include "TestHttpServer.h"
#include "TestPictures.h"

#include "BookShelf/ShelfRecords.h"
#include "data/api/HttpClientResponse.h"
#include "foundation/lists/LibraryCommendPagerFooterView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/PageDotsView.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "foundation/widgets/StoreFrontStyle.h"
#include "library/phone/CommendHeaderCollectionReusableView.h"
#include "library/phone/CommendTileCell.h"
#include "library/phone/LibraryCommendNavCollectionViewCell.h"
#include "library/phone/LibraryCommendPagerViewController.h"
#include "library/phone/LibraryCommendPagerViewModel.h"
#include "library/phone/LibraryNovelCollectionViewCell.h"
#include "library/phone/LibrarySelectionCommendPagerViewController.h"
#include "library/phone/LibrarySelectionCommendPagerViewModel.h"
#include "library/phone/LibraryViewModel.h"
#include "library/phone/NovelCoverLoader.h"
#include "library/phone/StoreFrontNavigation.h"
#include "library/phone/TopPushCollectionReusableView.h"
#include "library/phone/TopPushCollectionViewCell.h"
#include "library/records/NovelCoverFile.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/PictureDecoding.h"
#include "reader/engine/data/PrefetchImageService.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"
#include "shell/views/LibCommendCollectionViewCell.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <thread>

using namespace storefronttest;
using Action = TopPushCollectionReusableView::BannerAction;

namespace {

// Channel 0 leads only forward to 1 and channel 1 only back to 0. The sub-channel left behind does
// not matter: from (0, 5) and from (1, 3) the answer lands on sub-channel 0. Past either end the
// answer is an empty map, so a caller has to test for that before reading an index from it.
TEST(ChannelState, OnlyTheTwoChannelsAreNeighbours)
{
    LibraryViewModel model;
    int told = 0;
    model.updateChannelIndexSignal().subscribe([&](bool) { ++told; });
    EXPECT_TRUE(model.preventChannelIndex(0, 0).isEmpty());
    EXPECT_EQ(model.nextChannelIndex(0, 5), (QVariantMap{{"channelIndex", 1}, {"subChannelIndex", 0}}));
    EXPECT_EQ(model.preventChannelIndex(1, 3), (QVariantMap{{"channelIndex", 0}, {"subChannelIndex", 0}}));
    EXPECT_TRUE(model.nextChannelIndex(1, 0).isEmpty());
    // A fresh model already stands at (0, 0), so choosing it again tells nobody. Of the two equal
    // calls that follow, the first is a change and the second is not, which leaves the count at 1.
    model.changeChannelIndex(0, 0);
    EXPECT_EQ(told, 0);
    model.changeChannelIndex(1, 0);
    model.changeChannelIndex(1, 0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(model.channelIndex(), 1u);
}

// An empty picture name means the row shows no badge, as for a missing status and for the ordinary
// one. The language is tried both ways for the contract status, which has a picture for each.
TEST(NovelRow, TheContractBadgeFollowsTheStateAndTheLanguage)
{
    struct Row {
        QString status;
        bool tc;
        const char *picture;
    };
    // The last row holds a status with no case of its own: it falls to the contract picture, not
    // to no badge.
    const Row rows[] = {{QString(), false, ""},
                        {QStringLiteral("普通"), false, ""},
                        {QStringLiteral("VIP"), false, "signbg1.png"},
                        {QStringLiteral("签约"), false, "signbg2.png"},
                        {QStringLiteral("签约"), true, "signbg2-tc.png"},
                        {QStringLiteral("其他"), false, "signbg2.png"}};
    for (const Row &row : rows)
        EXPECT_EQ(LibraryNovelCollectionViewCell::signImageNameFor(row.status, row.tc), QLatin1String(row.picture))
            << row.status.toStdString();
}

// Scores run over a scale of ten and are shown as a share of the star view's width, held between
// nothing and the whole of it.
TEST(NovelRow, TagsScoreAndAReusedRowWithoutABadge)
{
    EXPECT_EQ(LibraryNovelCollectionViewCell::tagsText({"冒险", "海洋", "成长"}), QStringLiteral("冒险  /  海洋  /  成长"));
    EXPECT_EQ(LibraryNovelCollectionViewCell::tagsText({"冒险"}), QStringLiteral("冒险"));
    EXPECT_EQ(LibraryNovelCollectionViewCell::tagsText({}), QLatin1String(""));

    LibraryNovelCollectionViewCell cell;
    cell.setFrame(QRectF(0, 0, 375, LibraryNovelCollectionViewCell::rowHeight));
    cell.fillDate({{"novelId", 1001},
                   {"novelName", "星海拾光录"},
                   {"authorName", "岚川"},
                   {"signStatus", "VIP"},
                   {"point", 7.5},
                   {"expand", QVariantMap{{"typeName", "奇幻"}, {"tags", QVariantList{"冒险"}}}}});
    EXPECT_EQ(cell.novelId(), 1001);
    // The type name comes from the nested "expand" map and is joined to the author in one label.
    EXPECT_EQ(cell.authorNameLabel()->text(), QStringLiteral("岚川 / 奇幻"));
    EXPECT_FALSE(cell.signImageView()->isHidden());
    EXPECT_TRUE(cell.signLabel()->isHidden());
    // 7.5 of 10 fills 0.75 of the width. The tolerance of one point leaves room for rounding in
    // the layout.
    const qreal full = cell.starView()->frame().width();
    EXPECT_NEAR(cell.starView()->starForegroundView()->frame().width(), full * 0.75, 1);

    // The next record has no "signStatus", so the VIP badge of the first would still show if
    // neither the reuse nor the filling cleared it.
    cell.prepareForReuse();
    // 12 is past the end of the scale and must stop at the full width, not draw stars beyond the
    // view.
    cell.fillDate({{"novelId", 1002}, {"novelName", "机械心脏"}, {"point", 12}});
    EXPECT_TRUE(cell.signImageView()->isHidden());
    EXPECT_TRUE(cell.signImageName().isEmpty());
    EXPECT_NEAR(cell.starView()->starForegroundView()->frame().width(), full, 1);
    // Filled again without a reuse in between: the new score alone decides the width, and a
    // negative one gives an empty row of stars.
    cell.fillDate({{"novelId", 1003}, {"point", -1}});
    EXPECT_NEAR(cell.starView()->starForegroundView()->frame().width(), 0, 0.5);
}

TEST(NewestCard, TheCoverWaitsOnTheNewestPagesPlaceholder)
{
    // A missing resource would give a null image, and two null images compare equal, so the checks
    // below would pass without a placeholder at all.
    const QImage placeholder = platform::imageNamed(QStringLiteral("novel_cover_default_bg.png"));
    ASSERT_FALSE(placeholder.isNull());
    // The two placeholders have to differ, or the comparisons below could not tell which of them
    // the card took.
    EXPECT_NE(placeholder, StoreFrontStyle::defaultCover());
    LibNewestCollectionViewCell card;
    EXPECT_EQ(card.coverImageView()->image(), placeholder);
    // Nothing is expected to answer on port 1 of the local machine, so no cover arrives and the
    // placeholder can be seen as it waits.
    card.configCollectionCell({{"novelId", 1001}, {"novelName", "星海拾光录"}, {"novelCover", "http://127.0.0.1:1/none.jpg"}});
    EXPECT_EQ(card.coverImageView()->image(), placeholder) << "until the picture is in";
    card.prepareForReuse();
    EXPECT_EQ(card.coverImageView()->image(), placeholder);
}

// The first row of a label's picture (transparent where it draws nothing) holding ink;
// -1 for none.
static int firstInkedRow(const QImage &image)
{
    // Rows are scanned from the top, so the first hit is the highest ink in the picture whatever
    // its column.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The threshold, 96 of 255, passes over the faint edge of a smoothed glyph, which
            // would otherwise count as ink a row too early.
            if (image.pixelColor(x, y).alpha() > 96)
                return y;
        }
    }
    return -1;
}

// The top-push card: title and author in their 15-point boxes, the introduction running
// from the top of its box with no ellipsis when it goes on past it.
TEST(TopPushCard, TheIntroductionStartsAtTheTopOfItsBoxAndIsCutWithoutAnEllipsis)
{
    const qreal s = platform::Device::screenSize().width();
    TopPushCollectionViewCell card;
    card.setFrame(QRectF(0, 0, s, 140));
    // The text starts at 112 and leaves 10 points at the right: on a screen 375 wide the box is
    // 253 wide and ends at 365.
    EXPECT_EQ(card.bookLabel()->frame(), QRectF(112, 10, s - 122, 15));
    EXPECT_EQ(card.authorNameLabel()->frame(), QRectF(112, 35, s - 122, 15));

    card.fillDate({{"novelId", 1001},
                   {"novelName", "星海拾光录"},
                   {"authorName", "远帆"},
                   {"expand", QVariantMap{{"intro", "一艘船，一段旅程。"}}}});
    // The first line's glyphs start about 2 points under the box's top (the CJK line's
    // room above them), not in its middle.
    const int top = firstInkedRow(card.introTextView()->snapshot());
    // A label that drew nothing gives -1, which would satisfy the upper bound below, so it is
    // ruled out first.
    ASSERT_GE(top, 0);
    EXPECT_LE(top, 4);

    // A long introduction shows the lines its box holds, the last one as the layout broke
    // it: the same picture as the text of just those lines.
    const QString longIntro = QString(400, QChar(u'国'));
    // The 400 characters have to outgrow the box: there must be something to cut, and the search
    // below ends only when one more character no longer fits.
    card.fillIntro(longIntro);
    const QImage cut = card.introTextView()->snapshot();
    const QSizeF box = card.introTextView()->frame().size();
    // The measuring uses the label's own attributes, since another font or line spacing would
    // break the lines elsewhere and find a different cut.
    const platform::TextAttributes attributes = card.introTextView()->attributedText()->attributesAt(0);
    // Gives the height that the first `characters` characters take when they are wrapped at the
    // box's width.
    const auto measured = [&](int characters) {
        return platform::TextMeasure::boundingSize(platform::AttributedString(longIntro.left(characters), attributes),
                                                   box.width())
            .height();
    };
    // Finds the longest beginning of the text that still fits, one character at a time. The half
    // point of slack keeps a fractional height from losing a line that is really shown.
    int whole = 1;
    while (measured(whole + 1) <= box.height() + 0.5)
        ++whole;
    // Filled with just the characters that fit, the label has nothing to cut. An ellipsis in the
    // earlier picture would have taken the place of glyphs at the end, and the two pictures would
    // differ.
    card.fillIntro(longIntro.left(whole));
    EXPECT_EQ(card.introTextView()->snapshot(), cut) << "the last line shown ends without an ellipsis";
}

// A tile's title longer than its lines is cut where the lines end, with no ellipsis.
TEST(CommendTile, ALongTitleIsCutWithoutAnEllipsis)
{
    CommendNovelCollectionViewCell tile;
    tile.setFrame(QRectF(0, 0, 81, 170));
    const QString title = QString(60, QChar(u'国'));
    tile.fillName(title);
    const QImage cut = tile.novelNameLabel()->snapshot();
    const qreal width = tile.novelNameLabel()->frame().width();
    // The font is read back from the filled label, so the title must be set before this line.
    const QFont font = tile.novelNameLabel()->attributedText()->attributesAt(0).font.value();
    // The same search as for the introduction, here with the font alone: it stops at the last
    // character that the label's height has room for.
    int whole = 1;
    while (platform::TextMeasure::boundingSize(title.left(whole + 1), font, width).height()
           <= tile.novelNameLabel()->frame().height() + 0.5)
        ++whole;
    ASSERT_LT(whole, title.size());
    tile.fillName(title.left(whole));
    EXPECT_EQ(tile.novelNameLabel()->snapshot(), cut);
}

// Kinds run from 0 to 5, and the position in the two arrays is the kind, so their order must match
// the cell's.
TEST(NavigationCell, SixKindsAndNothingForOthers)
{
    const char *titles[] = {"轻小说", "有声", "漫画", "排行", "日轻", "分类"};
    // These are private-use code points, which have no meaning as text; they are compared as
    // characters because their look depends on the font.
    const char16_t icons[] = {0xE973, 0xE941, 0xE963, 0xE91E, 0xE957, 0xE902};
    LibraryCommendNavCollectionViewCell cell;
    for (int kind = 0; kind < 6; ++kind) {
        // One cell serves all the kinds in turn, as it would in a scrolled list, so anything left
        // over from the kind before would show up here.
        cell.prepareForReuse();
        cell.configCellDataWithType(kind);
        EXPECT_EQ(cell.titleLabel()->text(), QString::fromUtf8(titles[kind]));
        EXPECT_EQ(cell.iconLabel()->text(), QString(QChar(icons[kind])));
    }
    // The loop has ended on kind 5, so this is the background of the last kind.
    EXPECT_EQ(cell.iconLabel()->backgroundColor().color(), QColor(191, 74, 193));
    // Kind 6 is the first one past the end. After a reuse it must leave both labels empty, not
    // keep the texts of kind 5.
    cell.prepareForReuse();
    cell.configCellDataWithType(6);
    EXPECT_TRUE(cell.titleLabel()->text().isEmpty());
    EXPECT_TRUE(cell.iconLabel()->text().isEmpty());
}

// Section views are handed from one section to another, so what one section set has to be undone
// before the next one uses the view.
TEST(SectionViews, AReusedHeaderHidesItsMoreButtonAndAFooterComesBackGrey)
{
    CommendHeaderCollectionReusableView header;
    header.tapMoreButton(); // no action: nothing happens
    int more = 0;
    // The button is shown by hand first, so that finding it hidden after the reuse is the work of
    // prepareForReuse().
    header.moreButton()->setHidden(false);
    header.setMoreBlock([&](CommendHeaderCollectionReusableView *) { ++more; });
    header.moreButton()->sendTouchUpInside();
    EXPECT_EQ(more, 1);
    header.prepareForReuse();
    EXPECT_TRUE(header.moreButton()->isHidden());
    // The reuse also drops the action: a tap that still reached the old block would raise the
    // count to 2 and act for a section the header no longer belongs to.
    header.tapMoreButton();
    EXPECT_EQ(more, 1);

    LibraryCommendPagerFooterView footer;
    // The second style hides both lines and turns the footer white. A footer reused from it must
    // return to the grey one with its lines, because a section of the plain style does not set
    // them itself here.
    footer.configStyle2();
    EXPECT_TRUE(footer.line1View()->isHidden());
    EXPECT_EQ(footer.backgroundColor().color(), QColor(Qt::white));
    footer.prepareForReuse();
    EXPECT_FALSE(footer.line1View()->isHidden());
    EXPECT_FALSE(footer.line2View()->isHidden());
    EXPECT_EQ(footer.backgroundColor().color(), QColor(240, 240, 240));
}

// What a banner opens depends on its type and, for web types, also on the content type and on
// whether it stands in the top-push strip.
TEST(Carousel, BannerKindsByPage)
{
    struct Row {
        const char *type;
        qint64 contentType;
        bool topPush;
        Action action;
    };
    // "iosweb" opens a page with content type 2, and with 1 outside the top-push strip, but not
    // with 1 inside it. "web" is the reverse for content type 1: it opens inside the strip and not
    // outside. Other types, such as "androidweb", give None, so a tap on them opens nothing.
    const Row rows[] = {
        {"novel", 2, false, Action::Novel},     {"album", 1, true, Action::Album},     {"comic", 2, false, Action::Comic},
        {"iosweb", 2, false, Action::WebPage},  {"iosweb", 1, false, Action::WebPage}, {"iosweb", 1, true, Action::None},
        {"web", 1, true, Action::WebPage},      {"web", 2, false, Action::None},       {"web", 1, false, Action::None},
        {"androidweb", 2, false, Action::None}, {"unknown", 1, false, Action::None},
    };
    for (const Row &row : rows)
        EXPECT_EQ(TopPushCollectionReusableView::bannerAction(QString::fromLatin1(row.type), row.contentType, row.topPush),
                  row.action)
            << row.type << " " << row.contentType << " " << row.topPush;
}

TEST(Carousel, EmptyStripShowsNoDotsAndDoesNotTurn)
{
    TopPushCollectionReusableView header;
    header.setFrame(QRectF(0, 0, 375, 144));
    header.bindSelectionViewModel(std::make_shared<LibrarySelectionCommendPagerViewModel>());
    // Turning to the next page has to cope with a page count of zero: there is no first page to
    // wrap to, and the strip stays where it is.
    header.flipNext();
    EXPECT_EQ(header.pageControl()->numberOfPages(), 0);
    EXPECT_EQ(header.collectionView()->contentOffset(), QPointF(0, 0));
}

// Only the scheme, host and port of an address are held against the service's base address; the
// path, such as "/v1" here, plays no part.
TEST(WebAddresses, OnlyHttpsOnTheServicesOwnHostOpen)
{
    const QString base = QStringLiteral("https://api.example.test/v1");
    struct Row {
        const char *address;
        bool allowed;
    };
    // The host is compared without regard to case and as a whole, so a longer host that merely
    // begins with the service's name is refused. Writing out port 443 changes nothing, as it is
    // the default for https. An address with a user name, without a scheme or with nothing in it
    // is refused too.
    const Row rows[] = {
        {"https://api.example.test/h5/ios/event.html", true},
        {"HTTPS://API.EXAMPLE.TEST/pages/a.html?x=1", true},
        {"https://api.example.test:443/a", true},
        {"http://api.example.test/a", false},
        {"https://api.example.test:8443/a", false},
        {"https://evil.example/a", false},
        {"https://api.example.test.evil.example/a", false},
        {"https://user:pw@api.example.test/a", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"//api.example.test/a", false},
        {"", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(StoreFrontNavigation::isAllowedWebAddress(QString::fromUtf8(row.address), base), row.allowed) << row.address;
    // A service on a port of its own admits only that port.
    EXPECT_TRUE(StoreFrontNavigation::isAllowedWebAddress("https://h.test:8443/a", "https://h.test:8443"));
    // Without a port an https address means 443, which is not the 8443 of this service.
    EXPECT_FALSE(StoreFrontNavigation::isAllowedWebAddress("https://h.test/a", "https://h.test:8443"));
    // A plain-http service still admits only https pages of its host.
    EXPECT_FALSE(
        StoreFrontNavigation::isAllowedWebAddress("http://127.0.0.1:5000/pages/event.html", "http://127.0.0.1:5000"));
}

TEST(CoverFile, IsNamedByTheDigestOfTheWholeAddressInsideTheNovelsFolder)
{
    Novel novel;
    novel.novelId = 1001;
    // The ".." parts would lead out of the cache folder if the address were used as a path. Only
    // its digest goes into the name, so the file stays directly in folder 1001.
    novel.novelCover = QStringLiteral("https://img.example/covers/../../../../escape/cover.jpg");
    const QString path = NovelCoverFile::path(novel);
    const QString folder = QDir(PrefetchImageService::sharedInstance().cacheRootDir()).filePath("1001");
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_FALSE(path.contains(QLatin1String("cover.jpg")));
    // The same novel with another address that also ends in "cover.jpg". The names must differ, or
    // a novel given a new cover would keep showing the old file.
    Novel other = novel;
    other.novelCover = QStringLiteral("https://img.example/other/cover.jpg");
    EXPECT_NE(NovelCoverFile::path(other), path);

    const QByteArray picture = testsupport::flatPng(QSize(20, 25), Qt::red);
    // The order matters: empty bytes are refused and leave no file behind, the first real picture
    // is written, and a later one is refused because the file is there already.
    EXPECT_FALSE(NovelCoverFile::saveNovelCoverImage(novel, QByteArray()));
    EXPECT_TRUE(NovelCoverFile::saveNovelCoverImage(novel, picture));
    EXPECT_FALSE(NovelCoverFile::saveNovelCoverImage(novel, testsupport::flatPng(QSize(30, 30)))); // kept once
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), picture) << "kept as it came";
    // A novel without a cover address has no path at all, so a caller must expect an empty string
    // here.
    Novel without;
    EXPECT_TRUE(NovelCoverFile::path(without).isEmpty());
}

// Only a cover the views decode scaled, of a size a cover is shown at, is kept.
TEST(CoverFile, KeepsOnlyPicturesWithinItsBounds)
{
    // One photo of 300 x 400 serves the accepted case and the damaged one, so the size cannot be
    // what sets them apart.
    QImage photo(300, 400, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QByteArray cutShort = testsupport::encodedPicture(photo, "JPEG");
    // Half of the file is left: the header still states a good size, and only decoding the picture
    // shows that its data ends early.
    cutShort.chop(cutShort.size() / 2);
    // Bytes past the bound, in a PNG that states a small size.
    QByteArray heavy = testsupport::flatPng(QSize(300, 400));
    // The filling alone is as long as the limit, so together with the PNG before it the total is
    // past the limit however small the PNG is.
    heavy.append(QByteArray(NovelCoverFile::kMaximumBytes, '\0'));
    // The GIF has the same size as the accepted PNG, so its format is what refuses it. The large
    // PNG comes to 4000 x 3001 = 12,003,000 pixels, and the JPEG only declares its 400 million, so
    // it has to be refused by what its header says.
    const struct {
        const char *name;
        QByteArray picture;
        bool kept;
    } cases[] = {
        {"jpeg", testsupport::encodedPicture(photo, "JPEG"), true},
        {"png", testsupport::flatPng(QSize(300, 400)), true},
        {"nothing", QByteArray(), false},
        {"no picture", QByteArray("<html>not found</html>"), false},
        {"gif", testsupport::flatGif(QSize(300, 400), QSize(300, 400)), false},
        {"too many pixels", testsupport::flatPng(QSize(4000, 3001)), false},
        {"jpeg declaring a huge size", testsupport::jpegDeclaring(QSize(20000, 20000)), false},
        {"cut short", cutShort, false},
        {"too many bytes", heavy, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NovelCoverFile::isKeepable(c.picture), c.kept) << c.name;
}

// Each test gets a fixture object of its own, so its server starts with no requests recorded and
// the counts below are those of one test.
struct Covers : ::testing::Test {
    fixture::FixtureServer server;
    void SetUp() override { useFixture(server); }
};

TEST_F(Covers, ANovelCoverIsDownloadedOnceThenReadFromItsFile)
{
    const QVariantMap item{{"novelId", 1001},
                           {"novelName", "星海拾光录"},
                           {"novelCover", QString(server.baseUrl().toString() + "/covers/1001.png")}};
    CommendNovelCollectionViewCell first;
    first.setFrame(QRectF(0, 0, 81, 160));
    first.fillDate(item);
    // The file is the last thing to wait for: once it exists, the download is over and the count
    // taken next is settled.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return QFileInfo::exists(NovelCoverFile::path(NovelRecord::build(item))); }, 10000));
    const int downloads = countOf(server, "GET /covers/1001.png");
    EXPECT_EQ(downloads, 1);
    // Both of the image loader's own stores, memory and disk, are emptied for this address. That
    // leaves the novel's cover file as the one place to find the picture without a download.
    CoverImageLoader::clearMemory();
    QFile::remove(CoverImageLoader::cacheFilePath(item.value("novelCover").toString()));

    CommendNovelCollectionViewCell second;
    second.fillDate(item);
    // Checked straight after filling, before the event loop turns, so the picture has to be there
    // at once.
    EXPECT_FALSE(second.novelCoverImage()->image().isNull());
    testsupport::spinEventLoop(100); // nothing is downloaded within this time
    EXPECT_EQ(countOf(server, "GET /covers/1001.png"), downloads);
}

// A kept cover decoded whole (a progressive JPEG) while decodes elsewhere hold the memory
// for it (here for a second): the shelf's turn does not wait, the placeholder shows
// meanwhile, and a worker decodes the kept file once the memory is free; nothing is
// downloaded.
TEST_F(Covers, AKeptCoverTheMainThreadCannotDecodeNowIsDecodedOnAWorker)
{
    const QVariantMap item{{"novelId", 1001},
                           {"novelName", "星海拾光录"},
                           {"novelCover", QString(server.baseUrl().toString() + "/covers/1001.png")}};
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    // The cover is put in place before the view asks for it, under the path that the item's own id
    // and address lead to.
    ASSERT_TRUE(NovelCoverFile::saveNovelCoverImage(NovelRecord::build(item), testsupport::progressiveJpeg(photo)));
    // At 9 x 12 the placeholder has a size that the decoded cover cannot share, so the size alone
    // tells which of them is shown.
    QImage placeholder(9, 12, QImage::Format_RGB32);
    placeholder.fill(Qt::gray);
    platform::ImageView view;
    view.setFrame(QRectF(0, 0, 90, 120));
    testsupport::HeldDecodeBudget budget;
    NovelCoverLoader::load(&view, item, placeholder);
    // Taken while the memory is still held, so it shows what load() itself left in the view. After
    // release() a worker could already have replaced it.
    const QSize shownAtOnce = view.image().size();
    budget.release();
    EXPECT_EQ(shownAtOnce, placeholder.size()) << "the main thread waited for the memory";
    ASSERT_TRUE(testsupport::waitUntil([&] { return view.image().size() != placeholder.size(); }, 10000));
    const int ratio = int(view.devicePixelRatioF());
    // The picture is scaled to cover the view, not to fit in it: 120 / 300 = 0.4 turns 400 x 300
    // into 160 x 120, wider than the view's 90. Fitting would have given a width of 90. The
    // device's pixel ratio multiplies both sides.
    EXPECT_EQ(view.image().size(), QSize(160, 120) * ratio);
    EXPECT_EQ(countOf(server, "GET /covers/1001.png"), 0);
}

// The tablet recommend page's cover cell has no placeholder: its cover's place is empty
// until the picture comes, and a reused cell does not keep the earlier novel's cover.
TEST_F(Covers, ATabletRecommendCoverIsEmptyUntilItsPictureComes)
{
    LibCommendCollectionViewCell cell;
    cell.setFrame(QRectF(0, 0, 136, 210));
    EXPECT_TRUE(cell.coverImageView()->image().isNull());
    cell.setContent(QStringLiteral("星海拾光录"), QStringLiteral("http://127.0.0.1:1/none.jpg"));
    EXPECT_TRUE(cell.coverImageView()->image().isNull()) << "until the picture is in";
    cell.prepareForReuse();
    cell.setContent(QStringLiteral("机械心脏"), server.baseUrl().toString() + "/covers/1002.png");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !cell.coverImageView()->image().isNull(); }, 10000));
    // The second reuse happens with a real cover in place. If it stayed, the next novel would show
    // it until its own came.
    cell.prepareForReuse();
    EXPECT_TRUE(cell.coverImageView()->image().isNull());
}

// A banner of 828 x 320 in a cell of 375 x 180: the picture view takes the whole cell and
// fits the banner inside it, whole and centred, white above and below.
TEST_F(Covers, ABannerIsFittedIntoItsCellWhole)
{
    TopPushHomePushCollectionViewCell cell;
    cell.setFrame(QRectF(0, 0, 375, 180));
    cell.fillDate({{"imgUrl", QString(server.baseUrl().toString() + "/banners/sea.png")}, {"link", "1001"}, {"type", "novel"}});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !CoverImageLoader::isLoading(cell.bookCover()); }, 10000));
    EXPECT_EQ(cell.bookCover()->frame(), QRectF(0, 0, 375, 180));
    const int ratio = int(cell.bookCover()->devicePixelRatioF());
    // The scale is 375 / 828, which makes the height 320 * 375 / 828 = 144.9, cut to 144 whole
    // points before the pixel ratio is applied.
    EXPECT_EQ(cell.bookCover()->image().size(), QSize(375, 144) * ratio) << "decoded no larger than it is shown";
    const QImage drawn = cell.snapshot();
    EXPECT_TRUE(drawn.save(shotPath(QStringLiteral("storefront_banner_cell.png"))));
    // The banner is about 144.9 high in a cell of 180, which leaves 17.5 above and below. The
    // samples are taken at rows 15 and 164, a little outside its edges, where scaling has not
    // mixed its colour with the white.
    const qreal bannerTop = (180 - 375.0 * 320 / 828) / 2;
    EXPECT_EQ(drawn.pixelColor(187, int(bannerTop) - 2), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(187, int(180 - bannerTop) + 2), QColor(Qt::white));
    EXPECT_NE(drawn.pixelColor(187, 90), QColor(Qt::white));
    EXPECT_NE(drawn.pixelColor(2, 90), QColor(Qt::white)) << "the banner reaches the cell's sides";
}

// An icon whose directory says 1 x 1 over a picture of 2000 x 2000: the cell is never
// shown the large picture, and no cover file is written of it.
TEST_F(Covers, ACoverWhoseHeaderLiesIsNeitherShownNorKeptAsACoverFile)
{
    testsupport::TestHttpServer pictures;
    // The answer is an icon file, served as a PNG, whose inner picture is far larger than the
    // directory entry says. A check that trusted the stated size would let all of it through.
    pictures.route("GET", "/lying.ico",
                   testsupport::ScriptedResponse::raw(
                       testsupport::icoAround(testsupport::flatPng(QSize(2000, 2000)), QSize(1, 1)), 200, "image/png"));
    const QVariantMap item{{"novelId", 1003},
                           {"novelName", "星海拾光录"},
                           {"novelCover", QString(pictures.baseUrl().toString() + "/lying.ico")}};
    CommendNovelCollectionViewCell cell;
    cell.setFrame(QRectF(0, 0, 81, 160));
    cell.fillDate(item);
    // The request is awaited before the loads are: the number of loads could be 0 simply because
    // nothing had started yet.
    ASSERT_TRUE(pictures.waitForRequests(1, 10000));
    ASSERT_TRUE(testsupport::waitUntil([] { return CoverImageLoader::loadsUnderWay() == 0; }, 20000));
    // Only the large picture is ruled out; what else the view shows in its place is left open.
    EXPECT_LT(cell.novelCoverImage()->image().width(), 2000);
    EXPECT_FALSE(QFileInfo::exists(NovelCoverFile::path(NovelRecord::build(item))));
}

// Cover files lie in folders named by the novel's id. A comic's cover kept there under 51 would be
// taken for the cover of novel 51.
TEST_F(Covers, AComicCoverIsNeverKeptAsACoverFile)
{
    const QString address = server.baseUrl().toString() + "/covers/1002.png";
    CommendComicCollectionViewCell cell;
    cell.fillDate({{"comicId", 51}, {"comicName", "灯塔"}, {"comicCover", address}});
    EXPECT_EQ(cell.comicId(), 51);
    // The missing folder means something only after the picture has arrived, so the test waits for
    // the loader's cache to hold it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !CoverImageLoader::cachedImage(address).isNull(); }, 10000));
    EXPECT_FALSE(QDir(PrefetchImageService::sharedInstance().cacheRootDir()).exists("51"));
}

} // namespace

namespace {

TEST(WebAddresses, OnlyAnAllowedAddressReachesTheWebPage)
{
    // openLinkUrl() takes no base address, so the one set on the shared context is what a link is
    // measured against.
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.example.test"));
    QStringList opened;
    // Stands in for the web page's screen: it notes the address it was given and returns an empty
    // controller, so no real page is loaded.
    AppService::openers().screens.insert(HubScreenNames::webPage, [&opened](const QVariantMap &arguments) {
        opened << arguments.value(QStringLiteral("url")).toString();
        return new platform::ViewController;
    });
    // A refusal is told by the return value, and it must come before the opener is called: both
    // addresses leave the list empty.
    EXPECT_FALSE(StoreFrontNavigation::openLinkUrl(QStringLiteral("https://elsewhere.test/a.html")));
    EXPECT_FALSE(StoreFrontNavigation::openLinkUrl(QStringLiteral("http://api.example.test/a.html")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(StoreFrontNavigation::openLinkUrl(QStringLiteral("https://api.example.test/h5/ios/event.html")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://api.example.test/h5/ios/event.html")});
    // The new page arrives with a transition, so the test waits for both the count and the end of
    // the movement. The check after it reports a wait that ran out.
    testsupport::waitUntil([] {
        return AppService::rootController()->viewControllers().size() == 2 && !AppService::rootController()->isTransitioning();
    });
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 2);
}

} // namespace

namespace {

// Builds an answer as the network would give it. The "filter" among the request's parameters tells
// the model which of its lists the novels belong to, since the data itself does not say.
HttpClientResponse novelsAnswer(const char *filter, const QVariantList &novels)
{
    HttpClientResponse answer;
    answer.responseType = HttpClientResponse::Network;
    answer.parameters = {{QStringLiteral("filter"), QString::fromLatin1(filter)}};
    answer.responseObject = QVariantMap{{QStringLiteral("status"), QVariantMap{{QStringLiteral("httpCode"), 200}}},
                                        {QStringLiteral("data"), novels}};
    return answer;
}

QVariantMap novelItem(qint64 id, const QString &name)
{
    return {{QStringLiteral("novelId"), id}, {QStringLiteral("novelName"), name}};
}

QString tileName(QKCollectionView *list, const platform::IndexPath &at)
{
    auto *tile = dynamic_cast<CommendNovelCollectionViewCell *>(list->cellForItemAtIndexPath(at));
    return tile ? tile->novelNameLabel()->text() : QStringLiteral("<none>");
}

TEST(SelectionPage, ANewNovelListRedrawsItsOwnSectionAlone)
{
    auto model = std::make_shared<LibrarySelectionCommendPagerViewModel>();
    LibrarySelectionCommendPagerViewController page(model);
    // A height of 3000 brings the sections used here on screen together; a list has cells only for
    // the places it shows.
    page.view()->setFrame(QRectF(QPointF(), QSizeF(platform::Device::screenSize().width(), 3000)));
    // The answers are handed to the model directly, as its client would do, so no request is made.
    // They fill sections 1, 2 and 3 in this order.
    model->httpClient(nullptr, novelsAnswer("viphotpush", {novelItem(1, QStringLiteral("甲"))}));
    model->httpClient(nullptr, novelsAnswer("vipnewpush", {novelItem(2, QStringLiteral("乙"))}));
    model->httpClient(nullptr, novelsAnswer("finishpush", {novelItem(3, QStringLiteral("丙"))}));
    QKCollectionView *list = page.collectionView();
    ASSERT_EQ(tileName(list, {1, 0}), QStringLiteral("甲"));
    ASSERT_EQ(tileName(list, {3, 0}), QStringLiteral("丙"));
    // Marks on the tiles shown: a tile drawn again loses its mark.
    for (const int section : {1, 3})
        static_cast<CommendNovelCollectionViewCell *>(list->cellForItemAtIndexPath({section, 0}))
            ->novelNameLabel()
            ->setText(QStringLiteral("kept"));

    // The new list goes to section 2 and has one tile more than before. Its neighbours on both
    // sides keep their marks only if the page reloads that section alone and not the whole list.
    model->httpClient(nullptr,
                      novelsAnswer("vipnewpush", {novelItem(4, QStringLiteral("丁")), novelItem(5, QStringLiteral("戊"))}));
    EXPECT_EQ(tileName(list, {2, 0}), QStringLiteral("丁"));
    EXPECT_EQ(tileName(list, {2, 1}), QStringLiteral("戊"));
    EXPECT_EQ(tileName(list, {1, 0}), QStringLiteral("kept"));
    EXPECT_EQ(tileName(list, {3, 0}), QStringLiteral("kept"));
}

// Sizes are compared as exact fractions: rounding a tile up could make a row too wide for its last
// tile, and rounding down would leave a gap.
TEST(CommendPages, TilesAndTheCarouselTakeTheirExactShareOfTheWidth)
{
    const qreal W = platform::Device::screenSize().width();
    auto selection = std::make_shared<LibrarySelectionCommendPagerViewModel>();
    LibrarySelectionCommendPagerViewController selectionPage(selection);
    LibraryCommendPagerViewController recommendPage(std::make_shared<LibraryCommendPagerViewModel>());
    // At a width of 414 four tiles share 364 points: each is 91 wide and 91 * 85 / 68 + 60 =
    // 173.75 high, the 60 being a fixed addition below the cover's share.
    const auto four = QSizeF((W - 50) / 4, (W - 50) / 4 * 85 / 68 + 60);
    const auto three = QSizeF((W - 50) / 3, (W - 50) / 3 * 85 / 68 + 60);
    // The page is held as its layout delegate, so one loop can ask both pages. At a width of 414
    // the tiles of section 4 are 192 wide and 192 * 186 / 350 + 40, about 142, high.
    const struct {
        platform::CollectionViewDelegateFlowLayout *page;
        int section;
        QSizeF size;
    } rows[] = {
        {&selectionPage, 1, four},
        {&selectionPage, 3, three},
        {&recommendPage, 0, QSizeF((W - 50) / 6, 65)},
        {&recommendPage, 2, four},
        {&recommendPage, 3, three},
        {&recommendPage, 4, QSizeF((W - 30) / 2, (W - 30) / 2 * 186 / 350 + 40)},
        {&recommendPage, 5, QSizeF((W - 50) / 3, (W - 50) / 3 * 85 / 68 + 40)},
    };
    for (const auto &row : rows) {
        // The list and layout are passed as null: the size must follow from the section and the
        // screen's width alone.
        const QSizeF size = row.page->sizeForItemAtIndexPath(nullptr, nullptr, {row.section, 0});
        EXPECT_DOUBLE_EQ(size.width(), row.size.width()) << row.section;
        EXPECT_DOUBLE_EQ(size.height(), row.size.height()) << row.section;
    }
    // The carousel's header keeps the proportion 160 to 414, so on a screen 414 wide it is 160
    // high.
    EXPECT_DOUBLE_EQ(selectionPage.referenceSizeForHeaderInSection(nullptr, nullptr, 0).height(), W * 160 / 414);
}

TEST(CommendPages, ANavigationRowBeyondTheSixOpensABlankPage)
{
    // The root controller is shared with the other tests and may already hold pages from them, so
    // the count is compared with what it was before.
    const qsizetype before = AppService::rootController()->viewControllers().size();
    // The rows run from 0 to 5, so 6 is the first without a screen of its own. It still pushes one
    // page and is not ignored.
    LibraryCommendPagerViewController::openNavViewController(6);
    testsupport::waitUntil([&] {
        return AppService::rootController()->viewControllers().size() == before + 1
               && !AppService::rootController()->isTransitioning();
    });
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), before + 1);
}

} // namespace
