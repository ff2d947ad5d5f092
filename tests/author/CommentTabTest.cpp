// The comment tab: which pages it shows and hears, what a page's message must carry
// before anything happens, and the reply bar's rules, in a window against the fixture.

#include "AuthorWindowSupport.h"

#include "author/phone/ManagerNovelCommetViewController.h"
#include "data/api/ApiContext.h"
#include "platform/Keyboard.h"
#include "platform/SegmentedControl.h"
#include "shell/HubScreenNames.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebScreens.h"
#include "shell/web/WebView.h"

#include <QJsonDocument>
#include <QLineEdit>

using namespace authortest;

namespace {

TEST(CommentTabPages, OnlyTheServicesPagesUnderItsWebBaseAreShown)
{
    const QString base = QStringLiteral("https://api.example.test/h5/ios");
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

    model.setHtml5Base(QStringLiteral("http://127.0.0.1:1/h5/ios"));
    EXPECT_FALSE(tab->takesPage(QUrl(model.allCommentUrl()))) << "a service page over plain http";
    WebPageTrust::addTrustedOrigin(QUrl(QStringLiteral("http://127.0.0.1:1")));
    EXPECT_TRUE(tab->takesPage(QUrl(model.allCommentUrl())));
    WebPageTrust::clearTrustedOrigins();
}

// The tab on its own over the approved novel, its pages from the fixture.
struct CommentTab : AuthorWindowTest {
    std::unique_ptr<ManagerNovelViewModel> model;
    ManagerNovelCommetViewController *tab = nullptr;
    QList<QVariantMap> details;  // what the hub was asked to open as a comment's page

    void SetUp() override
    {
        AuthorWindowTest::SetUp();
        HubOpeners openers = AppService::openers();
        openers.screens.insert(HubScreenNames::commentDetail, [this](const QVariantMap &arguments) {
            details << arguments;
            return new platform::ViewController;
        });
        AppService::setOpeners(openers);
        WebPageTrust::addTrustedOrigin(server.baseUrl());
        model = std::make_unique<ManagerNovelViewModel>(kApproved, QStringLiteral("云上茶馆"));
        model->setHtml5Base(server.baseUrl().toString() + QStringLiteral("/h5/ios"));
        tab = ManagerNovelCommetViewController::instanceWithViewModel(model.get());
        nav()->pushViewController(tab, false);
        ASSERT_EQ(waitForTop<ManagerNovelCommetViewController>(), tab);
    }
    void TearDown() override
    {
        AuthorWindowTest::TearDown();
        WebPageTrust::clearTrustedOrigins();
    }
    static QVariantMap data(const char *json)
    {
        return QJsonDocument::fromJson(QByteArray(json)).toVariant().toMap();
    }
    static void typeInto(QLineEdit *field, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                field->insert(QString(c));
        }
    }
    void pressReturn() { QTest::keyClick(tab->replyTextField()->lineEdit(), Qt::Key_Return); }
};

TEST_F(CommentTab, AReplyIsAddressedOnlyByAWholeCommentIdAndATextName)
{
    const struct {
        const char *json;
        qint64 addressed;  // the comment answered afterwards; 0: the message was ignored
    } cases[] = {
        {R"({"replyNickName": "听潮", "replyCmtId": 95001})", 95001},
        {R"({"replyNickName": "远帆", "replyCmtId": "95002"})", 95002},
        {R"({"replyNickName": "远帆", "replyCmtId": 95001.5})", 0},
        {R"({"replyNickName": "远帆", "replyCmtId": "95001abc"})", 0},
        {R"({"replyNickName": "远帆", "replyCmtId": "1e5"})", 0},
        {R"({"replyNickName": "远帆", "replyCmtId": true})", 0},
        {R"({"replyNickName": "远帆", "replyCmtId": [95001]})", 0},
        {R"({"replyNickName": "远帆", "replyCmtId": 0})", 0},
        {R"({"replyNickName": "远帆", "replyCmtId": -95001})", 0},
        {R"({"replyNickName": "远帆"})", 0},
        {R"({"replyNickName": 42, "replyCmtId": 95003})", 0},
        {R"({"replyNickName": "拾光", "replyCmtId": 95003})", 95003},
    };
    QString nameBefore;
    qint64 idBefore = 0;
    for (const auto &c : cases) {
        EXPECT_TRUE(tab->bridge().dispatch(QStringLiteral("replyCmt"), data(c.json))) << c.json;
        if (c.addressed == 0) {
            EXPECT_EQ(tab->replyCmtId(), idBefore) << c.json;
            EXPECT_EQ(tab->replyTextField()->text(), nameBefore) << c.json;
            continue;
        }
        EXPECT_EQ(tab->replyCmtId(), c.addressed) << c.json;
        EXPECT_EQ(tab->nickName(), tab->replyTextField()->text()) << c.json;
        EXPECT_TRUE(tab->replyTextField()->text().startsWith(u'@')) << c.json;
        EXPECT_TRUE(tab->replyTextField()->text().endsWith(QChar(0xFF1A))) << c.json;
        EXPECT_FALSE(tab->replyTextField()->isFirstResponder()) << "the field does not take the focus";
        idBefore = tab->replyCmtId();
        nameBefore = tab->replyTextField()->text();
    }
    EXPECT_EQ(nameBefore, QStringLiteral("@拾光："));
}

TEST_F(CommentTab, ACommentOpensOnlyByWholeIds)
{
    const struct {
        const char *json;
        bool opens;
    } cases[] = {
        {R"({"bookId": 9104, "cmtId": 95001})", true},
        {R"({"bookId": "9104", "cmtId": "95002"})", true},
        {R"({"bookId": 9104, "cmtId": "95001;drop"})", false},
        {R"({"bookId": 9104, "cmtId": 1.25})", false},
        {R"({"bookId": 9104, "cmtId": {"id": 1}})", false},
        {R"({"bookId": 9104})", false},
        {R"({"bookId": null, "cmtId": 95001})", false},
        {R"({"bookId": 9104, "cmtId": -1})", false},
    };
    for (const auto &c : cases) {
        const qsizetype before = details.size();
        tab->bridge().dispatch(QStringLiteral("showSimpleCmtDetail"), data(c.json));
        if (c.opens)
            testsupport::waitUntil([&] { return details.size() > before; });
        else
            testsupport::spinEventLoop(10);  // nothing opens within this time
        EXPECT_EQ(details.size() > before, c.opens) << c.json;
    }
    ASSERT_EQ(details.size(), 2);
    EXPECT_EQ(details[0].value(QStringLiteral("novelId")).toLongLong(), kApproved);
    EXPECT_EQ(details[0].value(QStringLiteral("cmtId")).toLongLong(), 95001);
    EXPECT_EQ(details[0].value(QStringLiteral("cmtType")).toLongLong(), 0) << "a short comment";
    EXPECT_EQ(details[1].value(QStringLiteral("cmtId")).toLongLong(), 95002);
}

TEST_F(CommentTab, TheReplyBarSendsOnlyAWrittenReplyToAChosenComment)
{
    QLineEdit *field = tab->replyTextField()->lineEdit();
    tab->replyTextField()->becomeFirstResponder();
    typeInto(field, QStringLiteral("hello"));
    pressReturn();
    EXPECT_TRUE(showsTip(tab, QStringLiteral("请先点击要回复的评论下的回复按钮.")));

    tab->bridge().dispatch(QStringLiteral("replyCmt"), data(R"({"replyNickName": "听潮", "replyCmtId": 95001})"));
    ASSERT_EQ(tab->replyTextField()->text(), QStringLiteral("@听潮："));
    ASSERT_TRUE(testsupport::waitUntil([&] { return hudTexts(tab->view()).isEmpty(); }));
    pressReturn();
    testsupport::spinEventLoop(300);  // nothing is sent or said within this time
    EXPECT_TRUE(hudTexts(tab->view()).isEmpty()) << "the bare prefix sends nothing and says nothing";

    // An edited prefix is still sent, as typed, to the chosen comment.
    field->setText(QStringLiteral("@听潮 谢谢"));
    pressReturn();
    ASSERT_TRUE(waitForWrite(QStringLiteral("POST /cmts/95001/replys @听潮 谢谢")));
    EXPECT_TRUE(testsupport::waitUntil([&] { return tab->replyCmtId() == 0 && tab->replyTextField()->text().isEmpty(); }));
    EXPECT_TRUE(tab->nickName().isEmpty());

    // A refused reply keeps the addressee and the text.
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setRefuseWrites(true); });
    tab->bridge().dispatch(QStringLiteral("replyCmt"), data(R"({"replyNickName": "远帆", "replyCmtId": 95002})"));
    field->end(false);
    typeInto(field, QStringLiteral("ok"));
    pressReturn();
    EXPECT_TRUE(showsTip(tab, QStringLiteral("回复失败")));
    EXPECT_EQ(tab->replyCmtId(), 95002);
    EXPECT_EQ(tab->replyTextField()->text(), QStringLiteral("@远帆：ok"));
    for (const QString &write : writes())
        EXPECT_FALSE(write.startsWith(QStringLiteral("POST /cmts/95002"))) << write.toStdString();
}

TEST_F(CommentTab, TheReplyBarRisesWithTheKeyboardAndTheGreyLayerTakesItDown)
{
    platform::Keyboard::watchFocus();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->webView()->isLoading(); }, 30000));
    const qreal restingTop = tab->textContainerView()->frame().top();
    EXPECT_EQ(tab->textContainerView()->frame().bottom(), tab->view()->frame().height());
    tap(tab->replyTextField()->lineEdit());
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->grayView()->isVisible(); }));
    EXPECT_EQ(tab->buttonConstraint(), 216);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return qAbs(tab->textContainerView()->frame().top() - (restingTop - 216)) < 0.5;
    }));
    shot(QStringLiteral("author_comments_keyboard"));
    tap(tab->grayView());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->grayView()->isVisible(); }));
    EXPECT_FALSE(tab->replyTextField()->isFirstResponder());
    EXPECT_TRUE(testsupport::waitUntil([&] { return qAbs(tab->textContainerView()->frame().top() - restingTop) < 0.5; }));
}

TEST_F(CommentTab, TheSegmentAlreadyShownLoadsNothing)
{
    ASSERT_TRUE(testsupport::waitUntil([&] { return tab->webView()->url().path().endsWith(QStringLiteral("/MyComment.html")); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !tab->webView()->isLoading(); }, 30000));
    tap(tab->segmentedControl()->segmentButton(0));
    EXPECT_FALSE(tab->webView()->isLoading());
    tap(tab->segmentedControl()->segmentButton(1));
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return tab->webView()->url().path().endsWith(QStringLiteral("/MyCommentStick.html"));
    }, 10000));
}

} // namespace
