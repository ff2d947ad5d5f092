/*
 * Runs a small HTTP server, built on libmicrohttpd, through which a browser lists, downloads and
 * uploads books and follows an upload's progress. start() fills a Server with a copy of the
 * options and a fresh code, then launches the daemon and a watchdog thread; stop() takes them down
 * in a fixed order. Requests enter through onRequest and handle(), which checks the host, asks
 * admits() for the code where one is needed and picks the answer. Uploads pass from beginUpload to
 * continueUpload, whose parser hands pieces to onPart, and end in onCompleted. Strikes and open
 * connections each have their own lock.
 */
#include "BookShelf/Transfer/TransferService.h"

#include "BookShelf/Transfer/LocalNovelService.h"
#include "BookShelf/Transfer/TransferAdvertiser.h"
#include "BookShelf/Transfer/TransferHTTPConnection.h"
#include "BookShelf/Transfer/TransferRules.h"
#include "BookShelf/Transfer/UploadFilInfo.h"
#include "BookShelf/Transfer/WebArchive.h"
#include "data/store/RegularFile.h"
#include "data/store/SandboxDirInfo.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/NetworkAddress.h"
#include "platform/NotificationCenter.h"
#include "shell/AppConfig.h"
#include "shell/LocaleService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRandomGenerator>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fcntl.h>
#include <microhttpd.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace {

// Guards defaults, which setDefaultOptions() and defaultOptions() may touch from different
// threads.
QMutex defaultsLock;
TransferService::Options defaults;

// POST is accepted on this path alone; the two JSON paths below and the download prefix answer GET
// and HEAD and need the code.
const char *const kUploadPath = "/do_upload.html";
const char *const kListPath = "/upload.json";
const char *const kProgressPath = "/uploadpercent.json";
// The trailing slash keeps "/upload.json" from matching as a download. bookList() builds its paths
// with this prefix and handle() cuts it off again.
const QString kDownloadPrefix = QStringLiteral("/upload/");

// Yields for example {"code":-1,"msg":"no code"}.
QByteArray messageJson(int code, const QString &message)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("msg"), message}})
        .toJson(QJsonDocument::Compact);
}

// Returns null when the library cannot create the response; reply() handles that, so callers may
// pass the result straight on.
MHD_Response *bufferResponse(const QByteArray &body, const char *contentType)
{
    // The library must copy the bytes: callers pass temporaries that are gone before the response
    // is sent.
    MHD_Response *response = MHD_create_response_from_buffer(size_t(body.size()), const_cast<char *>(body.constData()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (response) {
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, contentType);
        MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
        // Lists, progress and refusals change from one request to the next, so a browser must not
        // answer from its cache.
        MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    }
    return response;
}

// Takes over the caller's reference to the response, which must not be used afterwards. A null
// response gives MHD_NO, on which the library closes the connection.
MHD_Result reply(MHD_Connection *connection, unsigned status, MHD_Response *response)
{
    if (!response)
        return MHD_NO;
    const MHD_Result queued = MHD_queue_response(connection, status, response);
    // Queuing took a reference of its own, so this drops only ours; without it each reply would
    // leak its response.
    MHD_destroy_response(response);
    return queued;
}

MHD_Result replyJson(MHD_Connection *connection, unsigned status, const QByteArray &json)
{
    return reply(connection, status, bufferResponse(json, "application/json; charset=utf-8"));
}

MHD_Result replyMessage(MHD_Connection *connection, unsigned status, const QString &message)
{
    // The page reads success from the body as well: a status below 300 gives code 1, anything else
    // -1, so 403 gives -1.
    return replyJson(connection, status, messageJson(status < 300 ? 1 : -1, message));
}

// Takes ownership of fd. Once the response exists, the library closes the descriptor with it; only
// when creating it fails must it be closed here.
MHD_Result replyFile(MHD_Connection *connection, int fd, const struct stat &info, const QByteArray &contentType,
                     const QByteArray &disposition = {})
{
    MHD_Response *response = MHD_create_response_from_fd64(uint64_t(info.st_size), fd);
    if (!response) {
        ::close(fd);
        return MHD_NO;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, contentType.constData());
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    // Page files come without a disposition and are shown by the browser; downloads bring one that
    // makes the browser save them under the book's name.
    if (!disposition.isEmpty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_DISPOSITION, disposition.constData());
    return reply(connection, MHD_HTTP_OK, response);
}

// Removes the staging files of uploads that a crash or a kill cut off: none of this
// process's servers runs now, and a file untouched for longer than a silent connection
// may last belongs to no running upload anywhere.
void sweepStagingFiles(const QString &documents, unsigned quietSeconds)
{
    // Staging names are hidden files, which entryList leaves out unless QDir::Hidden is given.
    const QStringList names = QDir(documents).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // With quietSeconds 60 and a current time of 1000, the cutoff is 940: a file last written at
    // 939 is removed, one written at 940 stays.
    const time_t cutoff = ::time(nullptr) - time_t(quietSeconds);
    for (const QString &name : names) {
        if (!TransferRules::isStagingName(name))
            continue;
        const QByteArray path = QFile::encodeName(documents + QLatin1Char('/') + name);
        struct stat info {};
        // lstat does not follow links, so a link that bears a staging name fails the regular-file
        // test and is left alone.
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < cutoff) {
            Log::info(QStringLiteral("removing the staging file of a cut upload: %1").arg(name));
            ::unlink(path.constData());
        }
    }
}

// The free bytes of the documents' file system for this user; none known on failure.
std::optional<quint64> freeBytes(const QString &documents)
{
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(documents).constData(), &disk) != 0)
        return std::nullopt;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000. Both are widened first, so that the product does not overflow a
    // 32-bit type.
    return quint64(disk.f_bavail) * quint64(disk.f_frsize);
}

// The address without its port, so that a client cannot shed its strikes by opening a new
// connection. Clients whose address is unknown share the empty string as their key.
QString clientAddress(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return info && info->client_addr ? QHostAddress(info->client_addr).toString() : QString();
}

QString randomCode()
{
    // Draws 0 to 999999 from the system's random source and pads to six digits, so 42 becomes
    // "000042".
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

} // namespace

// Posted by Server::postEvent with the service as sender and the keys status, fileName, percent
// and failed.
const QString TransferService::kUploadFileNotification = QStringLiteral("UploadFileNotification");
// Clients present the code in this request header; admits() looks nowhere else for it.
const QByteArray TransferService::kCodeHeader = QByteArrayLiteral("X-Transfer-Code");

// The running server; its callbacks run on the server's own thread.
struct TransferService::Server {
    // Used only as the sender of notifications.
    const TransferService *owner = nullptr;
    // A copy made at start(), so the running server keeps its settings whatever happens to the
    // service's own.
    Options options;
    // Set before the daemon starts and not changed afterwards, so the server's thread reads it
    // without a lock.
    QByteArray code;
    QString documents;
    // The documents folder with every link resolved.
    QString realDocuments;
    // The folder initWeb() unpacks the page into; pageFile() opens files below it.
    QString webDir;
    // The address the screen announces, for the "Host" check.
    QString announced;
    // Atomic because start() writes it after the daemon's thread has begun, while that thread
    // reads it for the host and origin checks.
    std::atomic<quint16> port{0};
    // Holds raw pointers to this Server for its callbacks, so it must be stopped before the Server
    // is destroyed.
    MHD_Daemon *daemon = nullptr;
    std::unique_ptr<TransferAdvertiser> advertiser;

    // Wrong codes by client address, and until when that address waits.
    struct Strikes {
        // Wrong codes since the address last gave the right one, which removes its whole entry.
        int wrong = 0;
        // On the scale of now(), in milliseconds; a value not later than the present means no
        // wait.
        qint64 waitUntil = 0;
    };
    // Guards both strikes and wrongCodes. It is released before an answer is built and queued.
    QMutex strikesLock;
    QHash<QString, Strikes> strikes;
    // Wrong codes of all addresses together.
    int wrongCodes = 0;

    // The open connections: their sockets and since when each has owed a request head
    // (-1 while a request runs). The watchdog closes the socket of one that owes it too
    // long; an entry goes before its socket is closed, so no other socket is hit.
    struct Open {
        // Borrowed from the library, which alone closes it; the watchdog only shuts it down.
        int fd = -1;
        qint64 owingSince = -1;
    };
    // Guards open and stopping, which the server's thread, the watchdog and the thread calling
    // stop() share.
    std::mutex openLock;
    // Lets stopWatchdog() end the watchdog's pause at once instead of after up to 200 ms.
    std::condition_variable wake;
    bool stopping = false;
    QHash<MHD_Connection *, Open> open;
    std::thread watchdog;

    // Milliseconds for waits and head deadlines, from the clock in the options if one is set. The
    // steady clock otherwise used does not jump when the device's time is changed. Only
    // differences between its values mean anything.
    qint64 now() const
    {
        if (options.clock)
            return options.clock();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    // The state of one request, from its headers to its end.
    struct Request {
        Server *server = nullptr;
        // Set only once beginUpload() has accepted the request; handle() takes it as the sign that
        // body data belongs to an upload.
        std::unique_ptr<TransferHTTPConnection> upload;
        // Owned here. It is set back to null wherever it is destroyed earlier, so the destructor
        // does not destroy it a second time.
        MHD_PostProcessor *parser = nullptr;
        // A reply was queued or at least attempted; continueUpload() must not queue another.
        bool answered = false;
        // The upload's stored books were handed to the registry.
        bool registered = false;
        // The body broke the multipart rules; the rest is dropped.
        bool refused = false;
        // Body bytes thrown away so far, compared with maxUploadBytes in continueUpload().
        qint64 dropped = 0;

        ~Request()
        {
            // The destructor's body runs before the members go, so upload still exists should the
            // parser call onPart while it is being destroyed.
            if (parser)
                MHD_destroy_post_processor(parser);
        }
    };

    void postEvent(const TransferHTTPConnection::Event &event) const
    {
        // The shared state is updated before the notification is posted, so an observer that reads
        // it on the main thread finds this event or a later one. A polling page gets the same
        // state from progress().
        UploadFilInfo &info = UploadFilInfo::sharedInstance();
        if (event.status == UploadFilInfo::Written)
            info.setWritten(event.fileName, event.percent);
        else if (event.status == UploadFilInfo::Ended)
            info.setEnded(event.fileName, event.percent);
        else
            info.setStatus(event.status);
        platform::NotificationCenter::defaultCenter().postOnMain(kUploadFileNotification, owner,
                                                                 {{QStringLiteral("status"), event.status},
                                                                  {QStringLiteral("fileName"), event.fileName},
                                                                  {QStringLiteral("percent"), event.percent},
                                                                  {QStringLiteral("failed"), event.failed}});
    }

    // Answers the request itself (and false) unless it carries this opening's code. Only
    // presented wrong codes count: a page of another site in the owner's browser, which
    // can send neither the code nor its header, and a request without a code are refused
    // before they could make the owner's address wait. An address that sent too many
    // wrong codes waits, whatever it sends meanwhile; past the ceiling of all addresses
    // together, every code is refused until the next opening.
    bool admits(MHD_Connection *connection, MHD_Result &answer)
    {
        // Requests without an "Origin" header go on to the code check; only one that names a
        // foreign origin is refused here. The host it is compared with has already passed
        // hostAllowed() in handle().
        const char *origin = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Origin");
        if (origin && !TransferRules::ownOrigin(QByteArray(origin), header(connection, MHD_HTTP_HEADER_HOST), port.load())) {
            answer = replyMessage(connection, MHD_HTTP_FORBIDDEN, QStringLiteral("a page of another site"));
            return false;
        }
        const QByteArray presented = header(connection, kCodeHeader.constData());
        // header() gives an empty text for a missing header too, so absent and empty codes are
        // treated alike and neither counts as a strike.
        if (presented.isEmpty()) {
            answer = replyMessage(connection, MHD_HTTP_FORBIDDEN, QStringLiteral("no code"));
            return false;
        }
        const QString client = clientAddress(connection);
        const qint64 at = now();
        QMutexLocker lock(&strikesLock);
        // The total over all addresses limits guessing by a client that keeps changing its
        // address. A right code does not lower it; only a new Server starts again at zero.
        if (wrongCodes >= kMaxWrongCodesPerOpening) {
            lock.unlock();
            answer = tooManyWrongCodes(connection, QStringLiteral("too many wrong codes; open the transfer screen again"));
            return false;
        }
        const auto held = strikes.constFind(client);
        if (held != strikes.cend() && held->waitUntil > at) {
            // Rounds up to whole seconds, so that a client obeying the header does not return too
            // early: 1500 ms left gives 2, and 1 ms gives 1, not 0.
            const qint64 seconds = (held->waitUntil - at + 999) / 1000;
            lock.unlock();
            answer = tooManyWrongCodes(connection, QStringLiteral("too many wrong codes; try again later"), seconds);
            return false;
        }
        if (TransferRules::codeMatches(presented, code)) {
            // A right code clears this address's strikes, so occasional typing errors do not add
            // up over a long session.
            strikes.remove(client);
            return true;
        }
        // Tested for equality, so the message is logged once, by the request that reaches the
        // ceiling.
        if (++wrongCodes == kMaxWrongCodesPerOpening)
            Log::error(QStringLiteral("the transfer server refuses every code until it starts again: too many wrong codes"));
        Strikes &strike = strikes[client];
        ++strike.wrong;
        // With maxWrongCodes at 5, the first five add 0 and leave no wait; the sixth adds 1000 ms,
        // the seventh 2000, the eighth 4000.
        strike.waitUntil = at + TransferRules::wrongCodeWaitMs(strike.wrong, options.maxWrongCodes);
        lock.unlock();
        answer = replyMessage(connection, MHD_HTTP_FORBIDDEN, QStringLiteral("wrong code"));
        return false;
    }

    // A missing header comes back as an empty array, never as a null pointer the callers would
    // have to test.
    static QByteArray header(MHD_Connection *connection, const char *name)
    {
        const char *value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
        return QByteArray(value ? value : "");
    }

    // 429, with the seconds to wait when waiting helps.
    static MHD_Result tooManyWrongCodes(MHD_Connection *connection, const QString &message,
                                        std::optional<qint64> retryAfter = std::nullopt)
    {
        // Built by hand rather than through replyMessage(), because the extra header must be added
        // before the response is queued.
        MHD_Response *response = bufferResponse(messageJson(-1, message), "application/json; charset=utf-8");
        if (response && retryAfter)
            MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, QByteArray::number(*retryAfter).constData());
        return reply(connection, 429, response);
    }

    bool hostAllowed(MHD_Connection *connection) const
    {
        return TransferRules::hostAllowed(header(connection, MHD_HTTP_HEADER_HOST), announced, port.load());
    }

    // Starts or ends the head deadline of a connection: handle() ends it once a head has arrived,
    // onCompleted() starts it for the next one. A connection that is not in the table is ignored.
    void owesHead(MHD_Connection *connection, bool owes)
    {
        std::lock_guard lock(openLock);
        const auto entry = open.find(connection);
        if (entry != open.end())
            entry->owingSince = owes ? now() : -1;
    }

    // The watchdog thread's loop. It holds openLock except while it waits, so onConnection()
    // cannot remove an entry, and its socket cannot be closed, between the check and the shutdown.
    void watch()
    {
        std::unique_lock lock(openLock);
        while (!stopping) {
            // With headerTimeout 10 and now() at 50000, the limit is 40000: a connection owing
            // since 39999 is cut, one owing since 40000 gets another round.
            const qint64 limit = now() - qint64(options.headerTimeout) * 1000;
            for (Open &entry : open) {
                if (entry.owingSince >= 0 && entry.owingSince < limit) {
                    // The server's thread sees the end of the socket and closes the connection.
                    ::shutdown(entry.fd, SHUT_RDWR);
                    // Marks the entry as dealt with, so later rounds do not shut the same socket
                    // down again before the library closes it.
                    entry.owingSince = -1;
                }
            }
            // Wakes five times a second, so a late connection is cut at most about 200 ms after
            // its limit.
            wake.wait_for(lock, std::chrono::milliseconds(200));
        }
    }

    // Lists the registered books, each with the path that leads back to download(). Without books
    // the answer is an empty array.
    MHD_Result bookList(MHD_Connection *connection)
    {
        QJsonArray books;
        for (const LocalNovel &novel : LocalNovelService::sharedInstance().registeredNovels()) {
            books.append(QJsonObject{{QStringLiteral("id"), QJsonValue(novel.novelId)},
                                     {QStringLiteral("name"), novel.name},
                                     {QStringLiteral("path"), QString(kDownloadPrefix + QString::number(novel.novelId))},
                                     {QStringLiteral("size"), novel.size}});
        }
        return replyJson(connection, MHD_HTTP_OK, QJsonDocument(books).toJson(QJsonDocument::Indented));
    }

    // Reports what postEvent() last stored. The state is shared by the whole process, not kept per
    // client, so each page that asks sees the same upload.
    MHD_Result progress(MHD_Connection *connection)
    {
        const UploadFilInfo::Snapshot state = UploadFilInfo::sharedInstance().snapshot();
        const QJsonObject object{{QStringLiteral("status"), QJsonValue(state.status)},
                                 {QStringLiteral("fileName"), state.filename},
                                 {QStringLiteral("percent"), QJsonValue(state.percent)}};
        return replyJson(connection, MHD_HTTP_OK, QJsonDocument(object).toJson(QJsonDocument::Indented));
    }

    // The book's file, opened, when it is a regular file of one name whose real path lies
    // inside the documents folder: neither a second name of a file kept elsewhere nor a
    // file reached through a linked folder is handed out. -1 otherwise.
    int openBook(const QString &path, struct stat &info) const
    {
        // Resolves "." and ".." first; otherwise a path such as "<documents>/../x" would pass the
        // prefix test below.
        const QString clean = QDir::cleanPath(path);
        // The slash in the prefix keeps a sibling such as "/docs2/a" from counting as inside
        // "/docs". An empty realDocuments means the folder could not be resolved, and then nothing
        // is handed out.
        if (realDocuments.isEmpty() || !clean.startsWith(documents + QLatin1Char('/')))
            return -1;
        const int fd = store::openRegularFile(clean, O_RDONLY, info);
        if (fd < 0)
            return -1;
        // What the descriptor itself reached, so no link swapped in after a check counts.
        const QString opened = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
        // More than one link means the file has a second name somewhere, and zero that it was
        // deleted after opening; both are refused. The resolved path is compared with
        // realDocuments, since documents itself may be reached through a link.
        if (info.st_nlink != 1 || !opened.startsWith(realDocuments + QLatin1Char('/'))) {
            ::close(fd);
            return -1;
        }
        // The caller now owns the descriptor; download() passes it on to replyFile().
        return fd;
    }

    MHD_Result download(MHD_Connection *connection, const QString &rest)
    {
        Log::info(QStringLiteral("-----  load file at path=%1").arg(rest));
        // A malformed id, an unknown one and a book that cannot be opened all end in the same 404
        // reply.
        const std::optional<qint64> id = TransferRules::bookIdOf(rest);
        // Only a listed book: one whose file went or was replaced is no longer its book.
        if (id) {
            for (const LocalNovel &novel : LocalNovelService::sharedInstance().registeredNovels()) {
                if (novel.novelId != *id)
                    continue;
                struct stat info {};
                const int fd = openBook(novel.path, info);
                if (fd >= 0)
                    return replyFile(connection, fd, info, "text/plain", TransferRules::attachmentDisposition(novel.name));
                // The id was found but its file cannot be served, so searching further is
                // pointless.
                break;
            }
        }
        return replyMessage(connection, MHD_HTTP_NOT_FOUND, QStringLiteral("no such book"));
    }

    MHD_Result pageFile(MHD_Connection *connection, const QString &url)
    {
        // A null result means the path is not acceptable, and nothing is opened for it. Page files
        // are served without a code, unlike the book paths.
        const QString relative = TransferRules::webFilePath(url);
        struct stat info {};
        const int fd = relative.isEmpty() ? -1 : store::openRegularFile(webDir + QLatin1Char('/') + relative, O_RDONLY, info);
        if (fd < 0)
            return replyMessage(connection, MHD_HTTP_NOT_FOUND, QStringLiteral("not found"));
        return replyFile(connection, fd, info, TransferRules::contentTypeOf(relative));
    }

    // Registers the books an upload stored, once: before its reply, so that the page's
    // next list holds them, or when its connection broke off after some were stored.
    void registerStored(Request &request) const
    {
        if (!request.upload || request.registered)
            return;
        // Set before registering: after a normal upload onCompleted() calls this again, and that
        // call must do nothing.
        request.registered = true;
        const QStringList stored = request.upload->storedPaths();
        if (!stored.isEmpty())
            LocalNovelService::sharedInstance().registerFiles(stored);
    }

    // The first call of an upload: the code, the length and the body's type.
    MHD_Result beginUpload(MHD_Connection *connection, Request &request)
    {
        MHD_Result answer = MHD_NO;
        // The code comes first, so a client without it learns nothing about size limits or free
        // space.
        if (!admits(connection, answer)) {
            request.answered = true;
            return answer;
        }
        const char *lengthHeader = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        // Stays empty when the header is missing, as with a chunked body, or malformed. Both
        // checks below are then skipped, and the upload object is given the limit and the unknown
        // length.
        std::optional<qint64> length;
        if (lengthHeader)
            length = TransferRules::contentLengthOf(QByteArray(lengthHeader));
        // A body of exactly maxUploadBytes is accepted. Refusing on the first call spares the
        // client from sending a body that would be thrown away.
        if (length && *length > options.maxUploadBytes) {
            request.answered = true;
            return replyMessage(connection, 413, QStringLiteral("upload too large"));
        }
        if (length) {
            const std::optional<quint64> available = freeBytes(documents);
            // When the free space cannot be determined the upload goes ahead; only a known
            // shortage refuses it.
            if (available && quint64(*length) > *available) {
                request.answered = true;
                return replyMessage(connection, 507, QStringLiteral("not enough free space for the upload"));
            }
        }
        // The parser keeps the request's address for onPart, which is why handle() allocates the
        // Request on the heap, where it stays put between calls.
        request.parser = MHD_create_post_processor(connection, 64 * 1024, &Server::onPart, &request);
        const char *type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
        // The library's parser also accepts URL-encoded forms, so the type is tested separately. A
        // multipart type without a boundary gives no parser at all and is refused here too.
        if (!request.parser || !type || !QByteArray(type).trimmed().toLower().startsWith("multipart/form-data")) {
            Log::error(QStringLiteral("upload refused: the body is not multipart form data with a boundary"));
            if (request.parser)
                MHD_destroy_post_processor(request.parser);
            // Already destroyed above; left set, the Request's destructor would destroy it again.
            request.parser = nullptr;
            request.answered = true;
            return replyMessage(connection, MHD_HTTP_BAD_REQUEST, QStringLiteral("not multipart form data"));
        }
        // Created last, so its presence means that the checks above passed. The callback captures
        // this Server, which outlives its requests because stop() ends the daemon first.
        request.upload = std::make_unique<TransferHTTPConnection>(
            documents, options.maxUploadBytes, length,
            [this](const TransferHTTPConnection::Event &event) { postEvent(event); }, options.maxFilesPerRequest);
        // No reply is queued yet, which tells the library to go on and deliver the body to
        // continueUpload().
        return MHD_YES;
    }

    // Called once per piece of the body and a last time with a size of 0. Only that last call
    // sends the reply.
    MHD_Result continueUpload(MHD_Connection *connection, Request &request, const char *data, size_t *size)
    {
        if (*size > 0) {
            // Kept because *size is set to 0 next, which tells the library that the piece was
            // consumed; bytes left over would be offered again.
            const size_t chunk = *size;
            *size = 0;
            // The server answers only once the body is in, so the rest of a refused body
            // is read and dropped, up to a bound past which the connection is closed.
            if (!request.upload->bodyReceived(qint64(chunk)) || request.refused) {
                // bodyReceived() stands first in the condition, so the upload hears of each piece
                // even after the body was refused. Dropped bytes are counted separately and may
                // reach maxUploadBytes; one more byte closes the connection without a reply.
                request.dropped += qint64(chunk);
                return request.dropped > options.maxUploadBytes ? MHD_NO : MHD_YES;
            }
            // Calls onPart, on this same thread, for the form data found in the piece.
            if (MHD_post_process(request.parser, data, chunk) != MHD_YES) {
                // Ends the upload as failed at once rather than at the end of the body.
                // finish(false) is then called again on the last call, so it has to put up with a
                // repeat.
                request.upload->finish(false);
                request.refused = true;
            }
            return MHD_YES;
        }
        if (request.answered)
            return MHD_YES;
        // The whole body is in; a parser that did not reach the closing boundary was cut.
        const bool complete = MHD_destroy_post_processor(request.parser) == MHD_YES;
        // The Request lives on until onCompleted(), and its destructor must not find the destroyed
        // parser.
        request.parser = nullptr;
        // Must come before registerStored() and the reply, which read the stored paths, the status
        // and the JSON from the finished upload.
        request.upload->finish(complete && !request.refused);
        registerStored(request);
        request.answered = true;
        // A body that broke the multipart rules is answered with 400, whatever status the upload
        // itself reports; the JSON still comes from the upload.
        const unsigned status = request.refused ? MHD_HTTP_BAD_REQUEST : unsigned(request.upload->replyStatus());
        return replyJson(connection, status, request.upload->replyJson());
    }

    MHD_Result handle(MHD_Connection *connection, const char *url, const char *method, const char *data, size_t *size,
                      void **context)
    {
        const QString path = QString::fromUtf8(url);
        const QByteArray verb(method);
        auto *request = static_cast<Request *>(*context);
        // The library's first call for a request brings only the head, with a null context. The
        // Request stored there marks the later calls and is deleted in onCompleted().
        if (!request) {
            owesHead(connection, false);
            request = new Request;
            request->server = this;
            *context = request;
            // Checked before path and method, so that page files too are refused under a foreign
            // host name. That stops a site whose name was pointed at this device from reading
            // them.
            if (!hostAllowed(connection)) {
                request->answered = true;
                return replyMessage(connection, 421, QStringLiteral("this server answers only its own address"));
            }
            if (verb == MHD_HTTP_METHOD_POST && path == QLatin1String(kUploadPath))
                return beginUpload(connection, *request);
            // Everything but an upload is answered within this first call, so later calls only
            // have to swallow a body.
            request->answered = true;
            if (verb != MHD_HTTP_METHOD_GET && verb != MHD_HTTP_METHOD_HEAD)
                return replyMessage(connection, MHD_HTTP_METHOD_NOT_ALLOWED, QStringLiteral("method not allowed"));
            const bool list = path == QLatin1String(kListPath);
            const bool percent = path == QLatin1String(kProgressPath);
            const bool file = path.startsWith(kDownloadPrefix);
            // Page files branch off before admits(), so the page can load without a code.
            if (!list && !percent && !file)
                return pageFile(connection, path);
            MHD_Result answer = MHD_NO;
            if (!admits(connection, answer))
                return answer;
            if (list)
                return bookList(connection);
            if (percent)
                return progress(connection);
            // "/upload/12" passes on "12"; bookIdOf() decides whether that is a valid id.
            return download(connection, path.mid(kDownloadPrefix.size()));
        }
        // A refused upload has no upload object and falls through to the line that discards its
        // data.
        if (request->upload)
            return continueUpload(connection, *request, data, size);
        *size = 0; // a body sent with a request that takes none
        return MHD_YES;
    }

    // The library calls plain functions; self is the Server pointer given to MHD_start_daemon.
    static MHD_Result onRequest(void *self, MHD_Connection *connection, const char *url, const char *method, const char *,
                                const char *data, size_t *size, void **context)
    {
        return static_cast<Server *>(self)->handle(connection, url, method, data, size, context);
    }

    // Called by the parser with a piece of one form part; offset is the piece's position in that
    // part, so a large file arrives over many calls. It returns MHD_YES in each case, so a part
    // the upload does not want does not stop the parsing of those after it.
    static MHD_Result onPart(void *context, MHD_ValueKind, const char *key, const char *filename, const char *, const char *,
                             const char *data, uint64_t offset, size_t size)
    {
        auto *request = static_cast<Request *>(context);
        if (!request->upload)
            return MHD_YES;
        // A missing and an empty file name both become a null string, which marks the part as
        // having no file.
        const QString fileName = filename && *filename ? QString::fromUtf8(filename) : QString();
        request->upload->partData(QString::fromUtf8(key ? key : ""), fileName, data, qsizetype(size), offset);
        return MHD_YES;
    }

    static void onCompleted(void *self, MHD_Connection *connection, void **context, MHD_RequestTerminationCode why)
    {
        // A kept-alive connection owes the next request's head from now.
        static_cast<Server *>(self)->owesHead(connection, true);
        auto *request = static_cast<Request *>(*context);
        if (!request)
            return;
        // The upload is aborted before registerStored() runs, so the stored paths are read only
        // after the upload has come to its end.
        if (request->upload && why != MHD_REQUEST_TERMINATED_COMPLETED_OK) {
            request->upload->abort(why == MHD_REQUEST_TERMINATED_TIMEOUT_REACHED
                                       ? QStringLiteral("the client was silent too long")
                                       : QStringLiteral("the connection ended before the upload"));
        }
        static_cast<Server *>(self)->registerStored(*request);
        // Also destroys the parser, if the body was cut before continueUpload() could do so.
        delete request;
        *context = nullptr;
    }

    // Keeps the watchdog's table: a connection enters it when it opens and leaves it when it
    // closes. Both happen under openLock, which the watchdog holds while it uses a socket.
    static void onConnection(void *self, MHD_Connection *connection, void **, MHD_ConnectionNotificationCode code)
    {
        auto *server = static_cast<Server *>(self);
        std::lock_guard lock(server->openLock);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            server->open.remove(connection);
            return;
        }
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        // The time starts at connecting, so a client that connects and sends nothing is cut as
        // well.
        if (info)
            server->open.insert(connection, Open{info->connect_fd, server->now()});
    }

    // Must run before the Server is destroyed, since destroying a thread that is still joinable
    // ends the program.
    void stopWatchdog()
    {
        {
            std::lock_guard lock(openLock);
            stopping = true;
        }
        // The inner block has released openLock by now. Joining with it held would deadlock,
        // because watch() needs the lock to leave its wait.
        wake.notify_all();
        if (watchdog.joinable())
            watchdog.join();
    }

    static void onLog(void *, const char *format, va_list arguments)
    {
        // The library ends its messages with a line break, which trimmed() removes.
        Log::error(QString::vasprintf(format, arguments).trimmed());
    }
};

// Affects only services constructed afterwards. The shared one copies the defaults on its first
// use, so this has to be called before that.
void TransferService::setDefaultOptions(const Options &options)
{
    QMutexLocker lock(&defaultsLock);
    defaults = options;
}

TransferService::Options TransferService::defaultOptions()
{
    QMutexLocker lock(&defaultsLock);
    return defaults;
}

// Built on first use, which also unpacks the page files; the language guarantees that this happens
// once even when threads race.
TransferService &TransferService::sharedInstance()
{
    static TransferService service;
    return service;
}

TransferService::TransferService() : m_options(defaultOptions())
{
    initWeb();
}

TransferService::~TransferService()
{
    stop();
}

// Both archives go into the same folder, the common one first and then the one for the language. A
// failure is logged by unzipWeb() and does not stop the service from being built.
void TransferService::initWeb()
{
    unzipWeb(QStringLiteral("web.zip"));
    unzipWeb(LocaleService::sharedInstance().isTC() ? QStringLiteral("web-tc.zip") : QStringLiteral("web-sc.zip"));
}

bool TransferService::unzipWeb(const QString &archiveName)
{
    const QString archive = platform::Bundle::main().pathForResource(archiveName, QString());
    QString error;
    if (!archive.isNull() && WebArchive::unpack(archive, AppConfig::appWebDir(), &error))
        return true;
    // Without an archive unpack() was not called and left no error text, so one is supplied for
    // the log.
    if (archive.isNull())
        error = QStringLiteral("no such resource");
    Log::error(QStringLiteral("********************************************* unzip fail %1 \n %2")
                   .arg(archive.isNull() ? archiveName : archive, error));
    return false;
}

// Restarts a running server, so each call that succeeds brings a new code and forgets earlier
// wrong ones. On failure it returns false and leaves the service stopped.
bool TransferService::start()
{
    stop();
    auto server = std::make_unique<Server>();
    server->owner = this;
    server->options = m_options;
    server->code = randomCode().toLatin1();
    server->documents = QDir::cleanPath(SandboxDirInfo::docPath());
    server->webDir = QDir::cleanPath(AppConfig::appWebDir());
    server->announced = platform::NetworkAddress::localAddress();
    Log::info(QStringLiteral("Setting document root: %1").arg(server->webDir));
    // The folder must exist before the next line: canonicalFilePath() is empty for a missing path,
    // and openBook() would then refuse every book.
    QDir().mkpath(server->documents);
    server->realDocuments = QFileInfo(server->documents).canonicalFilePath();
    // Runs before the daemon can accept an upload. The connection timeout serves as the quiet
    // period, since a connection silent for longer than that is closed.
    sweepStagingFiles(server->documents, m_options.connectionTimeout);
    // One internal thread polls the connections and runs the callbacks. They receive the raw
    // Server pointer, which stays valid when the unique_ptr is moved below.
    server->daemon = MHD_start_daemon(
        MHD_USE_AUTO | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ERROR_LOG, m_options.port, nullptr, nullptr,
        &Server::onRequest, server.get(), MHD_OPTION_EXTERNAL_LOGGER, &Server::onLog, server.get(),
        MHD_OPTION_NOTIFY_COMPLETED, &Server::onCompleted, server.get(), MHD_OPTION_NOTIFY_CONNECTION, &Server::onConnection,
        server.get(), MHD_OPTION_CONNECTION_TIMEOUT, m_options.connectionTimeout, MHD_OPTION_CONNECTION_LIMIT, 64u,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, m_options.connectionsPerAddress, MHD_OPTION_END);
    // The watchdog has not started yet, so the Server can simply be dropped on return.
    if (!server->daemon) {
        Log::error(QStringLiteral("Error starting HTTP Server: cannot listen on port %1").arg(m_options.port));
        return false;
    }
    const MHD_DaemonInfo *bound = MHD_get_daemon_info(server->daemon, MHD_DAEMON_INFO_BIND_PORT);
    // With port 0 in the options the system picks a free one, so the real number has to be asked
    // of the daemon.
    server->port = bound ? bound->port : m_options.port;
    server->watchdog = std::thread([raw = server.get()] { raw->watch(); });
    m_server = std::move(server);
    // port() reads m_server, so the advertiser can be created only after the move above; earlier
    // it would announce port 0.
    if (m_options.advertise)
        m_server->advertiser = std::make_unique<TransferAdvertiser>(platform::Bundle::identifier(), port());
    return true;
}

// Does nothing when no server runs, so start() and the destructor call it freely.
void TransferService::stop()
{
    if (!m_server)
        return;
    // The advertiser goes first, so that the server is no longer announced while it shuts down.
    m_server->advertiser.reset();
    // The watchdog ends before the daemon, whose stopping closes the sockets it watches.
    m_server->stopWatchdog();
    // Ends every connection, aborting open uploads, before the state goes.
    MHD_stop_daemon(m_server->daemon);
    // Only now, with no thread left that uses it, may the Server go: stopping the daemon still ran
    // onCompleted() and onConnection() on it.
    m_server.reset();
}

bool TransferService::isRunning() const
{
    return m_server != nullptr;
}

// The port actually bound, or 0 while stopped.
quint16 TransferService::port() const
{
    return m_server ? m_server->port.load() : 0;
}

// The code of the current opening, for the screen to show; empty while stopped.
QString TransferService::code() const
{
    return m_server ? QString::fromLatin1(m_server->code) : QString();
}
