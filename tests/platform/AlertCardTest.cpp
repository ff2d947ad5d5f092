// An alert or action sheet is one light card: its texts stand on the same paper as its
// buttons, and grey hairlines part the texts from the buttons and each button from the
// next.

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/View.h"

#include "ScreenshotPath.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using platform::AlertView;
using platform::Idiom;

namespace {

const QColor kAlertPaper(248, 248, 248);
const QColor kAlertHairline(219, 219, 223);

struct AlertScreen {
    explicit AlertScreen(Idiom idiom)
    {
        platform::Device::setIdiom(idiom);
        root = new platform::View(QRectF(QPointF(), platform::Device::screenSize()));
        root->setBackgroundColor(Qt::white);
        window.setRootWidget(root);
        window.makeKeyAndVisible();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~AlertScreen()
    {
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(-1);
        platform::Device::setIdiom(Idiom::Phone);
    }
    QRect onWindow(QWidget *widget) const { return QRect(widget->mapTo(&window, QPoint()), widget->size()); }

    platform::Window window;
    platform::View *root = nullptr;
};

// The runs of hairline grey down column `x` of `image` between `top` and `bottom`, each
// as the row it starts on; every other pixel of the column must be the card's paper.
QList<int> hairlineRunsDown(const QImage &image, int x, int top, int bottom)
{
    QList<int> starts;
    bool inLine = false;
    for (int y = top; y < bottom; ++y) {
        const QColor pixel = image.pixelColor(x, y);
        const bool grey = pixel == kAlertHairline;
        EXPECT_TRUE(grey || pixel == kAlertPaper) << "row " << y << ": " << pixel.name().toStdString();
        if (grey && !inLine)
            starts.append(y);
        inLine = grey;
    }
    return starts;
}

TEST(AlertCard, TextsAndButtonsShareOneLightCardWithHairlinesBetween)
{
    const struct {
        const char *name;
        Idiom idiom;
        bool sheet;
        QStringList others;
        int linesDown; // hairlines down the card's left part
        const char *shot;
    } cases[] = {
        {"an alert with two buttons side by side", Idiom::Phone, false, {QStringLiteral("清除")}, 1, "alert_two_buttons.png"},
        {"an alert with stacked buttons",
         Idiom::Phone,
         false,
         {QStringLiteral("拍照"), QStringLiteral("图库")},
         3,
         "alert_stacked_buttons.png"},
        {"a sheet across the phone's foot", Idiom::Phone, true, {QStringLiteral("图库")}, 2, "action_sheet_phone.png"},
        {"a sheet as the tablet's popover", Idiom::Tablet, true, {QStringLiteral("图库")}, 2, "action_sheet_tablet.png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AlertScreen f(c.idiom);
        AlertView *alert = c.sheet ? AlertView::actionSheet(QStringLiteral("图片来源"), QStringLiteral("取消"),
                                                            QStringLiteral("拍照"), c.others)
                                   : AlertView::alert(QStringLiteral("提示"), QStringLiteral("确定要清除缓存吗？"),
                                                      QStringLiteral("取消"), c.others);
        alert->show();
        const QImage shot = f.window.grab().toImage();
        EXPECT_TRUE(shot.save(shotPath(QString::fromLatin1(c.shot))));

        const QRect card = f.onWindow(alert->card());
        // Clear of the rounded corners and of every centred text.
        const QList<int> lines = hairlineRunsDown(shot, card.left() + 8, card.top() + 12, card.bottom() - 12);
        ASSERT_EQ(lines.size(), c.linesDown);
        // The first hairline is the one between the texts and the topmost button.
        int topmost = card.bottom();
        for (int i = 0; i < alert->numberOfButtons(); ++i)
            if (alert->buttonAtIndex(i)->isVisible())
                topmost = qMin(topmost, f.onWindow(alert->buttonAtIndex(i)).top());
        EXPECT_NEAR(lines.first(), topmost, 1);
        if (!c.sheet && alert->numberOfButtons() == 2) {
            // The two buttons of a row are parted by an upright hairline (looked for
            // above their titles).
            const int y = f.onWindow(alert->buttonAtIndex(0)).top() + 4;
            EXPECT_EQ(hairlineRunsDown(shot.transformed(QTransform().rotate(90)), shot.height() - 1 - y, card.left() + 12,
                                       card.right() - 12)
                          .size(),
                      1);
        }
    }
}

// Stacked alert buttons keep the order they were given, the cancel button last at the
// card's foot; two side by side keep the cancel button on the left.
TEST(AlertCard, StackedAlertButtonsPutCancelLast)
{
    AlertScreen f(Idiom::Phone);
    AlertView *stacked = AlertView::alert(QStringLiteral("提示"), QString(), QStringLiteral("取消"),
                                          {QStringLiteral("拍照"), QStringLiteral("图库")});
    stacked->show();
    ASSERT_EQ(stacked->buttonTitleAtIndex(0), QStringLiteral("取消"));
    const auto top = [&](AlertView *alert, int index) { return f.onWindow(alert->buttonAtIndex(index)).top(); };
    EXPECT_LT(top(stacked, 1), top(stacked, 2));
    EXPECT_LT(top(stacked, 2), top(stacked, 0));
    EXPECT_NEAR(f.onWindow(stacked->buttonAtIndex(0)).bottom(), f.onWindow(stacked->card()).bottom(), 1);
    stacked->dismissWithClickedButtonIndex(0);

    AlertView *pair = AlertView::alert(QStringLiteral("提示"), QString(), QStringLiteral("取消"), {QStringLiteral("清除")});
    pair->show();
    EXPECT_LT(f.onWindow(pair->buttonAtIndex(0)).left(), f.onWindow(pair->buttonAtIndex(1)).left());
}

} // namespace

// An alert whose window goes away is cancelled: its handler hears the cancel button's
// index once, while the window's screens are still whole, and the alert is freed. So is
// one shown with no window to cover, on the next turn of the main loop.
TEST(AlertLifetime, AnAlertWhoseWindowGoesAwayIsCancelledAndFreed)
{
    enum class Ending { WindowCloses, WindowIsDeleted, NoWindow };
    const struct {
        const char *name;
        Ending ending;
        bool sheet;
        int cancel;
    } cases[] = {
        {"alert, window closes", Ending::WindowCloses, false, 0},
        {"sheet, window closes", Ending::WindowCloses, true, 2},
        {"alert, window deleted", Ending::WindowIsDeleted, false, 0},
        {"alert without a cancel button, window deleted", Ending::WindowIsDeleted, false, -1},
        {"alert, no window", Ending::NoWindow, false, 0},
        {"sheet, no window", Ending::NoWindow, true, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *window = new platform::Window;
        auto *screen = new platform::View(QRectF(QPointF(), platform::Device::screenSize()));
        window->setRootWidget(screen);
        window->makeKeyAndVisible();
        if (c.ending == Ending::NoWindow) {
            delete window;
            window = nullptr;
            ASSERT_EQ(platform::Window::keyWindow(), nullptr);
        }
        AlertView *made = c.sheet
                              ? AlertView::actionSheet(QStringLiteral("t"), QStringLiteral("取消"), QStringLiteral("删除"),
                                                       {QStringLiteral("other")})
                              : AlertView::alert(QStringLiteral("t"), QStringLiteral("m"),
                                                 c.cancel < 0 ? QString() : QStringLiteral("取消"), {QStringLiteral("确定")});
        QPointer<AlertView> alert(made);
        QList<int> heard;
        bool screenWhole = false;
        QPointer<platform::View> watched(screen);
        alert->setHandler([&](AlertView *, int index) {
            heard.append(index);
            screenWhole = !watched.isNull();
        });
        alert->show();
        if (c.ending == Ending::WindowCloses) {
            EXPECT_TRUE(window->close());
            delete window;
        } else if (c.ending == Ending::WindowIsDeleted) {
            delete window;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(heard, QList<int>{c.cancel});
        if (c.ending != Ending::NoWindow) {
            EXPECT_TRUE(screenWhole) << "the handler was told after the window's screens had gone";
        }
        EXPECT_TRUE(alert.isNull()) << "the alert was not freed";
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    }
}
