/*
 * Checks theme loading, theme lookup, the folder functions and colour parsing. The theme tests use
 * either a default-constructed AppConfig or JSON written to a temporary folder by writeConfig,
 * whose path is handed to the constructor. The folder tests compare the paths AppConfig returns
 * with paths built separately from the sandbox root, then look on disk for the folder. The colour
 * tests at the end need no file and feed text straight to ReaderColor.
 */
#include "shell/AppConfig.h"
#include "shell/ReaderColor.h"

#include "platform/Sandbox.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeConfig(const QTemporaryDir &dir, const QByteArray &json)
{
    const QString path = dir.filePath(QStringLiteral("DefaultConfig.json"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(json);
    // The QFile destructor closes and so flushes the file on return, which lets the caller read
    // the full text at once. The file goes when dir is destroyed, so dir must outlive its use.
    return path;
}

QString caches(const QString &relative)
{
    return QDir(platform::Sandbox::cachesPath()).filePath(relative);
}

} // namespace

TEST(AppConfig, ShippedThemesLoadWithOpaqueColoursAndTheDefaultTheme)
{
    const AppConfig config;
    const QList<ReaderColor> colors = config.readerColors();
    ASSERT_GE(colors.size(), 2);
    // A theme fails here if its colours lack an alpha pair in their text, because six digits read
    // as alpha 0, or if text and background are equal and nothing could be read.
    for (const ReaderColor &color : colors) {
        EXPECT_TRUE(color.backgroundColor().isValid()) << color._id();
        EXPECT_EQ(color.backgroundColor().alpha(), 255) << color._id();
        EXPECT_EQ(color.fontColor().alpha(), 255) << color._id();
        EXPECT_NE(color.backgroundColor(), color.fontColor()) << color._id();
    }
    // A fresh install reads theme 0.
    ASSERT_TRUE(config.readerColorWithId(0).has_value());
    EXPECT_EQ(config.readerColorWithId(0)->_id(), 0);
}

TEST(AppConfig, ThemesAreReadInFileOrderAndLookedUpByFirstId)
{
    QTemporaryDir dir;
    // One document covers a foreign key beside the themes, a repeated id, text without the leading
    // # and an entry with fields left out.
    const AppConfig config(writeConfig(dir, R"({"Other": 1, "ReaderColor": [
        {"id": 3, "BackgroundColor": "#FF101010", "FontColor": "#FF202020"},
        {"id": 7, "BackgroundColor": "#30C020", "FontColor": "FF000000"},
        {"id": 3, "BackgroundColor": "#FF999999", "FontColor": "#FF888888"},
        {"BackgroundColor": "#FFFFFFFF"}]})"));
    const QList<ReaderColor> colors = config.readerColors();
    ASSERT_EQ(colors.size(), 4);
    EXPECT_EQ(colors[0]._id(), 3);
    EXPECT_EQ(colors[1]._id(), 7);
    EXPECT_EQ(colors[1].backgroundColor(), QColor(0x30, 0xC0, 0x20, 0)); // six digits: alpha 0
    // The last entry has no id and reads as 0. Its missing FontColor stays a null string, which
    // gives an invalid colour instead of black.
    EXPECT_EQ(colors[3]._id(), 0);
    EXPECT_TRUE(colors[3].fontColorHexString().isNull());
    EXPECT_FALSE(colors[3].fontColor().isValid());

    // Id 3 occurs twice; the first entry, #FF101010, is found and #FF999999 stays reachable
    // through the list alone.
    ASSERT_TRUE(config.readerColorWithId(3));
    EXPECT_EQ(config.readerColorWithId(3)->backgroundColorHexString(), QStringLiteral("#FF101010"));
    EXPECT_FALSE(config.readerColorWithId(42));
}

TEST(AppConfig, MissingOrBrokenConfigurationGivesNoThemes)
{
    QTemporaryDir dir;
    for (const QString &path : {dir.filePath(QStringLiteral("absent.json")), writeConfig(dir, "{ not json"),
                                writeConfig(dir, "[1, 2]"), writeConfig(dir, R"({"Other": []})")}) {
        const AppConfig config(path);
        EXPECT_TRUE(config.readerColors().isEmpty()) << qPrintable(path);
        EXPECT_FALSE(config.readerColorWithId(0)) << qPrintable(path);
    }
}

TEST(AppConfig, FoldersLieInTheSandboxAndAreMadeWhenAskedFor)
{
    // The braces matter: with QString() in their place the line would declare a function, not an
    // object.
    const AppConfig config(QString{});
    // These four are checked before this test calls any folder function, so constructing the
    // object has to be enough for them to exist.
    for (const char *name : {"AudioCache", "AudioCacheTemp", "ComicImageCache", "ComicImageCacheTemp"})
        EXPECT_TRUE(QFileInfo(caches(QLatin1String(name))).isDir()) << name;

    // Filling the table calls the functions, so the folders are due before the loop starts. The
    // key 123/ch-9 shows that a slash in a key makes a nested folder.
    const struct {
        QString path;
        QString expected;
    } rows[] = {
        {AppConfig::appWebDir(), caches(QStringLiteral("web"))},
        {AppConfig::sqliteRootDir(), QDir(platform::Sandbox::documentsPath()).filePath(QStringLiteral("sqlite"))},
        {AppConfig::appAdSpreadDir(), caches(QStringLiteral("AdSpread"))},
        {AppConfig::audioStreamerCacheDir(), caches(QStringLiteral("AudioStreamerCache"))},
        {AppConfig::oldDBRootDir(), caches(QStringLiteral("Data"))},
        {AppConfig::comicDirFor(QStringLiteral("123")), caches(QStringLiteral("ComicImageCache/123"))},
        {AppConfig::comicDirFor(QStringLiteral("123/ch-9")), caches(QStringLiteral("ComicImageCache/123/ch-9"))},
        {AppConfig::comicTempDirFor(QStringLiteral("5")), caches(QStringLiteral("ComicImageCacheTemp/5"))},
        {AppConfig::audioTempDirFor(QStringLiteral("5")), caches(QStringLiteral("AudioCacheTemp/5"))},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(row.path, row.expected);
        EXPECT_TRUE(QFileInfo(row.path).isDir()) << qPrintable(row.path);
    }
    // Asking again changes nothing.
    EXPECT_EQ(AppConfig::comicDirFor(QStringLiteral("123")), caches(QStringLiteral("ComicImageCache/123")));
}

TEST(AppConfig, AlbumFolderComesBackAfterTheAudioFolderWasDeleted)
{
    const QString album = AppConfig::audioDirFor(QStringLiteral("77"));
    // The album lies below the audio folder and goes with it, so the next call has to make both
    // levels again and cannot rely on having made them before.
    ASSERT_TRUE(QDir(AppConfig::audioDir()).removeRecursively());
    ASSERT_FALSE(QFileInfo::exists(album));
    EXPECT_EQ(AppConfig::audioDirFor(QStringLiteral("77")), album);
    EXPECT_TRUE(QFileInfo(album).isDir());
}

// Folder names come from the service (comic and chapter keys); none may lead out of
// the folder it is meant for.
TEST(AppConfig, FolderNamesCannotClimbOutOfTheirFolder)
{
    const QString comics = AppConfig::comicDir();
    const struct {
        const char *name;
        const char *inside;
    } rows[] = {{"../../escape", "escape"}, {"/etc", "etc"}, {"12/../../x", "12/x"}, {"./a//b", "a/b"}, {"..", ""}};
    for (const auto &row : rows) {
        const QString path = AppConfig::comicDirFor(QLatin1String(row.name));
        // When nothing is left of the name, the result is the comic folder itself, without a
        // trailing slash.
        const QString expected = *row.inside ? comics + u'/' + QLatin1String(row.inside) : comics;
        EXPECT_EQ(path, expected) << row.name;
        // canonicalFilePath follows links and is empty for a path that does not exist, so this
        // also fails if the folder was not made.
        EXPECT_TRUE(QFileInfo(path).canonicalFilePath().startsWith(QFileInfo(comics).canonicalFilePath()));
    }
    EXPECT_FALSE(QFileInfo::exists(caches(QStringLiteral("escape"))));
}

TEST(ReaderColor, HexTextReadsAsAlphaRedGreenBlue)
{
    // The text is read as one 32-bit number. #12345 is short and fills from the right, #1122zz
    // stops at the first character that is no hex digit and gives 0x1122, and the nine digits of
    // #1FF112233 overflow and give the largest value.
    const struct {
        const char *text;
        QRgb rgba;
    } rows[] = {
        {"#FF112233", 0xFF112233}, {"FF112233", 0xFF112233}, {"#80ff0000", 0x80FF0000}, {"#112233", 0x00112233},
        {"112233", 0x00112233}, // six digits: fully transparent
        {"#12345", 0x00012345},    {"", 0x00000000},         {"#1122zz", 0x00001122},   {"#1FF112233", 0xFFFFFFFF},
    };
    for (const auto &row : rows) {
        const QColor color = ReaderColor::colorFromHexString(QLatin1String(row.text));
        EXPECT_TRUE(color.isValid()) << row.text;
        EXPECT_EQ(color.rgba(), row.rgba) << row.text;
    }
}

TEST(ReaderColor, MissingTextGivesNoColourNotBlack)
{
    // A null string is told apart from text that can be read: the first gives an invalid colour,
    // the second opaque black.
    ReaderColor color(1, QString(), QStringLiteral("#FF000000"));
    EXPECT_FALSE(color.backgroundColor().isValid());
    EXPECT_EQ(color.fontColor(), QColor(Qt::black));
}
