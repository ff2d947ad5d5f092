#pragma once
// The phone author pages in the application against the fixture service, the fixture's
// author signed in: the approved novel's pager, typing into the chapter editor, the
// writes the author desk took, and the tips of pages that close themselves after them.

#include "WebWindowSupport.h"

#include "../../author/AuthorTestSupport.h"

#include "author/phone/EditArticleForm.h"
#include "author/phone/EditArticleViewController.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "author/phone/MyNovelCollectionViewCell.h"
#include "author/phone/MyNovelViewController.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "foundation/screens/BasePagerViewController.h"
#include "platform/TextView.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/web/WebPageTrust.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

// Points a novel pager's web pages at the fixture, over plain http on the loopback: its
// pages stand in for the service's. False when the pager is not a novel's.
inline bool serveWebPagesFromFixture(BasePagerContainerViewController *pager, fixture::FixtureServer &server)
{
    auto *model = dynamic_cast<ManagerNovelViewModel *>(pager->viewModel());
    if (!model)
        return false;
    model->setHtml5Base(server.baseUrl().toString() + QStringLiteral("/h5/ios"));
    WebPageTrust::addTrustedOrigin(server.baseUrl());
    return true;
}

// The first column of `widget`, in points from its left edge, that holds a pixel darker
// than half light (a text's ink, not a light border); -1 for none.
inline int firstDarkColumn(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y).lightness() < 128)
                return int(x / image.devicePixelRatio());
        }
    }
    return -1;
}

struct AuthorPagesWindowTest : WebWindowTest {
    void SetUp() override
    {
        using namespace std::chrono_literals;
        WebWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        authortest::signIn(server);
        step(20ms);
    }

    // The title field emptied, then typed into.
    static void typeTitle(EditArticleForm *form, const QString &text)
    {
        form->title()->lineEdit()->clear();
        type(form->title(), text);
    }
    static void typeText(platform::TextView *view, const QString &text)
    {
        view->becomeFirstResponder();
        view->editor()->moveCursor(QTextCursor::End);
        view->editor()->insertPlainText(text);
    }
    // The pager of the fixture's approved novel, opened from the author's novel grid.
    BasePagerContainerViewController *openApproved()
    {
        EXPECT_TRUE(AppService::pushScreenNamed(HubScreenNames::myNovels, nav()->topViewController()));
        auto *grid = waitForTop<MyNovelViewController>();
        if (!grid)
            return nullptr;
        EXPECT_TRUE(waitFor([&] { return grid->qkCollectionView()->numberOfItemsInSection(0) == 5 && grid->tileAt(4); }));
        int approved = -1;
        for (int i = 0; i < 4; ++i)
            if (grid->tileAt(i) && grid->tileAt(i)->novelId() == authortest::kApproved)
                approved = i;
        EXPECT_GE(approved, 0);
        if (approved < 0)
            return nullptr;
        // Looked up again right before the tap: a reload hands a cell to another novel.
        tapFound([&]() -> QWidget * {
            auto *tile = grid->tileAt(approved);
            return tile && tile->novelId() == authortest::kApproved ? tile : nullptr;
        });
        return waitForTop<BasePagerContainerViewController>();
    }
    template <class Page>
    Page *page(BasePagerContainerViewController *pager)
    {
        Page *found = nullptr;
        waitFor([&] {
            const auto pages = pager->libVC() ? pager->libVC()->viewControllers() : QList<platform::ViewController *>();
            found = pages.isEmpty() ? nullptr : dynamic_cast<Page *>(pages.first());
            return found && found->isViewLoaded();
        });
        return found;
    }
    // A tip on a page that may close itself after it: the page may be gone by the next look.
    bool tipsBeforeClosing(platform::ViewController *page, const QString &text)
    {
        QPointer<platform::ViewController> guard(page);
        return waitFor([&] { return guard && hudTexts(guard->view()).contains(text); });
    }
    // The writes the author desk took so far.
    QStringList writes() { return authortest::deskWrites(server); }
    bool waitForWrite(const QString &write)
    {
        return waitFor([&] { return writes().contains(write); });
    }
};
