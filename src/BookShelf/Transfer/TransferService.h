#pragma once
// The Wi-Fi transfer server: while the transfer screen shows, a small web server on the
// local network hands a browser the transfer page (unpacked from the application's
// zip archives) and takes TXT books into the documents folder.
//
// Every route with data (the book list, the progress, uploads, downloads) answers only
// a client that presents the access code of this opening (header "X-Transfer-Code"),
// a random code made by every start() and shown on the screen. A request without a code,
// and one sent by a page of another site (an "Origin" that is not the page's own), is
// refused without being counted. Presented wrong codes are counted per client address:
// past a run of them that address alone waits before its next try, longer with every
// further wrong code; past a ceiling of all addresses together every code is refused
// until the next start(). Downloads serve registered TXT books by id, nothing else of
// the documents folder. Every reply names its content type.
//
// Only requests whose "Host" is the announced address, "localhost" or "127.0.0.1" are
// answered (others get 421), so a page of another site that points its name at this
// device reaches nothing. One client address holds a bounded number of connections, and
// a connection that does not send its request head within a few seconds is closed.
//
// Staging files left by an upload that a crash or a kill cut off are removed at start;
// an upload that declares more than the free space is refused before its body.
//
// Routes: GET "/upload.json" (the books: id, name, "path" = the download route, size),
// GET "/uploadpercent.json" (the progress record), POST "/do_upload.html" (multipart
// form data; the reply tells per file whether it was stored), GET "/upload/<id>"
// (one book's file); everything else GET or HEAD is a file of the page.
//
// Upload events go out as "UploadFileNotification" on the main thread, with the service
// as sender and the user info "status", "fileName", "percent" and "failed".

#include <QString>

#include <functional>
#include <memory>

class TransferService {
public:
    static const QString kUploadFileNotification;
    // The request header that carries the access code.
    static const QByteArray kCodeHeader;
    // Wrong codes all addresses together may present to one opening; past them every
    // code is refused until the screen opens again with a new code.
    static constexpr int kMaxWrongCodesPerOpening = 100;

    struct Options {
        quint16 port = 12345; // 0: any free port (tests)
        // Seconds a connection may stay silent before it is closed.
        unsigned connectionTimeout = 30;
        qint64 maxUploadBytes = qint64(1) << 30;
        // Wrong codes one client address may send before it has to wait.
        int maxWrongCodes = 10;
        // Connections one client address may hold at once (a browser opens about six).
        unsigned connectionsPerAddress = 8;
        // Seconds a connection has for a request's head, from its opening or from the
        // end of its last request.
        unsigned headerTimeout = 5;
        // File parts one upload may carry.
        int maxFilesPerRequest = 100;
        bool advertise = true;
        // Milliseconds on a steady clock, for the waits after wrong codes (tests step
        // it); the machine's steady clock when empty.
        std::function<qint64()> clock;
    };
    // The options every later service starts with (tests choose a free port).
    static void setDefaultOptions(const Options &options);
    static Options defaultOptions();

    static TransferService &sharedInstance();

    // Unpacks the page archives.
    TransferService();
    ~TransferService();
    TransferService(const TransferService &) = delete;
    TransferService &operator=(const TransferService &) = delete;

    void initWeb();
    // Unpacks the archive of that name among the resources into the page's folder; false
    // (and logged) on failure.
    bool unzipWeb(const QString &archiveName);

    // Starts a new server with a new code; false (and logged) when it cannot listen.
    bool start();
    void stop();
    bool isRunning() const;

    const Options &options() const { return m_options; }
    void setOptions(const Options &options) { m_options = options; }
    // The listening port while running, else 0.
    quint16 port() const;
    // The access code of the running server; empty when stopped.
    QString code() const;

    struct Server;

private:
    Options m_options;
    std::unique_ptr<Server> m_server;
};
