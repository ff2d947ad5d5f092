// Which pages get the bridge and which addresses a web view opens, and how a message's
// data is read before any native action.

#include "shell/web/WebPageTrust.h"
#include "data/api/ApiContext.h"
#include "platform/Bundle.h"
#include "shell/web/BridgeData.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WebPageTrust, TheBridgeIsForTheServicesHttpsOriginOnly)
{
    // The base address has the path /v1, which the accepted pages do not share, so the match rests
    // on scheme, host and port.
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.example.test/v1"));
    const std::pair<const char *, bool> cases[] = {
        {"https://api.example.test/h5/ios/help.html", true},
        {"https://API.Example.Test:443/h5/ios/vip.html", true},
        {"http://api.example.test/h5/ios/help.html", false},
        {"https://api.example.test:8443/h5/ios/help.html", false},
        {"https://api.example.test.evil.example/h5/", false},
        {"https://api.example.test@evil.example/h5/", false},
        {"https://evil.example/?u=https://api.example.test/", false},
        {"https://sub.api.example.test/", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<script>1</script>", false},
        {"", false},
    };
    for (const auto &[address, allowed] : cases)
        EXPECT_EQ(WebPageTrust::allowsBridge(QUrl(QString::fromLatin1(address))), allowed) << address;
}

TEST(WebPageTrust, TheServicesWebOriginKeepsAPortOtherThan443)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("http://api.example.test:8080/v1"));
    // The origin takes https although the base address is http, keeps 8080 and drops /v1.
    EXPECT_EQ(WebPageTrust::serviceWebOrigin(), QUrl(QStringLiteral("https://api.example.test:8080")));
    EXPECT_TRUE(WebPageTrust::allowsBridge(QUrl(QStringLiteral("https://api.example.test:8080/h5/ios/help.html"))));
    // The API's own http address gets no bridge, even with the right host and port.
    EXPECT_FALSE(WebPageTrust::allowsBridge(QUrl(QStringLiteral("http://api.example.test:8080/h5/ios/help.html"))));
}

TEST(WebPageTrust, AnAddedOriginIsComparedWhole)
{
    // An added origin may be http, unlike the service's own. It stays in force for later calls
    // until it is cleared, so leaving out the clearing below would carry it into other tests.
    WebPageTrust::addTrustedOrigin(QUrl(QStringLiteral("http://127.0.0.1:5000")));
    EXPECT_TRUE(WebPageTrust::allowsBridge(QUrl(QStringLiteral("http://127.0.0.1:5000/page.html"))));
    // The port differs here and the scheme in the next check; either one is enough to refuse.
    EXPECT_FALSE(WebPageTrust::allowsBridge(QUrl(QStringLiteral("http://127.0.0.1:5001/page.html"))));
    EXPECT_FALSE(WebPageTrust::allowsBridge(QUrl(QStringLiteral("https://127.0.0.1:5000/page.html"))));
    WebPageTrust::clearTrustedOrigins();
    EXPECT_FALSE(WebPageTrust::allowsBridge(QUrl(QStringLiteral("http://127.0.0.1:5000/page.html"))));
}

TEST(WebPageTrust, LocalPagesAreTheApplicationsOwnFilesOnly)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("resources"));
    // An empty file is enough, as the checks look at where a page lies and not at what it holds.
    QFile(root.filePath(QStringLiteral("resources/about.html"))).open(QIODevice::WriteOnly);
    QFile(root.filePath(QStringLiteral("elsewhere.html"))).open(QIODevice::WriteOnly);
    platform::Bundle::setMainResourcePath(root.filePath(QStringLiteral("resources")));

    const QUrl own = QUrl::fromLocalFile(root.filePath(QStringLiteral("resources/about.html")));
    const QUrl outside = QUrl::fromLocalFile(root.filePath(QStringLiteral("elsewhere.html")));
    // The path text begins with the resources folder but leads to elsewhere.html, so a plain
    // prefix comparison would accept it.
    const QUrl climbing = QUrl::fromLocalFile(root.path() + QStringLiteral("/resources/../elsewhere.html"));
    EXPECT_TRUE(WebPageTrust::allowsBridge(own));
    EXPECT_TRUE(WebPageTrust::mayOpen(own));
    EXPECT_FALSE(WebPageTrust::allowsBridge(outside));
    EXPECT_FALSE(WebPageTrust::mayOpen(outside));
    EXPECT_FALSE(WebPageTrust::mayOpen(climbing));
    EXPECT_FALSE(WebPageTrust::mayOpen(QUrl(QStringLiteral("file:///etc/passwd"))));
}

TEST(WebPageTrust, WebAddressesAreHttpOrHttpsWithAHost)
{
    const std::pair<const char *, bool> cases[] = {
        {"https://example.org/a", true},
        {"http://example.org", true},
        {"HTTPS://example.org/", true},
        {"ftp://example.org/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:a@example.org", false},
        {"lintrove://open?x=1", false},
        {"https:///nohost", false},
        {"//example.org/a", false},
        {"", false},
    };
    for (const auto &[address, web] : cases)
        EXPECT_EQ(WebPageTrust::isWebAddress(QUrl(QString::fromLatin1(address))), web) << address;
}

TEST(BridgeData, IdsAreWholeNumbersAndTextsAreTexts)
{
    struct IdCase {
        QVariant value;
        // Here 0 stands for a missing or null id, and nullopt for a value that is present but
        // refused.
        std::optional<qint64> id;
    };
    // 42.0 is whole and passes; 42.5 has a fraction and 1e300 lies beyond qint64. An empty text is
    // refused, unlike a missing key, and so is true, which QVariant itself would convert to 1.
    const IdCase ids[] = {
        {QVariant(), 0},
        {QVariant::fromValue(nullptr), 0},
        {qint64(42), 42},
        {42.0, 42},
        {-3, -3},
        {QStringLiteral("42"), 42},
        {QStringLiteral("+7"), 7},
        {42.5, std::nullopt},
        {1e300, std::nullopt},
        {QStringLiteral("4 2"), std::nullopt},
        {QStringLiteral("42abc"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {true, std::nullopt},
        {QVariantList{1}, std::nullopt},
        {QVariantMap{{"id", 1}}, std::nullopt},
    };
    for (const IdCase &c : ids) {
        // An invalid variant stands for a missing key, so the map is left empty instead of holding
        // the key with an invalid value.
        const QVariantMap data = c.value.isValid() ? QVariantMap{{"id", c.value}} : QVariantMap{};
        EXPECT_EQ(BridgeData::idForKey(data, QStringLiteral("id")), c.id) << c.value.toString().toStdString();
    }
    EXPECT_EQ(BridgeData::textForKey({}, QStringLiteral("t")), QString());
    // In Qt a null QString equals an empty one, so the comparison above cannot tell them apart; a
    // missing text has to be null.
    EXPECT_TRUE(BridgeData::textForKey({}, QStringLiteral("t"))->isNull());
    EXPECT_EQ(BridgeData::textForKey({{"t", "书"}}, QStringLiteral("t")), QStringLiteral("书"));
    // A number is not turned into text: 5 gives nullopt, not "5".
    EXPECT_EQ(BridgeData::textForKey({{"t", 5}}, QStringLiteral("t")), std::nullopt);
    EXPECT_EQ(BridgeData::textForKey({{"t", QVariantList{}}}, QStringLiteral("t")), std::nullopt);
}

} // namespace
