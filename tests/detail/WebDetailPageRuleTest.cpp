// Which addresses the web detail page shows: only the service's own detail page, told
// after parsing and normalising, never by a text prefix; and the novel id of its query.

#include "detail/web/BookDetailController.h"

#include <gtest/gtest.h>

namespace {

// The address must match the base in scheme, host, port and folder. Host case and the default port
// 443 make no difference, and "x/.." is folded away first. A trailing "#" is refused even with
// nothing after it.
TEST(WebDetailPageRule, OnlyTheServicesDetailPageIsShown)
{
    // The base has no closing slash, and the page must lie directly in that folder. A page under
    // "tc" is therefore refused here, yet accepted when the base itself ends in "tc".
    const QString base = QStringLiteral("https://api.example.com/h5/ios");
    struct Case {
        const char *url;
        bool shown;
    };
    const Case cases[] = {
        {"https://api.example.com/h5/ios/Detail.html?nid=1001", true},
        {"https://api.example.com/h5/ios/detail.html?nid=1001", true},
        {"https://API.example.com:443/h5/ios/Detail.html?nid=1001", true},
        {"https://api.example.com/h5/ios/x/../Detail.html?nid=7", true},
        {"https://api.example.com/h5/ios/Detail.html?nid=1001#", false},
        {"http://api.example.com/h5/ios/Detail.html?nid=1001", false},
        {"https://api.example.com:8443/h5/ios/Detail.html?nid=1001", false},
        {"https://api.example.com.evil.net/h5/ios/Detail.html?nid=1001", false},
        {"https://api.example.com@evil.net/h5/ios/Detail.html?nid=1001", false},
        {"https://evil.net/h5/ios/Detail.html?https://api.example.com/h5/ios/Detail.html", false},
        {"https://api.example.com/h5/ios/Detail.html.evil", false},
        {"https://api.example.com/h5/ios/../Detail.html", false},
        {"https://api.example.com/h5/ios/tc/Detail.html", false},
        {"https://api.example.com/h5/ios/Other.html", false},
        {"javascript:alert(1)//https://api.example.com/h5/ios/Detail.html", false},
        {"", false},
    };
    // Each address is printed on failure, since the loop gives all cases the same line.
    for (const Case &c : cases)
        EXPECT_EQ(BookDetailController::isDetailPage(QUrl(QString::fromUtf8(c.url)), base), c.shown) << c.url;
    // The traditional pages live under their own base.
    EXPECT_TRUE(
        BookDetailController::isDetailPage(QUrl(QStringLiteral("https://api.example.com/h5/ios/tc/Detail.html?nid=1")),
                                           QStringLiteral("https://api.example.com/h5/ios/tc")));
}

// The whole value has to be a number: "1001x" gives no id rather than 1001, and a missing nid
// gives the same empty result. Callers must therefore check before they use it.
TEST(WebDetailPageRule, TheNovelIdIsAWholeNumberOrNone)
{
    EXPECT_EQ(BookDetailController::novelIdOf(QUrl(QStringLiteral("https://h/h5/ios/Detail.html?nid=1001"))), 1001);
    EXPECT_EQ(BookDetailController::novelIdOf(QUrl(QStringLiteral("https://h/h5/ios/Detail.html?nid=1001x"))), std::nullopt);
    EXPECT_EQ(BookDetailController::novelIdOf(QUrl(QStringLiteral("https://h/h5/ios/Detail.html"))), std::nullopt);
    // detailUrl builds the form that novelIdOf reads, with the id under nid.
    EXPECT_EQ(BookDetailController::detailUrl(QStringLiteral("https://h/h5/ios"), 5).toString(),
              QStringLiteral("https://h/h5/ios/Detail.html?nid=5"));
}

} // namespace
