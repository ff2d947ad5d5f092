// The wallet's records and small pages without the window: the order and consumption
// texts, the trouble report's receipt text and body, the ticket pages' addresses and
// what their web view may show.

#include "WalletTestSupport.h"

#include "account/settings/SettingService.h"
#include "foundation/values/AppFont.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/LocaleService.h"
#include "shell/web/WebPageTrust.h"
#include "wallet/IapFixViewController.h"
#include "wallet/OrderRecords.h"
#include "wallet/ProductViewHeaderCollectionReusableView.h"
#include "wallet/RecordViewCells.h"
#include "wallet/TicketController.h"

#include <QUrl>

#include <memory>

using namespace wallettest;

namespace {

// The title is expected to fill the header from its own origin, so the frame set on the header
// must already have reached the label when it is read, with no separate layout call in between.
TEST(ProductHeader, ItsTitleIsHYQiHei15AcrossTheHeader)
{
    ProductViewHeaderCollectionReusableView header;
    header.setFrame(QRectF(0, 0, 320, 30));
    header.titleLabel()->setText(QStringLiteral("充值"));
    EXPECT_EQ(header.titleLabel()->font().family(), AppFont::hyQiHei(15).family());
    EXPECT_EQ(header.titleLabel()->font().pixelSize(), 15);
    EXPECT_EQ(header.titleLabel()->frame(), QRectF(0, 0, 320, 30));
}

TEST(WalletRecords, OrderTextsOnThePhoneAndTheTablet)
{
    // One order as a map of fields, with the five texts expected from it. The third and fifth
    // orders have no orderTime: the phone's time is then empty, while the tablet's detail still
    // ends in its separator.
    struct Row {
        QVariantMap order;
        QString phoneInfo, phoneStatus, phoneTime, tabletTitle, tabletDetail;
    };
    // In the first row the name says 450 and fireMoney is 500, so both texts expect the difference
    // as a bonus: 450+50. Where the two agree, as in the second row, no plus appears: the phone
    // keeps the product name as it came and the tablet builds its title from fireMoney. The
    // product named "p" shows this best, being "p(6元)" on the phone and "450火劵(6元)" on the tablet.
    const Row table[] = {
        {{{"costMoney", 6}, {"fireMoney", 500}, {"productName", "450火券"}, {"orderStatus", 3}, {"orderTime", "2026-11-30T10:00:00"}},
         "450+50火劵(6元)",
         "支付成功完成",
         "2026-11-30",
         "450+50火劵(6元)",
         "订单处理完成 | 2026-11-30 10:00:00"},
        {{{"costMoney", 6}, {"fireMoney", 450}, {"productName", "450火券"}, {"orderStatus", 1}, {"orderTime", "2026-11-30"}},
         "450火券(6元)",
         "等待付款",
         "2026-11-30",
         "450火劵(6元)",
         "订单处理中... | 2026-11-30"},
        {{{"costMoney", 30}, {"fireMoney", 2250}, {"productName", "2250火券"}, {"orderStatus", 4}},
         "2250火券(30元)",
         "支付被关闭",
         "",
         "2250火劵(30元)",
         "订单异常，请联系客服 | "},
        {{{"costMoney", 6}, {"fireMoney", 450}, {"productName", "p"}, {"orderStatus", 5}, {"orderTime", "2026-1-3"}},
         "p(6元)",
         "",
         "2026-1-3",
         "450火劵(6元)",
         " | 2026-1-3"},
        {{{"costMoney", 6}, {"fireMoney", 450}, {"productName", "p"}, {"orderStatus", 2}},
         "p(6元)",
         "等待系统处理",
         "",
         "450火劵(6元)",
         "订单处理中... | "},
    };
    for (const Row &row : table) {
        const OrderDetail order(row.order);
        EXPECT_EQ(order.phoneInfo(), row.phoneInfo);
        // The phone words statuses 1 and 2 differently, while the tablet's detail has one text for
        // both. Status 5 has no text on either, which leaves the tablet's detail starting with the
        // bare separator.
        EXPECT_EQ(OrderDetail::orderStatusToDesc(order.orderStatus()), row.phoneStatus);
        // The phone cuts the time at the day and the tablet puts a space for the T. A date without
        // leading zeros, 2026-1-3, must come through unchanged on both.
        EXPECT_EQ(order.phoneTime(), row.phoneTime);
        EXPECT_EQ(order.tabletTitle(), row.tabletTitle);
        EXPECT_EQ(order.tabletDetail(), row.tabletDetail);
    }
    // An explicit null and a missing key must both read as -1. A plain conversion to int would
    // give 0 for either, which could not be told from a real zero.
    const OrderDetail empty(QVariantMap{{"orderStatus", QVariant::fromValue(nullptr)}});
    EXPECT_EQ(empty.orderStatus(), -1);
    EXPECT_EQ(empty.costMoney(), -1);
    // A missing name must be a null string, which is stricter than empty. The comparison with
    // QString() below accepts either, since Qt treats null and empty strings as equal there.
    EXPECT_TRUE(empty.productName().isNull());
    EXPECT_EQ(OrderDetail::orderStatusToDesc(empty.orderStatus()), QString());
}

TEST(WalletRecords, ConsumptionTimes)
{
    const ConsumeRecord spent(QVariantMap{{"consumeTime", "2026-12-01T21:30:00"}, {"consumeFireMoney", 12}});
    EXPECT_EQ(spent.phoneTime(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(spent.tabletTime(), QStringLiteral("2026-12-01 21:30:00"));
    EXPECT_EQ(spent.consumeFireMoney(), 12);
    // Text that is no date gives an empty time here and is not shown as it came.
    const ConsumeRecord unreadable(QVariantMap{{"consumeTime", "yesterday"}});
    EXPECT_EQ(unreadable.phoneTime(), QStringLiteral(""));
    EXPECT_EQ(ConsumeRecord().consumeFireMoney(), -1);
}

// A row taken again for another record starts empty: its labels and the recharge row's
// order state.
TEST(WalletRecords, RowsStartEmptyWhenTakenAgain)
{
    PhoneBuyRecordViewCell buy(QStringLiteral("buy_record_reuse_id"));
    buy.orderStatus = 3;
    // The test takes ownership of the row that instance() returns and deletes it at the end.
    std::unique_ptr<PhoneSpentRecordViewCell> spent(PhoneSpentRecordViewCell::instance());
    EXPECT_EQ(spent->reuseIdentifier(), QStringLiteral("spent_record_reuse_id"));
    BuyRecordViewCell twin(QStringLiteral("buy_record"));
    // These pointers are read again after the reset, so the rows must clear the labels they have
    // and not replace them with new ones.
    const QList<platform::Label *> labels{buy.info(),         buy.time(),          buy.status(),
                                          spent->spentInfo(), spent->spentMoney(), spent->spentTime(),
                                          spent->spentType(), twin.info(),         twin.time()};
    for (platform::Label *label : labels)
        label->setText(QStringLiteral("x"));
    buy.prepareForReuse();
    spent->prepareForReuse();
    twin.prepareForReuse();
    for (platform::Label *label : labels)
        EXPECT_TRUE(label->text().isEmpty());
    // The reset state is 0, not the -1 that an order without a status reports.
    EXPECT_EQ(buy.orderStatus, 0);
}

TEST(WalletTroubleReport, ReceiptTextsAndABodyWithTheFixedContacts)
{
    // The first argument is the current receipt and the second the refreshed one. Two equal
    // receipts collapse into one text, two different ones are both shown, and a single one keeps
    // the label of its side.
    EXPECT_EQ(IapFixViewController::receiptText(QString(), QString()), QStringLiteral("查询不到收据"));
    EXPECT_EQ(IapFixViewController::receiptText("AA", "AA"), QStringLiteral("收据:【AA】"));
    EXPECT_EQ(IapFixViewController::receiptText("AA", "BB"), QStringLiteral("当前收据: 【AA】 刷新后收据:【BB】"));
    EXPECT_EQ(IapFixViewController::receiptText("AA", QString()), QStringLiteral("当前收据: 【AA】"));
    EXPECT_EQ(IapFixViewController::receiptText(QString(), "BB"), QStringLiteral("刷新后收据:【BB】"));

    const QVariantMap body = IapFixViewController::feedbackBody(QStringLiteral("充值未到账"));
    // Only the start is compared: the user's text, the separator and the opening of the bundle id.
    // What follows is left open.
    EXPECT_TRUE(body.value("content").toString().startsWith(QStringLiteral("充值未到账  \n \n [bundleid:")));
    EXPECT_EQ(body.value("qq").toString(), QStringLiteral("1"));
    EXPECT_EQ(body.value("phone").toString(), QStringLiteral("123456"));
    EXPECT_EQ(body.value("email").toString(), QString());
}

TEST(WalletTickets, EachButtonPictureIsDrawnInBothLanguages)
{
    const char *const simplified[] = {"ticket_valid.png", "ticket_vote.png", "ticket_buy.png"};
    const char *const traditional[] = {"ticket_valid_tc.png", "ticket_vote_tc.png", "ticket_buy_tc.png"};
    for (const bool tc : {false, true}) {
        // The setting is saved before the notification is posted, so that whatever reads it on
        // hearing of the change finds the new language.
        SettingService::sharedInstance().saveValue(QLatin1String(tc ? "1" : "0"), QStringLiteral("is.tc"));
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
        for (int tag = 0; tag < 3; ++tag) {
            const QString name = TicketController::buttonPicture(tag);
            EXPECT_EQ(name, QLatin1String(tc ? traditional[tag] : simplified[tag]));
            // A right name is not enough: the picture must also load, so a name without its image
            // in the resources fails here.
            EXPECT_FALSE(platform::imageNamed(name).isNull()) << qPrintable(name);
        }
    }
    // Tags run from 0 to 2, so 3 is the first without a picture.
    EXPECT_TRUE(TicketController::buttonPicture(3).isEmpty());
    // The settings are shared by the whole process. The page test below first expects addresses
    // without the tc folder, so a language left at "1" here would break it when both run together.
    SettingService::sharedInstance().saveValue(QStringLiteral("0"), QStringLiteral("is.tc"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
}

TEST(WalletTickets, PagesComeFromTheLanguagesWebBaseAndTheViewStaysOnTheService)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.lintrove.cn"));
    EXPECT_EQ(TicketController::pageUrl(0), QUrl("https://api.lintrove.cn/h5/ios/TicketList.html"));
    EXPECT_EQ(TicketController::pageUrl(1), QUrl("https://api.lintrove.cn/h5/ios/TicketLogs.html"));
    EXPECT_EQ(TicketController::pageUrl(2), QUrl("https://api.lintrove.cn/h5/ios/BuyTicket.html"));
    EXPECT_FALSE(TicketController::pageUrl(3).isValid());
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    // The same page is asked for again after the change of language and must gain the tc folder,
    // so an address kept from the first call would fail.
    EXPECT_EQ(TicketController::pageUrl(0), QUrl("https://api.lintrove.cn/h5/ios/tc/TicketList.html"))
        << "the base is read for every load";

    // Each refused address breaks one condition: the scheme, the port or the host. In the row with
    // the @, the service's name is only user information and the host is what follows it. In the
    // next row the service's name merely begins a longer host, so comparing the start of the text
    // would wrongly accept both.
    const struct {
        const char *url;
        bool shown;
    } table[] = {
        {"https://api.lintrove.cn/h5/ios/TicketLogs.html", true},
        {"http://api.lintrove.cn/h5/ios/TicketLogs.html", false},
        {"https://api.lintrove.cn:8443/h5/ios/TicketLogs.html", false},
        {"https://elsewhere.example/TicketLogs.html", false},
        {"https://api.lintrove.cn@elsewhere.example/x.html", false},
        {"https://api.lintrove.cn.elsewhere.example/x.html", false},
        {"file:///etc/passwd", false},
    };
    for (const auto &row : table)
        EXPECT_EQ(TicketController::mayShow(QUrl(row.url)), row.shown) << row.url;
}

} // namespace
