// The typed reads of the answers the account, message, comment, wallet and author
// requests hand their callers: each reads what the screens used to take apart by hand,
// the same way, down to a number sent as text, a null, a missing key or a list where a
// map belongs.

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/AuthorWorkspaceRequests.h"
#include "data/api/requests/CommentRequests.h"
#include "data/api/requests/MessageRequests.h"
#include "data/api/requests/UserRequests.h"
#include "data/api/requests/WalletRequests.h"

#include <gtest/gtest.h>

namespace {

// Wraps the data in a successful network envelope, for the tests that vary only what lies under
// the data key.
HttpClientResponse answerWithData(const QVariant &data)
{
    HttpClientResponse response;
    response.responseType = HttpClientResponse::Network;
    response.responseObject = QVariantMap{{"status", QVariantMap{{"httpCode", 200}}}, {"data", data}};
    return response;
}

// Takes the whole body as given, for the cases where the data key is missing or the body is no map
// at all.
HttpClientResponse answerWithBody(const QVariant &body)
{
    HttpClientResponse response;
    response.responseType = HttpClientResponse::Network;
    response.responseObject = body;
    return response;
}

// JSON null, a variant that holds a value, as opposed to the empty QVariant() used for no data.
const QVariant kNull = QVariant::fromValue(nullptr);

} // namespace

// Each row puts the same kind of value under all three keys and reads it with four readers; the
// short and the long comment share the cmtId key.
TEST(RequestAnswersTest, IdsReadAsNumbersOrZero)
{
    struct Case {
        const char *name;
        QVariant data;
        qint64 recipient;
        qint64 cmtId;
        qint64 chapterId;
    };
    // Text that is no number, a null, a missing key and a wrong container all give 0. The readers
    // part on negative numbers: -3 is no recipient and becomes 0, while the comment and chapter
    // ids pass it through.
    const QList<Case> cases{
        {"numbers", QVariantMap{{"toAccountId", 42}, {"cmtId", 7}, {"chapterId", 9}}, 42, 7, 9},
        {"numbers as text", QVariantMap{{"toAccountId", "42"}, {"cmtId", "7"}, {"chapterId", "9"}}, 42, 7, 9},
        {"not numbers", QVariantMap{{"toAccountId", "x"}, {"cmtId", "x"}, {"chapterId", "x"}}, 0, 0, 0},
        {"nulls", QVariantMap{{"toAccountId", kNull}, {"cmtId", kNull}, {"chapterId", kNull}}, 0, 0, 0},
        {"not positive", QVariantMap{{"toAccountId", -3}, {"cmtId", -3}, {"chapterId", -3}}, 0, -3, -3},
        {"missing keys", QVariantMap{}, 0, 0, 0},
        {"a list for the map", QVariantList{QVariantMap{{"toAccountId", 42}}}, 0, 0, 0},
        {"no data", QVariant(), 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HttpClientResponse response = answerWithData(c.data);
        EXPECT_EQ(SentMessagesPostClient::recipientOf(response), c.recipient);
        EXPECT_EQ(NovelShortCmtPostClient::cmtIdOf(response), c.cmtId);
        EXPECT_EQ(NovelLongCmtPostClient::cmtIdOf(response), c.cmtId);
        EXPECT_EQ(CreateChapsPostClient::chapterIdOf(response), c.chapterId);
    }
}

// Only text counts as an address, so a number such as 12 is not turned into one. This is stricter
// than the order id further down, where 17 becomes text.
TEST(RequestAnswersTest, AddressesAreTakenOnlyAsText)
{
    struct Case {
        const char *name;
        QVariant data;
        // No value means the answer held no avatar text. That is kept apart from an avatar sent as
        // empty text, which is a value; the cover has no such distinction.
        std::optional<QString> avatar;
        QString cover;
    };
    const QList<Case> cases{
        {"text", QVariantMap{{"avatar", "https://pic/a.jpg"}, {"cover", "https://pic/c.jpg"}},
         QStringLiteral("https://pic/a.jpg"), QStringLiteral("https://pic/c.jpg")},
        {"empty text", QVariantMap{{"avatar", ""}, {"cover", ""}}, QString(), QString()},
        {"a number", QVariantMap{{"avatar", 12}, {"cover", 12}}, std::nullopt, QString()},
        {"null", QVariantMap{{"avatar", kNull}, {"cover", kNull}}, std::nullopt, QString()},
        {"missing", QVariantMap{}, std::nullopt, QString()},
        {"a list for the map", QVariantList{"https://pic/a.jpg"}, std::nullopt, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HttpClientResponse response = answerWithData(c.data);
        EXPECT_EQ(UpdateAvatarPutClient::avatarOf(response), c.avatar);
        EXPECT_EQ(NovelCoverPutClient::coverOf(response), c.cover);
    }
}

TEST(RequestAnswersTest, ListsAreTheDataListOrEmpty)
{
    // Two of the six entries count as unread: true and the text 1. The 0, the text false, the map
    // without the key and the entry that is no map do not.
    const QVariantList messages{QVariantMap{{"isNew", true}},
                                QVariantMap{{"isNew", "1"}},
                                QVariantMap{{"isNew", 0}},
                                QVariantMap{{"isNew", "false"}},
                                QVariantMap{},
                                "not a message"};
    const HttpClientResponse listed = answerWithData(messages);
    // The list comes back whole, including the entry that is no message; only the count looks
    // inside the entries.
    EXPECT_EQ(MessageGetClient::messagesOf(listed), messages);
    EXPECT_EQ(SomeBodyMessageGetClient::messagesOf(listed), messages);
    EXPECT_EQ(ProductsGetClient::productsOf(listed), messages);
    EXPECT_EQ(MessageGetClient::unreadCountOf(listed), 2);

    // Five bodies without a usable list: data that is a map, data that is null, no data key, a
    // body that is itself a list, and plain text. The first and the fourth hold an unread message
    // that must not be counted.
    for (const QVariant &body :
         {QVariant(QVariantMap{{"data", QVariantMap{{"isNew", true}}}}), QVariant(QVariantMap{{"data", kNull}}),
          QVariant(QVariantMap{}), QVariant(QVariantList{QVariantMap{{"isNew", true}}}), QVariant("text")}) {
        // The trace names the variant's type only, so the three map bodies share one label in a
        // failure.
        SCOPED_TRACE(body.typeName());
        const HttpClientResponse response = answerWithBody(body);
        EXPECT_TRUE(MessageGetClient::messagesOf(response).isEmpty());
        EXPECT_TRUE(SomeBodyMessageGetClient::messagesOf(response).isEmpty());
        EXPECT_TRUE(ProductsGetClient::productsOf(response).isEmpty());
        EXPECT_EQ(MessageGetClient::unreadCountOf(response), 0);
    }
}

TEST(RequestAnswersTest, AnOrderIdIsItsText)
{
    // Text passes unchanged and a number becomes its digits, so 17 reads as the text 17.
    EXPECT_EQ(CreateOrderPostClient::orderIdOf(answerWithData(QVariantMap{{"orderId", "A-17"}})), QStringLiteral("A-17"));
    EXPECT_EQ(CreateOrderPostClient::orderIdOf(answerWithData(QVariantMap{{"orderId", 17}})), QStringLiteral("17"));
    // A null gives an empty string, as do a missing key, a list in place of the map and an empty
    // body, so a caller has one check to make for no order.
    EXPECT_TRUE(CreateOrderPostClient::orderIdOf(answerWithData(QVariantMap{{"orderId", kNull}})).isEmpty());
    EXPECT_TRUE(CreateOrderPostClient::orderIdOf(answerWithData(QVariantMap{})).isEmpty());
    EXPECT_TRUE(CreateOrderPostClient::orderIdOf(answerWithData(QVariantList{QVariantMap{{"orderId", "A"}}})).isEmpty());
    EXPECT_TRUE(CreateOrderPostClient::orderIdOf(answerWithBody(QVariant())).isEmpty());
}
