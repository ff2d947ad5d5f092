// A text field sets its text on the line a label of the same font and height uses, so a
// form row's label and its field's text stand on one baseline; and, as on the phone, a
// plain field's text runs from its left edge to its right one, where a label's would,
// a rounded-rect field's 7 points in from each side, and a plain field given side
// padding (one that draws its own border) that far in.

#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/TextField.h"

#include "DarkInk.h"

#include <QImage>
#include <QLineEdit>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

TEST(TextFieldLine, TheTextRunsWhereTheBorderStylePutsIt)
{
    using Style = platform::TextField::BorderStyle;
    const struct {
        const char *name;
        Style style;
        Qt::Alignment alignment;
        qreal inset; // where a label showing the same text stands in from each side
        qreal sidePadding = 0;
    } cases[] = {
        {"plain, from the left edge", Style::None, Qt::AlignLeft, 0},
        {"plain, to the right edge", Style::None, Qt::AlignRight, 0},
        {"plain, centred", Style::None, Qt::AlignHCenter, 0},
        {"rounded rect, from the left", Style::RoundedRect, Qt::AlignLeft, 7},
        {"rounded rect, to the right", Style::RoundedRect, Qt::AlignRight, 7},
        {"plain with side padding, from the left", Style::None, Qt::AlignLeft, 6, 6},
        {"plain with side padding, to the right", Style::None, Qt::AlignRight, 4, 4},
    };
    const QFont font = platform::Font::named(QStringLiteral("HYQiHei"), 15);
    const QString text = QStringLiteral("输入类别Wg");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform::View labelHolder(QRectF(0, 0, 200, 40));
        labelHolder.setBackgroundColor(Qt::white);
        auto *label = new platform::Label(QRectF(c.inset, 0, 200 - 2 * c.inset, 40), &labelHolder);
        label->setFont(font);
        label->setTextAlignment(c.alignment);
        label->setText(text);
        platform::TextField field(QRectF(0, 0, 200, 40));
        field.setBackgroundColor(Qt::white);
        field.setBorderStyle(c.style);
        field.setSidePadding(c.sidePadding);
        field.setFont(font);
        field.setTextAlignment(c.alignment);
        field.setText(text);

        const auto labelColumns = darkink::columns(labelHolder.snapshot());
        ASSERT_GE(labelColumns.first, 0);
        const auto fieldColumns = darkink::columns(field.snapshot());
        EXPECT_NEAR(fieldColumns.first, labelColumns.first, 1);
        EXPECT_NEAR(fieldColumns.second, labelColumns.second, 1);

        // The placeholder stands where the text did.
        field.setText(QString());
        QPalette palette = field.lineEdit()->palette();
        palette.setColor(QPalette::PlaceholderText, Qt::black);
        field.lineEdit()->setPalette(palette);
        field.setPlaceholder(text);
        const auto placeholderColumns = darkink::columns(field.snapshot());
        EXPECT_NEAR(placeholderColumns.first, labelColumns.first, 1);
        EXPECT_NEAR(placeholderColumns.second, labelColumns.second, 1);
    }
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

        const auto labelRows = darkink::rows(label.snapshot());
        const auto fieldRows = darkink::rows(field.snapshot());
        ASSERT_GE(labelRows.first, 0);
        EXPECT_EQ(fieldRows, labelRows);

        // The placeholder stands on the same line.
        field.setText(QString());
        QPalette palette = field.lineEdit()->palette();
        palette.setColor(QPalette::PlaceholderText, Qt::black);
        field.lineEdit()->setPalette(palette);
        field.setPlaceholder(text);
        EXPECT_NEAR(darkink::rows(field.snapshot()).second, labelRows.second, 1);
    }
}

} // namespace
