#pragma once
// The bar at the bottom of the phone comment pages that invites the user to write: a
// bordered prompt (a tap writes with the keyboard) and, where offered, an emoticon button
// (a tap writes starting on the emoticon pad).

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

    // `prompt` is shown through the interface language.
    CommentBottomBar(const QString &prompt, bool withEmoticon, QWidget *parent = nullptr);

    platform::Label *promptLabel() const { return m_prompt; }
    // Null when the bar has none.
    platform::ImageView *emoticonButton() const { return m_emoticon; }

    void setOnPrompt(std::function<void()> action) { m_onPrompt = std::move(action); }
    void setOnEmoticon(std::function<void()> action) { m_onEmoticon = std::move(action); }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_prompt;
    platform::ImageView *m_emoticon = nullptr;
    platform::View *m_line;
    std::function<void()> m_onPrompt;
    std::function<void()> m_onEmoticon;
};
