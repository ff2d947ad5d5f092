/*
 * Sets the service's base address on the shared ApiContext and compares the page links that
 * SiteLinks derives from it. The address is shared state, so each test sets its own before asking
 * for a link.
 */
#include "shell/SiteLinks.h"

#include "data/api/ApiContext.h"

#include <gtest/gtest.h>

TEST(SiteLinks, SharedPagesAreOnTheServicesHostANovelsOverPlainHttp)
{
    struct Case {
        const char *apiBase;
        const char *origin;
        const char *webHost;
        const char *novel;
        const char *album;
    };
    // In the third row the path and query are dropped from every result. Port 443 stays in the web
    // host but goes from the origin and the page links. Port 8080 is kept even where the scheme
    // changes, and an IPv6 host keeps its brackets.
    const Case cases[] = {
        {"https://api.example.org/v1", "https://api.example.org", "https://api.example.org", "http://api.example.org/b/7/",
         "https://api.example.org/album/7/"},
        {"http://api.example.org:8080", "https://api.example.org:8080", "http://api.example.org:8080",
         "http://api.example.org:8080/b/7/", "https://api.example.org:8080/album/7/"},
        {"https://api.example.org:443/v1?x=1", "https://api.example.org", "https://api.example.org:443",
         "http://api.example.org/b/7/", "https://api.example.org/album/7/"},
        {"http://[::1]:8080/", "https://[::1]:8080", "http://[::1]:8080", "http://[::1]:8080/b/7/",
         "https://[::1]:8080/album/7/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.apiBase);
        ApiContext::sharedInstance().setOnlineApiBaseUrl(QString::fromLatin1(c.apiBase));
        EXPECT_EQ(SiteLinks::httpsOrigin(), QUrl(QString::fromLatin1(c.origin)));
        EXPECT_EQ(SiteLinks::webHost(), QString::fromLatin1(c.webHost));
        EXPECT_EQ(SiteLinks::novelPage(7), QString::fromLatin1(c.novel));
        EXPECT_EQ(SiteLinks::albumPage(7), QString::fromLatin1(c.album));
    }
}

TEST(SiteLinks, AComicsFolderNameStaysOnePathSegment)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.example.org"));
    EXPECT_EQ(SiteLinks::comicPage(QStringLiteral("one-piece")), QStringLiteral("https://api.example.org/m/one-piece/"));
    // The slashes, space, question mark and hash are percent-encoded. Left as they are, "../"
    // would climb out of /m/, and "?" and "#" would begin a query and a fragment.
    EXPECT_EQ(SiteLinks::comicPage(QStringLiteral("../a b/?c#d")),
              QStringLiteral("https://api.example.org/m/..%2Fa%20b%2F%3Fc%23d/"));
}

TEST(SiteLinks, WithoutAHostThereIsNoOrigin)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("not a url"));
    EXPECT_TRUE(SiteLinks::httpsOrigin().isEmpty());
    EXPECT_TRUE(SiteLinks::webHost().isEmpty());
    // Without a host the whole link is empty, not a bare path such as /b/7/.
    EXPECT_TRUE(SiteLinks::novelPage(7).isEmpty());
}
