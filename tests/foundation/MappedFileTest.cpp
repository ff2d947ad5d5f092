/*
 * Writes real files to a temporary directory, maps them, and then truncates, overwrites, removes
 * or releases them to see what a reader still gets. The bytes come from a repeatable pattern, so
 * expected contents can be rebuilt at any time, while captured log lines and a question to the
 * kernel show when a mapping ends. Reading a mapped page that lies beyond the end of its file
 * raises SIGBUS, and several tests depend on that signal being absorbed for these mappings and for
 * no others. The last tests cover callbacks run on destruction and the splitting of bytes at a
 * separator.
 */
#include "foundation/values/DeallocHandler.h"
#include "foundation/values/NSDataEnumerateComponents.h"
#include "foundation/values/NSDataReallyMapped.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using NSDataReallyMapped::dataWithContentsOfReallyMappedFile;

namespace {

// Collects the debug lines of the value helpers while it lives.
class LogCapture {
public:
    // Qt takes a plain function as message handler, so the lambda cannot capture this and finds
    // the object through current. Only one capture can therefore be active at a time. current is
    // set first, because a message may arrive as soon as the handler is installed.
    LogCapture()
    {
        current = this;
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
            QMutexLocker locker(&current->m_mutex);
            current->m_lines.append(message);
        });
    }
    // The reverse order of the constructor: the handler goes first, because it would follow a null
    // current.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current = nullptr;
    }
    // Counts the lines that contain the given part, not its occurrences.
    int count(const QString &part) const
    {
        QMutexLocker locker(&m_mutex);
        return int(m_lines.filter(part).size());
    }

private:
    static inline LogCapture *current = nullptr;
    QtMessageHandler m_previous;
    // Messages can come from other threads while the test counts. Mutable, so that the const count
    // can lock it.
    mutable QMutex m_mutex;
    QStringList m_lines;
};

// Steps of 7 run through all 26 letters before repeating, and the i / 4093 term shifts the
// sequence by one every 4093 bytes. The first five bytes are a, h, o, v, c. No byte is ever zero,
// so zeros in a mapping cannot come from the file, and a shorter pattern is always the beginning
// of a longer one.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + (i * 7 + i / 4093) % 26);
    return bytes;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. The file is closed
// on return, so the bytes are written out before the caller maps it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

// mincore wants the start of a page, so the address is rounded down: 0x12345 becomes 0x12000 with
// pages of 4096. It fails for an unmapped page, and that result alone is used, not whether the
// page is in memory. The address itself is never read.
bool isMapped(const void *address)
{
    const long page = sysconf(_SC_PAGESIZE);
    void *start = reinterpret_cast<void *>(reinterpret_cast<quintptr>(address) & ~quintptr(page - 1));
    unsigned char resident = 0;
    return mincore(start, std::size_t(page), &resident) == 0;
}

// Reads every byte the way a decoder would, without the compiler skipping it.
quint64 sumOf(QByteArrayView bytes)
{
    // Bytes are added as unsigned values, so a sum of zero means that every single byte was zero.
    quint64 sum = 0;
    for (const char c : bytes)
        sum += quint8(c);
    return sum;
}

} // namespace

TEST(MappedFile, LargeFileReadsThroughTheMapping)
{
    QTemporaryDir dir;
    // The extra 123 bytes make the file end in the middle of a page, so the size must come from
    // the file and not from whole pages.
    const QByteArray bytes = pattern(48 * 1024 * 1024 + 123);
    const QString path = writeFile(dir, QStringLiteral("book.txt"), bytes);
    const auto mapped = dataWithContentsOfReallyMappedFile(path);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->size(), bytes.size());
    EXPECT_TRUE(mapped->view() == QByteArrayView(bytes));
    EXPECT_EQ(mapped->bytes().right(5), bytes.right(5));
    EXPECT_TRUE(isMapped(mapped->data()));
}

TEST(MappedFile, MissingAndEmptyFilesGiveNone)
{
    QTemporaryDir dir;
    LogCapture log;
    EXPECT_FALSE(dataWithContentsOfReallyMappedFile(dir.filePath(QStringLiteral("missing.txt"))));
    // A missing file is refused without a mapping error in the log, while the empty file below
    // logs exactly one, with its errno.
    EXPECT_EQ(log.count(QStringLiteral("Map failed")), 0);
    EXPECT_FALSE(dataWithContentsOfReallyMappedFile(writeFile(dir, QStringLiteral("empty.txt"), QByteArray())));
    EXPECT_EQ(log.count(QStringLiteral("Map failed, errno=")), 1);
}

TEST(MappedFile, UnmappedOnceWhenTheLastReferenceGoes)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("resume.data"), pattern(10000));
    LogCapture log;
    auto mapped = dataWithContentsOfReallyMappedFile(path);
    ASSERT_TRUE(mapped);
    // Kept as a bare address for isMapped, which may still be asked about it after the mapping has
    // gone.
    const char *address = mapped->data();
    auto reader = mapped;
    // reader still shares the mapping, so giving up the first reference must neither unmap nor log
    // anything.
    mapped.reset();
    EXPECT_TRUE(isMapped(address));
    EXPECT_EQ(log.count(QStringLiteral("释放内存映射资源")), 0);
    EXPECT_EQ(reader->view().first(5), QByteArrayView(pattern(5)));
    reader.reset();
    EXPECT_FALSE(isMapped(address));
    EXPECT_EQ(log.count(QStringLiteral("释放内存映射资源")), 1);
}

TEST(MappedFile, ShrinkingFileReadsZerosInsteadOfCrashing)
{
    QTemporaryDir dir;
    const long page = sysconf(_SC_PAGESIZE);
    const QByteArray bytes = pattern(page * 16 + 100);
    // Cut to nothing, into the middle of a page, and at a page border. With pages of 4096 the
    // second case leaves 4106 bytes: the rest of that page, up to 8192, reads as zeros from the
    // kernel anyway, and only the pages after it fault.
    for (const qsizetype newSize : {qsizetype(0), qsizetype(page + 10), qsizetype(page * 8)}) {
        const QString path = writeFile(dir, QStringLiteral("shrinks-%1.txt").arg(newSize), bytes);
        const auto mapped = dataWithContentsOfReallyMappedFile(path);
        ASSERT_TRUE(mapped);
        ASSERT_TRUE(QFile::resize(path, newSize));

        // The size stays that of the moment of mapping; readers are not told that the file shrank.
        EXPECT_EQ(mapped->size(), bytes.size());
        EXPECT_TRUE(mapped->view().first(newSize) == QByteArrayView(bytes).first(newSize)) << newSize;
        EXPECT_EQ(sumOf(mapped->view().sliced(newSize)), 0u) << newSize;
    }
}

TEST(MappedFile, ReadersOnSeveralThreadsSurviveTruncation)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("shared.txt"), pattern(8 * 1024 * 1024));
    const auto mapped = dataWithContentsOfReallyMappedFile(path);
    // A second mapping that is not truncated, to show that handling faults in the first leaves its
    // contents alone.
    const auto other = dataWithContentsOfReallyMappedFile(writeFile(dir, QStringLiteral("other.txt"), pattern(100000)));
    ASSERT_TRUE(mapped && other);
    std::atomic<int> passes{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 3; ++i) {
                (void)sumOf(mapped->view());
                ++passes;
            }
        });
    }
    // Runs while the readers may be anywhere in the file, so a fault can strike several threads at
    // once.
    ASSERT_TRUE(QFile::resize(path, 4096));
    for (auto &reader : readers)
        reader.join();
    // Four readers with three passes each: all of them finished in spite of the truncation.
    EXPECT_EQ(passes, 12);
    EXPECT_EQ(sumOf(mapped->view().sliced(4096)), 0u);
    EXPECT_TRUE(other->view() == QByteArrayView(pattern(100000)));
}

TEST(MappedFile, FileChangedOrRemovedUnderTheMappingStaysReadable)
{
    QTemporaryDir dir;
    const QByteArray bytes = pattern(50000);
    const QString path = writeFile(dir, QStringLiteral("changes.txt"), bytes);
    const auto mapped = dataWithContentsOfReallyMappedFile(path);
    ASSERT_TRUE(mapped);
    {
        // ReadWrite leaves the old length in place, whereas WriteOnly would cut the file to zero
        // first. The block closes the file, so the new bytes are written out before they are
        // checked.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(50000, 'z'));
    }
    EXPECT_EQ(mapped->size(), 50000);
    EXPECT_GT(sumOf(mapped->view()), 0u);
    ASSERT_TRUE(QFile::remove(path));
    // The pattern has a t at this position, so the z shows that the mapping follows later writes
    // to the file. Removing the name does not take the contents away while they are mapped.
    EXPECT_EQ(mapped->view().at(49999), 'z');
}

TEST(MappedFile, OnlyRegularFilesAreMappedAndNothingBlocks)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    for (const QString &path : {fifo, dir.filePath(QStringLiteral("folder"))}) {
        // Run aside: a mapping that waits for a writer must fail this test, not hang it.
        auto mapping = std::async(std::launch::async, [path] { return dataWithContentsOfReallyMappedFile(path) == nullptr; });
        if (mapping.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "mapping " << qPrintable(path) << " blocked";
            // Opening the write end releases a reader stuck in open. Without that, wait would
            // never return, and neither would the destructor of the future. O_NONBLOCK makes this
            // open fail at once if nobody is reading.
            const int writer = open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK); // let it go
            mapping.wait();
            if (writer >= 0)
                close(writer);
            continue;
        }
        EXPECT_TRUE(mapping.get()) << qPrintable(path);
    }
}

TEST(MappedFileDeathTest, FaultsOutsideOurMappingsStillEndTheProcess)
{
    if (testsupport::underSanitizer())
        GTEST_SKIP() << "the sanitizer takes SIGBUS itself and ends the process its own way";
    // Starts the test program afresh for the child process instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const QString guardedPath = writeFile(dir, QStringLiteral("guarded.txt"), pattern(100));
    const QString path = writeFile(dir, QStringLiteral("foreign.txt"), pattern(65536));
    // The child first maps a file through our code, then reads offset 40000 of a foreign mapping
    // whose file was cut to zero. The read is volatile so that it really takes place. Had the
    // handler absorbed this fault too, the child would reach _Exit(0) and the test would fail.
    EXPECT_EXIT(
        {
            const auto guarded = dataWithContentsOfReallyMappedFile(guardedPath); // installs the handler
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            const uchar *foreign = file.map(0, 65536);
            QFile::resize(path, 0);
            volatile uchar byte = foreign[40000];
            (void)byte;
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGBUS), "");
}

TEST(DeallocBlock, CallbacksRunOnceWhenTheObjectIsDestroyed)
{
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    std::thread::id ranOn;
    auto *object = new QObject;
    // Two callbacks on one object: the second is added to the first and does not replace it.
    NSObjectDeallocBlock::addDeallocBlock(object, [&] { ++first; });
    NSObjectDeallocBlock::addDeallocBlock(object, [&] {
        ++second;
        ranOn = std::this_thread::get_id();
    });
    EXPECT_EQ(first + second, 0);
    std::thread destroyer([object] { delete object; });
    // Taken before join, because a joined thread no longer has an id. The callbacks must run on
    // the thread that deletes the object.
    const std::thread::id destroyerId = destroyer.get_id();
    destroyer.join();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ranOn, destroyerId);
}

TEST(DeallocBlock, HandlerRunsItsBlockOnDestruction)
{
    int runs = 0;
    {
        DeallocHandler handler;
        handler.setTheBlock([&] { ++runs; });
        EXPECT_TRUE(bool(handler.theBlock()));
    }
    {
        // A handler that was never given a block is destroyed quietly.
        DeallocHandler empty;
    }
    EXPECT_EQ(runs, 1);
}

TEST(DataComponents, PiecesKeepTheirSeparator)
{
    // Each row lists the pieces in order, and the flag marks the last one. A separator stays at
    // the end of the piece before it, so joining the pieces gives the data back. Data that ends in
    // a separator, or is empty, still yields an empty last piece, and an empty separator yields
    // everything in one piece.
    const struct {
        QByteArray data;
        QByteArray separator;
        QList<QPair<QByteArray, bool>> pieces;
    } rows[] = {
        {"a,b,c", ",", {{"a,", false}, {"b,", false}, {"c", true}}},
        {"a,", ",", {{"a,", false}, {"", true}}},
        {"", ",", {{"", true}}},
        {"a\r\n\r\nb", "\r\n", {{"a\r\n", false}, {"\r\n", false}, {"b", true}}},
        {"abc", "", {{"abc", true}}},
    };
    for (const auto &row : rows) {
        QList<QPair<QByteArray, bool>> pieces;
        NSDataEnumerateComponents::obj_enumerateComponentsSeparatedBy(row.data, row.separator,
                                                                      [&](QByteArrayView piece, bool last) {
                                                                          // The piece is only a view, so its bytes are copied
                                                                          // before they are collected.
                                                                          pieces.append({piece.toByteArray(), last});
                                                                      });
        EXPECT_EQ(pieces, row.pieces) << row.data.constData();
    }
}
