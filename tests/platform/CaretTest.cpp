// The caret of every text input: the platform's bar, 2 points wide in the tint colour,
// just after the last character typed, at any pixel density; none while the input has
// no focus; blinking at the system's pace and shown again at once by typing.

#include "platform/Caret.h"
#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/MainClock.h"
#include "platform/SearchBar.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include "TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace carettest {

// Columns and rows of the pixels in the caret's colour, and the right edge of the dark
// ink (the text) left of them.
struct Drawn {
    // The edges are pixel positions and both ends are included: left 10 and right 11 make a width
    // of 2. They stay at -1 when no pixel has the tint, which is what any() tests.
    int left = -1, right = -1, top = -1, bottom = -1;
    // Stays at -1 when no dark pixel is found, so a test can tell missing text from text at column
    // 0.
    int inkRight = -1;
    bool any() const { return left >= 0; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Renders the input into an image of its own instead of reading the screen. All results are in
// device pixels, so callers multiply lengths in points by `ratio`.
Drawn drawnCaret(QWidget *input, qreal ratio)
{
    // A field of 200 by 30 points at ratio 2 gives 400 by 60 pixels. The ratio set on the next
    // line makes the widget paint in points over all of them.
    QImage image(input->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    input->render(&image);
    Drawn found;
    const QRgb tint = platform::Caret::color().rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Alpha is masked off and the colour must match exactly, so a bar blended with its
            // background at the edges would measure narrower.
            if ((pixel & 0xffffff) == (tint & 0xffffff)) {
                found.left = found.left < 0 ? x : qMin(found.left, x);
                found.right = qMax(found.right, x);
                found.top = found.top < 0 ? y : qMin(found.top, y);
                found.bottom = qMax(found.bottom, y);
            }
        }
    }
    // A second pass is needed because the bar's left edge is known only after the whole image has
    // been read. Ink is looked for left of the bar, or over the full width if there is none.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < (found.any() ? found.left : image.width()); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                found.inkRight = qMax(found.inkRight, x);
        }
    }
    return found;
}

// The widget answered by `make` must be a direct child of the control under test: the tests show
// and delete the control through parentWidget().
struct Input {
    const char *what;
    std::function<QWidget *(QWidget *host)> make; // answers the widget that takes the focus
};

// The three controls take separate bands of the host, from 0 to 30, 40 to 120 and 130 to 174, and
// each holds the same short text.
const Input kInputs[] = {
    {"a text field",
     [](QWidget *host) {
         auto *field = new platform::TextField(QRectF(0, 0, 200, 30), host);
         field->setText(QStringLiteral("ab"));
         return static_cast<QWidget *>(field->lineEdit());
     }},
    {"a text view",
     [](QWidget *host) {
         auto *view = new platform::TextView(QRectF(0, 40, 200, 80), host);
         view->setText(QStringLiteral("ab"));
         return static_cast<QWidget *>(view->editor());
     }},
    {"a search bar",
     [](QWidget *host) {
         auto *bar = new platform::SearchBar(QRectF(0, 130, 200, 44), host);
         bar->setText(QStringLiteral("ab"));
         return static_cast<QWidget *>(bar->textField());
     }},
};

struct Caret : ::testing::Test {
    platform::Window window;

    void SetUp() override
    {
        window.resize(375, 667);
        window.makeKeyAndVisible();
        // Qt gives keyboard focus to a widget only in the active window, so no test can begin
        // before this.
        ASSERT_TRUE(testsupport::waitUntil([&] { return window.isActiveWindow(); }));
    }
    // Makes the control, shows it and waits for its focus. The caller deletes the control through
    // the editor's parent when done.
    QWidget *focused(const Input &input)
    {
        QWidget *editor = input.make(&window);
        // A child added to a window that is already visible stays hidden until it is shown, and a
        // hidden widget cannot take the focus.
        editor->parentWidget()->show();
        editor->setFocus(Qt::OtherFocusReason);
        // An ASSERT would not compile here, because it returns nothing and this method returns a
        // widget.
        EXPECT_TRUE(testsupport::waitUntil([&] { return editor->hasFocus(); }));
        return editor;
    }
};

TEST_F(Caret, IsThePlatformsBarJustAfterTheText)
{
    for (const Input &input : kInputs) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << input.what << " at " << ratio << "x");
            QWidget *editor = focused(input);
            const Drawn caret = drawnCaret(editor, ratio);
            ASSERT_TRUE(caret.any()) << "no bar in the tint";
            EXPECT_EQ(caret.width(), int(platform::Caret::width * ratio));
            EXPECT_GE(caret.height(), int(14 * ratio)) << "as tall as the line";
            ASSERT_GE(caret.inkRight, 0) << "the text is drawn";
            // At 1x, ink ending in column 20 allows the bar to start at column 24 at the latest;
            // at 2x the allowance is 8 pixels.
            EXPECT_LE(caret.left - caret.inkRight, int(4 * ratio)) << "right after the text";
            // Deleting the control takes its editor along, so the next round starts with neither
            // in the window.
            delete editor->parentWidget();
        }
    }
}

// The bar stands after the insertion point, as the phone's does: a column of clear pixels
// parts it from the last stroke of the character before it, a wide Chinese one or a
// password's dot.
TEST_F(Caret, StandsClearOfTheCharacterBeforeIt)
{
    const struct {
        const char *what;
        const char16_t *text;
        bool secure;
    } cases[] = {
        {"after 馆", u"图书馆", false},
        {"after the password's dots", u"secret", true},
    };
    for (const auto &c : cases) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << c.what << " at " << ratio << "x");
            const Input field{c.what, [&c](QWidget *host) {
                                  auto *made = new platform::TextField(QRectF(0, 0, 200, 30), host);
                                  made->setFont(platform::Font::systemFont(15));
                                  made->setSecureTextEntry(c.secure);
                                  made->setText(QString::fromUtf16(c.text));
                                  return static_cast<QWidget *>(made->lineEdit());
                              }};
            QWidget *editor = focused(field);
            const Drawn caret = drawnCaret(editor, ratio);
            ASSERT_TRUE(caret.any()) << "no bar in the tint";
            ASSERT_GE(caret.inkRight, 0) << "the text is drawn";
            // A difference of 1 would mean touching: with ink ending at column 20, a bar at 22
            // leaves column 21 clear. The 2 is not scaled, so one device pixel is enough at either
            // ratio.
            EXPECT_GE(caret.left - caret.inkRight, 2) << "a clear column between the ink and the bar";
            delete editor->parentWidget();
        }
    }
}

// A plain field's text runs from edge to edge, and so may its insertion point: the bar
// still shows whole, against the edge.
TEST_F(Caret, StandsWholeAgainstAPlainFieldsEdge)
{
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << (alignment == Qt::AlignLeft ? "left" : "right") << " at " << ratio << "x");
            const Input empty{"an empty field", [alignment](QWidget *host) {
                                  auto *field = new platform::TextField(QRectF(0, 0, 200, 30), host);
                                  field->setTextAlignment(alignment);
                                  return static_cast<QWidget *>(field->lineEdit());
                              }};
            QWidget *editor = focused(empty);
            const Drawn caret = drawnCaret(editor, ratio);
            ASSERT_TRUE(caret.any()) << "no bar in the tint";
            // A bar partly cut off by the field's edge would count fewer columns here.
            EXPECT_EQ(caret.width(), int(platform::Caret::width * ratio));
            // At the left the bar must start exactly in the first column. At the right some room
            // is allowed: at 2x the last column is 399, and the bar may end up to 4 pixels from
            // it.
            if (alignment == Qt::AlignLeft)
                EXPECT_EQ(caret.left, 0);
            else
                EXPECT_NEAR(caret.right, int(200 * ratio) - 1, 2 * ratio);
            delete editor->parentWidget();
        }
    }
}

TEST_F(Caret, IsNotDrawnWithoutTheFocusNorOverASelection)
{
    for (const Input &input : kInputs) {
        SCOPED_TRACE(input.what);
        QWidget *editor = focused(input);
        QWidget *other = new QLineEdit(&window);
        other->show();
        other->setFocus(Qt::OtherFocusReason);
        // The render below means something only once the focus has really left the editor.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !editor->hasFocus(); }));
        const Drawn unfocused = drawnCaret(editor, 1);
        EXPECT_FALSE(unfocused.any()) << "without the focus";
        // Guards against a false pass: a blank render would have no bar either.
        EXPECT_GE(unfocused.inkRight, 0) << "the text is drawn";

        editor->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(testsupport::waitUntil([&] { return editor->hasFocus(); }));
        // The cast answers null for an editor of another type, so only the matching branch selects
        // the text.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
            text->selectAll();
        EXPECT_FALSE(drawnCaret(editor, 1).any()) << "over a selection";
        delete other;
        delete editor->parentWidget();
    }
}

TEST_F(Caret, BlinksAtTheSystemsPaceAndTypingShowsItAgain)
{
    platform::ManualClock clock;
    // The flash time belongs to the whole application, so it is kept here and put back after the
    // loop.
    const int cycle = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(1000);
    for (const Input &input : kInputs) {
        SCOPED_TRACE(input.what);
        QWidget *editor = focused(input);
        EXPECT_TRUE(drawnCaret(editor, 1).any());
        // With a cycle of 1000 ms the bar is on until 500 and off until 1000. The steps land at
        // 520 (off), 1020 (on) and 1520 (off), 20 ms past each change.
        clock.advance(520ms);
        EXPECT_FALSE(drawnCaret(editor, 1).any()) << "half a cycle on, off";
        clock.advance(500ms);
        EXPECT_TRUE(drawnCaret(editor, 1).any()) << "a cycle on, on again";
        clock.advance(500ms);
        // The bar must be hidden before the key press, or its showing afterwards would prove
        // nothing.
        ASSERT_FALSE(drawnCaret(editor, 1).any());
        QTest::keyClick(editor, Qt::Key_C);
        EXPECT_TRUE(drawnCaret(editor, 1).any()) << "typing shows it at once";
        // Typing has to restart the cycle, not just show the bar once: counted from the old start
        // this is 1820 ms, still in the off half, but it is only 300 ms after the key.
        clock.advance(300ms);
        EXPECT_TRUE(drawnCaret(editor, 1).any()) << "for a full half cycle";
        delete editor->parentWidget();
    }
    QApplication::setCursorFlashTime(cycle);
}

} // namespace carettest
