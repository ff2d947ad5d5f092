#pragma once
// A client that writes a request's bytes to a loopback server exactly as given and
// reads the raw reply: for servers whose tests need what a browser never sends (a cut
// body, a silent client, a header of any form). Blocking, on the calling thread.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPair>
#include <QTcpSocket>

namespace rawhttp {

struct Reply {
    int status = 0;                       // 0: no reply
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    bool closedByServer = false;
};

// Parses what came back; a reply cut short keeps what it has.
inline Reply parse(const QByteArray &raw)
{
    Reply reply;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    const QList<QByteArray> lines = raw.left(end).split('\n');
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    reply.status = statusLine.value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            reply.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    reply.body = raw.mid(end + 4);
    return reply;
}

// A connection kept by the caller, to send in pieces.
class Connection {
public:
    // |from|: the loopback address to connect from ("127.0.0.2" is another client).
    explicit Connection(quint16 port, const QString &from = {})
    {
        if (!from.isEmpty())
            m_socket.bind(QHostAddress(from));
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        m_socket.waitForConnected(5000);
    }
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(5000)) {
        }
    }
    void close() { m_socket.abort(); }
    // Reads until the server closes or |timeoutMs| passes.
    Reply readReply(int timeoutMs = 5000)
    {
        QByteArray raw;
        QElapsedTimer timer;
        timer.start();
        bool closed = false;
        while (timer.elapsed() < timeoutMs) {
            if (m_socket.state() != QAbstractSocket::ConnectedState && m_socket.bytesAvailable() == 0) {
                closed = true;
                break;
            }
            if (m_socket.waitForReadyRead(50) || m_socket.bytesAvailable() > 0)
                raw += m_socket.readAll();
            else if (m_socket.state() != QAbstractSocket::ConnectedState)
                closed = true;
            if (closed)
                break;
        }
        raw += m_socket.readAll();
        Reply reply = parse(raw);
        reply.closedByServer = closed;
        return reply;
    }

private:
    QTcpSocket m_socket;
};

// One request with "Connection: close" expected in |request|; the whole reply.
inline Reply exchange(quint16 port, const QByteArray &request, int timeoutMs = 5000, const QString &from = {})
{
    Connection connection(port, from);
    connection.send(request);
    return connection.readReply(timeoutMs);
}

struct Part {
    QByteArray field;
    QByteArray fileName; // empty: a plain field
    QByteArray content;
};

inline QByteArray multipartBody(const QByteArray &boundary, const QList<Part> &parts, bool closing = true)
{
    QByteArray body;
    for (const Part &part : parts) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + part.field + "\"";
        if (!part.fileName.isEmpty())
            body += "; filename=\"" + part.fileName + "\"\r\nContent-Type: text/plain";
        body += "\r\n\r\n" + part.content + "\r\n";
    }
    if (closing)
        body += "--" + boundary + "--\r\n";
    return body;
}

// A request's head; |headers| are "Name: value" lines without line ends.
inline QByteArray head(const QByteArray &method, const QByteArray &path, const QList<QByteArray> &headers,
                       const QByteArray &host = "127.0.0.1")
{
    QByteArray text = method + " " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n";
    for (const QByteArray &header : headers)
        text += header + "\r\n";
    return text + "\r\n";
}

} // namespace rawhttp
