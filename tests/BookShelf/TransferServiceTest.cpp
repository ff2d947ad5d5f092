// The Wi-Fi transfer server over real sockets: uploads from well-formed and hostile
// requests, the code, downloads, the book list and the progress, the page's files.
// Nothing may ever be written outside the documents folder, and nothing half-written
// may stay in it.

#include "ShelfTestSupport.h"

#include "BookShelf/Transfer/LocalNovelService.h"
#include "BookShelf/Transfer/TransferService.h"
#include "BookShelf/Transfer/UploadFilInfo.h"
#include "data/store/SandboxDirInfo.h"
#include "platform/NetworkAddress.h"
#include "platform/NotificationCenter.h"
#include "shell/AppConfig.h"

#include "RawHttpClient.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <atomic>
#include <limits>
#include <sys/time.h>
#include <unistd.h>

using testsupport::waitUntil;

namespace {

// The string goes both into the Content-Type header and between the parts of the body, where each
// delimiter line is "--" plus this text. The two must agree, or the server finds no part at all,
// as the "another boundary" case below relies on.
const QByteArray kServerTestBoundary = "----transferTestBoundary7MA4YWxk";

QString uploadFolder()
{
    // The cleaned path has no trailing slash, so tests can append "/name" to it and also search a
    // reply for it as plain text.
    return QDir::cleanPath(SandboxDirInfo::docPath());
}

// Every file below the sandbox root, relative to it (the databases left out).
QStringList filesBelow(const QString &root)
{
    QStringList files;
    // Hidden takes in names that start with a dot, and System takes in broken links and special
    // files. Without these flags a stray staging file or link would pass unnoticed.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(root).relativeFilePath(it.next());
        if (!path.contains(QLatin1String(".sqlite")) && !path.contains(QLatin1String(".db")))
            files << path;
    }
    files.sort();
    return files;
}

// Looks at the top level of the documents folder only and keeps two kinds of names: books ending
// in .txt in any letter case, and dot names, which the staging files have. An empty result
// therefore means that neither a book nor a half-written upload is left there. Other files, such
// as notes.dat, do not show up here.
QStringList documentNames()
{
    QStringList names = QDir(uploadFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // remove_if only moves the kept names to the front and returns where they end; erase then cuts
    // off the leftover tail.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString &n) {
                                   return !n.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                                          && !n.startsWith(QLatin1Char('.'));
                               }),
                names.end());
    return names;
}

// Runs a real server on a loopback port for each test and records the upload notifications it
// posts. SetUp starts it with the defaults of startWith(); a test that needs other limits calls
// stop() and then startWith() with a change. Requests go through real sockets, so a test checks
// the reply, the recorded events and the folder on disk separately. The clock is atomic so that it
// can be read on another thread while a test moves it.
struct TransferServer : ::testing::Test {
    TransferService service;
    // The userInfo of each notification in the order of arrival. It keeps growing through a test,
    // so a test with two uploads clears it before waiting for the end of the second.
    QList<QVariantMap> events;
    // The server's clock for the waits after wrong codes and the request-head deadline.
    std::atomic<qint64> clockMs{1000000};

    // The empty function means "no change to the options"; startWith() tests for it, because
    // calling an empty std::function throws.
    void SetUp() override { startWith({}); }
    // The observer captures this fixture, so it has to be gone before the fixture is destroyed.
    // Resetting the address source undoes the made-up device address that one test installs.
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        platform::NetworkAddress::setSource({});
    }
    // Moves the test clock only. Waits after wrong codes and the request-head deadline follow it,
    // while the tests of connectionTimeout let real time pass.
    void advance(qint64 ms) { clockMs += ms; }

    // Sets the test defaults first and applies the change last, so a test can override any of
    // them. Options are handed over before start(). Each call may give a new port and a new code,
    // so values read from the service earlier are out of date afterwards.
    void startWith(const std::function<void(TransferService::Options &)> &change)
    {
        TransferService::Options options;
        // Port 0 lets the system choose a free port, so test processes can run side by side;
        // service.port() tells the one chosen.
        options.port = 0;
        options.advertise = false;
        // 256 KiB is 262144 bytes: small enough for a 300 KiB body to go over it, large enough for
        // the 50000 and 100000 byte uploads of the other tests.
        options.maxUploadBytes = 256 * 1024;
        options.clock = [this] { return clockMs.load(); };
        if (change)
            change(options);
        service.setOptions(options);
        ASSERT_TRUE(service.start());
        ASSERT_NE(service.port(), 0);
        ASSERT_EQ(service.code().size(), 6);
        // A second startWith() in one test would otherwise leave two observers, and each event
        // would be recorded twice.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        platform::NotificationCenter::defaultCenter().addObserver(
            this, TransferService::kUploadFileNotification, [this](const platform::Notification &n) { events << n.userInfo; });
    }

    // Reads the code at the time of the call, so after a restart it carries the new one. Tests
    // that want the old code keep a copy of it.
    QByteArray codeHeader() const { return "X-Transfer-Code: " + service.code().toLatin1(); }
    // A code of the right form that is not this opening's.
    QByteArray wrongCode() const
    {
        // Raises the first digit by one and wraps at ten: 4 becomes 5, and 9 becomes (9 + 1) % 10
        // = 0. The result differs from the real code whatever that is, which a fixed guess cannot
        // promise.
        QByteArray code = service.code().toLatin1();
        code[0] = char('0' + (code[0] - '0' + 1) % 10);
        return code;
    }

    // Sends one complete request per call. Passing false leaves the code header out altogether,
    // which is not the same as sending a wrong code.
    rawhttp::Reply get(const QByteArray &path, bool withCode = true)
    {
        QList<QByteArray> headers;
        if (withCode)
            headers << codeHeader();
        return rawhttp::exchange(service.port(), rawhttp::head("GET", path, headers));
    }
    // The book list from another client address, with the code given.
    rawhttp::Reply listFrom(const QString &from, const QByteArray &code)
    {
        return rawhttp::exchange(service.port(), rawhttp::head("GET", "/upload.json", {"X-Transfer-Code: " + code}), 5000,
                                 from);
    }

    // Adds the type and the true length of the body, but not the code, so callers decide whether
    // to send one. Because the length covers the whole body, a caller that sends only left(n) of
    // the result leaves the server waiting for the rest.
    QByteArray uploadRequest(const QByteArray &body, QList<QByteArray> headers = {})
    {
        headers << "Content-Type: multipart/form-data; boundary=" + kServerTestBoundary
                << "Content-Length: " + QByteArray::number(body.size());
        return rawhttp::head("POST", "/do_upload.html", headers) + body;
    }

    // The ordinary case: right code, right boundary, complete body. Tests of broken or refused
    // uploads put their request together from uploadRequest() or by hand.
    rawhttp::Reply upload(const QList<rawhttp::Part> &parts)
    {
        return rawhttp::exchange(service.port(),
                                 uploadRequest(rawhttp::multipartBody(kServerTestBoundary, parts), {codeHeader()}));
    }

    // A body that is no JSON object gives an empty object, whose "code" reads as 0. That is
    // neither 1 nor -1, so checks of the code fail as they should.
    static QJsonObject json(const rawhttp::Reply &reply) { return QJsonDocument::fromJson(reply.body).object(); }

    // The books of the page's list, by name, in the list's order.
    QMap<QString, qint64> listedIds()
    {
        // A QMap sorts by name and holds one id per name, so this serves to look ids up. Order and
        // duplicates are visible in listedNames() only. A name that is not listed reads as id 0.
        QMap<QString, qint64> ids;
        for (const QJsonValue &book : QJsonDocument::fromJson(get("/upload.json").body).array())
            ids.insert(book.toObject().value("name").toString(), book.toObject().value("id").toInteger());
        return ids;
    }
    QStringList listedNames()
    {
        // Keeps the sequence and any repeated name just as the server sent them.
        QStringList names;
        for (const QJsonValue &book : QJsonDocument::fromJson(get("/upload.json").body).array())
            names << book.toObject().value("name").toString();
        return names;
    }

    // The statuses of the events so far, after the main thread has run their posts.
    QList<qint64> statuses(qsizetype atLeast)
    {
        // The outcome of the wait is not reported: if fewer events arrive within five seconds the
        // shorter list is returned, so callers must check its size or content.
        waitUntil([&] { return events.size() >= atLeast; }, 5000);
        // Gives posts beyond the awaited number a short time to arrive, so that an unexpected
        // extra event shows up in the list too.
        testsupport::spinEventLoop(20);
        QList<qint64> list;
        for (const QVariantMap &e : std::as_const(events))
            list << e.value("status").toLongLong();
        return list;
    }

    // Waits for the end event of an upload that the server closed on its own.
    bool endedAsFailed()
    {
        // Only the last event is looked at: status 3 with "failed" set. A failed end left over
        // from an earlier upload satisfies it at once, hence the clearing of events between two
        // uploads.
        return waitUntil([&] {
            return !events.isEmpty() && events.last().value("status").toLongLong() == 3
                   && events.last().value("failed").toBool();
        });
    }
};

} // namespace

// Follows one good upload through each place it shows: the reply, the bytes on disk, the events,
// the shared progress and the registry.
TEST_F(TransferServer, AnUploadedBookLandsInTheDocumentsWithTruthfulEventsAndReply)
{
    // One copy is 23 bytes in UTF-8 (seven Chinese characters of three bytes, a space and a line
    // break), so the book has 4600 bytes, far below the limit.
    const QByteArray text = QString("第一章 开端\n正文").toUtf8().repeated(200);
    const rawhttp::Reply reply = upload({{"file", QString("新书.txt").toUtf8(), text}});

    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.headers.value("content-type"), "application/json; charset=utf-8");
    const QJsonObject answer = json(reply);
    EXPECT_EQ(answer.value("code").toInt(), 1);
    const QJsonArray files = answer.value("files").toArray();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toObject().value("name").toString(), QString("新书.txt"));
    EXPECT_EQ(files[0].toObject().value("code").toInt(), 1);
    EXPECT_EQ(testsupport::readFile(uploadFolder() + QString("/新书.txt")), text);
    EXPECT_EQ(documentNames(), QStringList{QString("新书.txt")}); // no staging file left

    // Status 1 is the start of a file, 2 its progress and 3 its end. How many progress events come
    // depends on how the data arrives, so only the first, the last and the presence of a 2 are
    // checked.
    const QList<qint64> seen = statuses(3);
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen.first(), 1);
    EXPECT_EQ(seen.last(), 3);
    EXPECT_TRUE(seen.contains(2));
    EXPECT_EQ(events.last().value("percent").toLongLong(), 100);
    EXPECT_FALSE(events.last().value("failed").toBool());
    for (const QVariantMap &e : std::as_const(events))
        EXPECT_EQ(e.value("fileName").toString(), QString("新书.txt"));

    // The progress object is shared state beside the notifications; it must end in the same state
    // as the last event.
    const UploadFilInfo::Snapshot progress = UploadFilInfo::sharedInstance().snapshot();
    EXPECT_EQ(progress.status, 3);
    EXPECT_EQ(progress.percent, 100);

    QStringList names;
    // localNovels() scans the folder, so a staging file or a second copy taken for a book would
    // appear here as an extra name.
    for (const auto &novel : LocalNovelService::sharedInstance().localNovels())
        names << novel->name;
    EXPECT_EQ(names, QStringList{QString("新书.txt")});
}

TEST_F(TransferServer, HostileNamesGetAClearStatusAndNothingOutsideTheDocuments)
{
    const QString root = testsupport::sandboxRoot();
    // From the Documents folder, "../" leads to the sandbox root and "../../" to this parent, so
    // both are checked for escaped files at the end.
    const QString parent = QFileInfo(root).absolutePath();
    QFile existing(uploadFolder() + "/kept.txt");
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(uploadFolder()));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("the old book");
    existing.close();

    struct Case {
        QByteArray sent;
        int status;
        QString storedAs; // empty: nothing stored
    };
    // A path is cut to its last component, with both kinds of slash: "C:\\Users\\me\\windows.txt"
    // is stored as windows.txt. 400 is for names that are unusable in themselves: dots only,
    // hidden, a control character, invalid UTF-8, or 304 bytes long. 415 goes by the last suffix,
    // so book.txt.exe is no text, and 409 means the name is taken. A hex escape in a literal runs
    // on over following hex digits; here "n" and "." end it.
    const QList<Case> cases = {
        {"../../outside.txt", 200, "outside.txt"},
        {"/etc/absolute.txt", 200, "absolute.txt"},
        {"C:\\Users\\me\\windows.txt", 200, "windows.txt"},
        {"..", 400, {}},
        {"books/..", 400, {}},
        {"..\\", 400, {}},
        {".hidden.txt", 400, {}},
        {"bad\x01name.txt", 400, {}},
        {"\xff\xfe.txt", 400, {}},
        {"cover.jpg", 415, {}},
        {"book.txt.exe", 415, {}},
        {QByteArray(300, 'a') + ".txt", 400, {}},
        {"kept.txt", 409, {}},
    };
    // All cases share one server and one folder, so the stored names have to differ from each
    // other or a later case would get 409.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        const rawhttp::Reply reply = upload({{"file", c.sent, "hostile content"}});
        EXPECT_EQ(reply.status, c.status);
        const QJsonObject answer = json(reply);
        EXPECT_EQ(answer.value("code").toInt(), c.status == 200 ? 1 : -1);
        // Even a refused file has its own entry in the reply; the size is asserted before entry 0
        // is read.
        ASSERT_EQ(answer.value("files").toArray().size(), 1);
        const QJsonObject file = answer.value("files").toArray()[0].toObject();
        EXPECT_EQ(file.value("code").toInt(), c.status == 200 ? 1 : -1);
        EXPECT_FALSE(file.value("msg").toString().isEmpty());
        if (!c.storedAs.isEmpty()) {
            EXPECT_EQ(testsupport::readFile(uploadFolder() + "/" + c.storedAs), "hostile content");
        }
    }

    // The 409 case must leave the earlier book's content as it was, not merely report a conflict.
    EXPECT_EQ(testsupport::readFile(uploadFolder() + "/kept.txt"), "the old book");
    // entryList() sorts by name, so the expected list is alphabetical. The extra parentheses keep
    // the macro from splitting the braces at their commas.
    EXPECT_EQ(documentNames(), (QStringList{"absolute.txt", "kept.txt", "outside.txt", "windows.txt"}));
    for (const char *name : {"outside.txt", "absolute.txt", "windows.txt"}) {
        EXPECT_FALSE(QFile::exists(parent + "/" + name));
        EXPECT_FALSE(QFile::exists(root + "/" + name));
    }
    // Looks beyond the known names: whatever the uploads created in the sandbox, it has to lie
    // under one of these three folders.
    for (const QString &file : filesBelow(root))
        EXPECT_TRUE(file.startsWith("Documents/") || file.startsWith("Library/") || file.startsWith("tmp/"))
            << file.toStdString();
}

TEST_F(TransferServer, TwoFilesInOneRequestAreToldApartAndASecondCopyOfANameIsRefused)
{
    // The plain field has no file name, so it gets no entry in the reply: four parts give three
    // files, in the order sent.
    const rawhttp::Reply reply = upload({{"file", "one.txt", "first"},
                                         {"note", {}, "a plain field"},
                                         {"file", "two.txt", "second"},
                                         {"file", "one.txt", "again"}});
    // One refused file sets the status of the whole reply to 409, although the first two files are
    // stored. A client has to read the entry of each file to know what arrived.
    EXPECT_EQ(reply.status, 409);
    const QJsonArray files = json(reply).value("files").toArray();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0].toObject().value("code").toInt(), 1);
    EXPECT_EQ(files[1].toObject().value("code").toInt(), 1);
    EXPECT_EQ(files[2].toObject().value("code").toInt(), -1);
    EXPECT_EQ(testsupport::readFile(uploadFolder() + "/one.txt"), "first");
    EXPECT_EQ(testsupport::readFile(uploadFolder() + "/two.txt"), "second");

    // Start and end per file part; the plain field posts nothing.
    QList<qint64> seen = statuses(8);
    // The number of progress events is not fixed, so they are dropped. What remains is a pair of 1
    // and 3 per file, and the refused copy has its pair as well.
    seen.removeAll(2);
    EXPECT_EQ(seen, (QList<qint64>{1, 3, 1, 3, 1, 3}));
}

TEST_F(TransferServer, AnOversizeBodyIsRefusedWhetherItsLengthIsToldOrNot)
{
    // 300 KiB is 307200 bytes, above the limit of 262144. Sent with its length, the request can be
    // refused from its head.
    const QByteArray big(300 * 1024, 'x');
    const rawhttp::Reply told = upload({{"file", "big.txt", big}});
    EXPECT_EQ(told.status, 413);
    EXPECT_EQ(json(told).value("code").toInt(), -1);

    // Chunked: the bound shows only while the body streams in.
    const QByteArray body = rawhttp::multipartBody(kServerTestBoundary, {{"file", "chunked.txt", big}});
    // Built by hand because uploadRequest() always adds a Content-Length, and this request must
    // not tell its size.
    QByteArray request = rawhttp::head(
        "POST", "/do_upload.html",
        {codeHeader(), "Content-Type: multipart/form-data; boundary=" + kServerTestBoundary, "Transfer-Encoding: chunked"});
    // A chunk is its size in hexadecimal, a line break, the data and another line break; a full
    // chunk of 16384 bytes starts with "4000". Sixteen full chunks come to exactly 262144 bytes,
    // so the limit is passed within the seventeenth, long after the file part has begun.
    for (qsizetype at = 0; at < body.size(); at += 16 * 1024) {
        const QByteArray chunk = body.mid(at, 16 * 1024);
        request += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    request += "0\r\n\r\n";
    const rawhttp::Reply chunked = rawhttp::exchange(service.port(), request);
    EXPECT_EQ(chunked.status, 413);
    // The part had already started when the limit was passed, so it owes a failed end event, and
    // its staging file has to be gone.
    EXPECT_TRUE(endedAsFailed());
    EXPECT_TRUE(documentNames().isEmpty()) << documentNames().join(",").toStdString();
}

TEST_F(TransferServer, ACutBodyLeavesNoFileAndEndsItsPart)
{
    // A closed socket may only show as silence; the timeout then ends the upload.
    service.stop();
    startWith([](TransferService::Options &o) { o.connectionTimeout = 2; });
    // The whole length arrives but the closing boundary never does.
    const QByteArray open = rawhttp::multipartBody(kServerTestBoundary, {{"file", "cut.txt", "half a book"}}, false);
    // The Content-Length matches the shortened body, so the server receives the request in full
    // and can answer 400. This differs from the second half of the test, where the promised bytes
    // never come.
    const rawhttp::Reply reply = rawhttp::exchange(service.port(), uploadRequest(open, {codeHeader()}));
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(json(reply).value("files").toArray()[0].toObject().value("code").toInt(), -1);
    EXPECT_TRUE(endedAsFailed());
    EXPECT_TRUE(documentNames().isEmpty());

    // The client goes away in the middle of the body.
    events.clear();
    const QByteArray body = rawhttp::multipartBody(kServerTestBoundary, {{"file", "gone.txt", QByteArray(50000, 'y')}});
    {
        rawhttp::Connection connection(service.port());
        // The first 30000 bytes hold the head and more than half of the 50000 bytes of content, so
        // the cut falls inside the file part.
        connection.send(uploadRequest(body, {codeHeader()}).left(30000));
        // Closing before the server has begun to write would test nothing, so the test waits until
        // the staging file, recognisable by its leading dot, exists.
        ASSERT_TRUE(waitUntil([&] { return documentNames().size() == 1; })); // the staging file
        EXPECT_TRUE(documentNames().first().startsWith('.'));
        connection.close();
    }
    EXPECT_TRUE(waitUntil([&] { return endedAsFailed(); }, 10000));
    EXPECT_EQ(events.last().value("fileName").toString(), QString("gone.txt"));
    // The event and the removal of the staging file are separate steps, so the empty folder is
    // waited for too.
    EXPECT_TRUE(waitUntil([] { return documentNames().isEmpty(); }, 10000));
}

TEST_F(TransferServer, ASilentClientIsCutOffAndItsPartialFileRemoved)
{
    service.stop();
    startWith([](TransferService::Options &o) { o.connectionTimeout = 1; });
    const QByteArray body = rawhttp::multipartBody(kServerTestBoundary, {{"file", "slow.txt", QByteArray(50000, 'z')}});
    // The client keeps this connection open and just stops sending, unlike the test before, where
    // it closes. The server's timeout of one second has to end it, well within the 6000 ms the
    // client waits.
    rawhttp::Connection connection(service.port());
    connection.send(uploadRequest(body, {codeHeader()}).left(20000));
    const rawhttp::Reply reply = connection.readReply(6000);
    EXPECT_TRUE(reply.closedByServer);
    EXPECT_TRUE(endedAsFailed());
    EXPECT_TRUE(documentNames().isEmpty());
}

TEST_F(TransferServer, EveryRouteWithDataWantsTheCodeOfThisOpening)
{
    for (const QByteArray &path : {QByteArray("/upload.json"), QByteArray("/uploadpercent.json"), QByteArray("/upload/2")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(get(path, false).status, 403);
        // Seven characters cannot equal a code of six, so this is wrong whatever the code of this
        // run is. The same holds for "12" below.
        EXPECT_EQ(rawhttp::exchange(service.port(), rawhttp::head("GET", path, {"X-Transfer-Code: 000000x"})).status, 403);
    }
    const QByteArray body = rawhttp::multipartBody(kServerTestBoundary, {{"file", "sneaky.txt", "no"}});
    const rawhttp::Reply refused = rawhttp::exchange(service.port(), uploadRequest(body, {"X-Transfer-Code: 12"}));
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(json(refused).value("code").toInt(), -1);
    EXPECT_TRUE(documentNames().isEmpty());
    // The same route with the right code works, so the refusals above came from the code and not
    // from the route.
    EXPECT_EQ(get("/upload.json").status, 200);
    // The page itself carries nothing of the user's and loads without it.
    EXPECT_EQ(get("/", false).status, 200);
}

TEST_F(TransferServer, WrongCodesMakeOnlyTheirOwnAddressWaitAndLongerEachTime)
{
    service.stop();
    startWith([](TransferService::Options &o) { o.maxWrongCodes = 3; });
    const QByteArray code = service.code().toLatin1();
    const QString guesser = QStringLiteral("127.0.0.2");
    const QString owner = QStringLiteral("127.0.0.1");
    // With a limit of three, the third wrong code is still answered 403; it is what starts the
    // wait. From then on even the right code gets 429 until the time is over.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(listFrom(guesser, "000000").status, 403);
    const rawhttp::Reply waiting = listFrom(guesser, code);
    EXPECT_EQ(waiting.status, 429);
    EXPECT_EQ(waiting.headers.value("retry-after"), "1");
    // The browser that has the code is not locked out by the guesser.
    EXPECT_EQ(listFrom(owner, code).status, 200);

    // Once its second has passed the guesser may try again; the next wrong code costs two.
    advance(1000);
    // This wrong code starts a wait of two seconds. One second later the right code still gets
    // 429, and after another second it gets 200.
    EXPECT_EQ(listFrom(guesser, "111111").status, 403);
    advance(1000);
    EXPECT_EQ(listFrom(guesser, code).status, 429);
    advance(1000);
    EXPECT_EQ(listFrom(guesser, code).status, 200);
    // A right code ends the run: the count starts again.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(listFrom(guesser, "222222").status, 403);
    EXPECT_EQ(listFrom(guesser, code).status, 200);

    // Every opening has its own code.
    const QByteArray oldCode = code;
    ASSERT_TRUE(service.start());
    EXPECT_EQ(get("/upload.json").status, 200);
    // Two openings may by chance draw the same code, so the expected status is worked out instead
    // of being fixed at 403.
    EXPECT_EQ(listFrom(owner, oldCode).status, oldCode == service.code().toLatin1() ? 200 : 403);
}

TEST_F(TransferServer, RequestsWithoutACodeAreRefusedAndNeverLockTheOwnerOut)
{
    // A page of another site, open in the owner's own browser, posts forms (no code, no
    // header of its own) and loads the routes as pictures, all from the owner's address.
    const QByteArray body = rawhttp::multipartBody(kServerTestBoundary, {{"file", "forged.txt", "not the owner's"}});
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rawhttp::exchange(service.port(), uploadRequest(body, {"Origin: http://evil.example"})).status, 403);
        EXPECT_EQ(get("/upload.json", false).status, 403);
        EXPECT_EQ(rawhttp::exchange(service.port(), rawhttp::head("GET", "/upload/2", {"X-Transfer-Code:"})).status, 403);
    }
    EXPECT_TRUE(documentNames().isEmpty());

    // The owner's page, from the same address with the code, is served.
    const QByteArray origin = "Origin: http://127.0.0.1:" + QByteArray::number(service.port());
    const rawhttp::Reply owned = rawhttp::exchange(
        service.port(),
        uploadRequest(rawhttp::multipartBody(kServerTestBoundary, {{"file", "mine.txt", "mine"}}), {codeHeader(), origin}));
    EXPECT_EQ(owned.status, 200);
    EXPECT_EQ(documentNames(), QStringList{"mine.txt"});
    EXPECT_EQ(get("/upload.json").status, 200);
}

TEST_F(TransferServer, OnlyThePagesOwnOriginIsAnsweredAndAForeignOneCountsNoWrongCode)
{
    service.stop();
    // With a limit of one, a single counted guess would make this address wait, which lets the
    // check after the loop notice even one.
    startWith([](TransferService::Options &o) { o.maxWrongCodes = 1; });
    const QByteArray port = QByteArray::number(service.port());
    struct Case {
        QByteArray host;
        QByteArray origin; // empty: no Origin header
        int status;
    };
    const QList<Case> cases = {
        {"127.0.0.1", {}, 200},
        {"127.0.0.1", "http://127.0.0.1:" + port, 200},
        {"127.0.0.1:" + port, "http://127.0.0.1:" + port, 200},
        {"localhost:" + port, "http://localhost:" + port, 200},
        {"LocalHost:" + port, "http://localhost:" + port, 200},
        {"127.0.0.1", "http://localhost:" + port, 403},
        {"127.0.0.1", "http://evil.example", 403},
        {"127.0.0.1", "http://evil.example:" + port, 403},
        {"127.0.0.1", "https://127.0.0.1:" + port, 403},
        {"127.0.0.1", "http://127.0.0.1:1", 403},
        {"127.0.0.1", "http://127.0.0.1", 403},
        {"127.0.0.1", "http://127.0.0.1:" + port + "/", 403},
        {"127.0.0.1", "http://user@127.0.0.1:" + port, 403},
        {"127.0.0.1", "null", 403},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QByteArray(c.host + " / " + c.origin).toStdString());
        QList<QByteArray> headers{codeHeader()};
        if (!c.origin.isEmpty())
            headers << "Origin: " + c.origin;
        EXPECT_EQ(rawhttp::exchange(service.port(), rawhttp::head("GET", "/upload.json", headers, c.host)).status, c.status);
        if (c.status == 403) {
            // A foreign page's guess is refused before its code is looked at.
            const QList<QByteArray> guess{"X-Transfer-Code: " + wrongCode(), "Origin: " + c.origin};
            // A wrong code gets 403 as well, so this status alone does not show which check
            // refused it. The 200 after the loop does.
            EXPECT_EQ(rawhttp::exchange(service.port(), rawhttp::head("GET", "/upload.json", guess, c.host)).status, 403);
        }
    }
    // Not one of the foreign guesses made this address wait (one wrong code would).
    EXPECT_EQ(get("/upload.json").status, 200);

    const QByteArray body = rawhttp::multipartBody(kServerTestBoundary, {{"file", "foreign.txt", "no"}});
    const rawhttp::Reply upload = rawhttp::exchange(service.port(),
                                                    uploadRequest(body, {codeHeader(), "Origin: http://evil.example"}));
    // Here the code is right and the Origin alone is foreign, so a known code does not get an
    // upload from another site through.
    EXPECT_EQ(upload.status, 403);
    EXPECT_TRUE(documentNames().isEmpty());
}

TEST_F(TransferServer, GuessesFromManyAddressesStopAtACeilingUntilTheScreenOpensAgain)
{
    // Each address guesses as long as it may without waiting.
    const int perAddress = service.options().maxWrongCodes;
    int guesses = 0;
    for (int host = 2; guesses < TransferService::kMaxWrongCodesPerOpening; ++host) {
        const QString from = QStringLiteral("127.0.0.%1").arg(host);
        for (int i = 0; i < perAddress && guesses < TransferService::kMaxWrongCodesPerOpening; ++i, ++guesses)
            ASSERT_EQ(listFrom(from, wrongCode()).status, 403) << "guess " << guesses;
    }
    // Every code is refused now, from a fresh address too, and waiting does not help.
    const QByteArray code = service.code().toLatin1();
    const rawhttp::Reply fresh = listFrom(QStringLiteral("127.0.0.200"), code);
    EXPECT_EQ(fresh.status, 429);
    // This refusal does not end with time, so there is no number of seconds to announce; the
    // missing header tells it apart from the wait of a single address.
    EXPECT_FALSE(fresh.headers.contains("retry-after"));
    advance(24 * 3600 * 1000);
    EXPECT_EQ(listFrom(QStringLiteral("127.0.0.1"), code).status, 429);
    EXPECT_EQ(rawhttp::exchange(
                  service.port(),
                  uploadRequest(rawhttp::multipartBody(kServerTestBoundary, {{"file", "late.txt", "no"}}), {codeHeader()}))
                  .status,
              429);
    EXPECT_TRUE(documentNames().isEmpty());
    EXPECT_EQ(get("/", false).status, 200); // the page still loads and tells the owner

    // The next opening starts afresh.
    ASSERT_TRUE(service.start());
    EXPECT_EQ(get("/upload.json").status, 200);
}

TEST_F(TransferServer, OnlyRequestsForItsOwnAddressAreAnsweredAndOthersCountNoWrongCode)
{
    // Pretends that the device has this address in the local network. Nothing connects to it: the
    // requests still go to the loopback address and carry it in their Host header only.
    platform::NetworkAddress::setSource([] { return QStringLiteral("192.168.7.20"); });
    service.stop();
    startWith([](TransferService::Options &o) { o.maxWrongCodes = 2; });
    const QByteArray port = QByteArray::number(service.port());
    struct Case {
        QByteArray host;
        int status;
    };
    const QList<Case> cases = {
        {"127.0.0.1", 200},    {"127.0.0.1:" + port, 200},         {"localhost", 200},    {"LocalHost:" + port, 200},
        {"192.168.7.20", 200}, {"192.168.7.20:" + port, 200},      {"evil.example", 421}, {"evil.example:" + port, 421},
        {"127.0.0.1:1", 421},  {"192.168.7.20.evil.example", 421}, {"192.168.7.2", 421},  {"", 421},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        EXPECT_EQ(rawhttp::exchange(service.port(), rawhttp::head("GET", "/", {}, c.host)).status, c.status);
        // Refused before the code is looked at, so no wrong code is counted.
        const rawhttp::Reply list = rawhttp::exchange(
            service.port(), rawhttp::head("GET", "/upload.json", {"X-Transfer-Code: 000000"}, c.host));
        // With an accepted Host the guess is looked at and refused with 403, and it counts. The
        // right code sent next clears it; otherwise the second accepted case would reach the limit
        // of two.
        EXPECT_EQ(list.status, c.status == 200 ? 403 : 421);
        if (c.status == 200) {
            EXPECT_EQ(get("/upload.json").status, 200); // the right code ends the run again
        }
    }
    // Five guesses are more than the limit of two, so the 200 that follows shows that a foreign
    // Host leaves the count alone.
    for (int i = 0; i < 5; ++i)
        rawhttp::exchange(service.port(), rawhttp::head("GET", "/upload.json", {"X-Transfer-Code: 000000"}, "evil.example"));
    EXPECT_EQ(get("/upload.json").status, 200);

    const QByteArray body = rawhttp::multipartBody(kServerTestBoundary, {{"file", "rebound.txt", "no"}});
    // Written out by hand because uploadRequest() has no parameter for the Host. The code is
    // right, so the Host alone causes the refusal.
    const QByteArray request = rawhttp::head("POST", "/do_upload.html",
                                             {codeHeader(),
                                              "Content-Type: multipart/form-data; boundary=" + kServerTestBoundary,
                                              "Content-Length: " + QByteArray::number(body.size())},
                                             "evil.example:" + port)
                               + body;
    EXPECT_EQ(rawhttp::exchange(service.port(), request).status, 421);
    EXPECT_TRUE(documentNames().isEmpty());
}

TEST_F(TransferServer, OneAddressHoldsOnlyItsShareOfConnectionsAndASlowHeadIsCutOff)
{
    service.stop();
    // headerTimeout is in seconds and measured on the test clock, so the 3 here is compared with
    // advance() calls in milliseconds.
    startWith([](TransferService::Options &o) {
        o.connectionsPerAddress = 2;
        o.headerTimeout = 3;
    });
    const QString peer = QStringLiteral("127.0.0.2");
    // Two connections that trickle a request head a byte at a time.
    rawhttp::Connection first(service.port(), peer);
    rawhttp::Connection second(service.port(), peer);
    first.send("G");
    second.send("G");
    ASSERT_TRUE(first.isConnected());
    // A third from the same address is closed at once; another address is served.
    rawhttp::Connection third(service.port(), peer);
    const rawhttp::Reply refused = third.readReply(5000);
    EXPECT_TRUE(refused.closedByServer);
    // Status 0 means that no reply came before the close: a connection over the share is dropped
    // without an answer.
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(get("/uploadpercent.json").status, 200);

    // Bytes that keep coming do not buy time for a head that never ends.
    advance(2000);
    first.send("E");
    second.send("E");
    testsupport::spinEventLoop(300); // the connection stays open within this time
    EXPECT_TRUE(first.isConnected());
    advance(1500);
    EXPECT_TRUE(first.readReply(5000).closedByServer);
    EXPECT_TRUE(second.readReply(5000).closedByServer);
    // The closed connections free their places only when the server has finished with them, so the
    // request is repeated until it gets through.
    EXPECT_TRUE(waitUntil([&] { return listFrom(peer, service.code().toLatin1()).status == 200; }));

    // A kept-alive connection owes its next head from the end of its last request.
    rawhttp::Connection kept(service.port(), peer);
    kept.send("GET /uploadpercent.json HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Transfer-Code: " + service.code().toLatin1()
              + "\r\n\r\n");
    // Reads in short steps until the whole reply is there. The 3500 ms after it exceed the three
    // seconds, counted from this finished request and not from the opening of the connection.
    EXPECT_TRUE(waitUntil([&] { return kept.readReply(300).status == 200; }));
    advance(3500);
    EXPECT_TRUE(kept.readReply(5000).closedByServer);
}

TEST_F(TransferServer, TheBookListShowsNamesAndDownloadRoutesNeverPaths)
{
    upload({{"file", "甲.txt", "甲的正文"}});
    ASSERT_TRUE(QDir().mkpath(uploadFolder() + "/sub"));
    QFile inner(uploadFolder() + "/sub/乙.txt");
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.write("乙");
    inner.close();
    // A file put there by hand joins at the registry's next scan, which the shelf runs.
    LocalNovelService::sharedInstance().localNovels();

    // The query, which a page can add to get round a cache, must not keep the route from being
    // recognised.
    const rawhttp::Reply reply = get("/upload.json?t=1");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.headers.value("content-type"), "application/json; charset=utf-8");
    EXPECT_FALSE(reply.body.contains(uploadFolder().toUtf8()));
    EXPECT_FALSE(reply.body.contains(testsupport::sandboxRoot().toUtf8()));
    const QJsonArray books = QJsonDocument::fromJson(reply.body).array();
    ASSERT_EQ(books.size(), 2);
    for (const QJsonValue &value : books) {
        const QJsonObject book = value.toObject();
        // "path" is a route made from the id and not a place on disk, and it is used as it stands
        // for the download below.
        EXPECT_EQ(book.value("path").toString(), "/upload/" + QString::number(book.value("id").toInteger()));
        EXPECT_FALSE(book.value("size").toString().isEmpty());
        const rawhttp::Reply file = get(book.value("path").toString().toUtf8());
        EXPECT_EQ(file.status, 200);
        EXPECT_EQ(file.headers.value("content-type"), "text/plain");
        // This form of the header carries names outside ASCII, percent-encoded as UTF-8, which
        // both book names here need.
        EXPECT_TRUE(file.headers.value("content-disposition").startsWith("attachment; filename*=UTF-8''"));
        EXPECT_EQ(file.body, book.value("name").toString() == QString("甲.txt") ? QString("甲的正文").toUtf8()
                                                                                : QString("乙").toUtf8());
    }
}

TEST_F(TransferServer, TheBookListFollowsTheRegistryWithoutScanningTheFolderAtEveryRequest)
{
    // A closed socket may only show as silence; the timeout then ends the upload.
    service.stop();
    startWith([](TransferService::Options &o) { o.connectionTimeout = 2; });
    ASSERT_TRUE(testsupport::writeFile(uploadFolder() + "/early.txt", "put there by hand"));
    // A file already in the folder appears without a call from the shelf, so the first listing
    // does scan. The next steps show that later requests do not.
    EXPECT_EQ(listedNames(), QStringList{"early.txt"});

    // A file put there by hand waits for the registry's next scan (the shelf's listing).
    ASSERT_TRUE(testsupport::writeFile(uploadFolder() + "/late.txt", "put there later"));
    EXPECT_EQ(listedNames(), QStringList{"early.txt"});
    LocalNovelService::sharedInstance().localNovels();
    EXPECT_EQ(listedNames(), (QStringList{"early.txt", "late.txt"}));

    // Uploads are listed at once, also those stored before their connection broke off.
    EXPECT_EQ(upload({{"file", "uploaded.txt", "sent"}}).status, 200);
    // The first file is complete within the 30000 bytes sent, and the cut falls into the 50000
    // bytes of the second. One broken request thus leaves one stored book and one failed part.
    const QByteArray body = rawhttp::multipartBody(
        kServerTestBoundary, {{"file", "whole.txt", "complete"}, {"file", "cut.txt", QByteArray(50000, 'c')}});
    {
        rawhttp::Connection connection(service.port());
        connection.send(uploadRequest(body, {codeHeader()}).left(30000));
        // Waits for the final name, which shows that the first part was finished before the
        // connection is closed.
        ASSERT_TRUE(waitUntil([&] { return documentNames().contains("whole.txt"); }));
        connection.close();
    }
    ASSERT_TRUE(waitUntil([&] { return endedAsFailed(); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return listedNames().size() == 4; }));
    EXPECT_EQ(listedNames(), (QStringList{"early.txt", "late.txt", "uploaded.txt", "whole.txt"}));

    // A book the shelf removes leaves the list and its download.
    const auto removed = LocalNovelService::sharedInstance().getLocalNovel(listedIds().value("late.txt"));
    // The pointer is dereferenced next, so a missing book has to stop the test here. Holding on to
    // it also keeps the id readable after the book is removed.
    ASSERT_TRUE(removed);
    LocalNovelService::sharedInstance().removeALocalNovel(*removed);
    EXPECT_EQ(listedNames(), (QStringList{"early.txt", "uploaded.txt", "whole.txt"}));
    EXPECT_EQ(get("/upload/" + QByteArray::number(removed->novelId)).status, 404);
    EXPECT_EQ(get("/upload/" + QByteArray::number(listedIds().value("whole.txt"))).body, "complete");

    // The shelf's next scan keeps every id the server handed out.
    const QMap<QString, qint64> ids = listedIds();
    LocalNovelService::sharedInstance().localNovels();
    // A scan that registered the files anew would change the ids, and links on an open page would
    // lead nowhere.
    EXPECT_EQ(listedIds(), ids);
}

TEST_F(TransferServer, AFileGoneOrReplacedByHandLeavesTheListAndANewUploadUnderItsNameIsANewBook)
{
    ASSERT_EQ(upload({{"file", "gone.txt", "the first text"}, {"file", "kept.txt", "stays"}}).status, 200);
    const QMap<QString, qint64> first = listedIds();
    ASSERT_EQ(first.keys(), (QStringList{"gone.txt", "kept.txt"}));
    ASSERT_TRUE(QFile::remove(uploadFolder() + "/gone.txt"));
    // No scan ran since the file was deleted, so the list itself has to notice that a registered
    // file no longer exists.
    EXPECT_EQ(listedNames(), QStringList{"kept.txt"});
    EXPECT_EQ(get("/upload/" + QByteArray::number(first["gone.txt"])).status, 404);

    // The same name again: a new id, its own size, none of the old book's reading data.
    ASSERT_EQ(upload({{"file", "gone.txt", QByteArray(3000, 'x')}}).status, 200);
    const QJsonArray books = QJsonDocument::fromJson(get("/upload.json").body).array();
    ASSERT_EQ(books.size(), 2);
    const QJsonObject again = books.at(1).toObject();
    EXPECT_EQ(again.value("name").toString(), "gone.txt");
    // An id above that of kept.txt is a newly given one. Reusing the old id would tie the new text
    // to whatever was stored for the old book.
    EXPECT_GT(again.value("id").toInteger(), first["kept.txt"]);
    EXPECT_EQ(again.value("size").toString(), SandboxDirInfo::stringForFileSize(3000));
    EXPECT_EQ(get(again.value("path").toString().toUtf8()).body, QByteArray(3000, 'x'));

    // Another file put in its place by hand: the row leaves until the next scan registers
    // the new file anew, whether or not it took the old one's inode.
    ASSERT_TRUE(QFile::remove(uploadFolder() + "/kept.txt"));
    // The new file has 32 bytes where the old one had 5. The file system may give it the same
    // inode, so the inode alone cannot tell the two apart.
    ASSERT_TRUE(testsupport::writeFile(uploadFolder() + "/kept.txt", "another file, longer than before"));
    EXPECT_EQ(listedNames(), QStringList{"gone.txt"});
    LocalNovelService::sharedInstance().localNovels();
    const QMap<QString, qint64> after = listedIds();
    EXPECT_EQ(after.keys(), (QStringList{"gone.txt", "kept.txt"}));
    EXPECT_EQ(after["gone.txt"], again.value("id").toInteger());
    EXPECT_NE(after["kept.txt"], first["kept.txt"]);
    EXPECT_FALSE(LocalNovelService::sharedInstance().getLocalNovel(first["gone.txt"]));
}

// A book whose file grows in place after its upload is listed with the size it has now.
TEST_F(TransferServer, ABookGrownInPlaceIsListedWithItsSizeNow)
{
    // If there is not exactly one book the text says how many there are, so a failed comparison
    // shows the reason.
    const auto listedSize = [this] {
        const QJsonArray books = QJsonDocument::fromJson(get("/upload.json").body).array();
        return books.size() == 1 ? books.at(0).toObject().value("size").toString() : QString("%1 books").arg(books.size());
    };
    ASSERT_EQ(upload({{"file", "grown.txt", QByteArray(60, 'a')}}).status, 200);
    EXPECT_EQ(listedSize(), "60 Bytes");
    QFile file(uploadFolder() + "/grown.txt");
    // Appending keeps the same file, unlike the replacement in the test above, so the book stays
    // registered. Closing writes out the buffered bytes before the list is asked for: 60 + 1000 =
    // 1060.
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(QByteArray(1000, 'b')), 1000);
    file.close();
    EXPECT_EQ(listedSize(), SandboxDirInfo::stringForFileSize(1060));
}

TEST_F(TransferServer, ADownloadServesNoSecondNameOfAFileNorAFileThroughALinkedFolder)
{
    ASSERT_TRUE(testsupport::writeFile(testsupport::sandboxRoot() + "/outside/secret.txt", "secret"));
    ASSERT_TRUE(testsupport::writeFile(uploadFolder() + "/folder/book.txt", "a book"));
    // A hard link is a full second name for the same file, not a pointer to a path. Resolving its
    // path stays inside the documents folder, so the path alone does not show that the content
    // also lives outside.
    ASSERT_EQ(::link(QFile::encodeName(testsupport::sandboxRoot() + "/outside/secret.txt").constData(),
                     QFile::encodeName(uploadFolder() + "/second-name.txt").constData()),
              0);
    // The lambda is called on the spot so that the map can be const. localNovels() also registers
    // the two files, which were put there without an upload.
    const QMap<QString, qint64> ids = [] {
        QMap<QString, qint64> byName;
        for (const auto &novel : LocalNovelService::sharedInstance().localNovels())
            byName.insert(novel->name, novel->novelId);
        return byName;
    }();
    ASSERT_EQ(ids.keys(), (QStringList{"book.txt", "second-name.txt"}));
    EXPECT_EQ(get("/upload/" + QByteArray::number(ids["book.txt"])).body, "a book");

    // The folder of a registered book moves out and a link takes its place: the same file,
    // still listed, now lies outside.
    ASSERT_TRUE(QDir().rename(uploadFolder() + "/folder", testsupport::sandboxRoot() + "/outside/folder"));
    ASSERT_EQ(::symlink(QFile::encodeName(testsupport::sandboxRoot() + "/outside/folder").constData(),
                        QFile::encodeName(uploadFolder() + "/folder").constData()),
              0);
    EXPECT_EQ(listedIds().value("book.txt"), ids["book.txt"]);
    // Iterating over a QMap gives its values, here the ids. The book that was served a moment ago
    // gets 404 now, and so does the second name.
    for (const qint64 id : ids) {
        SCOPED_TRACE(id);
        const rawhttp::Reply reply = get("/upload/" + QByteArray::number(id));
        EXPECT_EQ(reply.status, 404);
        EXPECT_FALSE(reply.body.contains("secret"));
        EXPECT_FALSE(reply.body.contains("a book"));
    }
}

TEST_F(TransferServer, DownloadsServeRegisteredBooksByIdAndNothingElse)
{
    ASSERT_TRUE(QDir().mkpath(uploadFolder()));
    QFile secret(uploadFolder() + "/notes.dat");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("not a book");
    secret.close();
    // A link that looks like a book but points outside.
    QFile outside(testsupport::sandboxRoot() + "/outside-secret");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("secret");
    outside.close();
    ASSERT_EQ(::symlink(QFile::encodeName(outside.fileName()).constData(),
                        QFile::encodeName(uploadFolder() + "/link.txt").constData()),
              0);
    upload({{"file", "real.txt", "a real book"}});

    qint64 realId = 0;
    qint64 linkId = 0;
    // The conditional picks which variable is assigned: real.txt sets realId, any other book
    // linkId. If the link is not registered, linkId stays 0 and the request below asks for id 0,
    // which must give 404 too.
    for (const auto &novel : LocalNovelService::sharedInstance().localNovels())
        (novel->name == "real.txt" ? realId : linkId) = novel->novelId;
    ASSERT_GT(realId, 0);
    EXPECT_EQ(get("/upload/" + QByteArray::number(realId)).body, "a real book");

    // Besides the link: an unknown id, a real file asked for by name, ways upwards in plain and in
    // percent-encoded form (%2e is a dot), a negative number, a broken escape, and a number too
    // large for a qint64.
    for (const QByteArray &path :
         {QByteArray("/upload/" + QByteArray::number(linkId)), QByteArray("/upload/999"), QByteArray("/upload/notes.dat"),
          QByteArray("/upload/../notes.dat"), QByteArray("/upload/%2e%2e/outside-secret"), QByteArray("/upload/-2"),
          QByteArray("/upload/%zz"), QByteArray("/upload/99999999999999999999999")}) {
        SCOPED_TRACE(path.toStdString());
        const rawhttp::Reply reply = get(path);
        EXPECT_EQ(reply.status, 404);
        EXPECT_FALSE(reply.body.contains("secret"));
        EXPECT_FALSE(reply.body.contains("not a book"));
    }
}

TEST_F(TransferServer, TheProgressRouteAnswersWhileAnUploadRuns)
{
    const rawhttp::Reply before = get("/uploadpercent.json");
    EXPECT_EQ(before.status, 200);
    // The exact starting state can be expected because each test has its own process; the progress
    // is shared within one.
    EXPECT_EQ(QJsonDocument::fromJson(before.body).object(), (QJsonObject{{"status", 0}, {"fileName", ""}, {"percent", 0}}));

    const QByteArray body = rawhttp::multipartBody(kServerTestBoundary, {{"file", "running.txt", QByteArray(100000, 'r')}});
    const QByteArray request = uploadRequest(body, {codeHeader()});
    rawhttp::Connection connection(service.port());
    // With half of the request sent the server has to wait for the rest, so the state in between
    // holds still while other connections ask for it.
    connection.send(request.left(request.size() / 2));
    QJsonObject during;
    ASSERT_TRUE(waitUntil([&] {
        during = QJsonDocument::fromJson(get("/uploadpercent.json").body).object();
        return during.value("status").toInt() == 2;
    }));
    EXPECT_EQ(during.value("fileName").toString(), "running.txt");
    // Both bounds are open: 0 would mean that no progress was recorded, and 100 that the end was
    // announced with half of the data missing.
    EXPECT_GT(during.value("percent").toInt(), 0);
    EXPECT_LT(during.value("percent").toInt(), 100);

    connection.send(request.mid(request.size() / 2));
    EXPECT_EQ(connection.readReply().status, 200);
    const QJsonObject after = QJsonDocument::fromJson(get("/uploadpercent.json").body).object();
    EXPECT_EQ(after.value("status").toInt(), 3);
    EXPECT_EQ(after.value("percent").toInt(), 100);
}

TEST_F(TransferServer, ThePageIsServedFromItsArchivesWithItsContentTypes)
{
    const rawhttp::Reply index = get("/", false);
    EXPECT_EQ(index.status, 200);
    EXPECT_EQ(index.headers.value("content-type"), "text/html; charset=utf-8");
    EXPECT_TRUE(index.body.contains("app.js"));
    EXPECT_EQ(get("/app.js", false).headers.value("content-type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(get("/style.css", false).headers.value("content-type"), "text/css; charset=utf-8");
    const rawhttp::Reply texts = get("/strings.js", false);
    EXPECT_TRUE(texts.body.contains(QString("传书").toUtf8()));

    // A way upwards, plain or encoded, gets the same 404 as a file that does not exist.
    for (const QByteArray &path : {QByteArray("/../Documents"), QByteArray("/%2e%2e/%2e%2e/etc/passwd"),
                                   QByteArray("/missing.html"), QByteArray("/.hidden")})
        EXPECT_EQ(get(path, false).status, 404) << path.toStdString();
    // The code is sent along so that the 405 is about the method and not a refusal for a missing
    // code.
    const rawhttp::Reply put = rawhttp::exchange(service.port(), rawhttp::head("PUT", "/upload.json", {codeHeader()}));
    EXPECT_EQ(put.status, 405);
    EXPECT_EQ(put.headers.value("content-type"), "application/json; charset=utf-8");
}

TEST_F(TransferServer, ABodyThatIsNotMultipartIsRefused)
{
    // The last type is multipart but names no boundary, so the body cannot be divided into parts.
    QList<QByteArray> wrongTypes = {"Content-Type: application/x-www-form-urlencoded", "Content-Type: text/plain",
                                    "Content-Type: multipart/form-data"};
    for (const QByteArray &type : wrongTypes) {
        const QByteArray body = "a=b";
        const QByteArray request = rawhttp::head("POST", "/do_upload.html", {codeHeader(), type, "Content-Length: 3"}) + body;
        EXPECT_EQ(rawhttp::exchange(service.port(), request).status, 400) << type.toStdString();
    }
    EXPECT_TRUE(documentNames().isEmpty());
}

TEST_F(TransferServer, AnUploadThatStoresNothingNeverSaysSuccess)
{
    // The rest of a part after its disposition line, and below it the closing delimiter. The cases
    // vary only the lines before them.
    const QByteArray file = "Content-Type: text/plain\r\n\r\nsome text\r\n";
    const QByteArray close = "--" + kServerTestBoundary + "--\r\n";
    // A NUL in a literal would end the string there, so it is added as an array of one byte. In
    // the unquoted case the parameters are written without quotation marks, and the last case
    // sends a length of 0.
    const QList<QPair<const char *, QByteArray>> bodies = {
        {"another boundary", rawhttp::multipartBody("----someOtherBoundary", {{"file", "other.txt", "text"}})},
        {"a NUL in the name", "--" + kServerTestBoundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"nul"
                                  + QByteArray(1, '\0') + ".txt\"\r\n" + file + close},
        {"an unquoted name",
         "--" + kServerTestBoundary + "\r\nContent-Disposition: form-data; name=file; filename=bare.txt\r\n" + file + close},
        {"no disposition", "--" + kServerTestBoundary + "\r\n" + file + close},
        {"only a field", rawhttp::multipartBody(kServerTestBoundary, {{"note", {}, "hello"}})},
        {"no body", {}},
    };
    for (const auto &[what, body] : bodies) {
        SCOPED_TRACE(what);
        const rawhttp::Reply reply = rawhttp::exchange(service.port(), uploadRequest(body, {codeHeader()}));
        // The reply is compared with what the folder holds, so a claim of success with nothing
        // stored fails, and so does an error for a stored file.
        const bool stored = !documentNames().isEmpty();
        EXPECT_EQ(json(reply).value("code").toInt(), stored ? 1 : -1);
        EXPECT_EQ(reply.status >= 400, !stored) << reply.status;
        EXPECT_FALSE(stored) << documentNames().join(",").toStdString();
        EXPECT_NE(json(reply).value("msg").toString(), "upload success");
    }
}

TEST_F(TransferServer, AnUploadCarriesABoundedNumberOfFilesAndTheListRegistersThemAtOnce)
{
    QList<rawhttp::Part> parts;
    // The contents are tiny: the parts would need more than 524 bytes each to reach the 256 KiB,
    // so the 413 below comes from the number of files.
    for (int i = 0; i < 500; ++i)
        parts << rawhttp::Part{"file", "tiny" + QByteArray::number(i) + ".txt", "a line"};
    const rawhttp::Reply reply = upload(parts);
    EXPECT_EQ(reply.status, 413);
    const QJsonArray files = json(reply).value("files").toArray();
    ASSERT_EQ(files.size(), 500);
    // Files 0 to 99 are stored and 100 to 499 refused, each with its own entry. The first hundred
    // stay although the request as a whole gets 413.
    EXPECT_EQ(files[99].toObject().value("code").toInt(), 1);
    EXPECT_EQ(files[100].toObject().value("code").toInt(), -1);
    EXPECT_EQ(files[499].toObject().value("msg").toString(), "too many files in one upload");
    EXPECT_EQ(documentNames().size(), 100);

    const rawhttp::Reply list = get("/upload.json");
    EXPECT_EQ(list.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(list.body).array().size(), 100);
    QSet<qint64> ids;
    for (const auto &novel : LocalNovelService::sharedInstance().localNovels())
        ids.insert(novel->novelId);
    // A set drops repeated ids, so 100 here means that no two books share one.
    EXPECT_EQ(ids.size(), 100);
}

TEST_F(TransferServer, AStartSweepsStagingFilesOfCutUploadsAndAnUploadBeyondTheFreeSpaceIsRefused)
{
    service.stop();
    // The three files separate the two conditions of the sweep: stale has the staging name and is
    // old, fresh has the name but is new, and lookalike is old but lacks the sixteen hex digits.
    // Only the first may go.
    const QString stale = uploadFolder() + "/.upload-0123456789abcdef.part";
    const QString fresh = uploadFolder() + "/.upload-fedcba9876543210.part";
    const QString lookalike = uploadFolder() + "/.upload-notes.part";
    for (const QString &path : {stale, fresh, lookalike})
        ASSERT_TRUE(testsupport::writeFile(path, "half a book"));
    // utimes() takes the access time and the modification time; both are set 3600 seconds back.
    const timeval anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const QString &path : {stale, lookalike})
        ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), anHourAgo), 0);

    // With the highest limit possible the announced length is not refused for its size, so the 507
    // below can come from the free space only.
    startWith([](TransferService::Options &o) { o.maxUploadBytes = std::numeric_limits<qint64>::max(); });
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(fresh)); // it may belong to an upload still running
    EXPECT_TRUE(QFile::exists(lookalike));
    // Both survivors start with a dot and would appear in documentNames() at the end.
    QFile::remove(fresh);
    QFile::remove(lookalike);

    // An exabyte is more than any disk here has free.
    const QByteArray request = rawhttp::head("POST", "/do_upload.html",
                                             {codeHeader(),
                                              "Content-Type: multipart/form-data; boundary=" + kServerTestBoundary,
                                              "Content-Length: 999999999999999999"});
    // Not one byte of the body is sent, so the answer has to come from the head. The length has
    // eighteen digits and still fits a qint64.
    const rawhttp::Reply reply = rawhttp::exchange(service.port(), request);
    EXPECT_EQ(reply.status, 507);
    EXPECT_EQ(json(reply).value("code").toInt(), -1);
    EXPECT_TRUE(documentNames().isEmpty());
}
