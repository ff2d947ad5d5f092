// A sign-in survives a restart: the session's lasting cookies are kept in the sandbox,
// readable by the owner alone, and given back to the session when it is created.
// Cookies of the session only, and cookies dropped at sign-out, are never kept.

#include "ApiTestSupport.h"

#include "data/api/CookieFile.h"
#include "data/api/QKSessionManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace apitest;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;

namespace {

// Builds a Set-Cookie value that outlives the session: the Expires date is what makes it lasting,
// since a cookie parsed without a date is a session cookie. A negative number of days would give
// one that has already expired.
QByteArray lastingCookie(const QByteArray &nameValue, int days = 30)
{
    return nameValue + "; Path=/; HttpOnly; Expires="
           + QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::RFC2822Date).toLatin1();
}

// Fixture whose server answers a sign-in with two cookies, one dated and one not, so a single
// request shows which of them reaches the file at the default path.
struct KeptCookies : ::testing::Test {
    TestHttpServer server;
    TestClient client;
    Recorder recorder;
    const QString path = CookieFile::defaultPath();

    void SetUp() override
    {
        useServer(server);
        client.setDelegate(&recorder);
        server.setHandler([](const RecordedRequest &r) {
            if (r.path == "/sessions")
                return ScriptedResponse::envelope(200)
                    .withHeader("Set-Cookie", lastingCookie("SESSION=abc123"))
                    .withHeader("Set-Cookie", "TRACE=only-this-session; Path=/");
            return ScriptedResponse::envelope(200);
        });
    }
    // Posts to the path and blocks until one more answer is recorded, then returns the request as
    // the server saw it, so a test can read the Cookie header that was really sent.
    RecordedRequest send(const QString &requestPath)
    {
        client.type = HttpRequestPost;
        client.path = requestPath;
        // The recorder keeps its answers for the whole test, so the wait is for one more than it
        // holds now.
        const int before = static_cast<int>(recorder.responses.size());
        client.loadDataWith({}, true);
        EXPECT_TRUE(recorder.waitFor(before + 1));
        return server.lastRequest();
    }
    // A file that can't be opened reads as empty bytes, which is why the tests check that it
    // exists first.
    QByteArray fileText() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(KeptCookies, TheSignInCookieIsKeptForTheOwnerOnly)
{
    send("/sessions");
    ASSERT_TRUE(QFileInfo::exists(path));
    const QByteArray text = fileText();
    EXPECT_TRUE(text.contains("SESSION=abc123"));
    EXPECT_FALSE(text.contains("TRACE")) << "a cookie of this session only is never kept";
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
    // group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Hidden files are listed too, so a leftover with a leading dot would also fail this.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"Cookies.txt"})
        << "no half-written file is left beside it";
}

TEST_F(KeptCookies, ASessionStartsWithTheKeptCookies)
{
    // What an earlier run kept, before this process's session exists.
    QNetworkCookie kept = QNetworkCookie::parseCookies(lastingCookie("SESSION=from-last-run")).first();
    // The parsed cookie has no Domain attribute, so the host is filled in by hand to tie it to the
    // test server.
    kept.setDomain(QUrl(server.baseUrl()).host());
    ASSERT_TRUE(CookieFile::save(path, {kept}));

    const RecordedRequest seen = send("/user");
    EXPECT_EQ(seen.header("cookie"), "SESSION=from-last-run");
}

TEST_F(KeptCookies, SigningOutLeavesNothingOnDisk)
{
    send("/sessions");
    ASSERT_TRUE(QFileInfo::exists(path));
    // Nothing else touches the file here: its removal has to follow from this call.
    QKSessionManager::sharedInstance().removeAllCookies();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(send("/user").header("cookie").isEmpty());
}

TEST(CookieFileRules, OnlyLiveLastingCookiesAreKeptAndRead)
{
    // The process id keeps test runs that share the temp directory apart.
    const QString path = QDir::temp().filePath(
        QStringLiteral("lintrove-cookies-%1.txt").arg(QCoreApplication::applicationPid()));
    QNetworkCookie session("S", "1");
    QNetworkCookie lasting("L", "2");
    lasting.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
    QNetworkCookie expired("E", "3");
    expired.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(-1));
    ASSERT_TRUE(CookieFile::save(path, {session, lasting, expired}));
    const QList<QNetworkCookie> read = CookieFile::load(path);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().name(), "L");

    // The file from the first save is still there, so this also shows that saving nothing lasting
    // succeeds and removes the older copy.
    ASSERT_TRUE(CookieFile::save(path, {session}));
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing lasting: no file";
    EXPECT_TRUE(CookieFile::load(path).isEmpty());
}
