// A button places its image and title as the phone's do: the pair where the content
// alignment puts it, then each part moved by its own edge insets (fully against the edge
// it is aligned to, by half in the middle).

#include "platform/Button.h"
#include "platform/Font.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

using ButtonAlignment = platform::Button::ContentHorizontalAlignment;

namespace {

// The box of the pixels of `image` that `match` accepts; empty for none.
template <class Match>
QRect buttonInkBox(const QImage &image, Match match)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(ButtonContent, ImageAndTitleStandWhereAlignmentAndInsetsPutThem)
{
    const QFont font = platform::Font::systemFont(13);
    const qreal title = QFontMetricsF(font).horizontalAdvance(QStringLiteral("12"));
    const qreal w = 120;
    const qreal h = 40;
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const struct {
        const char *name;
        ButtonAlignment alignment;
        QMarginsF titleInsets; // left, top, right, bottom
        QMarginsF imageInsets;
        qreal imageX;
        qreal imageY;
        qreal titleX;
    } cases[] = {
        {"in the middle", ButtonAlignment::Center, {}, {}, (w - 20 - title) / 2, 10, (w - 20 - title) / 2 + 20},
        {"against the left edge", ButtonAlignment::Left, {}, {}, 0, 10, 20},
        {"against the right edge", ButtonAlignment::Right, {}, {}, w - 20 - title, 10, w - title},
        {"a left title inset on the left moves the title by itself", ButtonAlignment::Left, {6, 0, 0, 0}, {}, 0, 10, 26},
        {"a right title inset on the right moves it in by itself",
         ButtonAlignment::Right,
         {0, 0, 4, 0},
         {},
         w - 20 - title,
         10,
         w - title - 4},
        {"in the middle a left title inset counts by half",
         ButtonAlignment::Center,
         {10, 0, 0, 0},
         {},
         (w - 20 - title) / 2,
         10,
         (w - 20 - title) / 2 + 25},
        {"equal title insets on both sides keep the middle",
         ButtonAlignment::Center,
         {8, 0, 8, 0},
         {},
         (w - 20 - title) / 2,
         10,
         (w - 20 - title) / 2 + 20},
        {"image insets move the image alone, up and left",
         ButtonAlignment::Center,
         {},
         {-6, -10, 6, 6},
         (w - 20 - title) / 2 - 6,
         2,
         (w - 20 - title) / 2 + 20},
        {"a negative left inset pulls the title back over the image", ButtonAlignment::Left, {-20, 0, 0, 0}, {}, 0, 10, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::Button button(QRectF(0, 0, w, h));
        button.setBackgroundColor(Qt::white);
        button.setImage(red);
        button.setTitle(QStringLiteral("12"));
        button.setTitleFont(font);
        button.setTitleColor(Qt::black);
        button.setContentHorizontalAlignment(c.alignment);
        button.setTitleEdgeInsets(c.titleInsets);
        button.setImageEdgeInsets(c.imageInsets);

        EXPECT_EQ(button.imageRect(), QRectF(c.imageX, c.imageY, 20, 20));
        EXPECT_NEAR(button.titleRect().left(), c.titleX, 0.01);
        EXPECT_NEAR(button.titleRect().width(), title, 0.01);
        EXPECT_NEAR(button.titleRect().center().y(), h / 2 + (c.titleInsets.top() - c.titleInsets.bottom()) / 2, 0.01);

        // Drawn where it says: the image's pixels, and the title's ink starting at its left.
        const QImage drawn = button.snapshot();
        const QRect image = buttonInkBox(drawn, [](const QColor &p) { return p.red() > 200 && p.green() < 60; });
        // A part standing on half a pixel shows that pixel blended.
        EXPECT_NEAR(image.left(), c.imageX, 1.0);
        EXPECT_NEAR(image.top(), c.imageY, 1.0);
        EXPECT_NEAR(image.right() + 1, c.imageX + 20, 1.0);
        const QRect ink = buttonInkBox(drawn, [](const QColor &p) { return p.red() < 120 && p.green() < 120; });
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.left(), c.titleX, 2.0);
    }
}

} // namespace
