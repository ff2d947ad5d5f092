// A failure of the transport reaches the user in our words: the session never hands on
// the network library's own text, which may even come in Qt's translation.

#include "data/api/SessionTask.h"

#include "TestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

TEST(TransportFailureText, EachFailureReadsAsASentenceOfOurs)
{
    const struct {
        const char *name;
        QNetworkReply::NetworkError code;
        QString text;
    } cases[] = {
        {"no service address", QNetworkReply::ProtocolUnknownError, QStringLiteral("没有设置服务地址，无法连接")},
        {"host not found", QNetworkReply::HostNotFoundError, QStringLiteral("找不到服务器，请检查网络后再试")},
        {"refused", QNetworkReply::ConnectionRefusedError, QStringLiteral("服务器拒绝连接，请稍后再试")},
        {"timed out", QNetworkReply::TimeoutError, QStringLiteral("网络不给力，请稍后再试")},
        {"no secure connection", QNetworkReply::SslHandshakeFailedError, QStringLiteral("无法建立安全连接，请稍后再试")},
        {"closed by the server", QNetworkReply::RemoteHostClosedError, QStringLiteral("网络出错，请稍后再试")},
        {"a failure of no known kind", QNetworkReply::UnknownNetworkError, QStringLiteral("网络出错，请稍后再试")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SessionFailure::userText(c.code), c.text) << c.name;
}

// The library gives these codes for the failures a user meets first: a client with no
// service configured asks for a path alone, and a service that is down refuses.
TEST(TransportFailureText, TheLibrarysCodesForAMissingAddressAndARefusalAreTheOnesRead)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const struct {
        const char *name;
        QUrl url;
        QNetworkReply::NetworkError code;
    } cases[] = {
        {"a path without a service", QUrl(QStringLiteral("novels/12")), QNetworkReply::ProtocolUnknownError},
        {"a service that is down", QUrl(QStringLiteral("http://127.0.0.1:%1/novels").arg(closedPort)),
         QNetworkReply::ConnectionRefusedError},
    };
    QNetworkAccessManager manager;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QNetworkReply *reply = manager.get(QNetworkRequest(c.url));
        ASSERT_TRUE(testsupport::waitUntil([reply] { return reply->isFinished(); }));
        EXPECT_EQ(reply->error(), c.code) << reply->errorString().toStdString();
        EXPECT_NE(SessionFailure::userText(reply->error()), reply->errorString());
        delete reply;
    }
}

} // namespace
