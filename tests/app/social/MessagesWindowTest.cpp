// The private messages in the real window against the fixture service, phone and
// tablet: the lists, a conversation and its reply (and its loading HUD, which a read mark
// answered first ends), the compose page and the tablet's send popup, deleting by
// a swipe, and what the next account sees. The journeys leave pictures in build/screens/.

#include "AppWindowTestSupport.h"

#include "FixtureMessages.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "account/MyAccountViewModel.h"
#include "account/screens/MineMainViewController.h"
#include "account/screens/MineViewController.h"
#include "account/settings/SettingService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/Sandbox.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TableRowDeletion.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"
#include "social/AddMessageViewController.h"
#include "social/LabelInput.h"
#include "social/MessageCache.h"
#include "social/MessageDetailTableViewCell.h"
#include "social/MessageTableViewCells.h"
#include "social/MessageViewController.h"
#include "social/MineMessageDetailViewController.h"
#include "social/MineMessageView.h"
#include "social/MsgDetailController.h"
#include "social/MsgView.h"
#include "social/SendMsgController.h"

#include <QApplication>
#include <QDirIterator>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <atomic>
#include <memory>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// The account that signInAsReader signs in. Message keys and expected senders in the tests use
// this number.
constexpr qint64 kReader = 10001;
// The other side of the conversation named 书友小林, and the account signed in by signInAsFriend to
// see what arrived.
constexpr qint64 kFriend = 10002;

// What the phone and the tablet tests share: signing in and out, counting what the server was
// asked, a swipe made of mouse events, and readers that turn rows into plain string lists. Tests
// sign in before they open a list, because lists and kept copies belong to an account. Waits poll
// a condition, while step lets a given time pass for delayed work and animations.
struct MessagesWindow : AppWindowTest {
    void signInAs(const QString &name, const QString &password)
    {
        // The server's log keeps the requests of an earlier sign-in, so the wait below counts from
        // here: if two balances were asked before, it waits for at least four.
        const int balances = requestsTo("GET", QStringLiteral("/user/money"));
        AccountService::sharedInstance().accountViewModel().loginByAccountUser(name, password);
        ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
        // The sign-in asks for the user twice and each answer asks for the balance after it:
        // signed in is once both answers are in.
        ASSERT_TRUE(waitFor([&] { return requestsTo("GET", QStringLiteral("/user/money")) >= balances + 2; }));
        step(50ms);
    }
    void signInAsReader() { signInAs(server.service().userName(), server.service().userPassword()); }
    void signInAsFriend() { signInAs(QStringLiteral("fixture-friend"), QStringLiteral("friend-pass")); }
    void signOut()
    {
        // Held in a local variable, so the model lives until the account is gone and the wait is
        // over.
        auto model = std::make_shared<MyAccountViewModel>();
        model->logout();
        ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() == nullptr; }));
        step(50ms);
    }
    // Counts over the server's whole log. A test that cares about one step has to remember the
    // count from before it or know the total.
    int requestsTo(const char *method, const QString &path)
    {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == method && QString::fromUtf8(request.path).compare(path, Qt::CaseInsensitive) == 0;
        return count;
    }
    // A finger drawn leftwards across the row.
    void swipeRow(platform::TableView *table, int row)
    {
        const QRectF rect = table->rectForRowAtIndexPath({0, row});
        // The row's rectangle is in content coordinates; taking off the scroll offset gives the
        // place in the table widget, which mouse events need. The swipe starts 40 inside the right
        // edge.
        const QPointF from = QPointF(rect.right() - 40, rect.center().y()) - table->contentOffset();
        // Sends straight to the table, without asking the window which widget lies under the
        // point, so the gesture reaches the table itself even where a cell covers it.
        auto send = [table](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, table->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(table, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Six moves of 25 make 150 points in small steps, as a finger would. In a row that ends at
        // 375 the press is at 335 and the last move at 185.
        for (int i = 1; i <= 6; ++i)
            send(QEvent::MouseMove, from - QPointF(25 * i, 0), Qt::LeftButton);
        // Released where the last move ended, so the release adds no distance. The held buttons
        // are empty by now: Qt does not count the released button among them.
        send(QEvent::MouseButtonRelease, from - QPointF(150, 0), Qt::NoButton);
        step(20ms);
    }
    static QStringList names(platform::TableView *table)
    {
        QStringList shown;
        // A row without a cell adds an empty string, so the list keeps one entry per row and a
        // comparison shows which row is missing.
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto *cell = dynamic_cast<MineMessageTableViewCell *>(table->cellForRowAtIndexPath({0, row}));
            shown << (cell ? cell->titleLab()->text() : QString());
        }
        return shown;
    }
    // Picks the message texts from rows of maps. A row without a content entry gives an empty
    // string, so places in the result match places in the rows.
    static QStringList contents(const QVariantList &rows)
    {
        QStringList texts;
        for (const QVariant &row : rows)
            texts << row.toMap().value(QStringLiteral("content")).toString();
        return texts;
    }
};

// The phone form.
struct PhoneMessages : MessagesWindow {
    // Goes to the list the way a reader does, through the Mine tab. It returns a value, so it
    // cannot use ASSERT; it reports with EXPECT and returns null, and the caller must stop on
    // null.
    MessageViewController *openList()
    {
        auto *mine = mineTab<MineViewController>();
        EXPECT_NE(mine, nullptr);
        if (!mine)
            return nullptr;
        tapRow(mine->tableView(), 1, 0); // 我的消息
        MessageViewController *list = waitForTop<MessageViewController>();
        EXPECT_NE(list, nullptr);
        return list;
    }
    // The list, once it shows the fixture's three conversations; null when it does not.
    MessageViewController *openListOfThree()
    {
        MessageViewController *list = openList();
        if (!list)
            return nullptr;
        // The rows come from the service after the screen is up, so the count has to be awaited. A
        // test that adds a fourth conversation calls openList and waits for its own count.
        const bool three = waitFor([&] { return list->msgList().size() == 3; });
        EXPECT_TRUE(three) << "the list shows the three conversations";
        return three ? list : nullptr;
    }
    // Swipes the second row and taps its delete button.
    void deleteSecondRow(MessageViewController *list)
    {
        // The delete button exists only after the swipe, so the order matters. The button is
        // looked up for the same index path, row 1.
        swipeRow(list->msgTableView(), 1);
        platform::Button *remove = list->rowDeletion()->deleteButtonForRowAtIndexPath({0, 1});
        ASSERT_NE(remove, nullptr);
        tap(remove);
    }
};

// Follows one conversation from the list to the thread and back. The new message is written after
// the sign-in but before the list opens, so the first answer already has it.
TEST_F(PhoneMessages, TheListOpensAConversationWhichTakesAReply)
{
    signInAsReader();
    server.service().withMessages([](fixture::FixtureMessages &m) {
        m.write(kFriend, kReader, QStringLiteral("<b>粗体</b>也只是文字"), QDateTime::currentDateTimeUtc().addSecs(-600));
    });
    MessageViewController *list = openListOfThree();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->titleLabel()->text(), QStringLiteral("我的私信"));
    // The message written ten minutes back puts 书友小林 first. Without it 编辑部 leads, as the tablet
    // test sees.
    EXPECT_EQ(names(list->msgTableView()), (QStringList{"书友小林", "编辑部", "活动小组"}));
    auto *first = dynamic_cast<PhoneMineMessageTableViewCell *>(list->msgTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->tipImageView()->isHidden()) << "the friend's new message is unread";
    EXPECT_EQ(first->accountId, kFriend);
    EXPECT_EQ(first->contentLab()->text(), QStringLiteral("<b>粗体</b>也只是文字"));
    // The phone shows a time of 10 characters where the tablet shows 19.
    EXPECT_EQ(first->timeLab()->text().size(), 10);
    // Both views are mapped into the cell before they are compared, because x alone is relative to
    // a view's own parent.
    EXPECT_EQ(first->headImageView()->mapTo(first, QPoint()).x(), first->separatorView()->mapTo(first, QPoint()).x());
    // The avatar comes through the picture cache, so a list shown again has it at hand.
    const QString avatar = list->msgList().value(0).toMap().value(QStringLiteral("relateUserAvatar")).toString();
    // An empty address would make the two waits below fail for the wrong reason.
    ASSERT_FALSE(avatar.isEmpty());
    EXPECT_TRUE(waitFor([&] { return !CoverImageLoader::cachedImage(avatar).isNull(); }));
    EXPECT_TRUE(waitFor([&] { return !first->headImageView()->image().isNull(); }));
    shot(QStringLiteral("messages_list_phone.png"));

    tapRow(list->msgTableView(), 0, 0);
    auto *thread = waitForTop<MsgDetailController>();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->accountId(), kFriend);
    EXPECT_EQ(thread->titleLabel()->text(), QStringLiteral("书友小林"));
    // Five messages from the fixture and the one written above.
    ASSERT_TRUE(waitFor([&] { return thread->msgList().size() == 6; }));
    EXPECT_EQ(contents(thread->msgList()).first(), QStringLiteral("你好，最近在读什么书？")) << "oldest first";
    // Opening an unread conversation marks it as read, and exactly one such request must go out.
    ASSERT_TRUE(waitFor([&] { return requestsTo("PUT", QStringLiteral("/user/Messages/10002")) == 1; }));
    // The bubbles come in the order of the widget tree, and hidden ones may be among them. They
    // are filtered and then sorted by their y, so that first and last mean top and bottom as seen.
    QList<MsgView *> bubbles = thread->msgScrollView()->contentContainer()->findChildren<MsgView *>();
    bubbles.erase(std::remove_if(bubbles.begin(), bubbles.end(), [](MsgView *b) { return b->isHidden(); }), bubbles.end());
    ASSERT_EQ(bubbles.size(), 6);
    std::sort(bubbles.begin(), bubbles.end(), [](MsgView *a, MsgView *b) { return a->y() < b->y(); });
    EXPECT_TRUE(bubbles.first()->isLeft());
    EXPECT_FALSE(bubbles.at(1)->isLeft());
    // The tags must come through as plain characters; a view that took the text for markup would
    // lose them.
    EXPECT_EQ(bubbles.last()->textView()->attributedText()->string(), QStringLiteral("<b>粗体</b>也只是文字"));
    shot(QStringLiteral("messages_thread_phone.png"));

    // An empty reply is refused; a reply goes out and the conversation comes again. The
    // read mark's answer (which clears the kept list) closes every HUD: it is in first.
    EXPECT_TRUE(waitFor([] { return !QKCache::accountCache().hasObjectForKey(QStringLiteral("user_message")); }));
    step(50ms);
    QTest::keyClick(thread->inputField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(showsTip(thread, QStringLiteral("请输入私信内容")));
    type(thread->inputField(), QStringLiteral("weekend?"));
    QTest::keyClick(thread->inputField()->lineEdit(), Qt::Key_Return);
    // The count grows from six to seven once the conversation has come again with the reply in it.
    ASSERT_TRUE(waitFor([&] { return thread->msgList().size() == 7; }));
    EXPECT_EQ(contents(thread->msgList()).last(), QStringLiteral("weekend?"));
    EXPECT_TRUE(thread->inputField()->text().isEmpty());

    // Back on the list the conversation reads as read and carries the reply.
    tap(thread->view()->findChildren<platform::Button *>().first());
    ASSERT_EQ(waitForTop<MessageViewController>(), list);
    // The list has to catch up after the return: its first row changes from the friend's message
    // to the reply just sent.
    ASSERT_TRUE(waitFor([&] { return contents(list->msgList()).value(0) == QStringLiteral("weekend?"); }));
    EXPECT_FALSE(list->msgList().value(0).toMap().value(QStringLiteral("isNew")).toBool());
}

// Fixes an order that is otherwise left to chance: the server holds back the conversation while
// the read mark is answered, and the test looks at the HUD between the two answers.
TEST_F(PhoneMessages, AReadMarkAnsweredBeforeTheConversationEndsTheLoadingHud)
{
    signInAsReader();
    // The conversation is answered only once the read mark has been.
    const auto held = std::make_shared<std::atomic_bool>(true);
    server.http().setHold([held](const testsupport::RecordedRequest &request) {
        // The slash at the end matters: the list's own request to /user/Messages is not held, or
        // the list would never open. The read mark is a PUT and passes too.
        return request.method == "GET" && request.path.startsWith("/user/Messages/") && held->load();
    });
    MessageViewController *list = openListOfThree();
    ASSERT_NE(list, nullptr);
    tapRow(list->msgTableView(), 0, 0);
    auto *thread = waitForTop<MsgDetailController>();
    ASSERT_NE(thread, nullptr);
    const QString conversation = QStringLiteral("/user/Messages/%1").arg(thread->accountId());
    // Waiting for the held request makes sure that the conversation is really on its way when the
    // HUD is looked for.
    ASSERT_TRUE(waitFor([&] { return requestsTo("GET", conversation) == 1; }));
    EXPECT_FALSE(platform::ProgressHUD::allHUDsForView(thread->view()).isEmpty()) << "the conversation is loading";
    ASSERT_TRUE(waitFor([&] { return requestsTo("PUT", conversation) == 1; }));
    EXPECT_TRUE(waitFor([&] { return platform::ProgressHUD::allHUDsForView(thread->view()).isEmpty(); }))
        << "the read mark's answer leaves the loading HUD";
    // Without this check the HUD could have been closed by the conversation's own answer, and the
    // test would prove something else.
    EXPECT_TRUE(thread->msgList().isEmpty()) << "the conversation is still on its way";
    held->store(false);
    EXPECT_TRUE(waitFor([&] { return !thread->msgList().isEmpty(); }));
}

TEST_F(PhoneMessages, ALongNameAndTextStayInsideTheirRow)
{
    signInAsReader();
    const QString name = QStringLiteral("一位名字非常非常长的书友想让大家都记住");
    const QString text = QStringLiteral("这是一条很长很长的私信，写了许多在读的书和想说的话，一行放不下。");
    constexpr qint64 writer = fixture::FixtureMessages::kLongNameWriterId;
    // Sixty seconds back is enough to make this the newest conversation, so its cell is row 0.
    server.service().withMessages(
        [&](fixture::FixtureMessages &m) { m.write(writer, kReader, text, QDateTime::currentDateTimeUtc().addSecs(-60)); });
    MessageViewController *list = openList();
    ASSERT_NE(list, nullptr);
    // The three usual conversations and the long-named writer's.
    ASSERT_TRUE(waitFor([&] { return list->msgList().size() == 4; }));
    auto *cell = dynamic_cast<PhoneMineMessageTableViewCell *>(list->msgTableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLab()->text(), name);
    EXPECT_EQ(cell->contentLab()->text(), text);
    EXPECT_EQ(cell->accountId, writer);
    EXPECT_FALSE(cell->tipImageView()->isHidden());
    // Name and time share the first line without covering each other; all stay in the row.
    const QRectF row = cell->contentView()->rect();
    // The name is cut or narrowed to end before the time starts; touching edges are allowed.
    EXPECT_LE(cell->titleLab()->frame().right(), cell->timeLab()->frame().left());
    for (platform::View *part :
         {static_cast<platform::View *>(cell->titleLab()), static_cast<platform::View *>(cell->timeLab()),
          static_cast<platform::View *>(cell->contentLab())})
        EXPECT_TRUE(row.contains(part->frame())) << part->frame().x() << "," << part->frame().y();
    shot(QStringLiteral("messages_list_long_phone.png"));
}

// Sends by nickname and checks that the conversation takes the place of the compose page in the
// stack, so that going back leads to the list and not to a form already sent.
TEST_F(PhoneMessages, ComposeHandsItsPlaceToTheConversation)
{
    signInAsReader();
    MessageViewController *list = openListOfThree();
    ASSERT_NE(list, nullptr);
    tap(list->view()->findChildren<platform::Button *>().last()); // 撰写消息
    auto *compose = waitForTop<SendMsgController>();
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->toNickName()->frame(), QRectF(14, 78, 292.5, 17)) << "the recipient row keeps its size";
    // The recipient row hides what is typed and takes the focus on request, and gives both up.
    LabelInput *recipient = compose->toNickName();
    recipient->setSecure(true, true);
    EXPECT_TRUE(recipient->textField()->isSecureTextEntry());
    EXPECT_TRUE(waitFor([&] { return recipient->textField()->isFirstResponder(); }));
    recipient->setSecure(false, false);
    EXPECT_FALSE(recipient->textField()->isSecureTextEntry());
    EXPECT_TRUE(waitFor([&] { return !recipient->textField()->isFirstResponder(); }));

    // Both fields are empty here, and the tip names the recipient: that field is checked before
    // the text.
    QTest::keyClick(compose->inputField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(showsTip(compose, QStringLiteral("请输入收件人")));
    type(compose->toNickName()->textField(), QStringLiteral("书友小林"));
    type(compose->inputField(), QStringLiteral("hello from compose"));
    // The form as filled in, the tip about the missing recipient gone.
    EXPECT_TRUE(waitFor([&] { return hudTexts(compose->view()).isEmpty(); }));
    shot(QStringLiteral("messages_compose_phone.png"));
    QTest::keyClick(compose->inputField()->lineEdit(), Qt::Key_Return);

    auto *thread = waitForTop<MsgDetailController>();
    ASSERT_NE(thread, nullptr);
    // Only a nickname was typed; the account number must have come with the service's answer.
    EXPECT_EQ(thread->accountId(), kFriend);
    EXPECT_EQ(thread->nickName(), QStringLiteral("书友小林"));
    ASSERT_TRUE(
        waitFor([&] { return contents(thread->msgList()).value(thread->msgList().size() - 1) == "hello from compose"; }));
    for (platform::ViewController *screen : nav()->viewControllers())
        EXPECT_EQ(dynamic_cast<SendMsgController *>(screen), nullptr) << "the compose page left the stack";
    // One step back must reach the list, because the compose page has left the stack.
    nav()->popViewController(false);
    EXPECT_EQ(waitForTop<MessageViewController>(), list);

    // An unknown nickname is the service's to refuse; the page keeps what was typed.
    tap(list->view()->findChildren<platform::Button *>().last());
    compose = waitForTop<SendMsgController>();
    ASSERT_NE(compose, nullptr);
    type(compose->toNickName()->textField(), QStringLiteral("nobody"));
    type(compose->inputField(), QStringLiteral("lost"));
    // Calls the send action directly; the earlier sends in this test went through the Return key.
    compose->onSendBtnTap();
    EXPECT_TRUE(showsTip(compose, QStringLiteral("您输入的昵称不存在")));
    EXPECT_EQ(top<SendMsgController>(), compose);
    EXPECT_EQ(compose->inputField()->text(), QStringLiteral("lost"));
}

// The service's words are shown as it wrote them, also in traditional Chinese.
TEST_F(PhoneMessages, TheServicesRefusalsAreShownAsWritten)
{
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    // The saved setting takes effect through the reload, so both calls come before the sign-in and
    // the first screen.
    LocaleService::sharedInstance().reloadBundle();
    signInAsReader();
    MessageViewController *list = openListOfThree();
    ASSERT_NE(list, nullptr);
    server.service().withMessages([](fixture::FixtureMessages &m) { m.setRefuseDeletes(true); });
    deleteSecondRow(list);
    // The tip is expected in simplified characters although the interface is set to traditional:
    // text from the service must not be converted.
    EXPECT_TRUE(showsTip(list, QStringLiteral("删除失败，请稍后再试")));

    tap(list->view()->findChildren<platform::Button *>().last()); // 撰写消息
    auto *compose = waitForTop<SendMsgController>();
    ASSERT_NE(compose, nullptr);
    type(compose->toNickName()->textField(), QStringLiteral("nobody"));
    type(compose->inputField(), QStringLiteral("lost"));
    compose->onSendBtnTap();
    EXPECT_TRUE(showsTip(compose, QStringLiteral("您输入的昵称不存在")));
    // The setting and the loaded texts are shared by the whole process, so both are put back for
    // the tests that run after this one.
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
}

// A message refused inside a 200 is not sent: the compose page and the conversation
// keep what was typed and say why.
TEST_F(PhoneMessages, AMessageRefusedInsideA200KeepsItsTextAndSaysWhy)
{
    signInAsReader();
    MessageViewController *list = openList();
    ASSERT_NE(list, nullptr);
    // The refusal still names the friend's account, so a page that looked only for a recipient in
    // the answer would take the message as sent and open the conversation.
    server.http().route("POST", "/user/Messages",
                        testsupport::ScriptedResponse::envelope(500, QVariantMap{{"toAccountId", kFriend}}, 500,
                                                                QStringLiteral("发送太频繁")));
    tap(list->view()->findChildren<platform::Button *>().last());
    auto *compose = waitForTop<SendMsgController>();
    ASSERT_NE(compose, nullptr);
    type(compose->toNickName()->textField(), QStringLiteral("书友小林"));
    type(compose->inputField(), QStringLiteral("hello"));
    QTest::keyClick(compose->inputField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(showsTip(compose, QStringLiteral("发送太频繁")));
    EXPECT_EQ(top<SendMsgController>(), compose);
    EXPECT_EQ(compose->inputField()->text(), QStringLiteral("hello"));

    // The second script refuses without giving a reason. The conversation then has to show the
    // app's general text, where the compose page had the service's words to show.
    server.http().route("POST", "/user/Messages", testsupport::ScriptedResponse::envelope(403, QVariantMap{}));
    nav()->popViewController(false);
    ASSERT_EQ(waitForTop<MessageViewController>(), list);
    // The tap needs a row to hit, so the first cell is awaited before it.
    ASSERT_TRUE(waitFor([&] { return list->msgTableView()->cellForRowAtIndexPath({0, 0}) != nullptr; }));
    tapRow(list->msgTableView(), 0, 0);
    auto *thread = waitForTop<MsgDetailController>();
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(waitFor([&] { return !thread->msgList().isEmpty(); }));
    // Taken before the refused reply; the same count afterwards shows that no message was added.
    const qsizetype shown = thread->msgList().size();
    type(thread->inputField(), QStringLiteral("weekend?"));
    QTest::keyClick(thread->inputField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(showsTip(thread, QStringLiteral("服务器开小差了，请稍后重试！")));
    EXPECT_EQ(thread->inputField()->text(), QStringLiteral("weekend?"));
    EXPECT_EQ(thread->msgList().size(), shown);
}

// The message is sent, but the answer does not say to which account. There is no conversation to
// open then, so both the compose page and the way forward are dropped and the list comes back.
TEST_F(PhoneMessages, AnAnswerWithoutTheRecipientGoesBackToTheList)
{
    signInAsReader();
    server.service().withMessages([](fixture::FixtureMessages &m) { m.setOmitRecipientId(true); });
    MessageViewController *list = openList();
    ASSERT_NE(list, nullptr);
    tap(list->view()->findChildren<platform::Button *>().last());
    auto *compose = waitForTop<SendMsgController>();
    ASSERT_NE(compose, nullptr);
    type(compose->toNickName()->textField(), QStringLiteral("书友小林"));
    type(compose->inputField(), QStringLiteral("no id"));
    QTest::keyClick(compose->inputField()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(waitForTop<MessageViewController>(), list);
    for (platform::ViewController *screen : nav()->viewControllers())
        EXPECT_EQ(dynamic_cast<MsgDetailController *>(screen), nullptr) << "no conversation with account 0";
}

// Runs the same swipe twice, refused and then allowed, so the difference in the list comes from
// the service's answer alone. The edit mode is tested last, on the two rows that are left.
TEST_F(PhoneMessages, ASwipeDeletesOnlyWhatTheServiceLetsGo)
{
    signInAsReader();
    MessageViewController *list = openListOfThree();
    ASSERT_NE(list, nullptr);

    // A refusal keeps the row and says why.
    server.service().withMessages([](fixture::FixtureMessages &m) { m.setRefuseDeletes(true); });
    deleteSecondRow(list);
    EXPECT_TRUE(showsTip(list, QStringLiteral("删除失败，请稍后再试")));
    EXPECT_EQ(list->msgList().size(), 3);

    server.service().withMessages([](fixture::FixtureMessages &m) { m.setRefuseDeletes(false); });
    deleteSecondRow(list);
    ASSERT_TRUE(waitFor([&] { return list->msgList().size() == 2; }));
    EXPECT_TRUE(showsTip(list, QStringLiteral("成功删除")));
    EXPECT_EQ(names(list->msgTableView()), (QStringList{"编辑部", "活动小组"}));
    // The refused delete and the accepted one both reached the service, hence two.
    EXPECT_EQ(requestsTo("DELETE", QStringLiteral("/user/Messages/10002")), 2);

    // The edit button shows every row's delete button, the rows sliding aside, and turns back.
    auto contentX = [&] { return list->msgTableView()->cellForRowAtIndexPath({0, 0})->contentView()->x(); };
    tap(list->editBtn());
    EXPECT_EQ(list->editBtn()->title(), QStringLiteral("取消"));
    // Right after the tap the row has not reached its end place, which shows that it slides and
    // does not jump.
    EXPECT_GT(contentX(), -platform::TableRowDeletion::deleteButtonWidth) << "the rows are on their way";
    // Lets the slide run to its end; the checks after it ask for the exact place.
    step(300ms);
    EXPECT_EQ(contentX(), -platform::TableRowDeletion::deleteButtonWidth);
    EXPECT_NE(list->rowDeletion()->deleteButtonForRowAtIndexPath({0, 0}), nullptr);
    EXPECT_NE(list->rowDeletion()->deleteButtonForRowAtIndexPath({0, 1}), nullptr);
    tap(list->editBtn());
    EXPECT_EQ(list->editBtn()->title(), QStringLiteral("编辑"));
    // The delete button goes at once, while the row is still sliding back, as the next check
    // shows.
    EXPECT_EQ(list->rowDeletion()->deleteButtonForRowAtIndexPath({0, 0}), nullptr);
    EXPECT_LT(contentX(), 0) << "the rows are on their way back";
    step(300ms);
    EXPECT_EQ(contentX(), 0);
}

// A machine others share: the process starts with a mask that leaves new files readable
// by everyone, in an empty home.
struct OpenMaskAtStart {
    // The mask has to be set before the sandbox is created, since it decides the rights of files
    // made from then on. It takes away only the write bits of others: a file asked for with 0666
    // becomes 0644 and stays readable.
    OpenMaskAtStart()
    {
        ::umask(S_IWGRP | S_IWOTH);
        testsupport::freshSandbox();
    }
};
// Bases are constructed from left to right, so the mask and the empty home are in place before the
// window fixture is built.
struct SharedMachine : OpenMaskAtStart, PhoneMessages {};

// Signs in and loads the messages so that files get written, then walks the home and lists each
// path whose mode gives the group or others a right.
TEST_F(SharedMachine, NothingUnderTheHomeIsReadableByOthersAfterSignInAndTheMessages)
{
    signInAsReader();
    MessageViewController *list = openListOfThree();
    ASSERT_NE(list, nullptr);
    shot(QStringLiteral("messages_list_private_home_phone.png"));

    const QString home = platform::Sandbox::root();
    QStringList files;
    QStringList open;
    // Hidden and system entries are asked for by name, as the iterator would leave them out by
    // default.
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // The iterator gives what lies under the home but not the home itself, so the list starts with
    // it.
    QStringList paths{home};
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths) {
        struct stat info {};
        // lstat looks at the entry itself. With stat a link would report the mode of its target,
        // which may lie outside the home.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        if (S_ISREG(info.st_mode))
            files << path;
        // Links are passed over because their own mode bits say nothing about who can read the
        // target. For the rest one bit is enough: 0640 has the group's read bit and is listed as
        // 640 with its path.
        if (!S_ISLNK(info.st_mode) && (info.st_mode & (S_IRWXG | S_IRWXO)))
            open << QStringLiteral("%1 %2").arg(info.st_mode & 0777, 3, 8).arg(QDir(home).relativeFilePath(path));
    }
    EXPECT_TRUE(open.isEmpty()) << open.join(QLatin1Char('\n')).toStdString();
    // The walk saw what the issue is about: the databases and the kept account.
    EXPECT_GE(files.size(), 3) << files.join(QLatin1Char('\n')).toStdString();
}

// The tablet form.
struct TabletMessages : MessagesWindow {
    // Starts the app in its tablet form in place of the default launch.
    void SetUp() override { launch(platform::Idiom::Tablet); }

    // Set by openPanel and used by openThread, so a test has to open the panel before a thread.
    MineMainViewController *mine = nullptr;

    MineMessageView *openPanel()
    {
        mine = mineTab<MineMainViewController>();
        EXPECT_NE(mine, nullptr);
        if (!mine)
            return nullptr;
        // When the messages are already shown, the same panel is returned without a tap. A test
        // that wants a new panel must switch to another row first.
        if (auto *shown = dynamic_cast<MineMessageView *>(mine->currentPanel()))
            return shown;
        tapRow(mine->tableView(), 0, 3); // 我的消息
        auto *panel = dynamic_cast<MineMessageView *>(mine->currentPanel());
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // On the tablet the conversation belongs to the Mine page and is not a screen in the
    // navigation stack, so it is read from there right after the tap.
    MineMessageDetailViewController *openThread(MineMessageView *panel, int row)
    {
        tapRow(panel->tableView(), 0, row);
        auto *thread = dynamic_cast<MineMessageDetailViewController *>(mine->messageDetailViewController());
        EXPECT_NE(thread, nullptr);
        return thread;
    }
};

// Sends a reply from the popup and looks for it in three places: the open thread, the list beside
// it, and the panel of the other account after a change of sign-in.
TEST_F(TabletMessages, AReplyFromThePopupJoinsTheThreadAndTopsTheList)
{
    signInAsReader();
    MineMessageView *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 3; }));
    EXPECT_EQ(panel->headTitleLabel()->text(), QStringLiteral("我的消息"));
    EXPECT_EQ(names(panel->tableView()), (QStringList{"编辑部", "书友小林", "活动小组"}));
    auto *cell = dynamic_cast<MineMessageTableViewCell *>(panel->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->timeLab()->text().size(), 19);
    // The service's time text is not shown as a raw ISO string, whose date and time are joined by
    // a T.
    EXPECT_FALSE(cell->timeLab()->text().contains(QLatin1Char('T')));
    // The avatar starts where the row's separator does.
    EXPECT_EQ(cell->headImageView()->mapTo(cell, QPoint()).x(), cell->separatorView()->mapTo(cell, QPoint()).x());
    shot(QStringLiteral("messages_list_tablet.png"));

    MineMessageDetailViewController *thread = openThread(panel, 1);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->titleLabel()->text(), QStringLiteral("书友小林"));
    ASSERT_TRUE(waitFor([&] { return thread->tableView()->paging().dataArray.size() == 5; }));
    EXPECT_EQ(contents(thread->tableView()->paging().dataArray).last(), QStringLiteral("谢谢推荐"));
    EXPECT_EQ(requestsTo("PUT", QStringLiteral("/user/Messages/10002")), 0) << "a conversation that was not new";
    shot(QStringLiteral("messages_thread_tablet.png"));

    // A message between other parties does not join this conversation.
    platform::NotificationCenter::defaultCenter().post(
        AddMessageViewController::kSendMessageSuccueNoitfication, nullptr,
        {{"fromAccountid", kReader}, {"toAccountid", 9001}, {"content", "elsewhere"}, {"toNickname", "编辑部"}});
    // The list takes the message, as the next line waits to see, but this thread is with another
    // account and keeps its five.
    EXPECT_EQ(thread->tableView()->paging().dataArray.size(), 5);
    ASSERT_TRUE(waitFor([&] { return contents(panel->rows()).value(0) == QStringLiteral("elsewhere"); }));

    tap(thread->replayBtn());
    AddMessageViewController *popup = thread->addMessageViewController();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("书友小林"));
    // The recipient is known from the thread, so the popup has no field for one.
    EXPECT_TRUE(popup->titleTextField()->isHidden());
    tap(popup->sureBtn());
    EXPECT_TRUE(showsTip(popup->view(), QStringLiteral("请输入内容，内容不能为空！")));
    // The spaces at both ends are there to show that the text is checked for being empty but is
    // not trimmed before sending.
    popup->contentTextView()->setText(QStringLiteral("  see you  "));
    step(400ms);
    shot(QStringLiteral("messages_popup_tablet.png"));
    tap(popup->sureBtn());

    ASSERT_TRUE(waitFor([&] { return thread->tableView()->paging().dataArray.size() == 6; }));
    // The row added to the thread is built from what was sent, so it has the text and the
    // recipient's number but no avatar address of the other side.
    const QVariantMap sent = thread->tableView()->paging().dataArray.last().toMap();
    EXPECT_EQ(sent.value("content").toString(), QStringLiteral("  see you  ")) << "sent as typed";
    EXPECT_EQ(sent.value("toAccountid").toLongLong(), kFriend);
    EXPECT_FALSE(sent.contains("relateUserAvatar"));
    EXPECT_EQ(contents(panel->rows()).value(0), QStringLiteral("  see you  "));
    EXPECT_TRUE(showsTip(thread->view(), QStringLiteral("发送消息成功")));

    tap(thread->closeBtn());
    ASSERT_TRUE(waitFor([&] { return mine->messageDetailViewController() == nullptr; }));

    // Signed in as the other account, the message is there.
    signOut();
    signInAsFriend();
    MineMessageView *friendPanel = openPanel();
    ASSERT_NE(friendPanel, nullptr);
    ASSERT_TRUE(waitFor([&] { return !friendPanel->rows().isEmpty(); }));
    EXPECT_EQ(contents(friendPanel->rows()).value(0), QStringLiteral("  see you  "));
    // Seen from the friend's side the same conversation carries the reader's name.
    EXPECT_EQ(names(friendPanel->tableView()).value(0), QStringLiteral("试读人"));
}

// After a turn the Mine page lays its bars out again; the open conversation stays in
// front of the tab bar, which would otherwise take the taps on its bottom.
TEST_F(TabletMessages, AfterATurnTheConversationStaysInFrontOfTheTabBar)
{
    signInAsReader();
    MineMessageView *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 3; }));
    MineMessageDetailViewController *thread = openThread(panel, 1);
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(waitFor([&] { return thread->tableView()->paging().dataArray.size() == 5; }));
    QWidget *window = delegate.window();
    platform::View *content = thread->showContentView();
    // Asks the window which widget would take a tap in the middle of the conversation, 10 above
    // its foot, where the tab bar would lie. The widget must be the conversation's view or lie
    // inside it.
    const auto threadTakes = [&] {
        const QPoint at = content->mapTo(window, QPoint(content->width() / 2, content->height() - 10));
        QWidget *touched = window->childAt(at);
        return touched && (touched == thread->view() || thread->view()->isAncestorOf(touched));
    };
    // Checked before the turn as well, so a failure afterwards can be put down to the turn.
    EXPECT_TRUE(threadTakes());
    // The orientation is set before the window changes its size, so the new layout already finds
    // it in place.
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    window->setFixedSize(768, 1024);
    ASSERT_TRUE(waitFor([&] { return thread->view()->width() == 768; }));
    step(300ms);
    EXPECT_TRUE(threadTakes());
    EXPECT_EQ(thread->tableView()->visibleCells().size(), 5);
    shot(QStringLiteral("messages_thread_turned_tablet.png"));
    // The orientation is a static setting, so it is handed back as unknown for the tests that
    // follow.
    platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
}

// Checks the kept copy through its life: written with the first answer, shown by a second panel
// without a request, and gone with the account, so the next one starts with its own list.
TEST_F(TabletMessages, TheKeptCopyBelongsToOneAccountAndGoesAtSignOut)
{
    signInAsReader();
    MineMessageView *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 3; }));
    // The key carries the account's number, so two accounts do not share an entry.
    EXPECT_EQ(MessageCache::read(MessageCache::listKey(kReader)).size(), 3);

    // Opening a new conversation marks it read here and on the service.
    MineMessageDetailViewController *thread = openThread(panel, 0);
    ASSERT_NE(thread, nullptr);
    // The row is marked as read in the panel at once; the request to the service is awaited after
    // that.
    EXPECT_FALSE(panel->rows().value(0).toMap().value("isNew").toBool());
    ASSERT_TRUE(waitFor([&] { return requestsTo("PUT", QStringLiteral("/user/Messages/9001")) == 1; }));
    ASSERT_TRUE(waitFor([&] { return thread->tableView()->paging().dataArray.size() == 1; }));
    mine->closeMessageDetailViewController();

    // A second panel shows the kept copy without asking.
    const int asked = requestsTo("GET", QStringLiteral("/user/Messages"));
    // Goes to another panel first. Otherwise openPanel would find the messages still shown and
    // hand back the old panel.
    tapRow(mine->tableView(), 0, 0);
    panel = openPanel();
    EXPECT_NE(panel->rows().value(0).toMap().value("content"), QVariant()) << "the copy is shown at once";
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rows().size(), 3);
    // Nothing is asked meanwhile: the clock's delayed work and a request on the wire get the time.
    step(200ms);
    testsupport::spinEventLoop(200);
    EXPECT_EQ(requestsTo("GET", QStringLiteral("/user/Messages")), asked);

    signOut();
    EXPECT_TRUE(MessageCache::read(MessageCache::listKey(kReader)).isEmpty());
    // The conversation opened above was kept too, under a key made of both accounts, and must go
    // as the list does.
    EXPECT_TRUE(MessageCache::read(MessageCache::threadKey(9001, int(kReader))).isEmpty());
    EXPECT_TRUE(panel->rows().isEmpty()) << "the panel shown lets the rows go with the account";
    signInAsFriend();
    panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 2; }));
    // The friend's own list has two conversations, and neither the reader's rows nor their count
    // are left over.
    EXPECT_EQ(names(panel->tableView()), (QStringList{"编辑部", "试读人"}));
}

TEST_F(TabletMessages, ASwipeDeletesTheConversationOnceTheServiceTakesIt)
{
    signInAsReader();
    MineMessageView *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 3; }));

    server.service().withMessages([](fixture::FixtureMessages &m) { m.setRefuseDeletes(true); });
    swipeRow(panel->tableView(), 2);
    platform::Button *remove = panel->rowDeletion()->deleteButtonForRowAtIndexPath({0, 2});
    ASSERT_NE(remove, nullptr);
    tap(remove);
    EXPECT_TRUE(showsTip(panel, QStringLiteral("删除失败，请稍后再试")));
    EXPECT_EQ(panel->rows().size(), 3);

    server.service().withMessages([](fixture::FixtureMessages &m) { m.setRefuseDeletes(false); });
    swipeRow(panel->tableView(), 2);
    // Looked up again after the second swipe; the button from the refused try may no longer exist.
    remove = panel->rowDeletion()->deleteButtonForRowAtIndexPath({0, 2});
    ASSERT_NE(remove, nullptr);
    tap(remove);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 2; }));
    EXPECT_EQ(names(panel->tableView()), (QStringList{"编辑部", "书友小林"}));
    // The kept copy shrinks with the list, or the deleted conversation would come back when a
    // panel is next filled from it.
    EXPECT_EQ(MessageCache::read(MessageCache::listKey(kReader)).size(), 2);
}

// Pages through one conversation in both directions: older messages are added above, and a reload
// drops them and begins again with the newest page.
TEST_F(TabletMessages, OlderPagesComeFromTheTopAndAReloadStartsThePagingAgain)
{
    signInAsReader();
    server.service().withMessages([](fixture::FixtureMessages &m) {
        // Three days back puts the 24 written messages before the fixture's own: at 90 s apart
        // they span just 36 minutes. The one already there stays the newest.
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-3);
        for (int i = 1; i <= 24; ++i)
            m.write(9002, kReader, QStringLiteral("第%1条").arg(i), start.addSecs(i * 90));
    });
    MineMessageView *panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 3; }));
    // Found by name, since the written messages could change the order of the list. A missing name
    // gives -1 and stops the test on the next line.
    const int row = int(names(panel->tableView()).indexOf(QStringLiteral("活动小组")));
    ASSERT_GE(row, 0);
    MineMessageDetailViewController *thread = openThread(panel, row);
    ASSERT_NE(thread, nullptr);
    auto rows = [&] { return thread->tableView()->paging().dataArray; };
    // 25 messages: the newest 20 come first, shown oldest first.
    ASSERT_TRUE(waitFor([&] { return rows().size() == 20; }));
    // The page of 20 holds the fixture's message and the 19 written ones before it, numbers 24
    // down to 6, so the oldest shown is number 6.
    EXPECT_EQ(contents(rows()).first(), QStringLiteral("第6条"));
    EXPECT_EQ(contents(rows()).last(), QStringLiteral("月票活动开始了"));
    EXPECT_TRUE(thread->tableView()->paging().isRefreshData) << "a full page offers older ones";

    // The pull at the top brings the older page above.
    thread->ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(nullptr, false);
    ASSERT_TRUE(waitFor([&] { return rows().size() == 25; }));
    EXPECT_EQ(contents(rows()).first(), QStringLiteral("第1条"));
    EXPECT_FALSE(thread->tableView()->paging().isRefreshData) << "a short page is the last";

    // The load-more at the bottom fetches the newest page again and starts over.
    bool finished = false;
    thread->ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock([&](bool) { finished = true; }, true);
    // Waits for the callback as well as the rows: the caller is told when the load has ended, and
    // the 25 rows must have been replaced by the newest 20.
    ASSERT_TRUE(waitFor([&] { return finished && rows().size() == 20; }));
    EXPECT_EQ(thread->tableView()->paging().currentPageNo, 0u);
    EXPECT_TRUE(thread->tableView()->paging().isRefreshData);
    // Shows that the paging really starts over: the older page can be fetched a second time and
    // the count is 25 again.
    thread->ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(nullptr, false);
    ASSERT_TRUE(waitFor([&] { return rows().size() == 25; }));

    // The time lines: the first row, then every gap of 120 s or more.
    auto *first = dynamic_cast<MessageDetailTableViewCell *>(thread->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    // The first row has nothing before it to measure a gap from, so it carries a time line.
    EXPECT_TRUE(first->displayTimestamp());
    auto *second = dynamic_cast<MessageDetailTableViewCell *>(thread->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->displayTimestamp()) << "90 s after the first";
    EXPECT_FALSE(second->isSend());
}

} // namespace
