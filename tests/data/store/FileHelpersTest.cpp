// Sandbox folders, sizes and the file helpers, on real folders of the test sandbox.

#include "TestSupport.h"

#include "data/store/FileManager.h"
#include "data/store/RegularFile.h"
#include "data/store/SandboxDirInfo.h"
#include "data/store/StoreFolder.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder is wiped and made again on each call, so files left by an earlier run cannot change
// the sizes and lists the tests compare. A test that needs two folders at once must pass two
// names, because a second call with the same name empties the first folder.
QString scratch(const QString &name)
{
    const QString path = QDir(platform::Sandbox::tmpPath()).filePath(name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// Uses lstat and not stat, so a link is measured itself and not its target. What a folder's own
// entry takes depends on the file system, which is why the tests ask for it here and do not write
// a constant.
qint64 ownEntrySize(const QString &path)
{
    // Zero-filled so that a failed lstat yields 0 and not whatever was on the stack.
    struct stat status {};
    lstat(path.toUtf8().constData(), &status);
    return status.st_size;
}

} // namespace

// Each row sits on or next to a change of unit or digit. Below 1024 the text gives bytes and K has
// no decimals: 1048575 / 1024 is 1023.999 and must read 1023 K. M and G show one digit that is
// cut: 2097151 / 1048576 is 1.999999, which rounding would turn into 2.0. The last row adds three
// times 107374182, the whole part of a tenth of 1073741824, and must still read 5.3.
TEST(SandboxDirInfo, SizeTextsCutTheTenthsDigit)
{
    const struct {
        quint64 bytes;
        const char *text;
    } cases[] = {
        {0, "0 Bytes"},        {1023, "1023 Bytes"},
        {1024, "1 K"},         {1048575, "1023 K"},
        {1048576, "1.0 M"},    {1572864, "1.5 M"},
        {2097151, "1.9 M"},    {1073741823, "1023.9 M"},
        {1073741824, "1.0 G"}, {quint64(5) * 1073741824 + 107374182 * 3, "5.3 G"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SandboxDirInfo::stringForFileSize(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

// The sum holds the files at every depth plus the own entry of each subfolder and link, while the
// entry of the measured folder itself stays out. A missing folder counts 0.
TEST(SandboxDirInfo, FolderSizeCountsFilesLinksAndSubfolderEntries)
{
    const QString root = scratch(QStringLiteral("size"));
    EXPECT_EQ(SandboxDirInfo::folderSizeAtPath(root + QStringLiteral("/missing")), 0);
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/ten.bin"), QByteArray(10, 'x')));
    QDir().mkpath(root + QStringLiteral("/empty"));
    // With the ten-byte file and an empty subfolder, whatever exceeds 10 can only be the entry of
    // that subfolder.
    EXPECT_EQ(SandboxDirInfo::folderSizeAtPath(root), 10 + ownEntrySize(root + QStringLiteral("/empty")));

    // A link counts with its own size, not with its target's.
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/empty/big.bin"), QByteArray(5000, 'y')));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/empty/big.bin"), root + QStringLiteral("/link")));
    // The trailing slash must not change the result. The entry of the subfolder is measured again,
    // since adding a file to it may have made it grow. Were the link followed, another 5000 bytes
    // would show up in the sum.
    EXPECT_EQ(SandboxDirInfo::folderSizeAtPath(root + u'/'),
              10 + 5000 + ownEntrySize(root + QStringLiteral("/empty")) + ownEntrySize(root + QStringLiteral("/link")));
}

// Asking for a path must have no side effect; creating the folder is left to touch.
TEST(SandboxDirInfo, FoldersLieInTheSandboxAndTouchCreatesThem)
{
    const QString lib = platform::Sandbox::libraryPath();
    EXPECT_EQ(SandboxDirInfo::docPath(), platform::Sandbox::documentsPath());
    EXPECT_EQ(SandboxDirInfo::libCachePath(), lib + QStringLiteral("/Caches"));
    EXPECT_EQ(SandboxDirInfo::tmpPath(), lib + QStringLiteral("/tmp"));
    EXPECT_EQ(SandboxDirInfo::libCacheQKInterfacePath(), lib + QStringLiteral("/Caches/Lintrove"));
    EXPECT_EQ(SandboxDirInfo::libCacheUserInfoPath(), lib + QStringLiteral("/Caches/Lintrove/CacheAccount"));
    EXPECT_EQ(SandboxDirInfo::libCacheImageCachePath(), lib + QStringLiteral("/Caches/default"));
    // Has to stand before the touch below, and needs a sandbox in which nothing has made this
    // folder yet.
    EXPECT_FALSE(QFileInfo::exists(SandboxDirInfo::libCacheUserInfoPath()));
    // The path comes back unchanged, so a caller can wrap a path in touch and use the result
    // directly.
    EXPECT_EQ(SandboxDirInfo::touch(SandboxDirInfo::libCacheUserInfoPath()), SandboxDirInfo::libCacheUserInfoPath());
    EXPECT_TRUE(QFileInfo(SandboxDirInfo::libCacheUserInfoPath()).isDir());

    // Unlike the paths above, this one is expected to exist as a folder right after the call, with
    // no touch.
    const QString sqlite = store::sqliteRootDir();
    EXPECT_EQ(sqlite, platform::Sandbox::documentsPath() + QStringLiteral("/sqlite"));
    EXPECT_TRUE(QFileInfo(sqlite).isDir());
}

// A file appears as its full path and a subfolder as a nested list. The folder's name has no
// element of its own and shows only in the paths of its files.
TEST(FileManager, AllFilesIsATreeWithoutHiddenFiles)
{
    const QString root = scratch(QStringLiteral("tree"));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/a.txt"), "a"));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/.hidden"), "h"));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/sub/b.txt"), "b"));
    const QVariantList tree = FileManager::allFilesAtPath(root);
    ASSERT_EQ(tree.size(), 2);
    EXPECT_EQ(tree[0], QVariant(QString(root + QStringLiteral("/a.txt"))));
    EXPECT_EQ(tree[1], QVariant(QVariantList{QString(root + QStringLiteral("/sub/b.txt"))}));
    EXPECT_TRUE(FileManager::allFilesAtPath(root + QStringLiteral("/missing")).isEmpty());
}

// The two calls also pin down the result: it is false when the only file deleted lay in a
// subfolder, and true once a file lay directly in the folder. So false does not mean that nothing
// was deleted.
TEST(FileManager, DeletingAllFilesKeepsFoldersAndHiddenFiles)
{
    const QString root = scratch(QStringLiteral("delete"));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/sub/only.txt"), "x"));
    EXPECT_FALSE(FileManager::delAllFilesAtPath(root));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/sub/only.txt")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/sub")).isDir());

    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/top.txt"), "x"));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/.keep"), "x"));
    EXPECT_TRUE(FileManager::delAllFilesAtPath(root));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/.keep")));
    EXPECT_FALSE(FileManager::delAllFilesAtPath(root + QStringLiteral("/missing")));
}

// Three links lead outside: to a folder, to a file, and to a folder from within a subfolder. The
// last one makes sure that the recursive step treats links as the top level does.
TEST(FileManager, DeletingNeverFollowsALinkOutOfTheFolder)
{
    const QString outside = scratch(QStringLiteral("outside"));
    ASSERT_TRUE(testsupport::writeFile(outside + QStringLiteral("/precious.txt"), "keep"));
    ASSERT_TRUE(testsupport::writeFile(outside + QStringLiteral("/deep/also.txt"), "keep"));
    const QString root = scratch(QStringLiteral("linked"));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/own.txt"), "x"));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/folderLink")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/precious.txt"), root + QStringLiteral("/fileLink")));
    QDir().mkpath(root + QStringLiteral("/sub"));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/deep"), root + QStringLiteral("/sub/deepLink")));

    EXPECT_TRUE(FileManager::delAllFilesAtPath(root));
    // Compares the contents and not just existence, so a file that was emptied through the link
    // would fail too.
    EXPECT_EQ(testsupport::readFile(outside + QStringLiteral("/precious.txt")), "keep");
    EXPECT_EQ(testsupport::readFile(outside + QStringLiteral("/deep/also.txt")), "keep");
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/own.txt")));
    // The links are the folder's own entries: they go, what they point at stays.
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("/folderLink")).isSymLink());
    // Asks for the link itself. QFileInfo::exists follows a link and reports on its target, so it
    // could not show whether the link has gone.
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("/fileLink")).isSymLink());
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("/sub/deepLink")).isSymLink());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/sub")).isDir());
}

// One target is reached by a symbolic link and by a hard link, next to a pipe and a folder, to
// show which kinds of entry are opened with which flags. A successful call returns a descriptor
// that the caller must close and fills in the stat data; a refusal is a negative number.
TEST(RegularFile, OpensOnlyARegularFileOfItsOwnAndNeverThroughALink)
{
    const QString root = scratch(QStringLiteral("regular"));
    const QString own = root + QStringLiteral("/own.txt");
    const QString outside = root + QStringLiteral("/outside.txt");
    ASSERT_TRUE(testsupport::writeFile(own, "mine"));
    ASSERT_TRUE(testsupport::writeFile(outside, "keep"));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/symlink")));
    // QFile::link makes a symbolic link on Unix, so the second name for the same file needs the
    // system call.
    const QByteArray hardLink = QFile::encodeName(root + QStringLiteral("/hardlink"));
    ASSERT_EQ(::link(QFile::encodeName(outside).constData(), hardLink.constData()), 0);
    const QByteArray pipe = QFile::encodeName(root + QStringLiteral("/pipe"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    QDir().mkpath(root + QStringLiteral("/folder"));

    struct stat info {};
    int fd = store::openRegularFile(own, O_RDONLY, info);
    ASSERT_GE(fd, 0);
    // Four bytes, the length of "mine": the caller gets the size without a stat of its own.
    EXPECT_EQ(info.st_size, 4);
    ::close(fd);
    fd = store::openRegularFile(own, O_WRONLY | O_APPEND, info);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "!", 1), 1);
    ::close(fd);
    EXPECT_EQ(testsupport::readFile(own), "mine!");
    // O_EXCL lets the call succeed only if it creates the file itself.
    fd = store::openRegularFile(root + QStringLiteral("/new.txt"), O_WRONLY | O_CREAT | O_EXCL, info);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(info.st_size, 0);
    ::close(fd);

    // Neither a link (whatever the flags) nor a pipe (without waiting for a reader) nor a folder.
    for (const int flags : {O_RDONLY, O_WRONLY | O_TRUNC, O_RDWR | O_APPEND, O_WRONLY | O_CREAT | O_TRUNC})
        EXPECT_LT(store::openRegularFile(root + QStringLiteral("/symlink"), flags, info), 0) << flags;
    // A plain open for writing waits until some process reads from the pipe, so blocking here
    // would be as wrong as a descriptor.
    EXPECT_LT(store::openRegularFile(QFile::decodeName(pipe), O_WRONLY, info), 0);
    // A non-blocking open of a pipe for reading succeeds at once, and so does a read-only open of
    // a folder. Both refusals therefore need a look at the kind of entry and cannot rest on open
    // failing.
    EXPECT_LT(store::openRegularFile(QFile::decodeName(pipe), O_RDONLY, info), 0);
    EXPECT_LT(store::openRegularFile(root + QStringLiteral("/folder"), O_RDONLY, info), 0);
    // A second name of a file is read, never written; a refused file is not truncated.
    fd = store::openRegularFile(QFile::decodeName(hardLink), O_RDONLY, info);
    EXPECT_GE(fd, 0);
    ::close(fd);
    // The system truncates while opening, before a descriptor can be examined. The file keeps its
    // text only if O_TRUNC takes effect after the check for a second name.
    EXPECT_LT(store::openRegularFile(QFile::decodeName(hardLink), O_WRONLY | O_TRUNC, info), 0);
    EXPECT_EQ(testsupport::readFile(outside), "keep");
}

// The second argument is the target folder, and the file keeps its name there. The third says
// whether a file of that name may be replaced.
TEST(FileManager, MoveReportsWhetherTheFileMoved)
{
    const QString root = scratch(QStringLiteral("move"));
    const QString source = root + QStringLiteral("/from/book.txt");
    const QString target = root + QStringLiteral("/to/book.txt");
    ASSERT_TRUE(testsupport::writeFile(source, "new"));
    ASSERT_TRUE(testsupport::writeFile(target, "old"));

    // A refused move must leave both files as they were, so both are read back.
    EXPECT_FALSE(FileManager::moveFile(source, root + QStringLiteral("/to"), false));
    EXPECT_EQ(testsupport::readFile(source), "new");
    EXPECT_EQ(testsupport::readFile(target), "old");

    EXPECT_TRUE(FileManager::moveFile(source, root + QStringLiteral("/to"), true));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(testsupport::readFile(target), "new");

    EXPECT_FALSE(FileManager::moveFile(source, root + QStringLiteral("/to"), true));
    // Here source and target are the same file. Clearing the target first, as a replacing move
    // might, would destroy the only copy.
    EXPECT_FALSE(FileManager::moveFile(target, root + QStringLiteral("/to"), true));
    EXPECT_EQ(testsupport::readFile(target), "new");

    EXPECT_TRUE(FileManager::moveFile(target, root + QStringLiteral("/from"), false));
    EXPECT_EQ(testsupport::readFile(source), "new");
}

TEST(FileManager, CreateFolderEmptiesAnOldOneOnlyWhenAsked)
{
    const QString root = scratch(QStringLiteral("create"));
    const QString folder = root + QStringLiteral("/a/b");
    FileManager::createFolder(folder, false);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The helper has to make the missing parent folders, as nothing else here creates them.
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/deep/er/file.txt"), "x"));
    FileManager::createFolder(folder, false);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/deep/er/file.txt")));
    FileManager::createFolder(folder, true);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Hidden entries are listed explicitly because the default filter of isEmpty leaves them out.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // Emptying applies to folders only: a file of that name is kept even when the flag is set, and
    // no folder is created.
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/blocked"), "file in the way"));
    FileManager::createFolder(root + QStringLiteral("/blocked"), true);
    EXPECT_EQ(testsupport::readFile(root + QStringLiteral("/blocked")), "file in the way");
}

TEST(FileManager, SizesAndExistence)
{
    const QString root = scratch(QStringLiteral("sizes"));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/one.bin"), QByteArray(1048576, 'x')));
    ASSERT_TRUE(testsupport::writeFile(root + QStringLiteral("/sub/half.bin"), QByteArray(524288, 'y')));
    EXPECT_EQ(FileManager::fileSizeAtPath(root + QStringLiteral("/one.bin")), 1048576u);
    EXPECT_EQ(FileManager::fileSizeAtPath(root + QStringLiteral("/none")), 0u);
    // File sizes are in bytes, but the folder size is a float in units of 1048576 bytes. The two
    // files make 1.5, and the entry of the subfolder adds a little: 4096 bytes would give
    // 1.50390625.
    const float expected = float(double(1048576 + 524288 + FileManager::fileSizeAtPath(root + QStringLiteral("/sub")))
                                 / 1048576.0);
    EXPECT_FLOAT_EQ(FileManager::folderSizeAtPath(root), expected);
    EXPECT_EQ(FileManager::folderSizeAtPath(root + QStringLiteral("/none")), 0.0f);

    const struct {
        const char *path;
        // The flag names the kind that is wanted, so an existing entry of the other kind counts as
        // not existing.
        bool asFolder;
        bool expected;
    } cases[] = {
        {"/one.bin", false, true}, {"/one.bin", true, false}, {"/sub", true, true},
        {"/sub", false, false},    {"/none", false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileManager::isExistsFile(root + QString::fromLatin1(c.path), c.asFolder), c.expected) << c.path;
}
