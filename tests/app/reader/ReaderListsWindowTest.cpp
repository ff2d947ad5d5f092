// The reader's catalogue lists in the real window against the fixture service, opened
// as the application opens the chapter directory: a long press on a bookmark offers its
// deletion and a tap moves the local position; a local book offers the extraction of
// its headings, whose rows open at their heading; a failed directory fetch tips only
// over rows already shown.

#include "AppWindowTestSupport.h"

#include "data/store/DBService.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Bookmark.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "reader/menus/BookmarkViewController.h"
#include "reader/menus/ContentViewController.h"
#include "reader/menus/DirViewController.h"
#include "reader/menus/ReaderMenuScreens.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace readerlistswindowtest {

// Each test here builds a Book, opens its catalogue through openCatalogue and then drives the
// lists with synthetic mouse events at points worked out by rowCentre.
struct ReaderListsWindow : AppWindowTest {
    // A local book whose text is `text`, in a file of the sandbox.
    static Book localBook(const QString &file, const QByteArray &text, qint64 id)
    {
        const QString path = QDir(testsupport::sandboxRoot()).filePath(file);
        testsupport::writeFile(path, text);
        auto localNovel = std::make_shared<LocalNovel>();
        localNovel->novelId = id;
        localNovel->name = file;
        localNovel->path = path;
        return Book::bookWithLocalNovel(localNovel);
    }
    // The catalogue of `book`, opened by name as the reader's menu opens it.
    ContentViewController *openCatalogue(const Book &book)
    {
        // EXPECT and not ASSERT, as a gtest ASSERT returns without a value and does not compile in
        // a function that returns a pointer. A failure is recorded here and the callers test the
        // pointer themselves.
        EXPECT_TRUE(
            AppService::pushScreenNamed(HubScreenNames::chapterDirectory, nullptr, ReaderMenuScreens::argumentsFor(book)));
        ContentViewController *catalogue = nullptr;
        // The book's _id is part of the condition because a catalogue may already be on top: the
        // extraction test opens a second one over the first, and the type alone would match the
        // old screen at once. After a timeout the pointer is what the last poll found, so it need
        // not be null.
        EXPECT_TRUE(waitFor([&] {
            catalogue = AppWindowTest::top<ContentViewController>();
            return catalogue && catalogue->book() && catalogue->book()->_id == book._id && !nav()->isTransitioning();
        }));
        step(300ms);
        return catalogue;
    }
    // The window point of a row's centre in `table`.
    QPointF rowCentre(QKTableView *table, int row) const
    {
        // rectForRowAtIndexPath answers in content coordinates, so the scroll offset comes off
        // before the point is mapped to the window. A row centred at 150 in a table scrolled by 40
        // is pressed at 110 of the table. The point is rounded to whole pixels.
        const QPointF local = table->rectForRowAtIndexPath({0, row}).center() - table->contentOffset();
        return table->mapTo(delegate.window(), local.toPoint());
    }
};

TEST_F(ReaderListsWindow, ALongPressOnABookmarkOffersItsDeletionAndATapMovesTheLocalPosition)
{
    // Eight characters repeated 200 times give 1600 characters, or 4800 bytes in UTF-8, so the
    // offsets 300, 600 and 900 below lie inside the text by either count.
    const Book book = localBook(QStringLiteral("本地书.txt"),
                                QString(QStringLiteral("书签之间的正文。")).repeated(200).toUtf8(), 9);
    // The order of storing tells sorting apart from plain retrieval: the first row would be 900 in
    // order of insertion and 600 in reverse, and the test expects 300.
    for (const auto &[pos, percent] : QList<std::pair<qint64, float>>{{900, 30}, {300, 10}, {600, 20}}) {
        Bookmark mark;
        mark.bookId = book._id;
        mark.pos = pos;
        mark.percent = percent;
        mark.summary = QStringLiteral("摘要");
        ASSERT_TRUE(DBService::sharedDefaultInstance().create(mark));
    }
    ContentViewController *catalogue = openCatalogue(book);
    ASSERT_NE(catalogue, nullptr);
    tap(catalogue->segmentView()->buttons().at(1));
    BookmarkViewController *list = catalogue->bookmarkViewController();
    ASSERT_TRUE(waitFor([&] { return list->isViewLoaded() && list->bookmarkList().size() == 3; }));
    step(300ms);
    EXPECT_EQ(list->bookmarkList()[0].pos, 300) << "listed by ascending percentage";
    EXPECT_EQ(list->bookmarkList()[0].chapterTitle, book.name4Local());

    // Aims afresh at each call, since a deletion shifts the rows, and sends the release to the
    // widget that took the press. The ASSERT leaves just the lambda: the test body runs on after
    // it fails.
    const auto pressRow = [&](int row, std::chrono::milliseconds held) {
        const QPointF at = rowCentre(list->myTableView(), row);
        QWidget *target = widgetAt(at);
        ASSERT_TRUE(list->myTableView()->isAncestorOf(target)) << target->metaObject()->className();
        mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
        step(held);
        mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    };
    // Row 1 is the mark at 600. Held for 600 ms it raises the sheet; the 100 ms press at the end
    // of the test stays a tap.
    pressRow(1, 600ms);
    step(20ms);
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1);
    platform::AlertView *sheet = platform::AlertView::visibleAlerts().first();
    EXPECT_EQ(sheet->title(), QStringLiteral("删除书签"));
    tapAlertButton(sheet->cancelButtonIndex());
    step(500ms);
    EXPECT_EQ(list->bookmarkList().size(), 3) << "cancelling keeps it";

    pressRow(1, 600ms);
    step(20ms);
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1);
    // Button 0 carries out the deletion. With 600 gone the rows are 300 and 900, so row 1 now
    // means 900, both for the check and for the short press that follows.
    tapAlertButton(0);
    step(500ms);
    ASSERT_EQ(list->bookmarkList().size(), 2);
    EXPECT_EQ(list->bookmarkList()[1].pos, 900);

    // A short press is a tap: the position moves to the bookmark's offset, and the reader
    // opens there.
    pressRow(1, 100ms);
    EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());
    // Read with no wait after the release: the tap has to store the position before pressRow
    // returns.
    EXPECT_EQ(ReadingRecordService::sharedInstance().loadReadingRecord(book)->pos, 900);
    auto *reader = waitForTop<ReaderViewController>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->readerViewModel()->model()._id, book._id);
}

TEST_F(ReaderListsWindow, ALocalBookOffersTheExtractionWhoseHeadingsBecomeRowsThatOpenAtTheirHeading)
{
    const QByteArray text = QStringLiteral("第一章 开始\n第一段正文。\n第二章 继续\n第二段正文。\n").toUtf8();
    const Book book = localBook(QStringLiteral("two.txt"), text, 21);
    ContentViewController *catalogue = openCatalogue(book);
    ASSERT_NE(catalogue, nullptr);
    DirViewController *list = catalogue->dirViewController();
    EXPECT_TRUE(list->myTableView()->isHidden());
    ASSERT_FALSE(list->actionBtn()->isHidden());
    EXPECT_EQ(list->actionBtn()->title(), QStringLiteral("智能提取目录"));
    tap(list->actionBtn());
    EXPECT_EQ(list->tipsLabel()->text(), QStringLiteral("请稍候，正在智能提取目录..."));
    ASSERT_TRUE(waitFor([&] { return !list->myTableView()->isHidden(); }));
    ASSERT_EQ(list->directory().volumes.size(), 1);
    ASSERT_EQ(list->directory().volumes[0].chapters.size(), 2);
    const Article second = list->directory().volumes[0].chapters[1];
    // The second heading starts 14 characters into the text, 36 bytes in UTF-8. Zero would mean
    // the start of the book and would prove nothing about the row's tap.
    EXPECT_GT(second.pos, 0);

    step(300ms);
    // Row 1 answers to chapters[1], so the single volume takes up no row of its own.
    const QPointF at = rowCentre(list->myTableView(), 1);
    QWidget *row = widgetAt(at);
    ASSERT_TRUE(list->myTableView()->isAncestorOf(row)) << row->metaObject()->className();
    mouse(row, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(row, QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(ReadingRecordService::sharedInstance().loadReadingRecord(book)->pos, second.pos);

    // Another notice for the book rebuilds the same rows.
    platform::NotificationCenter::defaultCenter().post(ContentsService::kFetchLocalBookArticlesNotification, nullptr,
                                                       {{QStringLiteral("bookid"), book._id}});
    EXPECT_FALSE(list->myTableView()->isHidden());

    // A text without headings: nothing to extract, and the button is not offered again.
    const Book plain = localBook(QStringLiteral("plain.txt"), QByteArray("just some words\n"), 22);
    ContentViewController *other = openCatalogue(plain);
    ASSERT_NE(other, nullptr);
    DirViewController *plainList = other->dirViewController();
    tap(plainList->actionBtn());
    // This text yields no rows to wait for, so the wait is on the flag; the short step after it
    // gives the button and the label time to follow.
    ASSERT_TRUE(waitFor([&] { return plainList->hasFetchLocalChapter(); }));
    step(50ms);
    EXPECT_TRUE(plainList->actionBtn()->isHidden());
    EXPECT_EQ(plainList->tipsLabel()->text(), QStringLiteral("无目录可提取"));
}

TEST_F(ReaderListsWindow, AFailedDirectoryFetchTipsOnlyOverShownRows)
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = 1002;
    novel->novelName = QStringLiteral("小巷");
    const Book book = Book::bookWithNovel(novel);
    ContentViewController *catalogue = openCatalogue(book);
    ASSERT_NE(catalogue, nullptr);
    DirViewController *list = catalogue->dirViewController();
    ASSERT_TRUE(waitFor([&] { return !list->directory().isEmpty(); }));
    // The page's own fetch may answer in between and clear the tip: the failure is told
    // until its tip stands.
    platform::ProgressHUD *hud = nullptr;
    // The condition itself posts the failure at every poll, then looks for the tip. The HUD may be
    // absent, hence the null check before its text is compared; the expected text is the fixed
    // prefix followed by the posted msg.
    ASSERT_TRUE(waitFor([&] {
        platform::NotificationCenter::defaultCenter().post(ContentsService::kFetchBookChaptersNotification, nullptr,
                                                           {{QStringLiteral("bookid"), book._id},
                                                            {QStringLiteral("code"), -1},
                                                            {QStringLiteral("msg"), QStringLiteral("忙")}});
        hud = UIViewHudTips::hud_currentHUD(list->view());
        return hud && hud->labelText() == QStringLiteral("读取目录失败 忙");
    }));
    EXPECT_FALSE(list->myTableView()->isHidden());
}

} // namespace readerlistswindowtest
