// The comment tab of an approved novel in the application against the fixture service:
// what a page's message must carry before the reply bar is addressed or a comment opens,
// the reply bar's rules, the bar over the keyboard, and the segments.

#include "AuthorPagesWindowSupport.h"

#include "author/phone/ManagerNovelCommetViewController.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "comments/model/CmtDetailViewModel.h"
#include "comments/screens/CmtDetailViewController.h"
#include "platform/PullToRefreshView.h"
#include "platform/ScrollView.h"
#include "platform/SegmentedControl.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebView.h"

#include <QJsonDocument>
#include <QLineEdit>

using namespace std::chrono_literals;

namespace authorcommenttab {

using authortest::kApproved;

// The tab on its own over the approved novel, its pages from the fixture.
struct CommentTab : AuthorPagesWindowTest {
    // The fixture keeps ownership and the tab gets only the raw pointer, so the model has to live
    // for as long as the tab uses it.
    std::unique_ptr<ManagerNovelViewModel> model;
    ManagerNovelCommetViewController *tab = nullptr;

    // The origin and the page base are both set before the tab is pushed, because the tab starts
    // loading its page from them by itself.
    void SetUp() override
    {
        AuthorPagesWindowTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it is checked
        // here before the server and the navigation are used.
        if (HasFatalFailure())
            return;
        WebPageTrust::addTrustedOrigin(server.baseUrl());
        model = std::make_unique<ManagerNovelViewModel>(kApproved, QStringLiteral("云上茶馆"));
        model->setHtml5Base(server.baseUrl().toString() + QStringLiteral("/h5/ios"));
        tab = ManagerNovelCommetViewController::instanceWithViewModel(model.get());
        nav()->pushViewController(tab, false);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the tab without checking it.
        ASSERT_EQ(waitForTop<ManagerNovelCommetViewController>(), tab);
    }
    void TearDown() override
    {
        // The base is torn down first and the origin list cleared after it. The list is static, so
        // an entry left in it would carry over into later tests in the same process.
        AuthorPagesWindowTest::TearDown();
        WebPageTrust::clearTrustedOrigins();
    }
    // Keeps the JSON type of each value (number, string, bool, array), which is what the message
    // checks turn on. Text that is not a JSON object gives an empty map.
    static QVariantMap data(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).toVariant().toMap(); }
    static void typeInto(QLineEdit *field, const QString &text)
    {
        // ASCII goes in as real key events. QTest::keyClick takes a single char, so other
        // characters are inserted at the cursor instead, without a key event.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                field->insert(QString(c));
        }
    }
    void pressReturn() { QTest::keyClick(tab->replyTextField()->lineEdit(), Qt::Key_Return); }
    // Waits for the web engine, which loads on its own time, stepping the clock meanwhile.
    bool waitForPage(const std::function<bool()> &condition)
    {
        return testsupport::waitUntil(
            [&] {
                // The clock moves 20 ms before the condition is read, so work that runs on the
                // stepped clock advances even while the engine is still busy.
                step(20ms);
                return condition();
            },
            30000);
    }
};

// The messages go to one tab in sequence, so an ignored one is checked against the state the last
// accepted one left. The nine bad rows must all leave 95002 in place, and the final row shows that
// the tab still accepts a good message after them.
TEST_F(CommentTab, AReplyIsAddressedOnlyByAWholeCommentIdAndATextName)
{
    // The bad rows are values a loose conversion would let through: "1e5" is 100000 when read as
    // floating point, true converts to 1, and "95001abc" starts with a valid id.
    const struct {
        const char *json;
        qint64 addressed; // the comment answered afterwards; 0: the message was ignored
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
        // True is expected for the ignored messages too: the result says that the bridge handled
        // the message, not that the reply was addressed.
        EXPECT_TRUE(tab->bridge().dispatch(QStringLiteral("replyCmt"), data(c.json))) << c.json;
        if (c.addressed == 0) {
            EXPECT_EQ(tab->replyCmtId(), idBefore) << c.json;
            EXPECT_EQ(tab->replyTextField()->text(), nameBefore) << c.json;
            continue;
        }
        EXPECT_EQ(tab->replyCmtId(), c.addressed) << c.json;
        // nickName holds the whole prefix, with the at sign and the colon, and not the bare name
        // from the message.
        EXPECT_EQ(tab->nickName(), tab->replyTextField()->text()) << c.json;
        EXPECT_TRUE(tab->replyTextField()->text().startsWith(u'@')) << c.json;
        // U+FF1A is the full-width colon that closes the prefix, as in "@拾光：".
        EXPECT_TRUE(tab->replyTextField()->text().endsWith(QChar(0xFF1A))) << c.json;
        EXPECT_FALSE(tab->replyTextField()->isFirstResponder()) << "the field does not take the focus";
        idBefore = tab->replyCmtId();
        nameBefore = tab->replyTextField()->text();
    }
    EXPECT_EQ(nameBefore, QStringLiteral("@拾光："));
}

// Both ids must be whole and positive, as a number or as a string of digits. A missing, null,
// fractional, negative or structured id opens nothing.
TEST_F(CommentTab, ACommentOpensOnlyByWholeIds)
{
    const struct {
        const char *json;
        bool opens;
    } cases[] = {
        {R"({"bookId": 9104, "cmtId": 95001})", true},         {R"({"bookId": "9104", "cmtId": "95002"})", true},
        {R"({"bookId": 9104, "cmtId": "95001;drop"})", false}, {R"({"bookId": 9104, "cmtId": 1.25})", false},
        {R"({"bookId": 9104, "cmtId": {"id": 1}})", false},    {R"({"bookId": 9104})", false},
        {R"({"bookId": null, "cmtId": 95001})", false},        {R"({"bookId": 9104, "cmtId": -1})", false},
    };
    // The values are copied out while the page is open, because the page is popped before they are
    // compared.
    struct Opened {
        qint64 novelId;
        qint64 cmtId;
        bool review;
    };
    QList<Opened> opened; // the comment pages the tab opened, in order
    for (const auto &c : cases) {
        tab->bridge().dispatch(QStringLiteral("showSimpleCmtDetail"), data(c.json));
        CmtDetailViewController *detail = nullptr;
        if (c.opens)
            detail = waitForTop<CmtDetailViewController>();
        else
            step(10ms); // nothing opens within this time
        // For a refused message this catches a page that opened all the same. For an accepted one
        // it is a last look after the wait ran out.
        if (!detail)
            detail = top<CmtDetailViewController>();
        EXPECT_EQ(detail != nullptr, c.opens) << c.json;
        if (!detail)
            continue;
        opened << Opened{detail->cmtViewModel()->novelId(), detail->cmtViewModel()->cmtId(),
                         detail->cmtViewModel()->isReview()};
        // Back on the tab for the next message.
        nav()->popViewController(false);
        // Without the tab back on top, a page left from this message would be taken for the result
        // of the next one.
        ASSERT_EQ(waitForTop<ManagerNovelCommetViewController>(), tab);
    }
    // Fatal, because the lines below index the list. Two of the eight messages should open a page.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].novelId, kApproved);
    EXPECT_EQ(opened[0].cmtId, 95001);
    EXPECT_FALSE(opened[0].review) << "a short comment";
    EXPECT_EQ(opened[1].cmtId, 95002);
}

// One field goes through the bar's states in order: text without an addressee, an addressee
// without text, a reply that is accepted and one that is refused.
TEST_F(CommentTab, TheReplyBarSendsOnlyAWrittenReplyToAChosenComment)
{
    QLineEdit *field = tab->replyTextField()->lineEdit();
    tab->replyTextField()->becomeFirstResponder();
    typeInto(field, QStringLiteral("hello"));
    pressReturn();
    EXPECT_TRUE(showsTip(tab, QStringLiteral("请先点击要回复的评论下的回复按钮.")));

    // Choosing a comment replaces what was typed: "hello" is gone and only the prefix stands in
    // the field.
    tab->bridge().dispatch(QStringLiteral("replyCmt"), data(R"({"replyNickName": "听潮", "replyCmtId": 95001})"));
    ASSERT_EQ(tab->replyTextField()->text(), QStringLiteral("@听潮："));
    // The field draws its own border: its text stands clear of it, 6 points in.
    EXPECT_GE(firstDarkColumn(tab->replyTextField()), 6);
    // The tip from the first attempt has to be gone, or the check for silence below would find it.
    ASSERT_TRUE(waitFor([&] { return hudTexts(tab->view()).isEmpty(); }));
    pressReturn();
    step(300ms); // nothing is sent or said within this time
    EXPECT_TRUE(hudTexts(tab->view()).isEmpty()) << "the bare prefix sends nothing and says nothing";

    // An edited prefix is still sent, as typed, to the chosen comment.
    field->setText(QStringLiteral("@听潮 谢谢"));
    pressReturn();
    ASSERT_TRUE(waitForWrite(QStringLiteral("POST /cmts/95001/replys @听潮 谢谢")));
    // An accepted reply resets the id to 0, the state without an addressee, so the next reply
    // needs a comment chosen again.
    EXPECT_TRUE(waitFor([&] { return tab->replyCmtId() == 0 && tab->replyTextField()->text().isEmpty(); }));
    EXPECT_TRUE(tab->nickName().isEmpty());

    // A refused reply keeps the addressee and the text.
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setRefuseWrites(true); });
    tab->bridge().dispatch(QStringLiteral("replyCmt"), data(R"({"replyNickName": "远帆", "replyCmtId": 95002})"));
    // Moves the cursor to the end without selecting, so that "ok" follows the prefix instead of
    // replacing it.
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
    // The page has loaded and its loading HUD has gone.
    ASSERT_TRUE(waitForPage([&] {
        return tab->webView()->url().path().endsWith(QStringLiteral("/MyComment.html")) && !tab->webView()->isLoading()
               && platform::ProgressHUD::allHUDsForView(tab->view()).isEmpty();
    }));
    // Measured before the keyboard comes up, as the reference for both the rise and the return.
    const qreal restingTop = tab->textContainerView()->frame().top();
    EXPECT_EQ(tab->textContainerView()->frame().bottom(), tab->view()->frame().height());
    tapField(tab->replyTextField()->lineEdit());
    ASSERT_TRUE(waitFor([&] { return tab->grayView()->isVisible(); }));
    // The constraint is read at once but the frame is waited for, since the bar takes time to
    // arrive. A bar resting at 600 would end at 384, give or take half a point.
    EXPECT_EQ(tab->buttonConstraint(), 216);
    ASSERT_TRUE(waitFor([&] { return qAbs(tab->textContainerView()->frame().top() - (restingTop - 216)) < 0.5; }));
    // The web engine paints on its own time and gives no sign of its first paint: it
    // paints within this much real time.
    testsupport::spinEventLoop(300);
    shot(QStringLiteral("author_comments_keyboard.png"));
    tap(tab->grayView());
    ASSERT_TRUE(waitFor([&] { return !tab->grayView()->isVisible(); }));
    EXPECT_FALSE(tab->replyTextField()->isFirstResponder());
    EXPECT_TRUE(waitFor([&] { return qAbs(tab->textContainerView()->frame().top() - restingTop) < 0.5; }));
}

TEST_F(CommentTab, TheSegmentAlreadyShownLoadsNothing)
{
    // The address is waited for first: a view that has not begun its load is not loading either,
    // so the second wait alone could pass too early.
    ASSERT_TRUE(waitFor([&] { return tab->webView()->url().path().endsWith(QStringLiteral("/MyComment.html")); }));
    ASSERT_TRUE(waitForPage([&] { return !tab->webView()->isLoading(); }));
    tap(tab->segmentedControl()->segmentButton(0));
    // Read straight after the tap, before a load started by it could have finished.
    EXPECT_FALSE(tab->webView()->isLoading());
    tap(tab->segmentedControl()->segmentButton(1));
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_TRUE(waitFor([&] { return tab->webView()->url().path().endsWith(QStringLiteral("/MyCommentStick.html")); }));
}

// Pulling the page down loads the page of the segment shown again, and the header closes
// once it has loaded.
TEST_F(CommentTab, APullLoadsTheShownSegmentsPageAgain)
{
    // Counts page requests in the server's log. The leading slash keeps the two pages apart:
    // "/MyCommentStick.html" does not end with "/MyComment.html".
    const auto loads = [&](const char *page) {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == "GET" && request.path.endsWith(page);
        return count;
    };
    // Exactly one finished load of each page is the baseline that the counts after the pull are
    // compared with.
    ASSERT_TRUE(waitForPage([&] { return loads("/MyComment.html") == 1 && !tab->webView()->isLoading(); }));
    tap(tab->segmentedControl()->segmentButton(1));
    ASSERT_TRUE(waitForPage([&] { return loads("/MyCommentStick.html") == 1 && !tab->webView()->isLoading(); }));

    platform::ScrollView *scroll = tab->scrollView();
    scroll->beginDragging();
    // The drag goes past the top of the content in steps, down to 140 points, and the release is
    // what puts the header into its loading state.
    for (qreal y : {-30.0, -80.0, -140.0})
        scroll->dragTo(QPointF(0, y));
    scroll->endDragging();
    EXPECT_EQ(tab->tableController()->pullToRefreshView()->state(), platform::PullToRefreshView::Loading);
    ASSERT_TRUE(waitForPage([&] { return loads("/MyCommentStick.html") == 2 && !tab->webView()->isLoading(); }));
    EXPECT_TRUE(waitForPage(
        [&] { return tab->tableController()->pullToRefreshView()->state() != platform::PullToRefreshView::Loading; }));
    // The first segment's count stays at one, so the pull reloaded the segment shown and not the
    // page the tab began with.
    EXPECT_EQ(loads("/MyComment.html"), 1);
}

} // namespace authorcommenttab
