#pragma once
// The bar at the bottom of the phone comment pages that invites the user to write: a
// prompt (a tap writes with the keyboard) and, where offered, an emoticon button (a tap
// writes starting on the emoticon pad). The hairline border goes round the prompt, or,
// on the review list, round the whole bar with the prompt inside it.

#include "platform/View.h"

#include <functional>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class CommentBottomBar : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 49;
    // The prompt's text starts this far inside a bordered bar.
    static constexpr qreal kPromptInset = 10;

    enum class Border { AroundPrompt, AroundBar };

    // `prompt` is shown through the interface language.
    CommentBottomBar(const QString &prompt, bool withEmoticon, QWidget *parent = nullptr);
    CommentBottomBar(const QString &prompt, Border border, QWidget *parent = nullptr);

    platform::Label *promptLabel() const { return m_prompt; }
    // Null when the bar has none.
    platform::ImageView *emoticonButton() const { return m_emoticon; }

    void setOnPrompt(std::function<void()> action) { m_onPrompt = std::move(action); }
    void setOnEmoticon(std::function<void()> action) { m_onEmoticon = std::move(action); }

protected:
    void layoutSubviews() override;

private:
    Border m_border = Border::AroundPrompt;
    platform::Label *m_prompt;
    platform::ImageView *m_emoticon = nullptr;
    platform::View *m_line;
    std::function<void()> m_onPrompt;
    std::function<void()> m_onEmoticon;
};
