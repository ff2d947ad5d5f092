/*
 * Checks the map-backed storage of QSInterfaceBase, the status and message read from a
 * BookLibInterfaceResult, and the local objects BookLibService puts in the common cache. The first
 * two work on plain values. The cache test replaces the clock of the shared cache and has to put
 * it back at its end.
 */
#include "data/api/QSInterfaceBase.h"
#include "data/api/BookLibService.h"

#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

#include <gtest/gtest.h>

namespace {
// A variant that holds a null pointer, as JSON null does. It differs from an empty QVariant(), and
// the storage treats the two differently.
const QVariant kJsonNull = QVariant::fromValue(nullptr);
} // namespace

TEST(QSInterfaceBase, StorageFromADictionaryNothingOrTheJsonNull)
{
    QSInterfaceBase fromMap(QVariantMap{{"a", 1}, {"n", kJsonNull}});
    EXPECT_TRUE(fromMap.isHasMembershipByKey("a"));
    // A key holding JSON null counts as no membership, though it is still listed among the keys
    // below.
    EXPECT_FALSE(fromMap.isHasMembershipByKey("n"));
    EXPECT_FALSE(fromMap.isHasMembershipByKey("missing"));
    fromMap.setMembershipByKey("b", "x");
    fromMap.setMembershipByKey("a", QVariant()); // none removes
    EXPECT_EQ(fromMap.getMembershipAllKey(), (QStringList{"b", "n"}));
    fromMap.getMemberships()->insert("c", 3); // the storage itself
    EXPECT_EQ(fromMap.getMembershipByKeyName("c").toInt(), 3);
    // Replaces the whole map: b, c and n are gone.
    fromMap.setMemberships(QVariantMap{{"z", 1}});
    EXPECT_EQ(fromMap.getMembershipAllKey(), QStringList{"z"});
    fromMap.setMemberships(kJsonNull);
    EXPECT_TRUE(fromMap.getMemberships()->isEmpty());

    QSInterfaceBase fromNothing{QVariant()};
    ASSERT_NE(fromNothing.getMemberships(), nullptr);
    EXPECT_TRUE(fromNothing.getMemberships()->isEmpty());

    QSInterfaceBase fromNull(kJsonNull);
    // Built from JSON null there is no storage at all, and the setters below don't create any.
    // Setting JSON null later, as above, only empties the storage that exists.
    EXPECT_EQ(fromNull.getMemberships(), nullptr);
    fromNull.setMembershipByKey("a", 1);
    fromNull.setMemberships(QVariantMap{{"a", 1}});
    EXPECT_FALSE(fromNull.isHasMembershipByKey("a"));
    EXPECT_TRUE(fromNull.getMembershipByKeyName("a").isNull());
    EXPECT_TRUE(fromNull.getMembershipAllKey().isEmpty());
}

// The status is read from a number or from text, and is -1 when it is missing or null.
TEST(BookLibInterfaceResult, StatusAndMessage)
{
    struct Case {
        QVariant data;
        int status;
        QString message;
    };
    const Case cases[] = {
        {QVariantMap{{"status", 3}, {"message", "ok"}}, 3, "ok"},
        {QVariantMap{{"status", "3"}}, 3, {}},
        {QVariantMap{{"status", kJsonNull}, {"message", kJsonNull}}, -1, {}},
        {QVariantMap{}, -1, {}},
        {kJsonNull, -1, {}},
    };
    for (const Case &c : cases) {
        const BookLibInterfaceResult result(c.data);
        EXPECT_EQ(result.status(), c.status);
        EXPECT_EQ(result.message(), c.message);
        // Qt finds a null and an empty string equal, so this is compared separately.
        EXPECT_EQ(result.message().isNull(), c.message.isNull());
    }
}

TEST(BookLibService, LocalObjectsLiveInTheCommonCache)
{
    BookLibService &lib = BookLibService::sharedInstance();
    ObjectDiskCache &common = QKCache::commonCache();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    // A fixed time makes the expiry dates exact.
    common.setClock([&now] { return now; });

    lib.setLocalObjectByKey(QVariantList{1, 2}, "MineNovelViewCacheKey_5", 30);
    lib.setLocalObjectByKey("x", "plain");
    EXPECT_EQ(lib.getLocalObjectByKey("MineNovelViewCacheKey_5").toList().size(), 2);
    // The lifetime is given in minutes: 30 makes 1800 seconds. Without one, as for the next key,
    // it is a day, 86400 seconds.
    EXPECT_EQ(common.expiryDateForKey("MineNovelViewCacheKey_5").toSecsSinceEpoch(), start.addSecs(1800).toSecsSinceEpoch());
    EXPECT_EQ(common.expiryDateForKey("plain").toSecsSinceEpoch(), start.addSecs(86400).toSecsSinceEpoch());

    lib.setLocalObjectByKey(QVariant(), "plain", 30); // none removes
    EXPECT_TRUE(lib.getLocalObjectByKey("plain").isNull());
    lib.delLocalObjectByKey("MineNovelViewCacheKey_5");
    EXPECT_TRUE(lib.getLocalObjectByKey("MineNovelViewCacheKey_5").isNull());
    // The clock refers to a local of this test and the cache outlives it, so the clock must be
    // reset before returning.
    common.setClock({});
}
