// The album records: their JSON forms, the service's zone-less times and the files a
// chapter and a cover live in.

#include "audio/AlbumRecords.h"
#include "shell/AppConfig.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

namespace albumrecordstest {

namespace {

// The arguments are already UTC fields. QDateTime compares moments rather than clock texts, so a
// value built here equals a record's time that is held in another zone.
QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

// Fills just the three fields that the path and playback tests vary. The rest keep the defaults of
// Audio.
Audio chapter(qint64 chapterId, qint64 albumId, const QString &fileName)
{
    Audio audio;
    audio.chapterId = chapterId;
    audio.albumId = albumId;
    audio.fileName = fileName;
    return audio;
}

// QFile creates no folders, so the open succeeds only when the album folder exists by then. The
// assertion ends this helper and not the calling test, though the failure is still recorded.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
}

} // namespace

TEST(AlbumRecords, ServiceTimesWithoutZoneAreReadInTheServicesZone)
{
    struct Case {
        const char *text;
        QDateTime expected;
    };
    // Noon without a zone counts as +08:00 and becomes 04:00 UTC, the same as with +0800 written
    // out, while a Z keeps it at noon UTC. The row with a fraction expects neither the eight-hour
    // shift nor the half second. An empty text expects an invalid time.
    const Case cases[] = {
        {"2016-05-01T12:00:00", utc(2016, 5, 1, 4, 0, 0)},
        {"2016-05-01T12:00:00+0800", utc(2016, 5, 1, 4, 0, 0)},
        {"2016-05-01T12:00:00Z", utc(2016, 5, 1, 12, 0, 0)},
        {"2016-05-01T12:00:00.5", utc(2016, 5, 1, 12, 0, 0)}, // not the 19-character form
        {"", QDateTime()},
    };
    for (const Case &c : cases) {
        // Both records read the same text, so the reading rule has to stay the same for
        // lastUpdateTime and lastVisitTime.
        const Album album = Album::build({{"lastUpdateTime", QString::fromLatin1(c.text)}});
        const AlbumVisits visits = AlbumVisits::build({{"lastVisitTime", QString::fromLatin1(c.text)}});
        EXPECT_EQ(album.lastUpdateTime, c.expected) << c.text;
        EXPECT_EQ(visits.lastVisitTime, c.expected) << c.text;
    }
    // This is the form a JSON null takes once Qt turns the object into a QVariantMap, so a null
    // from the service must also end as an invalid time.
    EXPECT_FALSE(Album::build({{"lastUpdateTime", QVariant::fromValue(nullptr)}}).lastUpdateTime.isValid());
}

TEST(AlbumRecords, AnAlbumWithoutDetailsWritesZeroCountsAndNoDetailTexts)
{
    const Album album = Album::build({{"albumId", 7}, {"name", "n"}});
    // Null is stricter than empty: a text that never arrived stays distinct from one that arrived
    // as "".
    EXPECT_TRUE(album.intro.isNull());
    EXPECT_EQ(album.chapterCount, 0);
    const QVariantMap expand = album.json().value("expand").toMap();
    // A missing key would give an invalid QVariant, which does not equal zero, so these two checks
    // also prove that the counts are written out. The texts below must have no key at all.
    EXPECT_EQ(expand.value("chapterCount"), QVariant(qint64(0)));
    EXPECT_EQ(expand.value("fav"), QVariant(qint64(0)));
    EXPECT_FALSE(expand.contains("intro"));
    EXPECT_FALSE(expand.contains("novellastupdatetimes"));
}

TEST(AlbumRecords, EveryRecordReadsBackWhatItWrote)
{
    // Tokyo is at +09:00, an hour off the service's +08:00, so a time written in local time but
    // read back as the service's would come out shifted. The C library takes up the new TZ value
    // at tzset().
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    Album album = Album::build({{"albumId", 5001},
                                {"authorId", 9},
                                {"name", "雾港"},
                                {"coverBig", "http://h/b.png"},
                                {"lastUpdateTime", "2016-05-01T12:00:00"},
                                {"novelId", 3},
                                {"expand", QVariantMap{{"intro", "i"},
                                                       {"authorName", "a"},
                                                       {"chapterCount", 4},
                                                       {"novellastupdatetimes", "2016-06-01T10:00:00+0800"}}}});
    // Set on the record directly, since the map above does not carry it. It must still survive
    // json() and build().
    album.listenTime = utc(2020, 1, 2, 3, 4, 5);
    EXPECT_EQ(Album::build(album.json()), album);
    // Compared by itself as well, so the check holds whether or not the equality of albums looks
    // at listenTime.
    EXPECT_EQ(Album::build(album.json()).listenTime, album.listenTime);

    const Audio audio = Audio::build({{"chapterId", 1},
                                      {"albumId", 2},
                                      {"volumeId", 3},
                                      {"duration", 90},
                                      {"fileName", "http://h/a.mp3"},
                                      {"chapterTitle", "t"},
                                      {"sno", 4}});
    EXPECT_EQ(Audio::build(audio.json()), audio);
    const AlbumVolume volume = AlbumVolume::build({{"volumeId", 1}, {"albumId", 2}, {"sno", 3}, {"volumeTitle", "v"}});
    EXPECT_EQ(AlbumVolume::build(volume.json()), volume);
    const AlbumVisits visits = AlbumVisits::build(
        {{"accountId", 1}, {"albumId", 2}, {"chapterId", 3}, {"lastVisitTime", "2016-05-01T12:00:00"}});
    EXPECT_EQ(AlbumVisits::build(visits.json()), visits);
    EXPECT_EQ(AlbumVolume::allAlbumVolume(8).volumeTitle, QString("所有"));
}

TEST(AlbumRecords, ChaptersWhoseAddressesEndAlikeKeepFilesOfTheirOwn)
{
    const Audio first = chapter(11, 1, "http://h/a/0123.mp3");
    const Audio second = chapter(12, 1, "http://h/b/0123.mp3");
    // Both addresses end in 0123.mp3. If the paths were equal, the file made next would make both
    // chapters look downloaded, so the test stops here in that case.
    ASSERT_NE(first.getAudioFilePath(), second.getAudioFilePath());
    touch(first.getAudioFilePath());
    // Nothing but the file's presence at the computed path was changed, and that alone makes the
    // chapter count as downloaded.
    EXPECT_TRUE(first.isDownloaded());
    EXPECT_FALSE(second.isDownloaded());
    // A downloaded chapter plays from its local file, and one without a file falls back to its web
    // address.
    EXPECT_EQ(first.audioPlayUrl(), QUrl::fromLocalFile(first.getAudioFilePath()));
    EXPECT_EQ(second.audioPlayUrl(), QUrl("http://h/b/0123.mp3"));
    // The same chapter id in another album is another file.
    EXPECT_FALSE(chapter(11, 2, "http://h/a/0123.mp3").isDownloaded());
}

TEST(AlbumRecords, NoAddressNamesAPathOutsideTheAlbumFolder)
{
    // canonicalPath() resolves links and "..", and it is empty for a folder that does not exist,
    // so the comparisons below rely on album 1's folder being there.
    const QString folder = QDir(AppConfig::audioDirFor("1")).canonicalPath();
    // The addresses try parent steps, slashes hidden as %2F, a local file URL, a relative path and
    // no address at all.
    for (const char *address :
         {"http://h/../../../etc/passwd", "http://h/x/..%2F..%2Fevil.mp3", "file:///etc/passwd", "../../outside.mp3", ""}) {
        const Audio audio = chapter(0, 1, QString::fromLatin1(address));
        const QString path = QFileInfo(audio.getAudioFilePath()).absoluteFilePath();
        // The added slash matters: without it a file in folder 10 would pass as lying in folder 1,
        // because the text of the one path begins with the other.
        EXPECT_TRUE(path.startsWith(folder + "/")) << address << " -> " << qPrintable(path);
        // Resolving the parent folder catches what a comparison of texts lets through, such as a
        // link or a "..". It also demands that the file lies directly in the album folder, not
        // deeper.
        EXPECT_EQ(QFileInfo(path).dir().canonicalPath(), folder) << address;
        const QString cover = AlbumFiles::imagePath(1, QString::fromLatin1(address));
        EXPECT_EQ(QFileInfo(cover).dir().canonicalPath(), folder) << address;
    }
}

TEST(AlbumRecords, OnlyWebAddressesAndTheComputedFilesPlay)
{
    struct Case {
        const char *fileName;
        bool plays;
    };
    // Only http and https addresses play. Other schemes, a bare path and plain text must give an
    // empty URL, which is how audioPlayUrl() says there is nothing to play.
    const Case cases[] = {
        {"http://h/a.mp3", true},  {"https://h/a.mp3?sig=1", true}, {"file:///etc/passwd", false},
        {"ftp://h/a.mp3", false},  {"qrc:/fixture/a.wav", false},   {"/etc/passwd", false},
        {"not an address", false},
    };
    for (const Case &c : cases) {
        const QUrl url = chapter(5, 1, QString::fromLatin1(c.fileName)).audioPlayUrl();
        EXPECT_EQ(!url.isEmpty(), c.plays) << c.fileName;
        if (c.plays) {
            EXPECT_TRUE(AlbumFiles::isPlayable(url)) << c.fileName;
        }
    }
    // Local files are judged by where they lie. The second path begins with the audio folder's
    // text but leaves it through "..", so a check of the prefix alone would accept it.
    EXPECT_FALSE(AlbumFiles::isPlayable(QUrl::fromLocalFile("/etc/passwd")));
    EXPECT_FALSE(AlbumFiles::isPlayable(QUrl::fromLocalFile(AppConfig::audioDir() + "/../outside.wav")));
    const Audio downloaded = chapter(6, 1, "http://h/a.mp3");
    // Once the file exists, audioPlayUrl() returns a local URL, and isPlayable() has to accept
    // this one although it refuses the local files above.
    touch(downloaded.getAudioFilePath());
    EXPECT_TRUE(AlbumFiles::isPlayable(downloaded.audioPlayUrl()));
}

TEST(AlbumRecords, TheResumeDataDependsOnlyOnTheAddress)
{
    const Audio a = chapter(1, 1, "http://h/a.mp3");
    // Chapter and album both differ from the first record, so equal paths show that neither id
    // enters the name.
    const Audio b = chapter(2, 9, "http://h/a.mp3");
    EXPECT_EQ(a.getAudioFileTmpPath(), b.getAudioFileTmpPath());
    // The pattern is anchored at both ends: the name is exactly 32 uppercase hexadecimal digits,
    // with no extension and nothing taken over from the address.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(QFileInfo(a.getAudioFileTmpPath()).fileName()).hasMatch());
    EXPECT_EQ(QFileInfo(a.getAudioFileTmpPath()).dir().dirName(), QString("AudioCacheTemp"));
}

TEST(AlbumRecords, ACoverIsReadFromItsCopyAndOtherwiseFetched)
{
    Album album;
    album.albumId = 3;
    album.coverBig = "http://127.0.0.1:1/none.png";
    // Without a stored copy the call returns a null image.
    EXPECT_TRUE(album.coverBigImage().isNull());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The copy goes to the path computed from the same album id and address that the record holds,
    // which is where coverBigImage() looks. The format is named so that saving does not depend on
    // the path's extension.
    ASSERT_TRUE(picture.save(AlbumFiles::imagePath(3, album.coverBig), "PNG"));
    EXPECT_EQ(album.coverBigImage().size(), QSize(4, 4));
    // For a view: filling its pixels, never larger than the picture.
    EXPECT_EQ(album.coverBigImage(QSize(2, 1)).size(), QSize(2, 2));
    // Filling 40x40 would mean enlarging the picture tenfold, so it keeps its 4x4.
    EXPECT_EQ(album.coverBigImage(QSize(40, 40)).size(), QSize(4, 4));

    for (const QSize pixels : {QSize(), QSize(2, 1)}) {
        // The callback refers to this flag and to the loop variable, so both must outlive it.
        // Waiting inside the loop body ensures that when the callback comes in time.
        bool called = false;
        album.getCoverBigCompleted(
            [&](const QImage &image, const QByteArray &data, const QString &error) {
                called = true;
                // A default QSize counts as empty and asks for the full 4x4. For 2x1 the larger
                // ratio decides, 2/4 against 1/4, so both sides are halved and the result is 2x2.
                EXPECT_EQ(image.size(), pixels.isEmpty() ? QSize(4, 4) : QSize(2, 2));
                EXPECT_FALSE(data.isEmpty());
                EXPECT_TRUE(error.isEmpty());
            },
            pixels);
        EXPECT_TRUE(testsupport::waitUntil([&] { return called; }));
    }
}

// Stored forms as the album records have always written them: each reads and writes
// back to the same bytes, so records stored by an earlier version keep every field.
TEST(AlbumRecords, StoredFormsReadAndWriteBackToTheSameBytes)
{
    // Shanghai has the same +08:00 offset as the stored times.
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    struct Case {
        const char *stored;
        // Takes a parsed object through build() and json() of the record type that belongs to the
        // row.
        std::function<QVariantMap(const QVariantMap &)> rewrite;
    };
    // QJsonObject keeps its keys sorted, so the stored texts list them in that order and without
    // spaces. A new row must do the same, or the comparison of bytes fails although the values
    // agree.
    const Case cases[] = {
        {R"({"albumId":5001,"authorId":9,"coverBig":"http://h/b.png","coverMedium":"http://h/m.png",)"
         R"("coverSmall":"http://h/s.png","expand":{"authorIntro":"ai","authorName":"a",)"
         R"("authoravatar":"http://h/a.png","chapterCount":4,"fav":2,"intro":"i","latestchapintro":"li",)"
         R"("latestchaptitle":"lt","markCount":6,"novelchaptercount":12,)"
         R"("novellastupdatetimes":"2016-06-01T10:00:00+0800"},"lastUpdateTime":"2016-05-01T12:00:00+0800",)"
         R"("latestChapterId":77,"listenTime":"2020-01-02T11:04:05+0800","name":"雾港","novelId":3,"visitTimes":100})",
         [](const QVariantMap &object) { return Album::build(object).json(); }},
        {R"({"albumId":2,"sno":3,"volumeId":1,"volumeTitle":"v"})",
         [](const QVariantMap &object) { return AlbumVolume::build(object).json(); }},
        {R"({"albumId":2,"chapterId":1,"chapterTitle":"t","cover":"http://h/c.png","duration":90,)"
         R"("fileName":"http://h/a.mp3","fileSize":1024,"intro":"i","novelChapterId":5,"sno":4,"visitTimes":6,)"
         R"("volumeId":3})",
         [](const QVariantMap &object) { return Audio::build(object).json(); }},
        {R"({"accountId":1,"albumId":2,"chapterId":3,"lastVisitTime":"2016-05-01T12:00:00+0800"})",
         [](const QVariantMap &object) { return AlbumVisits::build(object).json(); }},
    };
    for (const Case &c : cases) {
        const QVariantMap object = QJsonDocument::fromJson(c.stored).object().toVariantMap();
        EXPECT_EQ(QJsonDocument(QJsonObject::fromVariantMap(c.rewrite(object))).toJson(QJsonDocument::Compact),
                  QByteArray(c.stored));
    }
    // The round trip alone would not notice two fields swapped both in reading and in writing, so
    // a few values are checked by name. The stored 11:04:05+0800 is 03:04:05 UTC.
    const Album album = Album::build(QJsonDocument::fromJson(cases[0].stored).object().toVariantMap());
    EXPECT_EQ(album.name, QStringLiteral("雾港"));
    EXPECT_EQ(album.novelchaptercount, 12);
    EXPECT_EQ(album.listenTime, utc(2020, 1, 2, 3, 4, 5));
}

} // namespace albumrecordstest
