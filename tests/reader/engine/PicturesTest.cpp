// Pictures in chapter texts: the markup, the choice between picture and placeholder,
// the size on the page, and chapter strings with pictures in them.

#include "reader/engine/data/PictureMarkup.h"
#include "reader/engine/pages/ImageTextAttachment.h"
#include "reader/engine/pages/PictureText.h"
#include "reader/engine/pages/TextLayoutEngine.h"

#include "HeldDecodeBudget.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "foundation/values/AppFont.h"
#include "platform/Device.h"
#include "platform/PictureDecoding.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The lambdas handed out by environment() hold a pointer to this object, so it has to outlive each
// attachment and string built with that environment. The tests see to this by declaring it first,
// which destroys it last. Changing a field after environment() was called still takes effect, as
// the lambdas read the fields at the time of the call.
struct FakePictures {
    qint64 network = 2;
    bool onlyViaWifi = false;
    QHash<QString, QString> cached; // url → file
    // A list, so that order and repeats show: a second fetch of one address would make it longer.
    QStringList fetched;
    // Nothing takes an address out again, so a fetch that was started counts as running for the
    // rest of the test.
    QSet<QString> fetching;

    std::shared_ptr<const ImageTextAttachment::Environment> environment()
    {
        auto env = std::make_shared<ImageTextAttachment::Environment>();
        env->networkStatus = [this] { return network; };
        env->onlyViaWifi = [this] { return onlyViaWifi; };
        // An address that was not stored gives a null QString. The second argument is ignored here
        // and in the callbacks below, so entries are told apart by address alone.
        env->cachedPath = [this](const QString &url, const QString &) { return cached.value(url); };
        // Only notes the request. Nothing is put into `cached`, so a fetched picture keeps its
        // placeholder however often it is looked at.
        env->fetch = [this](const QString &url, const QString &) {
            fetched << url;
            fetching.insert(url);
        };
        env->isFetching = [this](const QString &url, const QString &) { return fetching.contains(url); };
        env->placeholder = [](const QString &name) {
            QImage image(300, 180, QImage::Format_ARGB32);
            image.fill(Qt::lightGray);
            // The name travels inside the image as its text, which is how the tests tell one
            // placeholder from another: all of them have the same size and colour.
            image.setText(QStringLiteral("name"), name);
            return image;
        };
        env->pictureAttributes = [] { return platform::TextAttributes(); };
        return env;
    }

    // A picture file of the given size on disk, as the cache keeps it.
    void store(const QString &url, QSize size)
    {
        // The name comes from the size alone, so 40 by 30 gives pic-40x30.png. Two addresses with
        // pictures of one size share a file, which does no harm as their content is the same too.
        const QString path = testsupport::sandboxRoot()
                             + QStringLiteral("/pic-%1x%2.png").arg(size.width()).arg(size.height());
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        // A failed ASSERT leaves only this function, not the test that called it. The address then
        // stays out of `cached`, and the test goes on as if the picture had never been stored.
        ASSERT_TRUE(image.save(path));
        cached.insert(url, path);
    }
    // A file of `bytes` as the cache keeps it.
    void storeBytes(const QString &url, const QByteArray &bytes, const QString &name)
    {
        // The caller picks the name, and it must differ for each content within a test, or two
        // addresses would end up at one file.
        const QString path = testsupport::sandboxRoot() + QLatin1Char('/') + name;
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
        cached.insert(url, path);
    }
};

// Each call makes a new environment, but all of them lead back to the one `pictures`, so fetches
// of several attachments are counted together. The tests set contentSize, where they need it,
// between this call and the first attributedString().
std::shared_ptr<ImageTextAttachment> attachmentFor(FakePictures &pictures, const QString &url)
{
    auto attachment = std::make_shared<ImageTextAttachment>(pictures.environment());
    attachment->imageUrl = url;
    attachment->bookId = 7;
    return attachment;
}

} // namespace

TEST(PictureMarkup, TagsAreFoundOnePerPictureOnTheirOwnLine)
{
    struct Case {
        const char *text;
        QStringList urls;
    };
    // A tag with nothing between its ends is still found, with an empty address: whether an
    // address can be fetched is decided apart from this, by isWebAddress. A missing end or a
    // missing width, as in [img=,3], gives no tag at all.
    const Case cases[] = {
        {"[img]http://a/1.png[/img]", {"http://a/1.png"}},
        {"[img=480,320]http://a/2.png[/img]", {"http://a/2.png"}},
        // Two on one line are two pictures, not one address running across both.
        {"[img]http://a/1.png[/img] 和 [img=3,4]http://a/2.png[/img]", {"http://a/1.png", "http://a/2.png"}},
        // A tag does not reach across a line end.
        {"[img]http://a/1.png\n[/img]", {}},
        {"[img]没有结尾", {}},
        {"[img=,3]http://a/1.png[/img]", {}},
        {"[img][/img]", {""}},
    };
    for (const Case &c : cases) {
        QStringList urls;
        for (const PictureMarkup::Tag &tag : PictureMarkup::find(QString::fromUtf8(c.text)))
            urls << tag.url;
        EXPECT_EQ(urls, c.urls) << c.text;
    }
    const QList<PictureMarkup::Tag> sized = PictureMarkup::find(u"前[img=480,320]http://a/2.png[/img]后");
    ASSERT_EQ(sized.size(), 1);
    EXPECT_EQ(sized.first().start, 1);
    // Positions count UTF-16 units, so the one character before the tag makes start 1. The length
    // covers the whole markup: 13 for [img=480,320], 14 for the address and 6 for [/img] make 33,
    // and the character after it is left out.
    EXPECT_EQ(sized.first().length, 33);
    EXPECT_TRUE(sized.first().sized);
    EXPECT_EQ(sized.first().width, 480);
    EXPECT_EQ(sized.first().height, 320);
}

TEST(PictureMarkup, OnlyWebAddressesArePicturesToFetch)
{
    EXPECT_TRUE(PictureMarkup::isWebAddress("http://a/1.png"));
    EXPECT_TRUE(PictureMarkup::isWebAddress("https://a/1.png"));
    EXPECT_FALSE(PictureMarkup::isWebAddress("icon.png"));
    EXPECT_FALSE(PictureMarkup::isWebAddress("file:///etc/passwd"));
    // Starting with http is not enough: both slashes have to be there.
    EXPECT_FALSE(PictureMarkup::isWebAddress("http:/"));
    EXPECT_FALSE(PictureMarkup::isWebAddress("qrc:/images/icon.png"));
}

TEST(ImageTextAttachment, PlaceholderOrFetchFollowsTheNetworkAndTheWifiSetting)
{
    struct Case {
        qint64 network;
        bool onlyViaWifi;
        const char *placeholder;
        bool fetches;
    };
    // With status 0 the Wi-Fi setting makes no difference, with 1 it decides between a tap and a
    // fetch, and with 2 the fetch starts even when the setting is on. A status of -1 fetches while
    // the setting is off.
    const Case cases[] = {
        {0, false, ImageTextAttachment::noNetworkPlaceholder, false},
        {0, true, ImageTextAttachment::noNetworkPlaceholder, false},
        {1, true, ImageTextAttachment::tapToLoadPlaceholder, false},
        {1, false, ImageTextAttachment::loadingPlaceholder, true},
        {2, true, ImageTextAttachment::loadingPlaceholder, true},
        {-1, false, ImageTextAttachment::loadingPlaceholder, true},
    };
    for (const Case &c : cases) {
        // New for each case, so that the count of fetches starts at zero.
        FakePictures pictures;
        pictures.network = c.network;
        pictures.onlyViaWifi = c.onlyViaWifi;
        auto attachment = attachmentFor(pictures, QStringLiteral("https://a/1.png"));
        const platform::AttributedString text = attachment->attributedString();
        EXPECT_EQ(text.string(), QString(QChar(platform::attachmentCharacter)));
        // The string holds the very same attachment, not a copy, so what the attachment shows
        // later is reached through the text as well.
        EXPECT_EQ(text.attributesAt(0).attachment, attachment);
        // The status is the same for every placeholder in the table; only the image tells which
        // one was chosen.
        EXPECT_EQ(attachment->status(), ImageTextAttachment::Placeholder);
        EXPECT_EQ(attachment->image().text(QStringLiteral("name")), QLatin1String(c.placeholder)) << c.network;
        EXPECT_EQ(pictures.fetched.size(), c.fetches ? 1 : 0) << c.network << c.onlyViaWifi;
    }
}

TEST(ImageTextAttachment, ACachedPictureShowsAtOnceAndAnythingButAWebAddressShowsNothing)
{
    FakePictures pictures;
    pictures.store(QStringLiteral("http://a/1.png"), QSize(40, 30));
    auto cached = attachmentFor(pictures, QStringLiteral("http://a/1.png"));
    // Called for its effect, not its result: this is the look that finds the cached file and sets
    // status and image.
    cached->attributedString();
    EXPECT_EQ(cached->status(), ImageTextAttachment::Loaded);
    EXPECT_EQ(cached->image().size(), QSize(40, 30));
    // The network status is 2 here, which would allow a fetch, so an empty list means the cached
    // file was enough.
    EXPECT_TRUE(pictures.fetched.isEmpty());

    // A text from the service never shows a file of the application or the device.
    for (const QString &url : {QStringLiteral("loading_holder.png"), QStringLiteral("/etc/passwd"), QStringLiteral("http:/")}) {
        auto local = attachmentFor(pictures, url);
        local->attributedString();
        EXPECT_EQ(local->status(), ImageTextAttachment::NoPicture) << url.toStdString();
        EXPECT_TRUE(local->image().isNull());
        // Empty bounds, so a refused address leaves no gap on the page, unlike a placeholder,
        // which takes up room.
        EXPECT_TRUE(local->boundsForLineWidth(300).isEmpty());
    }
    EXPECT_TRUE(pictures.fetched.isEmpty());
}

TEST(ImageTextAttachment, APictureIsScaledDownToTheLineWidthNeverUp)
{
    struct Case {
        QSize picture;
        QSizeF bounds;
    };
    // The line width limits both sides, and the smaller factor wins. 600 by 300 is halved to 300
    // by 150; 200 by 900 is held back by its height, 300 / 900, which makes the width 66.67.
    const Case cases[] = {
        {{600, 300}, {300, 150}},       // wider than the line
        {{100, 50}, {100, 50}},         // narrower: its own size
        {{200, 900}, {66.666664, 300}}, // taller than the line is wide
    };
    for (const Case &c : cases) {
        FakePictures pictures;
        pictures.store(QStringLiteral("http://a/p.png"), c.picture);
        auto attachment = attachmentFor(pictures, QStringLiteral("http://a/p.png"));
        attachment->attributedString();
        const QSizeF bounds = attachment->boundsForLineWidth(300);
        EXPECT_NEAR(bounds.width(), c.bounds.width(), 0.01) << c.picture.width();
        EXPECT_NEAR(bounds.height(), c.bounds.height(), 0.01) << c.picture.width();
    }
}

// A progressive illustration of 13.5 megapixels (its decoder holds the coefficients of
// every pixel, some 40 MB) is held reduced to the page and laid out from its own size; one
// of 49 megapixels (147 MB of coefficients, beyond what decodes may hold) shows the mark
// that it cannot be shown, and a later look fetches it no more than the first did.
TEST(ImageTextAttachment, ALargeProgressivePictureIsHeldReducedAndOneTooLargeSaysSoWithoutAFetch)
{
    FakePictures pictures;
    pictures.storeBytes(QStringLiteral("http://a/large.jpg"), testsupport::jpegDeclaring({4500, 3000}, true),
                        QStringLiteral("large.jpg"));
    // The amounts given above come to three bytes a pixel: 4500 x 3000 x 3 is 40.5 million, 7000 x
    // 7000 x 3 is 147 million.
    pictures.storeBytes(QStringLiteral("http://a/huge.jpg"), testsupport::jpegDeclaring({7000, 7000}, true),
                        QStringLiteral("huge.jpg"));
    auto large = attachmentFor(pictures, QStringLiteral("http://a/large.jpg"));
    // Has to be set before the first look, since the picture is reduced while it is being decoded,
    // to the longer side of this size.
    large->contentSize = QSizeF(300, 400);
    large->attributedString();
    EXPECT_EQ(large->status(), ImageTextAttachment::Loaded);
    const int side = qCeil(400 * platform::Device::scale());
    EXPECT_EQ(large->image().size(), QSize(side, side * 2 / 3));
    const QSizeF bounds = large->boundsForLineWidth(300);
    EXPECT_NEAR(bounds.width(), 300, 0.01);
    // Tells layout from the picture's own size apart from layout by the held image. At a scale of
    // 2 the held image is 800 by 533, which would give a height of 199.875; 3000 x 300 / 4500
    // gives 200.
    EXPECT_NEAR(bounds.height(), 200, 0.01);

    auto huge = attachmentFor(pictures, QStringLiteral("http://a/huge.jpg"));
    huge->contentSize = QSizeF(300, 400);
    for (int look = 0; look < 3; ++look) {
        huge->attributedString();
        EXPECT_EQ(huge->status(), ImageTextAttachment::Unshowable);
        EXPECT_EQ(huge->image().text(QStringLiteral("name")), QLatin1String(ImageTextAttachment::unshowablePlaceholder));
        // Too large for good is not the same as no memory at the moment: nothing here is worth
        // waiting for, so no later decode is announced.
        EXPECT_FALSE(huge->waitsForDecode());
    }
    EXPECT_TRUE(pictures.fetched.isEmpty()) << "a picture on the device is not fetched again";
    EXPECT_NEAR(huge->boundsForLineWidth(300).width(), 300, 0.01) << "the mark stands where the picture would";
}

// While decodes elsewhere hold the memory for decoding a progressive picture (here for a
// second), the page's look at it does not wait: it shows as loading, fetches nothing and
// waits for the decode; a look once the memory is free shows the picture.
TEST(ImageTextAttachment, APictureTheMainThreadCannotDecodeNowShowsAsLoadingUntilALaterLook)
{
    FakePictures pictures;
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    pictures.storeBytes(QStringLiteral("http://a/photo.jpg"), testsupport::progressiveJpeg(photo),
                        QStringLiteral("photo.jpg"));
    auto attachment = attachmentFor(pictures, QStringLiteral("http://a/photo.jpg"));
    attachment->contentSize = QSizeF(300, 400);
    testsupport::HeldDecodeBudget budget;
    attachment->attributedString();
    // The results are copied while the memory is still held and compared after its release, so the
    // expectations speak of the first look only.
    const qint64 statusWhileHeld = attachment->status();
    const bool waitedWhileHeld = attachment->waitsForDecode();
    const QString shownWhileHeld = attachment->image().text(QStringLiteral("name"));
    budget.release();
    // A look that had waited for the memory would have come back with the picture loaded, so the
    // placeholder shows that it returned at once.
    EXPECT_EQ(statusWhileHeld, ImageTextAttachment::Placeholder) << "the page waited for the memory";
    EXPECT_TRUE(waitedWhileHeld);
    EXPECT_EQ(shownWhileHeld, QLatin1String(ImageTextAttachment::loadingPlaceholder));
    // The loading placeholder usually goes with a fetch. Here the file is already on the device
    // and only its decoding is outstanding.
    EXPECT_TRUE(pictures.fetched.isEmpty());

    // The picture does not appear by itself in this test: it takes a second look, which also
    // clears the waiting flag.
    attachment->attributedString();
    EXPECT_EQ(attachment->status(), ImageTextAttachment::Loaded);
    EXPECT_FALSE(attachment->waitsForDecode());
    EXPECT_EQ(attachment->image().size(), QSize(400, 300));
    EXPECT_TRUE(pictures.fetched.isEmpty());
}

// A picture far larger than the page is held no larger than the page shows it, laid out
// from its own size as before, and opened whole for a closer look.
TEST(ImageTextAttachment, APictureIsHeldAtThePagesSizeAndLaidOutFromItsOwn)
{
    FakePictures pictures;
    pictures.store(QStringLiteral("http://a/large.png"), QSize(3000, 1500));
    auto attachment = attachmentFor(pictures, QStringLiteral("http://a/large.png"));
    attachment->contentSize = QSizeF(300, 400);
    attachment->attributedString();
    ASSERT_EQ(attachment->status(), ImageTextAttachment::Loaded);
    // Never drawn beyond the line width, so never beyond the page's longer side.
    const int side = qCeil(400 * platform::Device::scale());
    // The longer side is brought down to `side` and the other follows at 2 to 1: at a scale of 2
    // that is 800 by 400.
    EXPECT_EQ(attachment->image().size(), QSize(side, side / 2));
    const QSizeF bounds = attachment->boundsForLineWidth(300);
    EXPECT_NEAR(bounds.width(), 300, 0.01);
    EXPECT_NEAR(bounds.height(), 150, 0.01);
    // The full size cannot come from the reduced image held for the page, so the whole picture has
    // to be had from the file.
    EXPECT_EQ(attachment->wholePicture().size(), QSize(3000, 1500));
}

TEST(PictureText, TagsBecomeOneCharacterEachAndTheAttributesAroundThemStay)
{
    FakePictures pictures;
    platform::TextAttributes title;
    title.lineSpacing = 4;
    platform::TextAttributes body;
    body.lineSpacing = 8;
    const QString titleText = QStringLiteral("题");
    const QString bodyText = QStringLiteral("前\n[img]http://a/1.png[/img]\n中[img=3,4]http://a/2.png[/img]后");
    platform::AttributedString chapter(titleText + QLatin1Char('\n') + bodyText);
    chapter.addAttributes(0, 1, title);
    // The body begins at 2, after the title and its line feed. Its range is given in the length of
    // the text with markup, and has to shrink along with the text when the tags are replaced.
    chapter.addAttributes(2, int(bodyText.size()), body);

    const platform::AttributedString replaced = PictureText::replaceMarkup(chapter, 7, QSizeF(300, 400),
                                                                           pictures.environment());
    const QChar mark(platform::attachmentCharacter);
    EXPECT_EQ(replaced.string(), QStringLiteral("题\n前\n") + mark + QStringLiteral("\n中") + mark + QStringLiteral("后"));
    EXPECT_EQ(replaced.attributesAt(0).lineSpacing, 4);
    // The loop also passes over the two marks, at 4 and 7, so the character standing for a picture
    // must carry the body's line spacing like the words around it.
    for (int i = 2; i < replaced.length(); ++i)
        EXPECT_EQ(replaced.attributesAt(i).lineSpacing, 8) << i;
    const QList<PictureText::Found> found = PictureText::attachments(replaced);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.at(0).index, 4);
    EXPECT_EQ(found.at(0).attachment->imageUrl, QStringLiteral("http://a/1.png"));
    // A tag without a size leaves the width at 0; the second one, [img=3,4], passes its 3 on.
    EXPECT_EQ(found.at(0).attachment->imageWidth, 0);
    EXPECT_EQ(found.at(1).index, 7);
    EXPECT_EQ(found.at(1).attachment->imageUrl, QStringLiteral("http://a/2.png"));
    EXPECT_EQ(found.at(1).attachment->imageWidth, 3);
    EXPECT_EQ(found.at(1).attachment->contentSize, QSizeF(300, 400));
    EXPECT_EQ(found.at(1).attachment->bookId, 7);
    // Replacing the markup is itself the first look at each picture: both fetches have started,
    // once each and in text order, before anything is laid out or painted.
    EXPECT_EQ(pictures.fetched, (QStringList{"http://a/1.png", "http://a/2.png"}));
}

// Without pictures no tag is shown as text: a line of tags (and blanks) goes whole, a tag
// among words goes alone.
TEST(PictureText, WithoutPicturesTheTagsAreLeftOut)
{
    // A line made up of tags takes its indentation, the blanks between its tags and its own line
    // feed with it. On the last line there is no such feed, and the one before it stays, as it
    // belongs to the line above. An unclosed tag is ordinary text and is kept.
    const struct {
        const char *name;
        QString text;
        QString kept;
    } cases[] = {
        {"a line of its own", QStringLiteral("　　前文\n　　[img=480,320]http://a/1.png[/img]\n　　后文"),
         QStringLiteral("　　前文\n　　后文")},
        {"the last line", QStringLiteral("前文\n[img]http://a/1.png[/img]"), QStringLiteral("前文\n")},
        {"the first line", QStringLiteral("[img]http://a/1.png[/img]\n后文"), QStringLiteral("后文")},
        {"two on one line", QStringLiteral("前\n[img]http://a/1.png[/img] [img=3,4]http://a/2.png[/img]\n后"),
         QStringLiteral("前\n后")},
        {"among words", QStringLiteral("左[img]http://a/1.png[/img]右"), QStringLiteral("左右")},
        {"no tag", QStringLiteral("[img]没有结尾\n正文"), QStringLiteral("[img]没有结尾\n正文")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PictureText::removeMarkup(platform::AttributedString(c.text)).string(), c.kept) << c.name;
    }

    // The attributes around the tags stay where their text went.
    platform::TextAttributes title;
    title.lineSpacing = 4;
    platform::TextAttributes body;
    body.lineSpacing = 8;
    const QString bodyText = QStringLiteral("前\n[img]http://a/1.png[/img]\n中[img=3,4]http://a/2.png[/img]后");
    platform::AttributedString chapter(QStringLiteral("题\n") + bodyText);
    chapter.addAttributes(0, 1, title);
    chapter.addAttributes(2, int(bodyText.size()), body);
    const platform::AttributedString kept = PictureText::removeMarkup(chapter);
    // The checks below go by position, so the text must be right first. The first tag takes 25
    // characters and its line feed with it, which moves the character after it from 30 to 4, and
    // the body's attributes have to move as far.
    ASSERT_EQ(kept.string(), QStringLiteral("题\n前\n中后"));
    EXPECT_EQ(kept.attributesAt(0).lineSpacing, 4);
    for (int i = 2; i < kept.length(); ++i)
        EXPECT_EQ(kept.attributesAt(i).lineSpacing, 8) << i;
    EXPECT_TRUE(PictureText::attachments(kept).isEmpty());
}

TEST(PictureText, APictureStandsOnALineOfItsOwnAsHighAsItIsDrawn)
{
    FakePictures pictures;
    pictures.store(QStringLiteral("http://a/wide.png"), QSize(600, 300));
    pictures.store(QStringLiteral("http://a/small.png"), QSize(40, 20));
    platform::TextAttributes body;
    body.font = AppFont::hyQiHei(18);
    const QtTextLayoutEngine engine;
    // The height of 10000 leaves room for every line, so the count of lines depends on the text
    // and the width alone. The content size is left at its default, and the pictures still get
    // their size from the line width.
    const auto linesOf = [&](const QString &text) {
        return engine.layoutLines(
            PictureText::replaceMarkup(platform::AttributedString(text, body), 7, {}, pictures.environment()), 300, 10000);
    };
    // After replacement the picture is the character at 2, between two words at 0 and 3. It breaks
    // the paragraph into three lines though the text has no line feed there, and the second
    // paragraph makes the fourth.
    const QList<LaidOutLine> lines = linesOf(QStringLiteral("文字[img]http://a/wide.png[/img]文字\n下一段"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1).start, 2);
    EXPECT_EQ(lines.at(1).length, 1);
    // 600 by 300 on a line of 300 is halved, and the line is exactly as high as the drawn picture,
    // with nothing added for spacing.
    EXPECT_DOUBLE_EQ(lines.at(1).height, 150);
    EXPECT_EQ(lines.at(2).start, 3);
    // The paragraph's last line carries its line feed, so the lines cover the text.
    EXPECT_EQ(lines.at(2).length, 3);
    EXPECT_EQ(lines.at(3).start, 6);

    // Either markup form of one picture lays out alike.
    const QList<LaidOutLine> plain = linesOf(QStringLiteral("[img]http://a/small.png[/img]"));
    // The size in the markup is far from the real 40 by 20 on purpose: if it had a say in the
    // layout, the two heights would differ.
    const QList<LaidOutLine> sized = linesOf(QStringLiteral("[img=999,1]http://a/small.png[/img]"));
    ASSERT_EQ(plain.size(), 1);
    ASSERT_EQ(sized.size(), 1);
    EXPECT_DOUBLE_EQ(plain.first().height, 20);
    EXPECT_DOUBLE_EQ(sized.first().height, plain.first().height);

    // Painting puts each picture where the layout has it.
    QImage canvas(300, 400, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Drawing returns where each picture went, and the checks use that rather than the pixels of
    // the canvas.
    const auto placements = engine.draw(
        painter,
        PictureText::replaceMarkup(platform::AttributedString(QStringLiteral("文字[img]http://a/wide.png[/img]"), body), 7,
                                   {}, pictures.environment()),
        {}, 300, 400);
    ASSERT_EQ(placements.size(), 1);
    EXPECT_EQ(placements.first().index, 2);
    EXPECT_EQ(placements.first().rect.size(), QSizeF(300, 150));
    // The tops can be compared although the texts differ: both begin with the same two characters
    // in the same font and at the same width, so the line above the picture is alike.
    EXPECT_DOUBLE_EQ(placements.first().rect.top(), lines.at(1).top);
}
