// The tablet author workspace in the real window, tablet form, against the fixture
// service: "我的小说" in the Mine page, the list, a novel's page over it, the finished
// and download switches, the introduction popup with the keyboard up and after a turn,
// the cover from the library through the crop editor, failed saves, the traditional
// script, and the kept list belonging to one account. Each leaves a picture in
// build/screens/.

#include "AppWindowTestSupport.h"

#include "FixtureAuthor.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "account/MyAccountViewModel.h"
#include "account/screens/MineMainViewController.h"
#include "account/settings/SettingService.h"
#include "author/tablet/EditNovelIntroViewController.h"
#include "author/tablet/MineNovelCommentLists.h"
#include "author/tablet/MineNovelDetailViewController.h"
#include "author/tablet/MineNovelEditChapter.h"
#include "author/tablet/MineNovelEditComment.h"
#include "author/tablet/MineNovelEditCoverViewController.h"
#include "author/tablet/MineNovelEditDataView.h"
#include "author/tablet/MineNovelRules.h"
#include "author/tablet/MineNovelTableViewCell.h"
#include "author/tablet/MineNovelView.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/ZRBaseRefreshTableView.h"
#include "library/records/BookLibNovel.h"
#include "platform/ImagePickerController.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/Switch.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// Taps through the author's list, a novel's page and its popups, then compares what one edit did
// in several places: the requests the HTTP server recorded, the rows of the list panel, the record
// held by the open page and the copy kept for the account. The helpers build on each other:
// signIn() must come before openList(), which sets mine, and openPage() needs both mine and loaded
// rows. Service answers are awaited with waitFor(), while step() gives animations and delayed work
// their time. A check that follows a wait without one of its own expects both values to change
// together.
constexpr qint64 kAuthor = 10001;
// The novel these tests edit. It stands at index 3 in the list, so both cellForRowAtIndexPath({0,
// 3}) and value(3) of the kept list mean this novel. Its number is also written out in the request
// paths and in the expected file name cover9104.jpg, so a change here has to be made there too.
constexpr qint64 kApproved = 9104;
// Must be equal to the introduction the fixture service holds for kApproved. The tests compare
// against it to tell an untouched text from an edited, refused or converted one.
const QString kStoredIntro = QStringLiteral("开在云上的茶馆，只在满月的夜里迎客。");

struct TabletAuthorWindow : AppWindowTest {
    MineMainViewController *mine = nullptr;

    void SetUp() override
    {
        // Set before the launch, so the service already counts the user as an author whenever the
        // account is fetched. signIn() waits for that flag and openList() looks for a row that
        // belongs to authors.
        server.service().setUserIsAuthor(true);
        launch(platform::Idiom::Tablet);
    }
    void TearDown() override
    {
        // The orientation is static state of Screen and outlives the window. Two tests set
        // Portrait, and without the reset the next test would start with it.
        platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
        AppWindowTest::TearDown();
    }

    // The fixture's user is an author.
    void signIn()
    {
        AppWindowTest::signIn();
        // A fatal failure in the base method returns from that method alone, so it has to be
        // looked for here. Going on without an account would make the wait below read isAuthor
        // through a null pointer.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([] { return AccountService::currentAccount()->isAuthor; }));
    }
    void signOut()
    {
        auto model = std::make_shared<MyAccountViewModel>();
        model->logout();
        ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() == nullptr; }));
        step(50ms);
    }
    // Gives the panel, or null with a failure recorded. The checks are EXPECT ones because ASSERT
    // needs a function without a result, so the caller has to test the pointer. The rows may still
    // be on their way when it returns.
    MineNovelView *openList()
    {
        mine = mineTab<MineMainViewController>();
        EXPECT_NE(mine, nullptr);
        if (!mine)
            return nullptr;
        int row = -1;
        for (int i = 0; i < mine->leftDictData().size(); ++i) {
            if (mine->leftDictData().at(i).name == QStringLiteral("我的小说"))
                row = i;
        }
        EXPECT_GE(row, 0) << "the author has the row";
        if (row < 0)
            return nullptr;
        tapRow(mine->tableView(), 0, row);
        auto *panel = dynamic_cast<MineNovelView *>(mine->currentPanel());
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    MineNovelDetailViewController *openPage(MineNovelView *panel, qint64 novelId)
    {
        // An index in rows() is used directly as the row in section 0, so both must have the same
        // order. The rows must have arrived, the novel must be among them, and an earlier page
        // must be closed: without a tap, the controller read below is whatever page was there
        // before.
        const QVariantList rows = panel->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (BookLibNovel(rows.at(i)).novelId() == novelId) {
                tapRow(panel->tableView(), 0, i);
                break;
            }
        }
        auto *page = dynamic_cast<MineNovelDetailViewController *>(mine->novelDetailViewController());
        EXPECT_NE(page, nullptr);
        step(200ms);
        return page;
    }
    // Signed in, the author's four novels listed and the page of one of them open.
    void openSignedIn(qint64 novelId, MineNovelView *&panel, MineNovelDetailViewController *&page)
    {
        // The results go out through references because ASSERT needs a void function. Callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE so that they stop too. The wait for four rows
        // matters because openPage() searches the rows just once.
        signIn();
        panel = openList();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 4; }));
        page = openPage(panel, novelId);
        ASSERT_NE(page, nullptr);
    }
    static QVariantMap rowOf(MineNovelView *panel, qint64 novelId)
    {
        for (const QVariant &row : panel->rows()) {
            if (BookLibNovel(row).novelId() == novelId)
                return row.toMap();
        }
        return {};
    }
    QList<testsupport::RecordedRequest> requestsTo(const char *method, const QString &path)
    {
        QList<testsupport::RecordedRequest> found;
        for (const auto &request : server.http().requests()) {
            // The decoded path lets callers write the author's Chinese name as it is. Paths match
            // without regard to case, methods exactly, and the results keep the recorded order, so
            // first(), last() and value(1) can tell one save from another.
            if (request.method == method && request.decodedPath().compare(path, Qt::CaseInsensitive) == 0)
                found << request;
        }
        return found;
    }
    QStringList writes()
    {
        QStringList all;
        server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { all = desk.writes(); });
        return all;
    }
    void refuseWrites(bool refuse)
    {
        server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { desk.setRefuseWrites(refuse); });
    }
    // The popup once it has come in.
    EditNovelIntroViewController *openIntro(MineNovelEditDataView *tab)
    {
        // Row 0 of the data tab is the introduction. The half second lets the popup finish coming
        // in, so later taps hit its buttons where they come to rest. A popup that did not open
        // comes back as null.
        tapRow(tab->tableView(), 0, 0);
        step(500ms);
        return tab->editNovelIntroVC();
    }
    // The keyboard up and the popup moved above it.
    void raiseKeyboard(EditNovelIntroViewController *popup)
    {
        popup->contentTextView()->becomeFirstResponder();
        popup->contentTextView()->editor()->setFocus();
        // Focus alone may not bring up a keyboard on the machine running the tests. The notice
        // that makes the popup move is then posted by hand, and the check keeps it from being
        // posted twice.
        if (!platform::Keyboard::isShown())
            platform::Keyboard::postWillShow();
        step(500ms);
    }
    QRectF popupFrame(EditNovelIntroViewController *popup, MineNovelDetailViewController *page)
    {
        return QRectF(popup->view()->mapTo(page->view(), QPoint()), popup->view()->size());
    }
    // The tab titled `title`, once its slider has moved.
    void tapTab(MineNovelDetailViewController *page, const QString &title)
    {
        for (platform::Button *button : page->headSegmentView()->findChildren<platform::Button *>()) {
            if (button->title() == title && button->isVisible()) {
                tap(button);
                step(300ms);
                return;
            }
        }
        ADD_FAILURE() << "no tab " << title.toStdString();
    }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
};

TEST_F(TabletAuthorWindow, TheListOpensTheNovelPageWhoseSwitchesSaveAndReachTheList)
{
    signIn();
    MineNovelView *panel = openList();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 4; }));
    EXPECT_EQ(panel->headTitleLabel()->text(), QStringLiteral("我的小说"));
    const auto asked = requestsTo("GET", QStringLiteral("/authors/试读人/novels"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_FALSE(asked.first().query().hasQueryItem(QStringLiteral("page"))) << "page 0 is not sent";
    EXPECT_EQ(asked.first().query().queryItemValue(QStringLiteral("size")), QStringLiteral("20"));
    EXPECT_EQ(asked.first().query().queryItemValue(QStringLiteral("expand"), QUrl::FullyDecoded),
              QStringLiteral("intro,ticket,fav,typeName,tags"));
    auto *cell = dynamic_cast<MineNovelTableViewCell *>(panel->tableView()->cellForRowAtIndexPath({0, 3}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->nameLable()->text(), QStringLiteral("云上茶馆"));
    EXPECT_EQ(cell->contentLabel()->text(), QStringLiteral("更新时间:2026-12-12"));
    EXPECT_TRUE(waitFor([&] { return !cell->coverImageView()->image().isNull(); }));
    shot(QStringLiteral("author_tablet_list.png"));

    MineNovelDetailViewController *page = openPage(panel, kApproved);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleLabel()->text(), QStringLiteral("云上茶馆"));
    MineNovelEditDataView *data = page->mineNovelEditDataView();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->finishSwitch()->isOn());
    EXPECT_TRUE(data->allowDownloadSwitch()->isOn());
    EXPECT_EQ(data->introText(), kStoredIntro);
    EXPECT_TRUE(waitFor([&] { return !data->cover()->image().isNull(); }));
    EXPECT_EQ(page->tabView(MineNovelDetailViewController::ChapterTab), nullptr) << "made on first showing";
    // The head keeps below the status bar's band, like every other bar.
    for (QWidget *part : std::initializer_list<QWidget *>{page->closeBtn(), page->titleLabel(), page->headSegmentView()})
        EXPECT_GE(part->mapTo(delegate.window(), QPoint(0, 0)).y(), 20) << part->metaObject()->className();
    EXPECT_GE(data->mapTo(delegate.window(), QPoint(0, 0)).y(),
              page->headSegmentView()->mapTo(delegate.window(), QPoint(0, page->headSegmentView()->height())).y());
    shot(QStringLiteral("author_tablet_novel_page.png"));
    // One page at a time.
    mine->openMineNovelDetailViewController(rowOf(panel, 9101));
    EXPECT_EQ(mine->novelDetailViewController(), page);

    tap(data->finishSwitch());
    ASSERT_TRUE(waitFor([&] { return writes().contains(QStringLiteral("PUT /novels/9104")); }));
    const auto saved = requestsTo("PUT", QStringLiteral("/novels/9104"));
    ASSERT_EQ(saved.size(), 1);
    // A save sends the whole set of fields and not just the one changed: finish is new, while
    // allowDown and intro must carry the values shown before the tap, or the save would overwrite
    // them.
    const QVariantMap body = saved.first().json().object().toVariantMap();
    EXPECT_EQ(body.value("finish"), QVariant(true));
    EXPECT_EQ(body.value("allowDown"), QVariant(true));
    EXPECT_EQ(body.value("intro").toString(), kStoredIntro);
    // The row follows once the answer has come. The page's record and the kept copy are read right
    // after it without a wait, so all three have to be updated in the same go.
    ASSERT_TRUE(waitFor([&] { return BookLibNovel(rowOf(panel, kApproved)).isFinish(); }));
    EXPECT_TRUE(BookLibNovel(rowOf(panel, kApproved)).lastUpdateTime().toString().startsWith(today()));
    EXPECT_TRUE(page->bookLibNovel().isFinish());
    EXPECT_EQ(BookLibNovelDetail(MineNovelRules::readList(kAuthor).value(3)).isFinish(), true) << "the kept copy too";
    EXPECT_FALSE(BookLibNovel(rowOf(panel, 9101)).isFinish()) << "other rows stay";

    // The other tabs come from the hub by name; the data tab comes back as it was.
    tapTab(page, QStringLiteral("编辑章节"));
    ASSERT_NE(page->tabView(MineNovelDetailViewController::ChapterTab), nullptr);
    EXPECT_EQ(page->selectType(), MineNovelDetailViewController::ChapterTab);
    // Finds a tab's controller by class name among the page's direct children. It gives null when
    // there is none, so the waits below can call it again until the tab and its data are there.
    const auto childOf = [page](const char *className) -> platform::ViewController * {
        for (platform::ViewController *child : page->findChildren<platform::ViewController *>(Qt::FindDirectChildrenOnly))
            if (child->inherits(className) && child->parentViewController() == page)
                return child;
        return nullptr;
    };
    EXPECT_NE(childOf("MineNovelEditChapter"), nullptr) << "the volumes and chapters tab";
    EXPECT_TRUE(waitFor([&] {
        auto *chapters = qobject_cast<MineNovelEditChapter *>(childOf("MineNovelEditChapter"));
        return chapters && chapters->directory().size() == 2;
    })) << "the volumes came";
    step(300ms);
    shot(QStringLiteral("author_tablet_page_chapters.png"));
    tapTab(page, QStringLiteral("管理评论"));
    EXPECT_EQ(page->selectType(), MineNovelDetailViewController::CommentTab);
    EXPECT_NE(childOf("MineNovelEditComment"), nullptr) << "the readers' comments tab";
    EXPECT_TRUE(waitFor([&] {
        auto *comments = qobject_cast<MineNovelEditComment *>(childOf("MineNovelEditComment"));
        return comments && comments->lists().list(MineNovelCommentLists::Latest).size() == 3;
    })) << "the comments came";
    step(300ms);
    shot(QStringLiteral("author_tablet_page_comments.png"));
    tapTab(page, QStringLiteral("编辑资料"));
    EXPECT_EQ(page->selectType(), MineNovelDetailViewController::DataTab);
    EXPECT_TRUE(data->finishSwitch()->isOn());

    tap(page->closeBtn());
    ASSERT_TRUE(waitFor([&] { return mine->novelDetailViewController() == nullptr; }));
    // The page may open again.
    EXPECT_NE(openPage(panel, 9101), nullptr);
}

TEST_F(TabletAuthorWindow, TheIntroductionPopupChecksTheTextAndRisesAboveTheKeyboard)
{
    MineNovelView *panel = nullptr;
    MineNovelDetailViewController *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSignedIn(kApproved, panel, page));
    MineNovelEditDataView *data = page->mineNovelEditDataView();

    EditNovelIntroViewController *popup = openIntro(data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("小说简介"));
    EXPECT_EQ(popup->contentTextView()->text(), kStoredIntro);
    EXPECT_EQ(popup->contentTextView()->placeholder(), QStringLiteral("请输入简介内容，不超过200个中文字符"));

    // Cancel leaves everything as it was.
    tap(popup->cancelBtn());
    // Gone once its closing has run.
    step(500ms);
    EXPECT_EQ(data->editNovelIntroVC(), nullptr);
    EXPECT_TRUE(requestsTo("PUT", QStringLiteral("/novels/9104")).isEmpty());

    popup = openIntro(data);
    ASSERT_NE(popup, nullptr);
    raiseKeyboard(popup);
    const QRectF lifted = popupFrame(popup, page);
    // With a page 768 high the bottom edge may be at 768 - 382 - 10 + 1 = 377 at most. The check
    // on the top edge keeps the popup from being pushed off the screen to get there.
    EXPECT_LE(lifted.bottom(), page->view()->height() - 382 - 10 + 1) << "above the landscape keyboard";
    EXPECT_GE(lifted.top(), 0);

    // Spaces and line breaks alone count as empty. The next text has 201 characters, one over the
    // limit. Neither may close the popup or send a request.
    popup->contentTextView()->setText(QStringLiteral(" \n  \n"));
    tap(popup->sureBtn());
    EXPECT_TRUE(showsTip(popup->view(), QStringLiteral("请输入内容，内容不能为空！")));
    popup->contentTextView()->setText(QString(201, QChar(0x8336)));
    tap(popup->sureBtn());
    EXPECT_TRUE(showsTip(popup->view(), QStringLiteral("内容最长200个汉字！")));
    EXPECT_EQ(data->editNovelIntroVC(), popup) << "the popup stays with the text as typed";
    EXPECT_TRUE(requestsTo("PUT", QStringLiteral("/novels/9104")).isEmpty());

    // Two spaces, 200 characters and a line break make 203 in all, yet this text is accepted: the
    // limit counts what is left after trimming. The save still sends the text untrimmed, as the
    // body check below shows.
    const QString typed = QStringLiteral("  ") + QString(200, QChar(0x8336)) + QStringLiteral("\n");
    popup->contentTextView()->setText(typed);
    shot(QStringLiteral("author_tablet_intro_popup_keyboard.png"));

    // A turn while the keyboard is up keeps the popup above it.
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    // Resized after the orientation is set, so the layout that the resize starts already finds
    // portrait.
    delegate.window()->setFixedSize(768, 1024);
    ASSERT_TRUE(waitFor([&] { return page->view()->width() == 768; }));
    step(500ms);
    const QRectF turned = popupFrame(popup, page);
    EXPECT_LE(turned.bottom(), 1024 - 300 - 10 + 1);
    EXPECT_GE(turned.top(), 0);
    EXPECT_EQ(page->showContentView()->frame().right(), 768) << "the page keeps to the right edge";
    shot(QStringLiteral("author_tablet_intro_popup_portrait.png"));

    tap(popup->sureBtn());
    ASSERT_TRUE(waitFor([&] { return writes().contains(QStringLiteral("PUT /novels/9104")); }));
    const QVariantMap body = requestsTo("PUT", QStringLiteral("/novels/9104")).value(0).json().object().toVariantMap();
    EXPECT_EQ(body.value("intro").toString(), typed) << "sent as typed";
    ASSERT_TRUE(waitFor([&] { return data->editNovelIntroVC() == nullptr; }));
    ASSERT_TRUE(waitFor([&] { return BookLibNovelDetail(rowOf(panel, kApproved)).intro() == typed; }));
    EXPECT_EQ(page->bookLibNovel().intro(), typed);
    EXPECT_EQ(data->introText(), typed);
    EXPECT_GT(data->introRowHeight(), 44);
}

// The Mine page lays its bars out again after a turn; the tab bar must not end over the
// novel's page, where it would take the taps on the page's bottom.
TEST_F(TabletAuthorWindow, AfterATurnTheNovelPageStaysInFrontOfTheTabBar)
{
    MineNovelView *panel = nullptr;
    MineNovelDetailViewController *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSignedIn(kApproved, panel, page));
    QWidget *window = delegate.window();
    // childAt() gives the frontmost child widget at a point, so a bar lying over the page would be
    // found in its place. On a page 768 by 1024, fromBottom 10 tests the point (384, 1014) of the
    // page. Hitting the page or anything inside it counts; null, for no widget, does not.
    const auto pageTakes = [&](int fromBottom) {
        const QPoint at = page->view()->mapTo(window, QPoint(page->view()->width() / 2, page->view()->height() - fromBottom));
        QWidget *touched = window->childAt(at);
        return touched && (touched == page->view() || page->view()->isAncestorOf(touched));
    };
    EXPECT_TRUE(pageTakes(10));
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    window->setFixedSize(768, 1024);
    ASSERT_TRUE(waitFor([&] { return page->view()->width() == 768; }));
    step(300ms);
    EXPECT_TRUE(pageTakes(10)) << "the tab bar's band";
    EXPECT_TRUE(pageTakes(40));
    EXPECT_EQ(page->showContentView()->frame().right(), 768);
    shot(QStringLiteral("author_tablet_page_turned_portrait.png"));
}

TEST_F(TabletAuthorWindow, AFailedSaveShowsWhatIsStoredAgain)
{
    MineNovelView *panel = nullptr;
    MineNovelDetailViewController *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSignedIn(kApproved, panel, page));
    MineNovelEditDataView *data = page->mineNovelEditDataView();
    const QVariantMap rowBefore = rowOf(panel, kApproved);

    refuseWrites(true);
    // The switch starts on, so the tap sends false, and the wait for on again is met when the
    // refused change is undone. The request is counted with requestsTo() because that sees what
    // was sent even when the desk refuses it.
    tap(data->allowDownloadSwitch());
    ASSERT_TRUE(waitFor([&] { return requestsTo("PUT", QStringLiteral("/novels/9104")).size() == 1; }));
    EXPECT_EQ(requestsTo("PUT", QStringLiteral("/novels/9104")).first().json().object().toVariantMap().value("allowDown"),
              QVariant(false));
    EXPECT_TRUE(waitFor([&] { return !hudTexts(page->view()).isEmpty(); })) << "the failure is told";
    EXPECT_TRUE(waitFor([&] { return data->allowDownloadSwitch()->isOn(); })) << "back to what is stored";

    EditNovelIntroViewController *popup = openIntro(data);
    ASSERT_NE(popup, nullptr);
    popup->contentTextView()->setText(QStringLiteral("不会保存的简介"));
    tap(popup->sureBtn());
    ASSERT_TRUE(waitFor([&] { return requestsTo("PUT", QStringLiteral("/novels/9104")).size() == 2; }));
    EXPECT_TRUE(waitFor([&] { return data->booklibNovel().intro() == kStoredIntro; }));
    EXPECT_EQ(data->introText(), kStoredIntro);
    EXPECT_EQ(page->bookLibNovel().intro(), kStoredIntro);
    EXPECT_EQ(rowOf(panel, kApproved), rowBefore) << "nothing reached the list";

    // The next switch change sends the stored introduction, not the refused one.
    refuseWrites(false);
    tap(data->finishSwitch());
    ASSERT_TRUE(waitFor([&] { return writes().contains(QStringLiteral("PUT /novels/9104")); }));
    const auto sent = requestsTo("PUT", QStringLiteral("/novels/9104"));
    // Two refused saves and one accepted. The last body shows that the refused text was dropped
    // from the record the switches save from, not just from the screen.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.last().json().object().toVariantMap().value("intro").toString(), kStoredIntro);
}

TEST_F(TabletAuthorWindow, TheEditorsWorkOnTheStoredTextWhateverTheScript)
{
    // The script is chosen before the sign-in, so that the list and the page are built with it.
    // reloadBundle() makes the locale service take up the saved setting.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    MineNovelView *panel = nullptr;
    MineNovelDetailViewController *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSignedIn(kApproved, panel, page));
    MineNovelEditDataView *data = page->mineNovelEditDataView();
    // Without this check the next one would also pass if nothing had been converted at all.
    EXPECT_NE(data->introText(), kStoredIntro) << "shown in the traditional script";
    EXPECT_EQ(data->introText(), LocaleService::sharedInstance().localString(kStoredIntro));

    EditNovelIntroViewController *popup = openIntro(data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->contentTextView()->text(), kStoredIntro) << "edited as stored";
    // Saved without an edit, which still sends a request. If the popup had been filled from the
    // converted text on the page, this would write that text over the stored one. The switch below
    // gets the same check, as it sends the introduction along.
    tap(popup->sureBtn());
    ASSERT_TRUE(waitFor([&] { return writes().contains(QStringLiteral("PUT /novels/9104")); }));
    EXPECT_EQ(
        requestsTo("PUT", QStringLiteral("/novels/9104")).value(0).json().object().toVariantMap().value("intro").toString(),
        kStoredIntro);
    tap(data->finishSwitch());
    ASSERT_TRUE(waitFor([&] { return requestsTo("PUT", QStringLiteral("/novels/9104")).size() == 2; }));
    EXPECT_EQ(
        requestsTo("PUT", QStringLiteral("/novels/9104")).value(1).json().object().toVariantMap().value("intro").toString(),
        kStoredIntro);
}

TEST_F(TabletAuthorWindow, ANewCoverFromTheLibraryReachesThePageAndTheList)
{
    MineNovelView *panel = nullptr;
    MineNovelDetailViewController *page = nullptr;
    ASSERT_NO_FATAL_FAILURE(openSignedIn(kApproved, panel, page));
    MineNovelEditDataView *data = page->mineNovelEditDataView();

    // No camera on this machine.
    tap(data->changeCovelLabel());
    tapAlertButton(0); // 拍照
    // The first alert offers the sources, and its answer brings up a second one, which is awaited
    // here. Without a camera no picker may be left behind.
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->title(), QStringLiteral("错误提示"));
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->message(), QStringLiteral("你的设备不支持拍照"));
    tapAlertButton(0); // 确定
    EXPECT_EQ(page->picker(), nullptr);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("portrait.png"));
    // 600 by 900 is 2:3, while the upload must be 368 by 460, which is 4:5. At the full width of
    // 600 that shape takes 750 of the 900 rows, so the picture has to be cropped and not merely
    // scaled.
    QImage picture(600, 900, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 140));
    ASSERT_TRUE(picture.save(file));
    platform::ImagePickerController::setLibraryFolder(folder.path());
    tap(data->cover());
    tapAlertButton(1); // 图库
    ASSERT_TRUE(waitFor([&] { return page->picker() != nullptr; }));
    step(400ms);
    ASSERT_TRUE(page->picker()->pickFile(file));
    ASSERT_TRUE(waitFor([&] { return page->coverEditor() != nullptr; }));
    MineNovelEditCoverViewController *editor = page->coverEditor();
    step(500ms);
    EXPECT_EQ(editor->navTitleLabel()->text(), QStringLiteral("选择封面图片"));
    shot(QStringLiteral("author_tablet_cover_editor.png"));

    const QVariantMap rowBefore = rowOf(panel, kApproved);
    tap(editor->navLeftBtn()); // 上传
    ASSERT_TRUE(waitFor([&] { return server.service().lastCoverUpload().has_value(); }));
    const auto upload = *server.service().lastCoverUpload();
    EXPECT_EQ(upload.pathNovelId, kApproved);
    EXPECT_TRUE(upload.novelIdField.isNull()) << "no other parameters";
    EXPECT_EQ(upload.file.fileName, QStringLiteral("cover9104.jpg"));
    EXPECT_EQ(upload.file.contentType, "image/jpeg");
    // The bytes are decoded as JPEG, so the check does not rely on the name or the content type.
    // Data that cannot be read would give an empty size and fail here.
    EXPECT_EQ(QImage::fromData(upload.file.data, "JPEG").size(), QSize(368, 460));

    // The new address comes with the service's answer, so the wait is for the row to take it over.
    // The checks after it make sure that the rest of the row has survived: finish and introduction
    // stay, and the update time moves to today.
    ASSERT_TRUE(waitFor(
        [&] { return BookLibNovel(rowOf(panel, kApproved)).novelCover().contains(QStringLiteral("/covers/upload")); }));
    const BookLibNovelDetail row(rowOf(panel, kApproved));
    EXPECT_TRUE(row.lastUpdateTime().toString().startsWith(today()));
    EXPECT_EQ(row.isFinish(), BookLibNovel(rowBefore).isFinish());
    EXPECT_EQ(row.intro(), kStoredIntro) << "a cover keeps the introduction";
    EXPECT_EQ(page->bookLibNovel().novelCover(), row.novelCover());
    EXPECT_EQ(page->bookLibNovel().intro(), kStoredIntro);
    ASSERT_TRUE(waitFor([&] { return page->picker() == nullptr && page->coverEditor() == nullptr; }))
        << "the editor and the picker close";
}

TEST_F(TabletAuthorWindow, TheKeptListBelongsToOneAccountAndGoesAtSignOut)
{
    signIn();
    MineNovelView *panel = openList();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 4; }));
    EXPECT_EQ(MineNovelRules::readList(kAuthor).size(), 4);
    EXPECT_TRUE(MineNovelRules::readList(kAuthor + 1).isEmpty());
    MineNovelDetailViewController *page = openPage(panel, kApproved);
    ASSERT_NE(page, nullptr);

    // Another panel shows the kept copy without asking.
    mine->closeMineNovelDetailViewController();
    // Choosing another row leaves the author's panel, so openList() has to bring up the list again
    // and panel must be set anew. The rows are then counted without a wait, since an answer from
    // the service would not be there yet.
    tapRow(mine->tableView(), 0, 0);
    panel = openList();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rows().size(), 4) << "at once";
    // Nothing is asked meanwhile: the clock's delayed work and a request on the wire get the time.
    step(200ms);
    testsupport::spinEventLoop(200);
    EXPECT_EQ(requestsTo("GET", QStringLiteral("/authors/试读人/novels")).size(), 1);

    page = openPage(panel, kApproved);
    ASSERT_NE(page, nullptr);
    signOut();
    // signOut() has already waited for the account to go, so the kept list and the rows are
    // checked at once. The page takes time to close and is waited for.
    EXPECT_TRUE(MineNovelRules::readList(kAuthor).isEmpty());
    EXPECT_TRUE(panel->rows().isEmpty()) << "the panel shown lets the rows go with the account";
    EXPECT_TRUE(waitFor([&] { return mine->novelDetailViewController() == nullptr; })) << "the page closes";
}

} // namespace
