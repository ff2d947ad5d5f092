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

using namespace downloadtest;
using testsupport::ServedFile;
using testsupport::TestHttpServer;

namespace {

struct Outcome {
    int outcome = -1;
    QString error;
};

class ResumableTransferTest : public ::testing::Test {
protected:
    TestHttpServer server;
    QNetworkAccessManager session;
    QString folder = QDir::tempPath() + QStringLiteral("/transfer-%1").arg(QCoreApplication::applicationPid());

    void SetUp() override { QDir(folder).removeRecursively(); QDir().mkpath(folder); }
    void TearDown() override { QDir(folder).removeRecursively(); }

    ResumableTransfer::Request requestFor(const QByteArray &path)
    {
        return {server.baseUrl().toString() + QString::fromLatin1(path), folder + QStringLiteral("/final.bin"),
                folder + QStringLiteral("/record"), {}, 10000};
    }

    Outcome run(const ResumableTransfer::Request &request)
    {
        Outcome result;
        bool done = false;
        ResumableTransfer transfer(session, request);
        QObject::connect(&transfer, &ResumableTransfer::finished, [&](int outcome, const QString &error) {
            result = {outcome, error};
            done = true;
        });
        transfer.resume();
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, 10000));
        return result;
    }
};

TEST_F(ResumableTransferTest, ACutOffTransferResumesWithRangeFromTheByteItReached)
{
    const QByteArray body = bodyOf(200000);
    ServedFile file;
    file.body = body;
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
    EXPECT_EQ(server.lastRequest().header("range"), "bytes=70000-");
    EXPECT_EQ(server.lastRequest().header("if-range"), file.etag);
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

    ServedFile changed;
    changed.body = bodyOf(30000, 'k');
    changed.etag = "\"v2\"";
    server.serveFile("/a.mp3", changed);
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Done);
    EXPECT_EQ(server.lastRequest().header("range"), "bytes=20000-");  // asked, answered with 200
    EXPECT_EQ(readAll(request.finalPath), changed.body);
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
    const char *records[] = {"garbage", R"({"url":"http://elsewhere.example/a.mp3","bytes":10,"validator":"\"v1\""})",
                             R"({"url":"URL","bytes":99999,"validator":"\"v1\""})"};
    for (const char *text : records) {
        QByteArray content(text);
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
    server.route("GET", "/moved.mp3", testsupport::ScriptedResponse::redirect(server.baseUrl().toString().toUtf8() + "/real.mp3"));
    server.route("GET", "/local.mp3", testsupport::ScriptedResponse::redirect("file:///etc/hostname"));

    auto request = requestFor("/moved.mp3");
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Done);
    EXPECT_EQ(readAll(request.finalPath), file.body);

    // A cut transfer through the redirect keeps its record under the address it was
    // asked for, and resumes through that address again.
    file.body = bodyOf(60000);
    file.cutAfter = 25000;
    server.serveFile("/real.mp3", file);
    request.finalPath = folder + QStringLiteral("/second.bin");
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Failed);
    const auto record = ResumeRecord::read(request.recordPath);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->url, request.url);
    EXPECT_EQ(run(request).outcome, ResumableTransfer::Done);
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 2);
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
    EXPECT_EQ(server.requestCount(), 0);

    // A session whose jar holds the service's cookie for this host still sends none.
    session.cookieJar()->insertCookie(QNetworkCookie("session", "secret"));
    QNetworkCookie cookie("session", "secret");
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
