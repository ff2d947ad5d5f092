/*
 * Checks the popup card and the editor popup built on it: size and look, keyboard handling, and
 * buttons reported by tag. The counting subclasses open up protected members and record what
 * reaches them, so a test triggers a button, tap or keyboard notice and then reads the lists. A
 * card starts listening when its view loads, so view() has to be called first. The keyboard's
 * state is shared by the whole process, and the tests that change it hold a KeyboardDown.
 */
#include "foundation/screens/TabletPopupCard.h"
#include "foundation/screens/TabletEditorPopup.h"

#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/View.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// A card that counts what reaches it; `handsKeyboardOn` as the popups with inputs do.
class CountingPopupCard : public TabletPopupCard {
public:
    // The default size is invalid and stands for no size of its own; the frame is then set from
    // outside.
    CountingPopupCard(bool handsKeyboardOn, QSizeF size = QSizeF())
        : TabletPopupCard(nullptr, size), m_handsKeyboardOn(handsKeyboardOn)
    {
    }

    void btnPress(platform::Button *sender) override { pressedTags << sender->tag(); }
    void hideKeyWord() override { ++keyboardPutAway; }

    platform::Button *button(const QString &title, int tag) { return addButton(title, tag, Qt::red); }
    void pair(platform::Button *left, platform::Button *right) { layoutButtonPair(left, right, 150, 36, 20, 10); }
    void watch(QWidget *input) { watchInput(input); }

    QList<bool> heard;
    QList<int> pressedTags;
    int keyboardPutAway = 0;

protected:
    void viewDidLoad() override
    {
        // The base sets the card up first; only cards asked to do so then start hearing the
        // keyboard and taking taps.
        TabletPopupCard::viewDidLoad();
        if (m_handsKeyboardOn)
            handKeyboardOn();
    }
    void keyboardShowOrHide(bool show) override { heard << show; }

private:
    bool m_handsKeyboardOn;
};

class CountingEditorPopup : public TabletEditorPopup {
public:
    CountingEditorPopup() : TabletEditorPopup(nullptr, QStringLiteral("修改")) {}
    void btnPress(platform::Button *sender) override { pressedTags << sender->tag(); }
    // Runs the layout step by hand, so a test can set the frame first and then lay out.
    void layOut() { viewDidLayoutSubviews(); }
    QList<int> pressedTags;

protected:
    // Leaves 18 points below the buttons: with a height of 330 and buttons 40 high, their top is
    // at 272.
    void layoutPopup() override { layoutButtons(view()->height() - kButtonHeight - 18); }
};

// Brings the keyboard down at both ends of a test, even when an assertion returns early. Declared
// first in a test, it is destroyed last, so its closing notice comes after the cards are gone. It
// posts only when the keyboard is up, which spares listeners a needless notice.
struct KeyboardDown {
    KeyboardDown()
    {
        if (platform::Keyboard::isShown())
            platform::Keyboard::postWillHide();
    }
    ~KeyboardDown()
    {
        if (platform::Keyboard::isShown())
            platform::Keyboard::postWillHide();
    }
};

} // namespace

TEST(TabletPopupCard, IsADarkRoundedCardOfItsOwnSizeWithoutTheBaseBar)
{
    CountingPopupCard card(false, QSizeF(380, 300));
    EXPECT_EQ(card.view()->frame().size(), QSizeF(380, 300));
    EXPECT_TRUE(card.navView()->isHidden());
    EXPECT_TRUE(card.contentView()->isHidden());
    EXPECT_EQ(card.view()->backgroundColor().color(), TabletPopupCard::kCardColor);
    EXPECT_EQ(card.view()->layer()->cornerRadius(), 8);
    EXPECT_TRUE(card.view()->layer()->masksToBounds());

    // Without a size the host's frame stands.
    CountingPopupCard framed(false);
    framed.view()->setFrame(QRectF(0, 0, 480, 330));
    EXPECT_EQ(framed.view()->frame().size(), QSizeF(480, 330));
}

TEST(TabletPopupCard, OnlyAPopupThatHandsTheKeyboardOnHearsItAndTakesTaps)
{
    KeyboardDown down;
    CountingPopupCard withInputs(true, QSizeF(300, 200));
    CountingPopupCard withoutInputs(false, QSizeF(300, 200));
    withInputs.view();
    withoutInputs.view();

    platform::Keyboard::postWillShow();
    platform::Keyboard::postWillHide();
    EXPECT_EQ(withInputs.heard, (QList<bool>{true, false}));
    EXPECT_TRUE(withoutInputs.heard.isEmpty());

    // A tap on the card puts the keyboard away; a card without inputs leaves taps to
    // what lies under it.
    ASSERT_EQ(withInputs.view()->gestureRecognizers().size(), 1);
    withInputs.view()->gestureRecognizers().constFirst()->recognize();
    EXPECT_EQ(withInputs.keyboardPutAway, 1);
    EXPECT_TRUE(withoutInputs.view()->gestureRecognizers().isEmpty());

    // A popup that is gone hears nothing more.
    {
        // The inner scope destroys this card before the next notice is posted, so a registration
        // left behind would show up there.
        CountingPopupCard brief(true);
        brief.view();
    }
    platform::Keyboard::postWillShow();
    // Shown, hidden and shown again: the surviving card still hears each notice.
    EXPECT_EQ(withInputs.heard.size(), 3);
}

TEST(TabletPopupCard, AWatchedInputTakingTheFocusWhileTheKeyboardIsUpCountsAsShowing)
{
    KeyboardDown down;
    CountingPopupCard card(true);
    card.view();
    QLineEdit input;
    card.watch(&input);

    // Sent straight to the input, so the test needs neither a window nor real focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(&input, &focusIn);
    EXPECT_TRUE(card.heard.isEmpty()) << "the keyboard is down: the focus alone tells nothing";

    platform::Keyboard::postWillShow();
    // Forgets the notice of the keyboard itself, so that what follows can only come from the
    // focus.
    card.heard.clear();
    QCoreApplication::sendEvent(&input, &focusIn);
    EXPECT_EQ(card.heard, QList<bool>{true});
}

TEST(TabletPopupCard, ButtonsPressByTagAndStandSideBySide)
{
    CountingPopupCard card(false, QSizeF(380, 200));
    platform::Button *sure = card.button(QStringLiteral("确定"), 1);
    platform::Button *cancel = card.button(QStringLiteral("取消"), 2);
    card.pair(sure, cancel);
    // The margins of 20 and the gap of 10 leave 330 of the 380, so each button is 165 wide and the
    // second starts at 20 + 165 + 10 = 195.
    EXPECT_EQ(sure->frame(), QRectF(20, 150, 165, 36));
    EXPECT_EQ(cancel->frame(), QRectF(195, 150, 165, 36));
    EXPECT_EQ(sure->title(platform::Button::State::Highlighted), QStringLiteral("确定"));
    EXPECT_EQ(sure->titleColor(platform::Button::State::Highlighted), QColor(Qt::white));
    // Pressed in the reverse of the order they were added, so the list shows that each press
    // reports its own button's tag.
    Q_EMIT cancel->touchUpInside(cancel);
    Q_EMIT sure->touchUpInside(sure);
    EXPECT_EQ(card.pressedTags, (QList<int>{2, 1}));
}

TEST(TabletEditorPopup, ConfirmAndCancelAlongTheBottomEdge)
{
    CountingEditorPopup popup;
    popup.view()->setFrame(QRectF(0, 0, 480, 330));
    popup.layOut();
    EXPECT_EQ(popup.sureBtn()->title(), QStringLiteral("修改"));
    EXPECT_EQ(popup.sureBtn()->tag(), TabletEditorPopup::SureTag);
    EXPECT_EQ(popup.cancelBtn()->title(), QStringLiteral("取消"));
    EXPECT_EQ(popup.cancelBtn()->tag(), TabletEditorPopup::CancelTag);
    // Here the gap is 20 as well: (480 - 40 - 20) / 2 = 210 for each button, with the second
    // starting at 250.
    EXPECT_EQ(popup.sureBtn()->frame(), QRectF(20, 272, 210, 40));
    EXPECT_EQ(popup.cancelBtn()->frame(), QRectF(250, 272, 210, 40));
    Q_EMIT popup.sureBtn()->touchUpInside(popup.sureBtn());
    EXPECT_EQ(popup.pressedTags, QList<int>{TabletEditorPopup::SureTag});
}
