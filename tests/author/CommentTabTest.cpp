// The comment tab's pages: which pages it shows, by their place under the service's web
// base and by the origins trusted by hand.

#include "AuthorTestSupport.h"

#include "author/phone/ManagerNovelCommetViewController.h"
#include "data/api/ApiContext.h"
#include "shell/web/WebPageTrust.h"

#include <QUrl>

using namespace authortest;

namespace {

// Checks which addresses the comment tab agrees to show. The first test gives the static check a
// fixed base and a table of addresses, so scheme, host, port, user part and path are each tried
// against it. The second asks a tab built over a view model, where the base follows from the
// service address or is replaced by hand, and plain http is taken only once its origin has been
// added.
TEST(CommentTabPages, OnlyTheServicesPagesUnderItsWebBaseAreShown)
{
    const QString base = QStringLiteral("https://api.example.test/h5/ios");
    // Addresses are judged as parsed, not as text: the upper-case host with port 443 equals the
    // base's origin, while /h5/ios/%2e%2e/admin.html climbs out to /h5/admin.html and is refused.
    // The base itself, with or without its closing slash, names no page and is refused too.
    const struct {
        const char *url;
        bool taken;
    } cases[] = {
        {"https://api.example.test/h5/ios/MyComment.html?nid=9104", true},
        {"https://API.Example.Test:443/h5/ios/MyCommentStick.html?nid=9104", true},
        {"https://api.example.test/h5/ios/tc/MyComment.html?nid=9104", true},
        {"http://api.example.test/h5/ios/MyComment.html?nid=9104", false},
        {"https://api.example.test:8443/h5/ios/MyComment.html?nid=9104", false},
        {"https://api.example.test.evil.net/h5/ios/MyComment.html", false},
        {"https://api.example.test@evil.net/h5/ios/MyComment.html", false},
        {"https://reader@api.example.test/h5/ios/MyComment.html", false},
        {"https://evil.net/h5/ios/MyComment.html?next=https://api.example.test/h5/ios/", false},
        {"https://api.example.test/h5/ios/../admin.html", false},
        {"https://api.example.test/h5/ios/%2e%2e/admin.html", false},
        {"https://api.example.test/h5/iosx/MyComment.html", false},
        {"https://api.example.test/h5/ios", false},
        {"https://api.example.test/h5/ios/", false},
        {"https://api.example.test/pay/MyComment.html", false},
        {"javascript:alert(1)//https://api.example.test/h5/ios/MyComment.html", false},
        {"file:///h5/ios/MyComment.html", false},
        {"data:text/html,<p>https://api.example.test/h5/ios/</p>", false},
        {"about:blank", false},
        {"ftp://api.example.test/h5/ios/MyComment.html", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ManagerNovelCommetViewController::isServicePage(QUrl(QString::fromUtf8(c.url)), base), c.taken) << c.url;
}

TEST(CommentTabPages, APlainHttpBaseIsTakenOnlyForAnOriginTrustedByHand)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.example.test"));
    ManagerNovelViewModel model(kApproved, QStringLiteral("云上茶馆"));
    std::unique_ptr<ManagerNovelCommetViewController> tab(ManagerNovelCommetViewController::instanceWithViewModel(&model));
    EXPECT_EQ(QUrl(model.allCommentUrl()), QUrl(QStringLiteral("https://api.example.test/h5/ios/MyComment.html?nid=9104")));
    EXPECT_TRUE(tab->takesPage(QUrl(model.allCommentUrl())));
    EXPECT_TRUE(tab->takesPage(QUrl(model.topCommentUrl())));

    // The tab built earlier follows this change, so it judges by the model's present base and not
    // by the one it started with.
    model.setHtml5Base(QStringLiteral("http://127.0.0.1:1/h5/ios"));
    EXPECT_FALSE(tab->takesPage(QUrl(model.allCommentUrl()))) << "a service page over plain http";
    WebPageTrust::addTrustedOrigin(QUrl(QStringLiteral("http://127.0.0.1:1")));
    EXPECT_TRUE(tab->takesPage(QUrl(model.allCommentUrl())));
    // The origins are static state shared by the whole process; left in place, this one would
    // reach later tests.
    WebPageTrust::clearTrustedOrigins();
}

} // namespace
