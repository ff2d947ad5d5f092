// Forms that move with the keyboard do so from the application's start: each case opens
// its screen first thing after the launch, no other screen with text input opened
// before it, puts a finger in a field and sees the form rise above the keyboard.

#include "author/AuthorPagesWindowSupport.h"

#include "author/phone/ManagerNovelInfoViewController.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "shell/web/SuggestionViewController.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace keyboardfromstart {

// The stand-in keyboard's height on the phone.
constexpr qreal kKeyboard = 216;

struct KeyboardFromStart;

struct Case {
    const char *name;
    // Opens the screen, puts a finger in its field and answers whether the form has
    // risen above the keyboard.
    std::function<bool(KeyboardFromStart &)> focusAndRise;
};

struct KeyboardFromStart : AuthorPagesWindowTest, ::testing::WithParamInterface<Case> {};

const Case kCases[] = {
    {"FeedbackForm",
     [](KeyboardFromStart &t) {
         t.push(AppService::screenNamed(HubScreenNames::feedback));
         auto *form = t.waitForTop<SuggestionViewController>();
         EXPECT_NE(form, nullptr);
         if (!form)
             return false;
         EXPECT_TRUE(t.waitFor([&] { return t.delegate.window()->isActiveWindow(); }));
         t.tapField(form->qqField());
         // The form's foot stands on the keyboard, behind the keyboard's own bar.
         const bool risen = t.waitFor([&] { return form->bottonConstraint() == kKeyboard - 44; });
         t.shot(QStringLiteral("keyboard_from_start_feedback.png"));
         return risen;
     }},
    {"AuthorInformationTab",
     [](KeyboardFromStart &t) {
         BasePagerContainerViewController *pager = t.openApproved();
         EXPECT_NE(pager, nullptr);
         auto *info = pager ? t.page<ManagerNovelInfoViewController>(pager) : nullptr;
         EXPECT_NE(info, nullptr);
         if (!info || !t.waitFor([&] { return !info->novelNameLabel()->text().isEmpty(); }))
             return false;
         t.tap(info->introLabel());
         const bool risen = t.waitFor([&] {
             return info->modifyTextView()->isFirstResponder() && info->buttonHeightConstraint() == kKeyboard
                    && qAbs(info->actionContainerView()->frame().bottom() - (info->view()->frame().height() - kKeyboard))
                           < 0.5;
         });
         t.shot(QStringLiteral("keyboard_from_start_author_info.png"));
         return risen;
     }},
};

TEST_P(KeyboardFromStart, AFocusedFieldRaisesTheForm)
{
    EXPECT_FALSE(platform::Keyboard::isShown());
    EXPECT_TRUE(GetParam().focusAndRise(*this));
    EXPECT_TRUE(platform::Keyboard::isShown());
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyboardFromStart, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &param) { return std::string(param.param.name); });

} // namespace keyboardfromstart
