// A text field sets its text on the line a label of the same font and height uses, so a
// form row's label and its field's text stand on one baseline.

#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/TextField.h"

#include <QImage>
#include <QLineEdit>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// The first and last rows of `image` with dark ink.
std::pair<int, int> fieldInkRows(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(TextFieldLine, TheTextStandsLevelWithALabelOfTheSameFontAndHeight)
{
    const struct {
        const char *name;
        QFont font;
        qreal height;
    } cases[] = {
        {"the login rows' 15 in a 44 row", platform::Font::named(QStringLiteral("HYQiHei"), 15), 44},
        {"the system font's 14 in a 30 box", platform::Font::systemFont(14), 30},
        {"the system font's 17 in a 40 box", platform::Font::systemFont(17), 40},
        {"a box just over one line", platform::Font::systemFont(15), 21},
        {"an odd height", platform::Font::named(QStringLiteral("HYQiHei"), 16), 35},
    };
    const QString text = QStringLiteral("账号Agy");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF frame(0, 0, 200, c.height);
        platform::Label label(frame);
        label.setBackgroundColor(Qt::white);
        label.setFont(c.font);
        label.setText(text);
        platform::TextField field(frame);
        field.setBackgroundColor(Qt::white);
        field.setFont(c.font);
        field.setText(text);

        const auto labelRows = fieldInkRows(label.snapshot());
        const auto fieldRows = fieldInkRows(field.snapshot());
        ASSERT_GE(labelRows.first, 0);
        EXPECT_EQ(fieldRows, labelRows);

        // The placeholder stands on the same line.
        field.setText(QString());
        QPalette palette = field.lineEdit()->palette();
        palette.setColor(QPalette::PlaceholderText, Qt::black);
        field.lineEdit()->setPalette(palette);
        field.setPlaceholder(text);
        EXPECT_NEAR(fieldInkRows(field.snapshot()).second, labelRows.second, 1);
    }
}

} // namespace
