#include "foundation/screens/InputAccessoryView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/LocalStringHook.h"
#include "foundation/values/SmallControls.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(LabelButton, TapsAndEnabling)
{
    LabelButton plain(QRectF(0, 0, 80, 30));
    EXPECT_EQ(plain.text(), QStringLiteral("按钮"));
    EXPECT_EQ(plain.font().pixelSize(), 15);
    EXPECT_EQ(plain.textColor(), QColor(Qt::white));
    EXPECT_FALSE(plain.isUserInteractionEnabled());

    LabelButton button(QRectF(0, 0, 80, 30), 17, QStringLiteral("上  传"), Qt::red);
    button.disableTap(); // nothing to disable: nothing changes
    EXPECT_EQ(button.textColor(), QColor(Qt::red));

    int first = 0, second = 0;
    button.addTarget([&](platform::TapGestureRecognizer *) { ++first; });
    button.addTarget([&](platform::TapGestureRecognizer *) { ++second; });
    EXPECT_TRUE(button.isUserInteractionEnabled());
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(first, 1); // the earlier recogniser stays attached
    EXPECT_EQ(second, 1);

    button.setEnabled(false);
    EXPECT_FALSE(button.isUserInteractionEnabled());
    EXPECT_NEAR(button.textColor().alphaF(), 0.5, 0.01);
    button.setEnabled(true);
    EXPECT_EQ(button.textColor(), QColor(Qt::white));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(second, 2);
}

TEST(ImageButton, PlacesTheImageByPosition)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const struct {
        int code;
        QPointF at;
    } rows[] = {{1, {0, 10}}, {2, {40, 10}}, {3, {80, 10}}, {9, {0, 0}}};
    for (const auto &row : rows) {
        ImageButton button(QRectF(0, 0, 100, 40), image, row.code);
        EXPECT_EQ(button.imageView()->frame(), QRectF(row.at, QSizeF(20, 20))) << row.code;
    }
    ImageButton button(QRectF(0, 0, 100, 40), image, 3);
    button.enableTap(); // without a recogniser: nothing
    EXPECT_FALSE(button.tapGesture());
    int taps = 0;
    button.addTarget([&](platform::TapGestureRecognizer *) { ++taps; });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 20));
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(taps, 1);
}

TEST(FlexWidthLabel, SizedToItsTextAtMost320Wide)
{
    FlexWidthLabel shortLabel(QStringLiteral("消息"), 14, Qt::black);
    EXPECT_EQ(shortLabel.frame().topLeft(), QPointF(0, 0));
    EXPECT_GT(shortLabel.frame().width(), 20);
    EXPECT_LT(shortLabel.frame().width(), 40);
    FlexWidthLabel longLabel(QString(QStringLiteral("很长的分组名字")).repeated(20), 14, Qt::black);
    EXPECT_LE(longLabel.frame().width(), 320);
    // Measured in a box 16 points high: a long name stays one line, as high as a short one.
    EXPECT_GT(longLabel.frame().width(), 300);
    EXPECT_EQ(longLabel.frame().height(), shortLabel.frame().height());
    longLabel.moveToPosition(QPointF(7, 8));
    EXPECT_EQ(longLabel.frame().topLeft(), QPointF(7, 8));
}

TEST(CardParts, EmptyTextsAndHairlinesOnePixelThick)
{
    ObjectPartView *part = ObjectPartView::instance();
    EXPECT_TRUE(part->titleLabel()->text().isEmpty());
    EXPECT_TRUE(part->scoreLabel()->text().isEmpty());
    EXPECT_FALSE(part->coverImageView()->image().isNull());
    part->setGrayBackgroundColor();
    EXPECT_EQ(part->backgroundColor().color(), QColor(246, 246, 246));
    delete part;

    ActionPartView *bar = ActionPartView::instance();
    for (qreal scale : {1.0, 2.0, 3.0}) {
        bar->applyScreenScale(scale);
        EXPECT_DOUBLE_EQ(bar->lineHeightConstraint(), 1 / scale);
        EXPECT_DOUBLE_EQ(bar->vline1View()->frame().width(), 1 / scale);
        EXPECT_DOUBLE_EQ(bar->lineView()->frame().height(), 1 / scale);
    }
    delete bar;
}

TEST(CardParts, ActionBarTapsReachTheOverridesWithTheirButtons)
{
    struct Counting : ActionPartView {
        Counting() : ActionPartView(nullptr) { awakeFromNib(); }
        QStringList taps;
        void tapForward(platform::Button *sender) override { note("forward", sender, forwardButton()); }
        void tapComment(platform::Button *sender) override { note("comment", sender, commentButton()); }
        void tapFav(platform::Button *sender) override { note("fav", sender, favButton()); }
        void note(const char *name, platform::Button *sender, platform::Button *own)
        {
            taps << QString::fromLatin1(name) + (sender == own ? "" : "?");
        }
    } bar;
    bar.forwardButton()->sendTouchUpInside();
    bar.favButton()->sendTouchUpInside();
    bar.commentButton()->sendTouchUpInside();
    EXPECT_EQ(bar.taps, QStringList({"forward", "fav", "comment"}));
}

TEST(InputAccessory, FinishButton)
{
    LocalStringHook::install([](const QString &t) { return t == QStringLiteral("完成") ? QStringLiteral("完成!") : t; });
    InputAccessoryView *bar = InputAccessoryView::instance();
    LocalStringHook::install({});
    EXPECT_EQ(bar->finishBtn()->title(), QStringLiteral("完成!"));
    bar->finishBtn()->sendTouchUpInside(); // no callback: nothing
    InputAccessoryView *seen = nullptr;
    bar->setWhenTap([&](InputAccessoryView *v) { seen = v; });
    bar->finishBtn()->sendTouchUpInside();
    EXPECT_EQ(seen, bar);
    delete bar;
}

TEST(LastWindow, FrontmostFullScreenElseKey)
{
    platform::Window key;
    key.makeKeyAndVisible();
    platform::Window alert;
    alert.setFixedSize(300, 200);
    EXPECT_EQ(UIWindowExtension::lastWindow(), &key);
    platform::Window front;
    EXPECT_EQ(UIWindowExtension::lastWindow(), &front);
    front.setFixedSize(10, 10);
    key.setFixedSize(20, 20);
    EXPECT_EQ(UIWindowExtension::lastWindow(), &key); // none covers the screen
}

TEST(NavigationAppearance, BarTakesTheApplicationsLook)
{
    platform::NavigationController nav(new platform::ViewController);
    UINavigationControllerBarBaseAppearce::configureNavigationBarBaseAppearce(&nav);
    platform::NavigationBar *bar = nav.navigationBar();
    EXPECT_EQ(bar->tintColor(), QColor(Qt::white));
    EXPECT_EQ(bar->barTintColor(), QColor(30, 158, 185));
    EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
    EXPECT_EQ(bar->titleFont().pixelSize(), 18);
    EXPECT_FALSE(bar->backgroundImage().isNull());
    EXPECT_FALSE(bar->isTranslucent());
    ASSERT_TRUE(bar->shadowImage());
    EXPECT_TRUE(bar->shadowImage()->isNull());
}
