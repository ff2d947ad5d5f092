/*
 * Runs ResumableTransfer against a local HTTP server and checks what each try leaves on disk. A
 * test sets up the server's answer, builds a request and passes it to the fixture's run(), which
 * drives one transfer to its finished signal. Tries that share a request also share the resume
 * record and part file, so a second run continues from, or discards, what the first one left. The
 * server's log of requests shows whether a try asked for a tail or for the whole file, and the
 * final file shows whether the bytes were joined properly.
 */
#include "DownloadTestSupport.h"

#include "download/ResumableTransfer.h"
#include "download/ResumeRecord.h"
#include "platform/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace downloadtest;
using testsupport::ServedFile;
using testsupport::TestHttpServer;

namespace {

// The -1 stays in place if finished never arrives. The error text is kept so that a failed
// expectation can print it.
struct Outcome {
    int outcome = -1;
    QString error;
};

// The session is shared by all runs within one test, while GoogleTest builds a new fixture for
// each test. Members are destroyed in reverse order, so the session goes before the server it
// talks to.
class ResumableTransferTest : public ::testing::Test {
protected:
    TestHttpServer server;
    QNetworkAccessManager session;
    // The process id keeps test processes running side by side apart. Tests in one process share
    // the name, which is why the folder is emptied around each of them.
    QString folder = QDir::tempPath() + QStringLiteral("/transfer-%1").arg(QCoreApplication::applicationPid());

    // Also called by hand inside loops to give each case an empty folder. It leaves the server's
    // handlers, its request log and the session as they are.
    void SetUp() override
    {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    // The path is appended to the base address unchanged, so it has to start with a slash. The
    // part file is not named here: partPath() derives it from the record path, so requests with
    // the same record path share their resume data.
    ResumableTransfer::Request requestFor(const QByteArray &path)
    {
        return {server.baseUrl().toString() + QString::fromLatin1(path),
                folder + QStringLiteral("/final.bin"),
                folder + QStringLiteral("/record"),
                {},
                10000};
    }

    // Each call builds a new transfer object, so progress can pass from one try to the next only
    // through the files on disk. The locals captured by reference are declared before the transfer
    // and therefore outlive it.
    Outcome run(const ResumableTransfer::Request &request)
    {
        Outcome result;
        bool done = false;
        ResumableTransfer transfer(session, request);
        // Connected before resume(), so a finish reported from inside that call is not missed.
        QObject::connect(&transfer, &ResumableTransfer::finished, [&](int outcome, const QString &error) {
            result = {outcome, error};
            done = true;
        });
        transfer.resume();
        // An ASSERT cannot be used in a function that returns a value. After a timeout the caller
        // gets the untouched result with outcome -1.
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, 10000));
        return result;
    }
};

TEST_F(ResumableTransferTest, ACutOffTransferResumesWithRangeFromTheByteItReached)
{
    const QByteArray body = bodyOf(200000);
    ServedFile file;
    file.body = body;
    // Both runs below are served from this one setup, so the test relies on the server cutting the
    // first answer and completing the second.
    file.cutAfter = 70000;
    server.serveFile("/a.mp3", file);

    const auto request = requestFor("/a.mp3");
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Failed);
    EXPECT_FALSE(QFile::exists(request.finalPath));
    const auto record = ResumeRecord::read(request.recordPath);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bytes, 70000);
    EXPECT_EQ(record->validator, file.etag);

    EXPECT_EQ(run(request).outcome, ResumableTransfer::Done);
    // Offsets count from 0: the 70000 bytes held are 0 to 69999, so the first one missing is
    // 70000. If-Range carries the stored validator, which lets the server send the tail only if
    // the file is still the same and the whole file otherwise.
    EXPECT_EQ(server.lastRequest().header("range"), "bytes=70000-");
    EXPECT_EQ(server.lastRequest().header("if-range"), file.etag);
    // Comparing the whole body would reveal a gap or an overlap at byte 70000.
    EXPECT_EQ(readAll(request.finalPath), body);
    EXPECT_FALSE(QFile::exists(request.recordPath));
    EXPECT_FALSE(QFile::exists(ResumableTransfer::partPath(request.recordPath)));
}

TEST_F(ResumableTransferTest, AChangedFileStartsAgainFromTheBeginning)
{
    ServedFile file;
    file.body = bodyOf(50000);
    file.cutAfter = 20000;
    server.serveFile("/a.mp3", file);
    const auto request = requestFor("/a.mp3");
    ASSERT_EQ(run(request).outcome, ResumableTransfer::Failed);

    // The new file has 30000 bytes. Had the answer been appended to the 20000 bytes kept from the
    // first try, the result would be 50000 bytes long.
    ServedFile changed;
    changed.body = bodyOf(30000, 'k');
    changed.etag = "\"v2\"";
    server.serveFile("/a.mp3", changed);
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Done);
    EXPECT_EQ(server.lastRequest().header("range"), "bytes=20000-"); // asked, answered with 200
    EXPECT_EQ(readAll(request.finalPath), changed.body);
}

// A server that ignores "If-Range" (or lies) answers a resume in every way: only an
// honest 206 is appended. Exactly one version ends up stored each time, or the transfer
// fails with its resume data gone and the next one starts from byte 0.
TEST_F(ResumableTransferTest, AResumeNeverJoinsTwoVersions)
{
    const QByteArray versionA = bodyOf(30000, 'a');
    const QByteArray versionB = bodyOf(30000, 'm');
    const QByteArray longer = bodyOf(30003, 't'); // another version, three bytes more
    // An empty etag or range leaves the header out altogether instead of sending it blank, which
    // the case without a validator depends on.
    auto answer = [](int status, const QByteArray &body, const QByteArray &etag, const QByteArray &range = {}) {
        auto r = testsupport::ScriptedResponse::raw(body, status, "application/octet-stream");
        if (!etag.isEmpty())
            r.withHeader("ETag", etag);
        if (!range.isEmpty())
            r.withHeader("Content-Range", range);
        return r;
    };
    // Each refused 206 differs from the honest one in a single respect where possible. "206 with
    // another total" is consistent in itself, with 20003 bytes for 10000-30002 and the right
    // validator, so only 30003 against the recorded 30000 gives it away. "206 at the wrong offset"
    // would leave a hole of ten bytes, 10000 to 10009.
    const struct {
        const char *name;
        testsupport::ScriptedResponse resume;
        const QByteArray *stored; // what the resumed transfer stores; null: it fails
    } cases[] = {
        {"honest 206", answer(206, versionA.mid(10000), "\"A\"", "bytes 10000-29999/30000"), &versionA},
        {"206 of another version", answer(206, versionB.mid(10000), "\"B\"", "bytes 10000-29999/30000"), nullptr},
        {"206 with another total", answer(206, longer.mid(10000), "\"A\"", "bytes 10000-30002/30003"), nullptr},
        {"200 with a new body", answer(200, versionB, "\"B\""), &versionB},
        {"206 at the wrong offset", answer(206, versionA.mid(10010), "\"A\"", "bytes 10010-29999/30000"), nullptr},
        {"206 without a validator", answer(206, versionA.mid(10000), {}, "bytes 10000-29999/30000"), nullptr},
        {"206 of an unknown total", answer(206, versionA.mid(10000), "\"A\"", "bytes 10000-29999/*"), nullptr},
        {"206 with a weak validator", answer(206, versionA.mid(10000), "W/\"A\"", "bytes 10000-29999/30000"), nullptr},
    };
    for (const auto &c : cases) {
        // Empties the folder so that no record or final file from the previous case can influence
        // this one.
        SetUp();
        // Version A cut after 10000 bytes, then the answer to the resume, then version B
        // whole to a fresh request. Each try is answered by its phase, not by its place in
        // a sequence: Qt may send a request again on a new connection when the server
        // closes one.
        auto cut = answer(200, versionA, "\"A\"");
        cut.cutAfter = 10000;
        // The handler keeps its own share of the phase, so the value lives as long as the handler
        // does. Being atomic, it can be advanced here while the handler reads it on another
        // thread.
        auto phase = std::make_shared<std::atomic<int>>(0);
        server.setHandler(
            [phase, cut, resume = c.resume, fresh = answer(200, versionB, "\"B\"")](const testsupport::RecordedRequest &) {
                return *phase == 0 ? cut : *phase == 1 ? resume : fresh;
            });
        const auto request = requestFor("/a.mp3");
        const QString part = ResumableTransfer::partPath(request.recordPath);

        ASSERT_EQ(run(request).outcome, ResumableTransfer::Failed) << c.name;
        // The record holds the full length, 30000, although only 10000 bytes arrived; later
        // answers are measured against it. A missing record also fails this comparison.
        EXPECT_EQ(ResumeRecord::read(request.recordPath), (ResumeRecord{request.url, 10000, "\"A\"", 30000})) << c.name;

        *phase = 1;
        const Outcome resumed = run(request);
        EXPECT_EQ(server.lastRequest().header("range"), "bytes=10000-") << c.name;
        EXPECT_EQ(server.lastRequest().header("if-range"), "\"A\"") << c.name;
        // Both files must go whatever the outcome: after success they are used up, and after a
        // refusal they would make the next try ask for the same tail again.
        EXPECT_FALSE(QFile::exists(request.recordPath)) << c.name;
        EXPECT_FALSE(QFile::exists(part)) << c.name;
        if (c.stored) {
            EXPECT_EQ(resumed.outcome, ResumableTransfer::Done) << c.name << ' ' << qPrintable(resumed.error);
            EXPECT_EQ(readAll(request.finalPath), *c.stored) << c.name;
            continue;
        }
        EXPECT_EQ(resumed.outcome, ResumableTransfer::Failed) << c.name;
        EXPECT_FALSE(QFile::exists(request.finalPath)) << c.name;

        *phase = 2;
        // Same request, third try: with the resume data gone it must ask without Range or If-Range
        // and store version B whole, with nothing left of version A's first 10000 bytes.
        const Outcome fresh = run(request);
        EXPECT_EQ(fresh.outcome, ResumableTransfer::Done) << c.name << ' ' << qPrintable(fresh.error);
        EXPECT_TRUE(server.lastRequest().header("range").isEmpty()) << c.name;
        EXPECT_TRUE(server.lastRequest().header("if-range").isEmpty()) << c.name;
        EXPECT_EQ(readAll(request.finalPath), versionB) << c.name;
    }
}

// What is planted in the part file's place (a link to a file outside, a second name of
// that file, a pipe) is never written, resized or followed: the outside file stays as it
// was, and the transfer starts from byte 0 in a file of its own.
TEST_F(ResumableTransferTest, NothingPlantedInThePartFilesPlaceIsWrittenThrough)
{
    const QByteArray body = bodyOf(40000);
    // At 20000 bytes this is longer than the 15000 the record will claim, so a link to it would
    // pass a check of length alone.
    const QByteArray outsideContent = bodyOf(20000, 'q');
    // Outside the transfer's folder, on the same file system (a hard link needs that).
    const QString outside = QDir::tempPath() + QStringLiteral("/outside-%1.bin").arg(QCoreApplication::applicationPid());
    const QByteArray outsideName = QFile::encodeName(outside);
    // The old entry is removed first because symlink, link and mkfifo all fail when the name is
    // taken. Any name other than the two links yields a pipe.
    auto plant = [&](const char *what, const QString &part) {
        QFile::remove(part);
        const QByteArray partName = QFile::encodeName(part);
        if (qstrcmp(what, "symbolic link") == 0)
            return ::symlink(outsideName.constData(), partName.constData()) == 0;
        if (qstrcmp(what, "hard link") == 0)
            return ::link(outsideName.constData(), partName.constData()) == 0;
        return ::mkfifo(partName.constData(), 0600) == 0;
    };
    auto checkOutside = [&](const char *what, const QString &when) {
        EXPECT_EQ(readAll(outside), outsideContent) << what << ", " << qPrintable(when);
        EXPECT_EQ(QFileInfo(outside).size(), outsideContent.size()) << what << ", " << qPrintable(when);
    };

    for (const char *what : {"symbolic link", "hard link", "pipe"}) {
        SetUp();
        // SetUp() does not reach this file, as it lies outside the folder, so each round rewrites
        // it here.
        QFile::remove(outside);
        ASSERT_TRUE(testsupport::writeFile(outside, outsideContent));
        ServedFile file;
        file.body = body;
        file.cutAfter = 15000;
        server.serveFile("/a.mp3", file);
        const auto request = requestFor("/a.mp3");
        const QString part = ResumableTransfer::partPath(request.recordPath);

        // Between two tries: the record vouches for 15000 bytes of a part file that is
        // now something else.
        ASSERT_EQ(run(request).outcome, ResumableTransfer::Failed) << what;
        ASSERT_TRUE(ResumeRecord::read(request.recordPath)) << what;
        ASSERT_TRUE(plant(what, part)) << what;
        // The record still claims 15000 bytes, yet the request must carry no Range, because the
        // part file is no longer the one those bytes were written to.
        Outcome result = run(request);
        EXPECT_EQ(result.outcome, ResumableTransfer::Done) << what << ' ' << qPrintable(result.error);
        EXPECT_TRUE(server.lastRequest().header("range").isEmpty()) << what;
        EXPECT_EQ(readAll(request.finalPath), body) << what;
        // Reading the final file follows links, so the right content alone would not show that a
        // planted link had been moved into place.
        EXPECT_FALSE(QFileInfo(request.finalPath).isSymLink()) << what;
        checkOutside(what, QStringLiteral("between two tries"));

        // While the answer is on its way, after the transfer looked at its resume data:
        // for a fresh transfer and for a resumed one.
        for (const bool resuming : {false, true}) {
            SetUp();
            // With a count of 0 the answer comes whole even though cutAfter is still 15000. With 1
            // the preparatory run is cut and the one after it can finish.
            file.cutCount = resuming ? 1 : 0;
            server.serveFile("/a.mp3", file);
            if (resuming) {
                ASSERT_EQ(run(request).outcome, ResumableTransfer::Failed) << what;
            }
            auto held = std::make_shared<std::atomic<bool>>(true);
            // Installed only after the preparatory run, which would otherwise be held too and
            // never finish.
            server.setHold([held](const testsupport::RecordedRequest &) { return held->load(); });
            // The request log keeps growing through all rounds, so the wait has to be relative to
            // the count at this point.
            const int before = server.requestCount();
            Outcome outcome;
            bool done = false;
            // Built by hand instead of through run(), since the test has to act between resume()
            // and the finished signal.
            ResumableTransfer transfer(session, request);
            QObject::connect(&transfer, &ResumableTransfer::finished, [&](int code, const QString &error) {
                outcome = {code, error};
                done = true;
            });
            transfer.resume();
            ASSERT_TRUE(server.waitForRequests(before + 1)) << what;
            // The offset is settled before anything is planted, which shows that the swap falls
            // between the look at the resume data and the writing of the answer.
            EXPECT_EQ(transfer.resumedFrom(), resuming ? 15000 : 0) << what;
            ASSERT_TRUE(plant(what, part)) << what;
            held->store(false);
            ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, 10000)) << what;
            server.setHold(nullptr);
            checkOutside(what, resuming ? QStringLiteral("while resuming") : QStringLiteral("while starting"));
            if (!resuming) {
                // A new file of its own takes the place of whatever was there.
                EXPECT_EQ(outcome.outcome, ResumableTransfer::Done) << what << ' ' << qPrintable(outcome.error);
                EXPECT_EQ(readAll(request.finalPath), body) << what;
                continue;
            }
            // The part file is no longer the one whose end was asked for: nothing is
            // appended, the resume data goes, and the next try starts from byte 0.
            EXPECT_EQ(outcome.outcome, ResumableTransfer::Failed) << what;
            EXPECT_FALSE(QFile::exists(request.recordPath)) << what;
            // exists() follows links and reports a dangling one as absent, so isSymLink() is
            // needed to prove that the name itself is gone.
            EXPECT_FALSE(QFileInfo::exists(part) || QFileInfo(part).isSymLink()) << what;
            EXPECT_FALSE(QFile::exists(request.finalPath)) << what;
            result = run(request);
            EXPECT_EQ(result.outcome, ResumableTransfer::Done) << what << ' ' << qPrintable(result.error);
            EXPECT_TRUE(server.lastRequest().header("range").isEmpty()) << what;
            EXPECT_EQ(readAll(request.finalPath), body) << what;
            checkOutside(what, QStringLiteral("after resuming"));
        }
    }
    QFile::remove(outside);
}

TEST_F(ResumableTransferTest, AnErrorAnswerNeverBecomesTheFile)
{
    for (const int status : {404, 500, 403}) {
        ServedFile file;
        file.body = bodyOf(1000);
        file.status = status;
        server.serveFile("/a.mp3", file);
        const auto request = requestFor("/a.mp3");
        const Outcome result = run(request);
        EXPECT_EQ(result.outcome, ResumableTransfer::Failed) << status;
        EXPECT_TRUE(result.error.contains(QString::number(status))) << qPrintable(result.error);
        EXPECT_FALSE(QFile::exists(request.finalPath)) << status;
        // The size of a missing file is 0, so this accepts either no part file or an empty one,
        // but no stored error page.
        EXPECT_LE(QFileInfo(ResumableTransfer::partPath(request.recordPath)).size(), 0) << status;
    }
}

TEST_F(ResumableTransferTest, UnusableResumeDataIsDropped)
{
    const QByteArray body = bodyOf(10000);
    ServedFile file;
    file.body = body;
    server.serveFile("/a.mp3", file);
    const auto request = requestFor("/a.mp3");
    // One record is not JSON, one belongs to another address and one claims 99999 bytes of a
    // 10-byte part file. The second claims exactly the 10 bytes that "junk-bytes" has, so its
    // address is the only mismatch in length or origin.
    const char *records[] = {"garbage", R"({"url":"http://elsewhere.example/a.mp3","bytes":10,"validator":"\"v1\""})",
                             R"({"url":"URL","bytes":99999,"validator":"\"v1\""})"};
    for (const char *text : records) {
        QByteArray content(text);
        // The replacement is case-sensitive, so the "url" key stays intact and only the
        // placeholder value changes.
        content.replace("URL", request.url.toUtf8());
        QFile record(request.recordPath);
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write(content);
        record.close();
        QFile part(ResumableTransfer::partPath(request.recordPath));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("junk-bytes");
        part.close();
        EXPECT_EQ(run(request).outcome, ResumableTransfer::Done) << text;
        EXPECT_TRUE(server.lastRequest().header("range").isEmpty()) << text;
        EXPECT_EQ(readAll(request.finalPath), body) << text;
    }
}

TEST_F(ResumableTransferTest, RedirectsAreFollowedOnlyToWebAddresses)
{
    ServedFile file;
    file.body = bodyOf(4000);
    server.serveFile("/real.mp3", file);
    server.route("GET", "/moved.mp3",
                 testsupport::ScriptedResponse::redirect(server.baseUrl().toString().toUtf8() + "/real.mp3"));
    server.route("GET", "/local.mp3", testsupport::ScriptedResponse::redirect("file:///etc/hostname"));

    auto request = requestFor("/moved.mp3");
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Done);
    EXPECT_EQ(readAll(request.finalPath), file.body);

    // A cut transfer through the redirect keeps its record under the address it was
    // asked for, and resumes through that address again.
    file.body = bodyOf(60000);
    file.cutAfter = 25000;
    server.serveFile("/real.mp3", file);
    // A new name, so that the file stored by the first transfer cannot pass for the result of this
    // one.
    request.finalPath = folder + QStringLiteral("/second.bin");
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Failed);
    const auto record = ResumeRecord::read(request.recordPath);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->url, request.url);
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Done);
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 2);
    // The resumed run makes two requests, /moved.mp3 and then /real.mp3, so the one sent to the
    // original address is second from the end. The size check above guards this index.
    EXPECT_EQ(requests.at(requests.size() - 2).path, "/moved.mp3");
    EXPECT_EQ(requests.at(requests.size() - 2).header("range"), "bytes=25000-");
    EXPECT_EQ(readAll(request.finalPath), file.body);

    request = requestFor("/local.mp3");
    request.finalPath = folder + QStringLiteral("/other.bin");
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Failed);
    EXPECT_FALSE(QFile::exists(request.finalPath));
}

TEST_F(ResumableTransferTest, OnlyWebAddressesAreFetchedAndNoCookieGoesWithThem)
{
    auto request = requestFor("/a.mp3");
    request.url = QStringLiteral("file:///etc/hostname");
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Failed);
    // The address is refused before any request goes out, not after an answer.
    EXPECT_EQ(server.requestCount(), 0);

    // A session whose jar holds the service's cookie for this host still sends none.
    session.cookieJar()->insertCookie(QNetworkCookie("session", "secret"));
    QNetworkCookie cookie("session", "secret");
    // Domain and path make the jar offer this cookie for the server's host. Without a match the
    // check below would pass even if the transfer did send cookies.
    cookie.setDomain(QStringLiteral("127.0.0.1"));
    cookie.setPath(QStringLiteral("/"));
    session.cookieJar()->insertCookie(cookie);
    ServedFile file;
    file.body = bodyOf(100);
    server.serveFile("/a.mp3", file);
    EXPECT_EQ(run(requestFor("/a.mp3")).outcome, ResumableTransfer::Done);
    EXPECT_TRUE(server.lastRequest().header("cookie").isEmpty());
    EXPECT_TRUE(server.lastRequest().header("authorization").isEmpty());
}

} // namespace
