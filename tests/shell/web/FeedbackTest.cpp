// The device facts the feedback form sends with a suggestion.

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/settings/SettingService.h"
#include "platform/Bundle.h"
#include "shell/web/SuggestionViewController.h"

#include <gtest/gtest.h>

namespace {

TEST(Feedback, TheDeviceFactsNameTheUserAndTheTokenTwice)
{
    // Stored before deviceInfo() is called, because the checks below look for this same value
    // under both token and notitoken.
    SettingService::sharedInstance().saveValue(QStringLiteral("tok-1"), QStringLiteral("notification_token"));
    const QString signedOut = SuggestionViewController::deviceInfo();
    EXPECT_TRUE(signedOut.startsWith(QStringLiteral("[bundleid:") + platform::Bundle::identifier() + "]"));
    EXPECT_TRUE(signedOut.contains(QStringLiteral("[accountId:][token:tok-1][notitoken:tok-1][idfa:")));
    // Counting the opening brackets pins the number of bracketed fields at ten, so a field added
    // or dropped fails here.
    EXPECT_EQ(signedOut.count(QLatin1Char('[')), 10);
    EXPECT_TRUE(signedOut.contains(QStringLiteral("[ostype:ios")));

    // The empty accountId above must be read before this save.
    Account account;
    account.accountId = 4242;
    AccountService::saveAccount(account);
    EXPECT_TRUE(SuggestionViewController::deviceInfo().contains(QStringLiteral("[accountId:4242]")));
}

} // namespace
