/*
 * Logs in through the shared kit with a lambda as the platform, and checks that its account is
 * kept after a success but not after a cancelled answer, and is dropped again when the
 * authorisation is withdrawn.
 */
#include "platform/SocialLogin.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using platform::SocialAccount;
using platform::SocialLogin;
using platform::SocialLoginResponse;

TEST(SocialLogin, APlatformAuthorisesItsAccountOnlyOnSuccess)
{
    SocialLogin &kit = SocialLogin::shared();
    // The platform captures this by reference, so assigning it later changes what the next login
    // answers.
    int answer = SocialLoginResponse::kCancelled;
    kit.setPlatform("qq", [&answer](QWidget *, const SocialLogin::Done &done) {
        done({answer, "m"}, SocialAccount{"nick", "uid-1", "tok", "http://icon", {}, {}, {}});
    });
    QList<int> codes;
    kit.login("qq", nullptr, [&codes](const SocialLoginResponse &r) { codes << r.responseCode; });
    EXPECT_FALSE(kit.authorizedAccount("qq"));

    answer = SocialLoginResponse::kSuccess;
    kit.login("qq", nullptr, [&codes](const SocialLoginResponse &r) { codes << r.responseCode; });
    ASSERT_TRUE(kit.authorizedAccount("qq"));
    EXPECT_EQ(kit.authorizedAccount("qq")->accessToken, "tok");

    kit.login("sina", nullptr, [&codes](const SocialLoginResponse &r) { codes << r.responseCode; });
    // The answers may arrive after login() has returned, so the codes are compared once all three
    // are in.
    ASSERT_TRUE(testsupport::waitUntil([&] { return codes.size() == 3; }));
    EXPECT_EQ(codes, (QList<int>{SocialLoginResponse::kCancelled, 200, SocialLoginResponse::kNoPlatform}));

    bool withdrawn = false;
    kit.cancelAuthorization("qq", [&withdrawn](const SocialLoginResponse &) { withdrawn = true; });
    EXPECT_FALSE(kit.authorizedAccount("qq"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return withdrawn; }));
    // The kit is shared and the lambda refers to a local, so an empty handler takes it out before
    // the test ends.
    kit.setPlatform("qq", {});
    EXPECT_FALSE(kit.hasPlatform("qq"));
}
