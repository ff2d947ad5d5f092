// Screenshots of the tab pager, the bordered segmented control and the ratings, written
// to build/screens/ to be looked at.

#include "foundation/screens/BasePagerContainerViewController.h"
#include "foundation/screens/BasePagerViewModel.h"
#include "foundation/screens/BaseSinglePagerViewController.h"
#include "foundation/values/AppFont.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "foundation/widgets/QKSegmenView.h"
#include "foundation/widgets/QKStarRatingView.h"
#include "foundation/widgets/ZRStarRatingView.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"

#include "ScreenshotPath.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A page of five made-up records. The page's index chooses the kind of record, so the picture
// shows which tab is open.
class RecordsPage : public BaseSinglePagerViewController {
protected:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(QColor(240, 240, 240));
        const QStringList kinds = {QStringLiteral("充值"), QStringLiteral("订阅"), QStringLiteral("打赏")};
        // value gives an empty string for an index outside the list, where at would stop on an
        // assertion.
        const QString kind = kinds.value(int(index()));
        for (int row = 0; row < 5; ++row) {
            // Rows start at 10 and are 66 apart but 64 high, which leaves a strip of 2 where the
            // grey background shows through.
            auto *cell = new platform::View(QRectF(0, 10 + row * 66, view()->bounds().width(), 64), view());
            cell->setBackgroundColor(Qt::white);
            auto *what = new platform::Label(QRectF(15, 8, 250, 24), cell);
            what->setFont(AppFont::hyQiHei(15));
            what->setText(QStringLiteral("%1《星之彼端的图书馆》第%2章").arg(kind).arg(12 + row));
            auto *when = new platform::Label(QRectF(15, 34, 200, 20), cell);
            when->setFont(AppFont::hyQiHei(12));
            when->setTextColor(QColor(153, 153, 153));
            // Newest first: row 0 reads 2026-11-20 20:10 and row 4 reads 2026-11-16 20:14.
            when->setText(QStringLiteral("2026-11-%1 20:1%2").arg(20 - row).arg(row));
            // 80 wide and starting 95 before the right edge, so the right-aligned amounts end 15
            // from it, the same margin as on the left.
            auto *amount = new platform::Label(QRectF(cell->bounds().width() - 95, 8, 80, 24), cell);
            amount->setFont(AppFont::hyQiHei(15));
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            amount->setTextColor(BasePagerContainerViewController::accentColor);
            amount->setText(QStringLiteral("%1 券").arg(30 + row * 5));
        }
    }
};

class RecordsModel : public BasePagerViewModel {
public:
    // The three tab titles stand in the same order as the kinds in RecordsPage, because both are
    // picked by the same index.
    RecordsModel()
    {
        setTitle(QStringLiteral("充值订阅打赏"));
        setSubTitleList({QStringLiteral("充值记录"), QStringLiteral("订阅记录"), QStringLiteral("打赏记录")});
    }
    // Builds a new page on each call. The index is set before the page is handed over, since
    // viewDidLoad reads it to choose the texts and would not notice a later change.
    BaseSinglePagerViewController *vcForIndex(qint64 index) override
    {
        auto *page = new RecordsPage;
        page->setIndex(index);
        return page;
    }
};

// Light grey text, meant for the dark menu background; on white it would hardly be seen.
platform::Label *caption(const QString &text, const QRectF &frame, QWidget *parent)
{
    auto *label = new platform::Label(frame, parent);
    label->setFont(AppFont::hyQiHei(14));
    label->setTextColor(QColor(220, 220, 220));
    label->setText(text);
    return label;
}

} // namespace

TEST(Screenshots, TabPagerOnItsSecondTab)
{
    platform::ManualClock clock;
    platform::Window window;
    // The model is made first and given to the screen, which gets its titles and pages from it.
    auto *screen = BasePagerContainerViewController::instanceWithViewModel(new RecordsModel);
    platform::setRootViewController(&window, new platform::NavigationController(screen));
    window.show();
    clock.advance(0ms);
    // Buttons count from 0, so this taps the second tab, and the shot should show 订阅 records. The
    // tap goes through the button and so takes the same path as a user's.
    screen->nav()->buttons().at(1)->sendTouchUpInside();
    // Time passes between the tap and the shot, 600 ms in two steps, so that the picture is not
    // taken in the middle of the change.
    clock.advance(300ms);
    clock.advance(300ms);
    ASSERT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("tab_pager.png"))));
}

TEST(Screenshots, BorderedSegmentedControlInAReaderMenu)
{
    platform::ManualClock clock;
    // Drawn without a window: the picture is taken from the view itself, so its frame decides the
    // size of the image.
    platform::View menu(QRectF(0, 0, 375, 200));
    menu.setBackgroundColor(QColor(38, 38, 38));
    caption(QStringLiteral("翻页方式"), QRectF(15, 12, 200, 20), &menu);
    // Five labels of unequal length in one control, to show how the widths are shared out.
    auto *turns = new QKSegmenView(QRectF(0, 40, 375, 36),
                                   {QStringLiteral("仿真"), QStringLiteral("左右"), QStringLiteral("自动阅读"),
                                    QStringLiteral("上下"), QStringLiteral("无动画")},
                                   &menu);
    turns->setIsNeedSelect(true);
    turns->setItemHeight(32);
    // Selects 自动阅读, the longest label and the one in the middle, so the selected segment has
    // borders on both sides.
    turns->setSelectedIndex(2);
    caption(QStringLiteral("字号"), QRectF(15, 100, 200, 20), &menu);
    auto *fonts = new QKSegmenView(QRectF(0, 128, 375, 36),
                                   {QStringLiteral("A-"), QStringLiteral("A"), QStringLiteral("A+")}, &menu);
    // This control sets its own colours, while the one above keeps its defaults, so both looks
    // appear in one picture.
    fonts->setNormalColor(QColor(220, 220, 220));
    fonts->setTintColor(QColor(255, 255, 255));
    fonts->setBorderLineColor(QColor(120, 120, 120));
    fonts->setItemHeight(32);
    fonts->setSelectedIndex(0);
    // Lets work that is already due run before the snapshot, without any time passing.
    clock.advance(0ms);
    ASSERT_TRUE(menu.snapshot().save(shotPath(QStringLiteral("bordered_segment.png"))));
}

TEST(Screenshots, StarAndHeartRatings)
{
    platform::View panel(QRectF(0, 0, 375, 210));
    panel.setBackgroundColor(Qt::white);
    // Adds a dark caption at the given height; each rating is placed 28 below its caption.
    auto label = [&panel](const QString &text, qreal y) {
        auto *l = new platform::Label(QRectF(15, y, 200, 22), &panel);
        l->setFont(AppFont::hyQiHei(15));
        l->setTextColor(QColor(51, 51, 51));
        l->setText(text);
    };
    label(QStringLiteral("评分 7.5"), 12);
    auto *stars = new ZRStarRatingView(QRectF(15, 40, 200, 20), &panel);
    // A score that is not a whole number, so the picture shows how a partly filled star is drawn.
    stars->changeStarForegroundViewWithScore(7.5);
    label(QStringLiteral("五星 3.3"), 72);
    // Five stars in a width of 150, so 30 for each.
    auto *five = new ZRStarRatingView(QRectF(15, 100, 150, 30), 5, &panel);
    // Set by position instead of by score, as a touch would do: x is 0.33 * 150 = 49.5, about a
    // third of the way across.
    five->changeStarForegroundViewWithPoint(QPointF(0.33 * 150, 10));
    label(QStringLiteral("喜爱 6 分"), 140);
    auto *hearts = new QKStarRatingView(QRectF(15, 168, 240, 24), &panel);
    hearts->setFontSize(18);
    hearts->changeStarForegroundViewWithScore(6);
    auto *thumb = new platform::ImageView(&panel);
    thumb->setFrame(QRectF(300, 160, 40, 40));
    // The image is asked for in the size of its view, 40 by 40, so it need not be scaled to fit.
    thumb->setImage(IcomoonIcon::imageSizeColorOfThumbsUpFont(QSizeF(40, 40), QColor(175, 92, 88), 28));
    ASSERT_TRUE(panel.snapshot().save(shotPath(QStringLiteral("star_ratings.png"))));
}
