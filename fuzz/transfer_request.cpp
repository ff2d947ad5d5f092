// A request to the Wi-Fi transfer server as a browser's bytes on the socket: the input
// is sent as it is ("@CODE@" becomes the running server's access code, so the coded
// routes and the upload parser are reached) with the writing side closed after it, and
// the reply is read to its end. The input as text also goes through the server's rules
// for names, ids, page paths, lengths, hosts and origins.

#include "FuzzSupport.h"

#include "BookShelf/Transfer/TransferRules.h"
#include "BookShelf/Transfer/TransferService.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TransferService &server()
{
    static TransferService *service = [] {
        auto *s = new TransferService;
        TransferService::Options options;
        options.port = 0;
        options.advertise = false;
        options.maxUploadBytes = 64 * 1024;
        options.connectionTimeout = 2;
        s->setOptions(options);
        s->start();
        return s;
    }();
    return *service;
}

void exchange(quint16 port, const QByteArray &request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        qsizetype sent = 0;
        while (sent < request.size()) {
            const ssize_t n = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        ::shutdown(fd, SHUT_WR);
        // A kept-alive connection stays open after its reply: once the reply has begun,
        // a short silence ends the wait.
        char buffer[8192];
        pollfd waiting{fd, POLLIN, 0};
        int wait = 3000;
        while (::poll(&waiting, 1, wait) > 0 && ::recv(fd, buffer, sizeof buffer, 0) > 0)
            wait = 100;
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArray input = fuzzsupport::bytes(data, size);

    const QString text = QString::fromUtf8(input);
    TransferRules::uploadName(text);
    TransferRules::bookIdOf(text);
    TransferRules::webFilePath(text);
    TransferRules::contentLengthOf(input);
    TransferRules::attachmentDisposition(text);
    TransferRules::hostAllowed(input, QStringLiteral("192.168.1.20"), 12345);
    TransferRules::ownOrigin(input, "192.168.1.20:12345", 12345);
    TransferRules::ownOrigin("http://192.168.1.20:12345", input, 12345);
    TransferRules::isStagingName(text);

    TransferService &service = server();
    if (service.isRunning()) {
        QByteArray request(input);
        request.replace("@CODE@", service.code().toLatin1());
        exchange(service.port(), request);
    }
    // The upload events wait for the main thread.
    QCoreApplication::processEvents();
    return 0;
}
