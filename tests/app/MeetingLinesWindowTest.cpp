// Where two parts of a screen meet (a row and the next, the last row and a footer or a
// grey band) one line shows, not a row's foot line on the next part's top line: the
// composer's form and its pickers, the album and comic comment lists where the sticky
// comments end, the album and comic pages with their grey spacers, and the phone rankings.
// Each screen is looked at over its whole length and leaves a picture in build/screens/.

#include "AppWindowTestSupport.h"

#include "audio/screens/MediaDetailViewController.h"
#include "comics/detail/screens/ComicsDetailViewController.h"
#include "comments/media/MediaShortCommentListPages.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "library/phone/LibraryListViewController.h"
#include "library/phone/LibraryMetaPagerViewController.h"
#include "library/phone/LibraryMetaViewController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "social/composer/PublicDynamicSearchBuddyViewController.h"
#include "social/composer/PublicDynamicSearchTitleViewController.h"
#include "social/composer/PublicDynamicViewController.h"
#include "social/composer/RecentContactBuddyService.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace meetinglineswindowtest {

struct MeetingLinesWindow;

struct MeetingScreen {
    const char *name;
    // Opens the screen; answers the list that scrolls its parts past each other.
    platform::ScrollView *(*open)(MeetingLinesWindow &test);
};

struct MeetingLinesWindow : AppWindowTest, ::testing::WithParamInterface<MeetingScreen> {
    template <class Page>
    Page *push(platform::ViewController *screen)
    {
        nav()->pushViewController(screen, false);
        return waitForTop<Page>();
    }
    PublicDynamicViewController *composer()
    {
        return push<PublicDynamicViewController>(new PublicDynamicViewController(PublicDynamicViewController::Post));
    }
    // The composer's mention or topic page, with a recent contact above the friends.
    template <class Page>
    platform::ScrollView *picker()
    {
        RecentContactBuddyService().addBuddy(QVariantMap{{"accountId", 1}});
        PublicDynamicViewController *form = composer();
        Page *page = form ? push<Page>(new Page(form->pdViewModel())) : nullptr;
        return page ? page->tableView() : nullptr;
    }
    // A comment list once both its sticky and its normal comments are in.
    template <class List>
    List *commentList()
    {
        auto *list = waitForTop<List>(100ms);
        const bool filled = list && waitFor([&] {
                                return list->tableView()->numberOfRowsInSection(0) > 0
                                       && list->tableView()->numberOfRowsInSection(1) > 0;
                            });
        step(300ms);
        return filled ? list : nullptr;
    }
};

const MeetingScreen kScreens[] = {
    {"composer_form",
     [](MeetingLinesWindow &test) -> platform::ScrollView * {
         PublicDynamicViewController *page = test.composer();
         return page ? page->tableView() : nullptr;
     }},
    {"composer_mention_recent", [](MeetingLinesWindow &test) { return test.picker<PublicDynamicSearchBuddyViewController>(); }},
    {"composer_topic", [](MeetingLinesWindow &test) { return test.picker<PublicDynamicSearchTitleViewController>(); }},
    {"album_comment_list",
     [](MeetingLinesWindow &test) -> platform::ScrollView * {
         AppService::pushScreenNamed(HubScreenNames::albumCommentList, nullptr,
                                     {{"albumId", 5001}, {"name", QStringLiteral("夜航")}});
         auto *list = test.commentList<MediaShortCommentListViewController>();
         return list ? list->tableView() : nullptr;
     }},
    {"comic_comment_list",
     [](MeetingLinesWindow &test) -> platform::ScrollView * {
         AppService::pushScreenNamed(HubScreenNames::comicCommentList, nullptr,
                                     {{"comicId", 501}, {"comicName", QStringLiteral("星海漂流记")}});
         auto *list = test.commentList<ComicShortCommentListViewController>();
         return list ? list->tableView() : nullptr;
     }},
    {"album_page",
     [](MeetingLinesWindow &test) -> platform::ScrollView * {
         AppService::toOpenAlbumWithNovelId(0, 5001, QString());
         auto *page = test.waitForTop<MediaDetailViewController>(100ms);
         if (!page || !test.waitFor([&] { return page->albumDetail().has_value(); }))
             return nullptr;
         test.step(600ms);
         return page->tableView();
     }},
    {"comic_page",
     [](MeetingLinesWindow &test) -> platform::ScrollView * {
         AppService::toOpenComicDetailWithComicId(501);
         auto *page = test.waitForTop<ComicsDetailViewController>(100ms);
         if (!page || !test.waitFor([&] { return page->detailModel() != nullptr; }))
             return nullptr;
         test.step(600ms);
         return page->tableView();
     }},
    {"rankings_phone",
     [](MeetingLinesWindow &test) -> platform::ScrollView * {
         auto *meta = test.push<LibraryMetaViewController>(LibraryMetaViewController::instanceWithMetaType(1));
         LibraryListViewController *list = nullptr;
         const bool shown = meta && test.waitFor([&] {
             list = qobject_cast<LibraryListViewController *>(meta->libVC()->viewControllers().value(0));
             return list && !list->collectionView()->visibleCells().isEmpty();
         });
         test.step(600ms);
         return shown ? list->collectionView() : nullptr;
     }},
};

TEST_P(MeetingLinesWindow, OneLineShowsWherePartsMeetAllAlongTheScreen)
{
    platform::ScrollView *list = GetParam().open(*this);
    ASSERT_NE(list, nullptr);
    // The screen a window's height at a time, from the top to the end.
    const qreal end = list->maximumContentOffset().y();
    for (qreal y = 0;; y = std::min(end, y + list->frame().height() - 40)) {
        list->setContentOffset(QPointF(0, y));
        step(300ms);
        SCOPED_TRACE(testing::Message() << "scrolled " << y);
        windowtest::expectHairlinesApart(delegate.window());
        if (y >= end)
            break;
    }
    list->setContentOffset(QPointF());
    shot(QStringLiteral("meeting_lines_%1.png").arg(QLatin1String(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Screens, MeetingLinesWindow, ::testing::ValuesIn(kScreens),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace meetinglineswindowtest
