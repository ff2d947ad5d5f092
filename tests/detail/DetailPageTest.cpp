// The detail page's links: the share link is plain http, and the sign-in page stays on the
// simplified-Chinese path.

#include "data/api/ApiContext.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "shell/SiteLinks.h"

#include <gtest/gtest.h>

TEST(DetailPage, TheShareLinkIsPlainHttpAndTheSignInPageStaysSimplified)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("http://api.example.org:8080"));
    EXPECT_EQ(SiteLinks::novelPage(1001), QStringLiteral("http://api.example.org:8080/b/1001/"));
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.example.org/v1"));
    EXPECT_EQ(SiteLinks::novelPage(7), QStringLiteral("http://api.example.org/b/7/"));
    EXPECT_EQ(NovelDetailPhoneViewController::signInPageUrl(7),
              QStringLiteral("https://api.example.org/h5/ios/Signin.html?nid=7"));
}
