// The download queues' transfer session against the loopback server: suspending,
// resuming and cancelling its tasks keeps what was received and asks only for the rest;
// the application's termination cancels the transfer in progress with its resume data,
// and the queue of the next start continues from there to a byte-identical file.

#include "DownloadTestSupport.h"

#include "data/store/KeyValueService.h"
#include "download/QKDownloadAudioManager.h"
#include "download/QKDownloadSessionManager.h"
#include "download/ResumeRecord.h"
#include "platform/ApplicationState.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace downloadtest;
using testsupport::ServedFile;
using testsupport::TestHttpServer;

namespace {

// A file that takes a while to come, so a transfer can be caught in the middle.
ServedFile slowFile(const QByteArray &body)
{
    ServedFile file;
    file.body = body;
    file.chunkBytes = 4096;
    file.chunkDelayMs = 5;
    return file;
}

struct Watched {
    ResumableTransfer *task = nullptr;
    qint64 received = 0;
    QList<int> outcomes;
};

class DownloadSessionTest : public ::testing::TestWithParam<bool> {
protected:
    TestHttpServer server;
    QKDownloadSessionManager session;
    QString folder = QDir::tempPath() + QStringLiteral("/session-%1").arg(QCoreApplication::applicationPid());

    void SetUp() override { QDir(folder).removeRecursively(); }
    void TearDown() override { QDir(folder).removeRecursively(); }

    ResumableTransfer::Request requestFor(const QByteArray &path) const
    {
        return {server.baseUrl().toString() + QString::fromLatin1(path),
                folder + QStringLiteral("/final.bin"),
                folder + QStringLiteral("/record"),
                {},
                10000};
    }

    void start(Watched &watched, const ResumableTransfer::Request &request)
    {
        watched.task = session.downloadTask(request);
        ASSERT_TRUE(watched.task);
        QObject::connect(watched.task, &ResumableTransfer::progress,
                         [&watched](qint64 received, qint64) { watched.received = received; });
        QObject::connect(watched.task, &ResumableTransfer::finished,
                         [&watched](int outcome, const QString &) { watched.outcomes.append(outcome); });
        watched.task->resume();
    }
};

// true: the session's tasks are suspended and resumed; false: they are cancelled with
// resume data and the address is asked for again by a new task.
TEST_P(DownloadSessionTest, AnInterruptedTaskAsksOnlyForTheRestAndEndsByteIdentical)
{
    const bool suspend = GetParam();
    const QByteArray body = bodyOf(400000);
    server.serveFile("/a.mp3", slowFile(body));
    const auto request = requestFor("/a.mp3");
    Watched first;
    start(first, request);
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.received > 0; }, 10000));

    if (suspend)
        session.suspendAllTask();
    else
        session.cancelAllTask();
    const auto record = ResumeRecord::read(request.recordPath);
    ASSERT_TRUE(record);
    EXPECT_GT(record->bytes, 0);
    EXPECT_LT(record->bytes, body.size());
    if (suspend) {
        EXPECT_EQ(session.downloadTasks(), QList<ResumableTransfer *>{first.task}) << "a suspended task is unfinished";
        EXPECT_EQ(first.task->state(), ResumableTransfer::State::Suspended);
        const qint64 reached = first.received;
        testsupport::waitUntil([] { return false; }, 100);
        EXPECT_EQ(first.received, reached) << "nothing arrives while suspended";
        EXPECT_TRUE(first.outcomes.isEmpty());
        session.resumeAllTask();
    } else {
        EXPECT_EQ(first.outcomes, QList<int>{ResumableTransfer::Cancelled});
        EXPECT_TRUE(session.downloadTasks().isEmpty());
        Watched second;
        start(second, request);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !second.outcomes.isEmpty(); }, 20000));
        EXPECT_EQ(second.outcomes, QList<int>{ResumableTransfer::Done});
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return session.downloadTasks().isEmpty(); }, 20000));
    if (suspend) {
        EXPECT_EQ(first.outcomes, QList<int>{ResumableTransfer::Done});
    }
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.lastRequest().header("range"), "bytes=" + QByteArray::number(record->bytes) + '-');
    EXPECT_EQ(readAll(request.finalPath), body);
    EXPECT_FALSE(QFile::exists(request.recordPath));
}

INSTANTIATE_TEST_SUITE_P(Interruption, DownloadSessionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &interruption) {
                             return std::string(interruption.param ? "suspend_resume" : "cancel_with_resume_data");
                         });

// The application ends while a chapter is in transfer: the transfer stops keeping its
// resume data and nothing new starts. The queue of the next start asks for the rest and
// stores the whole file.
TEST(DownloadSessionTermination, TheNextStartContinuesFromTheResumeDataSavedAtTermination)
{
    TestHttpServer server;
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    const QByteArray body = bodyOf(400000);
    server.serveFile("/audio/60.mp3", slowFile(body));
    Audio audio;
    audio.albumId = 6;
    audio.chapterId = 60;
    audio.fileName = server.baseUrl().toString() + QStringLiteral("/audio/60.mp3");
    qint64 saved = 0;
    {
        QKDownloadAudioManager queue(KeyValueService::sharedInstance());
        Recorder recorder(queue.downloadSignal());
        queue.downloadAudios({audio});
        ASSERT_TRUE(testsupport::waitUntil([&] { return !recorder.withCode(0).isEmpty(); }, 10000));

        platform::ApplicationState::terminate();
        EXPECT_EQ(recorder.withCode(-1).size(), 1);
        EXPECT_TRUE(queue.downloadSessionManager().downloadTasks().isEmpty()) << "nothing starts after termination";
        const auto record = ResumeRecord::read(audio.getAudioFileTmpPath());
        ASSERT_TRUE(record);
        saved = record->bytes;
        EXPECT_GT(saved, 0);
        testsupport::waitUntil([] { return false; }, 100);
        EXPECT_EQ(server.requestCount(), 1);
        EXPECT_EQ(queue.albumDownloadTaskCount(6), 1);
    } // the process ends here
    EXPECT_FALSE(audio.isDownloaded());

    QKDownloadAudioManager restarted(KeyValueService::sharedInstance());
    restarted.startDownload();
    ASSERT_TRUE(testsupport::waitUntil([&] { return audio.isDownloaded(); }, 20000));
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.lastRequest().header("range"), "bytes=" + QByteArray::number(saved) + '-');
    EXPECT_EQ(readAll(audio.getAudioFilePath()), body);
}

} // namespace
