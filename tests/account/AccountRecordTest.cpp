/*
 * Checks that account and balance records can be built from loosely typed service maps and written
 * back to maps that rebuild an equal record. The tests pass variants to build(), assert that a
 * record came out before they read it, and then compare its fields, its JSON form and the text
 * derived from the VIP level.
 */
#include "account/Account.h"
#include "account/AccountMoney.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(AccountRecord, TheUserAnswerReadsIntoARecordAndBackIntoTheSameShape)
{
    const QVariantMap data{{"accountId", 7}, {"nickName", "a"}, {"expand", QVariantMap{{"intro", "b"}}}};
    const auto account = Account::build(data);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->accountId, 7);
    EXPECT_EQ(account->nickName, "a");
    EXPECT_EQ(account->intro, "b");
    // Texts missing from the map have to stay null, which isNull() tells apart from merely empty.
    // The missing number and flag fall back to 0 and false.
    EXPECT_TRUE(account->avatar.isNull() && account->email.isNull() && account->userName.isNull()
                && account->roleName.isNull());
    EXPECT_EQ(account->fireCoin, 0);
    EXPECT_FALSE(account->isAuthor);

    const QVariantMap json = account->json();
    EXPECT_EQ(json.value("expand").toMap().value("intro"), "b");
    // The introduction is flat in the record but nested in JSON, so writing has to restore the
    // nesting and must not leave a second copy at the top level.
    EXPECT_FALSE(json.contains("intro"));
    const auto again = Account::build(json);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *account);
}

TEST(AccountRecord, LooseValuesReadAsTheTypedGettersReadThem)
{
    // Numbers sent as text, JSON nulls, a missing "expand".
    const QVariantMap data{{"accountId", "12"},
                           {"isAuthor", 1},
                           {"fireCoin", QVariant::fromValue(nullptr)},
                           {"email", QVariant::fromValue(nullptr)},
                           {"userName", 42}};
    const auto account = Account::build(data);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->accountId, 12);
    EXPECT_TRUE(account->isAuthor);
    EXPECT_EQ(account->fireCoin, 0);
    EXPECT_TRUE(account->email.isNull());
    EXPECT_EQ(account->userName, "42");
    EXPECT_TRUE(account->intro.isNull());
    // A variant that holds no map gives no record at all, unlike a map with missing fields, which
    // still builds with defaults.
    EXPECT_FALSE(Account::build(QVariant()));
    EXPECT_FALSE(Account::build(QVariantList{}));
}

TEST(AccountRecord, BalanceRecordAndItsVipText)
{
    const auto money = AccountMoney::build(QVariantMap{{"rmbCost", 30}, {"fireMoneyRemain", 1200}});
    ASSERT_TRUE(money);
    // The map has no vipLevel, so it reads as 0, and level 0 gets the ordinary-user text instead
    // of "VIP0".
    EXPECT_EQ(money->vipLevel, 0);
    EXPECT_EQ(money->fireMoneyRemain, 1200);
    EXPECT_EQ(money->vipDesc(), QString::fromUtf8("普通用户"));
    EXPECT_EQ(*AccountMoney::build(money->json()), *money);
    AccountMoney vip;
    vip.vipLevel = 12;
    EXPECT_EQ(vip.vipDesc(), "VIP12");
    // The list comparison depends on order, so the keys must come back sorted by name.
    EXPECT_EQ(AccountMoney::JSONKeyPathsByPropertyKey().keys(),
              (QStringList{"fireMoneyRemain", "fireMoneyUsed", "rmbCost", "vipLevel"}));
}
